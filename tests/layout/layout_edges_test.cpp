// The automatic layout at the edges of the line: a screen field whose last
// character stands in the last column (its closing attribute position on
// the next line's first) fits, one column further it runs past the end of
// the line; a report line whose fields fill its width exactly keeps them
// all on one line.
#include "layout_fixture.h"

namespace layout_test {
namespace {

using checker_test::OnLine;

class LayoutEdges : public LayoutJob {
protected:
    // The entries of the first format of a command, in order.
    std::vector<LAYOUT_FIELD_ENTRY> entries(const char* formatKind, const char* fieldKind, const char* command)
    {
        std::vector<LAYOUT_FIELD_ENTRY> out;
        const auto formats = records(formatKind, command);
        if (formats.empty())
            return out;
        const std::string format(formats[0].acData, 8);
        for (const FFC_WORK_RECORD& r : records(fieldKind, format))
            out.push_back(Entry(r));
        return out;
    }
};

// #ORDREF is 10 characters: at column 71 its last character stands in
// column 80, the last of the screen; at 72 it would need column 81.
TEST_F(LayoutEdges, AScreenFieldEndingInTheLastColumnFits)
{
    addFunction("DEMOSCR", "EDGE80", {"DISPLAY FIELDS((#ORDREF *L5 *P71 *NOID))", "RETURN"});
    addFunction("DEMOSCR", "EDGE81", {"DISPLAY FIELDS((#ORDREF *L5 *P72 *NOID))", "RETURN"});
    addFunction("DEMOSCR", "SHARE13", {"DISPLAY FIELDS((#ORDREF *L5 *P2 *NOID) (#ORDCODE *L5 *P13 *NOID))", "RETURN"});
    addFunction("DEMOSCR", "SHARE12", {"DISPLAY FIELDS((#ORDREF *L5 *P2 *NOID) (#ORDCODE *L5 *P12 *NOID))", "RETURN"});
    check("EDGE80");
    EXPECT_EQ(ids(), std::vector<std::string>{});
    auto placed = entries("RCDFMT", "RCDFLD", "DISPLAY");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].lLine, 5);
    EXPECT_EQ(placed[0].lColumn, 71);

    checkAgain("EDGE81");
    const std::vector<std::string> past = ids();
    ASSERT_EQ(past.size(), 1u) << ::testing::PrintToString(past);
    EXPECT_EQ(past[0].substr(0, 7), "PRC0081");
    placed = entries("RCDFMT", "RCDFLD", "DISPLAY");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].lColumn, 72) << "a fixed field is placed all the same";

    /* two fields on one line: #ORDREF from 2 to 11 closes at 12, where
       #ORDCODE at 13 opens: they share that attribute position; at 12 its
       opening position would be #ORDREF's last character */
    checkAgain("SHARE13");
    EXPECT_EQ(ids(), std::vector<std::string>{});
    placed = entries("RCDFMT", "RCDFLD", "DISPLAY");
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].lColumn, 13);
    checkAgain("SHARE12");  /* the field as the dictionary names it */
    EXPECT_EQ(ids(), (std::vector<std::string>{"PRC0082 ORDCODE", "PRC0084 DISPLAY"}));
}

// A report of 17 columns: #ORDREF (10) from column 2 to 11, one column
// between, #ORDCODE (5) from 13 to 17: the line is full and both stand on
// it; at 16 columns #ORDCODE no longer fits beside it.
TEST_F(LayoutEdges, AReportLineFilledToItsWidth)
{
    addFunction("DEMOSCR", "RPT17",
                {"DEF_REPORT REPORT_NUM(1) FORMSIZE(66 17) OVERFLOW(60)",
                 "DEF_LINE NAME(#LINEA) FIELDS(#ORDREF #ORDCODE) IDENTIFY(*NOID)", "PRINT LINE(#LINEA)", "ENDPRINT",
                 "RETURN"});
    addFunction("DEMOSCR", "RPT16",
                {"DEF_REPORT REPORT_NUM(1) FORMSIZE(66 16) OVERFLOW(60)",
                 "DEF_LINE NAME(#LINEA) FIELDS(#ORDREF #ORDCODE) IDENTIFY(*NOID)", "PRINT LINE(#LINEA)", "ENDPRINT",
                 "RETURN"});
    check("RPT17");
    EXPECT_EQ(ids(), std::vector<std::string>{});
    auto items = entries("PRTFMT", "PRTFLD", "DEF_LINE");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].lLine, 1);
    EXPECT_EQ(items[0].lColumn, 2);
    EXPECT_EQ(items[1].lLine, 1);
    EXPECT_EQ(items[1].lColumn, 13);

    checkAgain("RPT16");
    items = entries("PRTFMT", "PRTFLD", "DEF_LINE");
    const bool oneLine = items.size() == 2 && items[1].lLine == 1 && ids().empty();
    EXPECT_FALSE(oneLine) << "16 columns do not hold both fields on one line";
}

