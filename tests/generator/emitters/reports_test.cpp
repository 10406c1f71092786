// Reports on hand-made layout records: the print routines of the report
// lines with their tables, the sort of a line's items, the X_PIM control
// structure, the report routines of point 37 and the printing commands.
#include "checked_access.h"
#include "emit_fixture.h"

#include "dqov/layout/layout_records.h"
#include "dqov/runcontrol/fix.h"
#include "generator/core/model/definitions.h"
#include "generator/emitters/report_support.h"

#include <tuple>

namespace emitters_test {
namespace {

// Stream number given to report routines. Queues are indexed from zero, so define() reads and
// clears out.queues[kRoutines - 1], the queue this stream fills.
constexpr GEN_STREAM kRoutines = 4;

// Builds report line commands from hand-written PRTFMT and PRTFLD layout records and runs them
// through the command dispatcher. Tests then check the routine lines the dispatcher queued, and
// the report tables it filled.
class Reports : public EmitterFixture {
protected:
    void SetUp() override
    {
        EmitterFixture::SetUp();
        // Dictionary fields the report items refer to: LSTNO packed of length 5, LSTNAM
        // alphanumeric of 20 and LSTREG alphanumeric of 3.
        field("LSTNO", 'P', 5);
        field("LSTNAM", 'A', 20);
        field("LSTREG", 'A', 3);
        // Sends report routines to stream kRoutines, the one queue define() clears and reads back.
        P3109_State().rpt = kRoutines;
        // Report 1 gets kind 'P'. The control-structure test gives report 2 kind 'Y' and expects
        // an X_PIM structure only for report 1.
        P3109_Definitions().reports[0].cKind = 'P';
    }

    // Builds one layout item at a line and column. Its field number is the column, so items in
    // different columns get different numbers. Every item shares the same length and widths, and
    // only the name, type, position and identification vary.
    static LAYOUT_FIELD_ENTRY item(const std::string& name, char type, int32_t line, int32_t column, char ident = 'N')
    {
        LAYOUT_FIELD_ENTRY e;
        // Blanks every byte first, so character members not set below, such as acCondition, hold
        // spaces. The numeric members listed afterwards are then overwritten one by one.
        std::memset(&e, ' ', sizeof e);
        // At most 10 characters are copied and no terminator is written. "LSTNO" keeps five
        // trailing blanks, and a name of 12 characters loses its last 2.
        std::memcpy(e.acName, name.data(), std::min<size_t>(name.size(), 10));
        e.cType = type;
        e.lLength = 5;
        e.lDecimals = 0;
        // The label width of 6 reappears in the emitted label row "pX_NULL,5,6,0," that the first
        // test compares.
        e.lLabelWidth = 6;
        e.lHeadingWidth = 8;
        e.lValueWidth = 5;
        e.lValueOffset = e.lIdentOffset = e.lRightLabelOffset = e.lWidth = e.lLines = e.lDescriptionWidth = 0;
        e.lLine = line;
        e.lColumn = column;
        e.lFieldNumber = column;
        // 'N' by default. Tests pass 'L' for LSTNO, which gains a label row in X_RptTxt, and 'C'
        // for LSTREG, whose line then gets column-heading routines.
        e.cIdentification = ident;
        e.cOnChange = 'N';
        e.sPushButton = 0;
        e.asHeadingWidths[0] = e.asHeadingWidths[1] = e.asHeadingWidths[2] = 0;
        return e;
    }

