// Design sessions at the edges of a screen: a pop-up window that holds a
// browse list moved up and down, or shrunk to what its formats hold, the
// function-key legend when its items do not fit its lines, a field typed
// with one national character too many, a text typed after blanks, and
// screens behind ten thousand fields, whose record numbers repeat.
// Expected images, records and commands are worked out by hand.
#include <algorithm>

#include "checked_access.h"
#include "dqov/layout/layout_records.h"
#include "layout/design_fixture.h"

namespace {

using design_test::Blank;
using design_test::DesignSession;
using design_test::g_after;
using design_test::g_before;
using design_test::Line;

class WindowSession : public DesignSession {
protected:
    void AddFunction(const std::string& function, const std::vector<std::string>& commands)
    {
        design_test::AddFunction(env, process, function, commands);
    }
};

// The data of the records of one kind in a snapshot of layout records.
template <typename Data> std::vector<Data> DataOf(const std::vector<std::string>& records, const char* kind)
{
    std::vector<Data> out;
    for (const std::string& r : records)
        if (r.compare(0, std::strlen(kind), kind) == 0 && r[std::strlen(kind)] == ' ') {
            Data d;
            std::memcpy(&d, r.data() + offsetof(FFC_WORK_RECORD, acData), sizeof d);
            out.push_back(d);
        }
    return out;
}

// A pop-up window at line 3, column 10, of width 50, holding the browse
// list of DSNLIST, moved by "PMP" to another line: the window takes its
// fields along. Drawn from line 3 the window's frame stands on line 2 and
// its sides in columns 9 and 60; its title "Pick" on line 3, centred in 47
// columns from column 11 (column 31); ORDREF's label on line 5 at column 11;
// the list's headings on line 7 from column 11 and its eight lines on 8 to
// 15 (the reference centred under its 20-character heading, its attribute
// in column 15). Moved by d lines everything stands d lines lower; the
// format records' screen lines move by d, the list's page and subfile size
// stay, and the field records, which count their lines from the window's
// first line, stay as they were.
TEST_F(WindowSession, APopUpWindowMovedTakesItsListAlong)
{
    AddFunction("DSNPBL", {"DEF_LIST NAME(#DSNLIST) FIELDS(#ORDREF #ORDCODE #ORDQTY)",
                           "POP_UP FIELDS(#ORDREF) PANEL_TITL('Pick') AT_LOC(3 10) DIMENSIONS(50 16) "
                           "IDENTIFY(*LABEL) BROWSELIST(#DSNLIST 3)",
                           "RETURN", "FUNCTION OPTIONS(*DIRECT)"});
    struct Row {
        const char* where;  // the cursor the window is moved to
        int d;              // lines moved
    };
    const Row rows[] = {{"5 10", 2}, {"4 10", 1}, {"2 10", -1}, {"3 10", 0}};
    const std::string title = Line({{9, "|"}, {31, "Pick"}, {60, "|"}});
    const std::string label = Line({{9, "|"}, {11, "Order ref~"}, {60, "|"}});
    const std::string heading = Line({{9, "|"}, {11, "Order reference text Code  Qty"}, {60, "|"}});
    const std::string listLine = Line({{9, "|"}, {15, "~"}, {31, "~"}, {37, "~99999"}, {60, "|"}});
    const std::string empty = Line({{9, "|"}, {60, "|"}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        changed.clear();
        Run("DSNPBL", 'S',
            std::string("screen 1\ncommand PM\ncommand PMP ") + row.where + "\nshow\ncommand E\nleave 1\nscreen end\n");
        ASSERT_FALSE(script->failed()) << script->failure();
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        const auto& screen = shown[0];
        auto at = [&](int line) { return screen[static_cast<size_t>(line - 1 + row.d)]; };
        // Moved up to line 2, the title covers the action bar's separator
        // line but for the frame's columns.
        const std::string separated =
            Line({{3, "-----"}, {9, "|"}, {31, "Pick"}, {60, "|"}, {62, std::string(19, '-')}});
        EXPECT_EQ(at(3), row.d == -1 ? separated : title);
        EXPECT_EQ(at(5), label);
        EXPECT_EQ(at(7), heading);
        for (int line = 8; line <= 15; ++line)
            EXPECT_EQ(at(line), listLine) << "line " << line + row.d;
        EXPECT_EQ(at(16), empty) << "no ninth list line";

        const auto before = DataOf<RCDFMT_DATA>(g_before, "RCDFMT");
        const auto after = DataOf<RCDFMT_DATA>(g_after, "RCDFMT");
        ASSERT_EQ(before.size(), 2u);
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(std::string(after[0].acKind, 6), "SFLCTL");
        EXPECT_EQ(std::string(after[1].acKind, 6), "SFL   ");
        // The control format takes the window's area from its first line
        // under the title (4) to the fourth-last line (15) less the list's
        // two lines (its heading and its line) and one; the list's line
        // stands below ORDREF (5), the list's two lines and one (8).
        EXPECT_EQ(after[0].lFirstLine, 4 + row.d);
        EXPECT_EQ(after[0].lLastLine, 12 + row.d);
        EXPECT_EQ(after[1].lFirstLine, 8 + row.d);
        EXPECT_EQ(after[1].lLastLine, 8 + row.d);
        EXPECT_EQ(before[1].lFirstLine, 8) << "as the layout wrote it";
        for (size_t f = 0; f < 2; ++f) {
            EXPECT_EQ(after[f].lSubfilePage, before[f].lSubfilePage);
            EXPECT_EQ(after[f].lSubfileSize, before[f].lSubfileSize);
        }
        const auto fieldsBefore = DataOf<LAYOUT_FIELD_ENTRY>(g_before, "RCDFLD");
        const auto fieldsAfter = DataOf<LAYOUT_FIELD_ENTRY>(g_after, "RCDFLD");
        ASSERT_EQ(fieldsAfter.size(), fieldsBefore.size());
        for (size_t i = 0; i < fieldsAfter.size(); ++i)
            EXPECT_EQ(fieldsAfter[i].lLine, fieldsBefore[i].lLine) << std::string(fieldsAfter[i].acName, 10);
        // The window's new place is written back; a window put where it
        // stood is no change.
        const auto moved = changed.find(2);
        if (row.d == 0) {
            EXPECT_EQ(moved, changed.end());
            continue;
        }
        ASSERT_NE(moved, changed.end());
        EXPECT_EQ(moved->second.at(19801), std::to_string(3 + row.d));
        EXPECT_EQ(moved->second.at(19802), "10");
    }
}

// The legend of a screen's function keys fills its first line and goes on
// on the second; an item that does not fit there either is left out, never
// cut. The DISPLAY's keys with the context's key 02 ("Refresh"): the first
// line takes F1 to F12 (66 of 78 columns; F14=Messages would need 79), the
// second F14 to F19 (75), and F20=Twenty01 (13 more) is left out. A pop-up
// draws its legend 3 columns narrower than the window: 32 columns in one
// of width 35, 35 in one of width 38. Either takes "F1=Help F2=Refresh
// F3=Exit" (26) on its first line and "F4=Prompt F6=Add F12=Cancel" (27)
// on its second: F4=Prompt would need 36 on the first line, F14=Messages
// 40 on the second.
TEST_F(WindowSession, ALegendItemIsNeverCut)
{
    const std::string keys = " USER_KEYS((15 'Fifteen1') (20 'Twenty01') (17 'Sevnteen') (18 'Eighteen') "
                             "(19 'Nineteen')) ADD_KEY(*YES) CHANGE_KEY(*YES) DELETE_KEY(*YES) PROMPT_KEY(*YES)";
    AddFunction("DSNKEYS",
                {"DISPLAY FIELDS(#ORDREF)" + keys, "POP_UP FIELDS(#ORDREF) AT_LOC(3 10) DIMENSIONS(35 12)" + keys,
                 "POP_UP FIELDS(#ORDREF) AT_LOC(3 10) DIMENSIONS(38 12)" + keys, "RETURN",
                 "FUNCTION OPTIONS(*DIRECT)"});
    configure = [](FFC_SYSTEM_DEFINITION& sys) {
        sys.cExtraKey = 'Y';
        std::memcpy(sys.acExtraKeyNumber, "02", 2);
        std::memcpy(sys.acExtraKeyText, "Refresh   ", 10);
    };
    std::string script;
    for (int screen = 1; screen <= 3; ++screen)
        script += "screen " + std::to_string(screen) + "\nshow\ncommand E\nleave 1\n";
    Run("DSNKEYS", 'S', script + "screen end\n");
    ASSERT_FALSE(this->script->failed()) << this->script->failure();
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    // The window's legend lines: 12 (second) and 13 (first), from column
    // 11, between the frame's sides at column 9 and column + width.
    const std::string first = "F1=Help F2=Refresh F3=Exit", second = "F4=Prompt F6=Add F12=Cancel";
    struct Row {
        size_t screen, line;
        std::string expected;
    };
    const Row rows[] = {
        {0, 22, Line({{2, "F1=Help F2=Refresh F3=Exit F4=Prompt F6=Add F10=Actions F12=Cancel"}})},
        {0, 21, Line({{2, "F14=Messages F15=Fifteen1 F16=Delete F17=Sevnteen F18=Eighteen F19=Nineteen"}})},
        {1, 12, Line({{9, "|"}, {11, first}, {45, "|"}})},
        {1, 11, Line({{9, "|"}, {11, second}, {45, "|"}})},
        {2, 12, Line({{9, "|"}, {11, first}, {48, "|"}})},
        {2, 11, Line({{9, "|"}, {11, second}, {48, "|"}})},
    };
    for (const Row& row : rows)
        EXPECT_EQ(shown[row.screen][row.line], row.expected) << "screen " << row.screen + 1 << " line " << row.line + 1;
}

// One key has one item in the legend. The entries are gathered in the
// order the context's own key, the screen's keys, the command's user keys,
// and sorted by key number keeping that order; the first of a number is
// written and a later one of the same number is passed over. So the
// context's key stands before a screen key of its number, and a screen key
// before a user key of its number. The DISPLAY's own keys: F1=Help,
// F3=Exit, F10=Actions (the process's action bar), F12=Cancel and
// F14=Messages; DELETE_KEY adds F16=Delete. Right to left, the numbers are
// sorted the other way and each item is written text first; the 51
// characters of the first line stand right-aligned in its 78 columns from
// column 2, so from column 29.
TEST_F(WindowSession, AKeyHasOneLegendItem)
{
    struct Row {
        const char* what;
        const char* keys;        // the DISPLAY's key options
        const char* extraKey;    // the context's own key, NN=TEXT, or ""
        bool rightToLeft;
        std::string first;       // the legend's first line (screen line 23)
    };
    const Row rows[] = {
        {"a user key numbered as the messages key", " USER_KEYS((14 'Other'))", "", false,
         Line({{2, "F1=Help F3=Exit F10=Actions F12=Cancel F14=Messages"}})},
        {"a user key numbered as the delete key", " USER_KEYS((16 'Sixteen')) DELETE_KEY(*YES)", "", false,
         Line({{2, "F1=Help F3=Exit F10=Actions F12=Cancel F14=Messages F16=Delete"}})},
        {"the context's key numbered as the messages key", "", "14=Notes", false,
         Line({{2, "F1=Help F3=Exit F10=Actions F12=Cancel F14=Notes"}})},
        {"a user key numbered as the context's key", " USER_KEYS((2 'Two'))", "02=Refresh", false,
         Line({{2, "F1=Help F2=Refresh F3=Exit F10=Actions F12=Cancel F14=Messages"}})},
        {"two user keys of one number", " USER_KEYS((2 'Two') (2 'Again'))", "", false,
         Line({{2, "F1=Help F2=Two F3=Exit F10=Actions F12=Cancel F14=Messages"}})},
        // a text's blanks before its first character are part of it
        {"texts that start with blanks", " USER_KEYS((7 '  Prev'))", "02=  Ref", false,
         Line({{2, "F1=Help F2=  Ref F3=Exit F7=  Prev F10=Actions F12=Cancel F14=Messages"}})},
        {"right to left", " USER_KEYS((14 'Other'))", "", true,
         Line({{29, "Messages=F14 Cancel=F12 Actions=F10 Exit=F3 Help=F1"}})},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string function = "DSNLEG" + std::to_string(++n);
        AddFunction(function, {std::string("DISPLAY FIELDS(#ORDREF)") + row.keys, "RETURN", "FUNCTION OPTIONS(*DIRECT)"});
        configure = [&row](FFC_SYSTEM_DEFINITION& sys) {
            sys.cRightToLeft = row.rightToLeft ? 'Y' : 'N';
            const std::string extra = row.extraKey;
            sys.cExtraKey = extra.empty() ? 'N' : 'Y';
            if (extra.empty())
                return;
            std::memcpy(sys.acExtraKeyNumber, extra.data(), 2);
            std::memset(sys.acExtraKeyText, ' ', sizeof sys.acExtraKeyText);
            std::memcpy(sys.acExtraKeyText, extra.data() + 3, extra.size() - 3);
        };
        Run(function.c_str(), 'S', "screen 1\nshow\ncommand E\nleave 1\nscreen end\n");
        ASSERT_FALSE(script->failed()) << script->failure();
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0][22], row.first);
        EXPECT_EQ(shown[0][21], Blank(80)) << "the second line holds nothing";
    }
}

