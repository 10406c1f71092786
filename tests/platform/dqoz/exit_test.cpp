// DosExit hands both arguments to the installed hook; the default ends the
// process with the status of a job that could not run.
#include "platform/dqoz/dqoz.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

struct ExitCalled {
    unsigned long action;
    unsigned long result;
};

void ThrowingHook(unsigned long action, unsigned long result)
{
    throw ExitCalled{action, result};
}

int g_returningHookCalls = 0;
void ReturningHook(unsigned long, unsigned long)
{
    ++g_returningHookCalls;
}

TEST(DqozExit, HookReceivesActionAndResult)
{
    EXPECT_EQ(DosSetExitHook(ThrowingHook), nullptr);
    try {
        DosExit(1, 0);
        ADD_FAILURE() << "DosExit returned";
    } catch (const ExitCalled& e) {
        EXPECT_EQ(e.action, 1UL);
        EXPECT_EQ(e.result, 0UL);
    }
    EXPECT_EQ(DosSetExitHook(nullptr), &ThrowingHook);
}

TEST(DqozExitDeathTest, DefaultHookEndsTheProcessWithCouldNotRunStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DosExit(1, 0), ::testing::ExitedWithCode(2), "");
    EXPECT_EXIT(DosExit(1, 3), ::testing::ExitedWithCode(3), "");
    // A hook that returns does not keep the process alive.
    EXPECT_EXIT((DosSetExitHook(ReturningHook), DosExit(1, 0)), ::testing::ExitedWithCode(2), "");
}

// The process's address space in kB (VmSize of /proc/self/status).
long addressSpaceKb()
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::strtol(line.c_str() + 7, nullptr, 10);
    return -1;
}

// What the child found, on its standard error, and its status: 0 when the
// reserve took its room and the first failed allocation gave it back.
[[noreturn]] void reserveIsHandedBack()
{
    const long start = addressSpaceKb();
    const bool kept = DosKeepStorageReserve(64u << 20) == 1;
    const long withReserve = addressSpaceKb();
    const int markBefore = DosQueryOutOfStorage();
    DosNoteOutOfStorage();
    const long afterFailure = addressSpaceKb();
    DosNoteOutOfStorage();  // a second failure has nothing more to hand back
    const long afterSecond = addressSpaceKb();
    std::fprintf(stderr, "kept %d, %ld -> %ld -> %ld -> %ld kB, mark %d -> %d\n", kept, start, withReserve,
                 afterFailure, afterSecond, markBefore, DosQueryOutOfStorage());
    const bool right = kept && withReserve - start >= 65536 && withReserve - afterFailure >= 65536 &&
                       afterSecond == afterFailure && markBefore == 0 && DosQueryOutOfStorage() == 1;
    std::fflush(stderr);
    std::_Exit(right ? 0 : 1);
}

// The reserve a program sets aside takes its room in the address space
// and is handed back by the first failed allocation, which sets the mark
// (in a process of its own: the mark stays).
TEST(DqozExitDeathTest, TheStorageReserveIsHandedBackByTheFirstFailedAllocation)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(reserveIsHandedBack(), ::testing::ExitedWithCode(0), "kept 1");
}

}  // namespace
