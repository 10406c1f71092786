// Object server: component restore, version data and directory removal on
// a copy of the sample environment.

#include "platform/dqoo/objlayer_repo.h"
#include "platform/dqoosrv/dqoosrv.h"
#include "platform/dqoz/dqoz.h"
#include "support/files.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Shared with collect, which is passed as a plain function and gets only the line, so it has
// nowhere else to put what it receives; each restore below clears it first so the comparison sees
// only that call's lines.
std::vector<std::string> g_lines;

int32_t collect(const DQOO_SOURCE_LINE* line)
{
    g_lines.push_back(std::to_string(line->ulNumber) + "|" + line->pszText);
    return 1;
}

TEST(ObjectServer, RestoresTheSampleComponent)
{
    // Holds the sample repository for the length of the test; every restore below reads from it.
    objlayer_test::SampleRepository repo;
    g_lines.clear();
    // The component name carries trailing blanks, and the restore still finds the four-line
    // component, so those blanks do not stop the lookup.
    const OSRV_COMPONENT_NAME name{"DEM", "DEMOCMP2  "};
    // Both fields start at 99 so the checks below prove the call wrote them rather than leaving
    // them as they were.
    OSRV_RESTORE_RESULT result{99, 99};
    EXPECT_EQ(0, OSRV_lRestoreComponent(nullptr, &name, &result, collect, nullptr, 0));
    // ulLines counts the lines handed to the callback: 4 here, the same as the entries in g_lines.
    EXPECT_EQ(4u, result.ulLines);
    EXPECT_EQ(0, result.lStatus);
    EXPECT_EQ((std::vector<std::string>{"1|BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",
                                        "2|DEFINE_COM CLASS(#DEMOCOMP) NAME(#DEMOCOMP)", "3|INVOKE #DEMOCOMP.CHECK",
                                        "4|END_COM"}),
              g_lines);

    // Cleared again so that g_lines holds only DEMOCOMP's lines and not DEMOCMP2's as well.
    g_lines.clear();
    const OSRV_COMPONENT_NAME big{"DEM", "DEMOCOMP"};
    EXPECT_EQ(0, OSRV_lRestoreComponent(nullptr, &big, &result, collect, nullptr, 0));
    // ASSERT rather than EXPECT, so a short result ends the test before g_lines[9] is read out of
    // range.
    ASSERT_EQ(13u, g_lines.size());
    // Index 9 is the tenth line, numbered 10; its doubled quote is kept exactly as stored and is
    // not collapsed to one.
    EXPECT_EQ("10|L1: CHANGE FIELD(#CUSTNAM) TO('Customer number isn''t set')", g_lines[9]);

    const OSRV_COMPONENT_NAME missing{"DEM", "NOSUCH"};
    // result still holds what the previous restore wrote, yet it comes back with zero lines and
    // the same not-found code in lStatus.
    EXPECT_EQ(OSRV_ERR_NOT_FOUND, OSRV_lRestoreComponent(nullptr, &missing, &result, collect, nullptr, 0));
    EXPECT_EQ(0u, result.ulLines);
    EXPECT_EQ(OSRV_ERR_NOT_FOUND, result.lStatus);
    // The same component name under another partition is not found, so the lookup keys on the
    // partition as well as the name; a null result is accepted here.
    const OSRV_COMPONENT_NAME otherPartition{"XYZ", "DEMOCOMP"};
    EXPECT_EQ(OSRV_ERR_NOT_FOUND, OSRV_lRestoreComponent(nullptr, &otherPartition, nullptr, collect, nullptr, 0));
    // Without a line callback, and with no result either, the call is refused as an argument
    // error.
    EXPECT_EQ(OSRV_ERR_ARGUMENT, OSRV_lRestoreComponent(nullptr, &big, nullptr, nullptr, nullptr, 0));
}

