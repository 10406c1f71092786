// The editor's design callbacks: a job run through dc_p31o2 in editor mode
// with FCCDESIGNSCREENCALLBACK and FCCDESIGNREPORTCALLBACK named hands the
// automatic layouts' steps to those callbacks as event blocks. The layouts
// then write no format records, and their findings reach only the
// callback: the job lists none of them and counts none.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dqov/layout/layout_records.h"
#include "dqov/runcontrol/ffc_message_callback_record.h"
#include "layout/design_fixture.h"
#include "support/files.h"
#include "layout/layout.h"

namespace {

// One event as the callback saw it: its code, the name of the entry it
// carries (blank when none) and, for a message, the message id that the
// check state's result slot holds.
struct Seen {
    int code;
    std::string entry;
    std::string message;
    bool operator==(const Seen& o) const = default;
};

void PrintTo(const Seen& s, std::ostream* os)
{
    *os << "{" << s.code << " '" << s.entry << "' '" << s.message << "'}";
}

struct Recorder {
    std::vector<Seen> screen, report;
    void* cmpe = nullptr;
    void* lpc = nullptr;
    std::vector<std::string> listed;      // run messages the job listed
    std::vector<std::string> formats;     // format records the checker left
    std::vector<std::string> fieldKinds;  // field records the checker left
};
Recorder g_seen;

std::string EntryName(const void* entry)
{
    if (!entry)
        return "";
    // The report layout keeps the name as the field list writes it, with
    // the national character in front; the screen layout without it.
    std::string name(static_cast<const LAYOUT_FIELD_ENTRY*>(entry)->acName, 10);
    name.erase(name.find_last_not_of(' ') + 1);
    return !name.empty() && name[0] == '#' ? name.substr(1) : name;
}

std::string SlotMessage(const void* state)
{
    return state ? std::string(static_cast<const FFC_CHECK_STATE*>(state)->acFinalMsgId, 7) : "";
}

void ScreenCallback(void* cmpe, void* lpc, void* block)
{
    const auto* e = static_cast<const DLG_DESIGN_EVENT*>(block);
    g_seen.cmpe = cmpe;
    g_seen.lpc = lpc;
    // Event 5 carries the check state in its second word; event 0 too, but
    // its result slot holds nothing yet.
    const std::string message = e->lCode == 5 ? SlotMessage(reinterpret_cast<const void*>(e->lValue1)) : "";
    g_seen.screen.push_back({static_cast<int>(e->lCode), EntryName(e->pEntry), message});
}

void ReportCallback(void* cmpe, void* lpc, void* block)
{
    const auto* e = static_cast<const RPT_DESIGN_EVENT*>(block);
    g_seen.cmpe = cmpe;
    g_seen.lpc = lpc;
    const std::string message = e->lCode == 4 ? SlotMessage(e->pCheckState) : "";
    g_seen.report.push_back({static_cast<int>(e->lCode), EntryName(e->pEntry), message});
}

int32_t MessageCallback(void*, void*, const FFC_MESSAGE_CALLBACK_RECORD* r)
{
    g_seen.listed.push_back(r->acMsgId);
    return 0;
}

FFC_RUN_STEP g_checker = nullptr;

// The library's checker, then a look at the layout records it left.
int32_t CheckerStep(FFC_CONTEXT* ctx, FFC_CHECK_STATE* state, void* build)
{
    const int32_t rc = g_checker(ctx, state, build);
    for (const std::string& r : design_test::LayoutRecords(ctx)) {
        const std::string kind = r.substr(0, 6);
        (kind == "RCDFMT" || kind == "PRTFMT" ? g_seen.formats : g_seen.fieldKinds).push_back(kind);
    }
    return rc;
}

class DesignCallbacks : public ::testing::Test {
protected:
    SampleEnv env;
    void SetUp() override
    {
        ASSERT_TRUE(env.connect());
        g_seen = Recorder{};
    }
    void TearDown() override { P31O2_SetRunSeams(nullptr); }

