// The web routine builder: the start of a web routine, its header (context
// values, options, technology services), its lists and weblet fields, and
// its finish.
#include "web/wam/webroutine_builder.h"

#include <cstring>
#include <string>

#include "classlib/base/timing.h"
#include "dqov/runcontrol/run_driver.h"
#include "platform/dqoosrv/dqoosrv_web.h"
#include "web/wam/web_support.h"

// m_document is declared before m_tsml and m_services, so it is built before either is made from
// it. m_listsInline is true only for inline option 1, which P3142_pszInlineOptionName prints as
// "true".
WebRoutineBuilder::WebRoutineBuilder(WAMBuilder& wam, const WebRoutineInfo& info, uint32_t inlineOption)
    : m_wam(wam), m_name(LWString::fromMultiByte(info.szName)), m_document(false, false),
      m_tsml(std::make_unique<WebRoutineTsmlDoc>(&m_document, inlineOption)), m_listsInline(inlineOption == 1),
      m_services(TsmlAddTechnologyServiceList(m_document))
{
    // setWebRoutineInfo reads this code page back through codePage() to convert the description
    // and the service name.
    m_tsml->setCodePage(wam.m_codePage);
}

// Releases the list, then the service list, then the TSML wrapper, all of them before m_document,
// from which they were made.
WebRoutineBuilder::~WebRoutineBuilder()
{
    m_list.reset();
    m_services.reset();
    m_tsml.reset();
}

long WebRoutineBuilder::startWebRoutine(void*, void*, void* user, void* record)
{
    // Answers 1 when either step failed, and also when an exception was kept from the body.
    // Answers 0 when both steps went through.
    return P3142_AtCallback(1, [&]() -> long {
        WebGenerationContext& context = WebGenerationContext::of(user);
        WAMBuilder& wam = *context.wamBuilder;
        const auto& info = *static_cast<const WebRoutineInfo*>(record);
        P3142_Trace(wam.m_trace, 1,
                    "WebRoutineBuilder::startWebRoutine() started. Webroutine name: %s. Response type: %s", info.szName,
                    P3142_pszOutputFormatName(info.ulResponseType));
        // The previous routine is finished in a step of its own: its failure
        // (reported) does not keep this routine from being generated.
        bool caught = wam.failedStep([&] {
            // A routine that failed to finish is not finished again.
            const std::unique_ptr<WebRoutineBuilder> previous = std::move(context.webRoutineBuilder);
            // previous is destroyed at the end of this step whether finish returns or throws.
            if (previous)
                previous->finish(context);
        });
        // Both steps always run. The result is true when either one failed, because the second
        // step's answer is or-ed with the first's.
        caught = wam.failedStep([&] {
            // The documents of a web routine are stored under the WAM's and
            // the routine's names: a second routine of one name would replace
            // the first's documents, or discard them when it is not generated.
            const std::string routine(info.szName, strnlen(info.szName, sizeof info.szName));
            // The name is cut at the field's size before it is compared. Example: the second ROUT1
            // of a WAM gives again true, which is reported as F, and the routine is refused.
            const bool again = !wam.m_routineNames.insert(routine).second;
            // a WAM that was refused generates none of its routines
            const bool refused = again || wam.m_refused;
            if (again) {
                const std::string text = "The web routine " + routine + " is given twice in WAM " + wam.wamName() +
                                         "; give each web routine of a WAM a name of its own.";
                wam.reportMessage('F', text.c_str());
            }
            // A STANDARD routine always gets a builder, even when it is refused, and it is counted
            // in m_standardRoutines either way.
            if (info.ulResponseType == WEBROUTINE_STANDARD) {
                context.webRoutineBuilder = std::make_unique<WebRoutineBuilder>(wam, info, wam.m_inlineOption);
                try {
                    context.webRoutineBuilder->setWebRoutineInfo(context, info);
                } catch (const WamTextRefused& e) {
                    // The routine is walked to its end, so that every text of
                    // it that cannot be written is reported, and stores nothing.
                    wam.reportMessage('F', e.message());
                    context.webRoutineBuilder->refuse();
                }
                // The refusal for a duplicate name or a refused WAM comes after setWebRoutineInfo,
                // so the text errors of the routine are still found and reported.
                if (refused)
                    context.webRoutineBuilder->refuse();
                P3142_Trace(wam.m_trace, 1, "WebRoutineBuilder created");
                context.webRoutineBuilder->addReplacedQVMLDocFragments(context);
                ++wam.m_standardRoutines;
            } else if (refused) {
                context.webRoutineBuilder.reset();
            } else {
                context.webRoutineBuilder.reset();
                const std::string name = wam.wamName();
                // A result of 0 means documents exist for the routine. A failed deletion is only
                // traced; it is neither reported nor counted as a failure of the routine.
                if (P3142_lServerResult(
                        OSRV_XslWebRoutineExist(name.c_str(), info.szName, nullptr, nullptr, nullptr, 0),
                        "OSRV_XslWebRoutineExist") == 0) {
                    const long rc = P3142_lServerResult(OSRV_XslDeleteWebRoutine(name.c_str(), info.szName, 0, 0, 0),
                                                        "OSRV_XslDeleteWebRoutine");
                    if (rc == 0)
                        P3142_Trace(wam.m_trace, 1, "XML/XSL documents for webroutine %s discarded.", info.szName);
                    else
                        P3142_Trace(wam.m_trace, 1,
                                    "ERROR: Failed to discard XML/XSL documents for webroutine %s. Return code: %ld",
                                    info.szName, rc);
                } else {
                    P3142_Trace(wam.m_trace, 1, "XML/XSL documents not applicable");
                }
            }
        }) || caught;
        P3142_Trace(wam.m_trace, 1, "WebRoutineBuilder::startWebRoutine() completed: %s", caught ? "true" : "false");
        return caught ? 1 : 0;
    });
}

