// Single routines of the design steps on hand-made state: the painter's
// message line, the pop-up window check, field blocks, the parameter text,
// the action bar, the restore without backup and the stored design data.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "checker/checker_fixture.h"
#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/named_lists.h"
#include "layout/design/report_design.h"
#include "layout/design/screen_design.h"

namespace {

using namespace layout::design;

// Copies exactly n bytes, blanks and NULs included, so a fixed-width field compares with its
// trailing fill intact rather than stopping at the first NUL.
std::string Text(const char* field, size_t n)
{
    return std::string(field, n);
}

/* The number of an item a report design adds: the job's counter counted
** down past the numbers whose four-digit key the line holds already (the
** automatic layout's items are numbered upwards from 1 and keyed by their
** last four digits); none left below 1: 0, and nothing is numbered 0 or
** less, whose key would be another item's ("0001" for -1). */
TEST(ReportItemNumbers, AnAddedItemNeverTakesAKeyTheLineHolds)
{
    struct Row {
        int32_t counter;
        std::set<int32_t> taken; /* the keys the line holds */
        int32_t number, counterAfter;
    };
    const Row rows[] = {
        {10000, {}, 9999, 9999},
        {10000, {9999, 9998}, 9997, 9997},
        {2, {}, 1, 1},
        {1, {}, 0, 1},
        {3, {2, 1}, 0, 1},
        {0, {}, 0, 0},
    };
    // Each row starts from its own copy of the counter, so the counter each call leaves behind is
    // checked too. Trace: counter 10000 with 9999 and 9998 taken gives 9997; counter 3 with 2 and
    // 1 taken gives 0 and leaves the counter at 1; counter 1 gives 0 with the counter unchanged.
    for (const Row& r : rows) {
        int32_t counter = r.counter;
        // The predicate reduces the candidate modulo 10000 before the lookup, so it answers for
        // the four-digit key: 10001 is checked as 1.
        const int32_t n = TakeItemNumber(counter, [&r](int32_t k) { return r.taken.count(k % 10000) > 0; });
        EXPECT_EQ(n, r.number) << r.counter;
        EXPECT_EQ(counter, r.counterAfter) << r.counter;
    }
}

/* A report page is up to 32,767 lines by 32,767 columns. The window's
** message names its first and last line or column whole (3 digits, all of
** them past 999: "Columns 921 to 1000", not "to 000"); the ruler, 3 characters
** high or wide, marks 1 to 999 without leading zeros and past 999 the last
** three digits whole. */
TEST(ReportWindow, NumbersPastNineHundredNinetyNineAreShownWhole)
{
    struct Row {
        int32_t value;
        const char* window;
        const char* ruler;
    };
    const Row rows[] = {
        {1, "001", "1  "},        {80, "080", "80 "},       {999, "999", "999"},
        {1000, "1000", "000"},    {1005, "1005", "005"},    {1079, "1079", "079"},
        {9999, "9999", "999"},    {10000, "10000", "000"}, {32767, "32767", "767"},
    };
    // Worked pairs: 80 gives "080" in the window and "80 " on the ruler; 1005 gives "1005" and
    // "005"; 32767 gives "32767" and "767".
    for (const Row& r : rows) {
        EXPECT_EQ(WindowNumber(r.value), r.window) << r.value;
        EXPECT_EQ(RulerNumber(r.value), r.ruler) << r.value;
    }
}

TEST(DesignMessage, OnlyTextConversionsAreSubstituted)
{
    // Templates are numbered from 1 in the calls below; each row is a fixed 70-byte array padded
    // with NULs.
    const char templates[2][70] = {"%s moved to %-6s|%.3s|", "%d%% of %x: %s %s %s %s"};
    FFC_PAINT_STR paint{};
    paint.pTemplates = templates;
    paint.lTemplateCount = 2;
    char line[67];
    // "LINE" is padded to six by %-6s and "ABCDEF" cut to three by %.3s: 7 + 10 + 6 + 5 = 28
    // characters, so 39 blanks fill the 67-byte line, which gets no terminating NUL.
    ComposeMessageLine(&paint, 1, line, "#ORDREF", "LINE", "ABCDEF");
    EXPECT_EQ(Text(line, 67), "#ORDREF moved to LINE  |ABC|" + std::string(39, ' '));
    // other conversions stay as written; missing texts are empty
    ComposeMessageLine(&paint, 2, line, "a", "b");
    // "%%" comes out as "%", while %d and %x are kept as written; the four %s take "a", "b" and
    // two empty texts, giving "a b  ", 16 characters and 51 blanks.
    EXPECT_EQ(Text(line, 67), "%d% of %x: a b  " + std::string(51, ' '));
    // MessageText drops the trailing blanks of the first n bytes; with n of 0 nothing is read.
    EXPECT_EQ(MessageText("Total  ", 7), "Total");
    EXPECT_EQ(MessageText("ABCDEFGHIJ", 0), "");
}

// Tests with this fixture work on the one ScreenDesign that ScreenStep() returns, so SetUp and
// TearDown reset it whole; otherwise one test's flags, buffers and written records would carry
// into the next.
class ScreenParts : public ::testing::Test {
protected:
    FFC_CONTEXT ctx{};
    LAYOUT_FIELD_ENTRY work[2]{};
    // A reference, so "s = ScreenDesign{}" overwrites the shared object rather than rebinding s.
    ScreenDesign& s = ScreenStep();

