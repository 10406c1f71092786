/*
** xml_pages.cpp: the XML page generator.
**
** The XML twin of the HTML page generator: the same web records and page
** tables, the skeleton XMLSKEL.S, and FIELD elements instead of table
** cells. A line is edited where it stands: each keyword overwrites its own
** columns (the skeleton reserves the width of a value with the blanks
** after the keyword), and the search for the next '%' goes on after the
** value written. A conditional keyword either drops the line or is
** blanked and the line is written at once.
*/
#include "web/pages/page_generators.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dqov/runcontrol/fatal.h"
#include "platform/dqoz/dqoz.h"
#include "web/pages/page_common.h"

namespace {

using namespace web_pages;

// Writes an XML page for each panel by copying the skeleton XMLSKEL.S line by line and filling
// each line's %-keywords from the panel's web records. Run checks the XML system flag, builds the
// group table and has WritePanelPages call WritePage per panel. WritePage replaces marker lines
// with FIELD elements, list tables, the title or field values, and sends every other line through
// Line, which finds each keyword in kKeywords and lets Apply overwrite it. The panel walk sets the
// current field, label and text index that Apply reads. FieldDefinitions reads the panel texts
// that FieldData reuses, so the texts reach the data part only when %W3FLD comes before %FLDDTA in
// the skeleton.
constexpr size_t kLineLimit = 4096;
// Appended after a value by the keywords whose line closes the element.
constexpr std::string_view kFieldEnd = "</FIELD>";

// One entry per keyword Apply knows; each is tied to its skeleton spelling in kKeywords.
enum class Key {
    Process,
    ProcessDesc,
    Function,
    PanelNumber,
    PageName,
    FunctionDesc,
    Product,
    Stamp,
    User,
    PanelType,
    Sequence,
    LabelId,
    Label1,
    Label2,
    LabelText,
    Name,
    TypedName,
    Type,
    VisualInput,
    VisualOutput,
    Row,
    Column,
    TextPosition,
    IfRow,
    MaxLength,
    Digits,
    Decimals,
    DecimalPoint,
    DateSeparator,
    DateFormat,
    IfWebEvent,
    IfNotWebEvent,
    Submit,
    Session,
    Shift,
    Error,
    Text,
    TextName,
    List,
    ListName,
    DropDown,
    EditCode,
    EditWord,
    EditCodeAttribute,
    EditWordAttribute,
    Io,
    InputAttributes,
    OutputAttributes
};
// The keyword's exact spelling in the skeleton, trailing blanks included, and the case Apply runs
// for it.
struct Keyword {
    std::string_view text;
    Key key;
};
// Searched in order and the first entry that matches at the '%' wins, so a keyword that is a
// prefix of a later one would hide it. The trailing blanks in "%PR   " keep it apart from "%PRDS
// ".
constexpr Keyword kKeywords[] = {
    {"%PR   ", Key::Process},
    {"%PRDS ", Key::ProcessDesc},
    {"%FU   ", Key::Function},
    {"%PG", Key::PanelNumber},
    {"%PANEL", Key::PageName},
    {"%FUDS ", Key::FunctionDesc},
    {"%PROD ", Key::Product},
    {"%STAMP", Key::Stamp},
    {"%USERI", Key::User},
    {"%PTYPE", Key::PanelType},
    {"%SEQ", Key::Sequence},
    {"%TNNNN", Key::LabelId},
    {"%XXX", Key::Label1},
    {"%YYY", Key::Label2},
    {"%DLC", Key::LabelText},
    {"%NAME", Key::Name},
    {"%TNAME", Key::TypedName},
    {"%TP", Key::Type},
    {"%VI", Key::VisualInput},
    {"%VO", Key::VisualOutput},
    {"%R", Key::Row},
    {"%C", Key::Column},
    {"%TRC", Key::TextPosition},
    {"%IFROW", Key::IfRow},
    {"%MX", Key::MaxLength},
    {"%DG", Key::Digits},
    {"%DC", Key::Decimals},
    {"%DP", Key::DecimalPoint},
    {"%DS", Key::DateSeparator},
    {"%DF", Key::DateFormat},
    {"%IFWEV", Key::IfWebEvent},
    {"%IFNWEV", Key::IfNotWebEvent},
    {"%SBM", Key::Submit},
    {"%SES", Key::Session},
    {"%KS", Key::Shift},
    {"%ERR", Key::Error},
    {"%TXT", Key::Text},
    {"%TEXTNNN", Key::TextName},
    {"%BLNN", Key::List},
    {"%BRNN", Key::ListName},
    {"%DDNNN", Key::DropDown},
    {"%EDITCO", Key::EditCode},
    {"%EDITWO", Key::EditWord},
    {"%ECODE", Key::EditCodeAttribute},
    {"%EWORD", Key::EditWordAttribute},
    {"%IO", Key::Io},
    {"%IATTR", Key::InputAttributes},
    {"%OATTR", Key::OutputAttributes},
};

using Group = std::initializer_list<const char*>;
// Start of a FIELD element whose label is a text id, merged with its first and last text
// positions.
constexpr Group kStartMultilingual = {"            <FIELD", "               NAME=\"%TNAMENNNN\"",
                                      "               LABEL=\"<ZOPH MERGE=\"%TNNNN+%XXX+%YYY\">\""};
constexpr Group kStartPlain = {"            <FIELD", "               NAME=\"%TNAMENNNN\"",
                               "               LABEL=\"%DLC"};
// Heading lines for a heading-style field with a text-id label, one per heading that is itself a
// text id.
constexpr const char* kHeadingMultilingual[3] = {"               COLHDG1=\"<ZOPH MERGE=\"%TNNNN+%XXX+%YYY\">\"",
                                                 "               COLHDG2=\"<ZOPH MERGE=\"%TNNNN+%XXX+%YYY\">\"",
                                                 "               COLHDG3=\"<ZOPH MERGE=\"%TNNNN+%XXX+%YYY\">\""};
// Used for a non-blank heading that is not a text id, and as COLHDG3 when all three headings are
// blank.
constexpr const char* kHeadingEmpty[3] = {"               COLHDG1=\"\"", "               COLHDG2=\"\"",
                                          "               COLHDG3=\"\""};
constexpr const char* kHeadingPlain[3] = {"               COLHDG1=\"%DLC", "               COLHDG2=\"%DLC",
                                          "               COLHDG3=\"%DLC"};
constexpr Group kInputBody = {"               TYPE=%TP",
                              "               VISUAL=%VI",
                              "               LENGTH=\"%DG\"",
                              "               DECIMALS=\"%DC\"",
                              "               MAXLENGTH=\"%MX\"",
                              "               KBSHIFT=%KS",
                              "               <ZOPH MERGE=\"&ERR%ERR",
                              "               EDITCODE=\"%ECODE",
                              "               EDITWORD=\"%EWORD",
                              "               ROW=\"*SAME\" %IFROW",
                              "               %IATTR",
                              "               LOCATION=\"%R%C\"/>"};
constexpr Group kOutputBody = {
    "               TYPE=%TP",         "               VISUAL=%VO",         "               LENGTH=\"%DG\"",
    "               DECIMALS=\"%DC\"", "               MAXLENGTH=\"%MX\"",  "               ROW=\"*SAME\" %IFROW",
    "               %OATTR",           "               LOCATION=\"%R%C\"/>"};
constexpr Group kHidden = {"            <FIELD",
                           "               NAME=\"%TNAMENNNN\"",
                           "               TYPE=%TP",
                           "               VISUAL=\"H\"",
                           "               EDITCODE=\"%ECODE",
                           "               EDITWORD=\"%EWORD",
                           "               DECIMALS=\"%DC\"",
                           "               LENGTH=\"%DG\"/>"};
// A field served by a component is written as one of these lines instead of a FIELD element.
constexpr const char* kComponent = "<ZOPH COMPONENT=\"%NAMENNNNN\" MODE=%IO>";
constexpr const char* kComponentMultilingual = "<ZOPH COMPONENT=\"%NAMENNNNN\" MODE=%IO LABEL=\"%TNNNN+%XXX+%YYY\">";
constexpr const char* kComponentPlain = "<ZOPH COMPONENT=\"%NAMENNNNN\" MODE=%IO LABEL=\"%DLC";
constexpr const char* kComponentData = "<ZOPH COMPONENT=\"%NAMENNNNN\" DATA=YES>";
constexpr Group kDropDown = {"               ROW=\"*SAME\" %IFROW", "               VISUAL=\"D\"/>",
                             "<ZOPH MERGE=\"%DDNNNN\" FIELD=\"%NAMENNNNN\">"};
constexpr Group kTextElement = {
    "            <FIELD",          "               NAME=\"%TEXTNNN\"",    "               TYPE=\"T\"",
    "               VISUAL=\"O\"", "               ROW=\"*SAME\" %IFROW", "               LOCATION=\"%TRC\"/>"};
constexpr Group kListTable = {"            <FIELD",
                              "               NAME=\"_BREAK\"/>",
                              "            <FIELD",
                              "               NAME=\"_TABLE\"",
                              "               EXTNAME=\"%BRNNNNNNN\"",
                              "               <ZOPH MERGE=\"&TBLMISC_%BRNNNNNNN\">",
                              "               COL=\"0\"",
                              "               COLSPAN=\"3\"/>"};
constexpr Group kTableInformation = {"         <TABLE_INFO>", "            <ZOPH MERGE=\"%BLNNNNNNNNNN\">",
                                     "         </TABLE_INFO>"};
constexpr Group kTableData = {"         <TABLE_DATA>", "            <ZOPH MERGE=\"&TBLDATA\">",
                              "         </TABLE_DATA>"};
constexpr const char* kEndMerge = "<ZOPH MERGE=\"&END\">";
constexpr const char* kFieldData = "            <FIELD NAME=\"%TNAMENNNN\"><ZOPH MERGE=\"%NAMENNNNN\"></FIELD>";
constexpr const char* kTextData = "            <FIELD NAME=\"%TEXTNNN\"  >%TXT";
// Index 0 is for input and hidden fields and 1 for output; the keyword's 'I' or 'O' follows
// "%EDITCO" or "%EDITWO" and stays in the line.
constexpr const char* kEditCodeData[2] = {
    "            <FIELD NAME=\"%TNAMENNNN\"><ZOPH MERGE=\"%NAMENNNNN\"%EDITCODEI=\"X\">",
    "            <FIELD NAME=\"%TNAMENNNN\"><ZOPH MERGE=\"%NAMENNNNN\"%EDITCODEO=\"X\">"};
constexpr const char* kEditWordData[2] = {
    "            <FIELD NAME=\"%TNAMENNNN\"><ZOPH MERGE=\"%NAMENNNNN\"%EDITWORDI=\"",
    "            <FIELD NAME=\"%TNAMENNNN\"><ZOPH MERGE=\"%NAMENNNNN\"%EDITWORDO=\""};
// Order matters: ByUsage uses the first two modes with the output variant and the last two with
// the input variant.
constexpr const char* kModes[4] = {"<ZOPH ONMODE=\"DIS\">", "<ZOPH ONMODE=\"DLT\">", "<ZOPH ONMODE=\"ADD\">",
                                   "<ZOPH ONMODE=\"CHG\">"};
constexpr const char* kModeEnd = "</ZOPH>";

/* Attribute codes of the attribute lists: codes found anywhere in the
** text, colours (their own line), and codes matched at a slot's start. */
constexpr std::string_view kFullCodes[21] = {"ABCH", "PBPT", "PBPI", "PBIN", "PBFP", "PBBR", "PBCM",
                                             "PBGH", "PBNT", "PBET", "PBEN", "PBEE", "PBCH", "PBSC",
                                             "PBUC", "PBCN", "PBCE", "PBSI", "PBSL", "PBWB", "FKCH"};
constexpr std::string_view kColours[7] = {"GRN008000", "WHTFFFFFF", "REDFF0000", "TRQ40E0D0",
                                          "YLWFFFF00", "PNKFFC0CB", "BLU0000FF"};
constexpr std::string_view kShortCodes[8] = {"AB", "ME", "MF", "M10", "M11", "VN", "RB", "RZ"};

/* A text id as a column heading: "&T" or "@T" and digits. */
bool isTextId(const char* heading)
{
    // Accepts '&' or '@', then 'T', then up to four digits, stopping at a NUL; "@T12" and "&T"
    // also pass.
    if ((heading[0] != '&' && heading[0] != '@') || heading[1] != 'T')
        return false;
    for (int i = 2; i < 6 && heading[i] != '\0'; ++i)
        if (heading[i] < '0' || heading[i] > '9')
            return false;
    return true;
}

/* Overwrites the line from at with text (growing it when needed); the
** position after the text. */
size_t put(std::string& line, size_t at, std::string_view text)
{
    // Growing the line with blanks first lets a value written near the end overrun the line
    // instead of being cut.
    if (line.size() < at + text.size())
        line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
    return at + text.size();
}

// Overwrites count columns with blanks, growing the line when it is shorter.
void blank(std::string& line, size_t at, size_t count)
{
    if (line.size() < at + count)
        line.resize(at + count, ' ');
    line.replace(at, count, count, ' ');
}

class XmlPageGenerator : private PanelLayout {
public:
    XmlPageGenerator(FFC_CONTEXT* ctx, FFC_CHECK_STATE* state, const char* root);
    void Run();

private:
    // Context, flags and names of the run, passed to the shared page helpers.
    PageRun run_;
    std::string skeletonPath_;
    GroupFieldTable groups_;
    Panel panel_;
    // A record of blanks stands for "no field", so keywords read outside a field see empty values;
    // for example, %ERR then drops its line.
    WEBDTA_RECORD blank_{};
    // Points either at blank_ or into a record vector that lives only during one walk, so it must
    // be reset to blank_ after each walk.
    const WEBDTA_RECORD* field_ = &blank_;
    // The current label and its first and last text positions, read by the %TNNNN, %XXX, %YYY and
    // %DLC keywords.
    std::string label_;
    uint32_t label1_ = 0, label2_ = 0;
    // 'I' or 'O' for the %IO keyword, set by each definition or data writer before its lines are
    // edited.
    char io_ = 'O';
    std::vector<PanelText> texts_;
    // Index of the next panel text; the definition walk and the data pass each restart it at 0.
    size_t text_ = 0;
    // True until the first element of a row is written, so that element gets no ROW="*SAME" line.
    bool newRow_ = true;
    // The list name from the panel's WEBLST record; ReadList leaves it unchanged when there is
    // none.
    std::string list_ = std::string(10, ' ');

