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
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    const Ran r = env.runJob(kDemomin, {"DQOV_ALLOC_FAIL_AT=" + std::to_string(n), kReproducible[0], kReproducible[1]});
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
        const Ran r =
            env.runJob(kDemomin, {"DQOV_ALLOC_FAIL_AT=" + std::to_string(n), kReproducible[0], kReproducible[1]});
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

// ---- Every kind of job when storage runs out ----

// The state every run of a row starts from: the root and the repository of
// a copy, taken again before each run (the write-ahead log of the run
// before goes with them).
void startFrom(const Scratch& saved, const Scratch& env)
{
    for (const char* suffix : {"-wal", "-shm"})
        fs::remove(env.repository() + suffix);
    env.takeStateOf(saved);
}

// The allocations a job makes, as the library counts them to its end
// (DQOV_ALLOC_COUNT_FILE, while DQOV_ALLOC_FAIL_AT names one it never
// reaches); 0 when they could not be counted.
unsigned long long allocationsOf(const Scratch& env, const std::vector<std::string>& job)
{
    const std::string file = env.root() + "/../allocations";
    env.runJob(job, {"DQOV_ALLOC_FAIL_AT=18446744073709551615", "DQOV_ALLOC_COUNT_FILE=" + file, kReproducible[0],
                     kReproducible[1]});
    unsigned long long n = 0;
    std::ifstream(file) >> n;
    fs::remove(file);
    return n;
}

// Each kind of job, with an allocation failed at points spread over it and
// at its last ones (its commit, putting its files in place): it ends by
// itself with its closing line, complete or undone with the out-of-storage
// message (a failed allocation never shown as an error of the object), and
// leaves nothing of its own at once - no file aside, no journal, no web
// working folder - the repository and every file as before unless it ran
// out after its commit, whose files the next job finds complete.
TEST(JobInputs, EveryKindOfJobThatRunsOutOfStorageEndsInOrderAndLeavesNothing)
{
    struct Case {
        const char* what;
        std::vector<std::string> job;
        std::vector<std::string> before;  // what ran before it (none: the sample as it is)
    };
    const std::vector<Case> cases = {
        {"a check", {"DEMOPRC", "DEMOMIN"}, kDemomin},
        {"a first C generation", kDemomin, {}},
        {"a first C# generation", {"--generate", "--csharp", "DEMOCS", "CSLIST"}, {}},
        {"a compound component", {"--generate", "--csharp", "--component", "DEMOSHOP"}, {}},
        {"a WAM job", {"--generate", "--web", "all", "--component", "DEMOWEB"}, {}},
        {"a generation over earlier files", kDemomin, kDemomin},
    };
    constexpr unsigned long long kSpread = 6;
    constexpr unsigned long long kLast = 4;
    for (const Case& c : cases) {
        Scratch saved;
        if (!c.before.empty()) {
            ASSERT_EQ(saved.runJob(c.before, kReproducible).status, 0) << c.what;
        }
        const std::string before = saved.dump();
        const FileTree filesBefore = saved.files();
        Scratch env;
        startFrom(saved, env);
        const Ran whole = env.runJob(c.job, kReproducible);
        ASSERT_EQ(whole.status, 0) << c.what << "\n" << whole.out;
        const FileTree complete = env.files();
        startFrom(saved, env);
        const unsigned long long count = allocationsOf(env, c.job);
        ASSERT_GT(count, kSpread + kLast) << c.what << ": the allocations were not counted";
        std::vector<unsigned long long> points;
        for (unsigned long long i = 1; i <= kSpread; ++i)
            points.push_back(count * i / (kSpread + 1));
        for (unsigned long long n = count - kLast + 1; n <= count; ++n)
            points.push_back(n);
        for (const unsigned long long n : points) {
            const std::string what =
                std::string(c.what) + ", allocation " + std::to_string(n) + " of " + std::to_string(count);
            startFrom(saved, env);
            const Ran r =
                env.runJob(c.job, {"DQOV_ALLOC_FAIL_AT=" + std::to_string(n), kReproducible[0], kReproducible[1]});
            EXPECT_EQ(r.signal, 0) << what << ": ended by a signal\n" << r.out;
            EXPECT_NE(r.out.find("Job ended with result " + std::to_string(r.status)), std::string::npos)
                << what << ": no closing line\n"
                << r.out;
            EXPECT_EQ(r.out.find("bad_alloc"), std::string::npos) << what << ": shown as an error\n" << r.out;
            const FileTree after = env.files();
            EXPECT_EQ(Leftovers(after), std::vector<std::string>{}) << what << "\n" << r.out;
            if (r.status == 0) {
                EXPECT_TRUE(after == complete) << what << ":" << jobtool::TreeDifference(complete, after);
                continue;
            }
            EXPECT_EQ(r.status, 2) << what << "\n" << r.out;
            EXPECT_NE(r.out.find("Out of storage"), std::string::npos) << what << "\n" << r.out;
            if (r.out.find("after its commit") != std::string::npos) {
                env.runJob(kNextJob);
                const FileTree settled = env.files();
                EXPECT_TRUE(settled == complete) << what << ":" << jobtool::TreeDifference(complete, settled);
                continue;
            }
            EXPECT_TRUE(env.dump() == before) << what << ": the repository changed";
            EXPECT_TRUE(after == filesBefore) << what << ":" << jobtool::TreeDifference(filesBefore, after);
        }
    }
}

