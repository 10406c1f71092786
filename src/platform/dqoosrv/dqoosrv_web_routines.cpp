// Object server, web services: the stored documents of web routines
// (QV_OWX, texts in QV_OWT).  A stylesheet is stored per language and
// technology-service application; the runtime-data document has neither.
// The web library calls these services: nothing leaves them but their
// results (dqoz_edge.h).

#include "platform/dqoosrv/dqoosrv_web_store.h"
#include "platform/dqoz/dqoz_edge.h"

#include <vector>

using namespace osrvweb;

namespace {

// The documents of the web routine matching the key (an empty language,
// TSP or application matches any); *failed on failure.
std::vector<long> documents(const std::string& wam, const std::string& routine, const char* language, const char* tsp,
                            const char* application, bool runtimeData, bool* failed)
{
    *failed = false;
    // Document numbers are gathered in the cursor's order: by language, then TSP, then
    // application. A failure part way returns what was gathered so far with *failed set, so
    // callers check the flag before using the vector.
    std::vector<long> found;
    SSQL_AREA area;
    SSQL_DeclareExt(&area,
                    "SELECT XWXDOC, XWXLNG, XWXTSP, XWXAPP FROM QV_DTA.QV_OWX WHERE XWXP_I = '%s' AND XWXWAM = '%s' "
                    "AND XWXWRN = '%s' ORDER BY XWXLNG, XWXTSP, XWXAPP",
                    partition().c_str(), wam.c_str(), routine.c_str());
    // The cursor reads every document of the routine in the session's partition. The language, TSP
    // and application filters are applied row by row below, not in the statement.
    dqoo::Cursor cursor(area, "OSRV/QV_OWX/1");
    if (!cursor.ok()) {
        *failed = true;
        return found;
    }
    // A NULL or empty filter matches any stored value. Otherwise the stored text must equal the
    // filter exactly, so ENG does not match a stored eng.
    const auto matches = [](const char* wanted, const dqoo::VaryingText<64>& stored) {
        return wanted == nullptr || *wanted == '\0' || stored.str() == arg(wanted);
    };
    for (;;) {
        int32_t document = 0;
        dqoo::VaryingText<64> storedLanguage, storedTsp, storedApplication;
        const unsigned short rc =
            cursor.next(SSQL_I32(&document), storedLanguage.column(), storedTsp.column(), storedApplication.column());
        // SSQL_RC_END ends the list normally; any other code but SSQL_RC_OK marks the read as
        // failed.
        if (rc == SSQL_RC_END)
            return found;
        if (rc != SSQL_RC_OK) {
            *failed = true;
            return found;
        }
        // A row with an empty TSP is the runtime-data document. With runtimeData true only such
        // rows are kept, with false only stylesheet rows, so one call never mixes the two kinds.
        if (runtimeData != (storedTsp.length == 0))
            continue;
        if (matches(language, storedLanguage) && matches(tsp, storedTsp) && matches(application, storedApplication))
            found.push_back(document);
    }
}

long saveDocument(const char* wam, const std::string& language, const OSRV_WEBROUTINE_DOCUMENT* doc, bool stylesheet)
{
    // The text may be empty but not NULL. An empty WAM or routine name, or a NULL document, is
    // refused before the repository is touched.
    if (arg(wam).empty() || doc == nullptr || arg(doc->pszWebRoutine).empty() || doc->pszText == nullptr)
        return OSRV_ERR_INVALID;
    // Runtime data is always stored with an empty TSP and application, which is the mark
    // documents() tests for. A stylesheet needs all three of language, TSP and application.
    const std::string tsp = stylesheet ? arg(doc->pszTsp) : "",
                      application = stylesheet ? arg(doc->pszApplication) : "";
    if (stylesheet && (language.empty() || tsp.empty() || application.empty()))
        return OSRV_ERR_INVALID;
    const std::string routine = arg(doc->pszWebRoutine);
    bool failed = false;
    // This finds the documents the save replaces. For a stylesheet that is the one
    // language/TSP/application key; for runtime data it is every runtime-data row of the routine,
    // because its empty filters match any.
    const std::vector<long> old = documents(arg(wam), routine, language.empty() ? "" : language.c_str(), tsp.c_str(),
                                            application.c_str(), !stylesheet, &failed);
    if (failed)
        return OSRV_ERR_REPOSITORY;
    long document = 0;
    // The new text is stored before the old ones are dropped, so a failed store leaves the stored
    // documents as they were.
    if (!storeText(doc->pszText, &document))
        return OSRV_ERR_REPOSITORY;
    // This removes the old texts from QV_OWT; the QV_OWX row is then written by the statement
    // below with the new document number.
    for (long id : old)
        if (!dropText(id))
            return OSRV_ERR_REPOSITORY;
    SSQL_AREA area;
    SSQL_DeclareExt(&area,
                    "INSERT OR REPLACE INTO QV_DTA.QV_OWX (XWXP_I, XWXWAM, XWXWRN, XWXLNG, XWXTSP, XWXAPP, XWXDOC) "
                    "VALUES ('%s', '%s', '%s', '%s', '%s', '%s', %ld)",
                    partition().c_str(), arg(wam).c_str(), routine.c_str(), language.c_str(), tsp.c_str(),
                    application.c_str(), document);
    return run(area, "OSRV/QV_OWX/2") ? OSRV_OK : OSRV_ERR_REPOSITORY;
}

}  // namespace