// The objects of a partition: its components by name (a name stored in
// more than one of the component tables once), each with its module
// identifier, then its functions by name and process (a name in two
// processes is two functions, each with its process), until the callback
// stops.
TEST(ObjectServer, EnumeratesTheObjectNamesOfAPartition)
{
    // Partition TST: ZETA has two text lines and ALPHA one; MIDDLE appears only in QV_OCM; ALPHA
    // also appears in QV_OCD with a module, and DEFONLY only there with an empty one; FNB is
    // stored under two processes.
    objlayer_test::SampleRepository repo;
    repo.exec("INSERT INTO QV_OCS (XCSP_I, XCSCMP, XCSSEQ, XCSTXT) VALUES "
              "('TST', 'ZETA', 1, 'A'), ('TST', 'ZETA', 2, 'B'), ('TST', 'ALPHA', 1, 'C');"
              "INSERT INTO QV_OCM (XCMP_I, XCMCMP, XCMSEQ, XCMMEM) VALUES ('TST', 'MIDDLE', 1, 'ALPHA');"
              "INSERT INTO QV_OCD (XCDP_I, XCDCMP, XCDKND, XCDMOD) VALUES "
              "('TST', 'ALPHA', 0, 'ALPHAMOD'), ('TST', 'DEFONLY', 0, '');"
              "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT) VALUES "
              "('TST', 'PROC1', 'FNB'), ('TST', 'PROC2', 'FNB'), ('TST', 'PROC1', 'ALPHA'), ('TST', 'PROC1', 'FNA');");
    // names gathers one "kind name [module]" entry per callback; stopAt is the name on which the
    // callback answers 0, and the empty default matches no name.
    struct Seen {
        std::vector<std::string> names;
        std::string stopAt;
    };
    // kind is 'C' for a component and 'F' for a function; for a function, module carries its
    // process.
    const auto record = [](void* user, const char* name, const char* module, char kind) -> long {
        auto& seen = *static_cast<Seen*>(user);
        seen.names.push_back(std::string(1, kind) + " " + name + " [" + module + "]");
        return seen.stopAt == name ? 0 : 1;
    };
    Seen all;
    EXPECT_EQ(OSRV_OK, OSRV_lEnumerateObjectNames("TST", record, &all));
    // Components come first, sorted by name, then functions by name and process; ALPHA is listed
    // once among the components although two tables hold it, and only its QV_OCD row gives a
    // module.
    EXPECT_EQ((std::vector<std::string>{"C ALPHA [ALPHAMOD]", "C DEFONLY []", "C MIDDLE []", "C ZETA []",
                                        "F ALPHA [PROC1]", "F FNA [PROC1]", "F FNB [PROC1]", "F FNB [PROC2]"}),
              all.names);

    // The callback answers 0 right after recording MIDDLE, so ZETA and every function are skipped:
    // three entries.
    Seen component{{}, "MIDDLE"};
    EXPECT_EQ(OSRV_OK, OSRV_lEnumerateObjectNames("TST", record, &component));
    EXPECT_EQ((std::vector<std::string>{"C ALPHA [ALPHAMOD]", "C DEFONLY []", "C MIDDLE []"}), component.names)
        << "the functions are not read once the callback stopped";

    // Stopping at FNA gives the four components plus F ALPHA and F FNA: six entries.
    Seen function{{}, "FNA"};
    EXPECT_EQ(OSRV_OK, OSRV_lEnumerateObjectNames("TST", record, &function));
    EXPECT_EQ(6u, function.names.size());

    // An unknown partition is not an error; it simply yields no callback.
    Seen none;
    EXPECT_EQ(OSRV_OK, OSRV_lEnumerateObjectNames("XYZ", record, &none));
    EXPECT_TRUE(none.names.empty());
    EXPECT_EQ(OSRV_ERR_ARGUMENT, OSRV_lEnumerateObjectNames("TST", nullptr, nullptr));
}

// texts holds the seven version strings in the order keepVersion reads them, with a null one
// stored as "(null)"; word is the long value handed to the callback with that record.
struct Version {
    std::vector<std::string> texts;
    long word;
};

