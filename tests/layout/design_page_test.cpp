// The page of a report line being designed holds a bounded number of items
// (200 field entries). The designed line's items always have their place on
// it, since its field list and text map are written back from the page; a
// line chosen to be shown beside it takes its place only where all its items
// fit, and is left off the page whole, with a word, otherwise. (The items of
// the shown lines were once taken first and the designed line's cut at the
// page's end: a DEF_LINE of 100 fields designed below two shown lines of
// 100 was written back as FIELDS(), every field lost; and a heading line of
// 100 fields under column headings, four field-table rows each, lost its
// last 25 fields when one of them was moved.)
#include "layout/design_fixture.h"

namespace {

using design_test::DesignSession;

// DEFINE commands of n fields #<prefix>001 ..., each one character long,
// with a column heading when one is given.
std::vector<std::string> Fields(char prefix, int n, bool heading)
{
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "%c%03d", prefix, i);
        out.push_back(std::string("DEFINE FIELD(#") + name + ") TYPE(*CHAR) LENGTH(1)" +
                      (heading ? std::string(" COLHDG('H") + (name + 1) + "')" : ""));
    }
    return out;
}

std::string FieldList(char prefix, int n)
{
    std::string list;
    for (int i = 1; i <= n; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "#%c%03d", prefix, i);
        list += (list.empty() ? "" : " ") + std::string(name);
    }
    return list;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(DesignSession, TheDesignedLineAlwaysHasItsPlaceOnThePage)
{
    // DSNPG1: three detail lines of 100 fields (commands 103 to 105);
    // DSNPG2: a heading line of 100 fields under column headings (103),
    // laid out across the report on lines 3 to 6, 7 to 10 and 11 to 14;
    // DSNPG3: a detail line (command 154) of 100 fields and 50 texts on its
    // fifth line, and one more field to add to it.
    std::vector<std::string> lines = Fields('F', 100, false);
    lines.insert(lines.begin(), "FUNCTION OPTIONS(*DIRECT)");
    lines.push_back("DEF_REPORT REPORT_NUM(1) FORMSIZE(66 198) OVERFLOW(60)");
    for (int n = 1; n <= 3; ++n)
        lines.push_back("DEF_LINE NAME(#DSNL" + std::to_string(n) + ") FIELDS(" + FieldList('F', 100) +
                        ") IDENTIFY(*NOID) SPACE_BEF(1)");
    lines.insert(lines.end(), {"PRINT LINE(#DSNL1)", "PRINT LINE(#DSNL2)", "PRINT LINE(#DSNL3)", "ENDPRINT", "RETURN"});
    design_test::AddFunction(env, process, "DSNPG1", lines);
    lines = Fields('G', 100, true);
    lines.insert(lines.begin(), "FUNCTION OPTIONS(*DIRECT)");
    lines.insert(lines.end(), {"DEF_REPORT REPORT_NUM(1) FORMSIZE(66 198) OVERFLOW(60)",
                               "DEF_HEAD NAME(#DSNH1) FIELDS(" + FieldList('G', 100) + ") IDENTIFY(*COLHDG)",
                               "DEF_LINE NAME(#DSNL1) FIELDS(#G001) SPACE_BEF(1)", "PRINT LINE(#DSNL1)", "ENDPRINT",
                               "RETURN"});
    design_test::AddFunction(env, process, "DSNPG2", lines);
    lines = Fields('F', 100, false);
    const std::vector<std::string> more = Fields('G', 51, false);
    lines.insert(lines.end(), more.begin(), more.end());
    lines.insert(lines.begin(), "FUNCTION OPTIONS(*DIRECT)");
    std::string texts;
    for (int k = 1; k <= 50; ++k)
        texts += "('x' 5 " + std::to_string(2 * k) + ") ";
    lines.insert(lines.end(), {"DEF_REPORT REPORT_NUM(1) FORMSIZE(66 198) OVERFLOW(60)",
                               "DEF_LINE NAME(#DSNL1) FIELDS(" + FieldList('F', 100) + ") IDENTIFY(*NOID) TEXTS(" +
                                   texts + ")",
                               "PRINT LINE(#DSNL1)", "ENDPRINT", "RETURN"});
    design_test::AddFunction(env, process, "DSNPG3", lines);
    // One more field typed for a line whose command lists 100 fields (the
    // most its FIELDS parameter takes): refused before it is placed, so
    // that the list written back passes the next check.
    const std::string adding = "command FI\nfield G001 N\n";

    struct Row {
        const char* what;
        const char* function;
        std::string script;  // after "report 1"
        int command;         // the command written back
        size_t fields;       // the fields of its list
        std::string told;    // what the user is told, or ""
        const char* present; // a field in the list
        const char* absent;  // a field not in it, or ""
    };
    const std::string spacing = "command SP\nspacing 2 1\ncommand E\nleave 1\nlines end\n";
    const std::string notShown = "The page cannot hold the items of ";
    const Row rows[] = {
        {"the third line designed, the first two shown: the second is left off", "DSNPG1",
         "lines 1=X 2=X 3=1\n" + spacing, 105, 100,
         notShown + "DEF_LINE #DSNL2 beside those of the line designed: it is not shown.", "#F100", ""},
        {"the second line designed, the first shown: both fit", "DSNPG1", "lines 1=X 2=1\n" + spacing, 104, 100, "",
         "#F100", ""},
        {"a heading line of 100 fields under column headings, one moved", "DSNPG2",
         "lines 1=1\ncommand M\ncommand MS 3 2\ncommand MT 16 2\ncommand E\nleave 1\nlines end\n", 103, 100, "",
         "#G100", ""},
        {"a line of 100 fields and 50 texts given one more field: it is not added", "DSNPG3",
         "lines 1=1\n" + adding + spacing,
         154, 100, "The line's command lists 100 fields, as many as its field list takes: G001 is not added.", "#F100",
         "#G001"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        changed.clear();
        Run(row.function, 'R', "report 1\n" + row.script);
        ASSERT_FALSE(script->failed()) << script->failure();
        EXPECT_EQ(script->unused(), 0u);
        ASSERT_EQ(changed.count(row.command), 1u) << output;
        const std::string written = changed.at(row.command).at(9401);
        EXPECT_EQ(Count(written, "(#"), row.fields) << written;
        EXPECT_NE(written.find(std::string("(") + row.present + " "), std::string::npos) << written;
        if (*row.absent)
            EXPECT_EQ(written.find(std::string("(") + row.absent + " "), std::string::npos) << written;
        const std::string all = output + errorOutput;
        if (row.told.empty()) {
            EXPECT_EQ(all.find(notShown), std::string::npos) << all;
            continue;
        }
        EXPECT_EQ(Count(all, row.told), 1u) << all;
    }
}

// A screen command lists at most 100 fields (its FIELDS parameter takes no
// more): a field typed for a screen that shows 100 is refused, with a word
// naming it, and nothing is written back that the next check would refuse.
TEST_F(DesignSession, AScreenOfAHundredFieldsTakesNoMore)
{
    std::vector<std::string> lines = Fields('F', 100, false);
    const std::vector<std::string> more = Fields('G', 1, false);
    lines.insert(lines.end(), more.begin(), more.end());
    lines.insert(lines.begin(), "FUNCTION OPTIONS(*DIRECT)");
    lines.insert(lines.end(),
                 {"DISPLAY FIELDS(" + FieldList('F', 100) + ") IDENTIFY(*NOID) DESIGN(*ACROSS)", "RETURN"});
    design_test::AddFunction(env, process, "DSNSC1", lines);
    Run("DSNSC1", 'S', "screen 1\ncommand FI\nfield G001 N\ncommand E\nleave 1\nscreen end\n");
    ASSERT_FALSE(script->failed()) << script->failure() << output;
    EXPECT_EQ(script->unused(), 0u);
    EXPECT_EQ(errors, 0) << output;
    const std::string all = output + errorOutput;
    EXPECT_EQ(Count(all, "The screen's field list holds 100 fields, as many as it takes: G001 is not added."), 1u)
        << all;
    for (const auto& [command, components] : changed)
        for (const auto& [component, value] : components)
            EXPECT_EQ(value.find("#G001"), std::string::npos) << command << " " << component << " " << value;
}

}  // namespace