    /* A report line command of report 1 with one print-line format. */
    FFC_PARSED_COMMAND& reportLine(const char* command, const std::string& name, const char* kind,
                                   const std::vector<LAYOUT_FIELD_ENTRY>& items)
    {
        // The command's sLine supplies both the record qualifier and the format name, so each
        // report line command gets its own records.
        FFC_PARSED_COMMAND& p = this->command(command);
        set(p, "NAME", name);
        set(p, "REPORT_NUM", "1");
        set(p, "PRINT_CTL", "*NONE");
        // Qualifier of 8 characters: the command line as four digits, then 0 as four digits. It is
        // written without a terminator.
        char qualifier[8];
        const int32_t line = p.sLine, second = 0;
        FIX_LongToDigits(&line, 4, qualifier);
        FIX_LongToDigits(&second, 4, qualifier + 4);
        char format[16];
        std::snprintf(format, sizeof format, "R@F%05d", p.sLine);
        PRTFMT_DATA f;
        std::memset(&f, ' ', sizeof f);
        // Copies only the 8 name characters, not snprintf's terminator. The rest of acFormat stays
        // blank.
        std::memcpy(f.acFormat, format, 8);
        // The kind ("LINE", "HEAD", "LEAD") is copied unterminated into the blank-filled member.
        // strlen assumes it fits acLineKind.
        std::memcpy(f.acLineKind, kind, std::strlen(kind));
        // The format record itself counts no lines, items or conditions; the items follow as
        // separate PRTFLD records.
        f.lFirstLine = f.lLastLine = f.lZero24 = f.lZero28 = f.lItems = f.lItems2 = f.lConditions = 0;
        // The record name is padded to 10 characters, and the key is the command's 10-character
        // name plus the qualifier.
        writeRecord("PRTFMT    ", std::string(p.acName, 10), std::string(qualifier, 8),
                    {{0, std::string(reinterpret_cast<const char*>(&f), sizeof f)}});
        // Items are numbered "0001", "0002", … in the order given, not by column. This lets the
        // first test check that the generator sorts them by column itself.
        int n = 0;
        for (const LAYOUT_FIELD_ENTRY& e : items) {
            char number[16];
            std::snprintf(number, sizeof number, "%04d", ++n);
            writeRecord("PRTFLD    ", format, number, {{0, std::string(reinterpret_cast<const char*>(&e), sizeof e)}});
        }
        return p;
    }

    /* The definition run of a report line command; the routine lines. */
    std::vector<std::string> define(FFC_PARSED_COMMAND& p)
    {
        current(p);
        GEN_MODULE_STATE& g = P3109_State();
        // Only the routine queue is cleared, so the result holds just this command's routine
        // lines. Other queues keep earlier output.
        g.out.queues[kRoutines - 1].clear();
        // Dispatch runs with cSuppress 'Y', and it is set back to 'N' afterwards for later emits
        // in the test. The routine queue is still filled, as the non-empty checks show.
        g.out.cSuppress = 'Y';
        P3109_DispatchCommand();
        g.out.cSuppress = 'N';
        std::vector<std::string> t;
        for (const GEN_QUEUED_LINE& l : g.out.queues[kRoutines - 1])
            t.emplace_back(l.text);
        return t;
    }

    static bool has(const std::vector<std::string>& t, const std::string& text)
    {
        // Whole-line equality, not a substring search.
        return std::find(t.begin(), t.end(), text) != t.end();
    }

