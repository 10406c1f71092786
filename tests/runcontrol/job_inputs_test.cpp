// A job's inputs and its own process never betray it: a file that is not a
// regular file where a job reads (a FIFO, a directory, a device) is refused
// at once, naming it, and the job ends 2 with nothing changed, without
// holding the repository from other jobs; an allocation that fails at any
// point of a job ends it with the out-of-storage message and status 2 (or,
// after its commit, says so), never by a signal; a SIGTERM at any moment
// of the tool's start, from its program's first step on, ends it with its
// closing line.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "job_tool.h"

namespace {

namespace fs = std::filesystem;
using jobtool::FileTree;
using jobtool::Leftovers;
using jobtool::Ran;
using jobtool::Scratch;
using jobtool::ToolRun;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kReproducible = {"DQOV_FIXED_TIME=20261206143005", "DQOV_GUID_SEED=38"};
const std::vector<std::string> kDemomin = {"--generate", "DEMOPRC", "DEMOMIN"};
const std::vector<std::string> kNextJob = {"--generate", "DEMOPRC", "NOSUCH"};

// A tool run that a watchdog kills when it has not ended after the limit:
// a job that waits on its input for ever fails the test instead of
// holding it. The run and the seconds it took.
struct Timed {
    Ran ran;
    double seconds = 0;
};

Timed runWatched(const std::vector<std::string>& args, const std::vector<std::string>& env, int limitSeconds = 60)
{
    const auto start = Clock::now();
    ToolRun run(args, env);
    const pid_t pid = run.pid();
    bool done = false;
    std::thread watchdog([&] {
        for (int i = 0; i < limitSeconds * 20 && !__atomic_load_n(&done, __ATOMIC_SEQ_CST); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!__atomic_load_n(&done, __ATOMIC_SEQ_CST))
            ::kill(pid, SIGKILL);
    });
    Timed t;
    t.ran = run.finish();
    __atomic_store_n(&done, true, __ATOMIC_SEQ_CST);
    watchdog.join();
    t.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return t;
}

// ---- Files that are not regular files where a job reads ----

struct Planted {
    const char* what;
    const char* file;  // below the root
    void (*plant)(const std::string& host);
};

void plantFifo(const std::string& host)
{
    fs::remove(host);
    ASSERT_EQ(::mkfifo(host.c_str(), 0644), 0) << host;
}
void plantDirectory(const std::string& host)
{
    fs::remove(host);
    fs::create_directory(host);
    std::ofstream(host + "/inside") << "a file in the folder\n";
}
// The zero device's own node where the system lets this user make one,
// else a link to it (whose path then leads outside the root)
void plantZeroDevice(const std::string& host)
{
    fs::remove(host);
    if (::mknod(host.c_str(), S_IFCHR | 0644, ::makedev(1, 5)) != 0)
        fs::create_symlink("/dev/zero", host);
}
void plantZeroDeviceLink(const std::string& host)
{
    fs::remove(host);
    fs::create_symlink("/dev/zero", host);
}

TEST(JobInputs, AFileThatIsNotARegularFileIsRefusedAtOnceNamingIt)
{
    const std::vector<Planted> cases = {
        {"a FIFO as the skeleton", "X_VELMO/SOURCE/FUN00001.S", plantFifo},
        {"a directory as the skeleton", "X_VELMO/SOURCE/FUN00001.S", plantDirectory},
        {"the zero device as the skeleton", "X_VELMO/SOURCE/FUN00001.S", plantZeroDevice},
        {"a FIFO as the list of user DLLs", "X_VELMO/SOURCE/x_usedll.dat", plantFifo},
        {"the zero device as the list of user DLLs", "X_VELMO/SOURCE/x_usedll.dat", plantZeroDevice},
        {"a link to the zero device as the skeleton", "X_VELMO/SOURCE/FUN00001.S", plantZeroDeviceLink},
        {"a link to the zero device as the list of user DLLs", "X_VELMO/SOURCE/x_usedll.dat", plantZeroDeviceLink},
    };
    for (const Planted& c : cases) {
        Scratch env;
        // the previous good generation, whose files must stay whole
        ASSERT_EQ(env.runJob(kDemomin, kReproducible).status, 0) << c.what;
        // a second root on the same repository, without the planted file
        const std::string rootB = env.root() + "-b";
        fs::copy(env.root(), rootB, fs::copy_options::recursive);
        const std::string host = env.root() + "/" + c.file;
        c.plant(host);
        const std::string before = env.dump();
        const FileTree filesBefore = env.files();

        // the job and, at the same time, another generation on the same
        // repository: the one is refused, the other is not locked out
        Timed other;
        std::thread beside([&] {
            other = runWatched({"--root", rootB, "--repository", env.repository(), "--generate", "DEMOPRC", "DEMOMIN"},
                               {"DQOV_LOCK_TIMEOUT=30"});
        });
        const Timed refused = runWatched(env.job(kDemomin), kReproducible);
        beside.join();
        const std::string what = c.what;
        EXPECT_EQ(refused.ran.signal, 0) << what << ": the job did not end by itself\n" << refused.ran.out;
        EXPECT_EQ(refused.ran.status, 2) << what << "\n" << refused.ran.out;
        EXPECT_LT(refused.seconds, 30.0) << what;
        const std::string name = fs::path(c.file).filename().string();
        EXPECT_NE(refused.ran.out.find(name), std::string::npos) << what << ": the file is not named\n"
                                                                  << refused.ran.out;
        EXPECT_TRUE(refused.ran.out.find("not a regular file") != std::string::npos ||
                    refused.ran.out.find("leads outside the environment root") != std::string::npos)
            << what << ": no reason given\n"
            << refused.ran.out;
        EXPECT_NE(refused.ran.out.find("Job ended with result 2"), std::string::npos) << what << "\n"
                                                                                      << refused.ran.out;
        EXPECT_EQ(other.ran.status, 0) << what << ": the other generation\n" << other.ran.out;
        EXPECT_EQ(other.ran.out.find("is locked"), std::string::npos) << what << "\n" << other.ran.out;

        // nothing of the refused job is left: its root is as it was (the
        // other generation wrote on its own root)
        const FileTree after = env.files();
        EXPECT_TRUE(after == filesBefore) << what << ":" << jobtool::TreeDifference(filesBefore, after);
        EXPECT_EQ(Leftovers(after), std::vector<std::string>{}) << what;
        fs::remove_all(rootB);
    }
}

TEST(JobInputs, ARefusedInputChangesNothingAtAll)
{
    // alone on the repository: the repository and every file stand as
    // they were
    for (auto plant : {plantFifo, plantDirectory, plantZeroDevice, plantZeroDeviceLink}) {
        Scratch env;
        ASSERT_EQ(env.runJob(kDemomin, kReproducible).status, 0);
        plant(env.root() + "/X_VELMO/SOURCE/FUN00001.S");
        const std::string before = env.dump();
        const FileTree filesBefore = env.files();
        const Timed r = runWatched(env.job(kDemomin), kReproducible);
        jobtool::ExpectNothingLeft(env, r.ran, before, filesBefore, "a planted skeleton");
    }
}

// Every other kind of file a job reads below the root, and the painter
// script of a design session: the web page skeletons (one of them optional,
// where a link that leads outside the root is no missing skeleton), the
// stylesheets of the technology service and of the weblet design (which
// the web routines would take for an error of one routine and go on), the
// weblet builder's stylesheet that the first generation of a WAM reads,
// and a component's list skeleton. Each ends the job 2, naming the file,
// with the repository and every file as they were.
TEST(JobInputs, EveryInputThatIsNotARegularFileEndsTheJobNamingIt)
{
    const std::vector<std::string> wam = {"--generate", "--web", "all", "--component", "DEMOWEB"};
    const std::vector<std::string> pages = {"--generate", "--html", "--xml", "DEMOWEB", "ORDWEB"};
    const std::vector<std::string> shop = {"--generate", "--csharp", "--component", "DEMOSHOP"};
    struct Case {
        const char* what;
        std::vector<std::string> job;
        std::vector<std::string> before;  // the previous generation
        const char* file;                 // below the root
        void (*plant)(const std::string& host);
    };
    const std::vector<Case> cases = {
        {"a link to the zero device as the process's page skeleton", pages, pages, "X_VELMO/SOURCE/DEM.S",
         plantZeroDeviceLink},
        {"a FIFO as the page skeleton", pages, pages, "X_VELMO/SOURCE/WEBSKEL.S", plantFifo},
        {"the zero device as the XML page skeleton", pages, pages, "X_VELMO/SOURCE/XMLSKEL.S", plantZeroDevice},
        {"a directory as a list skeleton", shop, shop, "X_VELMO/SOURCE/SL000001.S", plantDirectory},
        {"a FIFO as the inline weblet stylesheet", wam, wam, "X_VELMO/TSP/tsp_global_inline_weblet.xsl", plantFifo},
        {"the zero device as the web routine stylesheet", wam, wam, "X_VELMO/TSP/tsp_global_qvml_webroutine.xsl",
         plantZeroDevice},
        {"a link to the zero device as the imported generation stylesheet", wam, wam,
         "X_VELMO/TSP/HTML/html_webroutine.xsl", plantZeroDeviceLink},
        {"a directory as the technology service's definition", wam, wam, "X_VELMO/TSP/HTML/html_definition.xsl",
         plantDirectory},
        {"a link to the zero device as the weblet design's types", wam, wam,
         "X_VELMO/WEBDESIGN/web/HTML/DESKTOP/ENG/std_types.xsl", plantZeroDeviceLink},
        {"a FIFO as the weblet builder of a WAM's first generation", wam, kDemomin,
         "X_VELMO/TSP/tsp_global_qvml_webletbuilder.xsl", plantFifo},
    };
    for (const Case& c : cases) {
        Scratch env;
        ASSERT_EQ(env.runJob(c.before, kReproducible).status, 0) << c.what;
        c.plant(env.root() + "/" + c.file);
        const std::string before = env.dump();
        const FileTree filesBefore = env.files();
        const Timed r = runWatched(env.job(c.job), kReproducible);
        const std::string what = c.what;
        EXPECT_EQ(r.ran.signal, 0) << what << ": the job did not end by itself\n" << r.ran.out;
        EXPECT_LT(r.seconds, 30.0) << what;
        EXPECT_NE(r.ran.out.find(fs::path(c.file).filename().string()), std::string::npos)
            << what << ": the file is not named\n"
            << r.ran.out;
        EXPECT_NE(r.ran.out.find("Job ended with result 2"), std::string::npos) << what << "\n" << r.ran.out;
        jobtool::ExpectNothingLeft(env, r.ran, before, filesBefore, what);
        env.runJob(kNextJob);
        EXPECT_EQ(Leftovers(env.files()), std::vector<std::string>{}) << what;
    }

    // the painter script of a design session, which lies anywhere: refused
    // at once, and the tool says it could not run
    for (auto plant : {plantFifo, plantZeroDevice, plantZeroDeviceLink, plantDirectory}) {
        Scratch env;
        const std::string script = env.root() + "/../session.txt";
        plant(script);
        const std::string before = env.dump();
        const Timed r = runWatched(env.job({"--design-screens", script, "DEMODSN", "DSNPOP"}), {});
        EXPECT_EQ(r.ran.signal, 0) << script << ": the tool did not end by itself";
        EXPECT_EQ(r.ran.status, 2) << r.ran.out;
        EXPECT_NE(r.ran.out.find("The painter script " + script + " cannot be read: "), std::string::npos) << r.ran.out;
        EXPECT_NE(r.ran.out.find("not a regular file"), std::string::npos) << r.ran.out;
        EXPECT_NE(r.ran.out.find("Job ended with result 2"), std::string::npos) << r.ran.out;
        EXPECT_TRUE(env.dump() == before);
    }
}

// ---- Allocation failure ----

bool meetsTheFailure(const Scratch& env, unsigned long long n)
{
    const Ran r =
        env.runJob(kDemomin, {"DQOV_ALLOC_FAIL_AT=" + std::to_string(n), kReproducible[0], kReproducible[1]});
    return !(r.status == 0 && r.out.find("storage") == std::string::npos);
}

// The allocations a whole job makes: ever later ones are failed until the
// job no longer meets the failure, and the last one it meets is narrowed
// down between the two.
unsigned long long lastAllocationOfTheJob(const Scratch& env)
{
    unsigned long long past = 256;
    while (past < (1ull << 34) && meetsTheFailure(env, past))
        past *= 2;
    unsigned long long met = past / 2;
    while (past - met > 1) {
        const unsigned long long middle = met + (past - met) / 2;
        (meetsTheFailure(env, middle) ? met : past) = middle;
    }
    return met;
}

TEST(JobInputs, AnAllocationThatFailsAnywhereEndsTheJobWithTheOutOfStorageMessage)
{
    Scratch reference;
    ASSERT_EQ(reference.runJob(kDemomin, kReproducible).status, 0);
    ASSERT_EQ(reference.runJob(kDemomin, kReproducible).status, 0);
    const FileTree whole = reference.files();

    Scratch env;
    ASSERT_EQ(env.runJob(kDemomin, kReproducible).status, 0);
    const unsigned long long past = lastAllocationOfTheJob(env) + 1;
    // points spread over the whole job, with the first allocations of the
    // tool and of the job's start, and each of the last ones: the job's
    // commit, putting its files in place and the tool's end
    std::vector<unsigned long long> points = {1, 2, 10, 100};
    constexpr unsigned long long kSteps = 24;
    constexpr unsigned long long kLast = 24;
    for (unsigned long long i = 1; i < kSteps; ++i)
        points.push_back(past * i / kSteps - (i % 5));
    for (unsigned long long n = past > kLast ? past - kLast : 1; n < past; ++n)
        points.push_back(n);
    int endedByStorage = 0;
    int afterCommit = 0;
    for (const unsigned long long n : points) {
        const std::string what = "allocation " + std::to_string(n) + " of about " + std::to_string(past);
        const std::string before = env.dump();
        const FileTree filesBefore = env.files();
        const Ran r = env.runJob(kDemomin, {"DQOV_ALLOC_FAIL_AT=" + std::to_string(n), kReproducible[0],
                                            kReproducible[1]});
        EXPECT_EQ(r.signal, 0) << what << ": ended by a signal\n" << r.out;
        EXPECT_NE(r.out.find("Job ended with result"), std::string::npos) << what << ": no closing line\n" << r.out;
        const FileTree after = env.files();
        if (r.status == 0) {
            // the failure fell outside the job's work (before it began
            // to matter or after its end): the files are the generation's
            EXPECT_TRUE(after == whole) << what << ":" << jobtool::TreeDifference(whole, after);
        } else {
            EXPECT_EQ(r.status, 2) << what << "\n" << r.out;
            EXPECT_NE(r.out.find("Out of storage"), std::string::npos) << what << "\n" << r.out;
            ++endedByStorage;
            if (r.out.find("after its commit") != std::string::npos) {
                ++afterCommit;
            } else {
                EXPECT_TRUE(env.dump() == before) << what << ": the repository changed";
                EXPECT_TRUE(after == filesBefore || after == whole)
                    << what << ":" << jobtool::TreeDifference(filesBefore, after);
            }
        }
        // what the job left is settled by the next job
        env.runJob(kNextJob);
        const FileTree settled = env.files();
        EXPECT_EQ(Leftovers(settled), std::vector<std::string>{}) << what;
        EXPECT_TRUE(settled == whole) << what << ": not a whole generation:" << jobtool::TreeDifference(whole, settled);
    }
    EXPECT_GT(endedByStorage, (kSteps + kLast) / 2) << "the failures fell within the job";
    EXPECT_GT(afterCommit, 0) << "no failure fell after the job's commit";
}

// ---- A signal at the tool's start ----

// Waits until the process catches SIGTERM (its status shows the handler):
// the first thing its program does. False when it never does.
bool handlerInPlace(pid_t pid)
{
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    for (int i = 0; i < 200000; ++i) {
        std::ifstream in(status);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("SigCgt:", 0) == 0) {
                const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
                if (caught & (1ull << (SIGTERM - 1)))
                    return true;
            }
        if (!in.is_open() && i > 0)
            return false;
    }
    return false;
}