extern "C" long OSRV_XslWebRoutineExist(const char* pszWam, const char* pszWebRoutine, const char* pszLanguage,
                                        const char* pszTsp, const char* pszApplication, long)
{
    return dqoz::DosAtEdge(OSRV_ERR_REPOSITORY, [&]() -> long {
        if (arg(pszWam).empty() || arg(pszWebRoutine).empty())
            return OSRV_ERR_INVALID;
        bool failed = false;
        // Stylesheets are searched first. The runtime-data document is searched only when no
        // language, TSP or application was given, so a routine holding just that document is
        // reported as existing only for such a question.
        std::vector<long> found =
            documents(arg(pszWam), arg(pszWebRoutine), pszLanguage, pszTsp, pszApplication, false, &failed);
        // Asked without a language, TSP and application: any document counts.
        if (!failed && found.empty() && arg(pszLanguage).empty() && arg(pszTsp).empty() && arg(pszApplication).empty())
            found = documents(arg(pszWam), arg(pszWebRoutine), nullptr, nullptr, nullptr, true, &failed);
        if (failed)
            return OSRV_ERR_REPOSITORY;
        return found.empty() ? OSRV_ERR_NOT_FOUND : OSRV_OK;
    });
}

extern "C" long OSRV_XslDeleteWebRoutine(const char* pszWam, const char* pszWebRoutine, long, long, long)
{
    return dqoz::DosAtEdge(OSRV_ERR_REPOSITORY, [&]() -> long {
        if (arg(pszWam).empty() || arg(pszWebRoutine).empty())
            return OSRV_ERR_INVALID;
        bool failed = false;
        // documents() returns one kind per call, so stylesheets and runtime data are gathered in
        // two passes. The second pass is skipped once the first has failed.
        std::vector<long> all = documents(arg(pszWam), arg(pszWebRoutine), nullptr, nullptr, nullptr, false, &failed);
        if (!failed) {
            const std::vector<long> data =
                documents(arg(pszWam), arg(pszWebRoutine), nullptr, nullptr, nullptr, true, &failed);
            all.insert(all.end(), data.begin(), data.end());
        }
        if (failed)
            return OSRV_ERR_REPOSITORY;
        if (all.empty())
            return OSRV_ERR_NOT_FOUND;
        // Texts go first; the first drop that fails returns OSRV_ERR_REPOSITORY before any row is
        // deleted.
        for (long id : all)
            if (!dropText(id))
                return OSRV_ERR_REPOSITORY;
        SSQL_AREA area;
        // A single statement deletes every row of the routine in the partition, of both kinds.
        SSQL_DeclareExt(&area, "DELETE FROM QV_DTA.QV_OWX WHERE XWXP_I = '%s' AND XWXWAM = '%s' AND XWXWRN = '%s'",
                        partition().c_str(), arg(pszWam).c_str(), arg(pszWebRoutine).c_str());
        return run(area, "OSRV/QV_OWX/3") ? OSRV_OK : OSRV_ERR_REPOSITORY;
    });
}

