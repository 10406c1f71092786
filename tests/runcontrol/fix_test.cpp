// Fixed-field helpers and the allocators.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "dqov/runcontrol/definitions.h"
#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/messages.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"
#include "sample_env.h"

namespace {

TEST(Fix, MovesKeepTheRestOfTheTarget)
{
    char t[8];
    std::memcpy(t, "........", 8);
    FIX_MoveLeft("abc", 3, t, 8);
    EXPECT_EQ(std::string(t, 8), "abc.....");
    FIX_MoveLeftE("0123456789", 10, t, 8);
    EXPECT_EQ(std::string(t, 8), "01234567");

    std::memcpy(t, "........", 8);
    FIX_MoveRight("abc", 3, t, 8);
    EXPECT_EQ(std::string(t, 8), ".....abc");
    FIX_MoveRightB("0123456789", 10, t, 8);
    EXPECT_EQ(std::string(t, 8), "23456789");
}

TEST(Fix, Fills)
{
    char t[4];
    FIX_FillBlanksD(t, 4);
    EXPECT_EQ(std::string(t, 4), "    ");
    FIX_FillHighValues(t, 4);
    EXPECT_EQ(std::string(t, 4), std::string(4, '\xFF'));
    FIX_FillLowValues(t, 4);
    EXPECT_EQ(std::string(t, 4), std::string(4, '\0'));
}

TEST(Fix, DigitConversions)
{
    int32_t v = -1;
    EXPECT_EQ(FIX_lDigitsToLong("0000123", 7, &v), 123);
    EXPECT_EQ(v, 123);
    EXPECT_EQ(FIX_lDigitsToLong("0000000", 7, &v), 0);
    EXPECT_EQ(FIX_lDigitsToLong("7", 1, nullptr), 7);

    char d[8];
    std::memcpy(d, "xxxxxxxx", 8);
    int32_t n = 42;
    FIX_LongToDigits(&n, 4, d);
    EXPECT_EQ(std::string(d, 8), "0042xxxx");
    n = 1234567;
    FIX_LongToDigits(&n, 3, d);
    EXPECT_EQ(std::string(d, 3), "567") << "the rightmost digits";

    char z[24];
    EXPECT_EQ(std::string(z, FIX_ulZeroPadded(42, 4, z)), "0042");
    EXPECT_EQ(std::string(z, FIX_ulZeroPadded(-42, 7, z)), "-000042") << "the sign counts in the width";
    EXPECT_EQ(std::string(z, FIX_ulZeroPadded(12345678, 7, z)), "12345678") << "a wider value is not cut";
    EXPECT_EQ(std::string(z, FIX_ulZeroPadded(0, 0, z)), "0");
    EXPECT_EQ(std::string(z, FIX_ulZeroPadded(INT64_MIN, 4, z)), "-9223372036854775808");

    std::memcpy(d, "        ", 8);
    n = 7;
    FIX_MoveLongRight(&n, 3, d, 8);
    EXPECT_EQ(std::string(d, 8), "     007");

    double x = 0;
    EXPECT_DOUBLE_EQ(FIX_dDigitsToDouble("012345", 6, 2, &x), 123.45);
    x = 123.456;
    FIX_DoubleToDigits(&x, 6, 2, d);
    EXPECT_EQ(std::string(d, 6), "012346");
}

TEST(Fix, CentreText)
{
    char t[10];
    std::memcpy(t, "ab        ", 10);
    FIX_CentreText(nullptr, t, 10, 'Y');
    EXPECT_EQ(std::string(t, 10), "    AB    ");
}

TEST(Fix, LoadPaddedBufferPadsAndRefusesLongerSources)
{
    char t[6];
    ASSERT_EQ(LoadPaddedBuffer(t, 6, "abc", 3), 0);
    EXPECT_EQ(std::string(t, 6), "abc   ");
    FFC_Set_Run_Mode(FFC_RUN_MODE_TOOLS);
    P31O2_SetBaseColour(4);
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadPaddedBuffer(t, 6, "abcdefgh", 8), -1);
    std::string out = testing::internal::GetCapturedStdout();
    FFC_Set_Run_Mode(0);
    EXPECT_EQ(out, "<BLU>Error in LoadPaddedBuffer:Source len=8 greaterthan target len=6\r\n");
    EXPECT_EQ(std::string(t, 6), "abc   ") << "the target is left as it was";
}

TEST(Fix, Allocators)
{
    auto* z = static_cast<unsigned char*>(MEM_pAllocZeroed(16));
    ASSERT_NE(z, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(z[i], 0);
    std::free(z);
    auto* f = static_cast<unsigned char*>(MEM_pAllocFilled(16, ' '));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(f), 16), std::string(16, ' '));
    std::free(f);
}

