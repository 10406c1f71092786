/*
** display_tables.cpp: the panel tables of a screen command, built from the
** layout records that the automatic screen layout left (RCDFMT, RCDFLD and
** POP_UP) and queued in the data section: the text table (X_PANEL_TXT), the
** field tables of the panel formats and of the browse list (X_PANEL_FLD,
** four lines a field), the extended GUI attributes (X_PANEL_FLD_EXT) and the
** overall control block (X_PANEL_CTL). The language texts of the fields
** are set in line, inside the panel's one-time initialisation.
**
** When the function's web pages are asked for, the panel, its texts and its
** fields are described in web page records as the tables are built.
**
** The layout's field record gives: the display mode letter (usage letter
** 1), the placement letter (usage; 'H' hidden), the identification width
** (value offset), the label and heading column offset (identification
** offset), the heading present words (the heading-line widths), the field
** attribute letter (the attribute-check byte), the layout width (value
** width), the text flags of a text constant (input attribute flags 1-14:
** normal, emphasis, five attributes, seven colours), the condition
** placement flag (*INOUTCOND) and the list-field flag (browse-list control
** part).
*/
#include "generator/emitters/display_support.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

#include "dqov/layout/layout_records.h"
#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/workfile.h"
#include "generator/core/model/definitions.h"
#include "generator/core/model/field_helpers.h"
#include "generator/core/model/name_services.h"
#include "generator/core/output/gen_state.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"
#include "generator/core/points/command_loop.h"
#include "generator/emitters/emit_support.h"
#include "generator/emitters/emitters.h"
#include "generator/emitters/layout_reader.h"
#include "generator/emitters/list_support.h"
#include "layout/layout.h"
#include "platform/escape/escape.h"
#include "runcontrol/message_table.h"
#include "web/pages/web_records.h"

using dqov::Msg;

