/*
** html_pages.cpp: the HTML page generator.
**
** Every skeleton line becomes at most one page line: a line without '%'
** is stored as it is; the directives %W3FLD (the panel's texts and fields
** as table rows), %W3BRW (the browse list and its QV_X04 columns), %W3TTL
** (the title) and %W3FRM (the form) are replaced by their lines; any other
** line goes through the substitution of the keyword table below, where a
** keyword consumes a fixed number of characters (its value's width) and a
** conditional keyword whose condition fails drops the line.
*/
#include "web/pages/page_generators.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dqov/runcontrol/fatal.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"
#include "web/pages/page_common.h"

namespace {

using namespace web_pages;

// Generates one HTML page per panel from a skeleton file, on the function named by the context,
// when the system flags ask for HTML pages. The exported entry builds an HtmlPageGenerator and
// calls Run. Run loads the validation scripts, picks the skeleton, clears the browse-list rows and
// builds the group table, then has WritePanelPages call WritePage once per panel. During %W3FLD,
// WalkPanel calls back the PanelLayout overrides, which set the current field, label, I/O letter
// and text index that Value reads while Line substitutes each fixed line. Every substituted line
// is cut to kOutputLimit characters.
constexpr size_t kOutputLimit = 8192;
// Closing tags that %DLC always appends after the label text; its 14 characters are taken from the
// room before the text is fitted, so text and closing fit together.
constexpr std::string_view kLabelEnd = "</strong></td>";

// Selects the branch of Value that produces a keyword's replacement.
enum class Key {
    Process,
    ProcessDesc,
    Function,
    FunctionDesc,
    PanelNumber,
    PageName,
    Product,
    Stamp,
    User,
    Sequence,
    IfWebEvent,
    IfRltb,
    IfNotRltb,
    IfNotWebEvent,
    LabelId,
    Label1,
    Label2,
    LabelText,
    Name,
    TypedName,
    Row,
    Column,
    Size,
    MaxDisplay,
    MaxCode,
    MaxWord,
    Digits,
    Decimals,
    DecimalPoint,
    Shift,
    Text,
    List,
    DropDown,
    EditCode,
    EditWord,
    Io
};
// The text is matched literally at a '%', and the first entry that matches wins; consumed is how
// many input characters the value replaces, often more than the text, so "%TNAMENNNN" (10
// characters) is replaced whole by the 10-character value of "%TNAME".
struct Keyword {
    std::string_view text;
    size_t consumed;
    Key key;
};
/* Tried in this order at every '%'. */
constexpr Keyword kKeywords[] = {
    {"%PR   ", 10, Key::Process},
    {"%PRDS ", 40, Key::ProcessDesc},
    {"%FU   ", 7, Key::Function},
    {"%FUDS ", 40, Key::FunctionDesc},
    {"%PG   ", 3, Key::PanelNumber},
    {"%PANEL", 20, Key::PageName},
    {"%PROD ", 6, Key::Product},
    {"%STAMP", 14, Key::Stamp},
    {"%USERI", 10, Key::User},
    {"%SEQ", 4, Key::Sequence},
    {"%IFWEV", 6, Key::IfWebEvent},
    {"%IFRLTB", 7, Key::IfRltb},
    {"%IFNRLTB", 8, Key::IfNotRltb},
    {"%IFNWEV", 7, Key::IfNotWebEvent},
    {"%TNNNN", 6, Key::LabelId},
    {"%XXX", 4, Key::Label1},
    {"%YYY", 4, Key::Label2},
    {"%DLC", 4, Key::LabelText},
    {"%NAME", 10, Key::Name},
    {"%TNAME", 10, Key::TypedName},
    {"%R", 2, Key::Row},
    {"%C", 2, Key::Column},
    {"%SZ", 3, Key::Size},
    {"%MX", 3, Key::MaxDisplay},
    {"%MC", 3, Key::MaxCode},
    {"%MW", 3, Key::MaxWord},
    {"%DG", 3, Key::Digits},
    {"%DC", 3, Key::Decimals},
    {"%DP", 3, Key::DecimalPoint},
    {"%KS", 3, Key::Shift},
    {"%TXT", 4, Key::Text},
    {"%BLNN", 13, Key::List},
    {"%DDNNN", 7, Key::DropDown},
    {"%EDITCO", 13, Key::EditCode},
    {"%EDITWO", 36, Key::EditWord},
    {"%IO", 3, Key::Io},
};

/* Fixed lines, each written through the substitution. */
using Group = std::initializer_list<const char*>;
// Each line ends in a conditional keyword, so exactly one of the two survives: the plain row when
// the run is not rltb, the right-aligned row when it is; the keyword itself becomes blanks.
constexpr Group kRowStart = {"<tr>               %IFNRLTB", "<tr align=\"right\"> %IFRLTB"};
constexpr const char* kRowEnd = "</tr>";
constexpr const char* kEmptyCell = "<td></td>";
// %TNNNN gives the six-character label id with '&' in front, and %XXX and %YYY give the label's
// first and last numbers as four digits each.
constexpr const char* kLabelMultilingual = "<td><strong><ZOPH MERGE=\"%TNNNN+%XXX+%YYY\"></strong></td>";
constexpr const char* kLabelPlain = "<td><strong>%DLC";
// Three lines; %TXT takes the panel text at the current text index.
constexpr Group kTextCell = {"<td><h3>", "%TXT", "</h3></td>"};
// Closes the input tag opened by one of the input groups; any validation line is written before
// it, so it ends up inside the same tag.
constexpr const char* kFocusLine = "onfocus=\"SetNameLocation('%TNAMENNNN',%R,%C)\" /></td>";
constexpr Group kInputPlain = {"<td><input name=\"%TNAMENNNN\" type=\"text\" size=\"%SZ\" maxlength=\"%MX\"",
                               "value=\"<ZOPH MERGE=\"%NAMENNNNN\">\""};
constexpr Group kInputPassword = {"<td><input name=\"%TNAMENNNN\" type=\"password\" size=\"%SZ\" maxlength=\"%MX\"",
                                  "value=\"<ZOPH MERGE=\"%NAMENNNNN\">\""};
// %EDITCO consumes the 13 characters "%EDITCODEI=\"X", and its value keeps the 11 after the '%'
// with the field's edit code in place of the X.
constexpr Group kInputEditCode = {"<td><input name=\"%TNAMENNNN\" type=\"text\" maxlength=\"%MC\" align=\"right\"",
                                  "<ZOPH MERGE=\"%NAMENNNNN\"%EDITCODEI=\"X\">"};
constexpr Group kInputEditWord = {"<td><input name=\"%TNAMENNNN\" type=\"text\" maxlength=\"%MW\" align=\"right\"",
                                  "<ZOPH MERGE=\"%NAMENNNNN\"%EDITWORDI=\"XXXXXXXXXXXXXXXXXXXXXXXX\">"};
constexpr const char* kOutputPlain = "<td><ZOPH MERGE=\"%NAMENNNNN\"></td>";
constexpr const char* kOutputEditCode = "<td><ZOPH MERGE=\"%NAMENNNNN\"%EDITCODEO=\"X\"></td>";
constexpr const char* kOutputEditWord = "<td><ZOPH MERGE=\"%NAMENNNNN\"%EDITWORDO=\"XXXXXXXXXXXXXXXXXXXXXXXX\"></td>";
// Opens the hidden input; one of the three following lines completes it according to the field's
// edit code or edit word.
constexpr const char* kHiddenFirst = "<td><input name=\"%TNAMENNNN\" type=\"hidden\" size=\"%SZ\" maxlength=\"%MX\"";
constexpr const char* kHiddenPlain = "value=\"<ZOPH MERGE=\"%NAMENNNNN\">\" /></td>";
constexpr const char* kHiddenEditCode = "value=\"<ZOPH MERGE=\"%NAMENNNNN\"%EDITCODEO=\"X\">\" /></td>";
constexpr const char* kHiddenEditWord =
    "value=\"<ZOPH MERGE=\"%NAMENNNNN\"%EDITWORDO=\"XXXXXXXXXXXXXXXXXXXXXXXX\">\" /></td>";
// %IO writes the quoted I/O letter last set by the input, output or hidden cell.
constexpr const char* kComponentCell = "<td><ZOPH COMPONENT=\"%NAMENNNNN\" MODE=%IO></td>";
constexpr const char* kDropDownCell = "<td><ZOPH MERGE=\"%DDNNNN\" FIELD=\"%NAMENNNNN\"></td>";
// %BLNN consumes 13 characters and its value is "&BL" plus the 10-character list name, also 13.
constexpr const char* kListMerge = "<ZOPH MERGE=\"%BLNNNNNNNNNN\">";
constexpr const char* kFunctionTitle = "<center><h1><ZOPH MERGE=\"&FUNCTION\"></h1></center>";
constexpr const char* kEndMerge = "<ZOPH MERGE=\"&END\">";
// Written for %W3FRM when the function is not a web event; the web-event form posts to WEBEVENT
// instead.
constexpr Group kFormOrdinary = {"<form action=\"/<ZOPH MERGE=\"&CGI\">/VELMOWEB?FUNCTION+<ZOPH MERGE=\"&SESSION\">\"",
                                 " method=\"post\" name=\"VELMO\">"};
constexpr Group kFormWebEvent = {"<form method=\"post\" name=\"VELMO\"",
                                 "action=\"/<ZOPH MERGE=\"&CGI\">/VELMOWEB?WEBEVENT+<ZOPH MERGE=\"&SESSPL\">\">"};
/* Written as they stand. */
constexpr const char* kModes[4] = {"<ZOPH ONMODE=\"DIS\">", "<ZOPH ONMODE=\"DLT\">", "<ZOPH ONMODE=\"ADD\">",
                                   "<ZOPH ONMODE=\"CHG\">"};
// Closes each of the four mode blocks that FieldCell writes for a field with neither usage letter.
constexpr const char* kModeEnd = "</ZOPH>";

// Default onchange script; ReadValidationText replaces it when the text table holds one, and %DG,
// %DC, %DP, %KS and %MX are substituted when the line is written.
constexpr const char* kNumericValidation =
    "onchange=\"if (!isValidNumeric(this,%DG,%DC,%DP)){this.focus();this.select()}\"";
constexpr const char* kDbcsValidation = "onchange=\"if (!isValidDBCS(this,%KS,%MX)){this.focus();this.select()}\"";

// Privately a PanelLayout so that WalkPanel can call back its overrides for each text, field,
// hidden field and row break of a panel.
class HtmlPageGenerator : private PanelLayout {
public:
    HtmlPageGenerator(FFC_CONTEXT* ctx, FFC_CHECK_STATE* state, const char* root, uint32_t numericValidation);
    void Run();

private:
    PageRun run_;
    bool numericValidation_;
    // Start as the built-in scripts and are overwritten only by a text row that is found.
    std::string numericText_ = kNumericValidation, dbcsText_ = kDbcsValidation;
    std::string skeletonPath_;
    GroupFieldTable groups_;
    Panel panel_;
    // Filled with blanks in the constructor; field keywords on lines outside a field table read
    // this record, so they produce blanks or zeros rather than another panel's data.
    WEBDTA_RECORD blank_{};
    // Points at the record being written during WalkPanel and at blank_ otherwise.
    const WEBDTA_RECORD* field_ = &blank_;
    std::string label_;
    uint32_t label1_ = 0, label2_ = 0;
    // Written by %IO: 'I' for input cells, 'O' for output and hidden ones.
    char io_ = 'O';
    std::vector<PanelText> texts_;
    // Index into texts_ for the next %TXT; TextCell advances it after each text cell.
    size_t text_ = 0;
    // Name of the browse list for %BLNN; keeps its last value when a panel has no list.
    std::string list_ = std::string(10, ' ');
    bool rowHasCell_ = false; // the open row holds a cell (else it is closed with an empty one)