// A field identified by its description stands after the description and
// its prompt dots: value offset = description width + 7, entry width =
// value width + description width + 7 ("Order reference", 15 characters,
// made even: 16).
TEST_F(LayoutEdges, ADescribedFieldStandsAfterItsDescription)
{
    addFunction("DEMOSCR", "DESC1", {"DISPLAY FIELDS((#ORDREF *L5 *P2 *DESC))", "RETURN"});
    check("DESC1");
    EXPECT_EQ(ids(), std::vector<std::string>{});
    const auto placed = entries("RCDFMT", "RCDFLD", "DISPLAY");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].cIdentification, 'D');
    EXPECT_EQ(placed[0].lDescriptionWidth, 16);
    EXPECT_EQ(placed[0].lValueOffset, 16 + 7);
    EXPECT_EQ(placed[0].lWidth, 10 + 16 + 7);
}

// The ninth report, the last there is, takes its own width from its
// DEF_REPORT as the first does.
TEST_F(LayoutEdges, TheNinthReportTakesItsWidth)
{
    addFunction("DEMOSCR", "RPT9",
                {"DEF_REPORT REPORT_NUM(9) FORMSIZE(66 17) OVERFLOW(60)",
                 "DEF_LINE NAME(#LINE9) REPORT_NUM(9) FIELDS(#ORDREF #ORDCODE) IDENTIFY(*NOID)",
                 "PRINT LINE(#LINE9) REPORT_NUM(9)", "ENDPRINT REPORT_NUM(9)", "RETURN"});
    check("RPT9");
    EXPECT_EQ(ids(), std::vector<std::string>{});
    const auto items = entries("PRTFMT", "PRTFLD", "DEF_LINE");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].lLine, 1);
    EXPECT_EQ(items[1].lColumn, 13);
    const auto formats = records("PRTFMT", "DEF_LINE");
    ASSERT_EQ(formats.size(), 1u);
}

// Every finding of a report line carries its own value alone, blank after
// it: nothing of an earlier, longer text is left behind. A column given
// outside the report (1 to 132), or line 0, is refused as it stands
// (PRC0133), before it is turned into a buffer index, where column 133 of
// line 1 would be column 1 of line 2: a field at column 0 (after PRC0132),
// past the width (133, 999), at line 0 (after PRC0131). A line past the
// overflow line 60 is on page 2, off the report's only page (PRC0187):
// line 61 column 5 is index 60 x 132 + 5 = 7,925, past the page's 7,920;
// line 250 likewise, without an internal error for its index of 32,870.
// Line 60 column 123 is the page's last place for 10 characters; from
// column 124 their end (index 7,921) is on page 2 (PRC0133). #ORDREF (10 characters) at column
// 124 runs past the line's end (PRC0135) and is not placed; a field after
// it at line 2, column 1, lies on no character of it (the field list gives
// each name with its national character).
TEST_F(LayoutEdges, AReportFindingCarriesOnlyItsOwnValue)
{
    struct Row {
        const char* fields;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"(#ORDREF *L250 *P2)", {"PRC0187 #ORDREF", "PRC0084 DEF_LINE"}},
        {"(#ORDNOTE *P5) (#ORDQTY *L2)",
         {"PRC0131 #ORDNOTE", "PRC0133 #ORDNOTE", "PRC0132 #ORDQTY", "PRC0133 #ORDQTY", "PRC0084 DEF_LINE"}},
        {"(#ORDREF *L1 *P133)", {"PRC0133 #ORDREF", "PRC0084 DEF_LINE"}},
        {"(#ORDREF *L1 *P999)", {"PRC0133 #ORDREF", "PRC0084 DEF_LINE"}},
        {"(#ORDREF *L61 *P2)", {"PRC0187 #ORDREF", "PRC0084 DEF_LINE"}},
        {"(#ORDREF *L61 *P5)", {"PRC0187 #ORDREF", "PRC0084 DEF_LINE"}},
        {"(#ORDREF *L999 *P132)", {"PRC0187 #ORDREF", "PRC0084 DEF_LINE"}},
        {"(#ORDREF *L60 *P123)", {}},
        {"(#ORDREF *L60 *P124)", {"PRC0133 #ORDREF", "PRC0084 DEF_LINE"}},
        {"(#ORDREF *L1 *P124) (#ORDCODE *L2 *P1)", {"PRC0135 #ORDREF", "PRC0084 DEF_LINE"}},
        {"(#ORDREF *L1 *P123) (#ORDCODE *L2 *P1)", {}},
    };
    int n = 0;
    for (const Row& row : rows)
        addFunction("DEMOSCR", "SLOT" + std::to_string(++n),
                    {"DEF_REPORT REPORT_NUM(1) FORMSIZE(66 132) OVERFLOW(60)",
                     std::string("DEF_LINE NAME(#LINEA) FIELDS(") + row.fields + ") IDENTIFY(*NOID)",
                     "PRINT LINE(#LINEA)", "ENDPRINT", "RETURN"});
    n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fields);
        const std::string name = "SLOT" + std::to_string(++n);
        n == 1 ? check(name) : checkAgain(name);
        EXPECT_EQ(ids(), row.expected);
    }
}