// A field typed with one national character more than its name has
// ("##ORDREF") names the field ORDREF, as the field lookup drops that
// character too: when ORDREF is on the screen already it is refused with
// message 30, and when it is not it goes into the field list under its
// own name.
TEST_F(WindowSession, AFieldTypedWithTwoNationalCharactersIsTheField)
{
    struct Row {
        const char* typed;
        std::string message;
        std::string written;  // the field list item placed at line 12, column 40
    };
    const Row rows[] = {
        {"##ORDREF", "Field ORDREF is already on the screen", ""},
        {"#ORDREF", "Field ORDREF is already on the screen", ""},
        {"##DSNCMT", "Field DSNCMT inserted: put the cursor where it goes", " (#DSNCMT *L12 *P40 )"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        changed.clear();
        Run("DSNEDT", 'S',
            std::string("screen 1\ncommand FI\nfield ") + row.typed + " L\n" +
                (row.written.empty() ? "" : "command FP 12 40\n") + "command E\nleave 1\nscreen end\n");
        ASSERT_FALSE(script->failed()) << script->failure();
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages()[0], row.message);
        if (row.written.empty()) {
            EXPECT_TRUE(changed.empty());
            continue;
        }
        EXPECT_EQ(changed.at(2).at(9401), "((#ORDREF *L5 *P2 *HI ) (#ORDCODE *L6 *P2 ) (#ORDQTY *L7 *P2 ) (#ORDNOTE "
                                          "*L8 *P2 )" +
                                              row.written + " )");
    }
}

}  // namespace

