// The WAM's layout weblet: for every technology-service application whose
// layout weblet is not stored yet, the model weblet (the TSP's default or
// the one the WAM names) is inspected, the layout document is transformed
// by the TSP's definition document into the layout weblet, which is
// stored; then the layout weblet's base stylesheet is built and stored.
// Also the weblet load callbacks of layout and field weblets.
#include <cstdio>
#include <string>
#include <vector>

#include "classlib/base/timing.h"
#include "platform/dqoosrv/dqoosrv_web.h"
#include "web/tsml/layout_inspect.h"
#include "web/tsml/tsml_names.h"
#include "web/wam/web_support.h"
#include "web/wam/webroutine_builder.h"

namespace {

// What the load of one model weblet needs to record it.
struct LayoutLoadContext {
    // The struct is the opaque user pointer that ensureWamLayoutExists hands to
    // OSRV_XslLoadWeblet. addAppToLayoutWebletInfoSet casts it back. wam, layout and application
    // point at objects owned by ensureWamLayoutExists, and each context is a local of one pass of
    // its application loop.
    WAMBuilder* wam;
    WamLayoutTsmlDoc* layout;
    const TspApplication* application;
    std::string model;       // the model weblet's name
    LWString namespaceText;  // the default namespace of the TSP's definition
};

// Gives the date as at least 8 zero-padded digits followed by the time as at least 9. For example,
// date 1234 and time 56 give "00001234000000056". Any pair of ints takes at most 22 characters, so
// the 32-byte buffer never truncates.
std::string modificationId(const OSRV_WEBLET_RECORD& record)
{
    char id[32];
    std::snprintf(id, sizeof id, "%8.8d%9.9d", static_cast<int>(record.lModifiedDate),
                  static_cast<int>(record.lModifiedTime));
    return id;
}

// The default namespace declared on the document's root element.
LWString defaultNamespace(const LDOMDocument& doc)
{
    // A null document, or one without a root element, gives a null root, so the loop below never
    // runs and the result is an empty LWString.
    xmlNodePtr root = doc.isNull() ? nullptr : xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(doc.raw()));
    // Only namespaces declared on the root element itself are searched. The first unprefixed
    // declaration that has an href wins.
    for (xmlNsPtr ns = root ? root->nsDef : nullptr; ns; ns = ns->next)
        if (!ns->prefix && ns->href)
            return LWString::fromUtf8(reinterpret_cast<const char*>(ns->href));
    return LWString();
}

// A record without stored text is parsed as an empty string instead of being dereferenced. Any
// parse failure from loadXML reaches the caller.
LDOMDocument parsedWeblet(const OSRV_WEBLET_RECORD& record)
{
    LDOMDocument doc(false, false);
    doc.loadXML(LWString::fromUtf8(record.pszXsl ? record.pszXsl : ""));
    return doc;
}

// The message of a refused save, before 835 or 852.
LCharBuffer refusalText(long result, const std::string& weblet)
{
    // Locked, invalid and read-only results map to fixed texts 832 to 834. Any other result gets
    // 857, which names the weblet and the symbolic name of the result.
    switch (result) {
    case OSRV_ERR_LOCKED: return P3142_pszGetMessageText(832);
    case OSRV_ERR_INVALID: return P3142_pszGetMessageText(833);
    case OSRV_ERR_READ_ONLY: return P3142_pszGetMessageText(834);
    default: return P3142_pszGetMessageText(857, weblet.c_str(), P3142_pszCompReturnName(result));
    }
}

// Reports a refused save and throws with the first of the two messages.
[[noreturn]] void refuseSave(WAMBuilder& wam, long result, const std::string& weblet, unsigned long followUp)
{
    // Only a locked refusal releases the weblet's lock before reporting. The unlock's own result
    // is passed through P3142_lServerResult and not checked.
    if (result == OSRV_ERR_LOCKED)
        P3142_lServerResult(OSRV_UnlockWeblet(weblet.c_str(), 1), "OSRV_UnlockWeblet");
    // The reason message, not the follow-up, becomes the exception text, so callers see why the
    // save was refused.
    LCharBuffer first = refusalText(result, weblet);
    wam.reportMessage('F', first.c_str());
    wam.reportMessage('F', P3142_pszGetMessageText(followUp, weblet.c_str()).c_str());
    throw TSMLException(first.c_str());
}

}  // namespace

