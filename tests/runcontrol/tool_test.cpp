// The dqov tool on a copy of the sample environment: its output and its
// exit status for a clean job, an unknown function, a missing repository
// and bad arguments.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "sample_env.h"
#include "support/files.h"

namespace {

using testsupport::readFile;

TEST(Tool, ExitStatusTellsCleanFromCouldNotRun)
{
    SampleEnv env;
    const std::string where = env.toolArguments();

    ToolResult clean = runTool("--generate " + where + " DEMOPRC DEMOMIN");
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_NE(clean.out.find("<BLU>VELMO Full Function Checker (FFC) Invoked"), std::string::npos) << clean.out;
    EXPECT_NE(clean.out.find("<GRN>VELMO Generator Ended Normally"), std::string::npos) << clean.out;
    const std::string tail =
        "<GRN>PRC0010 I Checking ended: 0000000 fatal error(s) and 0000000 warning(s) were found.\r\n"
        "<GRN>PRC0011 I Function checked: 0000000 fatal error(s), 0000000 warning(s).\r\n"
        "<GRN>Job ended with result 0: 0 error(s), 0 warning(s).\r\n";
    ASSERT_GE(clean.out.size(), tail.size());
    EXPECT_EQ(clean.out.substr(clean.out.size() - tail.size()), tail);
    EXPECT_EQ(env.queryOutside("SELECT OSTSTA FROM QV_OST WHERE OSTMOD = 'DEMOPRC' AND OSTFMT = 'DEMOMIN'"), "7");
    for (const char* ext : {".C", ".H", ".STG", ".RC", ".TXT", ".PGM"})
        EXPECT_TRUE(std::filesystem::exists(env.root() + "/X_VELMO/X_DEM/SOURCE/DEMOMIN" + ext)) << ext;

    // A function with an unknown command: the job runs, finds the error and
    // generates nothing.
    ASSERT_TRUE(env.execOutside("INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM) VALUES ('DEM', "
                                "'DEMOPRC', 'BADFN', '', 'N', 'Y');"
                                "INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCCMD, SRCPRM) VALUES "
                                "('DEM', 'DEMOPRC', 'BADFN', 1, 'FUNCTION', 'OPTIONS(*DIRECT)'),"
                                "('DEM', 'DEMOPRC', 'BADFN', 2, 'FROBNICATE', ''),"
                                "('DEM', 'DEMOPRC', 'BADFN', 3, 'RETURN', '');"));
    ToolResult errors = runTool("--generate " + where + " DEMOPRC BADFN");
    EXPECT_EQ(errors.status, 1) << errors.out;
    EXPECT_NE(errors.out.find("PRC1059"), std::string::npos) << errors.out;
    EXPECT_NE(errors.out.find("<RED>Job ended with result 1: "), std::string::npos) << errors.out;
    EXPECT_FALSE(std::filesystem::exists(env.root() + "/X_VELMO/X_DEM/SOURCE/BADFN.C"));
    EXPECT_EQ(env.queryOutside("SELECT OSTSTA FROM QV_OST WHERE OSTMOD = 'DEMOPRC' AND OSTFMT = 'BADFN'"), "6");

    ToolResult unknown = runTool(where + " DEMOPRC NOSUCH");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "<RED>DCM9898 F Function NOSUCH of process DEMOPRC was not found in partition DEM.\r\n"
                           "<RED>Job ended with result 2: 1 error(s), 0 warning(s). The job could not run: its "
                           "process, function or component was not found in the repository, or the request named "
                           "none (see the messages above).\r\n");

    ToolResult noRepository =
        runTool("--root " + env.root() + " --repository " + env.root() + "/none.db DEMOPRC DEMOMIN");
    EXPECT_EQ(noRepository.status, 2);
    EXPECT_EQ(noRepository.out.rfind("<RED>The repository " + env.root() + "/none.db cannot be opened", 0), 0u)
        << noRepository.out;

    EXPECT_EQ(runTool(where + " ONLYONE").status, 2);
    EXPECT_EQ(runTool(where + " --bogus DEMOPRC DEMOMIN").status, 2);
    EXPECT_EQ(runTool("--help").status, 0);
}

/* Arguments that would run no job, or one that does less than was asked,
   are refused before any job with the reason on standard error and exit
   status 2: an option given twice (the last would win without a word), an
   option without its value, a page or C# request without --generate, a
   missing PROCESS or FUNCTION. */