namespace {

// A command may name a field twice, once hidden and once shown, or shown
// twice; the screen keeps every entry. Written back, each entry stays: a
// shown one at its place, without a hidden one's *HIDDEN, and a hidden one
// as it was, without a shown one's attributes, whichever comes first. Fixed
// fields are placed (and their records numbered) before the others, so the
// shown ORDREF at line 12 comes first when the command gives its place. A hidden field identified by nothing
// differs from the command's default and gets *NOID.
TEST_F(WindowSession, AFieldHiddenAndShownKeepsBothEntries)
{
    struct Row {
        const char* what;
        const char* function;
        const char* fields;  // the DISPLAY's field list
        const char* script;
        const char* written;  // component 9401 written back
    };
    const Row rows[] = {
        {"the hidden field inserted and placed", "DSNHID1", "((#ORDREF *HIDDEN) #ORDCODE)",
         "command FI\nfield ORDREF L\ncommand FP 12 40\n",
         "((#ORDREF *NOID *HIDDEN ) (#ORDCODE *L5 *P2 ) (#ORDREF *L12 *P40 *LAB ) )"},
        {"another field moved", "DSNHID2", "((#ORDREF *HIDDEN) (#ORDREF *L12 *P40) #ORDCODE)",
         "command M\ncommand MS 5 2\ncommand MT 18 5\n",
         "((#ORDREF *L12 *P40 ) (#ORDREF *NOID *HIDDEN ) (#ORDCODE *L18 *P5 ) )"},
        {"the shown entry first", "DSNHID4", "((#ORDREF *L12 *P40 *HI) (#ORDREF *HIDDEN) #ORDCODE)",
         "command M\ncommand MS 5 2\ncommand MT 18 5\n",
         "((#ORDREF *L12 *P40 *HI ) (#ORDREF *NOID *HIDDEN ) (#ORDCODE *L18 *P5 ) )"},
        {"a field shown twice", "DSNHID3", "((#ORDREF *L5 *P2) (#ORDREF *L10 *P2) #ORDCODE)",
         "command M\ncommand MS 5 24\ncommand MT 18 5\n",
         "((#ORDREF *L5 *P2 ) (#ORDREF *L10 *P2 ) (#ORDCODE *L18 *P5 ) )"},
        // each entry of the name keeps its own attributes, the second its
        // *BL and none of the first's *RED
        {"a field shown twice with attributes of its own", "DSNHID5",
         "((#ORDREF *L5 *P2 *RED) (#ORDREF *L10 *P2 *BL) #ORDCODE)", "command M\ncommand MS 5 24\ncommand MT 18 5\n",
         "((#ORDREF *L5 *P2 *RED ) (#ORDREF *L10 *P2 *BL ) (#ORDCODE *L18 *P5 ) )"},
        {"the second of a field shown twice moved", "DSNHID6",
         "((#ORDREF *L5 *P2 *RED) (#ORDREF *L10 *P2 *BL) #ORDCODE)", "command M\ncommand MS 10 2\ncommand MT 14 30\n",
         "((#ORDREF *L5 *P2 *RED ) (#ORDREF *L14 *P30 *BL ) (#ORDCODE *L5 *P23 ) )"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        changed.clear();
        AddFunction(row.function, {std::string("DISPLAY FIELDS") + row.fields, "RETURN", "FUNCTION OPTIONS(*DIRECT)"});
        Run(row.function, 'S', std::string("screen 1\n") + row.script + "command E\nleave 1\nscreen end\n");
        ASSERT_FALSE(script->failed()) << script->failure();
        ASSERT_NE(changed.find(1), changed.end());
        EXPECT_EQ(changed.at(1).at(9401), row.written);
        // what was written back is read back by the check: clean
        changed.clear();
        const std::string again = std::string("DSNAGN") + row.function[6];
        AddFunction(again, {std::string("DISPLAY FIELDS") + row.written, "RETURN", "FUNCTION OPTIONS(*DIRECT)"});
        Run(again.c_str(), 'S', "screen end\n");
        EXPECT_EQ(errors, 0) << output;
        EXPECT_EQ(warnings, 0) << output;
    }
}

}  // namespace

namespace {

using design_test::DesignSession;
using design_test::Line;

// A text typed after blanks reaches to its last character: "AB" after ten
// blanks, placed at line 8, column 2, covers columns 2 to 13. "ZZZZ" at
// line 8, column 5 would stand on its blanks and is refused (message 12);
// at line 9 it is taken. The text map keeps each where it was placed (80
// characters, line and column, the flags "Y" and 13 "N", 32 blanks and a
// zero byte), and the check reads the screen back without a word.
TEST_F(DesignSession, ATextTypedAfterBlanksKeepsItsWholeWidth)
{
    design_test::AddFunction(
        env, process, "DSNTXB",
        {"DISPLAY FIELDS(#ORDREF #ORDCODE) DESIGN(*DOWN) IDENTIFY(*LABEL)", "RETURN", "FUNCTION OPTIONS(*DIRECT)"});
    Run("DSNTXB", 'S',
        "screen 1\ncommand TI\ntext \"          AB\"\ncommand TP 8 2\nshow\ncommand TI\ntext \"ZZZZ\"\n"
        "command TP 8 5\ncommand TP 9 5\ncommand E\nleave 1\nscreen end\n");
    ASSERT_FALSE(script->failed()) << script->failure();
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0][7], Line({{2, "          AB"}}));
    const auto messages = Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "The field would overlap another field"), messages.end());
    ASSERT_NE(changed.find(1), changed.end());
    EXPECT_EQ(changed.at(1).at(14101), "((*TMAP001 1 1))");
    const std::string flags = "YNNNNNNNNNNNNN" + std::string(32, ' ') + std::string(1, '\0');
    auto row = [&](int sequence, const std::string& text, const char* place) {
        return "TEXTMAPS|*TMAP001|" + std::to_string(sequence) + "|" + text + std::string(80 - text.size(), ' ') +
               place + flags;
    };
    auto rows = Rows("DSNTXB");
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{row(1, "ZZZZ", "009005"), row(2, "          AB", "008002")}));
    // read back by the check: clean, both texts where they were placed
    ASSERT_TRUE(env.execOutside("UPDATE QV_SRC SET SRCPRM = 'FIELDS((#ORDREF *L5 *P2) (#ORDCODE *L6 *P2)) "
                                "DESIGN(*DOWN) IDENTIFY(*LABEL) TEXTS((*TMAP001 1 1))' WHERE SRCMOD = 'DEMODSN' "
                                "AND SRCFMT = 'DSNTXB' AND SRCSEQ = 1"));
    changed.clear();
    Run("DSNTXB", 'S', "screen 1\nshow\ncommand E\nleave 1\nscreen end\n");
    ASSERT_FALSE(script->failed()) << script->failure();
    EXPECT_EQ(errors, 0) << output;
    EXPECT_EQ(warnings, 0) << output;
    const auto again = Shown();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][7], Line({{2, "          AB"}}));
    EXPECT_EQ(again[0][8], Line({{5, "ZZZZ"}}));
}

}  // namespace

