/*
** DosCreateGuid: random identifiers, or a fixed sequence from a seed so that
** generated project files come out the same on every run.
*/
#include "platform/dqoz/dqoz.h"
#include "platform/dqoz/dqoz_edge.h"
#include "platform/dqoz/dqoz_internal.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>

namespace {

// GuidSource holds the state shared by DosCreateGuid and DosSetGuidSeed; its mutex guards every
// other field.
struct GuidSource {
    std::mutex mutex;
    bool explicitSeed = false;  // set by DosSetGuidSeed
    std::string envSeed;        // DQOV_GUID_SEED text the state was started from
    // The splitmix64 state; each seeded identifier advances it twice, once for each 64-bit half.
    uint64_t state = 0;
};

GuidSource g_source;

/* splitmix64: a small, well-mixed sequence; each seed gives its own. */
uint64_t NextFromSeed(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

bool ParseSeed(const char* text, uint64_t& seed)
{
    if (text == nullptr || *text == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 accepts decimal, "0x" hex and leading-zero octal, so "16", "0x10" and "020" all give
    // 16.
    unsigned long long v = std::strtoull(text, &end, 0);
    // Rejects overflow (ERANGE), text with no digits, and trailing characters: for "12abc", end
    // stops at 'a'.
    if (errno != 0 || end == text || *end != '\0')
        return false;
    seed = v;
    return true;
}

}  // namespace

extern "C" unsigned long DosCreateGuid(DQOZ_GUID* pGuid)
{
    return dqoz::DosAtEdge(DQOZ_ERROR_NOT_ENOUGH_MEMORY, [&]() -> unsigned long {
        if (pGuid == nullptr)
            return dqoz::Fail(DQOZ_ERROR_INVALID_PARAMETER, "no place for the identifier");
        uint64_t hi, lo;
        {
            // The lock covers both reading the environment and advancing the state, so concurrent
            // callers take successive values of one sequence.
            std::lock_guard lock(g_source.mutex);
            bool seeded = g_source.explicitSeed;
            if (!seeded) {
                const char* env = std::getenv("DQOV_GUID_SEED");
                uint64_t seed;
                if (ParseSeed(env, seed)) {
                    // The state restarts only when the variable's text changes, so repeated calls
                    // continue the sequence. "16" and then "0x10" still restart it, because the
                    // texts differ.
                    if (g_source.envSeed != env) {
                        g_source.envSeed = env;
                        g_source.state = seed;
                    }
                    seeded = true;
                } else {
                    // With envSeed cleared, a variable set again later, even to the same text,
                    // restarts from its seed.
                    g_source.envSeed.clear();
                }
            }
            if (seeded) {
                hi = NextFromSeed(g_source.state);
                lo = NextFromSeed(g_source.state);
            } else {
                std::random_device rd;
                // Two draws fill each 64-bit half.
                hi = (uint64_t{rd()} << 32) | rd();
                lo = (uint64_t{rd()} << 32) | rd();
            }
        }
        // Version 4 and the RFC 4122 variant, as random identifiers carry them.
        hi = (hi & ~0xF000ULL) | 0x4000ULL;
        // Forces the top two bits of data4[0] to binary 10: a top byte of 0x7F becomes 0xBF.
        lo = (lo & ~(0xC0ULL << 56)) | (0x80ULL << 56);
        // hi splits 32/16/16 into data1..data3, so its forced nibble becomes data3's top (0x1234
        // becomes 0x4234); lo fills data4 most significant byte first.
        pGuid->data1 = static_cast<uint32_t>(hi >> 32);
        pGuid->data2 = static_cast<uint16_t>(hi >> 16);
        pGuid->data3 = static_cast<uint16_t>(hi);
        for (int i = 0; i < 8; ++i)
            pGuid->data4[i] = static_cast<uint8_t>(lo >> (56 - 8 * i));
        return DQOZ_NO_ERROR;
    });
}

extern "C" void DosSetGuidSeed(int fUse, uint64_t ullSeed)
{
    std::lock_guard lock(g_source.mutex);
    g_source.explicitSeed = fUse != 0;
    g_source.state = ullSeed;
    // Clearing envSeed means that after seeding is turned off, the next call reloads any
    // DQOV_GUID_SEED from its own seed.
    g_source.envSeed.clear();
}