TEST(Tool, ArgumentsThatDoNothingAreRefusedWithTheirReason)
{
    SampleEnv env;
    const std::string where = env.toolArguments();
    const struct {
        std::string args;
        const char* reason;
    } rows[] = {
        {"--html --xml " + where + " DEMOWEB ORDWEB", "dqov: --html asks for generated output; it needs --generate"},
        {"--xml " + where + " DEMOWEB ORDWEB", "dqov: --xml asks for generated output; it needs --generate"},
        {"--csharp " + where + " DEMOPRC DEMOMIN", "dqov: --csharp asks for generated output; it needs --generate"},
        {where + " DEMOPRC DEMOMIN --partition", "dqov: option --partition needs a value"},
        {where + " --root /a --root /b DEMOPRC DEMOMIN", "dqov: option --root is given twice"},
        {where + " -g --generate DEMOPRC DEMOMIN", "dqov: option --generate is given twice"},
        {where + " -g -c DEMOPRC DEMOMIN",
         "dqov: option --check follows --check or --generate (a job either checks only or generates)"},
        {where + " --check --generate DEMOPRC DEMOMIN",
         "dqov: option --generate follows --check or --generate (a job either checks only or generates)"},
        {where + " --design-screens x --design-reports y DEMODSN DSNRPT",
         "dqov: option --design-reports follows another design option (a job runs one design session)"},
        {where + " DEMOPRC", "dqov: no FUNCTION given after the process DEMOPRC"},
        {where, "dqov: no PROCESS and FUNCTION given"},
        {where + " --component DEMOCOMP DEMOPRC", "dqov: --component names the object: no PROCESS or FUNCTION is given"},
        {where + " DEMOPRC DEMOMIN EXTRA", "dqov: one argument too many: EXTRA"},
        {where + " --web some DEMOPRC DEMOMIN", "dqov: unusable value some for option --web (all, new or none)"},
        {where + " --bogus DEMOPRC DEMOMIN", "dqov: unknown option --bogus"},
    };
    for (const auto& row : rows) {
        const ToolResult r = runTool(row.args, true);
        EXPECT_EQ(r.status, 2) << row.args;
        EXPECT_EQ(r.out.rfind(row.reason, 0), 0u) << row.args << "\n" << r.out;
        EXPECT_EQ(r.out.find("Job ended"), std::string::npos) << row.args;
    }
    // --system-flag may be given as often as needed
    EXPECT_EQ(runTool(where + " --system-flag 28 --system-flag 33 DEMOPRC DEMOMIN").status, 0);
    // pages asked of a process that is not web-enabled: the job says why none is made
    const ToolResult pages = runTool("--generate --html " + where + " DEMOPRC DEMOMIN");
    EXPECT_EQ(pages.status, 0) << pages.out;
    EXPECT_NE(pages.out.find("No HTML pages are generated: process DEMOPRC is not web-enabled."), std::string::npos)
        << pages.out;
}

/* Without --root and --repository (nor their environment settings) the tool
   takes the sample environment in the folder "sample" beside itself, wherever
   it is started from: a copy of the tool beside a copy of the sample that
   holds a function the built sample lacks checks that function. */
TEST(Tool, TakesTheSampleEnvironmentBesideItself)
{
    SampleEnv env;
    ASSERT_TRUE(env.execOutside("INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM) VALUES ('DEM', "
                                "'DEMOPRC', 'BESIDE', '', 'N', 'Y');"
                                "INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCCMD, SRCPRM) VALUES "
                                "('DEM', 'DEMOPRC', 'BESIDE', 1, 'FUNCTION', 'OPTIONS(*DIRECT)'),"
                                "('DEM', 'DEMOPRC', 'BESIDE', 2, 'FROBNICATE', ''),"
                                "('DEM', 'DEMOPRC', 'BESIDE', 3, 'RETURN', '');"));
    namespace fs = std::filesystem;
    const std::string bin = env.root() + "/../bin";
    fs::create_directories(bin + "/sample");
    fs::copy_file(testsupport::toolPath(), bin + "/dqov");
    fs::copy(env.root(), bin + "/sample/root", fs::copy_options::recursive);
    fs::copy_file(env.repository(), bin + "/sample/repository.db");

    const ToolResult r =
        testsupport::runCommand("cd / && env -u DQOV_ENV_ROOT -u DQOV_REPOSITORY " + bin + "/dqov DEMOPRC BESIDE");
    /* the function was found and checked: its unknown command is an error */
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("PRC1059"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("<RED>Job ended with result 1: "), std::string::npos) << r.out;
}