    // The job in editor mode with the given callbacks named.
    int32_t Run(const char* function, bool callbacks, char option = 'C')
    {
        FFC_RUN_SEAMS seams;
        P31O2_LibraryRunSeams(&seams);
        g_checker = seams.pfnChecker;
        seams.pfnChecker = CheckerStep;
        P31O2_SetRunSeams(&seams);
        FFC_SYSTEM_DEFINITION sys;
        FFC_InitToolsSystemDefinition(&sys, "DEM", "ENG");
        static int lpc = 1, cmpe = 2;
        const char* names[] = {"FCCMSGCALLBACK", "PX_COMP_LPC_ANCHOR_BLOCK", "PX_COMP_CMPE_ANCHOR_BLOCK",
                               "FCCDESIGNSCREENCALLBACK", "FCCDESIGNREPORTCALLBACK"};
        void* values[] = {reinterpret_cast<void*>(MessageCallback), &lpc, &cmpe,
                          reinterpret_cast<void*>(ScreenCallback), reinterpret_cast<void*>(ReportCallback)};
        FFC_NAMED_PARAMETERS named{callbacks ? 5u : 3u, names, values};
        int32_t errors = 0, warnings = 0;
        FFC_RUN_REQUEST rq = design_test::CheckRequest(sys, "DEMOSCR", function, FFC_RUN_MODE_EDITOR, errors, warnings);
        rq.pParameters = &named;
        rq.cOption = option;
        FFC_Set_Run_Mode(rq.sRunMode);
        ::testing::internal::CaptureStdout();
        const int32_t result = dc_p31o2(&rq);
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, DC_P31O2_OK);
        return errors;
    }
};

// A screen whose second field overlaps the first (PRC0082 stops the
// layout) and a report of two lines: one whose field stands left of its
// identification (PRC0131, then PRC0133 when it cannot be placed), and a
// sound one of two fields. With the callbacks each layout reports its
// steps in order: the screen its start (0), each field loaded (2), the
// record of the field placed (4), the finding (5) and the main record
// laid out (1); the report its start (0), each field loaded (1), each
// field record written (3) and each finding (4).
TEST_F(DesignCallbacks, EditorCallbacksReceiveTheLayoutsSteps)
{
    design_test::AddFunction(env, "DEMOSCR", "DSNCBK",
                             {"DISPLAY FIELDS((#ORDREF *L5 *P2 *NOID) (#ORDCODE *L5 *P12 *NOID))",
                              "DEF_REPORT REPORT_NUM(1) FORMSIZE(66 132) OVERFLOW(60)",
                              "DEF_LINE NAME(#BADPOS) FIELDS((#ORDREF *P5)) IDENTIFY(*NOID)",
                              "DEF_LINE NAME(#GOOD) FIELDS(#ORDREF #ORDCODE) IDENTIFY(*NOID)",
                              "PRINT LINE(#BADPOS #GOOD)", "ENDPRINT", "RETURN"});
    // Without the callbacks the findings are the job's, with the closing
    // message of each failed layout, and the format records are written.
    EXPECT_GT(Run("DSNCBK", false), 0);
    EXPECT_EQ(g_seen.listed,
              (std::vector<std::string>{"PRC0082", "PRC0084", "PRC0131", "PRC0133", "PRC0084", "PRC0010"}));
    EXPECT_EQ(g_seen.formats, (std::vector<std::string>{"PRTFMT", "RCDFMT"}));
    EXPECT_TRUE(g_seen.screen.empty());
    EXPECT_TRUE(g_seen.report.empty());

    g_seen = Recorder{};
    EXPECT_EQ(Run("DSNCBK", true), 0);
    EXPECT_EQ(g_seen.listed, std::vector<std::string>{"PRC0010"}) << "only the checker's closing message";
    EXPECT_TRUE(g_seen.formats.empty()) << ::testing::PrintToString(g_seen.formats);
    EXPECT_EQ(g_seen.fieldKinds, (std::vector<std::string>{"PRTFLD", "PRTFLD", "RCDFLD"}))
        << "the field records are still written";
    ASSERT_NE(g_seen.cmpe, nullptr);
    ASSERT_NE(g_seen.lpc, nullptr);
    EXPECT_EQ(*static_cast<int*>(g_seen.cmpe), 2) << "the CMPE anchor first";
    EXPECT_EQ(*static_cast<int*>(g_seen.lpc), 1);
    EXPECT_EQ(g_seen.screen, (std::vector<Seen>{{0, "", ""},
                                                {2, "ORDREF", ""},
                                                {2, "ORDCODE", ""},
                                                {4, "ORDREF", ""},
                                                {5, "ORDCODE", "PRC0082"},
                                                {1, "ORDCODE", ""}}));
    EXPECT_EQ(g_seen.report, (std::vector<Seen>{{0, "", ""},
                                                {1, "ORDREF", ""},
                                                {4, "ORDREF", "PRC0131"},
                                                {4, "ORDREF", "PRC0133"},
                                                {0, "", ""},
                                                {1, "ORDREF", ""},
                                                {1, "ORDCODE", ""},
                                                {3, "ORDREF", ""},
                                                {3, "ORDCODE", ""}}));
}