// In a process of its own, as a failed allocation marks the process for
// good: the blocks the system refuses are answered as null, with the
// out-of-storage message, and the job is marked to end with it at its next
// step (its caller only fails its own step).
[[noreturn]] void exhaustStorage()
{
    FFC_Set_Run_Mode(FFC_RUN_MODE_TOOLS);
    P31O2_SetBaseColour(1);
    const int markBefore = DosQueryOutOfStorage();
    testing::internal::CaptureStdout();
    void* p = MEM_pAllocZeroed(static_cast<size_t>(1) << 62);
    void* q = MEM_pAllocFilled(static_cast<size_t>(1) << 62, 'x');
    const std::string out = testing::internal::GetCapturedStdout();
    std::fprintf(stderr, "blocks %p %p, mark %d -> %d, shown \"%s\"\n", p, q, markBefore, DosQueryOutOfStorage(),
                 out.c_str());
    std::fflush(stderr);
    std::_Exit(p == nullptr && q == nullptr && markBefore == 0 && DosQueryOutOfStorage() == 1 &&
                       out == "<RED>Out of storage\r\n<RED>Out of storage\r\n"
                   ? 0
                   : 1);
}

TEST(FixDeathTest, ExhaustedStorageIssuesMessage510AndMarksTheJob)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exhaustStorage(), ::testing::ExitedWithCode(0), "mark 0 -> 1");
}

// The C blocks of the services and the OS layer: each refused block marks
// the job; one given marks nothing, and realloc keeps a block it cannot grow.
[[noreturn]] void refusedCBlocks()
{
    void* kept = dqoz::Malloc(16);
    std::memset(kept, 'k', 16);
    const int afterGiven = DosQueryOutOfStorage();
    void* grown = dqoz::Realloc(kept, static_cast<size_t>(1) << 62);
    const bool keptWhole = grown == nullptr && static_cast<char*>(kept)[15] == 'k';
    const int afterRealloc = DosQueryOutOfStorage();
    std::free(kept);
    const bool refused = dqoz::Calloc(1, static_cast<size_t>(1) << 62) == nullptr &&
                         SMEM_pMalloc(0, static_cast<size_t>(1) << 62) == nullptr;
    std::fprintf(stderr, "mark %d after a block given, %d after a refused realloc, block kept %d, refused %d\n",
                 afterGiven, afterRealloc, keptWhole, refused);
    std::fflush(stderr);
    std::_Exit(afterGiven == 0 && afterRealloc == 1 && keptWhole && refused ? 0 : 1);
}

TEST(FixDeathTest, EveryRefusedCBlockMarksTheJob)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(refusedCBlocks(), ::testing::ExitedWithCode(0), "mark 0 after a block given, 1 after");
}

// Every raw allocation of the library - the C blocks, pages mapped on their
// own, the records of the user DLL list mapped that way - is one the tests'
// failure reaches (DosFailAllocationAfter, as DQOV_ALLOC_FAIL_AT), and a
// failed one is noted for the job: none leaves a list cut short, or the
// job ending as though it had all it asked for.
struct ExitedForStorage {};

TEST(Fix, EveryRawAllocationIsReachedByTheFailureAndMarksTheJob)
{
    SampleEnv env;
    const std::filesystem::path dir = std::filesystem::path(env.root()) / "UDLL";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "x_usedll.dat") << "DLLNAM=MATHLIB\nDLLALS=MATH\nENTNAM=SQRT\nENTALS=ROOT\n";
    struct Case {
        const char* what;
        bool (*failed)();  // whether the allocation answered that it failed
    };
    const std::vector<Case> cases = {
        {"a C block", [] { return dqoz::Malloc(16) == nullptr; }},
        {"a C block of zeros", [] { return dqoz::Calloc(2, 8) == nullptr; }},
        {"a C block grown", [] { return dqoz::Realloc(nullptr, 16) == nullptr; }},
        {"pages of their own", [] { return dqoz::MapPages(4096) == nullptr; }},
        {"a services block", [] { return SMEM_pMalloc(0, 16) == nullptr; }},
        // the reader's own blocks come first: the failure is moved on to each
        // allocation of the read in turn until it reaches the record's
        {"a record of the user DLL list",
         [] {
             for (unsigned long long n = 1; n < 1000; ++n) {
                 USEDLL_RECORD* list = nullptr;
                 DosForgetOutOfStorage();
                 DosFailAllocationAfter(n);
                 try {
                     USEDLL_pReadFile("\\UDLL\\", &list);
                 } catch (const ExitedForStorage&) {
                     return list == nullptr;  // ended with the out-of-storage message, nothing kept
                 } catch (const std::bad_alloc&) {
                     continue;  // an allocation of the reader before the record
                 }
                 USEDLL_FreeList(&list);
                 return false;  // read whole: the failure never reached the record
             }
             return false;
         }},
    };
    const DQOZ_EXIT_HOOK previous = DosSetExitHook([](unsigned long, unsigned long) { throw ExitedForStorage{}; });
    for (const Case& c : cases) {
        DosForgetOutOfStorage();
        DosFailAllocationAfter(1);
        const bool failed = c.failed();
        DosFailAllocationAfter(0);
        EXPECT_TRUE(failed) << c.what << ": the failure did not reach it";
        EXPECT_EQ(DosQueryOutOfStorage(), 1) << c.what << ": not noted";
    }
    DosForgetOutOfStorage();
    DosSetExitHook(previous);
}

}  // namespace
