// Support of the WAM generation: trace set-up, message texts, trace names
// and text callbacks.
#include "web/wam/web_support.h"

#include <array>
#include <cstdarg>
#include <cstring>
#include <string>

#include "classlib/base/lexception.h"
#include "dqov/runcontrol/fatal.h"
#include "platform/dqoosrv/dqoosrv.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"
#include "platform/qvutil/qvutil.h"

namespace {

constexpr size_t kPathSize = 261;

// Maps a coded value to its name by its position in the table. Any value at or past the table's
// size yields the fallback text instead, so 7 in a four-entry table gives the fallback and no read
// past the end.
template <size_t N> const char* nameOf(const std::array<const char*, N>& names, uint32_t value, const char* other)
{
    return value < N ? names[value] : other;
}

// Starts the trace file of a system definition that has none yet: the next
// numbered file, begun with the settings line.
bool startTraceFile(FFC_SYSTEM_DEFINITION& system, std::unique_ptr<LTraceWriterOutput>& output)
{
    char directory[kPathSize];
    // The numbered name is written into szTraceFile, so later set-ups of this system definition
    // find it set and reopen that file instead of starting another. When no name can be had,
    // nothing is written and the caller leaves the writer off.
    UTS_snprintf(directory, sizeof directory, "%s\\X_VELMO", system.szRootDirectory);
    if (!LTraceWriterOutput_NextFileName(directory, "d_trace", system.szTraceFile, sizeof system.szTraceFile))
        return false;
    // a job that does not end committed leaves no trace file of its own
    DosNoteScratch(system.szTraceFile);
    // The file begins with the marker line that claimed it; the settings
    // line follows.
    char settings[128];
    // Records the trace switches at the top of the file: QV_ITRO as Y or N, and the mode and level
    // as numbers.
    UTS_snprintf(settings, sizeof settings, "Trace settings: QV_ITRO=%c QV_ITRM=%d QV_ITRL=%d [%d]",
                 system.QV_ITRO != 0 ? 'Y' : 'N', system.QV_ITRM, system.QV_ITRL, static_cast<int>(kPathSize));
    output = std::make_unique<LTraceWriterOutput>(system.szTraceFile);
    output->writeLine(settings);
    return true;
}

}  // namespace

void P3142_SetUpTraceWriter(std::unique_ptr<LTraceWriter>& holder, FFC_SYSTEM_DEFINITION* system)
{
    // A new writer replaces the holder's on every call. With no system definition, or with QV_ITRO
    // zero, it keeps no output and stays off.
    holder = std::make_unique<TspTraceWriter>();
    if (!system || system->QV_ITRO == 0)
        return;
    std::unique_ptr<LTraceWriterOutput> output;
    if (system->szTraceFile[0] == '\0') {
        if (!startTraceFile(*system, output))
            return;
    } else {
        output = std::make_unique<LTraceWriterOutput>(system->szTraceFile);
    }
    holder->attachOutput(std::move(output));
    holder->setOn(true);
    holder->setLevel(system->QV_ITRL);
}

namespace {

// The exception a callback kept, until its C routine has returned (the
// generation runs on one thread).
std::exception_ptr g_keptException;

}  // namespace

// Only the first exception is kept. A later one that arrives before the first is thrown again is
// dropped, so the exception that is rethrown is the one that started the failure.
void P3142_KeepException(std::exception_ptr exception) noexcept
{
    if (!g_keptException)
        g_keptException = std::move(exception);
}

void P3142_ForgetKeptException() noexcept
{
    g_keptException = nullptr;
}

bool P3142_fExceptionKept() noexcept
{
    return static_cast<bool>(g_keptException);
}

void P3142_ThrowKeptException()
{
    if (!g_keptException)
        return;
    // The slot is emptied before the rethrow. Otherwise P3142_AtCallback would go on answering
    // failed for the callbacks of every later C routine.
    std::exception_ptr kept = std::move(g_keptException);
    g_keptException = nullptr;
    std::rethrow_exception(kept);
}

long P3142_lServerResult(long rc, const char* routine)
{
    // A kept callback exception is thrown before rc is even looked at, so the failure of a
    // callback is never taken for the server's own answer.
    P3142_ThrowKeptException();
    if (rc == OSRV_ERR_REPOSITORY)
        OSRV_FatalError(routine, rc);
    return rc;
}