    static size_t at(const std::vector<std::string>& t, const std::string& text)
    {
        // Index of the first equal line, or t.size() when none matches. Callers check it against
        // the size before indexing beyond it.
        return static_cast<size_t>(std::find(t.begin(), t.end(), text) - t.begin());
    }
};

TEST_F(Reports, PrintRoutinesTablesSortAndColumnHeadings)
{
    FFC_PARSED_COMMAND& line = reportLine("DEF_LINE", "#RLINE", "LINE",
                                          {item("LSTNAM", 'A', 2, 300), item("TEXT000001", 'T', 2, 260),
                                           item("LSTNO", 'P', 2, 5, 'L'), item("LSTREG", 'A', 2, 40, 'C')});
    // Items are passed in columns 300, 260, 5 and 40, so sorted output must read 5, 40, 260, 300.
    const std::vector<std::string> r = define(line);
    ASSERT_FALSE(r.empty());
    /* the line's items by column as numbers: 5, 40, 260, 300 */
    const size_t fields = at(r, "   static struct X_REPORT_FLD X_RptFld[] = ");
    // Field rows start two lines after the X_RptFld declaration: LSTNO, LSTREG, LSTNAM. The text
    // item TEXT000001 belongs in X_RptTxt instead.
    ASSERT_LT(fields + 5, r.size());
    EXPECT_EQ(r[fields + 2], "      V_FIELD_LSTNO,5,5,0,' ',pX_NULL,5,");
    EXPECT_EQ(r[fields + 3], "      V_FIELD_LSTREG,40,5,0,' ',pX_NULL,5,");
    EXPECT_EQ(r[fields + 4], "      V_FIELD_LSTNAM,300,5,0,' ',pX_NULL,5") << "the last row has no comma";
    const size_t texts = at(r, "   static struct X_REPORT_TXT X_RptTxt[] = ");
    ASSERT_LT(texts + 3, r.size());
    // The first text row is LSTNO's label, with a null pointer filled at run time, column 5 and
    // label width 6. The text item at column 260 follows it.
    EXPECT_EQ(r[texts + 2], "      pX_NULL,5,6,0,") << "the label, filled at run time";
    EXPECT_EQ(r[texts + 3].substr(0, 18), "         U_REPORT_");
    EXPECT_EQ(r[texts + 3].substr(r[texts + 3].size() - 8), ",260,5,0") << "the last row has no comma";
    EXPECT_TRUE(has(r, "   struct X_REPORT_CTL X_RptCtl = {2,0,0,0};")) << "two lines down from the start";
    /* the column headings of the detail line print under the page headings */
    EXPECT_TRUE(has(r, "   struct X_REPORT_CTL X_RptCtl = {1,0,0,0};")) << "heading levels 2 and 3";
    EXPECT_TRUE(has(r, "                0, pX_NULL);")) << "a heading routine has no fields";
    // Tables of report 1 after the definition: one detail entry, three heading entries, and the
    // line total of cluster 0 being the 2 of the items' line.
    const GEN_REPORT_TABLES* tables = P3109_pReportTables(1);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->lines[GEN_LINE_LINE].size(), 1u);
    EXPECT_EQ(tables->lines[GEN_LINE_HEAD2].size(), 3u) << "three heading levels";
    EXPECT_EQ(tables->clusters[0].lLineTotal, 2);
    // The print line is recorded without its leading '#'.
    EXPECT_EQ(P3109_Definitions().reports[0].printLines[0].name, "RLINE");
}

TEST_F(Reports, ControlStructureHasThirtyValuesWithoutThePageField)
{
    P3109_Definitions().reports[1].cKind = 'Y';
    // Report 2 has kind 'Y' and no print lines.
    const std::vector<Line> l = lines([] { P3109_EmitReportStructs(); });
    size_t values = 0;
    bool inside = false;
    // Counts every line at indent 6 from the X_Report_1 header on, expecting 30 values.
    for (const Line& line : l) {
        if (line.text == "static struct X_PIM X_Report_2 = ")
            ADD_FAILURE() << "a report that nothing prints has no structure";
        if (line.text == "static struct X_PIM X_Report_1 = ")
            inside = true;
        if (inside && line.indent == 6)
            ++values;
    }
    EXPECT_EQ(values, 30u);
    EXPECT_TRUE(holdsText(l, "   V_NOT_AVAILABLE, /* Standard Page Number Field */"));
    EXPECT_TRUE(holdsText(l, "   \"\", /* Printer file name */"));
    EXPECT_TRUE(holdsText(l, "   V_NOT_AVAILABLE  /* Other override attributes */"));

    // Once a field REP1PAGE exists, report 1's structure names it as the page number field instead
    // of V_NOT_AVAILABLE.
    field("REP1PAGE", 'P', 5);
    EXPECT_TRUE(
        holdsText(lines([] { P3109_EmitReportStructs(); }), "   V_FIELD_REP1PAGE, /* Standard Page Number Field */"));
}

TEST_F(Reports, RoutinesOfPointThirtySevenAndThePrintingCommands)
{
    // Defines a heading, a break and a detail line in that order, so the routines emitted below
    // can refer to all three.
    FFC_PARSED_COMMAND& head = reportLine("DEF_HEAD", "#RHEAD", "HEAD", {item("LSTREG", 'A', 1, 2, 'L')});
    define(head);
    FFC_PARSED_COMMAND& lead = reportLine("DEF_BREAK", "#RLEAD", "LEAD", {item("LSTREG", 'A', 1, 2)});
    set(lead, "TRIGGER_BY", "L");
    list(lead, "TRIG_FLDS", {"#LSTREG"});
    define(lead);
    FFC_PARSED_COMMAND& line = reportLine("DEF_LINE", "#RLINE", "LINE", {item("LSTNO", 'P', 1, 2)});
    define(line);
    // 5 = 3 slots for the heading plus 1 for the break plus 1 more; the failure message holds the
    // exact split.
    EXPECT_EQ(P3109_State().emit.sTempStoreAreas, 5) << "heading: trigger, second and trailing slots; break: one";

    const std::vector<Line> r = lines([] { P3109_EmitReportRoutines(); });
    EXPECT_TRUE(holdsText(r, "F_VOID_FUNCTION Print_Headings_1 (FUNCTION_STD_ARGS)"));
    EXPECT_TRUE(holdsText(r, "F_VOID_FUNCTION Print_Leading_RLEAD (FUNCTION_STD_ARGS)"));
    EXPECT_TRUE(holdsText(r, "         INSTANCE(ulBreakCountRLEAD) = 0;"));
    EXPECT_TRUE(holdsText(r, "static X_SHORT asRLEAD_Trigger[] ="));
    EXPECT_FALSE(holdsText(r, "X_BREAK_CHECK_EXECUTION")) << "no break subroutine";
    EXPECT_TRUE(holdsText(r, "/* Test for overflow, first call or trigger changes */")) << "a heading without triggers";
    EXPECT_TRUE(holdsText(r, "Print_Leading_RLEAD (FUNCTION_STD_PARMS);"));
    // Emitting all routines leaves the indent at 3, where it started.
    EXPECT_EQ(P3109_State().out.usIndent, 3);

    /* PRINT opens the report first; a name that matches no line writes no call */
    FFC_PARSED_COMMAND& print = command("PRINT");
    // #NOLINE matches no defined line, so exactly one Print_Line_ call is expected.
    list(print, "LINE", {"#RLINE", "#NOLINE"});
    set(print, "REPORT_NUM", "1");
    current(print);
    const std::vector<std::string> p = texts(lines([] { P3109_EmitPrint(); }));
    // Either index is p.size() when the line is absent. printed < p.size() proves the call exists,
    // and opened < printed proves the open exists and comes first.
    const size_t opened = std::find(p.begin(), p.end(), "Open_Report_1 (FUNCTION_STD_PARMS);") - p.begin();
    const size_t printed = std::find(p.begin(), p.end(), "Print_Line_RLINE (FUNCTION_STD_PARMS);") - p.begin();
    EXPECT_LT(opened, printed);
    EXPECT_LT(printed, p.size());
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const std::string& t) { return t.rfind("Print_Line_", 0) == 0; }),
              1);
    // The last emitted line calls the footings of report 1 with argument 2.
    EXPECT_EQ(p.back(), "Print_Footings_1 (2, FUNCTION_STD_PARMS);");

    /* SPACE leaves the indent as it found it */
    FFC_PARSED_COMMAND& space = command("SPACE");
    set(space, "LINES", "3");
    set(space, "REPORT_NUM", "1");
    current(space);
    const std::vector<Line> s = lines([] { P3109_EmitSpaceSkip(); });
    // LINES(3) becomes a loop run three times.
    EXPECT_TRUE(holdsText(s, "for (sLoopCount = 0; sLoopCount < 3; sLoopCount++)"));
    EXPECT_EQ(P3109_State().out.usIndent, 3);
    EXPECT_EQ(P3109_State().out.sDepth, 0);

    /* ENDPRINT of a report that nothing prints cannot run */
    FFC_PARSED_COMMAND& end = command("ENDPRINT");
    set(end, "REPORT_NUM", "2");
    current(end);
    EXPECT_TRUE(holdsText(lines([] { P3109_EmitEndPrint(); }), "               X_TEXT(136),\"ENDPRINT\");"));
}

