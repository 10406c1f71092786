// A check job in one test: a copy of the sample repository (with functions
// a test adds), a run context with its work file and stores, an object-layer
// build, and the checker run in tools mode with its output captured.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "checker/checker.h"
#include "checker/handlers.h"
#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/record_store.h"
#include "dqov/runcontrol/run_driver.h"
#include "dqov/runcontrol/workfile.h"
#include "platform/dqos/dqos.h"
#include "platform/dqos/repo_fixture.h"

namespace checker_test {

// One message read back from the run's message store: line and subLine place it at a command, id
// keeps exactly seven characters of the stored id, and severity is a single character.
struct Message {
    uint32_t line;
    uint32_t subLine;
    std::string id;
    char severity;
    std::string data;  // substitution data, trailing blanks removed
};

// The messages of one line as "ID data" strings, in the order issued.
inline std::vector<std::string> OnLine(const std::vector<Message>& all, uint32_t line)
{
    std::vector<std::string> out;
    for (const Message& m : all)
        if (m.line == line)
            out.push_back(m.id + " " + m.data);
    return out;
}

// The message ids of one line, in the order issued.
inline std::vector<std::string> IdsOnLine(const std::vector<Message>& all, uint32_t line)
{
    std::vector<std::string> out;
    for (const Message& m : all)
        if (m.line == line)
            out.push_back(m.id);
    return out;
}

// What a test expects of one line.
using Lines = std::vector<std::string>;

// Fixture for one check job: prepare sets up the context, stores and build; run calls the checker.
// messages, withId, record and storedStatus read what that run left behind, so they only make
// sense after run.
class CheckJob : public ::testing::Test {
protected:
    // Each fixture instance copies the sample repository, so rows added by addFunction or exec
    // reach only this test's copy.
    dqos_test::TempRepository repo = dqos_test::TempRepository::copyOf(dqos_test::sampleRepository());
    FFC_SYSTEM_DEFINITION sys{};
    FFC_CONTEXT ctx{};
    FFC_CHECK_STATE state{};
    // Zeroed raw storage that handle() views as the build handle; it lives as long as the fixture.
    alignas(16) unsigned char build[256]{};
    // Set only when StartBuild returned 0; prepare and TearDown end a build only when it is set.
    bool buildStarted = false;
    // These fields receive the checker's outputs: run passes them by address, and the switches
    // start as 'N'.
    char functionKind[3]{};
    char optionFlags[999]{};
    char switch6 = 'N', selectSqlUsed = 'N', switch9 = 'N';
    uint16_t status = 0;
    int32_t html = 0, xml = 0;
    std::string output;
    std::string root = "/tmp/"; /* the environment root handed to the checker */

