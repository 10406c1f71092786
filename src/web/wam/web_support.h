// Small pieces the WAM generation shares: the trace set-up from the system
// definition, system message texts, the names traces print for coded
// values, and the text callbacks of object-server calls.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "classlib/base/lstrings.h"
#include "classlib/base/trace.h"
#include "dqov/runcontrol/ffc_system_definition.h"

// Replaces the holder's writer by a new one, switched on (at the level
// QV_ITRL) when QV_ITRO is set and a trace file is available.  The first
// set-up of a system definition starts the next numbered "d_trace" file of
// root\X_VELMO, writes the settings line into it and keeps its name in the
// system definition; later set-ups write to that file.
void P3142_SetUpTraceWriter(std::unique_ptr<LTraceWriter>& holder, FFC_SYSTEM_DEFINITION* system);

// A trace line through the writer (nothing without one).
void P3142_Trace(LTraceWriter* writer, int32_t level, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The text of system message number, with up to three texts in place of
// its "%s" markers (the first null text ends the list); empty when the
// message does not exist.
LCharBuffer P3142_pszGetMessageText(unsigned long number, const char* text1 = nullptr, const char* text2 = nullptr,
                                    const char* text3 = nullptr);

const char* P3142_pszListModeName(uint32_t value);
const char* P3142_pszFieldModeName(uint32_t value);
const char* P3142_pszInlineOptionName(uint32_t value);
const char* P3142_pszOutputFormatName(uint32_t value);
const char* P3142_pszCompReturnName(long value);

// The text of a transformation's output that is to be stored ("" for no
// output). A stored document is text: an output holding a zero byte (an
// output encoding such as UTF-16) would be stored cut at it, so it is
// refused with LXSLTException naming the stylesheet.
const char* P3142_StoredText(const LCharBuffer& output, const std::string& stylesheet);

// Notes a WAM's name for the job (between the loading and the release of
// its web application list): false when the job met the name before.
bool P3142_fFirstWamOfJob(const char* name);

// A callback the WAM generation hands to C code (the object server's loads
// and enumerations, the object layer's walk over a WAM) lets no exception
// out into it: in a build without tests that code lies in the library, whose
// C++ run time cannot carry this library's exceptions (the process would
// abort). P3142_AtCallback runs the callback's body and answers what it
// answers; an exception is kept (the first, should more come before it is
// taken) and the callback answers `failed`. The caller of the C routine
// throws it again once the routine has returned (P3142_ThrowKeptException;
// P3142_lServerResult does so for every object-server call), so that the
// generation goes on as though the exception had come straight through.
void P3142_KeepException(std::exception_ptr exception) noexcept;
void P3142_ThrowKeptException();
// Drops what an earlier generation kept and never took back.
void P3142_ForgetKeptException() noexcept;
bool P3142_fExceptionKept() noexcept;
template <class F> long P3142_AtCallback(long failed, F&& body) noexcept
{
    // (once one failed, the C routine's further calls do nothing)
    if (P3142_fExceptionKept())
        return failed;
    try {
        return body();
    } catch (...) {
        P3142_KeepException(std::current_exception());
    }
    return failed;
}

// The result of an object-server call on the job's road: an exception a
// callback of the call kept is thrown again (P3142_AtCallback); a failure of
// the repository behind the server (OSRV_ERR_REPOSITORY) ends the job, as
// every repository failure does (OSRV_FatalError), so that nothing of it is
// kept; any other result comes back for the caller's own handling.
long P3142_lServerResult(long rc, const char* routine);

// Object-server text callbacks: copy the text whole into the caller's
// std::string, found through the first (Word 1) or the third (Word 3) word
// of the caller's context; a null text empties it and answers 0. (A path
// cut to a buffer would name another directory, or two the same.)
template <int Word> long P3142_fCopyPathCallback(void* context, long word, void* text);
extern template long P3142_fCopyPathCallback<1>(void* context, long word, void* text);
extern template long P3142_fCopyPathCallback<3>(void* context, long word, void* text);