// Shared with keepVersion in the same way as g_lines; each test clears it before reading.
std::vector<Version> g_versions;

long keepVersion(void* user, long word, void* record)
{
    // Checks that GetData hands the callback a user value that is not null, even though the tests
    // pass null for the optional arguments.
    EXPECT_NE(nullptr, user);
    auto* data = static_cast<OSRV_VERSION_DATA*>(record);
    // The position in this array is the index that the tests read: 0 company, 3 product name, 4
    // comments, 6 file version.
    char* texts[] = {data->pszCompanyName, data->pszLegalCopyright, data->pszLegalTrademarks, data->pszProductName,
                     data->pszComments,    data->pszProductVersion, data->pszFileVersion};
    // Every text is copied into a std::string before the in-place write below, so the recorded
    // file version is the one that arrived, not the rewritten one.
    Version v{{}, word};
    for (char* t : texts)
        v.texts.push_back(t == nullptr ? "(null)" : t);
    // The receiver may rewrite the version texts in place.
    if (data->pszFileVersion != nullptr)
        data->pszFileVersion[1] = '.';
    g_versions.push_back(v);
    return 1;
}

TEST(ObjectServer, VersionDataOfTheSampleObjects)
{
    objlayer_test::SampleRepository repo;
    g_versions.clear();
    OSRV_DATA_REQUEST request{nullptr, "DEMOCOMP", "DEM"};
    ASSERT_EQ(0, OSRV_GetData(nullptr, &request, OSRV_DATA_VERSION, nullptr, nullptr, nullptr, keepVersion));
    ASSERT_EQ(1u, g_versions.size());
    // The sample's record arrives with word 1; the extra record of sequence 2 added below arrives
    // with 2.
    EXPECT_EQ(1, g_versions[0].word);
    // Trademarks is unset and arrives as null; the file version keeps its commas, while the
    // product version uses dots.
    EXPECT_EQ((std::vector<std::string>{"Demo Traders Ltd", "Copyright 2026 Demo Traders Ltd", "(null)", "Demo Orders",
                                        "Customer component", "2.5.0.1", "2,5,0,1"}),
              g_versions[0].texts);

    g_versions.clear();
    // A function is found by a blank-padded name too, and it has fewer version fields set.
    OSRV_DATA_REQUEST function{nullptr, "DEMOFN    ", "DEM"};
    ASSERT_EQ(0, OSRV_GetData(nullptr, &function, OSRV_DATA_VERSION, nullptr, nullptr, nullptr, keepVersion));
    ASSERT_EQ(1u, g_versions.size());
    EXPECT_EQ((std::vector<std::string>{"Demo Traders Ltd", "(null)", "(null)", "Demo Orders", "(null)", "1.0.3.0",
                                        "(null)"}),
              g_versions[0].texts);

    // No version data: no callback, still success.
    g_versions.clear();
    OSRV_DATA_REQUEST none{nullptr, "NOSUCH", "DEM"};
    EXPECT_EQ(0, OSRV_GetData(nullptr, &none, OSRV_DATA_VERSION, nullptr, nullptr, nullptr, keepVersion));
    EXPECT_TRUE(g_versions.empty());

    // Two records; the callback stops after the first.
    repo.exec("INSERT INTO QV_OVR (XVRP_I, XVROBJ, XVRSEQ, XVRPRD) VALUES ('DEM', 'DEMOCOMP', 2, 'Second')");
    // A callback that answers 0 stops the read, and GetData still returns 0, so stopping is not
    // treated as an error.
    EXPECT_EQ(0, OSRV_GetData(nullptr, &request, OSRV_DATA_VERSION, nullptr, nullptr, nullptr,
                              [](void*, long, void*) -> long { return 0; }));
    // keepVersion answers 1, so both records arrive; g_versions was empty after the previous
    // check.
    EXPECT_EQ(0, OSRV_GetData(nullptr, &request, OSRV_DATA_VERSION, nullptr, nullptr, nullptr, keepVersion));
    ASSERT_EQ(2u, g_versions.size());
    EXPECT_EQ(2, g_versions[1].word);
    EXPECT_EQ("Second", g_versions[1].texts[3]);

    // Kind 4 is refused with a kind error, not an argument error.
    EXPECT_EQ(OSRV_ERR_KIND, OSRV_GetData(nullptr, &request, 4, nullptr, nullptr, nullptr, keepVersion));
    // Without a request the call is refused as an argument error.
    EXPECT_EQ(OSRV_ERR_ARGUMENT, OSRV_GetData(nullptr, nullptr, 9, nullptr, nullptr, nullptr, keepVersion));
}

