/*
** Bounded formatting: vsnprintf that always terminates and never writes past
** the given size.
*/
#include "platform/qvutil/qvutil.h"

#include <cstdarg>
#include <cstdio>
#include <string>

// Returns vsnprintf's count, the full length the text needs rather than what fit, or -1 for a null
// format.
extern "C" int UTS_vsnprintf(char* pszBuf, size_t cbBuf, const char* pszFormat, va_list args)
{
    // A null buffer counts as size zero, so vsnprintf only measures.
    if (pszBuf == nullptr)
        cbBuf = 0;
    if (pszFormat == nullptr) {
        if (cbBuf > 0)
            pszBuf[0] = '\0';
        return -1;
    }
    // Truncated output stays terminated: with cbBuf 4, "hello" writes "hel" and returns 5.
    int n = std::vsnprintf(cbBuf > 0 ? pszBuf : nullptr, cbBuf, pszFormat, args);
    if (n < 0 && cbBuf > 0)
        pszBuf[0] = '\0';
    return n;
}

extern "C" int UTS_snprintf(char* pszBuf, size_t cbBuf, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    int n = UTS_vsnprintf(pszBuf, cbBuf, pszFormat, args);
    va_end(args);
    return n;
}

std::string UTS_FormatWhole(const char* pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        return {};
    char small[256];
    va_list again;
    // The first vsnprintf consumes args, so the copy serves the second pass.
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, pszFormat, args);
    std::string text;
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        text.assign(small, static_cast<size_t>(n));
    } else if (n > 0) {
        // Here n is at least 256; the string's own terminator slot makes room for the n+1 bytes
        // written. A negative n leaves the text empty.
        text.resize(static_cast<size_t>(n));
        std::vsnprintf(text.data(), text.size() + 1, pszFormat, again);
    }
    va_end(again);
    return text;
}