// A report 1,200 columns wide takes a field at column 1,100 where it is
// given (a position past 999 was taken as 999), and its last column, 1,191,
// for #ORDREF of 10 characters; one past the width is refused (PRC0133).
TEST_F(LayoutEdges, AColumnPast999OfAWideReportIsWhereItIsGiven)
{
    addFunction("DEMOSCR", "WIDE1",
                {"DEF_REPORT REPORT_NUM(1) FORMSIZE(20 1200) OVERFLOW(20)",
                 "DEF_LINE NAME(#LINEA) FIELDS((#ORDREF *L1 *P1100) (#ORDCODE *L2 *P1191)) IDENTIFY(*NOID)",
                 "PRINT LINE(#LINEA)", "ENDPRINT", "RETURN"});
    addFunction("DEMOSCR", "WIDE2",
                {"DEF_REPORT REPORT_NUM(1) FORMSIZE(20 1200) OVERFLOW(20)",
                 "DEF_LINE NAME(#LINEA) FIELDS((#ORDREF *L1 *P1201)) IDENTIFY(*NOID)", "PRINT LINE(#LINEA)",
                 "ENDPRINT", "RETURN"});
    check("WIDE1");
    EXPECT_EQ(ids(), std::vector<std::string>{});
    const auto items = entries("PRTFMT", "PRTFLD", "DEF_LINE");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].lColumn, 1100);
    EXPECT_EQ(items[1].lLine, 2);
    EXPECT_EQ(items[1].lColumn, 1191);
    checkAgain("WIDE2");
    EXPECT_EQ(ids(), (std::vector<std::string>{"PRC0133 #ORDREF", "PRC0084 DEF_LINE"}));
}

// A field's stored attribute lists hold at most ten 4-character codes each.
// A list of eleven is refused by name where a screen or a report lays the
// field out (it was shown without the eleventh); blanks after the tenth code
// are no code.
TEST_F(LayoutEdges, AStoredListOfMoreThanTenAttributesIsRefusedByName)
{
    const std::string ten = "AB  ME  MF  M10 M11 VN  FE  LC  GRN WHT ";
    struct Row {
        std::string input, output;
        bool report;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {ten, "", false, {}},
        {ten + "        ", "", false, {}},
        // the screen's one field refused, no record format is made (PRC0321)
        {ten + "RED ", "", false, {"PRC0086 ORDREF", "PRC0321 ", "PRC0084 DISPLAY"}},
        {"", "LC  LC  LC  LC  LC  LC  LC  LC  LC  LC  LC  ", false, {"PRC0087 ORDREF", "PRC0321 ", "PRC0084 DISPLAY"}},
        {"", "LC  LC  LC  LC  LC  LC  LC  LC  LC  LC  LC  ", true, {"PRC0087 ORDREF", "PRC0084 DEF_LINE"}},
    };
    addFunction("DEMOSCR", "ATTRS", {"DISPLAY FIELDS((#ORDREF *L5 *P2 *NOID))", "RETURN"});
    addFunction("DEMOSCR", "ATTRR",
                {"DEF_REPORT REPORT_NUM(1) FORMSIZE(66 132) OVERFLOW(60)",
                 "DEF_LINE NAME(#LINEA) FIELDS(#ORDREF) IDENTIFY(*NOID)", "PRINT LINE(#LINEA)", "ENDPRINT", "RETURN"});
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE("input '" + row.input + "' output '" + row.output + "'" + (row.report ? " report" : ""));
        if (!first) {
            // the field is changed between checks: the last check's build and
            // connection end first
            if (buildStarted)
                DQOO_FCC_EndBuild(handle());
            buildStarted = false;
            P3100_SetBuildHandle(nullptr);
            SSQL_Disconnect();
        }
        exec(("UPDATE QV_F03 SET X03IAT = '" + row.input + "', X03OAT = '" + row.output +
              "' WHERE X03P_I = 'DEM' AND X03FLD = 'ORDREF'")
                 .c_str());
        check(row.report ? "ATTRR" : "ATTRS");
        first = false;
        EXPECT_EQ(ids(), row.expected);
    }
}

}  // namespace
}  // namespace layout_test
