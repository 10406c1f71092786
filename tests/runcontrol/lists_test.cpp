// Named lists and their result codes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dqov/runcontrol/named_lists.h"
#include "dqov/runcontrol/run_driver.h"

namespace {

// Each test gets a zero-initialised run context, and TearDown frees it with P31O2_FreeRunContext,
// so the lists one test makes are gone before the next test starts.
struct Lists : ::testing::Test {
    FFC_CONTEXT ctx{};
    void TearDown() override { P31O2_FreeRunContext(&ctx); }
    // Takes size and count by value and passes their addresses, as qvrmm1 wants them. When block
    // is given it receives the address of a raw ('R') list's block. The result is qvrmm1's code: 0
    // when the list is made.
    int16_t create(char type, const char* name, uint16_t size, uint16_t count, void** block = nullptr)
    {
        return qvrmm1(&ctx, type, name, &size, &count, block);
    }
};

TEST_F(Lists, CreateRefusesDuplicatesAndUnknownTypes)
{
    // The name is padded with blanks to 30 characters. The next line shows that the same name
    // without the blanks finds this list.
    EXPECT_EQ(create('V', "DC_P3019/VL/SFLRPT            ", 52, 999), 0);
    EXPECT_EQ(create('V', "DC_P3019/VL/SFLRPT", 52, 999), QVRMM_EXISTS) << "padded and terminated names are one";
    // The types these tests make are 'V', 'F' and 'R'. 'Q' is none of them, so the list is refused
    // and nothing is made.
    EXPECT_EQ(create('Q', "DC_P3019/XX/BAD", 1, 1), QVRMM_WRONG_TYPE);
}

// A list name is a 30-character field: what follows it in a record is not
// part of the name, and the delete by prefix looks at 29 characters at most.
TEST_F(Lists, NamesAreThirtyCharacterFields)
{
    const char record[] = "DC_P3019/VL/SECTION_NAME_ABCDEXTRA";  // the name is the first 30 characters
    EXPECT_EQ(create('V', record, 10, 5), 0);
    EXPECT_EQ(create('V', "DC_P3019/VL/SECTION_NAME_ABCDE", 10, 5), QVRMM_EXISTS);
    // This name differs only in its 30th character, so it is a second list.
    EXPECT_EQ(create('V', "DC_P3019/VL/SECTION_NAME_ABCDF", 10, 5), 0);
    // The prefix used is the first 29 characters, "DC_P3019/VL/SECTION_NAME_ABCD". Both lists
    // begin with it, so both are deleted.
    EXPECT_EQ(qvrmm5(&ctx, "DC_P3019/VL/SECTION_NAME_ABCDZZZ"), 2) << "the first 29 characters are the prefix";
}

TEST_F(Lists, RawBlockIsZeroFilledAndReturned)
{
    void* block = nullptr;
    ASSERT_EQ(create('R', "DC_P3019/RM/DRINF", 272, 9, &block), 0);
    ASSERT_NE(block, nullptr);
    // All 272 * 9 = 2448 bytes of the block read back as zero.
    EXPECT_EQ(std::string(static_cast<char*>(block), 272 * 9), std::string(272 * 9, '\0'));
    uint16_t n = 1;
    // A raw block holds no entries, so neither a put nor a clear (qvrmm4) is allowed on it.
    EXPECT_EQ(QVRMM_sPutEntry(&ctx, "DC_P3019/RM/DRINF", &n, "x", nullptr), QVRMM_WRONG_TYPE);
    EXPECT_EQ(qvrmm4(&ctx, "DC_P3019/RM/DRINF"), QVRMM_WRONG_TYPE);
}

TEST_F(Lists, VariableEntries)
{
    ASSERT_EQ(create('V', "DC_P3019/VL/SFLRPT", 8, 3), 0);
    uint16_t n = 0, len = 5;
    // An index of 0 appends. n comes back as 1, the slot the entry was put in.
    ASSERT_EQ(QVRMM_sPutEntry(&ctx, "DC_P3019/VL/SFLRPT", &n, "hello", &len), 0);
    EXPECT_EQ(n, 1);
    n = 3;
    len = 2;
    // Writes straight to slot 3 and leaves slot 2 empty. The list's 3 slots are now all taken up
    // to the highest one.
    ASSERT_EQ(QVRMM_sPutEntry(&ctx, "DC_P3019/VL/SFLRPT", &n, "hi", &len), 0);
    n = 0;
    len = 1;
    EXPECT_EQ(QVRMM_sPutEntry(&ctx, "DC_P3019/VL/SFLRPT", &n, "z", &len), QVRMM_CAPACITY)
        << "appending goes after the highest entry used (3)";
    n = 2;
    len = 9;
    // An entry of 9 bytes is longer than the list's element size of 8.
    EXPECT_EQ(QVRMM_sPutEntry(&ctx, "DC_P3019/VL/SFLRPT", &n, "123456789", &len), QVRMM_TOO_LONG);

    char out[8] = {};
    n = 1;
    // Reading sets len to the stored entry's length.
    ASSERT_EQ(QVRMM_sGetEntry(&ctx, "DC_P3019/VL/SFLRPT", &n, out, &len), 0);
    EXPECT_EQ(std::string(out, len), "hello");
    n = 2;
    EXPECT_EQ(QVRMM_sGetEntry(&ctx, "DC_P3019/VL/SFLRPT", &n, out, &len), QVRMM_EMPTY);
    n = 4;
    // Slot 4 lies past the count of 3. Slot 0 is no slot when reading.
    EXPECT_EQ(QVRMM_sGetEntry(&ctx, "DC_P3019/VL/SFLRPT", &n, out, &len), QVRMM_CAPACITY);
    n = 0;
    EXPECT_EQ(QVRMM_sGetEntry(&ctx, "DC_P3019/VL/SFLRPT", &n, out, &len), QVRMM_CAPACITY);
    n = 1;
    EXPECT_EQ(QVRMM_sGetEntry(&ctx, "NO/SUCH/LIST", &n, out, &len), QVRMM_NOT_FOUND);

    // a longer entry replaces a shorter one in its slot
    n = 1;
    len = 8;
    ASSERT_EQ(QVRMM_sPutEntry(&ctx, "DC_P3019/VL/SFLRPT", &n, "longer!!", &len), 0);
    ASSERT_EQ(QVRMM_sGetEntry(&ctx, "DC_P3019/VL/SFLRPT", &n, out, &len), 0);
    EXPECT_EQ(std::string(out, len), "longer!!");

    // qvrmm4 empties every slot. Afterwards the highest entry used is 0.
    EXPECT_EQ(qvrmm4(&ctx, "DC_P3019/VL/SFLRPT"), 0);
    EXPECT_EQ(QVRMM_sGetEntry(&ctx, "DC_P3019/VL/SFLRPT", &n, out, &len), QVRMM_EMPTY);
    EXPECT_EQ(QVRMM_usHighestEntry(&ctx, "DC_P3019/VL/SFLRPT"), 0);
    EXPECT_EQ(qvrmm4(&ctx, "NO/SUCH/LIST"), QVRMM_NOT_FOUND);
}

TEST_F(Lists, FixedEntriesCopyTheElementSize)
{
    ASSERT_EQ(create('F', "DC_P3097/FL/ROWS", 4, 2), 0);
    uint16_t n = 0;
    // A fixed list takes no length. Exactly the element size, 4 bytes, is copied, so "XXXX" is
    // dropped. n comes back as 1, and the get below reads that slot.
    ASSERT_EQ(QVRMM_sPutEntry(&ctx, "DC_P3097/FL/ROWS", &n, "abcdXXXX", nullptr), 0);
    char out[8] = {};
    uint16_t len = 0;
    ASSERT_EQ(QVRMM_sGetEntry(&ctx, "DC_P3097/FL/ROWS", &n, out, &len), 0);
    EXPECT_EQ(std::string(out), "abcd");
    // Clearing is allowed only on variable lists.
    EXPECT_EQ(qvrmm4(&ctx, "DC_P3097/FL/ROWS"), QVRMM_WRONG_TYPE);
}

TEST_F(Lists, DeleteByPrefixUpToTheFirstBlank)
{
    ASSERT_EQ(create('V', "DC_P3019/VL/A", 1, 1), 0);
    ASSERT_EQ(create('R', "DC_P3019/RM/X_INFO", 848, 201), 0);
    ASSERT_EQ(create('R', "DC_P3097/RM/X_INFO", 848, 2), 0);
    // The prefix ends at the first blank, giving "DC_P3019". That matches the lists VL/A and
    // RM/X_INFO under DC_P3019, but not the one under DC_P3097.
    EXPECT_EQ(qvrmm5(&ctx, "DC_P3019 and what follows"), 2);
    EXPECT_EQ(create('V', "DC_P3019/VL/A", 1, 1), 0) << "deleted lists can be made again";
    EXPECT_EQ(create('R', "DC_P3097/RM/X_INFO", 848, 2), QVRMM_EXISTS);
}

// More lists of a prefix than a 16-bit count holds: all of them go, and the
// count answered stops at 32,767 (it wrapped to -32,768, a failure's sign).
TEST_F(Lists, DeleteByPrefixCountStopsAtItsMost)
{
    // Makes 32,768 lists, one more than an int16_t can count.
    for (int i = 0; i < 32768; ++i) {
        const std::string name = "DC_P3019/VL/N" + std::to_string(i);
        ASSERT_EQ(create('V', name.c_str(), 1, 1), 0) << name;
    }
    ASSERT_EQ(create('V', "DC_P3097/VL/KEPT", 1, 1), 0);
    EXPECT_EQ(qvrmm5(&ctx, "DC_P3019/VL/N"), 32767);
    EXPECT_EQ(create('V', "DC_P3019/VL/N32767", 1, 1), 0) << "the last of them was deleted too";
    EXPECT_EQ(create('V', "DC_P3097/VL/KEPT", 1, 1), QVRMM_EXISTS);
    EXPECT_EQ(qvrmm5(&ctx, "DC_P3019/VL/N"), 1);
}

}  // namespace