    // Adds function PROCESS/FUNCTION of partition DEM with one command per
    // line (stored as the sample loader stores them).
    void addFunction(const std::string& process, const std::string& function, const std::vector<std::string>& lines)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(repo.path().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // The function's row in QV_F23 goes in first; its source lines then follow in QV_SRC
        // inside one transaction.
        sqlite3_prepare_v2(db, "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT) VALUES ('DEM', ?, ?)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, process.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, function.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCLBL, SRCCMD, SRCPRM) "
                           "VALUES ('DEM', ?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        // SRCSEQ numbers the lines from 1 in the order the test gives them.
        int n = 0;
        for (const std::string& line : lines) {
            std::string label, rest = line;
            size_t colon = line.find(':');
            // Only a colon at index 0 to 3 marks a label: "L1: GOTO LABEL(L1)" gives label "L1"
            // and rest " GOTO LABEL(L1)". A colon further on, such as one inside parameters, stays
            // in the text.
            if (colon != std::string::npos && colon <= 3) {
                label = line.substr(0, colon);
                rest = line.substr(colon + 1);
            }
            // The command name is the first blank-delimited word, and parms is whatever follows
            // the blanks after it. " GOTO LABEL(L1)" gives "GOTO" and "LABEL(L1)", while an
            // all-blank line leaves both empty.
            size_t a = rest.find_first_not_of(' ');
            std::string name, parms;
            if (a != std::string::npos) {
                size_t b = rest.find(' ', a);
                name = rest.substr(a, b == std::string::npos ? std::string::npos : b - a);
                if (b != std::string::npos)
                    parms = rest.substr(rest.find_first_not_of(' ', b) == std::string::npos
                                            ? rest.size()
                                            : rest.find_first_not_of(' ', b));
            }
            // Resetting the statement lets one prepared insert serve every line; all six
            // parameters are rebound, so nothing carries over from the previous line.
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, process.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, function.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 3, ++n);
            sqlite3_bind_text(st, 4, label.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 5, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 6, parms.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Runs SQL statements on the job's copy of the repository.
    void exec(const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(repo.path().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    void connect()
    {
        // Session partition and language match the "DEM" and "ENG" that prepare puts into sys.
        ASSERT_EQ(SSQL_sConnect(repo.path().c_str()), SSQL_RC_OK) << SSQL_pszLastError();
        SMISC_SetSession("DEM", "ENG");
    }

    // Prepares a job on a function; cOption 'C' checks, 'G' generates.
    void prepare(const std::string& process, const std::string& function, char option = 'C')
    {
        // a job after another in the same test starts a build of its own
        if (buildStarted)
            DQOO_FCC_EndBuild(handle());
        buildStarted = false;
        connect();
        std::strcpy(sys.szPartition, "DEM");
        std::strcpy(sys.szLanguage, "ENG");
        sys.acNationalChars[0] = '#';
        sys.acNationalChars[1] = '@';
        sys.acNationalChars[2] = '$';
        // Page length and overflow line are three-digit character fields with no terminator.
        std::memcpy(sys.acPageLength, "000", 3);
        std::memcpy(sys.acOverflowLine, "000", 3);
        // The previous context's resources are freed before it is zeroed and refilled, so a second
        // prepare in one test starts from an empty context.
        P31O2_FreeRunContext(&ctx);
        ctx = FFC_CONTEXT{};
        P31O2_FillRunContext(&ctx, &sys);
        // The fixed fields are blank-filled and the name is copied to the front with no
        // terminator, so "ORDERS" becomes "ORDERS    ".
        std::memset(ctx.acProcess, ' ', 10);
        std::memcpy(ctx.acProcess, process.data(), process.size());
        std::memset(ctx.acFunction, ' ', 7);
        std::memcpy(ctx.acFunction, function.data(), function.size());
        std::memcpy(ctx.acObjectName, "DC@F23    ", 10);
        ctx.cOption = option;
        P31O2_SetCurrentRunContext(&ctx);
        // The work file and stores need the current context. A failing ASSERT returns from prepare
        // here with buildStarted still false.
        ASSERT_EQ(WF_sCreate(&ctx), 0);
        ASSERT_EQ(RS_sCreateCommandStores(&ctx), 0);
        ASSERT_EQ(RS_sCreateMessageStore(&ctx), 0);
        state = FFC_CHECK_STATE{};
        std::memcpy(state.acScope, "X1", 2);
        FFC_Set_Run_Mode(FFC_RUN_MODE_TOOLS);
        DQOO_BUILD_REQUEST request{
            process.c_str(), function.c_str(), "DEM", P3100_pParserCommandTable(), '#', '@', '$'};
        uint32_t passes = 0;
        int32_t start = 0;
        // When StartBuild fails, the checker is given a null build handle rather than the
        // unstarted storage.
        buildStarted = DQOO_FCC_StartBuild(handle(), &request, &passes, &start) == 0;
        P3100_SetBuildHandle(buildStarted ? handle() : nullptr);
    }

    FCC_BUILD_HANDLE* handle() { return reinterpret_cast<FCC_BUILD_HANDLE*>(build); }

    void run()
    {
        ::testing::internal::CaptureStdout();
        // Stdout is captured across the whole call, so output holds exactly what the checker
        // printed.
        P3100_RunChecker(&ctx, &state, nullptr, nullptr, functionKind, &switch6, optionFlags, &selectSqlUsed, &switch9,
                         "   ", "DC_P3100  ", &status, root.c_str(), nullptr, nullptr, 1, &html, &xml, nullptr, nullptr,
                         nullptr, nullptr, nullptr);
        output = ::testing::internal::GetCapturedStdout();
    }

    void TearDown() override
    {
        // Undoes prepare: it ends any started build, clears the build handle and prepare command
        // held by the checker, frees the context and disconnects.
        if (buildStarted)
            DQOO_FCC_EndBuild(handle());
        P3100_SetBuildHandle(nullptr);
        P3100_SetPrepareCommand(nullptr);
        P31O2_FreeRunContext(&ctx);
        P31O2_SetCurrentRunContext(nullptr);
        SSQL_Disconnect();
    }

    std::vector<Message> messages()
    {
        std::vector<Message> out;
        RS_ListMessageGroups(
            &ctx,
            [](const FFC_MESSAGE_GROUP* group, void* user) {
                auto* v = static_cast<std::vector<Message>*>(user);
                for (uint32_t i = 0; i < group->ulCount; ++i) {
                    const FFC_CHECK_MESSAGE* m = group->apMessages[i];
                    // acText is fixed width, so the whole field is taken and trailing blanks are
                    // cut. For an all-blank text, find_last_not_of gives npos, npos + 1 wraps to
                    // 0, and data ends up empty.
                    std::string data(m->acText, sizeof m->acText);
                    data.erase(data.find_last_not_of(' ') + 1);
                    v->push_back({m->ulLine, m->ulSubLine, std::string(m->acMsgId, 7), m->cSeverity, data});
                }
            },
            &out);
        return out;
    }

    // Rereads the whole store on each call and keeps the issue order of the matching messages.
    std::vector<Message> withId(const std::string& id)
    {
        std::vector<Message> out;
        for (const Message& m : messages())
            if (m.id == id)
                out.push_back(m);
        return out;
    }

    // The first work record of a kind and name (blank-padded) on the key of
    // `parts` parts, or false.
    bool record(const char* kind, const std::string& name, FFC_WORK_RECORD& r, uint16_t parts = 2)
    {
        // Blanking the record first pads kind and name to the key's width; a name longer than 50
        // characters is cut at 50.
        std::memset(&r, ' ', sizeof r);
        std::memcpy(r.acKind, kind, 10);
        std::memcpy(r.acName, name.data(), std::min<size_t>(name.size(), 50));
        // Returns true only when WF_cReadFirst answers '0'.
        return WF_cReadFirst(&ctx, 12, &r, parts) == '0';
    }

    // Stored check status of command line/subLine.
    std::string storedStatus(int16_t line, int16_t sub = 0)
    {
        // The command is value-initialized on the heap, and only line and subLine are set as the
        // lookup key. A nonzero find gives "none"; otherwise the result is the status's first
        // three characters.
        auto p = std::make_unique<FFC_PARSED_COMMAND>();
        p->sLine = line;
        p->sSubLine = sub;
        if (RS_fFindCommandRecord(&ctx, p.get(), sizeof *p) != 0)
            return "none";
        return std::string(FFC_CommandStatus(*p), 3);
    }
};

}  // namespace checker_test
