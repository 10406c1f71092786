// Object server: restore of a component's source lines, its definition,
// and the names of the objects of a partition.

#include "platform/dqoo/dqoo_repository.h"
#include "platform/dqoo/dqoo_source.h"
#include "platform/dqoosrv/dqoosrv.h"

#include <cstdio>
#include <string>

namespace {

// Maps object-layer results to server codes; any other code passes through unchanged, so the
// caller sees it exactly as the object layer gave it.
long toServerStatus(long rc)
{
    switch (rc) {
    case DQOO_OK: return OSRV_OK;
    case DQOO_ERR_NOT_FOUND: return OSRV_ERR_NOT_FOUND;
    case DQOO_ERR_REPOSITORY: return OSRV_ERR_REPOSITORY;
    case DQOO_ERR_ARGUMENT: return OSRV_ERR_ARGUMENT;
    default: return rc;
    }
}

}  // namespace

extern "C" long OSRV_lRestoreComponent(FCC_BUILD_HANDLE*, const OSRV_COMPONENT_NAME* pName,
                                       OSRV_RESTORE_RESULT* pResult, DQOO_SOURCE_COLLECTOR pfnCollect, void*, long)
{
    // Starts at 0 so that a call refused for its arguments still reports 0 lines delivered.
    uint32_t lines = 0;
    long rc = OSRV_ERR_ARGUMENT;
    // Both names go through trimmedName before the lookup. Without a name, a component or a
    // collector, the status stays OSRV_ERR_ARGUMENT and nothing is delivered.
    if (pName != nullptr && pName->pszComponent != nullptr && pfnCollect != nullptr)
        rc = toServerStatus(dqoo::deliverComponentSource(dqoo::trimmedName(pName->pszPartition),
                                                         dqoo::trimmedName(pName->pszComponent), pfnCollect, &lines));
    // The result block is optional. When given, it gets the count and the same status that is
    // returned, even for an argument error.
    if (pResult != nullptr) {
        pResult->ulLines = lines;
        pResult->lStatus = static_cast<int32_t>(rc);
    }
    return rc;
}

extern "C" long OSRV_lGetComponentDefinition(const OSRV_COMPONENT_NAME* pName, OSRV_COMPONENT_DEFINITION* pDefinition)
{
    if (pName == nullptr || pName->pszComponent == nullptr || pDefinition == nullptr)
        return OSRV_ERR_ARGUMENT;
    *pDefinition = OSRV_COMPONENT_DEFINITION{};
    // The definition was cleared above, so an OSRV_ERR_NOT_FOUND answer leaves kind word 0 and an
    // empty module, as the header promises.
    SSQL_AREA area;
    if (SSQL_DeclareExt(&area, "SELECT XCDKND, XCDMOD FROM QV_DTA.QV_OCD WHERE XCDP_I = '%s' AND XCDCMP = '%s'",
                        dqoo::trimmedName(pName->pszPartition).c_str(),
                        dqoo::trimmedName(pName->pszComponent).c_str()) != SSQL_RC_OK)
        return OSRV_ERR_REPOSITORY;
    dqoo::Cursor cursor(area, "OSRV/QV_OCD/1");
    if (!cursor.ok())
        return OSRV_ERR_REPOSITORY;
    int32_t kind = 0;
    dqoo::VaryingText<64> module;
    // Only the first row of the partition and component is read.
    const unsigned short rc = cursor.next(SSQL_I32(&kind), module.column());
    if (rc == SSQL_RC_END)
        return OSRV_ERR_NOT_FOUND;
    if (rc != SSQL_RC_OK)
        return OSRV_ERR_REPOSITORY;
    pDefinition->lKindWord = kind;
    // The trimmed module is cut by %.8s so it fits szModule with its terminator. For example,
    // "ABCDEFGHIJ" becomes "ABCDEFGH".
    std::snprintf(pDefinition->szModule, sizeof pDefinition->szModule, "%.8s",
                  dqoo::trimmedName(module.str().c_str()).c_str());
    return OSRV_OK;
}

extern "C" long OSRV_lEnumerateObjectNames(const char* pszPartition, OSRV_OBJECT_NAME_CALLBACK pfnCallback,
                                           void* pvUser)
{
    if (pfnCallback == nullptr)
        return OSRV_ERR_ARGUMENT;
    // every component (a stored source, a compound one, a definition) with
    // its module identifier, by name, then every function by name with its
    // process (one name in two processes is two functions, whose files
    // would meet). Two reads: one ordered set of either kind costs the
    // repository far less than the two kinds merged and sorted.
    SSQL_AREA components;
    // The UNION merges component names from source, compound and definition tables without
    // duplicates. The module comes from QV_OCD, or '' when the name has no definition row.
    if (SSQL_DeclareExt(&components,
                        "SELECT N, COALESCE((SELECT XCDMOD FROM QV_DTA.QV_OCD WHERE XCDP_I = '%s' AND XCDCMP = N), '') "
                        "FROM (SELECT XCSCMP AS N FROM QV_DTA.QV_OCS WHERE XCSP_I = '%s' "
                        "UNION SELECT XCMCMP FROM QV_DTA.QV_OCM WHERE XCMP_I = '%s' "
                        "UNION SELECT XCDCMP FROM QV_DTA.QV_OCD WHERE XCDP_I = '%s') ORDER BY N",
                        pszPartition, pszPartition, pszPartition, pszPartition) != SSQL_RC_OK)
        return OSRV_ERR_REPOSITORY;
    SSQL_AREA functions;
    if (SSQL_DeclareExt(&functions,
                        "SELECT X23FMT, X23MOD FROM QV_DTA.QV_F23 WHERE X23P_I = '%s' ORDER BY X23FMT, X23MOD",
                        pszPartition) != SSQL_RC_OK)
        return OSRV_ERR_REPOSITORY;
    // 1 to go on, 0 when the callback stopped, else the failure
    const auto hand = [&](dqoo::Cursor& cursor, char kind) -> long {
        if (!cursor.ok())
            return OSRV_ERR_REPOSITORY;
        for (;;) {
            // Fresh buffers for each row, so a short value never keeps the tail of the previous
            // row.
            dqoo::VaryingText<64> name, module;
            const unsigned short rc = cursor.next(name.column(), module.column());
            if (rc == SSQL_RC_END)
                return 1;
            if (rc != SSQL_RC_OK)
                return OSRV_ERR_REPOSITORY;
            // Any answer other than 1 stops the walk, not just 0.
            if (pfnCallback(pvUser, dqoo::trimmedName(name.str().c_str()).c_str(),
                            dqoo::trimmedName(module.str().c_str()).c_str(), kind) != 1)
                return 0;
        }
    };
    long rc;
    {
        dqoo::Cursor cursor(components, "OSRV/OBJECTS/1");
        rc = hand(cursor, 'C');
    }
    // Functions are handed over only when every component went through without a stop or a
    // failure.
    if (rc == 1) {
        dqoo::Cursor cursor(functions, "OSRV/OBJECTS/1");
        rc = hand(cursor, 'F');
    }
    // A stop by the callback counts as success. Only a repository failure comes back as nonzero.
    return rc == 1 || rc == 0 ? static_cast<long>(OSRV_OK) : rc;
}
