// Object server, web services: the stored data of a WAM (QV_OWD) and the
// applications registered for it (QV_OWA).
// The web library calls these services: nothing leaves them but their
// results (dqoz_edge.h).

#include "platform/dqoo/dqoo_wam.h"
#include "platform/dqoosrv/dqoosrv_web_store.h"
#include "platform/dqoz/dqoz_edge.h"

using namespace osrvweb;

namespace {

// A stored WAM name or layout weblet name, read whole or not at all: names
// as long as the object layer's WAM names are read whole, a longer one
// refuses the read naming its column. (Cut, a WAM name of 600 characters
// came back as another WAM's, and its own layout was taken as shared.)
using StoredName = dqoo::WholeText<DQOO_WAM_TEXT_WIDTH>;

}  // namespace

extern "C" long OSRV_XslGetWamData(void* pvUser, const char* pszWam, OSRV_WEB_CALLBACK pfnCallback)
{
    return dqoz::DosAtEdge(OSRV_ERR_REPOSITORY, [&]() -> long {
        if (pszWam == nullptr || *pszWam == '\0' || pfnCallback == nullptr)
            return OSRV_ERR_INVALID;
        SSQL_AREA area;
        SSQL_DeclareExt(&area, "SELECT XWDLAY, XWDST1, XWDST2 FROM QV_DTA.QV_OWD WHERE XWDP_I = '%s' AND XWDWAM = '%s'",
                        partition().c_str(), pszWam);
        dqoo::Cursor cursor(area, "OSRV/QV_OWD/1");
        if (!cursor.ok())
            return OSRV_ERR_REPOSITORY;
        StoredName layout;
        char settings[2] = {' ', ' '};
        const unsigned short rc =
            cursor.next(layout.column(), SSQL_FIXED(&settings[0], 1), SSQL_FIXED(&settings[1], 1));
        if (rc == SSQL_RC_END)
            return OSRV_ERR_NOT_FOUND;
        if (rc != SSQL_RC_OK)
            return OSRV_ERR_REPOSITORY;
        const std::string name = layout.str();
        OSRV_WAM_DATA data{name.c_str(), settings[0], settings[1]};
        pfnCallback(pvUser, 0, &data);
        return OSRV_OK;
    });
}

extern "C" long OSRV_XslSetWamData(const char* pszWam, const OSRV_WAM_DATA* pData)
{
    return dqoz::DosAtEdge(OSRV_ERR_REPOSITORY, [&]() -> long {
        if (pszWam == nullptr || *pszWam == '\0' || pData == nullptr)
            return OSRV_ERR_INVALID;
        SSQL_AREA area;
        SSQL_DeclareExt(&area,
                        "INSERT OR REPLACE INTO QV_DTA.QV_OWD (XWDP_I, XWDWAM, XWDLAY, XWDST1, XWDST2) "
                        "VALUES ('%s', '%s', '%s', '%c', '%c')",
                        partition().c_str(), pszWam, pData->pszLayoutWeblet ? pData->pszLayoutWeblet : "",
                        pData->chSetting1 ? pData->chSetting1 : ' ', pData->chSetting2 ? pData->chSetting2 : ' ');
        return run(area, "OSRV/QV_OWD/2") ? OSRV_OK : OSRV_ERR_REPOSITORY;
    });
}

extern "C" long OSRV_XslEnumWamsOfLayout(void* pvUser, const char* pszLayoutWeblet, OSRV_WEB_CALLBACK pfnCallback)
{
    return dqoz::DosAtEdge(OSRV_ERR_REPOSITORY, [&]() -> long {
        if (pszLayoutWeblet == nullptr || *pszLayoutWeblet == '\0' || pfnCallback == nullptr)
            return OSRV_ERR_INVALID;
        SSQL_AREA area;
        SSQL_DeclareExt(&area,
                        "SELECT XWDWAM, XWDLAY, XWDST1, XWDST2 FROM QV_DTA.QV_OWD WHERE XWDP_I = '%s' AND "
                        "LOWER(XWDLAY) = LOWER('%s') ORDER BY XWDWAM",
                        partition().c_str(), pszLayoutWeblet);
        dqoo::Cursor cursor(area, "OSRV/QV_OWD/3");
        if (!cursor.ok())
            return OSRV_ERR_REPOSITORY;
        for (;;) {
            StoredName wam, layout;
            char settings[2] = {' ', ' '};
            const unsigned short rc = cursor.next(wam.column(), layout.column(), SSQL_FIXED(&settings[0], 1),
                                                  SSQL_FIXED(&settings[1], 1));
            if (rc == SSQL_RC_END)
                return OSRV_OK;
            if (rc != SSQL_RC_OK)
                return OSRV_ERR_REPOSITORY;
            const std::string name = wam.str(), weblet = layout.str();
            OSRV_WAM_ENTRY entry{name.c_str(), {weblet.c_str(), settings[0], settings[1]}};
            if (pfnCallback(pvUser, 0, &entry) == 0)
                return OSRV_OK;
        }
    });
}

extern "C" long OSRV_XslRegisterWamApp(const char* pszWam, const char* pszTsp, const char* pszApplication)
{
    return dqoz::DosAtEdge(OSRV_ERR_REPOSITORY, [&]() -> long {
        if (pszWam == nullptr || *pszWam == '\0' || arg(pszTsp).empty() || arg(pszApplication).empty())
            return OSRV_ERR_INVALID;
        SSQL_AREA area;
        SSQL_DeclareExt(
            &area,
            "INSERT OR IGNORE INTO QV_DTA.QV_OWA (XWAP_I, XWAWAM, XWATSP, XWAAPP) VALUES ('%s', '%s', '%s', '%s')",
            partition().c_str(), pszWam, arg(pszTsp).c_str(), arg(pszApplication).c_str());
        return run(area, "OSRV/QV_OWA/1") ? OSRV_OK : OSRV_ERR_REPOSITORY;
    });
}
