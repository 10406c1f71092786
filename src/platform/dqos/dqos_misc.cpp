// Miscellaneous services: the fatal abend text and the end of the run, the
// web application build entries, the number of page sets to keep, field
// descriptions, the progress slider and the object state.
#include "platform/dqos/dqos.h"
#include "platform/dqos/dqos_db.h"
#include "platform/dqoz/dqoz.h"
#include "platform/dqoz/dqoz_edge.h"
#include "platform/qvutil/qvutil.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dqos {
namespace {

// Holds the abend text and the slider callback with its user pointer; in this file every read and
// write of these fields happens under dbLock.
struct MiscState {
    std::string abendText;
    SWIN_SLIDER_CALLBACK slider = nullptr;
    void* sliderUser = nullptr;
};

MiscState& misc()
{
    static MiscState m;
    return m;
}

// The "%.11s" precision keeps at most 11 characters of the name, so a 14-character name arrives as
// its first 11; the NUL always fits in the 16-byte field.
void copyName(char (&dst)[16], const std::string& src)
{
    std::snprintf(dst, sizeof dst, "%.11s", src.c_str());
}

// Binds partition, name and language to the first, second and third placeholders, so `sql` must
// list them in that order; empty when the statement cannot be prepared or finds no row, otherwise
// the first row's text, trimmed.
std::optional<std::string> describe(sqlite3* db, const char* sql, const std::string& partition, const std::string& name,
                                    const std::string& lang)
{
    PooledStmt st(db, sql);
    if (!st.ok())
        return std::nullopt;
    st.bindText(1, partition);
    st.bindText(2, name);
    st.bindText(3, lang);
    if (st.step() != SQLITE_ROW)
        return std::nullopt;
    return trimmed(st.text(0));
}

}  // namespace
}  // namespace dqos

using namespace dqos;

// A null format stores an empty text, which SMISC_Die then does not display.
extern "C" void SMISC_UpdateFatalAbendText(const char* pszFormat, ...)
{
    std::string text;
    if (pszFormat != nullptr) {
        va_list ap;
        va_start(ap, pszFormat);
        text = UTS_FormatWhole(pszFormat, ap);
        va_end(ap);
    }
    std::lock_guard lock(dbLock());
    misc().abendText = text;
}

extern "C" const char* SMISC_pszGetFatalAbendText(void)
{
    std::lock_guard lock(dbLock());
    // The pointer refers to the kept string itself, so a later SMISC_UpdateFatalAbendText can
    // change or move what it points at; the lock covers only taking the pointer.
    return misc().abendText.c_str();
}

extern "C" void SMISC_Die(void)
{
    // The text is copied out and the lock released before display, because SMSG_DisplayMessage
    // takes dbLock itself to read the display hook.
    std::string text;
    {
        std::lock_guard lock(dbLock());
        text = misc().abendText;
    }
    if (!text.empty())
        SMSG_DisplayMessage(text.c_str());
    // The database is disconnected before the process exits, and the exit code is always 0.
    SSQL_Disconnect();
    DosExit(DQOZ_EXIT_PROCESS, 0);
}

extern "C" unsigned long SMISC_LoadBuildWamApp(SMISC_BUILD_APP_CALLBACK pfnCallback, void* pList)
{
    return dqoz::DosAtEdge(0UL, [&]() -> unsigned long {
        if (pfnCallback == nullptr)
            return 0;
        // Entries are gathered under the lock and handed over only after it is released.
        std::vector<SMISC_BUILD_APP> entries;
        {
            std::lock_guard lock(dbLock());
            sqlite3* db = dbHandle();
            if (db == nullptr)
                return 0;
            Stmt st(db, "SELECT WBANUM, WBANM1, WBANM2, WBANM3 FROM QV_DTA.QV_WBA WHERE WBAP_I = ? ORDER BY WBANUM");
            if (!st.ok())
                return 0;
            st.bindText(1, sessionPartition());
            while (st.step() == SQLITE_ROW) {
                SMISC_BUILD_APP e{};
                // the number is handed on whole or the read is refused (as
                // when the table cannot be read): one past 32 unsigned bits,
                // or a negative one, would come back as another number
                const int64_t number = st.integer(0);
                if (number < 0 || number > UINT32_MAX)
                    return 0;
                e.ulNumber = static_cast<uint32_t>(number);
                copyName(e.szName1, trimmed(st.text(1)));
                copyName(e.szName2, trimmed(st.text(2)));
                copyName(e.szName3, trimmed(st.text(3)));
                entries.push_back(e);
            }
        }
        // The callback runs without the lock, so it may call back into the library.
        unsigned long handed = 0;
        for (const SMISC_BUILD_APP& e : entries) {
            ++handed;
            if (pfnCallback(pList, nullptr, &e) == 0)
                break;
        }
        return handed;
    });
}

