/*
** DosGetDateTime with a clock that tests and reproducible runs can fix.
*/
#include "platform/dqoz/dqoz.h"
#include "platform/dqoz/dqoz_edge.h"
#include "platform/dqoz/dqoz_internal.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The hook set by DosSetClockHook. While it is non-null it answers every DosGetDateTime call,
// ahead of the environment setting and the host clock.
std::atomic<DQOZ_CLOCK_HOOK> g_clockHook{nullptr};

bool IsLeapYear(int y)
{
    // Gregorian rule: 2000 is a leap year, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must lie in 1..12. ParseFixedTime's month checks come before this call in its condition,
    // so the table index stays in range.
    return (m == 2 && IsLeapYear(y)) ? 29 : kDays[m - 1];
}

/* Day of the week, 0 = Sunday (Sakamoto's method). */
int Weekday(int y, int m, int d)
{
    static constexpr int kOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the year before, so that a leap day falls at the end
    // of that year.
    if (m < 3)
        y -= 1;
    // For 2024-03-01: 2024+506-20+5+2+1 = 2518, and 2518 % 7 = 5, which is Friday.
    return (y + y / 4 - y / 100 + y / 400 + kOffset[m - 1] + d) % 7;
}

/* Reads "YYYYMMDDhhmmss"; false when it is not exactly that or not a real
** date and time. */
bool ParseFixedTime(const char* text, DQOZ_DATETIME* pdt)
{
    // The length is checked first, so the digit loop never reads past the terminator.
    if (std::strlen(text) != 14)
        return false;
    int v[14];
    for (int i = 0; i < 14; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v[i] = text[i] - '0';
    }
    int year = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    int month = v[4] * 10 + v[5];
    int day = v[6] * 10 + v[7];
    int hour = v[8] * 10 + v[9];
    int minute = v[10] * 10 + v[11];
    int second = v[12] * 10 + v[13];
    // For example, "20230229000000" is refused, because February 2023 has 28 days.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return false;
    *pdt = DQOZ_DATETIME{};
    pdt->year = static_cast<uint16_t>(year);
    pdt->month = static_cast<uint8_t>(month);
    pdt->day = static_cast<uint8_t>(day);
    pdt->hours = static_cast<uint8_t>(hour);
    pdt->minutes = static_cast<uint8_t>(minute);
    pdt->seconds = static_cast<uint8_t>(second);
    pdt->weekday = static_cast<uint8_t>(Weekday(year, month, day));
    // The fixed time carries no offset from UTC, and hundredths stays 0 from the reset above.
    pdt->timezone = 0;
    return true;
}

unsigned long HostDateTime(DQOZ_DATETIME* pdt)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm tm;
    if (localtime_r(&ts.tv_sec, &tm) == nullptr)
        return dqoz::Fail(DQOZ_ERROR_INVALID_PARAMETER, "the host clock cannot be read");
    pdt->year = static_cast<uint16_t>(tm.tm_year + 1900);
    pdt->month = static_cast<uint8_t>(tm.tm_mon + 1);
    pdt->day = static_cast<uint8_t>(tm.tm_mday);
    pdt->hours = static_cast<uint8_t>(tm.tm_hour);
    pdt->minutes = static_cast<uint8_t>(tm.tm_min);
    // A leap second (tm_sec 60) is clamped to 59.
    pdt->seconds = static_cast<uint8_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
    // Nanoseconds divided by 10^7 give hundredths from 0 to 99.
    pdt->hundredths = static_cast<uint8_t>(ts.tv_nsec / 10000000L);
    pdt->weekday = static_cast<uint8_t>(tm.tm_wday);
    // tm_gmtoff is in seconds east of UTC. It is negated and turned into minutes, so UTC+2 gives
    // -120.
    pdt->timezone = static_cast<int16_t>(-tm.tm_gmtoff / 60);
    return DQOZ_NO_ERROR;
}

}  // namespace

extern "C" unsigned long DosGetDateTime(DQOZ_DATETIME* pdt)
{
    // Any exception thrown in the body makes the call answer DQOZ_ERROR_NOT_ENOUGH_MEMORY.
    return dqoz::DosAtEdge(DQOZ_ERROR_NOT_ENOUGH_MEMORY, [&]() -> unsigned long {
        if (pdt == nullptr)
            return dqoz::Fail(DQOZ_ERROR_INVALID_PARAMETER, "no place for the date and time");
        if (DQOZ_CLOCK_HOOK hook = g_clockHook.load(); hook != nullptr)
            return hook(pdt);
        // A value that does not parse falls through to the host clock without an error.
        if (const char* fixed = std::getenv("DQOV_FIXED_TIME"); fixed != nullptr && ParseFixedTime(fixed, pdt))
            return DQOZ_NO_ERROR;
        return HostDateTime(pdt);
    });
}

extern "C" void DosSetClockHook(DQOZ_CLOCK_HOOK pfnClock)
{
    g_clockHook.store(pfnClock);
}
