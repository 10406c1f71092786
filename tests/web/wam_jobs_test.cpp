// WAM generations through the dqov tool in hostile places: a working folder
// that cannot be made or fills up ends the job with the system's reason and
// keeps nothing of it; an environment root whose path holds blanks and other
// characters legal in a path generates as any other. A traced generation
// writes a numbered trace file of its own.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runcontrol/job_tool.h"
#include "support/commands.h"

namespace {

namespace fs = std::filesystem;
using jobtool::FileTree;
using jobtool::Ran;
using jobtool::Scratch;
using jobtool::ToolRun;

const std::vector<std::string> kWam = {"--generate", "--web", "all", "--component", "DEMOWEB"};

// The folder the WAM generation works in lies below this one.
std::string workBase(const Scratch& env)
{
    return env.root() + "/X_VELMO/TEMP";
}

void expectEndedWithReason(const Scratch& env, const Ran& r, const std::string& before, const FileTree& filesBefore,
                           const std::string& reason)
{
    jobtool::ExpectNothingLeft(env, r, before, filesBefore, reason);
    EXPECT_NE(r.out.find("The web generation cannot write its working files: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(reason), std::string::npos) << r.out;
    // not taken for a fault of the source
    EXPECT_EQ(r.out.find("does not compile"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Job ended with result 2"), std::string::npos) << r.out;
}

TEST(WamJobs, AWorkingFolderThatCannotBeMadeEndsTheJobWithTheSystemsReason)
{
    for (bool generatedBefore : {false, true}) {
        Scratch env;
        if (generatedBefore) {
            ASSERT_EQ(env.runJob(kWam).status, 0);
        }
        fs::remove_all(workBase(env));
        fs::create_directories(workBase(env));
        std::ofstream(workBase(env) + "/web") << "a file where the folder goes\n";
        const std::string before = env.dump();
        const FileTree filesBefore = env.files();
        const Ran r = env.runJob(kWam);
        expectEndedWithReason(env, r, before, filesBefore, "Not a directory");
    }
}

TEST(WamJobs, AFullWorkingFolderEndsTheJobWithTheSystemsReason)
{
    Scratch env;
    fs::create_directories(workBase(env));
    // a file system with room for one page
    if (::mount("tmpfs", workBase(env).c_str(), "tmpfs", 0, "size=4096") != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(errno) << ")";
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{workBase(env)};
    const std::string before = env.dump();
    const FileTree filesBefore = env.files();
    const Ran r = env.runJob(kWam);
    expectEndedWithReason(env, r, before, filesBefore, "No space left on device");
}

TEST(WamJobs, ARootWhosePathHoldsBlanksGeneratesAsAnyOther)
{
    Scratch env;
    for (const std::string name : {"Program Files", "a%20b #1 (x86)"}) {
        const std::string root = env.root() + "/../" + name;
        fs::copy(env.root(), root, fs::copy_options::recursive);
        const fs::path repository = env.root() + "/../" + name + ".db";
        fs::copy_file(env.repository(), repository);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(repository.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "DELETE FROM QV_OWX", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const Ran r = ToolRun({"--root", root, "--repository", repository.string(), "--generate", "--web", "all",
                               "--component", "DEMOWEB"})
                          .finish();
        EXPECT_EQ(r.status, 0) << name << "\n" << r.out;
        EXPECT_EQ(r.out.find("does not compile"), std::string::npos) << name << "\n" << r.out;
        ASSERT_EQ(sqlite3_open(repository.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM QV_OWX", -1, &st, nullptr);
        const int stored = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        EXPECT_GT(stored, 0) << name << ": the stylesheets of the web routines are stored";
    }
}

// A generation started in a directory since removed (whose path cannot be
// read) changes to the stylesheet directory and back as any other: the
// directory it leaves is held open, not read as a path.
TEST(WamJobs, AJobStartedInARemovedDirectoryGeneratesAsAnyOther)
{
    Scratch env;
    char start[4096];
    ASSERT_TRUE(::getcwd(start, sizeof start));
    const std::string gone = env.root() + "/../gone";
    ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(gone.c_str()), 0);
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    const Ran r = env.runJob(kWam);
    ASSERT_EQ(::chdir(start), 0);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("could not be made the current directory"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("WAM OrderWAM was generated without errors."), std::string::npos) << r.out;
}

// A weblet whose name holds a folder part names no working file of the
// generation: the web routine that inlines it cannot be made, which is a
// finding about the source (result 1), not a failure of the working folder
// that ends the job as one that could not run.
TEST(WamJobs, AWebletNamedWithAFolderIsAFindingOfTheSource)
{
    Scratch env;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(env.repository().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE QV_OWF SET XWFWBL = 'sub/img' WHERE XWFWRN = 'ShowOrder' AND XWFNAM = 'PHOTO';"
                           "INSERT INTO QV_OWB SELECT XWBP_I, 'sub/img', XWBLNG, XWBTSP, XWBAPP, XWBDSC, XWBDOC,"
                           " XWBMDT, XWBMTM, XWBRDO FROM QV_OWB WHERE XWBNAM = 'std_image';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const Ran r = env.runJob(kWam);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.find("cannot write its working files"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("web routine ShowOrder for application Desktop could not be made"), std::string::npos)
        << r.out;
}

// The texts a query of the repository answers, one after another.
std::string queried(const std::string& repository, const char* sql)
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open(repository.c_str(), &db) != SQLITE_OK)
        return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "\n";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// XSLT names the root of a stylesheet xsl:transform or xsl:stylesheet
// alike: the sample's weblets written with the second name give the WAM the
// same layout weblets (theme, overrides) and the same inlined and drop-down
// weblets as with the first.
TEST(WamJobs, WebletsWhoseRootIsNamedStylesheetAreReadAsAnyOther)
{
    std::string layouts[2], routines[2];
    for (int renamed : {0, 1}) {
        Scratch env;
        if (renamed) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(env.repository().c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db,
                                   "UPDATE QV_OWT SET XWTTXT = replace(replace(XWTTXT, '<xsl:transform', "
                                   "'<xsl:stylesheet'), '</xsl:transform>', '</xsl:stylesheet>') WHERE XWTDOC IN "
                                   "(SELECT XWBDOC FROM QV_OWB WHERE XWBNAM IN ('std_layout', 'std_dropdown', "
                                   "'std_image'))",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        const Ran r = env.runJob(kWam);
        ASSERT_EQ(r.status, 0) << r.out;
        layouts[renamed] =
            queried(env.repository(), "SELECT t.XWTTXT FROM QV_OWB b JOIN QV_OWT t ON t.XWTDOC = b.XWBDOC WHERE "
                                      "b.XWBNAM = 'orderwam_layout' ORDER BY b.XWBAPP, t.XWTSEQ");
        routines[renamed] =
            queried(env.repository(), "SELECT t.XWTTXT FROM QV_OWX x JOIN QV_OWT t ON t.XWTDOC = x.XWXDOC "
                                      "ORDER BY x.XWXWRN, x.XWXAPP, t.XWTSEQ");
    }
    EXPECT_NE(layouts[0].find("footer.override"), std::string::npos) << layouts[0];
    EXPECT_NE(layouts[0].find("class=\"page\""), std::string::npos) << layouts[0];
    EXPECT_EQ(layouts[1], layouts[0]);
    for (const char* weblet : {"<img class=", "<select name="}) {
        EXPECT_GT(occurrences(routines[0], weblet), 0u) << weblet;
        EXPECT_EQ(occurrences(routines[1], weblet), occurrences(routines[0], weblet)) << weblet;
    }
}

// A template of the layout weblet that overrides a standard one is copied
// into the WAM's layout weblet, away from the root of the weblet that
// declares the prefixes of its expressions. The copy keeps them: the
// override of the stored layout weblet, called from a page, reads the
// runtime data through its own prefix.
TEST(WamJobs, AnOverrideTemplateKeepsThePrefixesOfItsExpressions)
{
    Scratch env;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(env.repository().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE QV_OWT SET XWTTXT = replace(replace(XWTTXT, 'exclude-result-prefixes=\"wd qvml\"', "
                           "'xmlns:ord=\"urn:orders\" exclude-result-prefixes=\"wd qvml ord\"'), "
                           "'/qvml:data/qvml:context/qvml:webapplication', '/ord:order/ord:number') WHERE XWTDOC IN "
                           "(SELECT XWBDOC FROM QV_OWB WHERE XWBNAM = 'std_layout')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const Ran r = env.runJob(kWam);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string layout =
        queried(env.repository(), "SELECT t.XWTTXT FROM QV_OWB b JOIN QV_OWT t ON t.XWTDOC = b.XWBDOC WHERE "
                                  "b.XWBNAM = 'orderwam_layout' AND b.XWBAPP = 'DESKTOP' ORDER BY t.XWTSEQ");
    ASSERT_NE(layout.find("/ord:order/ord:number"), std::string::npos) << layout;
    const std::string pages = env.root() + "/pages";
    fs::create_directories(pages);
    std::ofstream(pages + "/orderwam_layout.xsl") << layout;
    std::ofstream(pages + "/page.xsl")
        << "<xsl:transform version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
           "<xsl:import href='orderwam_layout.xsl'/><xsl:template match='/'><page>"
           "<xsl:call-template name='footer.override'/></page></xsl:template>"
           "</xsl:transform>";
    std::ofstream(pages + "/data.xml") << "<ord:order xmlns:ord='urn:orders'><ord:number>1001</ord:number></ord:order>";
    const testsupport::CommandResult page = testsupport::runCommand(
        "xsltproc " + testsupport::shellQuote(pages + "/page.xsl") + " " + testsupport::shellQuote(pages + "/data.xml"),
        testsupport::Errors::WithOutput);
    EXPECT_EQ(page.status, 0) << page.out;
    EXPECT_NE(page.out.find("Web application 1001</p>"), std::string::npos) << page.out;
}

// Each traced job takes the next numbered trace file of root\X_VELMO; the
// file begins with the marker line that claimed it, the settings line and
// then the steps of the generation.
TEST(WamJobs, ATracedGenerationStartsItsNumberedTraceFileWithTheMarkerLine)
{
    Scratch env;
    std::vector<std::string> traced = kWam;
    traced.insert(traced.end() - 2, {"--trace", "2"});
    const std::string start = "*** TraceWriterOutput ***\r\nTrace settings: QV_ITRO=Y QV_ITRM=0 QV_ITRL=2 [261]\r\n";
    for (const char* name : {"d_trace.001", "d_trace.002"}) {
        const Ran r = env.runJob(traced);
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string path = env.root() + "/X_VELMO/" + name;
        ASSERT_TRUE(fs::exists(path)) << name;
        std::ifstream in(path, std::ios::binary);
        const std::string trace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(trace.substr(0, start.size()), start) << name;
        EXPECT_EQ(trace.find("*** TraceWriterOutput ***", 1), std::string::npos) << "one marker, at the start";
        EXPECT_NE(trace.find("\r\nWAMBuilder::startWAM started\r\n"), std::string::npos) << trace.substr(0, 400);
    }
}

}  // namespace