extern "C" int16_t SMISC_GetMaximumSet(void)
{
    // A missing setting or a negative value gives 0, text with no leading digits also gives 0
    // through strtol, and "40000" is clipped to 32767.
    std::optional<std::string> v = readSetting("MAXSET");
    if (!v)
        return 0;
    long n = std::strtol(v->c_str(), nullptr, 10);
    if (n < 0)
        return 0;
    return static_cast<int16_t>(n > 32767 ? 32767 : n);
}

extern "C" char* SMISC_pszGetDesc4Field(const char* pszName)
{
    return dqoz::DosAtEdge(nullptr, [&]() -> char* {
        std::string name = trimmed(pszName);
        std::string desc;
        {
            std::lock_guard lock(dbLock());
            sqlite3* db = dbHandle();
            std::string partition = sessionPartition();
            std::string lang = sessionLanguage();
            std::string deflt = defaultLanguage();
            if (db != nullptr && !name.empty()) {
                const char* fieldSql =
                    "SELECT FTXDES FROM QV_DTA.QV_FTX WHERE FTXP_I = ? AND FTXFLD = ? AND FTXPLN = ?";
                const char* compSql = "SELECT X62DES FROM QV_DTA.QV_F62 WHERE X62P_I = ? AND X62FLD = ? AND X62PLN = ?";
                // The field text table is tried first, then the second table; each is tried in the
                // session language and then in the default language when that differs, and the
                // first hit wins.
                for (const char* sql : {fieldSql, compSql}) {
                    std::optional<std::string> d = describe(db, sql, partition, name, lang);
                    if (!d && deflt != lang)
                        d = describe(db, sql, partition, name, deflt);
                    if (d) {
                        desc = *d;
                        break;
                    }
                }
            }
        }
        // The size is never 0, so an empty description still yields a one-byte empty string; null
        // comes back only when allocation fails. The block comes from SMEM_pMalloc, so
        // SMEM_FreeMem releases it.
        auto* out = static_cast<char*>(SMEM_pMalloc(0, desc.size() + 1));
        if (out)
            std::memcpy(out, desc.c_str(), desc.size() + 1);
        return out;
    });
}

extern "C" void SWIN_SetSliderCallback(SWIN_SLIDER_CALLBACK pfnCallback, void* pUser)
{
    std::lock_guard lock(dbLock());
    misc().slider = pfnCallback;
    misc().sliderUser = pUser;
}

extern "C" unsigned long SWIN_ulSlider(unsigned long ulCommand, const char* pszTitle, unsigned long ulDone,
                                       unsigned long ulTotal)
{
    unsigned long percent = 100;
    // No total counts as complete. Otherwise the product is taken in 64 bits before dividing, so 3
    // of 8 gives 37, and done at or past the total gives 100.
    if (ulTotal > 0)
        percent = ulDone >= ulTotal ? 100 : static_cast<unsigned long>(ulDone * 100ULL / ulTotal);
    // The callback and its user pointer are copied under the lock and called without it.
    SWIN_SLIDER_CALLBACK cb;
    void* user;
    {
        std::lock_guard lock(dbLock());
        cb = misc().slider;
        user = misc().sliderUser;
    }
    if (cb != nullptr)
        cb(user, ulCommand, pszTitle ? pszTitle : "", percent);
    return percent;
}

extern "C" unsigned short SDQOX_AlterState(const char* pszProcess, const char* pszFunction, char chState)
{
    // The lock is held across the whole write, including the step.
    std::lock_guard lock(dbLock());
    sqlite3* db = dbHandle();
    std::string process = trimmed(pszProcess);
    if (process.empty() || chState == '\0') {
        setLastError("No object or state given");
        return SSQL_RC_ERROR;
    }
    // Nothing is written unless startOwnWrite succeeds.
    if (!startOwnWrite(db))
        return SSQL_RC_ERROR;
    // Partition, process and function form the key, so a second call for the same key replaces
    // only the state and the timestamp.
    Stmt st(db,
            "INSERT INTO QV_DTA.QV_OST (OSTP_I, OSTMOD, OSTFMT, OSTSTA, OSTTMS) VALUES (?, ?, ?, ?, ?) "
            "ON CONFLICT (OSTP_I, OSTMOD, OSTFMT) DO UPDATE SET OSTSTA = excluded.OSTSTA, OSTTMS = excluded.OSTTMS");
    if (!st.ok())
        return SSQL_RC_ERROR;
    st.bindText(1, sessionPartition());
    st.bindText(2, process);
    st.bindText(3, trimmed(pszFunction));
    st.bindText(4, std::string(1, chState));
    st.bindText(5, utcTimestamp());
    // Only SQLITE_DONE counts as success; any other step result is reported as SSQL_RC_ERROR.
    return st.step() == SQLITE_DONE ? SSQL_RC_OK : SSQL_RC_ERROR;
}