// A field under a condition prints in a routine of its own that the
// report's print-line table holds under that condition, over the line of
// the items that print always (no spacing of its own); a line whose every
// field has a condition moves to its place in a routine of no items. A
// field's label goes with it; a text prints always.
TEST_F(Reports, FieldsUnderAConditionPrintInRoutinesOfTheirCondition)
{
    // Copies the item and sets its condition name, which must be 10 characters padded with blanks.
    auto under = [](LAYOUT_FIELD_ENTRY e, const char* condition) {
        std::memcpy(e.acCondition, condition, 10);
        return e;
    };
    struct Row {
        const char* name;
        std::vector<LAYOUT_FIELD_ENTRY> items;
        /* per routine of the line: its condition, spacing, items */
        std::vector<std::tuple<std::string, std::string, size_t>> routines;
    };
    const std::string none(10, ' ');
    // RPLAIN has one routine with both items. RMIXED's unconditional routine holds LSTNO and the
    // text, and *CBIG's holds LSTNAM. RLABEL's unconditional routine is empty while *CBIG's holds
    // the field and its label (2). RTWO has routines in first-met order: *CBIG with two fields,
    // then *CSMALL with one.
    const Row rows[] = {
        {"#RPLAIN", {item("LSTNO", 'P', 1, 5), item("LSTNAM", 'A', 1, 20)}, {{none, "{1,0,0,0}", 2}}},
        {"#RMIXED",
         {item("LSTNO", 'P', 1, 5), under(item("LSTNAM", 'A', 1, 20), "*CBIG     "), item("TEXT000001", 'T', 1, 40)},
         {{none, "{1,0,0,0}", 2}, {"*CBIG     ", "{0,0,0,0}", 1}}},
        {"#RLABEL", {under(item("LSTNO", 'P', 1, 5, 'L'), "*CBIG     ")}, {{none, "{1,0,0,0}", 0}, {"*CBIG     ", "{0,0,0,0}", 2}}},
        {"#RTWO",
         {under(item("LSTNO", 'P', 1, 5), "*CBIG     "), under(item("LSTNAM", 'A', 1, 20), "*CSMALL   "),
          under(item("LSTREG", 'A', 1, 40), "*CBIG     ")},
         {{none, "{1,0,0,0}", 0}, {"*CBIG     ", "{0,0,0,0}", 2}, {"*CSMALL   ", "{0,0,0,0}", 1}}},
    };
    GEN_REPORT_TABLES* tables = P3109_pReportTables(1);
    for (const Row& row : rows) {
        // Clears earlier rows' detail entries so the entries compared are this row's alone.
        tables->lines[GEN_LINE_LINE].clear();
        const std::vector<std::string> r = define(reportLine("DEF_LINE", row.name, "LINE", row.items));
        const std::vector<GEN_PRINT_LINE_ENTRY>& entries = tables->lines[GEN_LINE_LINE];
        ASSERT_EQ(entries.size(), row.routines.size()) << row.name;
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& [condition, spacing, items] = row.routines[i];
            EXPECT_EQ(entries[i].condition, condition) << row.name << " " << i;
            const size_t head = at(r, "F_VOID_FUNCTION " + entries[i].routine + " (FUNCTION_STD_ARGS)");
            ASSERT_LT(head + 2, r.size()) << row.name;
            // The spacing {1,0,0,0} sits only on the unconditional routine, and conditioned
            // routines carry {0,0,0,0}.
            EXPECT_EQ(r[head + 2], "   struct X_REPORT_CTL X_RptCtl = " + spacing + ";") << row.name << " " << i;
            size_t printed = 0;
            // Counts field, label and text rows from the routine's header up to its closing "}".
            for (size_t k = head; k < r.size() && r[k] != "}"; ++k)
                printed += r[k].rfind("      V_FIELD_", 0) == 0 || r[k].rfind("      pX_NULL,", 0) == 0 ||
                           r[k].rfind("         U_REPORT_", 0) == 0;
            EXPECT_EQ(printed, items) << row.name << " " << i;
        }
    }
}