// Works in two passes over m_applications. The first loads a model weblet for each application
// that lacks the layout weblet and records it into `layout`. The second transforms and saves a
// layout weblet for each successfully loaded application. Only modes All and New do any of this.
void WAMBuilder::ensureWamLayoutExists(WebGenerationContext& context)
{
    P3142_Trace(m_trace, 1, "WAMBuilder::ensureWamLayoutExists started");
    if (m_mode != WebGenerationMode::kWebGenerationAll && m_mode != WebGenerationMode::kWebGenerationNew) {
        P3142_Trace(m_trace, 1, "WAMBuilder::ensureWamLayoutExists completed");
        return;
    }
    try {
        LDirStack directory;
        const std::string home = context.stylesheetsHome.c_str() ? context.stylesheetsHome.c_str() : "";
        // Failing to enter the stylesheets home is fatal. Message 838 is reported and thrown
        // before any application is looked at.
        if (!directory.pushd(home.c_str())) {
            LCharBuffer text = P3142_pszGetMessageText(838, home.c_str());
            reportMessage('F', text.c_str());
            throw TSMLException(text.c_str());
        }
        const std::string layoutName = m_layoutName.toUtf8();
        const LCharBuffer description = P3142_pszGetMessageText(849, wamName().c_str());
        LDOMDocument doc(false, true);
        WamLayoutTsmlDoc layout(&doc, m_layoutName, LWString::fromCharBufferCodePage(description, m_codePage));
        layout.setContextValue(u"webapplication", m_wamName);
        layout.setContextValue(u"images-path", m_imagesPath);
        layout.setContextValue(u"timestamp", LWString::fromCharBuffer(P3142_FormatIsoTimestamp()));
        // Holds pointers into m_applications. They stay valid because nothing in this method adds
        // to or removes from that container.
        std::vector<TspApplication*> toSave;

        for (TspApplication& app : m_applications) {
            const std::string tsp = app.tsp.toUtf8(), application = app.application.toUtf8();
            const std::string appDescription = app.description.toUtf8();
            try {
                // A result of 0 means this application already has the layout weblet, so it is
                // skipped. Any other result, not only "not found", goes on to build it.
                if (P3142_lServerResult(OSRV_XslWebletExist(layoutName.c_str(), generationLanguage(), tsp.c_str(),
                                                            application.c_str(), 0),
                                        "OSRV_XslWebletExist") == 0)
                    continue;
                TspStylesheetSet set = getTspStylesheetSet(context, app);
                LDOMDocument definition = set.definition.asDocument();
                // Registers the tsml prefix for XPath on the definition document, so the
                // tsml:-qualified path below can match.
                LWString selection = tsml::xslWdSelection(" ");
                selection.append(u" xmlns:tsml=\"");
                selection.append(tsml::kTsmlNamespace);
                selection.append(u"\"");
                definition.setProperty(LDOMProperty_SelectionNamespaces, selection);
                LDOMNode defaultLayout =
                    definition.selectSingleNode(tsml::stylesheetPath(u"/tsml:definition/tsml:default-layout-weblet"));
                // A missing default-layout-weblet element, or one without a child, leaves
                // tspDefault empty.
                LDOMNode text = defaultLayout.isNull() ? LDOMNode() : defaultLayout.getFirstChild();
                const std::string tspDefault = text.isNull() ? std::string() : text.getNodeValue().toUtf8();
                const std::string provided =
                    m_providedLayoutName.isNull() ? std::string() : m_providedLayoutName.toUtf8();
                // The model is the WAM's provided weblet unless no name was provided, m_ownLayout
                // is set, or that weblet is reported not found for this application. For example,
                // a provided weblet that exists gives model = provided. Any other non-zero Exist
                // result also keeps the provided name, and the load below then decides.
                const bool useDefault = provided.empty() || m_ownLayout ||
                                        P3142_lServerResult(OSRV_XslWebletExist(provided.c_str(), generationLanguage(),
                                                                                tsp.c_str(), application.c_str(), 0),
                                                            "OSRV_XslWebletExist") == OSRV_ERR_NOT_FOUND;
                const std::string model = useDefault ? tspDefault : provided;
                P3142_Trace(m_trace, 2, "Inspecting %s weblet: %s [%s:%s %s] ...", useDefault ? "default" : "provided",
                            model.c_str(), tsp.c_str(), application.c_str(), generationLanguage());
                // The callback reads the default namespace of the TSP's definition through this
                // context, so it is resolved here once per application.
                LayoutLoadContext load{this, &layout, &app, model, defaultNamespace(definition)};
                long word = 0;
                // An empty model name is passed as a null pointer. addAppToLayoutWebletInfoSet
                // receives &load for the loaded weblet record.
                const long rc = P3142_lServerResult(
                    OSRV_XslLoadWeblet(&load, model.empty() ? nullptr : model.c_str(), generationLanguage(),
                                       tsp.c_str(), application.c_str(), &word, addAppToLayoutWebletInfoSet, 0, 0, 0),
                    "OSRV_XslLoadWeblet");
                // Only applications whose model loaded with result 0 reach the save pass.
                if (rc == 0) {
                    toSave.push_back(&app);
                } else {
                    /* without its model the application has no layout weblet, which
                    ** its web routines' stylesheets import: it fails, and is not
                    ** registered at the end of the WAM */
                    P3142_Trace(m_trace, 1, "ERROR: OSRV_XslLoadWeblet() return code: %s", P3142_pszCompReturnName(rc));
                    const std::string text = "Layout weblet " + layoutName + " for application " + appDescription +
                                             " not made: model weblet " + (model.empty() ? "(none)" : model) +
                                             " not loaded (" + P3142_pszCompReturnName(rc) + ").";
                    reportMessage('F', text.c_str());
                    // A failed load is counted and the loop goes on to the next application,
                    // unlike the exceptions below, which end the whole method.
                    ++app.failureCount;
                }
            } catch (const LParserException& e) {
                // An exception while preparing or loading one application aborts the layout for
                // all of them. The cause is reported, followed by message 831 for that
                // application.
                reportMessage('F', e.message());
                LCharBuffer failed = P3142_pszGetMessageText(831, layoutName.c_str(), appDescription.c_str());
                reportMessage('F', failed.c_str());
                throw TSMLException(failed.c_str());
            } catch (const TSMLException& e) {
                reportMessage('F', e.message());
                LCharBuffer failed = P3142_pszGetMessageText(831, layoutName.c_str(), appDescription.c_str());
                reportMessage('F', failed.c_str());
                throw TSMLException(failed.c_str());
            }
        }

        layout.addTechnologyServices(layout.layoutWeblets());
        P3142_Trace(m_trace, 2, "\r\n=== WAM Layout TSML Document ===");
        P3142_TraceDocument(m_trace, 2, doc);
        P3142_Trace(m_trace, 2, "=== WAM Layout TSML Document End ===\r\n");

        // A null description becomes empty. `weblet` borrows both strings' buffers, which live
        // until the end of the try block.
        const std::string descriptionText = description.c_str() ? description.c_str() : "";
        const OSRV_WEBLET_NAME weblet{layoutName.c_str(), descriptionText.c_str()};
        uint32_t saved = 0;
        for (TspApplication* app : toSave) {
            const std::string tsp = app->tsp.toUtf8(), application = app->application.toUtf8();
            const std::string appDescription = app->description.toUtf8();
            long rc = 0;
            try {
                TspStylesheetSet set = getTspStylesheetSet(context, *app);
                // The same layout document is transformed once for each application, with that
                // application's definition document as the parameter.
                LCharBuffer xsl = layout.transform(set.definition.asDocument());
                const char* text =
                    xsl.c_str() ? P3142_StoredText(xsl, "the definition document of " + tsp + ":" + application)
                                : nullptr;
                P3142_Trace(m_trace, 2, "Saving weblet: %s [%s:%s]; description: %s; Data: %s", layoutName.c_str(),
                            tsp.c_str(), application.c_str(), descriptionText.c_str(), text ? "OK" : "null");
                const OSRV_WEBLET_DATA data{tsp.c_str(), application.c_str(), 0, text, 0, 0};
                rc = P3142_lServerResult(OSRV_XslSaveWeblet(&weblet, &data, nullptr, generationLanguage()),
                                         "OSRV_XslSaveWeblet");
            } catch (const LParserException& e) {
                reportMessage('F', e.message());
                LCharBuffer failed = P3142_pszGetMessageText(831, layoutName.c_str(), appDescription.c_str());
                reportMessage('F', failed.c_str());
                throw TSMLException(failed.c_str());
            }
            // A refused save reports the reason and message 835, then throws. Applications saved
            // in earlier passes of this loop stay saved, and later ones are not attempted.
            if (rc != 0)
                refuseSave(*this, rc, layoutName, 835);
            // Each successful save is followed by an unlock of the layout weblet.
            P3142_lServerResult(OSRV_UnlockWeblet(layoutName.c_str(), 1), "OSRV_UnlockWeblet");
            ++saved;
            reportMessage('I', P3142_pszGetMessageText(836, layoutName.c_str(), appDescription.c_str()).c_str());
        }

        // The base stylesheet is rebuilt only when at least one application's layout weblet was
        // saved in this run. If every application already had one, nothing is rebuilt.
        if (saved > 0) {
            LCharBuffer base;
            const char* baseText = nullptr;
            try {
                XSLTDoc builder;
                builder.load(LWString::fromMultiByte((home + "\\tsp_global_qvml_webletbuilder.xsl").c_str()));
                // The input is the layout TSML document itself, not any application's definition.
                base = builder.transform(doc);
                baseText = base.c_str() ? P3142_StoredText(base, builder.getName().toUtf8()) : nullptr;
            } catch (const LParserException& e) {
                // the builder stylesheet read, compiled or run: a document
                // (LDOMException) or a transformation (LXSLTException) failed
                reportMessage('F', e.message());
                LCharBuffer failed = P3142_pszGetMessageText(851, layoutName.c_str());
                reportMessage('F', failed.c_str());
                throw TSMLException(failed.c_str());
            }
            const OSRV_WEBLET_DATA data{nullptr, nullptr, 0, baseText, 0, 0};
            const long rc = P3142_lServerResult(OSRV_XslSaveWeblet(&weblet, nullptr, &data, generationLanguage()),
                                                "OSRV_XslSaveWeblet");
            if (rc != 0)
                refuseSave(*this, rc, layoutName, 852);
            P3142_lServerResult(OSRV_UnlockWeblet(layoutName.c_str(), 1), "OSRV_UnlockWeblet");
            reportMessage('I', P3142_pszGetMessageText(853, layoutName.c_str()).c_str());
        }
    } catch (const LDOMException& e) {
        // Turns a DOM failure anywhere in the method into the TSMLException its callers handle.
        throw TSMLException(e.message());
    }
    P3142_Trace(m_trace, 1, "WAMBuilder::ensureWamLayoutExists completed");
}