long WebRoutineBuilder::onLanguageCount(void* user, void* application, long* languages)
{
    return P3142_AtCallback(0, [&]() -> long {
        auto& context = *static_cast<WebGenerationContext*>(user);
        WebRoutineBuilder* builder = context.webRoutineBuilder.get();
        const auto& app = *static_cast<const TspApplication*>(application);
        // Answers 1 in every case except a kept exception, which answers 0. Without a builder or a
        // count nothing is added.
        if (!builder || !languages)
            return 1;
        TsmlAddTechnologyService(*builder->m_services, app.key(), static_cast<int32_t>(*languages));
        P3142_Trace(builder->m_wam.m_trace, 2,
                    "Technology Service %s (language count: %ld) added to technology-service-list",
                    LWString::joinWithColon(app.tsp, app.application).toUtf8().c_str(), *languages);
        return 1;
    });
}

void WebRoutineBuilder::setWebRoutineInfo(WebGenerationContext& context, const WebRoutineInfo& info)
{
    P3142_Trace(m_wam.m_trace, 2, "WebRoutineInfo: Name=%s Description=\"%s\" Service-name=\"%s\"", info.szName,
                info.szDescription, info.szServiceName);
    const std::string owner = "web routine " + std::string(info.szName, strnlen(info.szName, sizeof info.szName));
    // the name stands in the routine's documents as their text and key
    P3142_RefuseUnwritableText("name", owner.c_str(), info.szName);
    P3142_RefuseUnwritableText("description", owner.c_str(), info.szDescription);
    P3142_RefuseUnwritableText("service name", owner.c_str(), info.szServiceName);
    // Language counts are asked for only when all are generated. Each call's answer is dropped, so
    // only a kept exception or a repository failure stops the loop.
    if (m_wam.m_mode == WebGenerationMode::kWebGenerationAll) {
        const std::string wam = m_wam.wamName();
        for (TspApplication& app : m_wam.m_applications)
            P3142_lServerResult(OSRV_XslWebRoutineLangCount(&context, &app, wam.c_str(), info.szName,
                                                            app.tsp.toUtf8().c_str(), app.application.toUtf8().c_str(),
                                                            onLanguageCount),
                                "OSRV_XslWebRoutineLangCount");
    }
    WebRoutineTsmlDoc& d = *m_tsml;
    // The technology-service list that onLanguageCount filled goes in as the document's first
    // child.
    d.insertFirst(m_services->element());
    d.setSsi(u"");
    const uint32_t codePage = d.codePage();
    d.setContextValue(u"user-id", m_wam.getUserId());
    d.setContextValue(u"webapplication", m_wam.m_wamName);
    d.setContextValue(u"webapplication-title", m_wam.m_description.isNull() ? LWString(u"") : m_wam.m_description);
    d.setContextValue(u"webroutine", m_name);
    // These two texts are converted with the document's code page, while m_name was made with the
    // default multibyte conversion.
    d.setContextValue(u"webroutine-title", LWString::fromMultiByteCodePage(info.szDescription, codePage));
    d.setContextValue(u"service-name", LWString::fromMultiByteCodePage(info.szServiceName, codePage));
    d.setContextValue(u"partition", m_wam.m_partition);
    d.setLanguage(m_wam.m_language, m_wam.m_isoLanguage);
    d.setContextValue(u"images-path", m_wam.m_imagesPath);
    d.setContextValue(u"action-request", m_wam.m_actionRequest);
    d.setContextValue(u"layout-name", m_wam.m_layoutName);
    d.setContextValue(u"timestamp", LWString::fromCharBuffer(P3142_FormatIsoTimestamp()));
    d.setOption(u"DBCS", m_wam.m_dbcs);
    d.setOption(u"align-right", m_wam.m_alignRight);
    const FFC_CONTEXT* run = P31O2_pGetCurrentRunContext();
    const bool numericCheck = run && run->pSystemDefinition && run->pSystemDefinition->cNumericCheck == 'Y';
    // m_numericValidation 1 forces checking, and 0 defers to the run's cNumericCheck 'Y'. Any
    // other value turns checking off. Example: 0 with no current run context gives false.
    const bool checkNumeric = m_wam.m_numericValidation == 1 || (m_wam.m_numericValidation == 0 && numericCheck);
    d.setOption(u"check-numeric", LWString(checkNumeric ? u"true" : u"false"));
    d.setOption(u"debug", u"");
    d.setOption(u"trace", u"");
    d.setOption(u"task", u"");
}