    void SetUp() override
    {
        s = ScreenDesign{};
        ctx.usScreenLines = 24;
        ctx.cNatChar1 = '#';
        s.ctx = &ctx;
        s.work = work;
        s.current = 1;
        // Every system flag starts as 'N', so only a flag a test sets (44 below) changes the
        // outcome.
        std::memset(s.sysFlags, 'N', sizeof s.sysFlags);
        s.screenLines = 24;
    }
    void TearDown() override { s = ScreenDesign{}; }

    // Writes the window into the pop-up data and runs the check, which leaves its verdict in
    // windowError and the derived lines on s.
    void Window(int32_t line, int32_t column, int32_t width, int32_t height)
    {
        POP_UP_DATA& p = PopUp();
        p.lLine = line;
        p.lColumn = column;
        p.lWidth = width;
        p.lHeight = height;
        P3097_CheckPopUpWindow();
    }
};

TEST_F(ScreenParts, PopUpWindowMustFitTheScreen)
{
    s.windowTitle = 'Y';
    Window(5, 70, 9, 6);
    EXPECT_TRUE(s.windowError) << "70 + 9 + 2 > 80";
    // One column narrower: 70 + 8 + 2 = 80 just fits.
    Window(5, 70, 8, 6);
    EXPECT_FALSE(s.windowError);
    EXPECT_EQ(s.firstInner, 6);
    EXPECT_EQ(s.fourthLast, 7);
    EXPECT_EQ(std::vector<int32_t>(s.bottomLines, s.bottomLines + 3), (std::vector<int32_t>{10, 9, 8}));
    Window(1, 10, 20, 6);
    EXPECT_TRUE(s.windowError) << "a frame needs the line above";
    s.sysFlags[44] = 'Y';
    Window(1, 10, 20, 6);
    EXPECT_FALSE(s.windowError) << "without frame";
    // The title setting from the start still holds; a height of 4 is refused.
    s.windowTitle = 'Y';
    Window(5, 10, 20, 4);
    EXPECT_TRUE(s.windowError) << "a title line needs five lines";
}

TEST_F(ScreenParts, FieldBlocksByIdentification)
{
    LAYOUT_FIELD_ENTRY& f = work[0];
    f.cType = 'P';
    f.lValueWidth = 5;
    f.lHeadingWidth = 12;
    f.cIdentification = 'C';
    f.asHeadingWidths[2] = 12;
    f.cHeadingInControl = 'N';
    // With type 'P' the value sits at offset 7, which is 12 - 5, inside a 12-wide, two-line block.
    P3097_ComputeFieldBlock();
    EXPECT_EQ(f.lValueOffset, 7);
    EXPECT_EQ(f.lWidth, 12);
    EXPECT_EQ(f.lLines, 2);
    f.cType = 'A';
    // Type 'A' gives offset 3, half of 7 rounded down.
    P3097_ComputeFieldBlock();
    EXPECT_EQ(f.lValueOffset, 3);
    // A value wider than the heading widens the block to 20 and puts the identification at 0.
    f.lValueWidth = 20;
    P3097_ComputeFieldBlock();
    EXPECT_EQ(f.lWidth, 20);
    EXPECT_EQ(f.lIdentOffset, 0);
    ctx.cRightToLeft = 'Y';
    // Right to left, the 12-wide identification moves to 20 - 12 = 8.
    P3097_ComputeFieldBlock();
    EXPECT_EQ(f.lIdentOffset, 8);
    ctx.cRightToLeft = 'N';
    f.cIdentification = 'D';
    f.lDescriptionWidth = 30;
    f.lValueWidth = 10;
    // For 'D', 30 + 10 = 40, with the block reported as 47 wide; the value ends at the right edge,
    // 47 - 10 = 37, on a single line.
    P3097_ComputeFieldBlock();
    EXPECT_EQ(f.lWidth, 47);
    EXPECT_EQ(f.lValueOffset, 37);
    EXPECT_EQ(f.lLines, 1);
}

TEST_F(ScreenParts, TextsAndFieldsInTheImage)
{
    // a field at column 1 of line 2: its attribute cell is the last cell of
    // line 1; the cell after it becomes an attribute cell
    std::memset(s.chars, 'x', sizeof s.chars);
    s.line = 2;
    s.column = 1;
    s.length = 3;
    std::memcpy(s.drawText, "ABC", 3);
    s.kind = 'R';
    s.owner = 7;
    s.attribute = 4;
    P3097_PutText();
    EXPECT_EQ(s.chars[80], '\x04');
    EXPECT_EQ(Text(s.chars + 81, 3), "ABC");
    // The closing attribute cell is a NUL and belongs to the same owner (7) as the text.
    EXPECT_EQ(s.chars[84], '\0');
    EXPECT_EQ(s.owners[84], 7);
    P3097_PositionFromCell(80);
    EXPECT_EQ(s.line, 1);
    EXPECT_EQ(s.column, 80);
    P3097_PositionFromCell(81);
    EXPECT_EQ(s.line, 2);
    EXPECT_EQ(s.column, 1);
    s.line = 2;
    s.column = 1;
    // Erasing from the same position blanks the three cells and clears their owners.
    P3097_EraseText();
    EXPECT_EQ(Text(s.chars + 81, 3), "   ");
    EXPECT_EQ(s.owners[82], 0);
}

TEST_F(ScreenParts, ParameterTextIsBuiltTokenByToken)
{
    // Positions in the buffer count from 1.
    s.position = 9;
    P3097_BackOverBlanks();
    EXPECT_EQ(s.position, 1u) << "an all-blank buffer stops at 1";
    s.buffer[0] = 'X';
    s.position = 2;
    P3097_SkipWord();
    EXPECT_EQ(s.position, 3u) << "a blank at the position moves one place";
    std::memcpy(work[0].acName, "ORDREFABC ", 10);
    work[0].lFieldNumber = 7;
    s.position = 1;
    // "ORDREFABC" has room for the national character: "(#ORDREFABC " is 12 bytes, so the position
    // moves from 1 to 13.
    P3097_AppendField();
    EXPECT_EQ(std::string(s.buffer.data(), 12), "(#ORDREFABC ");
    EXPECT_EQ(s.position, 13u);
    EXPECT_EQ(s.writtenRecords, (std::set<int32_t>{7})) << "the field record is noted as written";
    s.position = 20;
    P3097_BackOverBlanks();
    EXPECT_EQ(s.position, 12u) << "just after the last non-blank";
    P3097_BackOverBlanks();
    EXPECT_EQ(s.position, 12u) << "a non-blank before the position keeps it";
    // A position past the buffer's end is pulled back like any other.
    s.position = s.buffer.size() + 5;
    P3097_BackOverBlanks();
    EXPECT_EQ(s.position, 12u) << "from beyond the buffer's end";
}

/* A field name written back into a field list carries the national
** character in front only where it has room: a name of ten characters
** stays as it is (cut to ten with the character it would name another
** field, "#DSNCOMMEN"). The report design writes its names the same way. */
TEST_F(ScreenParts, AppendedFieldNamesAreNeverCut)
{
    struct Row {
        const char* stored; /* the entry's 10-character name */
        const char* written; /* the parameter text from its "(" */
        size_t next;         /* the position after the name's blank */
    };
    const Row rows[] = {
        {"ORDREF    ", "(#ORDREF ", 10},     {"#ORDREF   ", "(#ORDREF ", 10},
        {"ABCDEFGHI ", "(#ABCDEFGHI ", 13},  {"DSNCOMMENT", "(DSNCOMMENT ", 13},
        {"#ABCDEFGHI", "(#ABCDEFGHI ", 13},  {"A         ", "(#A ", 5},
    };
    // Each row starts from an all-blank buffer at position 1, so only its own name is written.
    for (const Row& r : rows) {
        std::fill(s.buffer.begin(), s.buffer.end(), ' ');
        std::memcpy(work[0].acName, r.stored, 10);
        s.position = 1;
        P3097_AppendField();
        const std::string written(r.written);
        EXPECT_EQ(std::string(s.buffer.data(), written.size()), written) << r.stored;
        // The position is 1 plus the length of the text written: "(#ORDREF " is 9 long, giving 10.
        EXPECT_EQ(s.position, r.next) << r.stored;
        // The name as written, without "(" and the trailing blank.
        const std::string name = written.substr(1, written.size() - 2);
        // The entry's own name is rewritten to that form, padded to ten.
        EXPECT_EQ(Text(work[0].acName, 10), name + std::string(10 - name.size(), ' ')) << r.stored;
        EXPECT_EQ(PrefixedName(&ctx, r.stored), Text(work[0].acName, 10)) << "the report design's form";
    }
}

// Runs a check job on DEMOSCR/ORDTMAP and reads the stored design rows over a second connection.
class DesignData : public checker_test::CheckJob {
protected:
    void SetUp() override { prepare("DEMOSCR", "ORDTMAP"); }