    void ReadValidationText(const char* page, const char* tagSuffix, std::string& text);
    void FindSkeleton();
    void WritePage();
    // Writes the line as it stands, with no keyword substitution.
    void Raw(std::string_view line) { WriteLine(run_, panel_, line, true); }
    void Line(std::string_view line);
    void Lines(Group group)
    {
        for (const char* line : group)
            Line(line);
    }
    bool Substitute(std::string_view in, std::string& out);
    bool Value(const Keyword& k, std::string_view in, size_t at, size_t room, std::string& value);
    std::string Description(const char* acDescription40, size_t room);
    std::string TypedName(const WEBDTA_RECORD& f) const;

    void FieldTable();
    void EndMarker() override { Raw(kEndMerge); }
    void Hidden(const WEBDTA_RECORD& field) override
    {
        field_ = &field;
        HiddenCell();
    }
    void Text() override { TextCell(); }
    void NewRow(bool) override { RowBreak(); }
    void Field(const WEBDTA_RECORD& field) override
    {
        field_ = &field;
        LabelCell();
        FieldCell();
    }
    void RowBreak();
    void TextCell();
    void LabelCell();
    void SetLabel(const char* text, size_t width, uint32_t first, uint32_t last);
    void InputCell();
    void OutputCell();
    void HiddenCell();
    void FieldCell();
    void BrowseList();
    void Title();
};

HtmlPageGenerator::HtmlPageGenerator(FFC_CONTEXT* ctx, FFC_CHECK_STATE* state, const char* root,
                                     uint32_t numericValidation)
    : numericValidation_(numericValidation != 0)
{
    StartRun(run_, ctx, state, root, "DC_P3137", "HTM");
    // Every byte is a blank, including the numeric fields, which WEB_GetU32 then reads.
    std::memset(&blank_, ' ', sizeof blank_);
}

// Loads the stored script for one validation page into text; no row leaves the default as it is,
// and an SQL error is fatal.
void HtmlPageGenerator::ReadValidationText(const char* page, const char* tagSuffix, std::string& text)
{
    const std::string tag = run_.Tag(tagSuffix);
    auto area = std::make_unique<SSQL_AREA>();
    SSQL_SetLocation(tag.c_str());
    SSQL_DeclareExt(area.get(),
                    "SELECT X02TXT FROM   QV_DTA.QV_X02 WHERE  X02P_I = 'WEB' AND  X02PEN = 'HTM' AND  X02SEN = "
                    "'     ' AND  X02PLN = 'ENG' AND  X02PAG = '%s' AND  X02SET = 0 ",
                    page);
    // Varying-length host variable: the length comes back in len and at most 255 characters in
    // text.
    struct {
        uint16_t len;
        char text[256];
    } stored{};
    SSQL_SQLDA* ca = nullptr;
    SSQL_SQLDA* da = nullptr;
    const unsigned short rc = SSQL_sRunExt(area.get(), &ca, &da, 1, SSQL_VARYING(&stored, 255));
    // Closes the cursor before rc is looked at, so the error path also releases it.
    SSQL_sCloseExt(SSQL_SINGLE_ROW, &ca, &da);
    if (rc == SSQL_RC_ERROR)
        FatalSql(run_, tag);
    if (rc == SSQL_RC_OK)
        text = FieldText(stored.text, stored.len);
}

/* The first skeleton that opens: the function's own (web event functions
** only), the process's, the partition's, DEFAULT.S, WEBSKEL.S. */
void HtmlPageGenerator::FindSkeleton()
{
    const std::string& root = run_.root;
    std::vector<std::string> paths;
    if (run_.webEvent)
        paths.push_back(root + "\\X_VELMO\\X_" + run_.partition + "\\SOURCE\\" + run_.function + ".S");
    paths.push_back(root + "\\X_VELMO\\X_" + run_.partition + "\\SOURCE\\" + run_.process + ".S");
    paths.push_back(root + "\\X_VELMO\\SOURCE\\" + run_.partition + ".S");
    paths.push_back(root + "\\X_VELMO\\SOURCE\\DEFAULT.S");
    paths.push_back(root + "\\X_VELMO\\SOURCE\\WEBSKEL.S");
    // The first path that opens wins; when none does, the message names the last one tried,
    // WEBSKEL.S, and the run ends fatally.
    for (const std::string& path : paths) {
        if (OpenSkeleton(path)) {
            skeletonPath_ = path;
            return;
        }
    }
    const std::string text = "Unable to open skeleton input file " + paths.back() + ".";
    FFC_Fatal_Error(text.c_str());
}

void HtmlPageGenerator::Run()
{
    std::string flags;
    // Returns without writing anything when the flags can't be read or the HTML pages flag isn't
    // 'Y'.
    if (!ReadSystemFlags(run_.ctx, flags) || flags[kFlagHtmlPages] != 'Y')
        return;
    run_.webEvent = flags[kFlagWebEvent] == 'Y';
    ShowStatus("VELMO HTML Generator Invoked");
    // Both validation texts are read before any page, because InputCell writes them into every
    // input cell.
    ReadValidationText("KQ7_VALNUM", "QV_X02/2", numericText_);
    ReadValidationText("KQ7_VALDBCS", "QV_X02/3", dbcsText_);
    FindSkeleton();
    // Old list rows are deleted first, so the rows BrowseList inserts for each page replace them.
    DeleteListRows(run_, "QV_X04/2");
    // Built before the pages, since BrowseList asks it for the marked field of each list.
    groups_.Build(run_.ctx);
    WritePanelPages(run_, panel_, "HTML", [this] { WritePage(); });
    texts_.clear();
    ShowEndStatus("VELMO HTML Generator Ended Normally");
}

void HtmlPageGenerator::WritePage()
{
    // The skeleton is opened again for each page, so every page is written from its first line.
    SkeletonFile skeleton = OpenSkeletonOrEnd(skeletonPath_, "skeleton input file");
    field_ = &blank_;
    /* the inputs and hidden fields are named (an output shows its value only) */
    if (run_.webEvent)
        ReportFieldsNamedAlike(
            run_, panel_, [](const WEBDTA_RECORD& f) { return f.cUsage != 'O'; },
            [this](const WEBDTA_RECORD& f) { return TypedName(f); });
    std::string line;
    while (ReadSkeletonLine(skeleton.get(), line)) {
        // Only the first '%' of a line decides: a directive found there replaces the whole line,
        // and anything else on it is lost, so "  %W3FLD" produces the field table alone.
        const size_t at = line.find('%');
        if (at == std::string::npos) {
            Raw(line);
            continue;
        }
        const std::string_view directive = std::string_view(line).substr(at, 6);
        if (directive == "%W3FLD")
            FieldTable();
        else if (directive == "%W3BRW")
            BrowseList();
        else if (directive == "%W3TTL")
            Title();
        else if (directive == "%W3FRM")
            Lines(run_.webEvent ? kFormWebEvent : kFormOrdinary);
        else
            Line(line);
    }
}

// A line whose conditional keyword fails is dropped without a trace.
void HtmlPageGenerator::Line(std::string_view line)
{
    std::string out;
    if (Substitute(line, out))
        Raw(out);
}

bool HtmlPageGenerator::Substitute(std::string_view in, std::string& out)
{
    out.clear();
    // Copying stops once the output reaches the limit; a '%' that starts no keyword is copied as a
    // plain character.
    for (size_t i = 0; i < in.size() && out.size() < kOutputLimit; ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        const auto k = std::find_if(std::begin(kKeywords), std::end(kKeywords),
                                    [&](const Keyword& kw) { return in.substr(i, kw.text.size()) == kw.text; });
        if (k == std::end(kKeywords)) {
            out += '%';
            continue;
        }
        /* what the line leaves for the value, the rest of the input taken as it stands */
        const size_t consumed = std::min(k->consumed, in.size() - i);
        // The room for the value is what the line leaves after the text already written and the
        // input still to come.
        const size_t room = RoomInLine(out.size(), in.size() - i - consumed);
        std::string value;
        if (!Value(*k, in, i, room, value))
            return false;
        out += value;
        // Skips the rest of the consumed characters, with the loop's own increment covering the
        // last one: "%SZ" at position 5 moves i to 7, then to 8.
        i += consumed - 1;
    }
    // A value appended near the limit can overshoot it, so the output is cut back to exactly the
    // limit.
    if (out.size() > kOutputLimit)
        out.resize(kOutputLimit);
    return true;
}

// Outside web events the 10-character name is used unchanged. Otherwise a letter taken from the
// type goes in front of the first nine characters: types '1' and 'H' give H (K with the LC
// attribute), 'A' gives A (L with LC), 'P' and 'S' keep their own letter, and any other type gives
// Q. A 'P' field named CUSTNO becomes PCUSTNO.
std::string HtmlPageGenerator::TypedName(const WEBDTA_RECORD& f) const
{
    const std::string name(f.acName, 10);
    if (!run_.webEvent)
        return name;
    const bool lower = HasAttribute(f, "LC");
    char prefix;
    switch (f.cType) {
    case '1':
    case 'H': prefix = lower ? 'K' : 'H'; break;
    case 'A': prefix = lower ? 'L' : 'A'; break;
    case 'P':
    case 'S': prefix = f.cType; break;
    default: prefix = 'Q';
    }
    return prefix + name.substr(0, 9);
}

/* A 40-character description as page text: escaped like every other text
** of the page and blank-padded to its 40 columns; an escaped text that
** grows past them keeps what the line has room for. */
std::string HtmlPageGenerator::Description(const char* acDescription40, size_t room)
{
    // The room is raised to at least 40, so the description's 40 columns are never cut.
    std::string text = FittedText(run_, panel_, FieldText(acDescription40, 40), std::max<size_t>(room, 40));
    if (text.size() < 40)
        text.resize(40, ' ');
    return text;
}

/* The value of a keyword at position at of the input, in the room the line
** leaves for it; false when the keyword drops the line. */
bool HtmlPageGenerator::Value(const Keyword& k, std::string_view in, size_t at, size_t room, std::string& value)
{
    const FFC_CONTEXT& ctx = *run_.ctx;
    const WEBDTA_RECORD& f = *field_;
    // The current field's numbers are read once, whatever the keyword; with blank_ they are the
    // values of all-blank bytes.
    const uint32_t length = WEB_GetU32(f.length), decimals = WEB_GetU32(f.decimals);
    const uint32_t width = DisplayWidth(f), maxLength = WEB_GetU32(f.maxLength);
    switch (k.key) {
    case Key::Process: value = Padded(run_.process, 10); break;
    case Key::ProcessDesc: value = Description(ctx.acProcessDescription, room); break;
    case Key::Function: value = Padded(run_.function, 7); break;
    case Key::FunctionDesc: value = Description(ctx.acFunctionDescription, room); break;
    // Zero-padded to three digits: panel 7 gives "007".
    case Key::PanelNumber: value = Formatted("%03lu", panel_.ulNumber); break;
    case Key::PageName: value = panel_.pageName; break;
    case Key::Product: value = Padded(FieldText(ctx.acProduct, 6), 6); break;
    case Key::Stamp: value = StampText(); break;
    case Key::User: value = Padded(FieldText(ctx.acUser, 10), 10); break;
    case Key::Sequence: value = Padded(panel_.key.substr(0, 4), 4); break;
    case Key::IfWebEvent:
    case Key::IfRltb:
    case Key::IfNotRltb:
    case Key::IfNotWebEvent: {
        // A failed condition drops the whole line; a kept one becomes blanks of the keyword's
        // width, so the columns after it stay in place.
        const bool keep = k.key == Key::IfWebEvent  ? run_.webEvent
                          : k.key == Key::IfRltb    ? run_.rltb
                          : k.key == Key::IfNotRltb ? !run_.rltb
                                                    : !run_.webEvent;
        if (!keep)
            return false;
        value.assign(k.consumed, ' ');
        break;
    }
    case Key::LabelId:
        value = Padded(label_.substr(0, 6), 6);
        // A label that IsTextId accepts gets '&' as its first character, making it a text
        // reference for the merge.
        if (IsTextId(label_))
            value[0] = '&';
        break;
    case Key::Label1: value = Formatted("%04lu", label1_); break;
    case Key::Label2: value = Formatted("%04lu", label2_); break;
    case Key::LabelText:
        // A blank label gives only the closing tags; otherwise the label is fitted into the room
        // left once the closing tags are subtracted, or into none when the room is smaller than
        // they are.
        value = P3108_fIsAllBlank(label_.c_str(), static_cast<int16_t>(label_.size()))
                    ? std::string()
                    : FittedText(run_, panel_, label_, room > kLabelEnd.size() ? room - kLabelEnd.size() : 0);
        value += kLabelEnd;
        break;
    case Key::Name: value.assign(f.acName, 10); break;
    case Key::TypedName: value = Padded(TypedName(f), 10); break;
    // Capped at 99 and right-aligned in two columns: row 123 gives "99", row 5 gives " 5".
    case Key::Row: value = Formatted("%2lu", std::min<uint32_t>(WEB_GetU32(f.row), 99)); break;
    case Key::Column: value = Formatted("%2lu", std::min<uint32_t>(WEB_GetU32(f.column), 99)); break;
    case Key::Size: {
        uint32_t size = width;
        // Type 'A' is capped at 30 columns. Types outside EFIMPSYZ are capped at 80, and a type of
        // '\0' is added to them by hand, because strchr finds the terminating NUL.
        if (f.cType == 'A')
            size = std::min<uint32_t>(size, 30);
        else if (!std::strchr("EFIMPSYZ", f.cType) || f.cType == '\0')
            size = std::min<uint32_t>(size, 80);
        // The precision pads with zeros to at least three digits: a width of 7 gives "007".
        value = Formatted("%.3lu", size);
        break;
    }
    case Key::MaxDisplay: value = Formatted("%.3lu", width); break;
    case Key::MaxCode:
    // A maximum length of zero falls back to the display width.
    case Key::MaxWord: value = Formatted("%03lu", maxLength ? maxLength : width); break;
    case Key::Digits: {
        // For 'P' and 'S' this is the count of integer digits, length minus decimals and never
        // below zero: length 9 with 2 decimals gives "  7". Any other type gives 30.
        const uint32_t digits = (f.cType == 'P' || f.cType == 'S')
                                    ? std::min<uint32_t>(length > decimals ? length - decimals : 0, 999)
                                    : 30;
        value = Formatted("%3lu", digits);
        break;
    }
    case Key::Decimals: value = Formatted("%3lu", std::min<uint32_t>(decimals, 999)); break;
    case Key::DecimalPoint: value = std::string("'") + ctx.cDecimalPoint + "'"; break;
    case Key::Shift: value = std::string("'") + f.cShift + "'"; break;
    // An index past the panel's texts gives an empty value.
    case Key::Text: value = text_ < texts_.size() ? FittedText(run_, panel_, texts_[text_].text, room) : ""; break;
    case Key::List: value = "&BL" + Padded(list_, 10); break;
    case Key::DropDown: value = "&DD" + Padded(DropDownCode(f), 4); break;
    case Key::EditCode: value = " " + std::string(in.substr(at + 1, 11)) + f.cEditCode; break;
    // Like %EDITCO: keeps " EDITWORDI=\"" from the input and replaces the 24 X's with the field's
    // edit word.
    case Key::EditWord: value = " " + std::string(in.substr(at + 1, 11)) + EditWordValue(run_, panel_, f); break;
    case Key::Io: value = std::string("\"") + io_ + "\""; break;
    }
    return true;
}

/* %W3FLD: the panel's texts and fields as table rows, by row and column.
** The first row holds only the hidden fields that come before the first
** visible field (or an empty cell). */
void HtmlPageGenerator::FieldTable()
{
    // The texts are reloaded for each table, and the text index and the row state are reset,
    // because both carry over from the previous panel.
    texts_ = ReadPanelTexts(run_.ctx, panel_);
    text_ = 0;
    rowHasCell_ = false;
    Lines(kRowStart);
    WalkPanel(ReadRecords(run_.ctx, 0, WEB_KIND_WEBDTA, panel_.key), texts_, text_, *this);
    // The records WalkPanel walked belong to a temporary vector that no longer exists after the
    // call, so the field pointer goes back to the blank record.
    field_ = &blank_;
    // Closes the last row the same way a row break does.
    if (!rowHasCell_)
        Line(kEmptyCell);
    Line(kRowEnd);
}

/* Closes the open row (with an empty cell when it has none) and opens the
** next. */
void HtmlPageGenerator::RowBreak()
{
    if (!rowHasCell_)
        Line(kEmptyCell);
    Line(kRowEnd);
    Lines(kRowStart);
    rowHasCell_ = false;
}

void HtmlPageGenerator::TextCell()
{
    Lines(kTextCell);
    rowHasCell_ = true;
    // Advanced after the cell is written, because %TXT reads the index while the cell's lines are
    // substituted.
    ++text_;
}

void HtmlPageGenerator::SetLabel(const char* text, size_t width, uint32_t first, uint32_t last)
{
    // A null text gives an empty label, which %DLC writes as the closing tags alone.
    label_ = text ? FieldText(text, width) : std::string();
    label1_ = first;
    label2_ = last;
}

void HtmlPageGenerator::LabelCell()
{
    const WEBDTA_RECORD& f = *field_;
    auto write = [&] {
        Line(IsTextId(label_) ? kLabelMultilingual : kLabelPlain);
        rowHasCell_ = true;
    };
    // Style 'C' writes one label cell per heading that isn't blank (up to three), or a single
    // empty one when all are blank. Style 'D' uses the 40-character description, 'L' the
    // 15-character label, and any other style an empty label.
    switch (f.cStyle) {
    case 'C': {
        const struct {
            const char* text;
            const WEB_U32 *first, *last;
        } headings[3] = {{f.acHeading1, &f.firstA, &f.lastA},
                         {f.acHeading2, &f.firstB, &f.lastB},
                         {f.acHeading3, &f.firstC, &f.lastC}};
        bool any = false;
        for (const auto& h : headings) {
            if (P3108_fIsAllBlank(h.text, 20))
                continue;
            SetLabel(h.text, 20, WEB_GetU32(*h.first), WEB_GetU32(*h.last));
            write();
            any = true;
        }
        if (!any) {
            SetLabel(nullptr, 0, 0, 0);
            write();
        }
        break;
    }
    case 'D':
        SetLabel(f.acDescription, 40, WEB_GetU32(f.firstA), WEB_GetU32(f.lastA));
        write();
        break;
    case 'L':
        SetLabel(f.acLabel, 15, WEB_GetU32(f.firstA), WEB_GetU32(f.lastA));
        write();
        break;
    default: SetLabel(nullptr, 0, 0, 0); write();
    }
}

void HtmlPageGenerator::InputCell()
{
    const WEBDTA_RECORD& f = *field_;
    rowHasCell_ = true;
    // A field with a drop-down code writes only the drop-down cell, ahead of components and any
    // input type, and leaves the I/O letter unchanged.
    if (DropDownCode(f) != "    ") {
        Line(kDropDownCell);
        return;
    }
    io_ = 'I';
    // A component registered for input replaces the whole input cell.
    if (CountComponentUsage(run_, f, 'I', "QV_X03/2") > 0) {
        Line(kComponentCell);
        return;
    }
    // The ND attribute takes precedence, then an edit code, then an edit word.
    Lines(HasAttribute(f, "ND") ? kInputPassword
          : HasEditCode(f)      ? kInputEditCode
          : HasEditWord(f)      ? kInputEditWord
                                : kInputPlain);
    // Alphanumeric fields in a DBCS run get the DBCS check; otherwise 'P' and 'S' fields get the
    // numeric check, but only when numeric validation was requested.
    if (f.cType == 'A' && run_.dbcs)
        Line(dbcsText_);
    else if (numericValidation_ && (f.cType == 'P' || f.cType == 'S'))
        Line(numericText_);
    Line(kFocusLine);
}

void HtmlPageGenerator::OutputCell()
{
    const WEBDTA_RECORD& f = *field_;
    rowHasCell_ = true;
    io_ = 'O';
    if (CountComponentUsage(run_, f, 'O', "QV_X03/3") > 0)
        Line(kComponentCell);
    else
        Line(HasEditCode(f) ? kOutputEditCode : HasEditWord(f) ? kOutputEditWord : kOutputPlain);
}

void HtmlPageGenerator::HiddenCell()
{
    const WEBDTA_RECORD& f = *field_;
    rowHasCell_ = true;
    io_ = 'O';
    // Hidden fields query their own component tag; a component replaces both hidden lines.
    if (CountComponentUsage(run_, f, 'O', "QV_X03/1") > 0) {
        Line(kComponentCell);
        return;
    }
    Line(kHiddenFirst);
    Line(HasEditCode(f) ? kHiddenEditCode : HasEditWord(f) ? kHiddenEditWord : kHiddenPlain);
}

/* By the usage letter: input, output, or (neither) the input cell on a
** REQUEST panel and otherwise one cell per display mode. */
void HtmlPageGenerator::FieldCell()
{
    const char usage = field_->cUsage;
    // An input field, or a field with neither usage letter on a panel whose command is 'R', gets a
    // single input cell.
    if (usage == 'I' || (usage != 'O' && panel_.cCommand == 'R')) {
        InputCell();
        return;
    }
    if (usage == 'O') {
        OutputCell();
        return;
    }
    // A field with neither usage letter gets one block per mode: display and delete show it as
    // output, add and change as input.
    for (int mode = 0; mode < 4; ++mode) {
        Raw(kModes[mode]);
        if (mode < 2)
            OutputCell();
        else
            InputCell();
        Raw(kModeEnd);
    }
}

/* %W3BRW: the merge of the panel's browse list and a QV_X04 row per
** column. */
void HtmlPageGenerator::BrowseList()
{
    const std::vector<FFC_WORK_RECORD> lists = ReadRecords(run_.ctx, 0, WEB_KIND_WEBLST, panel_.key);
    // A panel without a list record writes nothing here; only the first list record is used.
    if (lists.empty())
        return;
    list_.assign(As<WEBLST_RECORD>(lists.front()).acList, 10);
    Line(kListMerge);
    const std::string marked = groups_.MarkedField(list_);
    int32_t column = 0;
    // Columns are numbered from 1 in the order the list-detail records are read.
    for (const FFC_WORK_RECORD& w : ReadRecords(run_.ctx, 0, WEB_KIND_WEBLSD, panel_.key)) {
        const WEBDTA_RECORD& f = As<WEBDTA_RECORD>(w);
        ListRow row = MakeListRow(f, list_, ++column, marked);
        row.editCode = std::string(1, HasEditCode(f) ? f.cEditCode : ' ');
        const uint32_t maxLength = WEB_GetU32(f.maxLength);
        // A maximum length is stored only for fields with an edit code or edit word, falling back
        // to the display width when none is set; other fields store 0.
        row.lMaxLength =
            HasEditCode(f) || HasEditWord(f) ? static_cast<int32_t>(maxLength ? maxLength : DisplayWidth(f)) : 0;
        row.nmv = numericValidation_ && (f.cType == 'P' || f.cType == 'S') ? "Y" : "N";
        // A shift letter is stored only for alphanumeric fields in a DBCS run, and a blank
        // otherwise.
        row.shift = std::string(1, f.cType == 'A' && run_.dbcs ? f.cShift : ' ');
        InsertListRow(run_, row, "DC_P3137/QV_X04/1");
    }
}

void HtmlPageGenerator::Title()
{
    const std::string& title = panel_.title;
    // A title beginning with "*FUNCT" is replaced by the function's own merged title.
    if (title.compare(0, 6, "*FUNCT") == 0) {
        Line(kFunctionTitle);
        return;
    }
    char text[128];
    // For a text-id title, the 39 characters after the first and the title's first and last
    // numbers as four digits make up the merge; snprintf keeps at most 127 characters.
    if (IsTextId(FieldText(title.c_str(), 40))) {
        std::snprintf(text, sizeof text, "<center><h1><ZOPH MERGE=\"&%s+%04u+%04u\"></h1></center>",
                      FieldText(title.c_str() + 1, 39).c_str(), static_cast<unsigned>(panel_.ulTitleFirst),
                      static_cast<unsigned>(panel_.ulTitleLast));
        Raw(text);
        return;
    }
    // On a panel whose command is 'P', a non-blank title is kept as it stands; any other title
    // goes through CentredTitle first.
    const bool asIs = panel_.cCommand == 'P' && !P3108_fIsAllBlank(title.c_str(), 40);
    const std::string start = "<center><h1>", end = "</h1></center>";
    Raw(start + FittedText(run_, panel_, asIs ? title : CentredTitle(title), RoomInLine(start.size(), end.size())) +
        end);
}

}  // namespace

// C entry point: builds a generator for one call and runs it; nothing carries over between calls.
extern "C" void DC_P3137_WebPageGenerator(FFC_CONTEXT* pContext, FFC_CHECK_STATE* pState, const char* pszRoot,
                                          uint32_t ulNumericValidation)
{
    HtmlPageGenerator generator(pContext, pState, pszRoot, ulNumericValidation);
    generator.Run();
}