extern "C" long OSRV_XslWebRoutineLangCount(void* pvUser, void* pvApplication, const char* pszWam,
                                            const char* pszWebRoutine, const char* pszTsp, const char* pszApplication,
                                            OSRV_LANGCOUNT_CALLBACK pfnCallback)
{
    return dqoz::DosAtEdge(OSRV_ERR_REPOSITORY, [&]() -> long {
        if (arg(pszWam).empty() || arg(pszWebRoutine).empty() || arg(pszTsp).empty() || arg(pszApplication).empty() ||
            pfnCallback == nullptr)
            return OSRV_ERR_INVALID;
        SSQL_AREA area;
        // TSP and application must match exactly, so runtime-data rows (empty TSP) are never
        // counted. A language stored for several documents counts once.
        SSQL_DeclareExt(&area,
                        "SELECT COUNT(DISTINCT XWXLNG) FROM QV_DTA.QV_OWX WHERE XWXP_I = '%s' AND XWXWAM = '%s' AND "
                        "XWXWRN = '%s' AND XWXTSP = '%s' AND XWXAPP = '%s'",
                        partition().c_str(), arg(pszWam).c_str(), arg(pszWebRoutine).c_str(), arg(pszTsp).c_str(),
                        arg(pszApplication).c_str());
        long languages = count(area, "OSRV/QV_OWX/4");
        if (languages < 0)
            return OSRV_ERR_REPOSITORY;
        // The count is handed over by pointer to a local. The callback's answer is not looked at,
        // and the result is OSRV_OK once the count was read.
        pfnCallback(pvUser, pvApplication, &languages);
        return OSRV_OK;
    });
}

extern "C" long OSRV_SaveWebRoutineXslData(void*, void*, const OSRV_WEBROUTINE_XSL_REQUEST* pRequest)
{
    return dqoz::DosAtEdge(OSRV_ERR_REPOSITORY, [&]() -> long {
        if (pRequest == nullptr)
            return OSRV_ERR_INVALID;
        return saveDocument(pRequest->pszWam, arg(pRequest->pszLanguage), pRequest->pDocument, true);
    });
}

extern "C" long OSRV_SaveWebRoutineXmlData(void*, void*, const OSRV_WEBROUTINE_XML_REQUEST* pRequest)
{
    return dqoz::DosAtEdge(OSRV_ERR_REPOSITORY, [&]() -> long {
        if (pRequest == nullptr)
            return OSRV_ERR_INVALID;
        // Runtime data carries no language. The empty string both keys the row and lets the search
        // for the old document match any language.
        return saveDocument(pRequest->pszWam, "", pRequest->pDocument, false);
    });
}

extern "C" long OSRV_LoadWebRoutineXmlData(void*, void* pvUser, const char* pszWam, const char* pszWebRoutine,
                                           long* plResult, OSRV_WEB_CALLBACK pfnCallback)
{
    return dqoz::DosAtEdge(OSRV_ERR_REPOSITORY, [&]() -> long {
        if (arg(pszWam).empty() || arg(pszWebRoutine).empty() || pfnCallback == nullptr)
            return OSRV_ERR_INVALID;
        bool failed = false;
        const std::vector<long> found =
            documents(arg(pszWam), arg(pszWebRoutine), nullptr, nullptr, nullptr, true, &failed);
        if (failed)
            return OSRV_ERR_REPOSITORY;
        if (found.empty())
            return OSRV_ERR_NOT_FOUND;
        std::string text;
        // Rows come ordered by language, so front() is the runtime-data row with the lowest
        // language; a save through this file stores it with an empty one.
        if (!loadText(found.front(), text))
            return OSRV_ERR_REPOSITORY;
        const std::string routine = arg(pszWebRoutine);
        // An empty stored text is handed over as NULL. TSP and application are NULL, as for any
        // runtime-data document. The pointers stay valid only during the callback, since routine
        // and text are locals.
        OSRV_WEBROUTINE_DOCUMENT doc{routine.c_str(), nullptr, nullptr, 0, text.empty() ? nullptr : text.c_str(), 0, 0};
        // The answer goes to *plResult when one is given; the result stays OSRV_OK even when the
        // callback answered 0.
        const long answer = pfnCallback(pvUser, 0, &doc);
        if (plResult != nullptr)
            *plResult = answer;
        return OSRV_OK;
    });
}