// ---- Absurd inputs ----

// A file far larger than any input of a job (here past the bound of 16 MB,
// a hole that takes no room), one that holds a NUL byte, and one that is
// there but cannot be read.
void plantLarge(const std::string& host)
{
    if (!fs::exists(host))
        std::ofstream(host) << "*\n";
    fs::resize_file(host, (std::uintmax_t{16} << 20) + 1);
}
void plantNul(const std::string& host)
{
    std::string text;
    if (fs::exists(host)) {
        std::ifstream in(host, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    text.insert(text.size() / 2, 1, '\0');
    std::ofstream(host, std::ios::binary | std::ios::trunc) << text;
}
void plantUnreadable(const std::string& host)
{
    fs::permissions(host, fs::perms::none);
}

// The job as a user other than the owner of the files, for whom a file
// without read permission is unreadable: as nobody where the tests run as
// root (who reads any file), with the copy opened to that user.
std::vector<std::string> asAnotherUser(const Scratch& env)
{
    if (::geteuid() != 0)
        return {};
    std::error_code ec;
    fs::permissions(fs::path(env.root()).parent_path(), fs::perms::all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(fs::path(env.root()).parent_path(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_symlink())
            fs::permissions(it->path(),
                            it->is_directory()
                                ? fs::perms::all
                                : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
                            fs::perm_options::add, ec);
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
}

// A skeleton, a stylesheet or a data file far larger than any real one,
// holding a NUL byte, or there and unreadable, is refused at once with a
// message naming it: the job ends 2 with nothing changed, never reading to
// the end of it, never taking its NUL bytes for text, never counting it as
// an error of the source.
TEST(JobInputs, AnAbsurdOrUnreadableInputIsRefusedAtOnceNamingIt)
{
    const std::vector<std::string> csharp = {"--generate", "--csharp", "DEMOCS", "CSLIST"};
    const std::vector<std::string> wam = {"--generate", "--web", "all", "--component", "DEMOWEB"};
    const std::vector<std::string> pages = {"--generate", "--html", "--xml", "DEMOWEB", "ORDWEB"};
    struct Case {
        const char* what;
        std::vector<std::string> job;
        const char* file;  // below the root
        void (*plant)(const std::string& host);
        bool anotherUser;
    };
    const std::vector<Case> cases = {
        {"a list skeleton of 16 MB", csharp, "X_VELMO/SOURCE/SL000001.S", plantLarge, false},
        {"a NUL byte in a list skeleton", csharp, "X_VELMO/SOURCE/SL000001.S", plantNul, false},
        {"a main skeleton of 16 MB", kDemomin, "X_VELMO/SOURCE/FUN00001.S", plantLarge, false},
        {"a NUL byte in the main skeleton", kDemomin, "X_VELMO/SOURCE/FUN00001.S", plantNul, false},
        {"a page skeleton of 16 MB", pages, "X_VELMO/SOURCE/WEBSKEL.S", plantLarge, false},
        {"a NUL byte in the page skeleton", pages, "X_VELMO/SOURCE/WEBSKEL.S", plantNul, false},
        {"a list of user DLLs of 16 MB", kDemomin, "X_VELMO/SOURCE/x_usedll.dat", plantLarge, false},
        {"a web routine stylesheet of 16 MB", wam, "X_VELMO/TSP/tsp_global_qvml_webroutine.xsl", plantLarge, false},
        {"a NUL byte in the web routine stylesheet", wam, "X_VELMO/TSP/tsp_global_qvml_webroutine.xsl", plantNul,
         false},
        {"the weblet design's types of 16 MB", wam, "X_VELMO/WEBDESIGN/web/HTML/DESKTOP/ENG/std_types.xsl", plantLarge,
         false},
        {"an unreadable web routine stylesheet", wam, "X_VELMO/TSP/tsp_global_qvml_webroutine.xsl", plantUnreadable,
         true},
        {"unreadable weblet design's types", wam, "X_VELMO/WEBDESIGN/web/HTML/DESKTOP/ENG/std_types.xsl",
         plantUnreadable, true},
        {"an unreadable main skeleton", kDemomin, "X_VELMO/SOURCE/FUN00001.S", plantUnreadable, true},
    };
    const bool otherUserPossible = ::geteuid() != 0 || std::system("setpriv --version >/dev/null 2>&1") == 0;
    for (const Case& c : cases) {
        if (c.anotherUser && !otherUserPossible)
            continue;
        Scratch env;
        ASSERT_EQ(env.runJob(c.job, kReproducible).status, 0) << c.what;
        const std::vector<std::string> wrapper = c.anotherUser ? asAnotherUser(env) : std::vector<std::string>{};
        c.plant(env.root() + "/" + c.file);
        const std::string before = env.dump();
        const FileTree filesBefore = env.files();
        const auto start = Clock::now();
        const Ran r = ToolRun(env.job(c.job), kReproducible, wrapper).finish();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const std::string what = c.what;
        EXPECT_EQ(r.signal, 0) << what << ": the job did not end by itself\n" << r.out;
        EXPECT_LT(seconds, 30.0) << what;
        EXPECT_NE(r.out.find(fs::path(c.file).filename().string()), std::string::npos)
            << what << ": the file is not named\n"
            << r.out;
        EXPECT_NE(r.out.find("Job ended with result 2"), std::string::npos) << what << "\n" << r.out;
        jobtool::ExpectNothingLeft(env, r, before, filesBefore, what);
        EXPECT_EQ(Leftovers(env.files()), std::vector<std::string>{}) << what;
    }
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

namespace {

// A page refused after the program's files were written (a description
// holding a control character, which no page can hold) ends the job 1
// naming the text, and undoes the whole generation: the program's files of
// the earlier generation stand as they were, not the new ones.
TEST(JobInputs, APageRefusedAfterTheProgramsFilesUndoesTheGeneration)
{
    const std::vector<std::string> pages = {"--generate", "--html", "--xml", "DEMOWEB", "ORDWEB"};
    Scratch env;
    ASSERT_EQ(env.runJob(pages).status, 0);
    const FileTree filesBefore = env.files();
    ASSERT_TRUE(env.execOutside("UPDATE QV_F67 SET X67DES = 'Order' || char(1) || 'entry' "
                                "WHERE X67MOD = 'DEMOWEB' AND X67FMT = 'ORDWEB'"));
    const jobtool::Ran r = env.runJob(pages);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("holds a control character no page can hold"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no file of the job was kept"), std::string::npos) << r.out;
    EXPECT_EQ(env.files(), filesBefore);
}

}  // namespace

namespace {

// A program the generation refuses (a description holding a line end, which
// the text strings file cannot hold) is given no pages: the job ends 1
// naming the text, and neither a file nor a page line is stored (the pages
// were once stored, the line end inside a page line, for a program that
// was not).
TEST(JobInputs, AProgramRefusedByTheGenerationIsGivenNoPages)
{
    Scratch env;
    const FileTree filesBefore = env.files();
    ASSERT_TRUE(env.execOutside("UPDATE QV_F67 SET X67DES = 'one' || char(13) || char(10) || 'two' "
                                "WHERE X67MOD = 'DEMOWEB' AND X67FMT = 'ORDWEB'"));
    const jobtool::Ran r = env.runJob({"--generate", "--html", "--xml", "DEMOWEB", "ORDWEB"});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("cannot be written into the text strings file"), std::string::npos) << r.out;
    EXPECT_EQ(env.files(), filesBefore);
    const std::string pageLines =
        testsupport::runCommand("sqlite3 " + testsupport::shellQuote(env.repository()) +
                                    " \"SELECT COUNT(*) FROM QV_X01 WHERE X01PAG LIKE 'DEMOWEB%ORDWEB%'\"",
                                testsupport::Errors::Kept)
            .out;
    EXPECT_EQ(pageLines, "0\n");
}

}  // namespace
