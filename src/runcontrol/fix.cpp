// Fixed-field helpers: moves, fills and digit conversions on blank-padded
// fields that are never terminated, and the two allocators of the library.
#include "dqov/runcontrol/fix.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dqoz/dqoz.h"
#include "runcontrol/rc_internal.h"

namespace {

// Copies the first min(srcLen, tgtLen) bytes to the start of the target and leaves any further
// target bytes as they were, so nothing is padded here. Example: "ABCDE" into a 3-byte field gives
// "ABC".
void moveLeft(const void* src, uint32_t srcLen, void* tgt, uint32_t tgtLen)
{
    if (!src || !tgt)
        return;
    std::memmove(tgt, src, std::min(srcLen, tgtLen));
}

// Aligns on the right: a longer source loses its leftmost bytes, and a shorter one lands in the
// target's last srcLen bytes while the bytes before them keep their old contents. Example: "12345"
// into 3 bytes gives "345".
void moveRight(const void* src, uint32_t srcLen, void* tgt, uint32_t tgtLen)
{
    if (!src || !tgt)
        return;
    auto* s = static_cast<const char*>(src);
    auto* t = static_cast<char*>(tgt);
    if (srcLen >= tgtLen)
        std::memmove(t, s + (srcLen - tgtLen), tgtLen);
    else
        std::memmove(t + (tgtLen - srcLen), s, srcLen);
}

void fill(void* field, uint32_t len, char c)
{
    if (field)
        std::memset(field, static_cast<unsigned char>(c), len);
}

// The value's magnitude as 15 zero-padded digits (no terminator).
void fifteenDigits(int32_t value, char out[15])
{
    // Widened before negating so that INT32_MIN's magnitude, 2147483648, still fits; the sign is
    // dropped.
    long long v = value < 0 ? -static_cast<long long>(value) : value;
    for (int i = 14; i >= 0; --i) {
        out[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
}

}  // namespace

extern "C" {

// Each variant here, like the FIX_MoveRight and FIX_FillBlanks variants below, passes its
// arguments unchanged to the one helper.
void FIX_MoveLeft(const void* s, uint32_t sl, void* t, uint32_t tl)
{
    moveLeft(s, sl, t, tl);
}
void FIX_MoveLeftB(const void* s, uint32_t sl, void* t, uint32_t tl)
{
    moveLeft(s, sl, t, tl);
}
void FIX_MoveLeftC(const void* s, uint32_t sl, void* t, uint32_t tl)
{
    moveLeft(s, sl, t, tl);
}
void FIX_MoveLeftD(const void* s, uint32_t sl, void* t, uint32_t tl)
{
    moveLeft(s, sl, t, tl);
}
void FIX_MoveLeftE(const void* s, uint32_t sl, void* t, uint32_t tl)
{
    moveLeft(s, sl, t, tl);
}
void FIX_MoveLeftF(const void* s, uint32_t sl, void* t, uint32_t tl)
{
    moveLeft(s, sl, t, tl);
}
void FIX_MoveLeftG(const void* s, uint32_t sl, void* t, uint32_t tl)
{
    moveLeft(s, sl, t, tl);
}

void FIX_MoveRight(const void* s, uint32_t sl, void* t, uint32_t tl)
{
    moveRight(s, sl, t, tl);
}
void FIX_MoveRightB(const void* s, uint32_t sl, void* t, uint32_t tl)
{
    moveRight(s, sl, t, tl);
}
void FIX_MoveRightC(const void* s, uint32_t sl, void* t, uint32_t tl)
{
    moveRight(s, sl, t, tl);
}
void FIX_MoveRightD(const void* s, uint32_t sl, void* t, uint32_t tl)
{
    moveRight(s, sl, t, tl);
}

void FIX_FillBlanks(void* f, uint32_t l)
{
    fill(f, l, ' ');
}
void FIX_FillBlanksB(void* f, uint32_t l)
{
    fill(f, l, ' ');
}
void FIX_FillBlanksC(void* f, uint32_t l)
{
    fill(f, l, ' ');
}
void FIX_FillBlanksD(void* f, uint32_t l)
{
    fill(f, l, ' ');
}
void FIX_FillHighValues(void* f, uint32_t l)
{
    fill(f, l, '\xFF');
}
void FIX_FillLowValues(void* f, uint32_t l)
{
    fill(f, l, '\0');
}
void FIX_FillChar(void* f, uint32_t l, char c)
{
    fill(f, l, c);
}

// Leading zeros are passed over, then digits are taken up to the first non-digit or the field's
// end, so a leading blank or sign gives 0. Example: "0042AB" with len 6 gives 42, which is
// returned and also stored when result is given.
int32_t FIX_lDigitsToLong(const char* digits, uint32_t len, int32_t* result)
{
    long long v = 0;
    uint32_t i = 0;
    while (digits && i < len && digits[i] == '0')
        ++i;
    for (; digits && i < len; ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            break;
        v = v * 10 + (digits[i] - '0');
        // Once clamped, each further digit multiplies from INT32_MAX and is clamped again, so the
        // long long never overflows.
        if (v > INT32_MAX)
            v = INT32_MAX;  // a field wider than 10 digits saturates
    }
    auto r = static_cast<int32_t>(v);
    if (result)
        *result = r;
    return r;
}

// Writes the rightmost min(digits, 15) digits of the magnitude, unsigned and unterminated.
// Example: -123 with 5 digits gives "00123"; 123456 with 4 gives "3456".
void FIX_LongToDigits(const int32_t* value, uint32_t digits, char* target)
{
    if (!value || !target)
        return;
    char d[15];
    fifteenDigits(*value, d);
    uint32_t n = std::min<uint32_t>(digits, 15);
    std::memcpy(target, d + (15 - n), n);
}

void FIX_CommandNumbers(int32_t line, int32_t second, char* target)
{
    if (!target)
        return;
    if (line >= -9999 && line <= 9999 && second >= -9999 && second <= 9999) {
        FIX_LongToDigits(&line, 4, target);
        FIX_LongToDigits(&second, 4, target + 4);
        return;
    }
    uint64_t both = static_cast<uint64_t>(std::clamp<int32_t>(line, 0, 65535)) * 65536u +
                    static_cast<uint64_t>(std::clamp<int32_t>(second, 0, 65535));
    target[0] = 'Z';
    for (int i = 7; i >= 1; --i) {
        target[i] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[both % 36];
        both /= 36;
    }
}

// Writes '-', then zeros, then the digits, unterminated, and returns the length used; the width
// counts the sign and only widens. Example: -42 at width 5 gives "-0042" and 5; 12345 at width 2
// gives all five digits.
uint32_t FIX_ulZeroPadded(int64_t value, uint32_t width, char* target)
{
    char digits[20];
    // Negating in unsigned arithmetic yields INT64_MIN's magnitude without overflow.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    auto n = static_cast<uint32_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    uint32_t sign = value < 0 ? 1 : 0;
    uint32_t length = std::max(width, n + sign);
    if (sign)
        target[0] = '-';
    std::memset(target + sign, '0', length - n - sign);
    std::memcpy(target + length - n, digits, n);
    return length;
}

// Takes the same rightmost digits as FIX_LongToDigits and right-aligns them: 42 with 5 digits into
// 8 bytes fills only the last five with "00042".
void FIX_MoveLongRight(const int32_t* value, uint32_t digits, char* target, uint32_t targetLen)
{
    if (!value || !target)
        return;
    char d[15];
    fifteenDigits(*value, d);
    uint32_t n = std::min<uint32_t>(digits, 15);
    moveRight(d + (15 - n), n, target, targetLen);
}

void FIX_MoveLongRightB(const int32_t* value, uint32_t digits, char* target, uint32_t targetLen)
{
    FIX_MoveLongRight(value, digits, target, targetLen);
}

// Digits up to the first non-digit, divided by 10 to the power decimals: "12345" with 2 decimals
// gives 123.45.
double FIX_dDigitsToDouble(const char* digits, uint32_t len, uint32_t decimals, double* result)
{
    double v = 0;
    for (uint32_t i = 0; digits && i < len; ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            break;
        v = v * 10 + (digits[i] - '0');
    }
    v /= std::pow(10.0, decimals);
    if (result)
        *result = v;
    return v;
}

// Writes the rounded magnitude right to left into exactly len digits, dropping higher digits and
// any sign. Example: 12.5 with 2 decimals into 5 digits scales to 1250 and gives "01250".
void FIX_DoubleToDigits(const double* value, uint32_t len, uint32_t decimals, char* target)
{
    if (!value || !target || len == 0)
        return;
    double scaled = std::fabs(*value) * std::pow(10.0, decimals);
    double r = std::floor(scaled + 0.5);
    for (uint32_t i = len; i-- > 0;) {
        double q = std::floor(r / 10);
        target[i] = static_cast<char>('0' + static_cast<int>(r - q * 10));
        r = q;
    }
}

// Trims blanks both sides and puts the text at offset (len - used) / 2, so a spare odd blank goes
// to the right: 3 characters in 10 get 3 blanks before and 4 after. An all-blank field stays as
// is; upper 'Y' then upper-cases the whole field.
void FIX_CentreText(FFC_CONTEXT*, char* text, uint32_t len, char upper)
{
    if (!text || len == 0)
        return;
    uint32_t first = 0;
    while (first < len && text[first] == ' ')
        ++first;
    if (first < len) {
        uint32_t last = len;
        while (last > first && text[last - 1] == ' ')
            --last;
        uint32_t used = last - first;
        uint32_t pad = (len - used) / 2;
        std::memmove(text + pad, text + first, used);
        std::memset(text, ' ', pad);
        std::memset(text + pad + used, ' ', len - pad - used);
    }
    if (upper == 'Y')
        for (uint32_t i = 0; i < len; ++i)
            text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
}

// Returns -1 for a null target or a source longer than the target, which is reported and leaves
// the target untouched; with a null source only the bytes after sourceLen are blanked.
int32_t LoadPaddedBuffer(void* target, uint32_t targetLen, const void* source, uint32_t sourceLen)
{
    if (!target)
        return -1;
    if (sourceLen > targetLen) {
        char text[128];
        std::snprintf(text, sizeof text, "Error in LoadPaddedBuffer:Source len=%d greaterthan target len=%d",
                      static_cast<int>(sourceLen), static_cast<int>(targetLen));
        rc::IssueText(text);
        return -1;
    }
    if (source)
        std::memmove(target, source, sourceLen);
    std::memset(static_cast<char*>(target) + sourceLen, ' ', targetLen - sourceLen);
    return 0;
}

// A zero size asks for one byte, so even an empty request can get a block; a refused one returns
// null.
void* MEM_pAllocZeroed(size_t size)
{
    // a block refused is noted for the job, which ends at its next step
    void* p = dqoz::Calloc(1, size ? size : 1);
    if (!p)
        rc::IssueServicesMessage(510, nullptr);
    return p;
}

// A zero size still allocates one byte and fills none.
void* MEM_pAllocFilled(size_t size, unsigned char fillByte)
{
    void* p = dqoz::Malloc(size ? size : 1);
    if (!p) {
        rc::IssueServicesMessage(510, nullptr);
        return nullptr;
    }
    std::memset(p, fillByte, size);
    return p;
}

}  // extern "C"