// The calls of one print-line table: consecutive entries of one condition
// share one block under its result, so a routine entered under a condition
// is called only when the condition holds; each cluster's condition tests
// come before its first call, ahead of the block. For the whole table the
// block's condition is tested where the block begins; for one cluster
// only its entries.
TEST_F(Reports, ConditionedCallsOfAPrintLineTable)
{
    // Entries are cluster, routine, condition. Cluster 1 has the test condition CNDX, and routines
    // 2 and 3 run under CNDA.
    GEN_REPORT_TABLES tables;
    tables.clusters.resize(2);
    tables.clusters[1].conditions = {"CNDX      "};
    tables.lines[GEN_LINE_LINE] = {{0, "Print_Routine_1", "          "},
                                   {1, "Print_Routine_2", "CNDA      "},
                                   {1, "Print_Routine_3", "CNDA      "},
                                   {0, "Print_Routine_4", "          "}};
    // sNumber of CNDA, or 0 when it is not found. This forms the single block-opening test line
    // expected.
    const GEN_CONDITION* c = P3109_pFindCondition("CNDA      ");
    const std::string test = "if (INSTANCE(X_Cond[" + std::to_string(c ? c->sNumber : 0) + "].chTrue) == YES)";
    const std::vector<std::string> all =
        texts(lines([&] { P3109_WriteConditionRoutineCall(tables, GEN_LINE_LINE, -1); }));
    const size_t first = at(all, "Print_Routine_1 (FUNCTION_STD_PARMS);"), opened = at(all, test),
                 second = at(all, "Print_Routine_2 (FUNCTION_STD_PARMS);"),
                 third = at(all, "Print_Routine_3 (FUNCTION_STD_PARMS);"),
                 fourth = at(all, "Print_Routine_4 (FUNCTION_STD_PARMS);");
    ASSERT_LT(fourth, all.size()) << testing::PrintToString(all);
    EXPECT_LT(first, opened);
    EXPECT_LT(first, at(all, " ")) << "the cluster's tests before the block";
    // Expected trace: test, "{", routine 2, routine 3, "}", routine 4. The two CNDA calls share
    // one block.
    EXPECT_EQ(all.at(opened + 1), "{");
    EXPECT_EQ(second, opened + 2);
    EXPECT_EQ(third, second + 1) << "one block, the cluster tested once";
    EXPECT_EQ(all.at(third + 1), "}");
    EXPECT_EQ(fourth, third + 2);
    EXPECT_EQ(std::count(all.begin(), all.end(), test), 1);

    // Cluster 1 only: routine 1, in cluster 0, is left out, and its conditioned calls still stand
    // in a block.
    const std::vector<std::string> one =
        texts(lines([&] { P3109_WriteConditionRoutineCall(tables, GEN_LINE_LINE, 1); }));
    EXPECT_FALSE(has(one, "Print_Routine_1 (FUNCTION_STD_PARMS);"));
    const size_t block = at(one, test), two = at(one, "Print_Routine_2 (FUNCTION_STD_PARMS);");
    ASSERT_LT(two, one.size()) << testing::PrintToString(one);
    EXPECT_EQ(one.at(block - 1), " ") << "the cluster's tests end with a blank line";
    EXPECT_EQ(two, block + 2) << "a cluster's conditioned calls stand in the condition's block";
    EXPECT_EQ(one.at(two + 1), "Print_Routine_3 (FUNCTION_STD_PARMS);");
    EXPECT_EQ(one.at(two + 2), "}");
    // No heading entries exist, so nothing is written.
    EXPECT_TRUE(texts(lines([&] { P3109_WriteConditionRoutineCall(tables, GEN_LINE_HEAD, -1); })).empty());

    /* a cluster met inside another cluster's block of the same condition:
       its tests stand outside the block, and its call gets a block of its own */
    GEN_REPORT_TABLES next;
    next.clusters.resize(3);
    next.clusters[2].conditions = {"CNDY      "};
    // Both entries run under CNDA but belong to different clusters. The block of cluster 1 must
    // close before cluster 2's tests, so the CNDA test and "}" each appear twice.
    next.lines[GEN_LINE_LINE] = {{1, "Print_Routine_2", "CNDA      "}, {2, "Print_Routine_5", "CNDA      "}};
    const std::vector<std::string> both =
        texts(lines([&] { P3109_WriteConditionRoutineCall(next, GEN_LINE_LINE, -1); }));
    const size_t routine2 = at(both, "Print_Routine_2 (FUNCTION_STD_PARMS);"),
                 routine5 = at(both, "Print_Routine_5 (FUNCTION_STD_PARMS);");
    ASSERT_LT(routine5, both.size()) << testing::PrintToString(both);
    EXPECT_EQ(both.at(routine2 + 1), "}") << "the first block ends before the next cluster's tests";
    EXPECT_EQ(both.at(routine5 - 2), test);
    EXPECT_EQ(std::count(both.begin(), both.end(), test), 2);
    EXPECT_EQ(std::count(both.begin(), both.end(), "}"), 2);
}

