// The action bar of DEMODSN (X20MUS 'A') with choice sets of every shape:
// the check's automatic layout places DSNEDT's first screen below the lines
// the bar takes, and the screen design step draws the bar, its separator,
// the title and the fields of that screen without one standing over another.
#include <string>
#include <vector>

#include "layout/design_fixture.h"

namespace {

using design_test::Blank;
using design_test::DesignSession;
using design_test::Line;

// The bar line of 80 that holds the given choices (number, text): choice k
// of a line at column 13 * (k - 1) + 1.
std::string BarLine(const std::vector<std::pair<int, std::string>>& choices)
{
    std::string line(80, ' ');
    for (const auto& [number, text] : choices)
        line.replace(static_cast<size_t>(13 * ((number - 1) % 6)), text.size(), text);
    return line;
}

std::vector<std::pair<int, std::string>> Choices(int first, int last)
{
    std::vector<std::pair<int, std::string>> out;
    for (int n = first; n <= last; ++n)
        out.emplace_back(n, "C" + std::to_string(n));
    return out;
}

TEST_F(DesignSession, FieldsStandBelowTheActionBarTheDesignStepDraws)
{
    struct Row {
        const char* what;
        std::vector<int> numbers;  // the process's choices
        bool helpProcess;          // HELP$$AB exists: Help follows the last choice
        std::vector<std::string> bar;  // lines 1 .. of the image down to the separator
        int titleLine;             // the design step's title line
        int firstFieldLine;        // "Order ref": layout line 2 below the title line and the reserved lines
    };
    const std::string separator = Line({{3, std::string(78, '-')}});
    // Reserved lines: by the count 2 (up to 6), 3 (7 to 12), 4 (above 12);
    // at least the bar lines drawn (by number, Help included) and the
    // separator. The first field stands at the reserved lines plus 3 (the
    // title line, and layout line 2), the title at the bar lines plus 2.
    const Row rows[] = {
        {"choices 1 and 13: three bar lines, four reserved (two by count)", {1, 13}, true,
         {BarLine({{1, "C1"}}), Blank(80), BarLine({{13, "C13"}, {14, "Help"}}), separator}, 5, 7},
        {"choices 1 to 6 without help process: one bar line, two reserved", {1, 2, 3, 4, 5, 6}, false,
         {BarLine(Choices(1, 6)), separator}, 3, 5},
        {"choices 1 to 6 and Help: two bar lines, three reserved (two by count)", {1, 2, 3, 4, 5, 6}, true,
         {BarLine(Choices(1, 6)), BarLine({{7, "Help"}}), separator}, 4, 6},
        {"choices 1 to 12 and Help: three bar lines, four reserved (three by count)",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true,
         {BarLine(Choices(1, 6)), BarLine(Choices(7, 12)), BarLine({{13, "Help"}}), separator}, 5, 7},
        {"choices 1 to 18: no room for Help, four reserved", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         true, {BarLine(Choices(1, 6)), BarLine(Choices(7, 12)), BarLine(Choices(13, 18)), separator}, 5, 7},
        {"choices -1, 0 and 13: counted all, shown 13 and Help, four reserved (two by count)", {-1, 0, 13}, true,
         {Blank(80), Blank(80), BarLine({{13, "C13"}, {14, "Help"}}), separator}, 5, 7},
        {"choice 19 alone: off the bar, no room for Help, no bar, two reserved by count", {19}, true, {}, 1, 5},
        {"no choices, no help process: no bar, two reserved by count", {}, false, {}, 1, 5},
        {"Help alone as choice 1: one bar line, two reserved", {}, true, {BarLine({{1, "Help"}}), separator}, 3, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string sql = "DELETE FROM QV_F71 WHERE X71MOD = 'DEMODSN';";
        for (int n : row.numbers)
            sql += "INSERT INTO QV_F71 (X71P_I, X71MOD, X71PLN, X71BNO, X71BDS) VALUES ('DEM', 'DEMODSN', 'ENG', " +
                   std::to_string(n) + ", 'C" + std::to_string(n) + "');";
        sql += "DELETE FROM QV_F20 WHERE X20MOD = 'HELP$$AB';";
        if (row.helpProcess)
            sql += "INSERT INTO QV_F20 (X20P_I, X20MOD, X20MUS, X20RCL, X20SP1) VALUES ('DEM', 'HELP$$AB', ' ', 'L', '');";
        ASSERT_TRUE(env.execOutside(sql.c_str()));
        Run("DSNEDT", 'S', "screen 1\nshow\ncommand E\nleave 1\nscreen end\n");
        ASSERT_FALSE(script->failed()) << script->failure() << output;
        EXPECT_EQ(errors, 0) << output;
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        const std::vector<std::string>& image = shown[0];
        // Each drawn line's attribute code takes the cell before it: the
        // last column of a choice line holds the next choice line's code 2
        // (shown "~"), that of the separator the title line's code 0.
        for (size_t k = 0; k < row.bar.size(); ++k) {
            std::string expected = row.bar[k];
            expected[79] = k + 2 < row.bar.size() ? '~' : ' ';
            EXPECT_EQ(image[k], expected) << "bar line " << k + 1;
        }
        const std::string& title = image[static_cast<size_t>(row.titleLine - 1)];
        EXPECT_NE(title.find("Order entry"), std::string::npos) << title;
        EXPECT_EQ(title.find("Order ref"), std::string::npos) << "no field on the title line: " << title;
        for (int line = row.titleLine + 1; line < row.firstFieldLine; ++line)
            EXPECT_EQ(image[static_cast<size_t>(line - 1)], Blank(80)) << "line " << line;
        EXPECT_EQ(image[static_cast<size_t>(row.firstFieldLine - 1)].substr(0, 10), " Order ref");
    }
}

}  // namespace
