// Whole jobs of the dqov tool on copies of the sample environment: a job
// that fails in the skeleton or cannot write leaves the repository and the
// generated files as they were; jobs on one repository queue for its write
// lock; names that would share a file set are refused. (Failures at every
// location of every kind of job: road_test.cpp.)
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "job_tool.h"
#include "support/files.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using jobtool::FileTree;
using jobtool::Ran;
using jobtool::Scratch;
using jobtool::ToolRun;

void expectNothingLeft(const Scratch& env, const Ran& r, const std::string& before, const FileTree& filesBefore,
                       const std::string& what)
{
    jobtool::ExpectNothingLeft(env, r, before, filesBefore, what);
}

TEST(Jobs, SkeletonFatalAndUnwritableOutputLeaveNothingBehind)
{
    {
        // "%%ELSE" at depth 0 at the end of the main skeleton: the header,
        // the source and the work files are written by then
        Scratch env;
        std::ofstream(env.root() + "/X_VELMO/SOURCE/FUN00001.S", std::ios::app) << "%%ELSE\n";
        const std::string before = env.dump();
        const FileTree filesBefore = env.files();
        Ran r = env.run("CUSTUPD");
        expectNothingLeft(env, r, before, filesBefore, "skeleton fatal");
        EXPECT_NE(r.out.find("<RED>Internal fatal error: iSkeletonCondition 0 cannot be toggled"), std::string::npos)
            << r.out;
    }
    {
        // the resource script cannot be written: a directory has its name
        Scratch env;
        fs::create_directory(env.root() + "/X_VELMO/X_DEM/SOURCE/DEMOMIN.RC");
        const std::string before = env.dump();
        const FileTree filesBefore = env.files();
        Ran r = env.run("DEMOMIN");
        expectNothingLeft(env, r, before, filesBefore, "unwritable output");
        EXPECT_NE(r.out.find("<RED>PRC1002 F"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("<RED>Job ended with result 2: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("The job could not run: its generated files could not be read or written"), std::string::npos) << r.out;
    }
}

TEST(Jobs, FourJobsStartedTogetherAllFinish)
{
    for (int round = 0; round < 3; ++round) {
        Scratch env;
        ASSERT_TRUE(env.cloneDemomin("DEMOMN2"));
        const std::vector<std::string> functions = {"DEMOMIN", "CUSTUPD", "CUSTLST", "DEMOMN2"};
        std::vector<std::unique_ptr<ToolRun>> jobs;
        for (const std::string& f : functions)
            jobs.push_back(std::make_unique<ToolRun>(env.generate(f)));
        for (size_t i = 0; i < jobs.size(); ++i) {
            Ran r = jobs[i]->finish();
            EXPECT_EQ(r.status, 0) << functions[i] << "\n" << r.out;
        }
        for (const std::string& f : functions) {
            EXPECT_TRUE(fs::exists(env.root() + "/X_VELMO/X_DEM/SOURCE/" + f + ".C")) << f;
            const std::string key = "OSTMOD = 'DEMOPRC' AND OSTFMT = '" + f + "'";
            EXPECT_EQ(env.queryOutside(("SELECT OSTSTA FROM QV_OST WHERE " + key).c_str()), "7") << f;
            EXPECT_EQ(env.queryOutside(("SELECT length(X23SP1) FROM QV_F23 WHERE X23FMT = '" + f + "'").c_str()), "17")
                << f;
        }
    }
}

// Waits (up to 10 s) until the process has the file open: by then the tool
// has installed its signal handlers and connected.
bool waitUntilOpen(pid_t pid, const std::string& file)
{
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (int i = 0; i < 1000; ++i) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fds, ec))
            if (fs::read_symlink(e.path(), ec) == file)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Another process's connection holding the repository's write lock.
class LockHolder {
public:
    explicit LockHolder(const std::string& repository)
    {
        sqlite3_open(repository.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~LockHolder() { release(); }
    void release()
    {
        if (!db_)
            return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(Jobs, JobsQueueForTheWriteLockUpToTheTimeout)
{
    Scratch env;
    {
        LockHolder holder(env.repository());
        const Clock::time_point start = Clock::now();
        ToolRun job(env.generate("DEMOMIN"));
        std::this_thread::sleep_for(std::chrono::seconds(2));
        holder.release();
        Ran r = job.finish();
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_GE(Clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(env.queryOutside("SELECT OSTSTA FROM QV_OST WHERE OSTFMT = 'DEMOMIN'"), "7");
    }
    {
        LockHolder holder(env.repository());
        const std::string before = env.dump();
        Ran r = env.run("CUSTUPD", {"DQOV_LOCK_TIMEOUT=1"});
        holder.release();
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("<RED>SQL Error at location DC_P31O2/BEGIN. The repository " + env.repository() +
                             " is locked: its write lock was held by another process for more than 1 second(s).\r\n"),
                  std::string::npos)
            << r.out;
        // a lock held too long is nobody's fault: no advice to report it or to restart
        EXPECT_EQ(r.out.find("product vendor"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("restart"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("<RED>Job ended with result 2"), std::string::npos) << r.out;
        EXPECT_TRUE(env.dump() == before);
    }
    {
        // interrupted while it waits: the job ends as soon as it has the lock
        LockHolder holder(env.repository());
        const std::string before = env.dump();
        ToolRun job(env.generate("CUSTLST"));
        ASSERT_TRUE(waitUntilOpen(job.pid(), env.repository()));
        kill(job.pid(), SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        holder.release();
        Ran r = job.finish();
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("<RED>The job was interrupted by signal 15."), std::string::npos) << r.out;
        EXPECT_TRUE(env.dump() == before);
        EXPECT_FALSE(fs::exists(env.root() + "/X_VELMO/X_DEM/SOURCE/CUSTLST.C"));
    }
}

TEST(Jobs, EmptyRepositoryIsRefusedAtConnect)
{
    Scratch env;
    const std::string empty = env.root() + "/../empty.db";
    std::ofstream{empty};
    Ran r = ToolRun({"--generate", "--root", env.root(), "--repository", empty, "DEMOPRC", "DEMOMIN"}).finish();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "<RED>The repository " + empty + " cannot be opened: Repository file " + empty +
                         " holds no tables: it is not a repository\r\n"
                         "<RED>Job ended with result 2: 0 error(s), 0 warning(s). The job could not run: its "
                         "repository could not be opened.\r\n");
}

// Another process holding the repository in exclusive locking mode: the job
// waits for it as for any lock, then says what was locked and for how long
// and ends with its closing line.
TEST(Jobs, ARepositoryHeldExclusivelyIsWaitedForUpToTheTimeout)
{
    Scratch env;
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(env.repository().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE; CREATE TABLE HELD (X); COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const Clock::time_point start = Clock::now();
    Ran r = env.run("DEMOMIN", {"DQOV_LOCK_TIMEOUT=2"});
    EXPECT_GE(Clock::now() - start, std::chrono::seconds(2)) << "it waited for the lock";
    sqlite3_close(holder);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("<RED>The repository " + env.repository() +
                         " is locked: another process held it for more than 2 second(s).\r\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("<RED>Job ended with result 2: "), std::string::npos) << r.out;
    // once it is let go, the job runs
    EXPECT_EQ(env.run("DEMOMIN").status, 0);
}

// A check commits nothing of its own: it reads while a generation holds the
// write lock, and its cross-reference is written only when its caller
// commits (the tool's never does).
TEST(Jobs, ACheckReadsWhileAGenerationHoldsTheWriteLock)
{
    Scratch env;
    const std::string references = env.queryOutside("SELECT COUNT(*) FROM QV_XRF");
    LockHolder holder(env.repository());
    // The lock is held until both checks have ended, so a check that asked
    // for it would end on the lock's timeout with the locked message and
    // result 2, however long a loaded machine takes to run it.
    for (const std::vector<std::string>& job : {std::vector<std::string>{"DEMOPRC", "CUSTLST"},
                                                std::vector<std::string>{"--component", "DEMOWEB"}}) {
        Ran r = env.runJob(job, {"DQOV_LOCK_TIMEOUT=1"});
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("<GRN>Job ended with result 0"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(" is locked: "), std::string::npos) << r.out;
    }
    holder.release();
    EXPECT_EQ(env.queryOutside("SELECT COUNT(*) FROM QV_XRF"), references);
}

// The messages of a failed statement name the location and the database's
// reason, never the statement's text.
TEST(Jobs, MessagesOfFailedStatementsHoldNoSqlText)
{
    Scratch env;
    ASSERT_TRUE(env.execOutside("DROP TABLE QV_F67"));
    const std::string before = env.dump();
    const FileTree filesBefore = env.files();
    Ran r = env.run("DEMOMIN");
    expectNothingLeft(env, r, before, filesBefore, "a table dropped");
    EXPECT_NE(r.out.find("no such table: QV_DTA.QV_F67"), std::string::npos) << r.out;
    for (const char* sql : {"SELECT", "FROM ", "WHERE", " in: "})
        EXPECT_EQ(r.out.find(sql), std::string::npos) << sql << "\n" << r.out;
}

// A generated file that is a link leading outside the root is not written:
// the message names the file, then why.
TEST(Jobs, AFileLinkedOutsideTheRootIsRefusedWithItsReason)
{
    Scratch env;
    testsupport::ScratchDir outside("dqov-outside");
    testsupport::writeFile(outside.path() / "target.C", "keep");
    fs::create_symlink(outside.path() / "target.C", env.root() + "/X_VELMO/X_DEM/SOURCE/DEMOMIN.C");
    Ran r = env.run("DEMOMIN");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("<RED>PRC1002 F"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("DEMOMIN.C\" leads outside the environment root."), std::string::npos) << r.out;
    EXPECT_EQ(testsupport::readFile(outside.path() / "target.C"), "keep");
}

TEST(Jobs, NamesThatWouldShareAFileSetAreRefused)
{
    Scratch env;
    ASSERT_TRUE(env.cloneDemomin("../../Z"));
    ASSERT_TRUE(env.cloneDemomin("..\\..\\Z"));
    const FileTree filesBefore = env.files();
    // both map to the file stem X_____Z: each is refused for the other
    for (const auto& [name, other] : {std::pair<std::string, std::string>{"../../Z", "..\\..\\Z"},
                                      std::pair<std::string, std::string>{"..\\..\\Z", "../../Z"}}) {
        Ran r = env.run(name);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("<RED>DCM9992 F ERROR : Name " + name + " has the file stem X_____Z of function " + other),
                  std::string::npos)
            << r.out;
        // the completion message after generation counts the refusal
        EXPECT_NE(r.out.find("PRC0011 I Function checked: 0000001 fatal error(s), 0000000 warning(s)."),
                  std::string::npos)
            << r.out;
    }
    EXPECT_EQ(env.files(), filesBefore);
}

TEST(Jobs, NamesThatDifferOnlyInCaseAreTwoObjects)
{
    // abc and ABC are two functions of the repository, and the file layer
    // finds their files without regard to case: neither may write the
    // other's set (each was taken for the object itself)
    Scratch env;
    ASSERT_TRUE(env.cloneDemomin("abc"));
    ASSERT_TRUE(env.cloneDemomin("ABC"));
    const FileTree filesBefore = env.files();
    for (const auto& [name, other] :
         {std::pair<std::string, std::string>{"abc", "ABC"}, std::pair<std::string, std::string>{"ABC", "abc"}}) {
        Ran r = env.run(name);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("<RED>DCM9992 F ERROR : Name " + name + " has the file stem " + name + " of function " +
                             other),
                  std::string::npos)
            << r.out;
    }
    EXPECT_EQ(env.files(), filesBefore);
}

TEST(Jobs, FunctionsOfOneNameInTwoProcessesAreTwoObjects)
{
    // DEMOMIN of DEMOPRC and DEMOMIN of DEMOPR2 are two functions whose
    // files would be one set: the later generation would replace the
    // other's program. Each is refused naming the other's process.
    Scratch env;
    ASSERT_TRUE(env.execOutside(
        "INSERT INTO QV_F20 (X20P_I, X20MOD, X20MUS, X20RCL, X20SP1) VALUES ('DEM', 'DEMOPR2', ' ', 'L', '');"
        "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM) "
        "SELECT X23P_I, 'DEMOPR2', X23FMT, X23SP1, X23SQL, X23APM FROM QV_F23 WHERE X23FMT = 'DEMOMIN';"
        "INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCKND, SRCLBL, SRCCMD, SRCCOD, SRCPRM) "
        "SELECT SRCP_I, 'DEMOPR2', SRCFMT, SRCSEQ, SRCKND, SRCLBL, SRCCMD, SRCCOD, SRCPRM "
        "FROM QV_SRC WHERE SRCMOD = 'DEMOPRC' AND SRCFMT = 'DEMOMIN';"));
    const FileTree filesBefore = env.files();
    for (const auto& [process, other] : {std::pair<std::string, std::string>{"DEMOPRC", "DEMOPR2"},
                                         std::pair<std::string, std::string>{"DEMOPR2", "DEMOPRC"}}) {
        Ran r = env.run("DEMOMIN", {}, process);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("<RED>DCM9992 F ERROR : Name DEMOMIN has the file stem DEMOMIN of function DEMOMIN of " +
                             other),
                  std::string::npos)
            << r.out;
    }
    EXPECT_EQ(env.files(), filesBefore);
}

TEST(Jobs, ACompoundWhosePassFindsErrorsKeepsItsEarlierGenerationWhole)
{
    // the passes of a compound are one unit: when its home finds an error,
    // the member's new files are not kept and the earlier generation (its
    // C files in the compound's directory, and its C#) stands as it was
    Scratch env;
    const std::vector<std::string> job = {"--generate", "--csharp", "--component", "DEMOSHOP"};
    Ran first = env.runJob(job);
    ASSERT_EQ(first.status, 0) << first.out;
    const std::string home = env.root() + "/X_VELMO/X_DEM/SOURCE/DEMOSHOP/DEMOSHOP.C";
    ASSERT_TRUE(fs::exists(home));
    ASSERT_TRUE(env.execOutside("INSERT INTO QV_OCS (XCSP_I, XCSCMP, XCSSEQ, XCSTXT) "
                                "SELECT 'DEM', 'DEMOCUST', MAX(XCSSEQ) + 1, 'NOSUCHCMD' FROM QV_OCS "
                                "WHERE XCSP_I = 'DEM' AND XCSCMP = 'DEMOCUST'"));
    const FileTree filesBefore = env.files();
    Ran second = env.runJob(job);
    EXPECT_EQ(second.status, 1) << second.out;
    EXPECT_NE(second.out.find("NOSUCHCMD"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("A pass of the compound component DEMOSHOP found errors: no file of its passes was "
                              "kept, its earlier generation stands."),
              std::string::npos)
        << second.out;
    const FileTree after = env.files();
    EXPECT_TRUE(after == filesBefore) << jobtool::TreeDifference(filesBefore, after);
    EXPECT_TRUE(fs::exists(home));
    // the object's state records the errors all the same
    EXPECT_EQ(env.queryOutside("SELECT OSTSTA FROM QV_OST WHERE OSTMOD = 'DEMOSHOP'"), "6");
}

// The repository as SQL text without the rows a job that ends with
// errors may change: the object's state and the identities of the jobs
// that kept a journal of their files.
std::string dumpOfOutputs(const Scratch& env)
{
    std::string kept;
    const std::string all = env.dump();
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find('\n', at);
        end = end == std::string::npos ? all.size() : end + 1;
        const std::string line = all.substr(at, end - at);
        if (line.rfind("INSERT INTO QV_OST ", 0) != 0 && line.find("QV_FJW") == std::string::npos)
            kept += line;
        at = end;
    }
    return kept;
}

// A generation that ends with result 1 keeps nothing it generated, as the
// tool's result says ("1 errors found (nothing generated)"), whichever
// step found the error, however late: the field attribute check of a
// screen's layout, the layout of a screen, a page, a web routine, the
// writer of the C# set. Each row runs the job once whole, then spoils the
// object and runs it again: no file of the root is new, changed or gone,
// and the repository holds every row it held (no page, page set or stored
// document new, no older set rolled, the program's row as it was) but
// for the object's state, which records the errors.
TEST(Jobs, AGenerationThatFindsErrorsKeepsNothingItGenerated)
{
    const std::vector<std::string> pages = {"--generate", "--html", "--xml", "DEMOWEB", "ORDWEV"};
    const struct {
        const char* what;
        std::vector<std::string> job;
        std::string spoil;     // SQL run between the two jobs
        std::string skeleton;  // a line added to the end of a skeleton file between them ("NAME|LINE")
        const char* finding;   // in the second job's output
        const char* state;     // the object's row of QV_OST
    } rows[] = {
        {"an attribute code given twice, found by the field check of the screen's layout", pages,
         "UPDATE QV_F03 SET X03OAT = 'ABCHABCH' WHERE X03FLD = 'CUSTADDR1'", "",
         "DCM0602 F Line 2 REQUEST: Attribute code ABCH is given more than once.",
         "OSTMOD = 'DEMOWEB' AND OSTFMT = 'ORDWEV'"},
        {"two push buttons of one number on a screen", pages,
         "UPDATE QV_F03 SET X03IAT = 'PB01' WHERE X03FLD IN ('CUSTADDR1', 'CUSTADDR2')", "", "PRC0304 F",
         "OSTMOD = 'DEMOWEB' AND OSTFMT = 'ORDWEV'"},
        {"a description no page can hold", pages,
         "UPDATE QV_F67 SET X67DES = 'Deli' || char(1) || 'very' WHERE X67FMT = 'ORDWEV'", "",
         "F HTML page DEMOWEB   ORDWEV 001: the text \"Deli very\" holds a control character no page can hold",
         "OSTMOD = 'DEMOWEB' AND OSTFMT = 'ORDWEV'"},
        {"a web field's name no stylesheet can hold", {"--generate", "--web", "all", "--component", "DEMOWEB"},
         "UPDATE QV_OWF SET XWFNAM = 'A''B' WHERE XWFCMP = 'DEMOWEB' AND XWFWRN = 'ShowOrder' AND "
         "XWFNAM = 'ORDDATE'",
         "", "F The name of field \"A'B\" holds a character", "OSTMOD = 'DEMOWEB' AND OSTFMT = ''"},
        {"a line of C in the C# set", {"--generate", "--csharp", "DEMOPRC", "DEMOMIN"}, "",
         "SL000001.S|   pX_Fun->lCount = 0;", "PRC1250 F", "OSTMOD = 'DEMOPRC' AND OSTFMT = 'DEMOMIN'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Scratch env;
        const Ran first = env.runJob(row.job);
        ASSERT_EQ(first.status, 0) << first.out;
        if (!row.spoil.empty()) {
            ASSERT_TRUE(env.execOutside(row.spoil.c_str()));
        }
        if (!row.skeleton.empty()) {
            const size_t bar = row.skeleton.find('|');
            std::ofstream(env.root() + "/X_VELMO/SOURCE/" + row.skeleton.substr(0, bar), std::ios::app)
                << row.skeleton.substr(bar + 1) << "\n";
        }
        const std::string before = dumpOfOutputs(env);
        const FileTree filesBefore = env.files();
        const Ran r = env.runJob(row.job);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find(row.finding), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("<RED>Job ended with result 1: "), std::string::npos) << r.out;
        const FileTree after = env.files();
        EXPECT_TRUE(after == filesBefore) << jobtool::TreeDifference(filesBefore, after);
        EXPECT_TRUE(dumpOfOutputs(env) == before) << "the repository keeps what the job generated";
        EXPECT_EQ(env.queryOutside(("SELECT OSTSTA FROM QV_OST WHERE " + std::string(row.state)).c_str()), "6");
    }
}

// A dictionary field whose output attributes name a push button by its
// code (PBPT) is shown on a web page like any other: the field check knows
// the code, and the job ends 0 with its pages.
TEST(Jobs, ANamedPushButtonCodeOfAFieldIsKnown)
{
    Scratch env;
    ASSERT_TRUE(env.execOutside("UPDATE QV_F03 SET X03OAT = 'PBPT' WHERE X03FLD = 'CUSTADDR1'"));
    const Ran r = env.runJob({"--generate", "--html", "--xml", "DEMOWEB", "ORDWEV"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("DCM0601"), std::string::npos) << r.out;
    EXPECT_EQ(env.queryOutside("SELECT COUNT(DISTINCT X02PEN) FROM QV_X02 WHERE X02PAG = 'DEMOWEB   ORDWEV 001'"), "2");
}

TEST(Jobs, TwoWamJobsAtOnceWorkInFoldersOfTheirOwn)
{
    // one environment root, two repositories: the jobs do not wait for each
    // other, and neither may clean the other's working stylesheets
    Scratch env;
    const std::string second = env.root() + "/../second.db";
    fs::copy_file(env.repository(), second);
    const std::vector<std::string> wam = {"--generate", "--web", "all", "--trace", "3", "--component", "DEMOWEB"};
    std::vector<std::string> other = {"--root", env.root(), "--repository", second};
    other.insert(other.end(), wam.begin(), wam.end());
    ToolRun first(env.job(wam)), then(other);
    const Ran a = first.finish(), b = then.finish();
    EXPECT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(b.status, 0) << b.out;
    std::set<std::string> folders;
    for (const auto& e : fs::directory_iterator(env.root() + "/X_VELMO")) {
        if (e.path().filename().string().rfind("d_trace.", 0) != 0)
            continue;
        for (const std::string& line : testsupport::readLines(e.path()))
            if (const size_t at = line.find("TEMP\\web\\J"); at != std::string::npos)
                folders.insert(line.substr(at, line.find('\\', at + 9) - at));
    }
    EXPECT_EQ(folders.size(), 2u) << "each job names its own folder";
    // the working folders go with their jobs (the folders above them may
    // stay when the jobs overlapped)
    std::error_code ec;
    EXPECT_TRUE(fs::is_empty(env.root() + "/X_VELMO/TEMP/web", ec) || !fs::exists(env.root() + "/X_VELMO/TEMP/web"));
}

}  // namespace

namespace {

std::string painterScript(const char* name)
{
    return std::string(DQOV_SOURCE_DIR) + "/samples/painter/" + name;
}

TEST(Jobs, AGenerationWhoseDesignSessionEndsEarlyKeepsNothing)
{
    // the painter script ends before the session does: the whole job is
    // undone, the files it generated with the repository work
    for (bool generatedBefore : {false, true}) {
        Scratch env;
        const std::string what = generatedBefore ? "re-generated" : "fresh";
        if (generatedBefore) {
            ASSERT_EQ(env.runJob({"--generate", "DEMODSN", "DSNLST"}).status, 0) << what;
        }
        const std::string script = env.root() + "/../short.txt";
        std::ofstream(script) << "screen 1\ncommand M\n";
        const std::string before = env.dump();
        const FileTree filesBefore = env.files();
        const Ran r = env.runJob({"--generate", "--design-screens", script, "DEMODSN", "DSNLST"});
        expectNothingLeft(env, r, before, filesBefore, what);
        EXPECT_NE(r.out.find("The design session ended early; nothing of it was kept."), std::string::npos) << r.out;
    }
    // a session seen through keeps the job's files and its design work
    Scratch env;
    const Ran r = env.runJob({"--generate", "--design-screens", painterScript("list-screen.txt"), "DEMODSN", "DSNLST"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(fs::exists(env.root() + "/X_VELMO/X_DEM/SOURCE/DSNLST.C"));
    EXPECT_EQ(env.queryOutside("SELECT OSTSTA FROM QV_OST WHERE OSTMOD = 'DEMODSN' AND OSTFMT = 'DSNLST'"), "7");
}

}  // namespace
