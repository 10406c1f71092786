// Fatal exits of the library. Each shows its text (on standard error, and
// in tools mode also as a red line), rolls back and disconnects the
// repository, removes the files the current job generated and ends the
// process through the OS layer, whose exit hook tests replace.
#include "dqov/runcontrol/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/run_driver.h"
#include "platform/dqoo/dqoo.h"
#include "platform/dqoo/dqoo_bom.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"
#include "platform/dqoz/dqoz_edge.h"
#include "runcontrol/rc_internal.h"
#include "runcontrol/services_bridge.h"

namespace {

// Set while a fatal end undoes the job: a failure met on the way ends the
// process at once instead of starting the undoing over.
bool g_ending = false;

// The advice that ends the text of a fatal failure: none where another
// process held the repository's lock too long, which is nobody's fault and
// goes away with a new job.
std::string adviceFor()
{
    return SSQL_fLockNotGranted() ? std::string() : std::string(FFC_FATAL_ADVICE);
}

// The object layer's and the object server's code of a failed repository.
constexpr long kRepositoryFailure = -8;

struct EndingMark {
    EndingMark() { g_ending = true; }
    ~EndingMark() { g_ending = false; }
};

// The text of a fatal end, made by make(); where no memory is left to make
// it, the out-of-storage end (the mark of the failed allocation is set).
template <class F> std::string fatalText(F&& make)
{
    std::string text;
    if (dqoz::DosAtEdge(false, [&] {
            text = make();
            return true;
        }))
        return text;
    return {};
}

// Set once the out-of-storage message is the text of the fatal end.
bool g_storageShown = false;

// The repository's text of message 510 cannot be had without memory.
constexpr const char* kNoStorageText = "Out of storage: the request for memory could not be met.";

// A failed call of the object layer or the object server. The repository
// behind both fails with -8: the statement's location and the services'
// reason say where and why.
[[noreturn]] void objectFatalError(const char* kind, const char* routine, long code)
{
    FFC_StopWhenInterrupted();
    const std::string text = fatalText([&] {
        char head[256];
        std::snprintf(head, sizeof head, "Fatal error code %ld returned by %s %s. ", code, kind,
                      routine ? routine : "");
        std::string t = head;
        if (code == kRepositoryFailure)
            t += "The repository failed at location " + std::string(SSQL_pszLocation()) + ": " +
                 std::string(SSQL_pszLastError()) + ". ";
        else if (code == DQOO_ERR_TOO_DEEP)
            t += "The component's description nests deeper than " + std::to_string(DQOO_BOM_LEVELS_MOST) +
                 " levels. ";
        t += code == kRepositoryFailure ? adviceFor() : std::string(FFC_FATAL_ADVICE);
        return t;
    });
    FFC_Fatal_Error(text.empty() ? kNoStorageText : text.c_str());
}

}  // namespace

extern "C" {

// Other libraries and C programs call it (as they do the other fatal ends
// here): showing the text and undoing the job ask for memory, and where
// none is left the job still ends (what it could not undo, the next job
// settles).
void FFC_Fatal_Error(const char* text)
{
    const char* t = text ? text : "";
    std::fprintf(stderr, "FFC_Fatal_Error: %s\n", t);
    std::fflush(stderr);
    dqoz::DosAtEdge([&] {
        // a job whose allocation failed ends for want of storage, whatever
        // the step that then failed made of it (an input it could not map,
        // a lookup it could not make): the message says so first
        if (FFC_from_TOOLS() && DosQueryOutOfStorage() != 0 && std::strncmp(t, kNoStorageText, 12) != 0 &&
            !g_storageShown) {
            const std::string storage = rc::ServicesMessageText(510, nullptr);
            rc::WriteToolsLine(1, storage.empty() ? kNoStorageText : storage.c_str());
        }
        if (FFC_from_TOOLS())
            rc::WriteToolsLine(1, t);
        if (!g_ending) {
            EndingMark mark;
            bridge::RollbackAndDisconnect();
            rc::DiscardJobOutput();
        }
    });
    DosExit(1, 0);
    // DosExit does not return; should a hook return anyway, end here with
    // the status of a job that could not run.
    std::_Exit(2);
}

void FFC_SQL_Error(const void* handle, const char* location)
{
    // a statement refused because the process was interrupted ends as the interruption
    FFC_StopWhenInterrupted();
    const std::string text = fatalText([&] {
        std::string tag = location ? location : "";
        std::string t = "SQL Error at location " + tag;
        const auto* ca = static_cast<const SSQL_SQLDA*>(handle);
        std::string own = ca ? std::string(ca->szMessage) : std::string(SSQL_pszLastError());
        FFC_CONTEXT* ctx = P31O2_pGetCurrentRunContext();
        if (ctx && ctx->pSystemDefinition && ctx->pSystemDefinition->cShowSqlErrors == 'Y')
            rc::IssueServicesMessage(181, tag.c_str());
        if (!own.empty())
            t += ". " + own;
        t += ".";
        if (const std::string advice = adviceFor(); !advice.empty())
            t += " " + advice;
        return t;
    });
    FFC_Fatal_Error(text.empty() ? kNoStorageText : text.c_str());
}

void FFC_Fatal_SQL_Location(const char* location)
{
    FFC_StopWhenInterrupted();
    // the database's own reason follows the location, so that a lock or a
    // missing table is named in the one message
    const std::string text = fatalText([&] {
        std::string t = "Fatal SQL error identified as " + std::string(location ? location : "") + " encountered.";
        if (const char* reason = SSQL_pszLastError(); reason && *reason)
            t += " " + std::string(reason) + ".";
        if (const std::string advice = adviceFor(); !advice.empty())
            t += " " + advice;
        return t;
    });
    FFC_Fatal_Error(text.empty() ? kNoStorageText : text.c_str());
}

void FFC_StopWhenInterrupted(void)
{
    // an allocation that failed (the process's handler noted it) ends the
    // job with the out-of-storage message: the step it failed gave up, and
    // nothing of the job may be kept
    if (DosQueryOutOfStorage() != 0 && !g_ending) {
        g_storageShown = true;
        const std::string text =
            fatalText([] { return rc::ServicesMessageText(510, nullptr) + " The job could not go on."; });
        FFC_Fatal_Error(text.empty() ? kNoStorageText : text.c_str());
    }
    // a step that failed by an exception at the edge of a C call, which
    // answered it as an error: what the job did then may be incomplete
    if (const char* failure = DosQueryEdgeFailure(); *failure != '\0' && !g_ending) {
        const std::string text = fatalText(
            [&] { return std::string("A step of the job failed: ") + failure + ". Nothing of the job is kept."; });
        FFC_Fatal_Error(text.empty() ? kNoStorageText : text.c_str());
    }
    if (int signal = DosQueryInterrupt(); signal != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "The job was interrupted by signal %d.", signal);
        FFC_Fatal_Error(text);
    }
}

void DQOO_FCC_FatalError(const char* routine, long code)
{
    objectFatalError("DQOO_FCC routine", routine, code);
}

void OSRV_FatalError(const char* routine, long code)
{
    objectFatalError("object server routine", routine, code);
}

}  // extern "C"
