// Field attribute carry-over: what a rewritten field list keeps of the
// attributes the user wrote, directly and through attribute lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "layout/design/report_design.h"
#include "layout/design/screen_design.h"
#include "platform/dqoo/dqoo_fixture.h"

namespace {

using namespace layout::design;

// Builds one entry's 70-character attribute block as seven slots of 10: each value is padded or
// cut to 10 characters and the result to 70, so {"*HI", "*RED"} gives "*HI" and seven blanks,
// "*RED" and six blanks, then 50 blanks, and an eighth value would fall off.
std::string Values(std::initializer_list<const char*> values)
{
    std::string out;
    for (const char* v : values) {
        std::string value(v);
        value.resize(10, ' ');
        out += value;
    }
    out.resize(70, ' ');
    return out;
}

// Every test works on the screen step's DesignCommon through s; SetUp blanks its entries,
// attributes and buffer and sets the occurrence and the position to 1, so each test starts from an
// empty field list.
class CarryOver : public ::testing::Test {
protected:
    DesignCommon& s = ScreenStep();
    void SetUp() override
    {
        // no run context: names compare as written (a step's context of an
        // earlier test is gone)
        ScreenStep().ctx = nullptr;
        ReportStep().ctx = nullptr;
        s.currentOccurrence = 1;
        s.entryCount = 0;
        std::memset(s.entries, ' ', sizeof s.entries);
        std::memset(s.attributes, ' ', sizeof s.attributes);
        std::fill(s.buffer.begin(), s.buffer.end(), ' ');
        s.position = 1;
    }
    // Drops the attribute lists a test loaded, so that a later test finds none of them.
    void TearDown() override { DQOO_FCC_ClearExpressions(); }
    // Writes into slot entryCount: the name goes over SetUp's blanks, so a short name stays
    // blank-padded and only its first 10 characters count. The values must hold at least 70
    // characters, which Values ensures.
    void add(const std::string& name, const std::string& values)
    {
        std::memcpy(s.entries[s.entryCount], name.data(), std::min<size_t>(name.size(), 10));
        std::memcpy(s.attributes + s.entryCount * 70, values.data(), 70);
        ++s.entryCount;
    }
    // The name must be at most 10 characters, for it is copied whole into the 10-character field.
    void current(const char* name)
    {
        std::memset(s.currentField, ' ', 10);
        std::memcpy(s.currentField, name, std::strlen(name));
    }
    // An all-blank buffer gives the empty string: find_last_not_of returns npos, and npos + 1
    // wraps to 0.
    std::string appended() const
    {
        std::string text(s.buffer.begin(), s.buffer.end());
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
};

TEST_F(CarryOver, KeepsDisplayAttributesAndDropsWhatTheDesignDecides)
{
    // *R3, *COLHDG and *C12 are dropped; the kept keywords come out in the order written, one
    // blank between them.
    add("#ORDREF", Values({"*HI", "*R3", "*COLHDG", "*RED", "*C12"}));
    current("#ORDREF");
    P3097_ExpandFieldAttributeLists();
    EXPECT_EQ(appended(), "*HI *RED");
}

TEST_F(CarryOver, DescriptionKeywordIsKeptOnlyForReports)
{
    DesignCommon& r = ReportStep();
    r.entryCount = 0;
    std::memset(r.entries, ' ', sizeof r.entries);
    std::fill(r.buffer.begin(), r.buffer.end(), ' ');
    r.position = 1;
    std::memcpy(r.entries[0], "#ORDREF   ", 10);
    std::memcpy(r.attributes, Values({"*DESC", "*LABEL"}).data(), 70);
    r.entryCount = 1;
    std::memcpy(r.currentField, "#ORDREF   ", 10);
    P3019_ExpandFieldAttributeLists();
    // Only the first six characters are compared, so whatever the report step writes after "*DESC
    // " is not checked.
    EXPECT_EQ(std::string(r.buffer.begin(), r.buffer.begin() + 6), "*DESC ");

    // Both entries name #ORDREF; with the occurrence at 1 the screen step reads only the first,
    // drops its *DESC and ignores the *BL of the second.
    add("#ORDREF", Values({"*DESC", "*HI"}));
    add("#ORDREF", Values({"*BL"}));
    current("#ORDREF");
    P3097_ExpandFieldAttributeLists();
    EXPECT_EQ(appended(), "*HI") << "only the first entry of the field counts";
}

// A field the list names twice, each entry with its own attributes: the
// entry the field came from (the n-th of its name, counted through the
// attribute lists in the order they stand) gives its attributes, and a
// field of no entry (one the design added) takes none.
TEST_F(CarryOver, AFieldNamedTwiceCarriesItsOwnEntrysAttributes)
{
    char error[256] = "";
    ASSERT_EQ(DQOO_FCC_LoadExpressionFixture(
                  ("ATTRIBUTES 0000009 F001 '" + Values({"*BL"}) + "' AUD1 '" + Values({"*UL", "*P40"}) + "'").c_str(),
                  error, sizeof error),
              0)
        << error;
    add("AUD1", Values({"*RED", "*DESC", "*L7", "*P2"}));
    add("AUN1", Values({"*L5", "*P12"}));
    // This nine-character name stands for attribute list 0000009, which was loaded above and holds
    // F001 and a second AUD1.
    add(std::string("\x03M0000009", 9), std::string(70, ' '));
    add("AUD1", Values({"*BL"}));
    struct Row {
        int32_t occurrence;
        const char* appended;
    };
    // AUD1's entries in order are the first direct one (*RED, the rest dropped), the one inside
    // list 0000009 (*UL, *P40 dropped) and the last direct one (*BL). Occurrence 4 matches none
    // and 0 matches nothing, so neither appends anything.
    const Row rows[] = {{1, "*RED"}, {2, "*UL"}, {3, "*BL"}, {4, ""}, {0, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.occurrence);
        std::fill(s.buffer.begin(), s.buffer.end(), ' ');
        s.position = 1;
        current("AUD1");
        s.currentOccurrence = row.occurrence;
        P3097_ExpandFieldAttributeLists();
        EXPECT_EQ(appended(), row.appended);
        EXPECT_EQ(s.entryCount, 4) << "the command's own list is as it was";
    }
    s.currentOccurrence = 1;
}

TEST_F(CarryOver, AttributeListOf250FieldsIsWalkedInBatches)
{
    // Only F250, the last of 250 fields, has *UL, so finding it shows that the walk goes past any
    // earlier batch.
    std::string fixture = "ATTRIBUTES 0000007";
    for (int i = 1; i <= 250; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "F%03d", i);
        fixture += std::string(" ") + name + " '" + (i == 250 ? Values({"*UL", "*R5"}) : Values({"*BL"})) + "'";
    }
    char error[256] = "";
    ASSERT_EQ(DQOO_FCC_LoadExpressionFixture(fixture.c_str(), error, sizeof error), 0) << error;
    add(std::string("\x03M0000007", 9), std::string(70, ' '));
    add("#ORDREF", Values({"*HI"}));
    current("F250");
    P3097_ExpandFieldAttributeLists();
    EXPECT_EQ(appended(), "*UL");
    // the command's own list is as it was
    EXPECT_EQ(s.entryCount, 2);
    EXPECT_EQ(std::string(s.entries[1], 10), "#ORDREF   ");
    // The buffer and position are reset so this second call's output is read on its own.
    current("#ORDREF");
    s.position = 1;
    std::fill(s.buffer.begin(), s.buffer.end(), ' ');
    P3097_ExpandFieldAttributeLists();
    EXPECT_EQ(appended(), "*HI") << "the entry after the attribute list is still handled";
}

}  // namespace

