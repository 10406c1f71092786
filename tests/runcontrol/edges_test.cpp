// The edges of C calls: a function that another library, a C program or C
// code calls lets no exception out. With the next allocation failed (this
// test program counts its allocations as the tool does, src/tool/
// counted_new.cpp, and fails the one the tests name), each answers its own
// error and the failure is noted for the job; only the exception of an
// exit hook that throws, which stands for the end of the process, passes.
#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <string>
#include <vector>

#include "dqov/runcontrol/fatal.h"
#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/named_lists.h"
#include "dqov/runcontrol/x_tree.h"
#include "platform/dqoosrv/dqoosrv_web.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"
#include "platform/qvutil/qvutil_iconv.h"
#include "sample_env.h"

namespace {

struct Exited {};

// A text made before any allocation is failed.
const std::string kText(100, 'a');

// As the tool's handler of a failed allocation: noted, then refused.
void refuse()
{
    DosNoteOutOfStorage();
    throw std::bad_alloc();
}

TEST(Edges, EveryEdgeOfACCallAnswersItsErrorWhenAnAllocationFails)
{
    SampleEnv env;
    ASSERT_TRUE(env.connect());
    FFC_Set_Run_Mode(FFC_RUN_MODE_TOOLS);
    static std::string host;
    host = env.root() + "/X_VELMO/SOURCE/FUN00001.S";
    struct Case {
        const char* what;
        bool (*answeredError)();  // whether it answered its error
    };
    const std::vector<Case> cases = {
        {"an object server call",
         [] { return OSRV_XslWebletExist("LAYOUT", "ENG", "HTML", "APP", 0) == OSRV_ERR_REPOSITORY; }},
        {"a path mapped",
         [] {
             char mapped[4096];
             return DosMapPath("\\X_VELMO\\SOURCE\\FUN00001.S", mapped, sizeof mapped) == DQOZ_ERROR_NOT_ENOUGH_MEMORY;
         }},
        {"a file read whole",
         [] {
             std::string text;
             return dqoz::ReadWholeFile(host, text) == ENOMEM && text.empty();
         }},
        {"a text converted",
         [] {
             std::string out;
             return !qvutil::Convert("CP1252", "UTF-8", kText, out);
         }},
        {"a message text", [] { return SMSG_pszGetMessage(510, 0) == nullptr; }},
        {"a named list made",
         [] {
             static FFC_CONTEXT ctx{};
             uint16_t size = 8, count = 4;
             return qvrmm1(&ctx, 'V', "EDGELIST", &size, &count, nullptr) == QVRMM_NO_STORAGE;
         }},
        {"a red-black tree made",
         [] {
             RBTREE* tree = nullptr;
             return RBTree_CreateTree(&tree, 4096) != 0 && tree == nullptr;
         }},
    };
    const std::new_handler previous = std::set_new_handler(refuse);
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();  // (what a tools line shows)
        DosForgetOutOfStorage();
        bool answered = false;
        DosFailAllocationAfter(1);
        try {
            answered = c.answeredError();
        } catch (...) {
            DosFailAllocationAfter(0);
            ADD_FAILURE() << c.what << ": an exception came out";
        }
        DosFailAllocationAfter(0);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(answered) << c.what << ": not its error";
        EXPECT_EQ(DosQueryOutOfStorage(), 1) << c.what << ": the failure was not noted";
    }

    // a line of the tools' output asks for no memory: a job short of it
    // still shows its lines whole, its closing line last
    DosForgetOutOfStorage();
    testing::internal::CaptureStdout();
    DosFailAllocationAfter(1);
    EXPECT_NO_THROW(FFC_TOOLS_Message("Job ended\twith result 0", -1));
    DosFailAllocationAfter(0);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find("Job ended\\x09with result 0\r\n"), std::string::npos) << shown;
    EXPECT_EQ(DosQueryOutOfStorage(), 0) << "a line of the tools' output asked for memory";

    // the fatal end: it ends the job however little memory is left, and the
    // exit hook's exception (the tests' stand-in for the end of the
    // process) passes every edge
    DosForgetOutOfStorage();
    const DQOZ_EXIT_HOOK hook = DosSetExitHook([](unsigned long, unsigned long) { throw Exited{}; });
    testing::internal::CaptureStdout();
    DosFailAllocationAfter(1);
    EXPECT_THROW(FFC_Fatal_Error("The job ends here."), Exited);
    DosFailAllocationAfter(0);
    testing::internal::GetCapturedStdout();
    DosSetExitHook(hook);
    std::set_new_handler(previous);
    DosForgetOutOfStorage();
}

}  // namespace