    std::vector<std::string> rows(const char* kind)
    {
        // Committing first lets the separate connection opened below see what the job wrote.
        SSQL_Commit();
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        sqlite3_open(repo.path().c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT X85KV2, X85SEQ, X85DTA FROM QV_F85 WHERE X85MOD = 'DEMOSCR' AND X85FMT = 'ORDTMAP' "
                           "AND X85KV1 = ? ORDER BY X85KV2, X85SEQ",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, kind, -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The data column is read as a blob with its byte count, since a row may end in a NUL,
            // as the text-map row below does.
            std::string data(reinterpret_cast<const char*>(sqlite3_column_blob(st, 2)),
                             static_cast<size_t>(sqlite3_column_bytes(st, 2)));
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            out.push_back(key + "|" + std::to_string(sqlite3_column_int(st, 1)) + "|" + data);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    // Writes a text item ('T') of an otherwise blank entry into the work file as a field record of
    // format R@F00009, its number as the four-digit qualifier; the text goes into the edit mask.
    void writeText(const char* text, int32_t line, int32_t column, int32_t number)
    {
        LAYOUT_FIELD_ENTRY e;
        std::memset(&e, ' ', sizeof e);
        e.cType = 'T';
        std::memcpy(e.acEditMask, text, std::strlen(text));
        e.lLength = static_cast<int32_t>(std::strlen(text));
        e.lLine = line;
        e.lColumn = column;
        std::memcpy(e.acInputFlags, "YNNNNNNNNNNNNN", 14);
        FFC_WORK_RECORD r;
        WF_BlankRecord(&ctx, &r);
        std::memcpy(r.acKind, LAYOUT_KIND_RCDFLD, 10);
        std::memcpy(r.acName, "R@F00009", 8);
        FIX_LongToDigits(&number, 4, r.acQualifier);
        std::memcpy(r.acData, &e, sizeof e);
        WF_lWrite(&ctx, &r);
    }
};

TEST_F(DesignData, ScreenTextMapReplacesItsRowsWithMirroredColumns)
{
    ScreenDesign& s = ScreenStep();
    s = ScreenDesign{};
    s.ctx = &ctx;
    s.commandNumber = 1;
    s.textMap = "*TMAP001";
    s.usableWidth = 80;
    std::memset(s.sysFlags, 'N', sizeof s.sysFlags);
    // Flag 27 set: columns are stored mirrored, as the expectation below traces.
    s.sysFlags[27] = 'Y';
    ScreenFormat format;
    std::memcpy(format.name, "R@F00009", 8);
    s.formats = {format};
    writeText("Eight ch", 5, 10, 1);
    writeText("Two", 6, 2, 2);
    writeText("Three", 7, 3, 3);
    P3097_SaveTextMaps();
    const auto stored = rows("TEXTMAPS");
    ASSERT_EQ(stored.size(), 3u) << "the sample row is replaced";
    EXPECT_EQ(stored[0], "*TMAP001  |1|Eight ch" + std::string(72, ' ') + "005064" + "YNNNNNNNNNNNNN" +
                             std::string(32, ' ') + std::string(1, '\0'))
        << "80 + 2 - 10 - 8 = 64";
    EXPECT_EQ(stored[2].substr(0, 13), "*TMAP001  |3|");
    // The shared step state is reset so later tests start clean.
    s = ScreenDesign{};
}

TEST_F(DesignData, ReportImageStoresChunksAndFillsGaps)
{
    ReportDesign& s = ReportStep();
    s = ReportDesign{};
    s.ctx = &ctx;
    s.reportNumber = 2;
    s.width = 198;
    // Start comes before the entries are added and End after the image is saved.
    P3019_StartReportDesign();
    auto add = [&](const char* section, int32_t reportLine, int32_t before, const char* text) {
        SectionEntry e;
        std::memset(&e, 0, sizeof e);
        std::memset(e.text, ' ', sizeof e.text);
        std::memcpy(e.text, text, std::strlen(text));
        std::memcpy(e.section, section, 3);
        e.reportLine = reportLine;
        e.before = before;
        uint16_t n = 0, length = sizeof e;
        // The lambda returns the entry number the put assigns, which the detail's order entry
        // refers to.
        QVRMM_sPutEntry(&ctx, SectionList(section), &n, &e, &length);
        return n;
    };
    add("HED", 1, 0, "Title");
    s.order = {{1, 2, 1, add("DET", 0, 2, "Detail"), {'D', 'E', 'T', ' '}}};
    add("FOT", 6, 0, "Foot");
    P3019_SaveReportImage();
    P3019_EndReportDesign();
    const auto stored = rows("FUNCREP002");
    // lines 1 (heading), 3 (detail: 1 + 2 lines before), 6 (foot); 2, 4
    // and 5 blank; two chunks each
    std::vector<std::string> keys;
    for (const std::string& r : stored)
        keys.push_back(r.substr(0, 12));
    EXPECT_EQ(keys, (std::vector<std::string>{"0000000011|1", "0000000012|2", "0000000021|1", "0000000022|2",
                                              "0000000031|1", "0000000032|2", "0000000041|1", "0000000042|2",
                                              "0000000051|1", "0000000052|2", "0000000061|1", "0000000062|2"}));
    EXPECT_EQ(stored[4].substr(13), "Detail" + std::string(126, ' '));
    EXPECT_EQ(stored[2].substr(13), std::string(132, ' '));
    s = ReportDesign{};
}

TEST_F(DesignData, ActionBarChoicesHelpAndRestoreWithoutBackup)
{
    exec("INSERT INTO QV_F71 (X71P_I, X71MOD, X71PLN, X71BNO, X71BDS) VALUES ('DEM', 'DEMOSCR', 'ENG', 1, 'One'), "
         "('DEM', 'DEMOSCR', 'ENG', 2, 'Two'), ('DEM', 'DEMOSCR', 'ENG', 8, 'Eight')");
    ScreenDesign& s = ScreenStep();
    s = ScreenDesign{};
    s.ctx = &ctx;
    FFC_PROCESS_DEFINITION process{};
    checker::Pad(process.acProcess, 10, "DEMOSCR");
    process.cMenuStyle = 'A';
    s.process = &process;
    // Function key 2 with value "01" and caption "Help" supplies the help choice.
    std::memcpy(ctx.aFunctionKeys[2].acValue, "01", 2);
    checker::Pad(ctx.aFunctionKeys[2].acCaption, 10, "Help");
    P3097_StartScreenDesign();
    EXPECT_EQ(s.actionBarLines, 2);
    EXPECT_EQ(s.firstFree, 4);
    EXPECT_EQ(Text(s.choiceLines[0], 30), "One          Two              ");
    EXPECT_EQ(Text(s.choiceLines[1], 36), std::string(13, ' ') + "Eight        Help      ")
        << "choice 8 in slot 2, the help choice as number 9";
    EXPECT_EQ(Text(s.separator, 4), "  --");

    // a restore without backup leaves the screen's records alone
    P3100_UseLibraryLayouts();
    run();
    s.ctx = &ctx;
    s.commandNumber = 1;
    std::memcpy(s.commandName, "DISPLAY   ", 10);
    FFC_WORK_RECORD r;
    ScreenKey(r, LAYOUT_KIND_RCDFMT, "DISPLAY");
    // Asserting the record exists first is what makes the unchanged read after the restore
    // meaningful.
    ASSERT_EQ(WF_cReadFirst(&ctx, 8, &r, 2), '0');
    P3097_RestoreScreenRecords();
    ScreenKey(r, LAYOUT_KIND_RCDFMT, "DISPLAY");
    EXPECT_EQ(WF_cReadFirst(&ctx, 8, &r, 2), '0');
    s = ScreenDesign{};
}

}  // namespace