namespace {

using design_test::DesignSession;

// "PMIN" shrinks a pop-up window to what it holds, in every one of its
// formats, not only the one shown. The window stands at line 3, column 10
// (origin line 2, column 9). ORDREF with its label ("Order ref", 9) at
// window line 3, column 2 is a block of 9 + 1 + 10 = 20 columns from screen
// column 11: its trailing attribute cell is column 31. ORDNOTE ("Note", 4;
// 20 long) is a block of 25 from column 11, ending at column 36. A width
// is lowered while its column + width - 1 lies right of every block, then
// 2 is added back: 22 + 2 = 24 for ORDREF alone, 27 + 2 = 29 with ORDNOTE.
// The last usable line is the window's line + height - 4; it is lowered
// while it lies below every block: ORDREF's line 5 gives height 6, ORDNOTE
// at window line 7 (screen line 9) height 10. The check reads each window
// back without a word.
TEST_F(DesignSession, PopUpShrunkKeepsRoomForEveryFormat)
{
    struct Row {
        const char* what;
        const char* function;
        const char* fields;   // the POP_UP's field list
        const char* written;  // component 9401 written back
        const char* width;
        const char* height;
    };
    const Row rows[] = {
        {"one format", "DSNPMN1", "((#ORDREF *L3 *P2))", "((#ORDREF *L3 *P2 ) )", "24", "06"},
        {"a second format lower and wider", "DSNPMN2", "((#ORDREF *L3 *P2) (#ORDNOTE *NEWPAGE *L7 *P2))",
         "((#ORDREF *L3 *P2 ) (#ORDNOTE *L7 *P2 *NEWFORMAT ) )", "29", "10"},
        {"the format shown lower and wider", "DSNPMN3", "((#ORDNOTE *L7 *P2) (#ORDREF *NEWPAGE *L3 *P2))",
         "((#ORDNOTE *L7 *P2 ) (#ORDREF *L3 *P2 *NEWFORMAT ) )", "29", "10"},
    };
    const std::string rest = " PANEL_TITL('Order window') AT_LOC(3 10) IDENTIFY(*LABEL)";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        changed.clear();
        design_test::AddFunction(env, process, row.function,
                                 {std::string("POP_UP FIELDS") + row.fields + " DIMENSIONS(60 14)" + rest, "RETURN",
                                  "FUNCTION OPTIONS(*DIRECT)"});
        Run(row.function, 'S', "screen 1\ncommand PMIN\ncommand E\nleave 1\nscreen end\n");
        ASSERT_FALSE(script->failed()) << script->failure();
        ASSERT_NE(changed.find(1), changed.end()) << output;
        const auto& c = changed.at(1);
        EXPECT_EQ(c.at(9401), row.written);
        EXPECT_EQ(c.at(19801), "3");
        EXPECT_EQ(c.at(19802), "10");
        EXPECT_EQ(c.at(19901), row.width);
        EXPECT_EQ(c.at(19902), row.height);
        // read back by the check: clean
        changed.clear();
        const std::string again = std::string("DSNPMR") + row.function[6];
        design_test::AddFunction(
            env, process, again,
            {std::string("POP_UP FIELDS") + row.written + " DIMENSIONS(" + row.width + " " + row.height + ")" + rest,
             "RETURN", "FUNCTION OPTIONS(*DIRECT)"});
        Run(again.c_str(), 'S', "screen end\n");
        EXPECT_EQ(errors, 0) << output;
        EXPECT_EQ(warnings, 0) << output;
    }
}

}  // namespace