TEST(Tool, CSharpIsAskedForWithGenerate)
{
    SampleEnv env;
    const std::string where = env.toolArguments();
    const std::string project = env.root() + "/X_VELMO/X_DEM/SOURCE/C#/DEMOMIN";

    /* C# is generated code: without --generate the request is refused before any job */
    ToolResult alone = runTool("--csharp " + where + " DEMOPRC DEMOMIN");
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.out, "");
    EXPECT_FALSE(std::filesystem::exists(project));

    ToolResult csharp = runTool("--generate --csharp " + where + " DEMOPRC DEMOMIN");
    EXPECT_EQ(csharp.status, 0) << csharp.out;
    EXPECT_NE(csharp.out.find("<GRN>Job ended with result 0: 0 error(s), "), std::string::npos) << csharp.out;
    for (const char* name :
         {"DEMOMIN.cs", "DEMOMIN.csproj", "DEMOMIN.sln", "DEMOMINSTG.cs", "Properties/AssemblyInfo.cs"})
        EXPECT_TRUE(std::filesystem::exists(project + "/" + name)) << name;
    EXPECT_TRUE(std::filesystem::exists(env.root() + "/X_VELMO/X_DEM/SOURCE/DEMOMIN.C"));
}

/* --zoph2 sets the run's ZOPH2 switch: the function's lists stand in the
   two-level list tables, a LONG_LIST list in the long layout and the other
   in the short one; without it in the one table of plain lists. */
TEST(Tool, Zoph2PutsTheListsIntoTheTwoLevelTables)
{
    SampleEnv env;
    const std::string where = env.toolArguments();
    const std::string c = env.root() + "/X_VELMO/X_DEM/SOURCE/DEFLIST.C";

    ToolResult two = runTool("--generate --zoph2 " + where + " DEMODEF DEFLIST");
    EXPECT_EQ(two.status, 0) << two.out;
    std::string text = readFile(c);
    EXPECT_NE(text.find("static X_LIST_1 FUNCTION_LIST_DEF [] = {"), std::string::npos) << text;
    EXPECT_NE(text.find("static X_LIST_2 FUNCTION_LIST_DEF_2 [] = {"), std::string::npos);
    EXPECT_NE(text.find("X_Create_List_Instances_2 (pX_Ids,"), std::string::npos);

    ToolResult plain = runTool("--generate " + where + " DEMODEF DEFLIST");
    EXPECT_EQ(plain.status, 0) << plain.out;
    text = readFile(c);
    EXPECT_NE(text.find("static struct X_LIST FUNCTION_LIST_DEF [] = {"), std::string::npos) << text;
    EXPECT_EQ(text.find("X_LIST_2"), std::string::npos);
    EXPECT_NE(runTool("--help").out.find("--zoph2"), std::string::npos);
}

/* A component routine's arithmetic on a field of its records: a table
   that is compiled (DEMORFLX, three products) and one that direct code
   stands in front of (DEMORFLY) both name the record's field as the direct
   code does, so the job ends clean and leaves no mark of an operand a
   writer could not name in any file. */
TEST(Tool, ATableOperandOfARecordFieldIsWrittenAsDirectCodeWritesIt)
{
    const char* const values[][2] = {
        {"DEMORFLX", "#AccountData.CREDIT * #AccountData.CREDIT * #AccountData.CREDIT / 7"},
        {"DEMORFLY", "#AccountData.CREDIT * 2"},
    };
    SampleEnv env;
    for (const auto& [component, value] : values) {
        /* the component's rows, @ standing for its name and $ for the value */
        std::string sql = "INSERT INTO QV_OCD VALUES ('DEM', '@', 256, '');"
                          "INSERT INTO QV_OBN SELECT XBNP_I, '@', XBNNID, XBNPAR, XBNLST, XBNSEQ, XBNKND FROM QV_OBN"
                          " WHERE XBNCMP = 'DEMOXUC' AND XBNKND < 2000;"
                          "INSERT INTO QV_OBW SELECT XBWP_I, '@', XBWNID, XBWWRD, XBWTYP, XBWNUM, XBWTXT FROM QV_OBW"
                          " WHERE XBWCMP = 'DEMOXUC' AND XBWNID IN (SELECT XBNNID FROM QV_OBN WHERE XBNCMP = '@');"
                          "INSERT INTO QV_OCS VALUES ('DEM', '@', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
                          " ('DEM', '@', 2, 'MTHROUTINE NAME(RECS)'),"
                          " ('DEM', '@', 3, 'CHANGE FIELD(#IOTOTAL) TO(''$'')'),"
                          " ('DEM', '@', 4, 'ENDROUTINE'), ('DEM', '@', 5, 'END_COM');";
        sql.replace(sql.find('$'), 1, value);
        const std::string c = component;
        for (size_t at = sql.find('@'); at != std::string::npos; at = sql.find('@', at))
            sql.replace(at, 1, c);
        ASSERT_TRUE(env.execOutside(sql.c_str()));
        const ToolResult r = runTool("--generate --csharp " + env.toolArguments() + " --component " + c);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("Job ended with result 0: 0 error(s)"), std::string::npos) << r.out;
        size_t files = 0;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::filesystem::path(env.root()) / "X_VELMO" / "X_DEM" / "SOURCE")) {
            if (!entry.is_regular_file() || entry.path().filename().string().rfind(c, 0) != 0)
                continue;
            ++files;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(text.find("???"), std::string::npos) << entry.path();
        }
        EXPECT_GT(files, 0u) << c;
    }
}