TEST_F(Reports, ClusterLimitAndKeepValues)
{
    // With the clusters already at GEN_PRINT_CLUSTERS_MAX, defining another line adds none and
    // issues one message naming PRINT CLUSTERS.
    GEN_REPORT_TABLES* tables = P3109_pReportTables(1);
    tables->clusters.resize(GEN_PRINT_CLUSTERS_MAX);
    define(reportLine("DEF_LINE", "#RFULL", "LINE", {item("LSTNO", 'P', 1, 2)}));
    EXPECT_EQ(tables->clusters.size(), GEN_PRINT_CLUSTERS_MAX);
    ASSERT_EQ(issuedMessages().size(), 1u);
    EXPECT_NE(issuedMessages().at(0).find("PRINT CLUSTERS"), std::string::npos) << issuedMessages().at(0);

    FFC_PARSED_COMMAND& keep = command("KEEP_MAX");
    list(keep, "OF_FIELD", {"#LSTNO"});
    set(keep, "IN_FIELD", "#LSTNO");
    list(keep, "BY_FIELD", {"#LSTREG"});
    // With no row loop open, KEEP_MAX is refused with PRC1192 and only its prologue is emitted.
    current(keep);
    /* outside a loop that counts rows it is refused: only its prologue stands */
    EXPECT_FALSE(has(texts(lines([] { P3109_EmitKeep(); })), "if ( ( lSelectLoopCount == 1 )"));
    EXPECT_NE(checked::Last(issuedMessages()).find("PRC1192 F KEEP_MAX"), std::string::npos)
        << checked::Last(issuedMessages());
    /* inside the row loop of a SELECT */
    P3109_PushBlock(true, false, false);
    // Marks the block just pushed as a SELECT row loop. sBlockDepth indexes it after the push, and
    // PopBlock below undoes it.
    P3109_State().blocks[static_cast<size_t>(P3109_State().sBlockDepth)].fSelectLoop = true;
    const std::vector<std::string> k = texts(lines([] { P3109_EmitKeep(); }));
    P3109_PopBlock();
    EXPECT_TRUE(has(k, "if ( ( lSelectLoopCount == 1 )"));
    // The maximum is reset to -1.7976931348623157E+308, the lowest double, so the first value
    // compared always replaces it.
    const size_t reset = at(k, "INSTANCE(dWorkMaximum_1) = -1.7976931348623157E+308;");
    EXPECT_LT(reset, k.size());
    // A break on LSTREG compares the field with its previous value, kept in work area
    // fchPrevLSTREG_2.
    EXPECT_TRUE(has(
        k,
        "   || ( memcmp( pX_Fld[V_FIELD_LSTREG].pField, INSTANCE(fchPrevLSTREG_2), BYTE_LEN_V_FIELD_LSTREG ) != 0 )"));
    EXPECT_TRUE(has(
        k, "if (INSTANCE(dWorkDouble) > INSTANCE(dWorkMaximum_1)) INSTANCE(dWorkMaximum_1) = INSTANCE(dWorkDouble);"));
    // Flags that the emitted code uses the dWorkDouble work field.
    EXPECT_EQ(P3109_State().emit.cWorkDouble, 'Y');
    EXPECT_EQ(P3109_State().out.usIndent, 3);
}