/* The version texts are handed on whole up to their 1,024 characters; a
** longer one refuses the data (it was cut to 1,024 without a word). */
TEST(ObjectServer, VersionTextsAreWholeUpToTheirWidth)
{
    // Each of the three columns is tried at exactly 1,024 characters and at one more.
    for (const char* column : {"XVRCOM", "XVRCMT", "XVRFVR"})
        for (size_t length : {size_t{1024}, size_t{1025}}) {
            // Labels any failure with its case, for example "XVRCMT 1025".
            SCOPED_TRACE(std::string(column) + " " + std::to_string(length));
            // A fresh repository for each case, so an earlier update cannot leak into the next
            // one.
            objlayer_test::SampleRepository repo;
            const std::string text(length, 'W');
            repo.exec(std::string("UPDATE QV_OVR SET ") + column + " = '" + text + "' WHERE XVROBJ = 'DEMOCOMP'");
            g_versions.clear();
            OSRV_DATA_REQUEST request{nullptr, "DEMOCOMP", "DEM"};
            const long rc = OSRV_GetData(nullptr, &request, OSRV_DATA_VERSION, nullptr, nullptr, nullptr, keepVersion);
            if (length == 1024) {
                EXPECT_EQ(OSRV_OK, rc);
                ASSERT_EQ(1u, g_versions.size());
                // Maps the column to its index in Version::texts: XVRCOM to 0, XVRCMT to 4, XVRFVR
                // to 6.
                const size_t at = std::string(column) == "XVRCOM" ? 0 : std::string(column) == "XVRCMT" ? 4 : 6;
                /* (the receiver wrote a '.' into the file version's copy, not into what it was handed) */
                EXPECT_EQ(text, g_versions[0].texts[at]);
            } else {
                // One character too many refuses the whole read, and no record reaches the
                // callback.
                EXPECT_EQ(OSRV_ERR_REPOSITORY, rc);
                EXPECT_TRUE(g_versions.empty());
            }
        }
}

// A copy of the sample environment root with a generated-output tree.
class SampleRoot {
public:
    // Copies the sample root if there is one, adds a generated C# folder with an obj directory and
    // a source file, adds a C file beside CSHARP, and only then starts the services on the copy.
    SampleRoot()
    {
        if (fs::exists(testsupport::sampleRoot()))
            fs::copy(testsupport::sampleRoot(), dir_.path(), fs::copy_options::recursive);
        // Creates every missing directory in the chain, so the tree exists even when no sample
        // root was copied.
        fs::create_directories(dir_ / "X_VELMO" / "X_DEM" / "SOURCE" / "CSHARP" / "DEMOFN" / "obj");
        testsupport::writeFile(dir_ / "X_VELMO" / "X_DEM" / "SOURCE" / "CSHARP" / "DEMOFN" / "DEMOFN.cs",
                               "class X {}\n");
        testsupport::writeFile(dir_ / "X_VELMO" / "X_DEM" / "SOURCE" / "DEMOFN.C", "int x;\n");
        EXPECT_EQ(0, OSRV_InitServices(dir_.path().c_str()));
    }
    // Resets the environment root to none, so later tests do not resolve paths into this scratch
    // copy.
    ~SampleRoot() { DosSetEnvironmentRoot(nullptr); }
    const fs::path& dir() const { return dir_.path(); }

private:
    testsupport::ScratchDir dir_{"objlayer-root"};
};