namespace {

using design_test::DesignSession;
using design_test::Line;

// The layout numbers the field records of a job in four digits, counting
// over all its screens. Behind 99 screens of 100 fields the 100th
// screen's fields are numbers 9,901 to 10,000 (each such screen is offered
// as six formats, of 17, 18, 18, 18, 18 and 11 fields), and the 101st
// screen's ORDREF and ORDCODE are 10,001 and 10,002, written "0001" and
// "0002" as the first screen's first two. The 101st screen (the 601st
// offered) moves its own ORDCODE from line 6 to line 12: the image shows
// "Code" there and its field list is written with it. ORDCODE inserted
// into the 100th screen's sixth format (the 600th offered, numbers 9,990
// to 10,000) is numbered 9,900, below all of that screen's, not 9,998: the
// ORDREF of number 9,998 keeps its record, and the field list is written
// with the 100 ORDREF entries and ORDCODE once.
TEST_F(DesignSession, ScreensBehindTenThousandFieldsKeepTheirOwnRecords)
{
    std::string hundred;
    for (int i = 0; i < 100; ++i)
        hundred += i ? " #ORDREF" : "#ORDREF";
    // 99 screens of 100 fields and one of 99, which takes the field the
    // second session inserts (a screen's list holds at most 100): 9,999
    // fields stand before the last screen's two
    std::vector<std::string> commands(99, "DISPLAY FIELDS(" + hundred + ") DESIGN(*DOWN) IDENTIFY(*LABEL)");
    commands.push_back("DISPLAY FIELDS(" + hundred.substr(8) + ") DESIGN(*DOWN) IDENTIFY(*LABEL)");
    commands.push_back("DISPLAY FIELDS(#ORDREF #ORDCODE) DESIGN(*DOWN) IDENTIFY(*LABEL)");
    commands.push_back("RETURN");
    design_test::AddFunction(env, process, "DSNBIG", commands);
    Run("DSNBIG", 'S',
        "screen 601\ncommand M\ncommand MS 6 2\ncommand MT 12 2\nshow\ncommand E\nleave 1\nscreen end\n");
    ASSERT_FALSE(script->failed()) << script->failure();
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0][5], Line({}));
    EXPECT_EQ(shown[0][11], Line({{2, "Code"}, {17, "~"}}));
    ASSERT_EQ(changed.size(), 1u);
    ASSERT_NE(changed.find(101), changed.end());
    EXPECT_EQ(changed.at(101).at(9401), "((#ORDREF *L5 *P2 ) (#ORDCODE *L12 *P2 ) )");

    changed.clear();
    Run("DSNBIG", 'S', "screen 600\ncommand FI\nfield ORDCODE L\ncommand FP 21 2\ncommand E\nleave 1\nscreen end\n");
    ASSERT_FALSE(script->failed()) << script->failure();
    ASSERT_NE(changed.find(100), changed.end());
    const std::string written = changed.at(100).at(9401);
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = written.find(what); at != std::string::npos; at = written.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("(#ORDREF "), 99u) << written;
    EXPECT_EQ(count("(#ORDCODE "), 1u) << written;
    EXPECT_NE(written.find("(#ORDCODE *L21 *P2 "), std::string::npos) << written;
}

}  // namespace