void P3142_Trace(LTraceWriter* writer, int32_t level, const char* format, ...)
{
    // The enabled check comes before va_start, so a disabled level formats nothing.
    if (!writer || !writer->isEnabled(level))
        return;
    va_list args;
    va_start(args, format);
    writer->vtrace(level, format, args);
    va_end(args);
}

LCharBuffer P3142_pszGetMessageText(unsigned long number, const char* text1, const char* text2, const char* text3)
{
    const char* format = SMSG_pszGetMessage(number, 0);
    if (!format)
        return LCharBuffer("");
    const char* texts[3] = {text1, text2, text3};
    size_t given = 0;
    // Counting stops at the first null. With text1 set, text2 null and text3 set, given is 1 and
    // text3 is never used.
    while (given < 3 && texts[given])
        ++given;
    // The stored text is data, not a format: each "%s" takes the next given
    // text (or nothing), "%%" is a percent sign, any other '%' stays as it is.
    std::string out;
    size_t next = 0;
    // Example: the format "File %s in %s (100%%)" with the single text "a" gives "File a in
    // (100%)". The second %s still moves next on but adds nothing. A lone '%' at the end falls to
    // the last branch and is copied.
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            if (next < given)
                out += texts[next];
            ++next;
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return LCharBuffer(out.c_str());
}

const char* P3142_StoredText(const LCharBuffer& output, const std::string& stylesheet)
{
    const char* text = output.c_str();
    if (!text)
        return "";
    // strlen stops at the first zero byte. A buffer of length 10 whose third byte is zero gives
    // strlen 2, which is less than 10, so the output is refused.
    if (std::strlen(text) < output.length())
        throw LXSLTException(("The output of stylesheet " + stylesheet +
                              " holds a zero byte, so it cannot be stored as text: have the stylesheet write its "
                              "output in UTF-8.")
                                 .c_str());
    return text;
}

const char* P3142_pszListModeName(uint32_t value)
{
    static constexpr std::array<const char*, 4> kNames{"none", "input", "output", "both"};
    return nameOf(kNames, value, "undefined");
}

const char* P3142_pszFieldModeName(uint32_t value)
{
    static constexpr std::array<const char*, 5> kNames{"Hidden", "Input", "Output", "Both", "Private"};
    return nameOf(kNames, value, "NaN");
}

const char* P3142_pszInlineOptionName(uint32_t value)
{
    static constexpr std::array<const char*, 3> kNames{"default", "true", "false"};
    return nameOf(kNames, value, "undefined");
}

const char* P3142_pszOutputFormatName(uint32_t value)
{
    static constexpr std::array<const char*, 5> kNames{"Invalid", "None", "JSON", "STANDARD", "LOB"};
    return nameOf(kNames, value, "Invalid");
}

const char* P3142_pszCompReturnName(long value)
{
    // Only these four codes have names; any other code, positive ones included, prints <UNKNOWN>.
    switch (value) {
    case 0: return "X_COMP_RETURN_OK";
    case -2: return "X_COMP_RETURN_CALLBACK_FAILED";
    case -4: return "X_COMP_RETURN_INVALID_ARGUMENT";
    case -5: return "X_COMP_RETURN_OBJECT_NOT_FOUND";
    default: return "<UNKNOWN>";
    }
}

namespace {

long copyPath(std::string* target, const void* text)
{
    // A null target means the context held no string for this word. The callback then answers 0
    // and copies nothing; it answers 1 only after a copy.
    if (!target)
        return 0;
    if (!text) {
        target->clear();
        return 0;
    }
    *target = static_cast<const char*>(text);
    return 1;
}

}  // namespace

template <int Word> long P3142_fCopyPathCallback(void* context, long, void* text)
{
    // The context is read as an array of std::string pointers, and Word picks slot Word-1, so Word
    // 3 uses the third pointer. An exception from the copy, such as a failed allocation, is kept
    // and the callback answers 0.
    return P3142_AtCallback(0, [&] { return copyPath(context ? static_cast<std::string**>(context)[Word - 1] : nullptr, text); });
}
// Only these two words are instantiated, matching the extern declarations in the header. Since the
// template's definition lives only here, any other Word would fail to link.
template long P3142_fCopyPathCallback<1>(void* context, long word, void* text);
template long P3142_fCopyPathCallback<3>(void* context, long word, void* text);