TEST(ObjectServer, RemovesADirectoryTreeOfTheEnvironment)
{
    SampleRoot root;
    const fs::path source = root.dir() / "X_VELMO" / "X_DEM" / "SOURCE";
    // A drive-letter path in lower case reaches the upper-case tree under the root; DEMOFN goes
    // with its obj folder and .cs file, while its parent and the sibling file stay.
    EXPECT_EQ(0, OSRV_RemoveDirectoryTree("C:\\x_velmo\\x_dem\\source\\csharp\\DEMOFN"));
    EXPECT_FALSE(fs::exists(source / "CSHARP" / "DEMOFN"));
    EXPECT_TRUE(fs::exists(source / "CSHARP"));
    EXPECT_TRUE(fs::exists(source / "DEMOFN.C"));

    // The same folder, now gone, reports not found; a leading backslash also resolves under the
    // root.
    EXPECT_EQ(OSRV_ERR_NOT_FOUND, OSRV_RemoveDirectoryTree("\\X_VELMO\\X_DEM\\SOURCE\\CSHARP\\DEMOFN"));
    // A file is refused and left in place, so only directories are removed.
    EXPECT_EQ(OSRV_ERR_REFUSED, OSRV_RemoveDirectoryTree("\\X_VELMO\\X_DEM\\SOURCE\\DEMOFN.C"));
    EXPECT_TRUE(fs::exists(source / "DEMOFN.C"));
    // Neither the root itself nor a path that climbs out of it with ".." may be removed.
    EXPECT_EQ(OSRV_ERR_REFUSED, OSRV_RemoveDirectoryTree("\\"));
    EXPECT_EQ(OSRV_ERR_REFUSED, OSRV_RemoveDirectoryTree("\\X_VELMO\\..\\.."));
    EXPECT_EQ(OSRV_ERR_ARGUMENT, OSRV_RemoveDirectoryTree(""));
    // None of the refused calls above touched the tree.
    EXPECT_TRUE(fs::exists(root.dir() / "X_VELMO"));

    // A symbolic link is not followed.
    const fs::path outside = root.dir().string() + "-outside";
    fs::create_directories(outside / "keep");
    fs::create_directory_symlink(outside, source / "LINK");
    // Removing a link is refused and leaves its target's contents.
    EXPECT_EQ(OSRV_ERR_REFUSED, OSRV_RemoveDirectoryTree("\\X_VELMO\\X_DEM\\SOURCE\\LINK"));
    EXPECT_TRUE(fs::exists(outside / "keep"));
    // outside is not under the scratch directory, so the test removes it itself.
    fs::remove_all(outside);

    // A whole subtree with several levels goes in one call.
    EXPECT_EQ(0, OSRV_RemoveDirectoryTree("\\X_VELMO\\X_DEM"));
    EXPECT_FALSE(fs::exists(root.dir() / "X_VELMO" / "X_DEM"));
}

TEST(ObjectServer, NoRemovalWithoutAnEnvironmentRoot)
{
    // Clears both the set root and the variable, so no root can be found.
    DosSetEnvironmentRoot(nullptr);
    unsetenv("DQOV_ENV_ROOT");
    const testsupport::ScratchDir dir("objlayer-noroot");
    // Without a root, even an existing absolute directory is refused and kept.
    EXPECT_EQ(OSRV_ERR_REFUSED, OSRV_RemoveDirectoryTree(dir.path().c_str()));
    EXPECT_TRUE(fs::exists(dir.path()));
    // Starting the services on a directory that does not exist reports not found.
    EXPECT_EQ(OSRV_ERR_NOT_FOUND, OSRV_InitServices("/nonexistent/objlayer/root"));
}

}  // namespace