// Load callback for the model weblet. It keys the info by the context's TSP and application,
// inspects the stored stylesheet and inserts the result into the layout's weblet set. It answers 1
// on success.
long WAMBuilder::addAppToLayoutWebletInfoSet(void* loadContext, long, void* record)
{
    return P3142_AtCallback(0, [&]() -> long {
        auto& load = *static_cast<LayoutLoadContext*>(loadContext);
        const auto& weblet = *static_cast<const OSRV_WEBLET_RECORD*>(record);
        P3142_Trace(load.wam->m_trace, 2, "WAMBuilder::addAppToLayoutWebletInfoSet started");
        LWStringRecord3 key(load.application->tsp, load.application->application, LWString(u""));
        LayoutWebletInfo info(key, modificationId(weblet).c_str(), load.namespaceText, *load.layout);
        info.webletName = LWString::fromMultiByte(load.model.c_str());
        // For example, a model whose name equals m_layoutName marks the info as the WAM's own
        // layout weblet.
        info.wamLayout = info.webletName == load.wam->m_layoutName;
        LDOMDocument stylesheet = parsedWeblet(weblet);
        // The stylesheet is inspected before insertion, so the set receives the filled-in info.
        TsmlLayoutWebletInspect(info, stylesheet, info.webletName, nullptr);
        load.layout->layoutWeblets().insert(info);
        P3142_Trace(load.wam->m_trace, 2, "WAMBuilder::addAppToLayoutWebletInfoSet ended");
        return 1;
    });
}