TEST(JobInputs, ASigtermAtAnyMomentOfTheStartEndsTheToolWithItsClosingLine)
{
    Scratch env;
    ASSERT_EQ(env.runJob(kDemomin, kReproducible).status, 0);
    const std::string before = env.dump();
    const FileTree filesBefore = env.files();
    int ended = 0;
    for (int delayUs : {0, 100, 500, 1000, 2000, 4000, 8000, 15000, 30000, 60000, 120000}) {
        const std::string what = "SIGTERM after " + std::to_string(delayUs) + " us";
        ToolRun run(env.job(kDemomin), kReproducible);
        // the program has begun (the system loaded it and its libraries):
        // its handling is in place from its first step, before the
        // library's initialisation and main, and the signal comes at a
        // moment of its start from then on
        EXPECT_TRUE(handlerInPlace(run.pid())) << what;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::kill(run.pid(), SIGTERM);
        const Ran r = run.finish();
        EXPECT_EQ(r.signal, 0) << what << ": the tool ended by the signal\n" << r.out;
        EXPECT_NE(r.out.find("Job ended with result " + std::to_string(r.status)), std::string::npos)
            << what << ": the closing line does not state the exit status\n"
            << r.out;
        if (r.status == 2) {
            ++ended;
            EXPECT_NE(r.out.find("signal 15"), std::string::npos) << what << "\n" << r.out;
            EXPECT_TRUE(env.dump() == before) << what << ": the repository changed";
            const FileTree after = env.files();
            EXPECT_TRUE(after == filesBefore) << what << ":" << jobtool::TreeDifference(filesBefore, after);
        } else {
            EXPECT_EQ(r.status, 0) << what << "\n" << r.out;
        }
    }
    EXPECT_GT(ended, 0) << "no signal came before the job's end";
}

}  // namespace