/* KEEP_ by keys whose storage holds more than their value: C compares a
** varying text by its value and state (its storage holds a pointer, a new
** one for each value) and keeps a value of its own; short characters up to
** their length. C# keeps a date in a date structure of its own and copies
** and compares it whole (its previous value was a byte array the date's
** object was copied into). */
TEST_F(Reports, KeepByKeysOfTheExtendedKinds)
{
    // 'H' is compared by state and X_VAR_VarChar_Compare, 'U' by sLength, and 'E' by memcmp in C,
    // as the checks below show.
    field("LSTTXT", 'H', 40);
    field("LSTSHT", 'U', 10);
    field("LSTDAT", 'E', 10);
    FFC_PARSED_COMMAND& keep = command("KEEP_TOTAL");
    list(keep, "OF_FIELD", {"#LSTNO"});
    set(keep, "IN_FIELD", "#LSTNO");
    list(keep, "BY_FIELD", {"#LSTTXT", "#LSTSHT", "#LSTDAT"});
    current(keep);
    // Emits KEEP_TOTAL inside a SELECT row loop. It is called once for C and once for C#.
    auto emitted = [this] {
        P3109_PushBlock(true, false, false);
        P3109_State().blocks[static_cast<size_t>(P3109_State().sBlockDepth)].fSelectLoop = true;
        const std::vector<std::string> k = texts(lines([] { P3109_EmitKeep(); }));
        P3109_PopBlock();
        return k;
    };
    const std::vector<std::string> c = emitted();
    EXPECT_TRUE(has(c, "   || ( ( ((X_FLD_CHAR*)( pX_Fld[V_FIELD_LSTTXT].pField ))->bFieldState != "
                       "((X_FLD_CHAR*)( INSTANCE(fchPrevLSTTXT_2) ))->bFieldState ) || ( X_VAR_VarChar_Compare( "
                       "pX_Ids, pX_Pro, pX_Fun, ((X_FLD_CHAR*)( pX_Fld[V_FIELD_LSTTXT].pField )), ((X_FLD_CHAR*)( "
                       "INSTANCE(fchPrevLSTTXT_2) )) ) != 0 ) )"))
        << testing::PrintToString(c);
    EXPECT_TRUE(has(c, "X_VAR_VarChar_Assign( pX_Ids, pX_Pro, pX_Fun, ((X_FLD_CHAR*)( pX_Fld[V_FIELD_LSTTXT].pField )), "
                       "((X_FLD_CHAR*)( INSTANCE(fchPrevLSTTXT_2) )) );"));
    // The varying text is assigned by value, never by copying its storage.
    EXPECT_FALSE(has(c, "memcpy( INSTANCE(fchPrevLSTTXT_2), pX_Fld[V_FIELD_LSTTXT].pField, BYTE_LEN_V_FIELD_LSTTXT );"));
    bool shortByLength = false;
    for (const std::string& l : c)
        shortByLength = shortByLength || l.find("((X_FLD_SHORT_CHAR*)( pX_Fld[V_FIELD_LSTSHT].pField ))->sLength != "
                                                "((X_FLD_SHORT_CHAR*)( INSTANCE(fchPrevLSTSHT_3) ))->sLength") !=
                                                     std::string::npos;
    EXPECT_TRUE(shortByLength) << testing::PrintToString(c);
    /* a date's bytes are its whole value in C */
    EXPECT_TRUE(has(c, "   || ( memcmp( pX_Fld[V_FIELD_LSTDAT].pField, INSTANCE(fchPrevLSTDAT_4), BYTE_LEN_V_FIELD_LSTDAT ) != 0 )"));

    // Switched to C# for one emit and set back to C afterwards.
    P3109_State().cTarget = GEN_TARGET_CSHARP;
    const std::vector<std::string> cs = emitted();
    P3109_State().cTarget = GEN_TARGET_C;
    EXPECT_TRUE(has(cs, "DqooDef.X_CPYBYTES( pGlobal1.fchPrevLSTDAT_8, pX_Fld[V_FIELD_LSTDAT].pField, BYTE_LEN_V_FIELD_LSTDAT );"))
        << testing::PrintToString(cs);
    bool structure = false;
    // The C# previous value of the date must be a work field whose structure is X_FLD_DATE; in
    // this second emit it is named fchPrevLSTDAT_8.
    for (const GEN_EMITTED_WORK_FIELD& w : P3109_State().emit.workFields)
        structure = structure || (w.name == "fchPrevLSTDAT_8" && w.csStructure == "X_FLD_DATE");
    EXPECT_TRUE(structure) << "the C# previous value of a date is a date structure";
}

}  // namespace
}  // namespace emitters_test
