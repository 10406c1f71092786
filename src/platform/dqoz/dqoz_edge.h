/*
** The edge of a C call.
**
** A function that is called from outside its library, or from C code - an
** entry point of the library, a callback handed to C code, a function of
** one of our libraries that another of them calls - lets no C++ exception
** out. In a build without tests the library, the web library and the tool
** each keep a C++ run time of their own, and an exception thrown in the one
** cannot be carried through the frames of another (the process would
** abort); nor through the frames of C code (libxml2, libxslt, SQLite),
** which it would leave in the middle of its work.
**
** DosAtEdge runs the body of such a function and answers what the body
** answers. A failed allocation is noted for the job (DosNoteOutOfStorage:
** the job then ends at its next step with the out-of-storage message,
** nothing of it kept), any other exception as a failure of the job
** (DosNoteEdgeFailure, with its text: the job ends the same way, naming
** it), and the function answers `failed`, its own error. Only the
** exception of an exit hook that throws (the tests' way of following a
** fatal end, which ends the process otherwise) goes on: it stands for the
** end of the process, not for a failure.
*/
#ifndef DQOV_PLATFORM_DQOZ_EDGE_H
#define DQOV_PLATFORM_DQOZ_EDGE_H

#include <exception>
#include <new>
#include <type_traits>

#include "platform/dqoz/dqoz.h"

namespace dqoz {

/* Whether the exception being handled is what an exit hook threw (the
** tests' hooks throw, to follow a fatal end in-process): DosExit ends the
** process, and an edge lets the exception that stands for it by. */
bool IsExitException() noexcept;

/* Notes the exception being handled (inside a catch). */
inline void NoteExceptionAtEdge() noexcept
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        DosNoteOutOfStorage();
    } catch (const std::exception& e) {
        DosNoteEdgeFailure(e.what());
    } catch (...) {
        DosNoteEdgeFailure("an exception of an unknown kind");
    }
}

template <class F> std::invoke_result_t<F&> DosAtEdge(std::type_identity_t<std::invoke_result_t<F&>> failed, F&& body)
{
    try {
        return body();
    } catch (...) {
        if (IsExitException())
            throw;
        NoteExceptionAtEdge();
    }
    return failed;
}

/* The same for a body that answers nothing. */
template <class F> void DosAtEdge(F&& body)
{
    try {
        body();
    } catch (...) {
        if (IsExitException())
            throw;
        NoteExceptionAtEdge();
    }
}

}  // namespace dqoz

#endif