    void WritePage();
    void Raw(std::string_view line) { WriteLine(run_, panel_, line, false); }
    void Line(std::string_view line);
    void Lines(Group group)
    {
        for (const char* line : group)
            Line(line);
    }
    // Next goes on to the next '%', Drop discards the whole line, and WriteNow writes the line
    // without editing any keyword after this one.
    enum class Step { Next, Drop, WriteNow };
    Step Apply(const Keyword& k, std::string& line, size_t at, size_t& resume);
    std::string AttributeList(const char* codes40);
    std::string TypeLetter() const { return TypeLetter(*field_); }
    static std::string TypeLetter(const WEBDTA_RECORD& f);
    std::string Description(const char* acDescription40, size_t at);

    bool ReadList();
    void FieldDefinitions();
    void EndMarker() override { Raw(kEndMerge); }
    // Hidden fields only get a definition; they do not change the new-row flag.
    void Hidden(const WEBDTA_RECORD& field) override
    {
        field_ = &field;
        HiddenDefinition();
    }
    void Text() override { TextElement(); }
    void NewRow(bool) override { newRow_ = true; }
    // The label is set once per field, before the one to four definitions that ByUsage may write.
    void Field(const WEBDTA_RECORD& field) override
    {
        field_ = &field;
        FieldLabel();
        ByUsage(&XmlPageGenerator::InputDefinition, &XmlPageGenerator::OutputDefinition);
        newRow_ = false;
    }
    void TextElement();
    void SetLabel(const std::string& text, uint32_t first, uint32_t last);
    void FieldLabel();
    void FieldStart();
    void ComponentLine();
    void InputDefinition();
    void OutputDefinition();
    void HiddenDefinition();
    void FieldData();
    void TextData();
    void InputData();
    void OutputData();
    void ByUsage(void (XmlPageGenerator::*input)(), void (XmlPageGenerator::*output)());
    void BrowseList();
    void Title();
};

XmlPageGenerator::XmlPageGenerator(FFC_CONTEXT* ctx, FFC_CHECK_STATE* state, const char* root)
{
    StartRun(run_, ctx, state, root, "DC_P3140", "XML");
    // Fills the whole record with blanks so that blank_ reads as an empty field.
    std::memset(&blank_, ' ', sizeof blank_);
}

void XmlPageGenerator::Run()
{
    std::string flags;
    // When the flags cannot be read or XML pages are not wanted, the run ends without writing
    // anything.
    if (!ReadSystemFlags(run_.ctx, flags) || flags[kFlagXmlPages] != 'Y')
        return;
    run_.webEvent = flags[kFlagWebEvent] == 'Y';
    ShowStatus("VELMO XML Generator Invoked");
    DeleteListRows(run_, "QV_X04/1");
    // Built once per run; BrowseList asks it for each list's marked field.
    groups_.Build(run_.ctx);
    skeletonPath_ = run_.root + "\\X_VELMO\\SOURCE\\XMLSKEL.S";
    // The skeleton is opened once before any page is written and again for each page in WritePage.
    OpenSkeletonOrEnd(skeletonPath_, "XML skeleton file");
    WritePanelPages(run_, panel_, "XML", [this] { WritePage(); });
    texts_.clear();
    ShowEndStatus("VELMO XML Generator Ended Normally");
}

void XmlPageGenerator::WritePage()
{
    // Each page reopens the skeleton, so each page reads it from its first line.
    SkeletonFile skeleton = OpenSkeletonOrEnd(skeletonPath_, "XML skeleton file");
    // Keywords on lines before any field must not read a record left over from the last page.
    field_ = &blank_;
    /* every field is named: by its definition and by its value's line */
    if (run_.webEvent)
        ReportFieldsNamedAlike(
            run_, panel_, [](const WEBDTA_RECORD&) { return true; },
            [](const WEBDTA_RECORD& f) { return TypeLetter(f) + FieldText(f.acName, 10).substr(0, 9); });
    texts_.clear();
    std::string line;
    while (ReadSkeletonLine(skeleton.get(), line)) {
        // Only the first '%' of a line is checked for a marker; a marker line is replaced by
        // generated lines and not written itself.
        const size_t at = line.find('%');
        if (at == std::string::npos) {
            Raw(line);
            continue;
        }
        const std::string_view rest = std::string_view(line).substr(at);
        if (rest.substr(0, 6) == "%W3FLD")
            FieldDefinitions();
        else if (rest.substr(0, 6) == "%W3BRW")
            BrowseList();
        else if (rest.substr(0, 6) == "%W3TTL")
            Title();
        else if (rest.substr(0, 7) == "%FLDDTA")
            FieldData();
        else if (rest.substr(0, 7) == "%BRWXSL") {
            // A missing WEBLST record removes the table block from the page.
            if (ReadList())
                Lines(kTableInformation);
        } else if (rest.substr(0, 7) == "%BRWDTA") {
            if (ReadList())
                Lines(kTableData);
        } else {
            // Any other line with a '%' is written after its keywords are edited.
            Line(line);
        }
    }
}

void XmlPageGenerator::Line(std::string_view text)
{
    // Lines are cut to one character below kLineLimit before editing, and again after, because
    // values can grow the line.
    std::string line(text.substr(0, std::min(text.size(), kLineLimit - 1)));
    for (size_t at = line.find('%'); at != std::string::npos;) {
        // Compares the keyword against the text at the '%', so a keyword that runs past the line's
        // end never matches.
        const auto k = std::find_if(std::begin(kKeywords), std::end(kKeywords), [&](const Keyword& kw) {
            return std::string_view(line).substr(at, kw.text.size()) == kw.text;
        });
        if (k == std::end(kKeywords)) {
            // An unknown '%' is left as it stands and the search goes on after it.
            at = line.find('%', at + 1);
            continue;
        }
        // Apply moves resume past the value it wrote; cases that do not set it go on one column
        // after the '%'.
        size_t resume = at + 1;
        const Step step = Apply(*k, line, at, resume);
        if (step == Step::Drop)
            return;
        if (step == Step::WriteNow)
            break;
        // The search goes on after the written value, so a '%' inside a value is never taken as a
        // keyword.
        at = resume < line.size() ? line.find('%', resume) : std::string::npos;
    }
    if (line.size() >= kLineLimit)
        line.resize(kLineLimit - 1);
    Raw(line);
}

/* A description in the 40 columns its keyword reserves (and within the
** line), escaped. */
std::string XmlPageGenerator::Description(const char* acDescription40, size_t at)
{
    // Takes at most 40 columns and never more than RoomInLine allows from the keyword's column.
    return FittedText(run_, panel_, FieldText(acDescription40, 40), std::min<size_t>(40, RoomInLine(at, 0)));
}

std::string XmlPageGenerator::TypeLetter(const WEBDTA_RECORD& f)
{
    // An alphabetic field with the "LC" attribute is written as type 'L'; every other field keeps
    // its type letter.
    return std::string(1, f.cType == 'A' && HasAttribute(f, "LC") ? 'L' : f.cType);
}

/* The codes of one attribute text for IATTR or OATTR; a colour among them
** is written at once as the line FCOLOR before the line being edited. */
std::string XmlPageGenerator::AttributeList(const char* codes40)
{
    // Builds the attribute string from the 40 columns of codes, and writes a colour found among
    // them as its own line through Raw, before the line being edited is written.
    std::string codes(codes40, 40), list;
    // Each full code is looked for anywhere in the text; only its first occurrence is taken and
    // blanked, so the slot pass does not see it again.
    for (std::string_view code : kFullCodes) {
        const size_t at = codes.find(code);
        if (at == std::string::npos)
            continue;
        list += code;
        codes.replace(at, 4, 4, ' ');
    }
    bool colourWritten = false;
    // The rest is read in ten 4-column slots.
    for (size_t slot = 0; slot < 40; slot += 4) {
        const std::string_view s = std::string_view(codes).substr(slot, 4);
        if (s == "    ")
            continue;
        // A colour matches on its first three letters; the FCOLOR value is the table entry without
        // those letters.
        const auto colour = std::find_if(std::begin(kColours), std::end(kColours),
                                         [&](std::string_view c) { return s.substr(0, 3) == c.substr(0, 3); });
        // Only the first colour is written; any later colour slot then falls to the short codes,
        // matches none of them and is dropped.
        if (colour != std::end(kColours) && !colourWritten) {
            Raw("               FCOLOR=\"" + std::string(colour->substr(3)) + "\"");
            colourWritten = true;
            continue;
        }
        const auto code = std::find_if(std::begin(kShortCodes), std::end(kShortCodes),
                                       [&](std::string_view c) { return s.substr(0, c.size()) == c; });
        if (code == std::end(kShortCodes))
            continue;
        // Short codes are padded to four columns, so the list keeps 4-column slots.
        list += Padded(*code, 4);
        codes.replace(slot, 4, 4, ' ');
    }
    return list;
}

// Edits one keyword found at column at and says whether the line goes on, is dropped or is written
// now. resume receives the column where the search for the next keyword starts.
XmlPageGenerator::Step XmlPageGenerator::Apply(const Keyword& k, std::string& line, size_t at, size_t& resume)
{
    const FFC_CONTEXT& ctx = *run_.ctx;
    const WEBDTA_RECORD& f = *field_;
    const bool editCode = HasEditCode(f), editWord = HasEditWord(f);
    auto write = [&](std::string_view text) { resume = put(line, at, text); };
    // Blanks the keyword's columns, writes the text over them and sets resume to a fixed width
    // after the keyword, however long the text is. Example: "%PR   " blanks 6 columns, takes the
    // process name and resumes 10 columns on.
    auto blankThenWrite = [&](size_t columns, std::string_view text, size_t next) {
        blank(line, at, columns);
        put(line, at, text);
        resume = at + next;
    };
    // Writes the value and closes the FIELD element right after it.
    auto ending = [&](std::string_view text) { write(std::string(text) + std::string(kFieldEnd)); };
    switch (k.key) {
    case Key::Process: blankThenWrite(6, run_.process, 10); break;
    case Key::ProcessDesc: blankThenWrite(40, Description(ctx.acProcessDescription, at), 40); break;
    case Key::Function: blankThenWrite(6, run_.function, 7); break;
    // The panel number takes three digits at the keyword and may cover the columns after it.
    case Key::PanelNumber: write(Formatted("%03lu", panel_.ulNumber)); break;
    case Key::PageName: write(panel_.pageName); break;
    case Key::FunctionDesc: blankThenWrite(40, Description(ctx.acFunctionDescription, at), 40); break;
    case Key::Product: blankThenWrite(6, FieldText(ctx.acProduct, 5), 6); break;
    case Key::Stamp: write(StampText()); break;
    case Key::User: blankThenWrite(6, std::string(ctx.acUser, 10), 10); break;
    case Key::PanelType:
        // All three values are 8 columns wide, so the keyword's 6 columns plus 2 more are always
        // covered.
        write(panel_.cCommand == 'D' ? "DISPLAY\"" : panel_.cCommand == 'R' ? "REQUEST\"" : "POPUP\"  ");
        break;
    case Key::Sequence: write(Padded(panel_.key.substr(0, 4), 4)); break;
    case Key::LabelId: {
        // A text-id label such as "@T0012" is written as "&T0012"; a plain label is cut or padded
        // to 6 columns.
        std::string id = Padded(label_.substr(0, 6), 6);
        if (IsTextId(label_))
            id[0] = '&';
        write(id);
        break;
    }
    case Key::Label1: write(Formatted("%04lu", label1_).substr(0, 4)); break;
    case Key::Label2: write(Formatted("%04lu", label2_).substr(0, 4)); break;
    // Cuts the rest of the line, appends the label if it is not blank, and closes the quote. The
    // search resumes at the line's end, so nothing after %DLC is edited.
    case Key::LabelText:
        line.resize(at);
        if (!P3108_fIsAllBlank(label_.c_str(), static_cast<int16_t>(label_.size())))
            line += FittedText(run_, panel_, label_, RoomInLine(at, 1));
        line += "\"";
        resume = line.size();
        break;
    case Key::Name: write(std::string(f.acName, 10)); break;
    case Key::TypedName: {
        /* with the web event flag the type letter and the name's first nine
        ** characters, as the HTML page names the field: the value fills the
        ** eleven columns it owns, never the markup after them */
        const std::string name = FieldText(f.acName, 10);
        // "%TNAMENNNN" and its closing quote take 11 columns; they are blanked so a short name
        // leaves no keyword letters behind.
        blank(line, at, 11);
        resume = put(line, at, (run_.webEvent ? TypeLetter() + name.substr(0, 9) : name) + "\"");
        break;
    }
    case Key::Type: write("\"" + TypeLetter() + "\""); break;
    case Key::VisualInput: write(HasAttribute(f, "ND") ? "\"P\"" : "\"E\""); break;
    case Key::VisualOutput: write(HasAttribute(f, "ND") ? "\"P\"" : "\"O\""); break;
    // Row and column take two digits each, so row 7 column 12 gives "0712" when the skeleton
    // writes "%R%C".
    case Key::Row: write(Formatted("%.2lu", WEB_GetU32(f.row)).substr(0, 2)); break;
    case Key::Column: write(Formatted("%.2lu", WEB_GetU32(f.column)).substr(0, 2)); break;
    // Past the last text the position is written as four blanks.
    case Key::TextPosition: write(text_ < texts_.size() ? texts_[text_].rowColumn : std::string(4, ' ')); break;
    // On the first element of a row the whole ROW="*SAME" line is dropped; otherwise only the
    // keyword's 6 columns are blanked.
    case Key::IfRow:
        if (newRow_)
            return Step::Drop;
        blank(line, at, 6);
        return Step::WriteNow;
    // Alphabetic fields get no MAXLENGTH and no DECIMALS line.
    case Key::MaxLength:
        if (f.cType == 'A')
            return Step::Drop;
        write(Formatted("%03lu", WEB_GetU32(f.maxLength)).substr(0, 3));
        break;
    case Key::Digits: write(Formatted("%.3lu", WEB_GetU32(f.length)).substr(0, 3)); break;
    case Key::Decimals:
        if (f.cType == 'A')
            return Step::Drop;
        write(Formatted("%.3lu", WEB_GetU32(f.decimals)).substr(0, 3));
        break;
    case Key::DecimalPoint: ending(std::string(1, ctx.cDecimalPoint)); break;
    case Key::DateSeparator: ending("/"); break;
    case Key::DateFormat: ending(std::string(ctx.acDateFormat, 3)); break;
    // The line is kept only when the web event flag matches the keyword, and then only the keyword
    // is blanked.
    case Key::IfWebEvent:
    case Key::IfNotWebEvent:
        if (run_.webEvent != (k.key == Key::IfWebEvent))
            return Step::Drop;
        blank(line, at, k.text.size());
        return Step::WriteNow;
    case Key::Submit:
        write(run_.webEvent ? "WEBEVENT+<ZOPH MERGE=\"&SESSPL\">\"/>" : "FUNCTION+<ZOPH MERGE=\"&SESSION\">\"/>");
        break;
    case Key::Session: write(run_.webEvent ? "&SESSPL\">\"" : "&SESSION\">\""); break;
    case Key::Shift: write(std::string("\"") + f.cShift + "\""); break;
    // The line is dropped when the field has no error indicator, that is when both of its
    // characters are blanks.
    case Key::Error:
        if (f.acRunning[0] == ' ' && f.acRunning[1] == ' ')
            return Step::Drop;
        write(std::string(f.acRunning, 2) + "\">");
        break;
    case Key::Text:
        ending(text_ < texts_.size() ? FittedText(run_, panel_, texts_[text_].text, RoomInLine(at, kFieldEnd.size()))
                                     : std::string());
        break;
    case Key::TextName:
        // Without the web event flag the 8 columns "_TEXT001" fit the keyword exactly and keep the
        // skeleton's quote; with it "A_TEXT001" writes its own quote.
        write((run_.webEvent ? "A_TEXT" : "_TEXT") + Formatted("%.3lu", static_cast<unsigned long>(text_ + 1)) /* the text's ordinal in the panel */ + (run_.webEvent ? "\"" : ""));
        break;
    case Key::List: write("&BL" + list_); break;
    case Key::ListName: write(list_); break;
    case Key::DropDown: write("&DD" + DropDownCode(f)); break;
    // The '%' becomes a blank, and the value goes 12 columns on, just past the opening quote of
    // "EDITCODEI=\"" or "EDITWORDI=\"". It overwrites the skeleton's placeholder, so the line ends
    // as EDITCODEI="<code>"></FIELD>.
    case Key::EditCode:
    case Key::EditWord: {
        if (k.key == Key::EditCode ? !editCode : !editWord)
            return Step::Drop;
        line[at] = ' ';
        const std::string value =
            k.key == Key::EditCode ? std::string(1, f.cEditCode) : EditWordValue(run_, panel_, f);
        resume = put(line, std::min(at + 12, line.size()), value + "\"></FIELD>");
        break;
    }
    case Key::EditCodeAttribute:
        if (!editCode)
            return Step::Drop;
        // "%ECODE" is 6 columns; the code and its quote take its first two.
        blankThenWrite(6, std::string(1, f.cEditCode) + "\"", 6);
        break;
    case Key::EditWordAttribute:
        if (!editWord)
            return Step::Drop;
        write(EditWordValue(run_, panel_, f) + "\"");
        break;
    case Key::Io: write(std::string("\"") + io_ + "\""); break;
    case Key::InputAttributes:
    case Key::OutputAttributes: {
        const bool input = k.key == Key::InputAttributes;
        // A field with no attribute codes loses the whole IATTR or OATTR line; AttributeList may
        // already have written an FCOLOR line.
        const std::string list = AttributeList(input ? f.acInput : f.acOutput);
        if (list.empty())
            return Step::Drop;
        write((input ? "IATTR=\"" : "OATTR=\"") + list + "\"");
        break;
    }
    }
    return Step::Next;
}

bool XmlPageGenerator::ReadList()
{
    // Only the panel's first WEBLST record is used.
    const std::vector<FFC_WORK_RECORD> lists = ReadRecords(run_.ctx, 0, WEB_KIND_WEBLST, panel_.key);
    if (lists.empty())
        return false;
    list_.assign(As<WEBLST_RECORD>(lists.front()).acList, 10);
    return true;
}

/* %W3FLD: a FIELD element per text and field; a new row only sets the
** new-row flag, which keeps ROW="*SAME" off the first element of a row. */
void XmlPageGenerator::FieldDefinitions()
{
    // Keeps the panel texts for FieldData, which reuses them on the same page.
    texts_ = ReadPanelTexts(run_.ctx, panel_);
    text_ = 0;
    newRow_ = true;
    // WalkPanel calls back Hidden, Text, NewRow, Field and EndMarker in the panel's layout order
    // while the record vector exists.
    WalkPanel(ReadRecords(run_.ctx, 0, WEB_KIND_WEBDTA, panel_.key), texts_, text_, *this);
    // The records passed to the walk are gone once the statement ends, so field_ must not keep
    // pointing into them.
    field_ = &blank_;
}

void XmlPageGenerator::TextElement()
{
    Lines(kTextElement);
    // The text's position and name come from the current text_, so the index moves only after its
    // lines are written.
    ++text_;
    newRow_ = false;
}

// Replaces the label that the keyword cases read; FieldStart uses it for each heading line.
void XmlPageGenerator::SetLabel(const std::string& text, uint32_t first, uint32_t last)
{
    label_ = text;
    label1_ = first;
    label2_ = last;
}

void XmlPageGenerator::FieldLabel()
{
    const WEBDTA_RECORD& f = *field_;
    // Heading-style fields take heading 3 and its positions, description-style the description,
    // label-style the label (both with the A positions); any other style has no label.
    switch (f.cStyle) {
    case 'C': SetLabel(FieldText(f.acHeading3, 20), WEB_GetU32(f.firstC), WEB_GetU32(f.lastC)); break;
    case 'D': SetLabel(FieldText(f.acDescription, 40), WEB_GetU32(f.firstA), WEB_GetU32(f.lastA)); break;
    case 'L': SetLabel(FieldText(f.acLabel, 15), WEB_GetU32(f.firstA), WEB_GetU32(f.lastA)); break;
    default: SetLabel(std::string(), 0, 0);
    }
}

void XmlPageGenerator::FieldStart()
{
    const WEBDTA_RECORD& f = *field_;
    const struct {
        const char* text;
        const WEB_U32 *first, *last;
    } headings[3] = {
        {f.acHeading1, &f.firstA, &f.lastA}, {f.acHeading2, &f.firstB, &f.lastB}, {f.acHeading3, &f.firstC, &f.lastC}};
    // A field of style 'N' has no label, so the plain start closes an empty LABEL="".
    if (f.cStyle == 'N') {
        SetLabel(std::string(), 0, 0);
        Lines(kStartPlain);
        return;
    }
    // The heading lines below change the label through SetLabel. It is put back at the end so that
    // the component line and the next display mode in ByUsage see the field's own label.
    const std::string label = label_;
    const uint32_t first = label1_, last = label2_;
    // A plain label gets the plain start and, for a heading-style field, one COLHDG line with the
    // text of each non-blank heading.
    if (!IsTextId(label_)) {
        Lines(kStartPlain);
        for (int k = 0; f.cStyle == 'C' && k < 3; ++k) {
            if (P3108_fIsAllBlank(headings[k].text, 20))
                continue;
            SetLabel(FieldText(headings[k].text, 20), 0, 0);
            Line(kHeadingPlain[k]);
        }
    } else if (f.cStyle != 'C') {
        Lines(kStartMultilingual);
    } else {
        // Heading-style fields with a text-id label skip the LABEL line; their headings carry the
        // texts instead.
        Line(*kStartMultilingual.begin());
        Line(*(kStartMultilingual.begin() + 1));
        bool any = false;
        for (int k = 0; k < 3; ++k) {
            if (P3108_fIsAllBlank(headings[k].text, 20))
                continue;
            any = true;
            // A non-blank heading that is not a text id is written as an empty COLHDG.
            if (!isTextId(headings[k].text)) {
                Line(kHeadingEmpty[k]);
                continue;
            }
            SetLabel(FieldText(headings[k].text, 20), WEB_GetU32(*headings[k].first), WEB_GetU32(*headings[k].last));
            Line(kHeadingMultilingual[k]);
        }
        // At least one heading line is always written, an empty COLHDG3 when every heading is
        // blank.
        if (!any)
            Line(kHeadingEmpty[2]);
    }
    label_ = label;
    label1_ = first;
    label2_ = last;
}

void XmlPageGenerator::ComponentLine()
{
    // A component line carries the field's label unless the field's style is 'N'.
    if (field_->cStyle == 'N')
        Line(kComponent);
    else
        Line(IsTextId(label_) ? kComponentMultilingual : kComponentPlain);
}

void XmlPageGenerator::InputDefinition()
{
    // A drop-down field is always written as a FIELD element with drop-down lines; it is never
    // checked for a component and does not set io_.
    if (DropDownCode(*field_) != "    ") {
        FieldStart();
        Lines(kDropDown);
        return;
    }
    io_ = 'I';
    // Fields used as components in input mode are written as one component line instead of a FIELD
    // element.
    if (CountComponentUsage(run_, *field_, 'I', "QV_X03/1") > 0) {
        ComponentLine();
        return;
    }
    FieldStart();
    Lines(kInputBody);
}

void XmlPageGenerator::OutputDefinition()
{
    io_ = 'O';
    if (CountComponentUsage(run_, *field_, 'O', "QV_X03/1") > 0) {
        ComponentLine();
        return;
    }
    FieldStart();
    Lines(kOutputBody);
}

void XmlPageGenerator::HiddenDefinition()
{
    // Hidden fields are checked as output components, and their component line never carries a
    // label.
    io_ = 'O';
    if (CountComponentUsage(run_, *field_, 'O', "QV_X03/1") > 0)
        Line(kComponent);
    else
        Lines(kHidden);
}

/* By the usage letter: input, output, or (neither) input on a REQUEST
** panel and otherwise one per display mode. */
void XmlPageGenerator::ByUsage(void (XmlPageGenerator::*input)(), void (XmlPageGenerator::*output)())
{
    const char usage = field_->cUsage;
    // 'I' always means input. Any usage other than 'I' and 'O' also means input on a REQUEST
    // panel; elsewhere it gets one block per display mode.
    if (usage == 'I' || (usage != 'O' && panel_.cCommand == 'R')) {
        (this->*input)();
        return;
    }
    if (usage == 'O') {
        (this->*output)();
        return;
    }
    // Display and delete modes use the output writer, add and change modes the input writer, each
    // wrapped in its ONMODE element.
    for (int mode = 0; mode < 4; ++mode) {
        Raw(kModes[mode]);
        (this->*(mode < 2 ? output : input))();
        Raw(kModeEnd);
    }
}

/* %FLDDTA: the values of the texts and fields, in the order of the field
** definitions. */
void XmlPageGenerator::FieldData()
{
    // Texts are written between the field values in the same row-then-column order as in the
    // definitions, using the texts read by FieldDefinitions.
    text_ = 0;
    for (const FFC_WORK_RECORD& w : ReadRecords(run_.ctx, 0, WEB_KIND_WEBDTA, panel_.key)) {
        const WEBDTA_RECORD& f = As<WEBDTA_RECORD>(w);
        field_ = &f;
        if (IsEndMarker(f))
            continue;
        // Hidden fields get a value line unless a component serves them; it uses the input variant
        // of the edit lines.
        if (f.cUsage == 'H') {
            io_ = 'O';
            if (CountComponentUsage(run_, f, 'O', "QV_X03/1") == 0)
                Line(HasEditCode(f) ? kEditCodeData[0] : HasEditWord(f) ? kEditWordData[0] : kFieldData);
            continue;
        }
        const uint32_t row = WEB_GetU32(f.row), column = WEB_GetU32(f.column);
        // Every text at or before the field's row and column is written before the field; a text
        // at the same position comes first.
        while (text_ < texts_.size() &&
               (texts_[text_].ulRow < row || (texts_[text_].ulRow == row && texts_[text_].ulColumn <= column)))
            TextData();
        ByUsage(&XmlPageGenerator::InputData, &XmlPageGenerator::OutputData);
    }
    // The field records are gone after the loop; texts after the last field are written with no
    // current field.
    field_ = &blank_;
    while (text_ < texts_.size())
        TextData();
}

void XmlPageGenerator::TextData()
{
    Line(kTextData);
    ++text_;
}

void XmlPageGenerator::InputData()
{
    const WEBDTA_RECORD& f = *field_;
    // Drop-down fields get no value line here.
    if (DropDownCode(f) != "    ")
        return;
    io_ = 'I';
    if (CountComponentUsage(run_, f, 'I', "QV_X03/1") > 0)
        Line(kComponentData);
    else
        Line(HasEditCode(f) ? kEditCodeData[0] : HasEditWord(f) ? kEditWordData[0] : kFieldData);
}

void XmlPageGenerator::OutputData()
{
    const WEBDTA_RECORD& f = *field_;
    io_ = 'O';
    if (CountComponentUsage(run_, f, 'O', "QV_X03/1") > 0)
        Line(kComponentData);
    else
        Line(HasEditCode(f) ? kEditCodeData[1] : HasEditWord(f) ? kEditWordData[1] : kFieldData);
}

/* %W3BRW: the list break and table elements, and a QV_X04 row per column. */
void XmlPageGenerator::BrowseList()
{
    if (!ReadList())
        return;
    Lines(kListTable);
    // One marked field per list, shared by every row inserted for it.
    const std::string marked = groups_.MarkedField(list_);
    // Columns are numbered from 1 in the order of the panel's WEBLSD records.
    int32_t column = 0;
    for (const FFC_WORK_RECORD& w : ReadRecords(run_.ctx, 0, WEB_KIND_WEBLSD, panel_.key)) {
        const WEBDTA_RECORD& f = As<WEBDTA_RECORD>(w);
        ListRow row = MakeListRow(f, list_, ++column, marked);
        row.editCode = HasEditCode(f) ? std::string(1, f.cEditCode) : std::string();
        // The maximum length is stored only for fields with an edit code or edit word; every other
        // field stores 0.
        row.lMaxLength = HasEditCode(f) || HasEditWord(f) ? static_cast<int32_t>(WEB_GetU32(f.maxLength)) : 0;
        row.nmv = "N";
        row.shift = std::string(1, f.cShift);
        InsertListRow(run_, row, "DC_P3137/QV_X04/1");
    }
}

void XmlPageGenerator::Title()
{
    const std::string& title = panel_.title;
    // A title starting with "*FUNCT" is replaced by the function merge.
    if (title.compare(0, 6, "*FUNCT") == 0) {
        Raw("           TITLE=\"<ZOPH MERGE=\"&FUNCTION\">\"");
        return;
    }
    char text[128];
    // A text-id title "@T0012" with positions 5 and 44 is written as "&T0012+0005+0044", the id
    // without its first character after a '&'.
    if (IsTextId(FieldText(title.c_str(), 40))) {
        std::snprintf(text, sizeof text, "           TITLE=\"<ZOPH MERGE=\"&%s+%04u+%04u\">\"",
                      FieldText(title.c_str() + 1, 39).c_str(), static_cast<unsigned>(panel_.ulTitleFirst),
                      static_cast<unsigned>(panel_.ulTitleLast));
        Raw(text);
        return;
    }
    // A popup panel with a non-blank title keeps it as written; every other title is centred. Both
    // are fitted to the room left after the opening quote.
    const bool asIs = panel_.cCommand == 'P' && !P3108_fIsAllBlank(title.c_str(), 40);
    const std::string start = "           TITLE=\"";
    Raw(start + FittedText(run_, panel_, asIs ? title : CentredTitle(title), RoomInLine(start.size(), 1)) + "\"");
}

}  // namespace

extern "C" void DC_P3140_XmlPageGenerator(FFC_CONTEXT* pContext, FFC_CHECK_STATE* pState, const char* pszRoot)
{
    // Each call builds a new generator, so nothing carries over from one call to the next.
    XmlPageGenerator generator(pContext, pState, pszRoot);
    generator.Run();
}