// Load callback for field weblets. Unlike the layout callback, it takes the TSP and application
// from the loaded record itself, not from the context.
long P3142_OnFieldWebletLoaded(void* loadContext, long, void* record)
{
    return P3142_AtCallback(0, [&]() -> long {
        auto& load = *static_cast<TechServiceLoadContext*>(loadContext);
        const auto& weblet = *static_cast<const OSRV_WEBLET_RECORD*>(record);
        LWStringRecord3 key(LWString::fromMultiByte(weblet.pszTsp), LWString::fromMultiByte(weblet.pszApplication),
                            LWString(u""));
        FieldWebletInfo info(key, modificationId(weblet).c_str());
        // A stored text that is empty or does not parse is a weblet that
        // failed to load for this application: the callback answers 0, the
        // load fails, the enumeration of the weblet's applications stops and
        // the set's builder warns with the weblet's name (837); the field or
        // column goes on without the weblet. The parser's text is traced.
        LDOMDocument stylesheet;
        try {
            stylesheet = parsedWeblet(weblet);
        } catch (const LParserException& e) {
            P3142_Trace(load.wam->m_trace, 1, "   Weblet %s for TSP: %s:%s does not parse: %s",
                        webletPart(load.set->name).toUtf8().c_str(), weblet.pszTsp ? weblet.pszTsp : "",
                        weblet.pszApplication ? weblet.pszApplication : "", e.message());
            return 0;
        }
        // A weblet that parses but lacks the template named by the set still answers 1. The load
        // continues, and nothing is added for this application.
        if (!WebletXsl_hasTemplate(load.set->name, stylesheet)) {
            P3142_Trace(load.wam->m_trace, 2, "   Template %s not found in weblet %s for TSP: %s",
                        load.set->name.rightOf(u'.').toUtf8().c_str(), webletPart(load.set->name).toUtf8().c_str(),
                        weblet.pszTsp ? weblet.pszTsp : "");
            return 1;
        }
        // Template parameters are read into info before it is inserted, so the set never holds an
        // entry without them.
        WebletXsl_readTemplateParams(info, stylesheet, load.set->name);
        load.set->entries.insert(info);
        return 1;
    });
}