void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

/* A user's own function of a new partition: one command loads and
   registers it (naming each file it does not load, and ending 1 for them),
   the check passes it and the generation makes the partition's SOURCE
   folder itself. A function registered without source lines is named as
   such, and neither checked nor generated. */
TEST(Tool, AFunctionOfANewPartitionLoadsWithOneCommandAndGenerates)
{
    SampleEnv env;
    const std::string where = env.toolArguments();
    const std::filesystem::path src = std::filesystem::path(env.root()).parent_path() / "mysrc";
    WriteText(src / "ABC/APRC/AFN.zoph", "FUNCTION OPTIONS(*DIRECT)\n"
                                         "DEFINE FIELD(#TOTAL) TYPE(*DEC) LENGTH(9) DECIMALS(2)\n"
                                         "CHANGE FIELD(#TOTAL) TO('#TOTAL + 1')\n"
                                         "RETURN\n");
    WriteText(src / "ABC/APRC/UPPER.ZOPH", "RETURN\n");
    WriteText(src / "ABC/APRC/DEEP/AFN2.zoph", "RETURN\n");
    WriteText(src / "ABC/APRC/A-B.zoph", "RETURN\n");
    ASSERT_EQ(::mkfifo((src / "ABC/APRC/PIPE.zoph").c_str(), 0644), 0);  // never read: nothing writes into it
    const auto load = testsupport::runCommand(std::string(DQOV_SOURCE_DIR) + "/samples/repository/load-sources --register " +
                                                  testsupport::shellQuote(env.repository()) + " " +
                                                  testsupport::shellQuote(src.string()) + " 2>&1",
                                              testsupport::Errors::Kept);
    EXPECT_EQ(load.status, 1) << load.out;
    const std::pair<const char*, const char*> skipped[] = {
        {"ABC/APRC/UPPER.ZOPH", "its extension is not .zoph in lower case"},
        {"ABC/APRC/DEEP/AFN2.zoph", "it is not at"},
        {"ABC/APRC/A-B.zoph", "name A-B holds a character other than letters, digits, @, #, $ and _"},
        {"ABC/APRC/PIPE.zoph", "it is not a regular file"},
    };
    for (const auto& [file, why] : skipped)
        EXPECT_NE(load.out.find("not loaded: " + (src / file).string() + ": " + why), std::string::npos)
            << file << "\n" << load.out;
    const ToolResult check = runTool(where + " -p ABC APRC AFN");
    EXPECT_EQ(check.status, 0) << check.out;
    const ToolResult generate = runTool("--generate --csharp " + where + " -p ABC APRC AFN");
    EXPECT_EQ(generate.status, 0) << generate.out;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(env.root()) / "X_VELMO/X_ABC/SOURCE/AFN.C"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(env.root()) / "X_VELMO/X_ABC/SOURCE/C#/AFN"));

    // registered, its source never loaded
    testsupport::runCommand("sqlite3 " + testsupport::shellQuote(env.repository()) +
                            " \"INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM) VALUES ('ABC', "
                            "'APRC', 'NOSRC', '', 'N', 'Y')\"");
    for (const std::string job : {"", "--generate "}) {
        const ToolResult r = runTool(job + where + " -p ABC APRC NOSRC");
        EXPECT_EQ(r.status, 2) << job << r.out;
        EXPECT_NE(r.out.find("Function NOSRC of process APRC has no source: the repository holds no command of it."),
                  std::string::npos)
            << job << r.out;
    }
}