// A job that generates (option G) with the callbacks named: the callbacks
// have the layouts' events, and the layouts keep their format records and
// findings as without them, for the generator reads the records. The
// screen's field table and the report line's print routine are generated
// (they were left out, and the panel shown without its fields), the C is
// the same as without the callbacks, and a failed layout counts as an
// error of the job and stops it (it ended with none).
TEST_F(DesignCallbacks, AGeneratingJobKeepsTheLayoutsRecordsWithTheCallbacks)
{
    design_test::AddFunction(env, "DEMOSCR", "DSNCBG",
                             {"DISPLAY FIELDS(#ORDREF #ORDCODE)",
                              "DEF_REPORT REPORT_NUM(1) FORMSIZE(66 132) OVERFLOW(60)",
                              "DEF_LINE NAME(#GOOD) FIELDS(#ORDREF #ORDCODE) IDENTIFY(*NOID)", "PRINT LINE(#GOOD)",
                              "ENDPRINT", "RETURN", "FUNCTION OPTIONS(*DIRECT)"});
    const std::string generated = env.root() + "/X_VELMO/X_DEM/SOURCE/DSNCBG.C";
    // the program without its two time stamp lines (the banner's and the
    // X_GENERATED_AT constant's), which differ when the runs fall in two seconds
    const auto program = [&generated] {
        std::string text = testsupport::readFile(generated);
        for (const char* stamp : {"Generated :", "X_GENERATED_AT"}) {
            const size_t at = text.find(stamp);
            if (at != std::string::npos)
                text.erase(at, text.find('\n', at) - at);
        }
        return text;
    };
    EXPECT_EQ(Run("DSNCBG", false, 'G'), 0) << ::testing::PrintToString(g_seen.listed);
    const std::string without = program();
    ASSERT_FALSE(without.empty());
    std::remove(generated.c_str());

    g_seen = Recorder{};
    EXPECT_EQ(Run("DSNCBG", true, 'G'), 0);
    EXPECT_EQ(g_seen.formats, (std::vector<std::string>{"PRTFMT", "RCDFMT"}));
    EXPECT_EQ(g_seen.screen, (std::vector<Seen>{{0, "", ""},
                                                {2, "ORDREF", ""},
                                                {2, "ORDCODE", ""},
                                                {4, "ORDREF", ""},
                                                {4, "ORDCODE", ""},
                                                {1, "ORDCODE", ""}}));
    EXPECT_EQ(g_seen.report, (std::vector<Seen>{{0, "", ""},
                                                {1, "ORDREF", ""},
                                                {1, "ORDCODE", ""},
                                                {3, "ORDREF", ""},
                                                {3, "ORDCODE", ""}}));
    const std::string with = program();
    EXPECT_NE(with.find("Dialogue_0001_PFields"), std::string::npos) << with;
    EXPECT_NE(with.find("Print_Routine_1"), std::string::npos) << with;
    EXPECT_EQ(with, without);

    // the failing layouts of DSNCBK: each finding reaches the callback and
    // the job, which counts them and generates nothing
    design_test::AddFunction(env, "DEMOSCR", "DSNCBF",
                             {"DISPLAY FIELDS((#ORDREF *L5 *P2 *NOID) (#ORDCODE *L5 *P12 *NOID))",
                              "DEF_REPORT REPORT_NUM(1) FORMSIZE(66 132) OVERFLOW(60)",
                              "DEF_LINE NAME(#BADPOS) FIELDS((#ORDREF *P5)) IDENTIFY(*NOID)", "PRINT LINE(#BADPOS)",
                              "ENDPRINT", "RETURN", "FUNCTION OPTIONS(*DIRECT)"});
    g_seen = Recorder{};
    EXPECT_EQ(Run("DSNCBF", true, 'G'), 5);
    EXPECT_EQ(g_seen.listed,
              (std::vector<std::string>{"PRC0082", "PRC0084", "PRC0131", "PRC0133", "PRC0084", "PRC0010"}));
    EXPECT_EQ(g_seen.screen.at(4), (Seen{5, "ORDCODE", "PRC0082"}));
    EXPECT_EQ(g_seen.report.at(2), (Seen{4, "ORDREF", "PRC0131"}));
    EXPECT_FALSE(std::filesystem::exists(env.root() + "/X_VELMO/X_DEM/SOURCE/DSNCBF.C"));
}

}  // namespace
