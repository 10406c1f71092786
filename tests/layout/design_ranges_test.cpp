// Numbers the painter answers with that lie far off any screen or report,
// and numbers of a painter script that fit no place of the exchange block:
// each is a refused step with its message, and nothing of the design
// changes. (A cursor line of 30,000,000 once made the cell index of the
// screen overflow, and the move of marked fields to -2147483648 overflowed
// its offsets.)
#include <algorithm>
#include "checked_access.h"
#include "layout/design_fixture.h"

namespace {

using design_test::DesignSession;
using design_test::g_after;
using design_test::g_before;

constexpr const char* kOutside = "The cursor is outside the window";

// The field records of a snapshot of layout records (the format records'
// line ranges are worked out again whenever a screen is drawn).
std::vector<std::string> Fields(const std::vector<std::string>& records)
{
    std::vector<std::string> out;
    for (const std::string& r : records)
        if (r.compare(0, 6, "RCDFLD") == 0 || r.compare(0, 6, "PRTFLD") == 0)
            out.push_back(r);
    return out;
}

TEST_F(DesignSession, ScreenCursorFarOffTheScreenIsRefused)
{
    // mark, move and identify with cursors no screen has; each is asked
    // again, and a cursor on the screen then goes on as usual
    Run("DSNLST", 'S',
        "screen 1\n"
        "command M\ncommand MS 30000000 5\ncommand MS 5 30000000\ncommand MS 5 5\n"
        "command MT -2147483648 -2147483648\ncommand MT 2147483647 1\n"
        "command I\ncommand IS 30000000 5\ncommand IS -1000 -1000\ncommand E\nleave 1\nscreen end\n");
    ASSERT_FALSE(script->failed()) << script->failure();
    EXPECT_EQ(script->unused(), 0u);
    const std::vector<std::string> messages = Messages();
    EXPECT_EQ(messages, (std::vector<std::string>{"Put the cursor on a field to move and press Enter", kOutside,
                                                  kOutside, "Field marked: mark more, or put the cursor where they go",
                                                  kOutside, kOutside, "Identification", kOutside, kOutside}))
        << output;
    // the step asked for the same again after each refusal
    std::vector<std::string> asked;
    for (const painter::Exchange& e : script->transcript())
        if (e.request == 1)
            asked.push_back(e.requestCode);
    EXPECT_EQ(asked, (std::vector<std::string>{"    ", "MS  ", "MS  ", "MS  ", "MT  ", "MT  ", "MT  ", "IS  ",
                                               "IS  ", "IS  "}));
    ASSERT_FALSE(Fields(g_before).empty());
    EXPECT_EQ(Fields(g_after), Fields(g_before));
    EXPECT_TRUE(changed.empty());
}

TEST_F(DesignSession, ScreenCursorJustOffTheScreenKeepsItsFitMessages)
{
    // 999 lines down is still a position: the fit test refuses it
    Run("DSNLST", 'S', "screen 1\ncommand M\ncommand MS 5 5\ncommand MT 999 -999\ncommand E\nleave 1\nscreen end\n");
    ASSERT_FALSE(script->failed()) << script->failure();
    EXPECT_EQ(checked::Last(Messages()), "The field would start outside its format");
    EXPECT_TRUE(changed.empty());
}

TEST_F(DesignSession, ReportCursorFarOffTheReportIsRefused)
{
    Run("DSNREP", 'R',
        "report 1\nlines 2=1\n"
        "command M\ncommand MS 30000000 5\ncommand MS 6 30\ncommand MT -2147483648 -2147483648\n"
        "command E\nleave 1\nlines end\n");
    ASSERT_FALSE(script->failed()) << script->failure();
    EXPECT_EQ(script->unused(), 0u);
    for (const char* reply : {"30000000", "-2147483648"})
        EXPECT_NE(errorOutput.find(std::string("Routine P3019_DesignReportLine received an unexpected reply ") + reply +
                                   " from the painter."),
                  std::string::npos)
            << reply << errorOutput;
    EXPECT_EQ(g_after, g_before);
    EXPECT_TRUE(changed.empty());
}

TEST_F(DesignSession, RepeatCountsBeyondAPageAreRefused)
{
    // a line or the body repeated more than 99 times is no choice: the
    // lines are asked again
    Run("DSNREP", 'R', "report 1\nlines 2=1*100\nlines 2=1 body=2147483647\nlines end\n");
    ASSERT_FALSE(script->failed()) << script->failure();
    EXPECT_EQ(script->unused(), 0u);
    for (const char* reply : {"100", "2147483647"})
        EXPECT_NE(errorOutput.find(std::string("Routine P3019_SelectReports received an unexpected reply ") + reply +
                                   " from the painter."),
                  std::string::npos)
            << reply << errorOutput;
    EXPECT_TRUE(changed.empty());
}

TEST(PainterScriptNumbers, NumbersThatFitNoPlaceOfTheBlockAreRefusedAtReading)
{
    const struct {
        const char* line;
        const char* why;
    } kCases[] = {
        {"command MS 99999999999 5", "the cursor row 99999999999 is not a number from -2147483648 to 2147483647"},
        {"command MS 5 -2147483649", "the cursor column -2147483649 is not a number from -2147483648 to 2147483647"},
        {"command MS x 5", "the cursor row \"x\" is not a number"},
        {"command MS 5 5-", "the cursor column \"5-\" is not a number"},
        {"design 32768", "the reply 32768 is not a number from -32768 to 32767"},
        {"leave -32769", "the reply -32769 is not a number from -32768 to 32767"},
        {"spacing 1 99999999999", "the spacing 99999999999 is not a number from -2147483648 to 2147483647"},
        {"lines 1=X*3000000000", "the repeat count 3000000000 is not a number from -2147483648 to 2147483647"},
        {"lines body=x", "the repeat count \"x\" is not a number"},
        {"lines 99999999999=1", "the line number 99999999999 is not a number from -2147483648 to 2147483647"},
    };
    for (const auto& c : kCases) {
        std::string error;
        EXPECT_EQ(painter::PainterScript::Parse(std::string("screen 1\n") + c.line + "\n", error), nullptr) << c.line;
        EXPECT_EQ(error, std::string("Line 2 of the painter script cannot be read: ") + c.why + ".") << c.line;
    }
    // words stand where a reply may be one
    for (const char* line : {"design end", "report BZSALES", "screen DSNPOP01", "target list", "leave 2147483647x"}) {
        std::string error;
        EXPECT_NE(painter::PainterScript::Parse(std::string(line) + "\n", error), nullptr) << line << ": " << error;
    }
}

// A text, field name or command code typed into the painter fills a field
// of the exchange block of a given width: the screen's text line 80, the
// report's text 120, the field name 10, the command code 4. A script value
// as wide as its field is taken whole (a text is stored in its text map as
// typed); one wider is no answer the painter could give: the script's line
// is refused with the width, the session ends there and nothing of it is
// kept, where the value was once cut to its field without a word.
TEST_F(DesignSession, TypedValuesWiderThanTheirFieldAreRefused)
{
    struct Row {
        const char* what;
        const char* function;
        char mode;
        std::string script;
        std::string failure;  // "" when the value is taken
        std::string stored;   // the start of the text map row's data when taken
    };
    const std::string text80(80, 'T'), text81 = text80 + "U", text120(120, 'R');
    const std::string text200 = std::string(100, 'A') + std::string(100, 'B');
    auto screenText = [](const std::string& text) {
        return "screen 1\ncommand TI\ntext \"" + text + "\"\ncommand TP 14 2\ncommand E\nleave 1\nscreen end\n";
    };
    auto reportText = [](const std::string& text) {
        return "report 1\nlines 1=X 2=1\ncommand TI\ntext \"" + text +
               "\"\ncommand TP 8 2\ncommand E\nleave 1\nlines end\n";
    };
    // (the refusals of a function before the value it takes, whose text
    // map stays in the repository)
    const Row rows[] = {
        {"a screen text of 81", "DSNEDT", 'S', screenText(text81),
         "Line 3 of the painter script cannot answer WM_USER+9 (a text): the text is 81 characters long; the "
         "painter's text line holds 80.",
         ""},
        {"a screen text of 200", "DSNEDT", 'S', screenText(text200),
         "Line 3 of the painter script cannot answer WM_USER+9 (a text): the text is 200 characters long; the "
         "painter's text line holds 80.",
         ""},
        {"a field name of 11", "DSNEDT", 'S', "screen 1\ncommand FI\nfield DSNCMTXXXXX L\n",
         "Line 3 of the painter script cannot answer WM_USER+10 (a field name): the field name is 11 characters "
         "long; the painter's field name holds 10.",
         ""},
        {"a command code of 5", "DSNEDT", 'S', "screen 1\ncommand MOVES\n",
         "Line 2 of the painter script cannot answer WM_USER+1 (command \"    \"): the command code is 5 characters "
         "long; the painter's command code holds 4.",
         ""},
        {"a screen text of 80", "DSNEDT", 'S', screenText(text80), "", text80 + "014002"},
        {"a report text of 121", "DSNREP", 'R', reportText(text120 + "S"),
         "Line 4 of the painter script cannot answer WM_USER+14 (a text): the text is 121 characters long; the "
         "painter's text holds 120.",
         ""},
        {"a report text of 120", "DSNREP", 'R', reportText(text120), "", text120 + "003002"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        changed.clear();
        Run(row.function, row.mode, row.script);
        std::string stored;
        for (const std::string& r : Rows(row.function))
            if (r.compare(0, 9, "TEXTMAPS|") == 0)
                stored = r.substr(r.find('|', r.find('|', 9) + 1) + 1);
        if (!row.failure.empty()) {
            ASSERT_TRUE(script->failed()) << "the value was taken";
            EXPECT_EQ(script->failure(), row.failure);
            EXPECT_TRUE(changed.empty());
            EXPECT_EQ(stored, "") << "nothing of the session is kept";
            continue;
        }
        ASSERT_FALSE(script->failed()) << script->failure();
        EXPECT_FALSE(changed.empty());
        EXPECT_EQ(stored.substr(0, row.stored.size()), row.stored);
    }
}

// A report's text is kept in its text map with its line and column in
// three digits each: on a report 1,200 columns wide a text placed at column
// 999 is stored there, one placed at column 1,000 is refused (message 19)
// and nothing is written, where it was stored cut, at column 000. The
// window from column 990 (or 999) puts screen column 10 (or 2) at report
// column 999 (or 1,000); the line is drawn from screen line 2.
TEST_F(DesignSession, AReportTextPastColumn999IsRefused)
{
    design_test::AddFunction(env, process, "DSNWTX",
                             {"DEF_REPORT REPORT_NUM(1) FORMSIZE(66 1200) OVERFLOW(60)",
                              "DEF_LINE NAME(#DSNWL) FIELDS((#ORDREF *L1 *P2)) IDENTIFY(*NOID)", "PRINT LINE(#DSNWL)",
                              "ENDPRINT", "RETURN", "FUNCTION OPTIONS(*DIRECT)"});
    struct Row {
        const char* what;
        const char* window;
        int column;
        bool taken;
    };
    const Row rows[] = {{"at column 1,000", "W999", 2, false}, {"at column 999", "W990", 10, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        changed.clear();
        Run("DSNWTX", 'R',
            std::string("report 1\nlines 1=1\ncommand ") + row.window + "\ncommand TI\ntext \"Far\"\ncommand TP 2 " +
                std::to_string(row.column) + "\ncommand E\nleave 1\nlines end\n");
        ASSERT_FALSE(script->failed()) << script->failure();
        std::string stored;
        for (const std::string& r : Rows("DSNWTX"))
            if (r.compare(0, 9, "TEXTMAPS|") == 0)
                stored = r.substr(r.find('|', r.find('|', 9) + 1) + 1);
        const auto messages = Messages();
        const bool refused =
            std::find(messages.begin(), messages.end(), "TEXT000001 would end past the report width") != messages.end();
        EXPECT_EQ(refused, !row.taken) << ::testing::PrintToString(messages);
        if (!row.taken) {
            EXPECT_TRUE(changed.empty());
            EXPECT_EQ(stored, "");
            continue;
        }
        EXPECT_EQ(stored.substr(0, 126), "Far" + std::string(117, ' ') + "001999");
    }
}

}  // namespace