namespace {

// The report step's attribute lists: the same walk through its own
// callback, in batches of 100, and "*DESC" stays a report field's.
TEST_F(CarryOver, ReportAttributeListKeepsItsDescriptionKeyword)
{
    // 120 fields cross one batch of 100, so R120 lies in the second batch.
    std::string fixture = "ATTRIBUTES 0000008";
    for (int i = 1; i <= 120; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "R%03d", i);
        fixture += std::string(" ") + name + " '" +
                   (i == 120 ? Values({"*DESC", "*R5", "*COLHDG", "*UL"}) : Values({"*BL"})) + "'";
    }
    char error[256] = "";
    ASSERT_EQ(DQOO_FCC_LoadExpressionFixture(fixture.c_str(), error, sizeof error), 0) << error;
    DesignCommon& r = ReportStep();
    r.entryCount = 0;
    std::memset(r.entries, ' ', sizeof r.entries);
    std::memset(r.attributes, ' ', sizeof r.attributes);
    std::fill(r.buffer.begin(), r.buffer.end(), ' ');
    r.position = 1;
    // The trailing blank pads the nine-character list name to the 10-character slot.
    std::memcpy(r.entries[0], "\x03M0000008 ", 10);
    std::memcpy(r.entries[1], "#ORDREF   ", 10);
    // The offset of 70 is the second entry's attribute block, matching the layout add() uses.
    std::memcpy(r.attributes + 70, Values({"*HI"}).data(), 70);
    r.entryCount = 2;
    std::memcpy(r.currentField, "R120      ", 10);
    P3019_ExpandFieldAttributeLists();
    std::string text(r.buffer.begin(), r.buffer.end());
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(text, "*DESC *UL") << "a position and a column-heading keyword are the design's own";
    EXPECT_EQ(r.entryCount, 2) << "the command's own list is as it was";
    EXPECT_EQ(std::string(r.entries[1], 10), "#ORDREF   ");
}

}  // namespace