namespace {

// Stream number that data() passes to P3109_WriteLine and that the dashed box comments use, so
// each table head, entry line and box comment of a panel goes to the same queue.
constexpr GEN_STREAM kDataQueue = 1;
// Upper bound on the number of names kept in Tables::guiNames. Once 100 names are held, further
// GUI-control fields still get their field rows but no entry in the extended attribute table.
constexpr size_t kGuiNames = 100;
// Written as the field reference when a layout field has no definition. It is also the cursor row
// and column until a shown field matches the CURSOR_LOC field.
constexpr const char* kNotAvailable = "V_NOT_AVAILABLE";

// Writes one line of a table at the given indent to the data queue rather than to the in-line
// code.
void data(int16_t sIndent, const std::string& text)
{
    P3109_WriteLine(kDataQueue, sIndent, text);
}

// The width is narrowed to int16_t; the widths passed in this file are between 10 and 40.
bool blank(const char* text, size_t width)
{
    return P3108_fIsAllBlank(text, static_cast<int16_t>(width));
}

// Asked on every use, not cached, because the same tables are written once for C and once for C#,
// and each pass must see its own target.
bool cs()
{
    return P3109_fCSharp();
}

/* A value of a panel table in C#: the run time's panel constants are
** members of its X_PnlStr class, a null pointer is null. */
std::string csValue(const std::string& value)
{
    // Example: "X_NORM_TEXT_COLOUR" becomes "X_PnlStr.X_NORM_TEXT_COLOUR", "BLANK" becomes
    // "X_PnlStr.BLANK", and a literal such as "\"\"" passes unchanged.
    if (value == "pX_NULL")
        return "null";
    // rfind with position 0 only tests for the "X_" prefix.
    if (value.rfind("X_", 0) == 0 || value == "BLANK")
        return "X_PnlStr." + value;
    return value;
}

/* A value of a panel table appended to a line, as csValue gives it in C#. */
void appendValue(std::string& line, std::string_view value, bool fCSharp)
{
    // Follows the same rules as csValue, but appends straight to the caller's buffer instead of
    // building a new string. In C every value is appended unchanged.
    if (fCSharp && value == "pX_NULL") {
        line.append("null", 4);
        return;
    }
    // substr(0, 2) on a view shorter than two characters only shortens the view, so a short value
    // is compared safely.
    if (fCSharp && (value.substr(0, 2) == "X_" || value == "BLANK"))
        line.append("X_PnlStr.", 9);
    line.append(value.data(), value.size());
}

/* The head of a table of the data section. */
std::string tableHead(const char* type, const std::string& name)
{
    // Example for type X_PANEL_TXT and name Dialogue_12_Text. C gives "static struct X_PANEL_TXT
    // Dialogue_12_Text[] = {". C# gives "private static X_PANEL_TXT[] Dialogue_12_Text = new
    // X_PANEL_TXT[] {". The caller writes the closing "};".
    return cs() ? std::string("private static ") + type + "[] " + name + " = new " + type + "[] {"
                : std::string("static struct ") + type + " " + name + "[] = {";
}

std::string text(const char* field, size_t width)
{
    // Turns a fixed-width, blank-padded record field into a string without its trailing blanks.
    return P3109_TrimRight(std::string_view(field, width));
}

/* The records of the current command. */
struct ScreenRecords {
    // The two vectors are parallel: entries[i] holds the field records of formats[i], in the order
    // the layout read returned them.
    std::vector<RCDFMT_DATA> formats;
    std::vector<std::vector<LAYOUT_FIELD_ENTRY>> entries;
};

ScreenRecords readRecords()
{
    ScreenRecords s;
    // Reads the command's format records first, then, for each one, the field records keyed by
    // that format's name.
    s.formats = P3109_ReadCommandFormats<RCDFMT_DATA>(LAYOUT_KIND_RCDFMT);
    for (const RCDFMT_DATA& f : s.formats)
        s.entries.push_back(P3109_ReadFormatEntries(LAYOUT_KIND_RCDFLD, f.acFormat));
    return s;
}

/* The window of a POP_UP: first row, column, width and height. */
struct Window {
    // The defaults give zero row and column offsets, so a panel that is not a pop-up keeps its
    // layout positions unchanged.
    int32_t lRow = 1, lColumn = 1, lWidth = 80, lHeight = 24;
    int32_t RowOffset() const { return lRow - 1; }
    int32_t ColumnOffset() const { return lColumn - 1; }
};

Window popUpWindow(bool fPopUp)
{
    Window w;
    FFC_CONTEXT* ctx = P3109_Context();
    const FFC_CHECK_STATE* st = P3109_CheckState();
    // Without a pop-up, a context, a work file or a check state, the default full-screen window is
    // used.
    if (!fPopUp || !ctx || !ctx->pWorkFile || !st)
        return w;
    FFC_WORK_RECORD r;
    WF_BlankRecord(ctx, &r);
    // Builds the work-file key: kind POP_UP, with the command's line number and line word as two
    // 15-digit fields of the name.
    std::memcpy(r.acKind, LAYOUT_KIND_POP_UP, FFC_WORK_KIND_LEN);
    const int32_t line = st->lLine, second = st->lLineWord;
    FIX_LongToDigits(&line, 15, r.acName);
    FIX_LongToDigits(&second, 15, r.acName + 15);
    // Any result other than '0' leaves the default window. This covers a pop-up that has no POP_UP
    // record.
    if (WF_cReadFirst(ctx, GEN_SLOT_LAYOUT, &r, 2) != '0')
        return w;
    POP_UP_DATA p;
    // The record's data bytes are copied into POP_UP_DATA, not read in place, so the work record's
    // alignment does not matter.
    std::memcpy(&p, r.acData, sizeof p);
    w.lRow = p.lLine;
    w.lColumn = p.lColumn;
    w.lWidth = p.lWidth;
    w.lHeight = p.lHeight;
    return w;
}

/* The work of one panel's tables. */
struct Tables {
    // Holds the panel by reference. Counts, table pointers, conditions and flags found while the
    // tables are built are written straight into it.
    explicit Tables(GEN_PANEL& p) : panel(p) {}
    GEN_PANEL& panel;
    Window window;
    bool fPopUp = false;
    bool fWeb = false;
    int16_t sCommand = 0, sSequence = 0;
    // Stays empty unless CURSOR_LOC is *ATFIELD with a field name. The name is padded to 10
    // characters, as compared against field names.
    std::string cursorField; /* CURSOR_LOC *ATFIELD, 10 characters */
    // Overwritten by each non-browse field row whose name matches cursorField, so the last
    // matching row decides the cursor position.
    std::string cursorRow = kNotAvailable, cursorColumn = kNotAvailable;
    std::vector<std::string> guiNames;
    // A later browse field whose identification is 'N' takes its identification letter and text
    // positions from the entry of the same padded name here. A repeated name replaces the earlier
    // entry.
    std::map<std::string, LAYOUT_FIELD_ENTRY> aside; /* list-field records of the control part */
    // Largest description width among 'R' format fields, written into the control block.
    int32_t lDescriptionWidth = 0;
    // Counts the non-blank headings of the last browse field whose headings are set under the
    // web-job test. It is added to the panel's web text offset after every table is written.
    int32_t lWebJobHeadings = 0; /* headings of the last web-job block */
    // Makes the "Set labels" comment appear at most once per panel, before the first label or
    // description text.
    bool fLanguageComment = false;
    // Makes the list record be written only once per panel, at the first browse field.
    bool fListStarted = false;
    /* the open field table */
    char cTableKind = ' ';
    std::string tableName;
    int32_t lRows = 0;
};

/* ---- text table ---- */

/* The attribute line of a text constant from its fourteen flags. */
std::string textAttributes(const LAYOUT_FIELD_ENTRY& e)
{
    // Flag 0 (normal) wins over flag 1 (emphasis), and both win over the explicit flags: positions
    // 2-6 are the five attributes and 7-13 the seven colours.
    const char* flags = e.acInputFlags;
    const std::string q = cs() ? "X_PnlStr." : "";
    if (flags[0] == 'Y')
        return "   /* Attributes = */ " + q + "X_NORM_TEXT_ATTRIBUTES, /* Colour = */ " + q + "X_NORM_TEXT_COLOUR ";
    if (flags[1] == 'Y')
        return "   /* Attributes = */ " + q + "X_EMPH_TEXT_ATTRIBUTES, /* Colour = */ " + q + "X_EMPH_TEXT_COLOUR ";
    // Example: positions 2-6 are "YNNNN" and position 10 is 'Y'. The result is attributes "YNNNN"
    // and colour 'R'. With no colour flag set the colour stays 'G'. When several are set, the last
    // set flag wins.
    std::string attributes;
    for (int i = 2; i < 7; ++i)
        attributes += flags[i] == 'Y' ? 'Y' : 'N';
    static constexpr char kColours[7] = {'G', 'B', 'W', 'R', 'T', 'Y', 'P'};
    char colour = 'G';
    for (int i = 0; i < 7; ++i)
        if (flags[7 + i] == 'Y')
            colour = kColours[i];
    return "   /* Attributes = */ \"" + attributes + "\", /* Colour = */ '" + colour + "' ";
}

/* Registers an array of the panel: its pointer and count variables. */
void registerArray(const std::string& name, const char* type, std::string& count, std::string& pointer)
{
    /* the entries' texts are put together in buffers kept between arrays */
    static std::string c, cInit, cs, csInit;
    // Adds two static working entries, the pointer p<name> and the count sc<name>, each in C and
    // C# form. Example for Dialogue_12_Text: "struct X_PANEL_TXT * pDialogue_12_Text" with
    // "INSTANCE(pDialogue_12_Text) = &(Dialogue_12_Text[0]);".
    c.assign("struct ").append(type).append(" * p").append(name);
    cInit.assign("INSTANCE(p").append(name).append(") = &(").append(name).append("[0]);");
    cs.assign("public ").append(type).append("[] p").append(name);
    csInit.assign("pGlobal1.p").append(name).append(" = ").append(name).append(";");
    CGEN_AddStaticWorkingEntry(0, c, cInit, cs, csInit, GEN_STATIC_ALWAYS);
    c.assign("X_SHORT sc").append(name);
    // In C the count is derived from the array's sizeof at run time; in C# it is derived from
    // .Length. Either way it matches however many entries were written.
    cInit.assign("INSTANCE(sc").append(name).append(") = sizeof(").append(name).append(") / sizeof(struct ");
    cInit.append(type).append(");");
    cs.assign("public int sc").append(name);
    csInit.assign("pGlobal1.sc").append(name).append(" = ").append(name).append(".Length;");
    CGEN_AddStaticWorkingEntry(0, c, cInit, cs, csInit, GEN_STATIC_ALWAYS);
    c.assign("sc").append(name);
    // Hands back the instance references under which later code reads the count and the pointer.
    count = P3109_Instance(c);
    c.assign("p").append(name);
    pointer = P3109_Instance(c);
}

void P3109_EmitPanelTextTable(Tables& t, const std::vector<LAYOUT_FIELD_ENTRY>& format)
{
    // Only text constants (type 'T') become entries. The head and the registration are written at
    // the first text, so a format without texts writes no table and leaves the panel's text
    // members unset.
    const std::string name = "Dialogue_" + t.panel.number + "_Text";
    bool first = true;
    // Entries are taken by value because the window offset is added here: this table is written
    // from the format's unshifted records. A row or column of 0 stays 0.
    for (LAYOUT_FIELD_ENTRY e : format) {
        if (e.cType != 'T')
            continue;
        if (first) {
            P3109_WriteDashedBoxComment(kDataQueue,
                                        "Dialogue text control structure defined by ZOPH line " + t.panel.number);
            data(3, tableHead("X_PANEL_TXT", name));
            std::string unused;
            registerArray(name, "X_PANEL_TXT", unused, unused);
        }
        if (e.lLine != 0)
            e.lLine += t.window.RowOffset();
        if (e.lColumn != 0)
            e.lColumn += t.window.ColumnOffset();
        // The text itself is held in the record's edit mask field; it is referenced through a
        // literal name, not written in line.
        const std::string reference =
            P3109_TextLiteralName("PANEL", std::string_view(e.acEditMask, sizeof e.acEditMask));
        const std::string position = "/* Row = */ " + std::to_string(e.lLine) + ", /* Column = */ " +
                                     std::to_string(e.lColumn) + ", /* Text = */ " + reference + ",";
        if (cs()) {
            // The first entry is preceded by a blank and each later entry by a comma, so the
            // initializer never has a trailing separator.
            data(6, std::string(first ? " " : ",") + "new X_PANEL_TXT( " + position);
            data(6, textAttributes(e) + ")");
        } else {
            data(6, std::string(first ? " " : ",") + position);
            data(6, textAttributes(e));
        }
        // The web text record gets the shifted position, the same as the table entry.
        if (t.fWeb)
            P3108_WriteWebtxtRecord(P3109_Context(), t.sCommand, t.sSequence, e.lLine, e.lColumn, e.acEditMask,
                                    sizeof e.acEditMask);
        first = false;
    }
    if (first)
        return;
    data(3, "};");
    // These are set only after the table is closed, so a command with no text constants leaves
    // textCount and textTable untouched.
    t.panel.textCount = P3109_Instance("sc" + name);
    t.panel.textTable = P3109_Instance("p" + name);
}

/* ---- field rows ---- */

/* The identification texts of a field: rows and columns of heading 1-3 (the
** label or description in the first). */
struct Identification {
    // A row or column of 0 means that text is absent.
    int16_t asRows[3] = {0, 0, 0};
    int16_t asColumns[3] = {0, 0, 0};
};

Identification identify(const LAYOUT_FIELD_ENTRY& e, char cIdentification, bool fListColumn)
{
    Identification id;
    // Hidden fields ('H' placement) get no identification positions.
    if (e.cUsage == 'H')
        return id;
    const int32_t row = e.lLine, column = e.lColumn;
    switch (cIdentification) {
    case 'C':
        // Example for column headings with widths {5,0,7} on row 10. Outside a list the rows are
        // {10,0,11}, because present headings stack from the field's row. As a list column the
        // rows are {7,0,9}: heading k sits 3-k rows above the list line, whichever headings are
        // present.
        for (int k = 0, present = 0; k < 3; ++k) {
            if (e.asHeadingWidths[k] <= 0)
                continue;
            id.asRows[k] = static_cast<int16_t>(fListColumn ? row + k - 3 : row + present++);
            id.asColumns[k] = static_cast<int16_t>(e.lIdentOffset + column);
        }
        break;
    case 'D':
        // A description starts at the field's own column. A label starts at the identification
        // offset from that column.
        if (e.lDescriptionWidth != 0) {
            id.asRows[0] = static_cast<int16_t>(row);
            id.asColumns[0] = static_cast<int16_t>(column);
        }
        break;
    case 'L':
        if (e.lLabelWidth != 0) {
            id.asRows[0] = static_cast<int16_t>(row);
            id.asColumns[0] = static_cast<int16_t>(e.lIdentOffset + column);
        }
        break;
    default: break;
    }
    return id;
}

/* The text flags of the field's web page texts (label, headings 1-3,
** description) and the number of texts the page shows. */
int32_t webTexts(const LAYOUT_FIELD_ENTRY& e, bool fListColumn, bool fPopUp, bool fDescriptions, uint16_t flags[5])
{
    // Hidden fields, by display mode or by placement, show no web texts and count 0.
    std::fill(flags, flags + 5, P3108_NO_TEXT_ID);
    if (e.cUsage1 == 'H' || e.cUsage == 'H')
        return 0;
    int32_t count = 0;
    // The label is counted unless the panel is a pop-up and the label is blank.
    if (!fPopUp || !blank(e.acLabel, 15)) {
        flags[0] = P3108_TEXT_ID;
        ++count;
    }
    // Headings of a list column that is not identified by column headings are marked as web-job
    // texts, matching the headings set only under the server web-job test.
    const uint16_t heading = fListColumn && e.cIdentification != 'C' ? P3108_WEB_JOB_TEXT_ID : P3108_TEXT_ID;
    for (int k = 0; k < 3; ++k)
        if (!blank(e.acHeadings[k], 20)) {
            flags[k + 1] = heading;
            ++count;
        }
    // Once any field of the panel has a description, every field counts a description text, even a
    // blank one.
    if (fDescriptions || !blank(e.acDescription, 40)) {
        flags[4] = P3108_TEXT_ID;
        ++count;
    }
    return count;
}

void writeLanguageText(const std::string& target, const std::string& field, char cKind)
{
    // Registers the field's use of the text kind first, so that the index asked for next refers to
    // a registered text.
    P3109_RegisterFieldTextUse(field, cKind);
    P3109_WriteGetMultilingualField(target, P3109_sFieldTextIndex(field), cKind, false);
}

void writeHeadings(const std::string& entry, const std::string& field)
{
    /* the target is put together in a buffer kept between fields */
    static std::string target;
    // Example: heading k=1 goes to "<entry>.pvchIdString[1]" with text kind '2'.
    for (int k = 0; k < 3; ++k) {
        target.assign(entry).append(".pvchIdString[", 14);
        target.push_back(static_cast<char>('0' + k));
        target.push_back(']');
        writeLanguageText(target, field, static_cast<char>('1' + k));
    }
}

/* The condition numbers of a field: the first (its placement flag 'Y'),
** the second, and the identification condition. */
struct Conditions {
    int16_t sFirst = 0, sSecond = 0, sIdentification = 0;
};

Conditions fieldConditions(Tables& t, const LAYOUT_FIELD_ENTRY& e, char cKind, char cIdentification)
{
    Conditions c;
    // The condition name is added to the panel's conditions even when no definition is found; in
    // that case the number stays 0.
    const std::string name = text(e.acCondition, sizeof e.acCondition);
    int16_t number = 0;
    bool identifies = false;
    if (!name.empty()) {
        P3109_AddUniqueName(t.panel.conditions, P3109_Padded(name, 10));
        if (GEN_CONDITION* condition = P3109_pFindConditionForUpdate(name)) {
            condition->cUsed = 'Y';
            number = condition->sNumber;
            identifies = condition->cEvaluate == 'Y';
        }
    }
    // A field whose placement flag is 'Y' puts the number in the first slot, and every other field
    // in the second. Example: condition number 7 with flag 'Y' gives sFirst 7 and sSecond 0.
    const bool first = !name.empty() && e.cInOutCond == 'Y';
    (first ? c.sFirst : c.sSecond) = number;
    // 'N' identification gets 1. An 'R' format takes the second condition, which is 0 when the
    // number went to the first slot. A browse field uses the number only when its condition is
    // evaluated.
    if (cIdentification == 'N')
        c.sIdentification = 1;
    else if (cKind == 'R')
        c.sIdentification = c.sSecond;
    else
        c.sIdentification = identifies ? number : 0;
    return c;
}

/* The colour and attribute names of a field from its definition's styles
** and the layout's attribute flags. */
GEN_COLOUR_NAMES colourNames(const LAYOUT_FIELD_ENTRY& e, const GEN_FIELD_INFO& f)
{
    GEN_DISPLAY_ATTRIBUTES a;
    // Blank-filled first, so styles shorter than 40 characters are blank-padded. Longer ones are
    // cut at 40.
    std::memset(&a, ' ', sizeof a);
    std::memcpy(a.acInputStyles, f.inputAttributes.data(), std::min<size_t>(f.inputAttributes.size(), 40));
    std::memcpy(a.acOutputStyles, f.outputAttributes.data(), std::min<size_t>(f.outputAttributes.size(), 40));
    /* attribute n of the colour rows is the layout's flag position n + 1
       (green, flag position 16, is attribute 15) */
    std::memcpy(a.acInputFlags, e.acInputFlags, sizeof e.acInputFlags);
    std::memcpy(a.acOutputFlags, e.acOutputFlags, sizeof e.acOutputFlags);
    return P3109_MakeColourNames(a);
}

P3108_FIELD_DEFINITION webDefinition(const GEN_FIELD_INFO& f)
{
    // The lengths 15, 20 and 40 are the label, heading and description widths that the blank tests
    // in this file use.
    P3108_FIELD_DEFINITION d;
    std::memset(d.acInputAttributes, ' ', sizeof d.acInputAttributes);
    std::memset(d.acOutputAttributes, ' ', sizeof d.acOutputAttributes);
    std::memcpy(d.acInputAttributes, f.inputAttributes.data(), std::min<size_t>(f.inputAttributes.size(), 40));
    std::memcpy(d.acOutputAttributes, f.outputAttributes.data(), std::min<size_t>(f.outputAttributes.size(), 40));
    d.sLabelLength = 15;
    d.sHeadingLength = 20;
    d.sDescriptionLength = 40;
    return d;
}

/* The column of a field in the browse list, -1 when the list lacks it. */
int32_t listColumn(const GEN_LIST_DEFINITION& list, const std::string& name)
{
    // Linear search on the padded name. The index found is the field's position in list.fields.
    const std::string key = P3109_Padded(name, 10);
    for (size_t i = 0; i < list.fields.size(); ++i)
        if (list.fields[i].field == key)
            return static_cast<int32_t>(i);
    return -1;
}

/* One field of a table: its language texts in line, its four lines in the
** data section and its web page record. Answers the row written, -1 when
** the field is left out. */
int32_t P3109_EmitPanelLanguageTexts(Tables& t, LAYOUT_FIELD_ENTRY e, int32_t lPosition, char cKind)
{
    // Entries come already shifted by the window offset. lPosition is the 1-based row in the open
    // table and cKind is the format kind.
    const std::string name = text(e.acName, sizeof e.acName);
    /* held, not copied: the texts and conditions below look other fields up */
    const std::shared_ptr<const GEN_FIELD_INFO> held = P3109_HoldOperandField(name);
    const GEN_FIELD_INFO& f = P3109_FieldOrNone(held);
    // Without a definition the row refers to V_NOT_AVAILABLE, and f is whatever P3109_FieldOrNone
    // gives for no field.
    const bool used = held != nullptr;
    const bool browse = cKind == 'S';
    std::string reference = used ? f.vectorName : kNotAvailable;
    char identification = e.cIdentification;
    const LAYOUT_FIELD_ENTRY* identified = &e;
    // A panel field with a control type other than 'N' or blank joins the GUI names. A push button
    // gets identification 'N', so it carries no label or heading text.
    if (!browse && used && f.cControl != 'N' && f.cControl != ' ') {
        if (t.guiNames.size() < kGuiNames)
            P3109_AddUniqueName(t.guiNames, P3109_Padded(name, 10));
        if (f.cControl == 'P')
            identification = 'N';
    }
    if (browse) {
        GEN_LIST_DEFINITION* list = t.panel.pBrowse;
        const int32_t column = list ? listColumn(*list, name) : -1;
        if (column < 0)
            return -1;
        reference = std::to_string(column) + " /* " + esc::CComment(name) + " */";
        list->fields[static_cast<size_t>(column)].sMapNumber = static_cast<int16_t>(lPosition - 1);
        const auto kept = t.aside.find(P3109_Padded(name, 10));
        // A browse field without its own identification borrows it from the control-part record
        // that has the same name.
        if (identification == 'N' && kept != t.aside.end()) {
            identified = &kept->second;
            identification = kept->second.cIdentification;
        }
    }
    const bool hidden = e.cUsage1 == 'H';

    /* the texts in the current language */
    const std::string entry = P3109_Instance("p" + t.tableName) + "[" + std::to_string(lPosition - 1) + "]";
    if ((identification == 'L' || identification == 'D') && !t.fLanguageComment) {
        P3109_WriteComment("Set labels, desc, etc into correct language");
        t.fLanguageComment = true;
    }
    if (identification == 'L')
        writeLanguageText(entry + ".pvchIdString[0]", name, 'L');
    else if (identification == 'D')
        writeLanguageText(entry + ".pvchIdString[0]", name, 'D');
    else if (identification == 'C')
        writeHeadings(entry, name);
    // Headings of a browse field that is neither column-headed nor hidden are set only at run time
    // under a server web job. The counter keeps only this last field's non-blank headings.
    if (browse && identification != 'C' && !hidden) {
        P3109_Line(cs() ? "if(pX_Ids.chExecutionState == X_PnlStr.X_EXECUTION_STATE_SERVER_WEB_JOB)"
                        : "if(pX_Ids->chExecutionState == X_EXECUTION_STATE_SERVER_WEB_JOB)");
        P3109_Line("{");
        P3109_IndentIn();
        writeHeadings(entry, name);
        P3109_IndentOut();
        P3109_Line("}");
        t.lWebJobHeadings = 0;
        for (const auto& heading : e.acHeadings)
            t.lWebJobHeadings += blank(heading, 20) ? 0 : 1;
    }
    uint16_t flags[5];
    const int32_t texts = webTexts(e, browse, t.fPopUp, t.panel.fHasDescription, flags);
    P3109_WebTextCounterAdd(hidden ? 0 : texts);

    const Conditions c = fieldConditions(t, e, cKind, identification);
    int32_t row = e.lLine;
    if (!browse && identification == 'C')
        for (int16_t width : e.asHeadingWidths)
            row += width > 0 ? 1 : 0;
    const int32_t column = e.lColumn + e.lValueOffset;
    // Compares the name without its national characters, padded to 10, as cursorField was built.
    // The cursor values are offsets from V_MAXIMUM_VALUE.
    if (!browse && !t.cursorField.empty() && P3109_Padded(P3109_DropNationalChar(name), 10) == t.cursorField) {
        t.cursorRow = "(V_MAXIMUM_VALUE + " + std::to_string(row) + ")";
        t.cursorColumn = "(V_MAXIMUM_VALUE + " + std::to_string(column) + ")";
    }
    // The list-column heading rule applies only when the positions come from the browse field's
    // own record, not from a borrowed control-part record.
    const Identification id = identify(*identified, identification, browse && identified == &e);

    char editCode = ' ';
    std::string editWord = "pX_NULL";
    // Type 'A' fields keep a blank edit code and no edit word. Other types use the edit word only
    // when there is no edit code and the word is not blank.
    if (e.cType != 'A') {
        editCode = P3109_PrintableChar(e.cEditCode);
        if (editCode == ' ' && !blank(e.acEditWord, sizeof e.acEditWord))
            editWord = P3109_TextLiteralName("EDITWORD", std::string_view(e.acEditWord, sizeof e.acEditWord));
        /* once, in the C pass: the C# pass writes the same table again */
        if (e.cUsage != 'H' && e.lDecimals >= 1 && editCode == ' ' && editWord == "pX_NULL" && !cs())
            P3109_sIssueMessage(Msg::DecimalsWithoutEdit, P3109_Padded(P3109_DropNationalChar(name), 10));
    }
    const GEN_COLOUR_NAMES colours = colourNames(e, f);
    /* the four lines are put together in a buffer kept between fields */
    static std::string line;
    const bool csharp = cs();
    // Appends an integer's decimal digits with no allocation. Sixteen characters hold any int32_t.
    const auto n = [](int32_t value) {
        char digits[16];
        line.append(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
    };
    /* C#: one constructor call of the same values */
    const auto v = [csharp](const std::string& value) { appendValue(line, value, csharp); };
    // Line one holds the reference, display mode, both conditions, row, column and colours. Line
    // two holds the identification letter, its condition and three null text pointers that the
    // in-line texts fill. Line three holds the heading rows and columns, the edit code, the edit
    // word and the shift. Line four holds the attributes and the width.
    line.assign(lPosition == 1 ? " " : ",").append(csharp ? "new X_PANEL_FLD( " : "").append(reference);
    line.append(",'", 2);
    line.push_back(P3109_PrintableChar(e.cUsage1));
    line.append("',", 2);
    n(c.sFirst);
    line.push_back(',');
    n(c.sSecond);
    line.push_back(',');
    n(row);
    line.push_back(',');
    n(column);
    line.push_back(',');
    v(colours.inputColour);
    line.push_back(',');
    v(colours.outputColour);
    line.push_back(',');
    data(6, line);
    line.assign(" '", 2);
    line.push_back(P3109_PrintableChar(identification));
    line.append("',", 2);
    n(c.sIdentification);
    line.append(csharp ? ",null,null,null," : ",pX_NULL,pX_NULL,pX_NULL,");
    data(6, line);
    line.assign(" ");
    for (int k = 0; k < 3; ++k) {
        n(id.asRows[k]);
        line.push_back(',');
    }
    for (int k = 0; k < 3; ++k) {
        n(id.asColumns[k]);
        line.push_back(',');
    }
    line.push_back('\'');
    line.push_back(editCode);
    line.append("',", 2);
    v(editWord);
    line.append(",'", 2);
    line.push_back(P3109_PrintableChar(e.cShift));
    line.append("',", 2);
    data(6, line);
    line.assign(" ");
    v(colours.inputAttributes);
    line.push_back(',');
    v(colours.outputAttributes);
    line.push_back(',');
    n(e.lValueWidth);
    // C# closes the constructor call begun on the first line; C leaves the entry open for the next
    // separator.
    line.append(csharp ? " )" : " ");
    data(6, line);

    if (t.fWeb) {
        FFC_CONTEXT* ctx = P3109_Context();
        // The list record precedes the first browse field's records, so the pages can tie those
        // fields to the list.
        if (browse && !t.fListStarted) {
            /* the pages merge the list by its name as the command writes it */
            P3108_WriteWeblstRecord(ctx, t.sCommand, t.sSequence, P3109_ParmField("BROWSELIST", 0).c_str());
            t.fListStarted = true;
        }
        const P3108_FIELD_DEFINITION definition = webDefinition(f);
        P3108_WriteWeblsdWebdtaRecords(ctx, browse ? 1 : 0, t.sCommand, t.sSequence, &e, &definition, id.asRows,
                                       id.asColumns, flags);
    }
    // Returns the written row, which may be below the layout line by the heading rows. The caller
    // uses it to place later formats.
    return row;
}

/* ---- the field tables ---- */

void closeTable(Tables& t)
{
    // Does nothing when no table is open. This lets the final close and the close on a change of
    // kind both call it unconditionally.
    if (t.cTableKind == ' ')
        return;
    data(3, "};");
    std::string count, pointer;
    registerArray(t.tableName, "X_PANEL_FLD", count, pointer);
    // The browse table's count and pointer go to the browse members, and any other table's to the
    // field members.
    if (t.cTableKind == 'S') {
        t.panel.browseCount = count;
        t.panel.browseTable = pointer;
    } else {
        t.panel.fieldCount = count;
        t.panel.fieldTable = pointer;
    }
    t.cTableKind = ' ';
}

void openTable(Tables& t, char cKind)
{
    t.cTableKind = cKind;
    t.lRows = 0;
    // Example: panel number 12 gives Dialogue_12_BFields for a browse list and Dialogue_12_PFields
    // otherwise.
    t.tableName = "Dialogue_" + t.panel.number + (cKind == 'S' ? "_BFields" : "_PFields");
}

void writeFormat(Tables& t, const RCDFMT_DATA& format, const std::vector<LAYOUT_FIELD_ENTRY>& entries, bool fFirst,
                 int32_t& lLastRow)
{
    // A format whose kind starts with "SFL" padded to six characters is a browse list ('S'); any
    // other is a panel format ('R').
    const char kind = std::memcmp(format.acKind, "SFL   ", 6) == 0 ? 'S' : 'R';
    // Only a change of kind closes the table, so consecutive formats of the same kind add rows to
    // one table.
    if (t.cTableKind != kind && t.cTableKind != ' ')
        closeTable(t);
    // Texts come only from the first format, and from its records before the window shift.
    if (fFirst)
        P3109_EmitPanelTextTable(t, entries);
    for (LAYOUT_FIELD_ENTRY e : entries) {
        if (e.lLine != 0)
            e.lLine += t.window.RowOffset();
        if (e.lColumn != 0)
            e.lColumn += t.window.ColumnOffset();
        // Control-part fields of panel formats are set aside for the browse list, not written as
        // rows.
        if (e.cControlPart == 'Y' && kind == 'R') {
            t.aside[P3109_Padded(text(e.acName, 10), 10)] = e;
            continue;
        }
        if (e.cType == 'T')
            continue;
        // The table is opened at the first real field, so a format holding only texts or control
        // fields opens none.
        if (t.cTableKind == ' ')
            openTable(t, kind);
        if (++t.lRows == 1) {
            P3109_WriteDashedBoxComment(kDataQueue,
                                        "Dialogue field control structure defined by ZOPH line " + t.panel.number);
            data(3, tableHead("X_PANEL_FLD", t.tableName));
            // The list definition gets the table as its argument: the array itself in C#, and the
            // address of the first element in C.
            if (kind == 'S' && t.panel.pBrowse)
                t.panel.pBrowse->argument = cs() ? t.tableName : "&(" + t.tableName + "[0])";
        }
        if (!fFirst && e.cUsage1 != 'H' && e.lLine < lLastRow)
            e.lLine = lLastRow + 1;
        if (kind == 'R')
            t.lDescriptionWidth = std::max(t.lDescriptionWidth, e.lDescriptionWidth);
        const int32_t row = P3109_EmitPanelLanguageTexts(t, e, t.lRows, kind);
        // A dropped browse field gives its position back, so the next field takes the same row
        // number and the separators stay right.
        if (row < 0)
            --t.lRows;
        else if (e.cUsage1 != 'H')
            lLastRow = row;
    }
}

/* ---- extended GUI attributes ---- */

const char* controlType(char cControl)
{
    // Any other control letter gets UNKNOWN_WIMP_TYPE.
    switch (cControl) {
    case 'D': return "X_PNL_EXT_DROP_DOWN_LIST";
    case 'P': return "X_PNL_EXT_PUSH_BUTTON";
    case 'R': return "X_PNL_EXT_RADIO_BUTTON";
    case 'X': return "X_PNL_EXT_CHECK_BOX";
    default: return "UNKNOWN_WIMP_TYPE";
    }
}

void writeGuiTable(Tables& t)
{
    // No table and no registration is written when no field has a GUI control type.
    if (t.guiNames.empty())
        return;
    const std::string name = "Dialogue_" + t.panel.number + "_GUI";
    registerArray(name, "X_PANEL_FLD_EXT", t.panel.guiCount, t.panel.guiTable);
    P3109_WriteDashedBoxComment(kDataQueue, "Dialogue extended GUI attributes defined by ZOPH line " + t.panel.number);
    data(3, tableHead("X_PANEL_FLD_EXT", name));
    for (const std::string& field : t.guiNames) {
        const std::shared_ptr<const GEN_FIELD_INFO> held = P3109_HoldOperandField(field);
        // A name whose definition is no longer found is skipped, so the entry count can be lower
        // than the number of names.
        if (!held)
            continue;
        const GEN_FIELD_INFO& f = *held;
        // The two-character control number becomes a hex literal. Drop-down lists and radio
        // buttons use it as their text: in C as that literal in quotes, in C# as a string literal
        // of the trimmed number. A push button names its aid constant instead.
        const std::string_view number(f.acControlNumber, 2);
        const std::string value = P3109_MakeHexLiteral(number, 2);
        std::string text = "\"\"";
        if (f.cControl == 'D' || f.cControl == 'R')
            text = cs() ? P3109_MakeStringLiteral(P3109_TrimRight(number)) : "\"" + value + "\"";
        else if (f.cControl == 'P')
            text = "X_PNL_PUSH_BUTTON_" + value + "_AID";
        if (cs())
            data(6, "new X_PANEL_FLD_EXT( " + f.vectorName + "," + csValue(controlType(f.cControl)) + "," +
                        csValue(text) + ",null,null ),");
        else
            data(6, f.vectorName + "," + controlType(f.cControl) + "," + text + ",pX_NULL,pX_NULL,");
    }
    data(3, "};");
}

/* ---- the control block ---- */

/* 0 for an enabled key without condition, the condition's number, or 1. */
int16_t keyValue(Tables& t, std::string_view enable, std::string_view condition)
{
    // A blank condition is resolved as *NONE. The name is recorded as a panel condition when the
    // result is above 1, or 0 for a real name. A negative result becomes 1.
    const std::string name = P3109_TrimRight(condition);
    const int16_t value = P3109_ResolveFieldCondition(enable, name.empty() ? "*NONE" : name);
    if (value > 1 || (value == 0 && name != "*NONE" && !name.empty()))
        P3109_AddUniqueName(t.panel.conditions, P3109_Padded(name, 10));
    return value < 0 ? 1 : value;
}

std::string panelIdentifier()
{
    const FFC_CONTEXT* ctx = P3109_Context();
    const std::string id = P3109_Parm("PANEL_ID");
    // An empty string literal is used when the layout shows no identifier or PANEL_ID is blank or
    // *NONE.
    if (!layout::ShowsPopUpIdentifier(ctx) || id.empty() || id == "*NONE")
        return "\"\"";
    if (id != "*AUTO")
        return P3109_TextLiteralName("PANELID", P3109_ParmField("PANEL_ID"));
    // *AUTO gives the function name, cut to 7 characters, followed by digits derived from the
    // command's line number.
    const std::string digits = layout::PanelIdentifierNumber(P3109_CurrentCommand().lLineNumber);
    if (cs())
        return P3109_MakeStringLiteral(P3109_TrimRight(g().function).substr(0, 7) + digits);
    return "\"" + P3109_MakeHexLiteral(P3109_TrimRight(g().function), 7) + digits + "\"";
}

/* The title of the control block; the title line or the multilingual text
** of the title go to the panel. */
std::string panelTitle(Tables& t, const std::string& control)
{
    const std::string title = P3109_Parm("PANEL_TITL");
    // With no title, or the function's title, the table holds a null pointer. The run time gets
    // the function description through the title line. A pop-up also counts that title as a web
    // text.
    if (title.empty() || layout::IsFunctionTitle(title)) {
        t.panel.titleLine = cs() ? "pGlobal1." + control + ".pvchPanelTitle = pX_Fun.vchDesc;"
                                 : "INSTANCE(" + control + ".pvchPanelTitle) = &(pX_Fun->vchDesc[0]);";
        if (t.fPopUp) {
            t.panel.fAddTitleAsWebText = true;
            P3109_WebTextCounterAdd(1);
        }
        return "pX_NULL";
    }
    // A *MTXT title is set in line in the current language, so the table holds a null pointer and
    // the title counts as a web text.
    if (title.rfind("*MTXT", 0) == 0) {
        P3109_WriteComment("Set panel title into current language");
        P3109_WriteGetMultilingualText(P3109_Instance(control + ".pvchPanelTitle"),
                                       P3109_pFindMultilingualVariable(title));
        t.panel.fAddTitleAsWebText = true;
        P3109_WebTextCounterAdd(1);
        return "pX_NULL";
    }
    return P3109_TextLiteralName("PANEL_TITLE", P3109_ParmField("PANEL_TITL"));
}

std::string userKeyLine(Tables& t, const std::string& control, int iKey)
{
    GEN_PANEL_USER_KEY& key = t.panel.userKeys[static_cast<size_t>(iKey)];
    const int32_t number = P3109_ParmNumber("USER_KEYS", 0, iKey);
    // A key number of 0 gives a disabled key with aid "00" and no text.
    if (number == 0) {
        key = GEN_PANEL_USER_KEY{false, "00", ""};
        return cs() ? " new X_PANEL_UKEY( 1,\"00\",null )," : " 1,\"00\",pX_NULL,";
    }
    char aid[8];
    // Example: 25 gives "UP", 26 gives "DN", and 7 gives "07". Values are taken modulo 100 so that
    // they fit two digits.
    if (number == 25)
        std::snprintf(aid, sizeof aid, "UP");
    else if (number == 26)
        std::snprintf(aid, sizeof aid, "DN");
    else
        std::snprintf(aid, sizeof aid, "%02d", static_cast<int>(number % 100));
    key.fEnabled = true;
    key.aid = aid;
    /* a key given without a branch target ends the panel and goes on with
       the next command, where IF_KEY may test it */
    key.target = P3109_ParmField("USER_KEYS", 2, iKey);
    if (P3109_TrimRight(key.target).empty())
        key.target = P3109_Padded("*NEXT", 10);
    // User keys are resolved as enabled, so only their condition affects the value.
    const int16_t value = keyValue(t, "*YES", P3109_Parm("USER_KEYS", 3, iKey));
    const std::string description = P3109_Parm("USER_KEYS", 1, iKey);
    std::string text = "pX_NULL";
    // A *MTXT description is set in line, and the table keeps a null pointer for it.
    if (description.rfind("*MTXT", 0) == 0) {
        P3109_WriteComment("Set user button into current language");
        P3109_WriteGetMultilingualText(P3109_Instance(control + ".UKey[" + std::to_string(iKey) + "].pvchDesc"),
                                       P3109_pFindMultilingualVariable(description));
    } else {
        text = P3109_TextLiteralName("FKEY_DESC", P3109_ParmField("USER_KEYS", 1, iKey));
    }
    if (cs())
        return " new X_PANEL_UKEY( " + std::to_string(value) + ",\"" + aid + "\"," + csValue(text) + " ),";
    return " " + std::to_string(value) + ",\"" + aid + "\"," + text + ",";
}

std::string cursorLine(const Tables& t)
{
    const std::string row = P3109_Parm("CURSOR_LOC", 0);
    // This is the block's last line, so it closes the initializer: "};" in C and " );" in C#.
    const std::string end = cs() ? " );" : "};";
    if (row.empty() || row == "*NONE")
        return std::string(" ") + kNotAvailable + "," + kNotAvailable + end;
    // These values were found while the field rows were written, so this line must follow the
    // field tables.
    if (row == "*ATFIELD") {
        /* the row and column of the field when the screen shows it; a
           field the screen does not show leaves the cursor where the run
           time puts it (both not available) */
        return " " + t.cursorRow + "," + t.cursorColumn + end;
    }
    return " " + P3109_KeywordFieldVector("CURSOR_LOC", 0) + "," + P3109_KeywordFieldVector("CURSOR_LOC", 1) + end;
}

void writeControlBlock(Tables& t)
{
    const std::string name = "Dialogue_" + t.panel.number + "_Control";
    // Every instance of the function gets its own copy of the block, so run-time changes to titles
    // and texts stay per instance.
    t.panel.control = name;
    P3109_WriteDashedBoxComment(kDataQueue,
                                "Overall dialogue control structure defined by ZOPH line " + t.panel.number);
    data(3, cs() ? "private static X_PANEL_CTL " + name + " = new X_PANEL_CTL("
                 : "static struct X_PANEL_CTL " + name + " =");
    /* every instance of the function has its own copy of the block */
    CGEN_AddStaticWorkingEntry(0, "struct X_PANEL_CTL " + name, "INSTANCE(" + name + ") = " + name + ";",
                               "public X_PANEL_CTL " + name, "pGlobal1." + name + " = new X_PANEL_CTL( " + name + " );",
                               GEN_STATIC_ALWAYS);
    const FFC_CONTEXT* ctx = P3109_Context();
    const std::string stdHead = P3109_Parm("STD_HEAD");
    // A blank STD_HEAD, or "X", takes the title-line setting of the context. Otherwise the first
    // letter of STD_HEAD is used.
    const char head = stdHead.empty() || stdHead == "X" ? (ctx ? P3109_PrintableChar(ctx->cTitleLines) : ' ')
                                                        : P3109_PrintableChar(stdHead[0]);
    const char further = ctx ? P3109_PrintableChar(ctx->cDateTimeOnTitle) : ' ';
    data(6,
         std::string(cs() ? " '" : "{'") + t.panel.cCommand + "','" + head + "','" + further + "','" + further + "',");
    const std::string identifier = panelIdentifier();
    const std::string title = panelTitle(t, name);
    data(6, " " + identifier + "," + (cs() ? csValue(title) : title) + ",");
    // The window's 0-based offsets and the widest description found in the panel formats.
    data(6, " " + std::to_string(t.window.RowOffset()) + "," + std::to_string(t.window.ColumnOffset()) + "," +
                std::to_string(t.lDescriptionWidth) + ",");
    if (t.fWeb) {
        const std::string title = P3109_ParmField("PANEL_TITL");
        const bool titleText = title.rfind("*MTXT", 0) == 0 || (t.fPopUp && layout::IsFunctionTitle(title));
        P3108_WriteWebpnlRecord(P3109_Context(), t.sCommand, t.sSequence, t.panel.cCommand,
                                P3109_Padded(title, 40).c_str(), static_cast<int16_t>(P3109_DisplayState().lWebPages),
                                titleText ? 1 : 0);
    }

    const int16_t exit = keyValue(t, P3109_Parm("EXIT_KEY", 0), P3109_Parm("EXIT_KEY", 2));
    // *LOW moves the exit value into the second slot and puts 1 in the first. Example: exit 0
    // gives "1,0".
    const bool low = P3109_Parm("EXIT_KEY", 3) == "*LOW";
    const int16_t menu = keyValue(t, P3109_Parm("MENU_KEY", 0), P3109_Parm("MENU_KEY", 2));
    const int16_t add = keyValue(t, P3109_Parm("ADD_KEY", 0), P3109_Parm("ADD_KEY", 2));
    const int16_t change = keyValue(t, P3109_Parm("CHANGE_KEY", 0), P3109_Parm("CHANGE_KEY", 2));
    const int16_t remove = keyValue(t, P3109_Parm("DELETE_KEY", 0), P3109_Parm("DELETE_KEY", 2));
    int16_t prompt = keyValue(t, P3109_Parm("PROMPT_KEY", 0), P3109_Parm("PROMPT_KEY", 2));
    // A prompt key that is not *AUTO is stored as -1 - value. Example: 0 becomes -1 and 5 becomes
    // -6.
    if (P3109_Parm("PROMPT_KEY", 1) != "*AUTO")
        prompt = static_cast<int16_t>(-1 - prompt);
    const auto n = [](int32_t v) { return std::to_string(v); };
    data(6, " " + n(low ? 1 : exit) + "," + n(low ? exit : 1) + "," + n(menu) + "," + n(add) + "," + n(change) + "," +
                n(remove) + "," + n(prompt) + ",");
    // Five user key lines are always written, with disabled keys filled by "00" entries.
    for (int k = 0; k < 5; ++k)
        data(6, userKeyLine(t, name, k));
    const std::string ioKey = P3109_FieldVector(P3109_SpecialFieldName("IO", "KEY"));
    data(6, " " + ioKey + "," + n(t.window.lRow) + "," + n(t.window.lColumn) + "," + n(t.window.lWidth) + "," +
                n(t.window.lHeight) + (cs() ? ",0,0,X_PnlStr.BLANK,X_PnlStr.BLANK,1," : ",0,0,BLANK,BLANK,1,"));
    data(6, cursorLine(t));
}

}  // namespace

void P3109_WebTextCounterAdd(int32_t lTexts)
{
    // Adds to the running count of web texts across panels. Each panel's lWebTextOffset is read
    // from this count.
    P3109_DisplayState().lWebTexts += lTexts;
}

bool P3109_fWebRecords()
{
    // Web page records are written only for the C target, and only when HTML or XML pages are
    // asked for.
    return g().cTarget == GEN_TARGET_C && (P3109_fSysFlag(SYSFLAG_HTML_PAGES) || P3109_fSysFlag(SYSFLAG_XML_PAGES));
}

void P3109_EmitPanelFieldTables(GEN_PANEL& panel)
{
    GEN_DISPLAY_STATE& s = P3109_DisplayState();
    Tables t(panel);
    // The order below matters. The window must be known before any row is shifted. fHasDescription
    // must be set before any row counts web texts. The control block must follow the field rows
    // that set the cursor and description width.
    t.fPopUp = panel.cCommand == 'P';
    t.fWeb = P3109_fWebRecords();
    if (const FFC_CHECK_STATE* st = P3109_CheckState()) {
        t.sCommand = static_cast<int16_t>(st->lLine);
        t.sSequence = static_cast<int16_t>(st->lLineWord);
    }
    // The offset is the web text count before this panel's texts. The web-job headings are added
    // after the tables.
    panel.lWebTextOffset = s.lWebTexts;
    if (t.fWeb) {
        // The first panel starts text ids at 1, and later panels continue from the next free id.
        P3108_StartPendingWebRecords(P3109_Context(), s.fWebStarted ? P3108_usNextTextId() : 1, &s.ulWebPosition);
        s.fWebStarted = true;
    }
    if (P3109_Parm("CURSOR_LOC", 0) == "*ATFIELD" && P3109_Parm("CURSOR_LOC", 1) != "*NONE")
        t.cursorField = P3109_Padded(P3109_DropNationalChar(P3109_Parm("CURSOR_LOC", 1)), 10);
    t.window = popUpWindow(t.fPopUp);

    const ScreenRecords records = readRecords();
    for (size_t f = 0; f < records.formats.size(); ++f) {
        if (std::memcmp(records.formats[f].acKind, "SFL   ", 6) == 0)
            continue;
        // Pre-pass over the panel formats only. Texts and control-part fields do not count as
        // having a description.
        for (const LAYOUT_FIELD_ENTRY& e : records.entries[f])
            if (e.cType != 'T' && e.cControlPart != 'Y' && !blank(e.acDescription, sizeof e.acDescription))
                panel.fHasDescription = true;
    }
    int32_t lastRow = 0;
    for (size_t f = 0; f < records.formats.size(); ++f)
        writeFormat(t, records.formats[f], records.entries[f], f == 0, lastRow);
    // Closes whichever field table the last format left open.
    closeTable(t);
    panel.lWebTextOffset += t.lWebJobHeadings;
    writeGuiTable(t);
    writeControlBlock(t);
    if (t.fWeb)
        P3108_FlushPendingWebRecords(P3109_Context(), panel.fHasDescription ? 1 : 0, t.fPopUp ? 1 : 0);
}

/* The generator's partition and text references, as the web page records
** take them. */
void P3109_UseGeneratorTextsForWebRecords()
{
    // Static, so the table whose address is handed over stays valid after this function returns.
    static const P3108_GENERATOR_TEXTS texts = {
        [] { return P3109_State().partition.c_str(); },
        [] { return P3109_TextReferences().size(); },
        P3109_InsertTextReference,
        P3109_AppendTextReference,
    };
    P3108_UseGeneratorTexts(&texts);
}