void WebRoutineBuilder::startList(const ListInfo& list)
{
    // A list that is not mapped this way makes no node, and m_list is left unchanged.
    if (list.ulMapFor != 2 && list.ulMapFor != 3)
        return;
    m_list = m_tsml->createListNode(list);
    m_list->setCodePage(m_wam.m_codePage);
}

void WebRoutineBuilder::finish(WebGenerationContext& context)
{
    // Example: with three applications this gives three message-842 reports and three failure
    // counts, then one failed save and one message-839 report. No folder is entered and nothing is
    // written.
    if (m_refused) {
        // Its refusal was reported with the text; no document of it is made.
        const std::string wam = m_wam.wamName(), routine = name();
        for (TspApplication& app : m_wam.m_applications) {
            ++app.failureCount;
            m_wam.reportMessage('F', P3142_pszGetMessageText(842, wam.c_str(), routine.c_str(),
                                                             app.description.toUtf8().c_str())
                                         .c_str());
        }
        ++m_wam.m_failedRuntimeDataSaves;
        m_wam.reportMessage('F', P3142_pszGetMessageText(839, wam.c_str(), routine.c_str()).c_str());
        return;
    }
    LDirStack directory;
    const char* home = context.stylesheetsHome.c_str() ? context.stylesheetsHome.c_str() : "";
    // A failed change into the stylesheets home is reported and then thrown as TSMLException, so
    // neither document is made. A null home is tried as "".
    if (!directory.pushd(home)) {
        LCharBuffer text = P3142_pszGetMessageText(838, home);
        m_wam.reportMessage('F', text.c_str());
        throw TSMLException(text.c_str());
    }
    const std::string wam = m_wam.wamName(), routine = name();
    P3142_Trace(m_wam.m_trace, 2, "\r\n=== WAM: %s Webroutine: %s TSML Document Start ===", wam.c_str(),
                routine.c_str());
    // The whole TSML document is traced at level 2, between start and end markers, before any
    // stylesheet is made from it.
    P3142_TraceDocument(m_wam.m_trace, 2, m_document);
    P3142_Trace(m_wam.m_trace, 2, "=== Webroutine TSML Document End ===\r\n");
    createXsltDocuments(context);
    createQvmlDocument(context);
}

// ---- weblet fields and columns ------------------------------------------------------------------

namespace {

// Fields and columns that are mapped for output (kinds 2 and 3) enter the
// document.
bool entersDocument(const TsmlFieldRecord& field)
{
    return field.usedFor == 2 || field.usedFor == 3;
}

// A weblet is named towards its technology services as "weblet.template"
// (".inline" for an inlined one), and taken back as the text before the
// first '.': a weblet name that holds a '.' would be looked up as another
// weblet, and its field shown without it. Refused with the field it serves.
void refuseDottedWebletName(const char* what, const TsmlFieldRecord& field)
{
    // A null weblet passes, as does one without a '.'. Example: the weblet "std_date.x" on field
    // ORDDATE is refused with a message naming both.
    if (!field.weblet || !std::strchr(field.weblet, '.'))
        return;
    const std::string message = std::string("The weblet name \"") + field.weblet + "\" of " + what + " " +
                                field.name +
                                " holds a '.', which parts a weblet's name from its template's; change the name.";
    throw WamTextRefused(message.c_str());
}

}  // namespace

void WebRoutineBuilder::addWebletField(const TsmlFieldRecord& field)
{
    if (!entersDocument(field))
        return;
    // The check runs before the inline name is made, so a dotted name never reaches
    // buildTechServiceSet.
    refuseDottedWebletName("field", field);
    LCharBuffer inlineName = P3142_MakeInlineWebletName(field.weblet, m_listsInline ? 1 : 0);
    // When the inline name comes back empty, the plain weblet name picks the service set.
    const TechServiceSet set = m_wam.buildTechServiceSet(inlineName.isEmpty() ? field.weblet : inlineName.c_str());
    m_tsml->addField(field, set);
}

void WebRoutineBuilder::addWebletColumn(const TsmlFieldRecord& column)
{
    // Columns that arrive while no list node is set are dropped.
    if (!entersDocument(column) || !m_list)
        return;
    // Hidden and JSON lists take the column with an empty service set and skip the dotted-name
    // check.
    if (m_list->isHidden() || m_list->isJsonList()) {
        m_list->addColumn(column, TechServiceSet());
        return;
    }
    refuseDottedWebletName("list column", column);
    // Inlining here follows the list's own setting, not the routine's m_listsInline that fields
    // use.
    LCharBuffer inlineName = P3142_MakeInlineWebletName(column.weblet, m_list->isInlined() ? 1 : 0);
    const TechServiceSet set = m_wam.buildTechServiceSet(inlineName.isEmpty() ? column.weblet : inlineName.c_str());
    m_list->addColumn(column, set);
}
