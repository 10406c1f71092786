// The WAM builder: the set-up of a WAM (language, texts, options, stored
// WAM data, the global runtime-data stylesheet and the technology-service
// applications), its end (registration of the applications), the message
// sink and the generation context.
#include "web/wam/wam_builder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "classlib/base/timing.h"
#include "dqov/runcontrol/record_store.h"
#include "dqov/runcontrol/run_driver.h"
#include "platform/dqoosrv/dqoosrv_web.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"
#include "runcontrol/message_table.h"
#include "web/wam/web_support.h"
#include "web/wam/webroutine_builder.h"

namespace {

constexpr size_t kLayoutNameLength = 20;

const FFC_SYSTEM_DEFINITION* systemDefinition()
{
    FFC_CONTEXT* context = P31O2_pGetCurrentRunContext();
    return context ? context->pSystemDefinition : nullptr;
}

struct LanguageAnswer {
    uint32_t codePage = 0;
    LWString iso{u""};
};

long languageCallback(void* user, long, void* record)
{
    return P3142_AtCallback(0, [&]() -> long {
        auto* answer = static_cast<LanguageAnswer*>(user);
        const auto* language = static_cast<const OSRV_LANGUAGE_CODEPAGE*>(record);
        if (!language)
            return 0;
        answer->codePage = language->ulCodePage;
        answer->iso = LWString(language->pwszIsoCode ? language->pwszIsoCode : u"");
        return 1;
    });
}

// The name of a WAM's own layout weblet: "%s_layout" of its name, lower
// case, cut to 20 characters (whole characters of the UTF-8 text: a cut
// inside one left a lone lead byte in the stored WAM data, and a weblet
// stored under another name than the data names).
std::string layoutNameOf(const std::string& wam)
{
    std::string layout = wam + "_layout";
    size_t characters = 0, end = 0;
    for (; end < layout.size(); ++end) {
        const bool lead = (static_cast<unsigned char>(layout[end]) & 0xC0) != 0x80;
        if (lead && ++characters > kLayoutNameLength)
            break;
    }
    layout.resize(end);
    std::transform(layout.begin(), layout.end(), layout.begin(), [](unsigned char c) { return std::tolower(c); });
    return layout;
}

// The web routines' stylesheets import the WAM's layout weblet by its name
// ("<layout name>.xsl", written by the technology service's stylesheet as a
// relative URI): a name holding a character that such a URI cannot carry as
// it stands (a blank, '%', '<', a backslash, ':', '#', '?', '/', a control
// character, a letter outside ASCII) makes an import that no XSLT processor
// resolves, while the WAM was reported generated; '*' names no file of the
// environment's file system. The first such character, with its place among
// the name's characters (from 1); 0 when there is none.
std::pair<unsigned char, size_t> unimportableCharacter(const std::string& layout)
{
    static constexpr const char* kOthers = "-._~!$&'()+,;=@";
    size_t place = 0;
    for (const char ch : layout) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c & 0xC0) != 0x80)
            ++place;
        if (c >= 0x80 || (!std::isalnum(c) && std::strchr(kOthers, c) == nullptr))
            return {c, place};
    }
    return {0, 0};
}

struct SharedLayout {
    std::string wam, layout, other;
};

long otherWamOfLayout(void* user, long, void* record)
{
    return P3142_AtCallback(0, [&]() -> long {
        auto& shared = *static_cast<SharedLayout*>(user);
        const auto* entry = static_cast<const OSRV_WAM_ENTRY*>(record);
        if (!entry || !entry->pszWam || shared.wam == entry->pszWam || layoutNameOf(entry->pszWam) != shared.layout)
            return 1;
        shared.other = entry->pszWam;
        return 0;
    });
}

// A WAM's own layout weblet is its alone: another WAM whose name makes the
// same layout name (the two alike in their first 13 characters, case
// aside) and that keeps it as its own layout would share one weblet, each
// WAM's pages taking the other's frame and title. Refused naming both.
void refuseSharedLayout(const std::string& wam, const std::string& layout)
{
    SharedLayout shared{wam, layout, {}};
    P3142_lServerResult(OSRV_XslEnumWamsOfLayout(&shared, layout.c_str(), otherWamOfLayout),
                        "OSRV_XslEnumWamsOfLayout");
    if (!shared.other.empty())
        throw TSMLException(P3142_pszGetMessageText(862, wam.c_str(), shared.other.c_str(), layout.c_str()).c_str());
}

long storeWamData(void* user, void* record)
{
    auto& context = *static_cast<WebGenerationContext*>(user);
    WAMBuilder& wam = *context.wamBuilder;
    const auto* data = static_cast<const OSRV_WAM_DATA*>(record);
    const std::string layout = layoutNameOf(wam.wamName());
    wam.m_layoutName = LWString::fromMultiByte(layout.c_str());
    if (data && data->pszLayoutWeblet && *data->pszLayoutWeblet) {
        wam.m_nameProvided = true;
        wam.m_providedLayoutName = LWString::fromMultiByte(data->pszLayoutWeblet);
        wam.m_ownLayout = wam.m_providedLayoutName == wam.m_layoutName;
        if (wam.m_ownLayout)
            refuseSharedLayout(wam.wamName(), layout);
        return 1;
    }
    refuseSharedLayout(wam.wamName(), layout);
    wam.m_ownLayout = true;
    OSRV_WAM_DATA stored{layout.c_str(), data ? data->chSetting1 : ' ', data ? data->chSetting2 : ' '};
    if (P3142_lServerResult(OSRV_XslSetWamData(wam.wamName().c_str(), &stored), "OSRV_XslSetWamData") != 0) {
        wam.reportMessage('F', P3142_pszGetMessageText(856).c_str());
        return 0;
    }
    return 1;
}

long wamDataCallback(void* user, long, void* record)
{
    return P3142_AtCallback(0, [&] { return storeWamData(user, record); });
}

// A web setting of the pages (at most 260 characters): an empty text when
// it is not set; one longer than that is refused by its name, neither cut
// nor dropped, and the WAM is not generated.
LWString webSetting(long (*get)(char*, long), const char* routine, const char* setting)
{
    char buffer[OSRV_PATH_SIZE];
    const long rc = P3142_lServerResult(get(buffer, sizeof buffer), routine);
    if (rc == OSRV_ERR_INVALID)
        throw TSMLException(
            P3142_pszGetMessageText(861, setting, std::to_string(OSRV_PATH_SIZE - 1).c_str()).c_str());
    return LWString::fromMultiByte(rc == 0 ? buffer : "");
}

const char* choice(uint32_t value, std::initializer_list<const char*> names)
{
    return value < names.size() ? names.begin()[value] : "?";
}

}  // namespace

// ---- message sink and generation context -------------------------------------------------

WebMessageSink::WebMessageSink() : m_context(P31O2_pGetCurrentRunContext())
{
    std::memset(&m_record, 0, sizeof m_record);
    std::memcpy(m_record.acMsgId, dqov::MsgId(dqov::Msg::ServicesText), sizeof m_record.acMsgId);
    if (m_context)
        std::memcpy(m_record.acObject, m_context->acObjectName, sizeof m_record.acObject);
}

void WebMessageSink::add(char severity, const char* text)
{
    m_record.ulLine = 0;
    std::memset(m_record.acCommand, ' ', sizeof m_record.acCommand);
    m_record.cSeverity = severity;
    std::memset(m_record.acText, 0, sizeof m_record.acText);
    if (text)
        std::memcpy(m_record.acText, text, std::min(std::strlen(text), sizeof m_record.acText));
    if (m_context)
        RS_sAddRunMessage(m_context, &m_record);
    if (severity == 'W')
        ++warnings;
    if (severity == 'F')
        ++fatals;
}

WebGenerationContext::WebGenerationContext() = default;

WebGenerationContext::~WebGenerationContext()
{
    // Text buffers, the current web routine builder, the WAM builder, the
    // trace writer: in that order.
    stylesheetsHome = LCharBuffer();
    globalParameter28 = LCharBuffer();
    webWorkDirectory = LCharBuffer();
    webRoutineBuilder.reset();
    wamBuilder.reset();
    traceWriter.reset();
}

void WebGenerationContext::loadStylesheetHome()
{
    std::string text;
    std::string* words[3] = {&text, nullptr, nullptr};
    P3142_lServerResult(OWEB_GetTechServiceStylesheetsHome(words, P3142_fCopyPathCallback<1>),
                        "OWEB_GetTechServiceStylesheetsHome");
    stylesheetsHome = LCharBuffer(text.c_str());
    text.clear();
    P3142_lServerResult(OSRV_GetGlobalParamData(nullptr, words, OSRV_PARAM_WEBLET_DESIGN, P3142_fCopyPathCallback<1>),
                        "OSRV_GetGlobalParamData");
    globalParameter28 = LCharBuffer(text.c_str());
    text.clear();
    P3142_lServerResult(OSRV_GetGlobalParamData(nullptr, words, OSRV_PARAM_WEB_WORK, P3142_fCopyPathCallback<1>),
                        "OSRV_GetGlobalParamData");
    // Each job works in a folder of its own, so that two jobs at once
    // neither share nor clean each other's working stylesheets.
    webWorkDirectory = LCharBuffer((std::string(text) + "\\web\\J" + DosJobIdentity() + "\\").c_str());
}

// ---- WAMBuilder --------------------------------------------------------------------------

WAMBuilder::WAMBuilder(WebMessageSink* sink) : m_sink(sink)
{
    m_stylesheetCache.reserve(kStylesheetCache);
}

void WAMBuilder::reportMessage(char severity, const char* text)
{
    m_sink->add(severity, text);
    P3142_Trace(m_trace, 1, "%s", text ? text : "");
}

long WAMBuilder::startWAM(void*, void*, void* user, void* record)
{
    return P3142_AtCallback(1, [&]() -> long {
        WebGenerationContext& context = WebGenerationContext::of(user);
        WAMBuilder& wam = *context.wamBuilder;
        P3142_Trace(wam.m_trace, 1, "WAMBuilder::startWAM started");
        const bool caught = wam.failedStep([&] { wam.setUp(context, *static_cast<const WamInfo*>(record)); });
        P3142_Trace(wam.m_trace, 1, "WAMBuilder::startWAM completed: %s", caught ? "true" : "false");
        return caught ? 1 : 0;
    });
}

void WAMBuilder::setUp(WebGenerationContext& context, const WamInfo& info)
{
    reportMessage('I', P3142_pszGetMessageText(850, info.szName).c_str());
    // A WAM's documents are stored under its name: a second WAM of one name
    // in the job would replace the first's.
    if (!P3142_fFirstWamOfJob(info.szName)) {
        m_refused = true;
        throw TSMLException((std::string("The WAM ") + info.szName +
                             " is given twice; give each WAM a name of its own.")
                                .c_str());
    }
    // The layout weblet's name must be importable before anything of the
    // WAM is stored.
    const std::string layout = layoutNameOf(LWString::fromMultiByte(info.szName).toUtf8());
    if (const auto [code, place] = unimportableCharacter(layout); code != 0) {
        char shown[8];
        std::snprintf(shown, sizeof shown, "0x%02X", static_cast<unsigned>(code));
        m_refused = true;
        throw TSMLException((std::string("WAM ") + info.szName + ": its layout weblet name \"" + layout + "\" holds " +
                             shown + " at " + std::to_string(place) + ", which no stylesheet can import.")
                                .c_str());
    }
    const FFC_SYSTEM_DEFINITION* sys = systemDefinition();
    const char* language = sys ? sys->szLanguage : "";
    LanguageAnswer answer;
    const long known = P3142_lServerResult(OSRV_GetLanguageCodePage(nullptr, &answer, language, languageCallback),
                                           "OSRV_GetLanguageCodePage");
    m_language = LWString::fromMultiByte(language);
    m_isoLanguage = answer.iso;
    m_codePage = answer.codePage;
    P3142_Trace(m_trace, 2, "Current language (%s) ISO code: \"%s\". Code page: %d", language,
                m_isoLanguage.toUtf8().c_str(), static_cast<int>(m_codePage));
    // The WAM's and its routines' texts are read in the language's code
    // page: without one they would be read as another's, each letter that
    // is not ASCII turned into a replacement character.
    if (known != 0 || m_codePage == 0) {
        m_refused = true;
        throw TSMLException((std::string("The object server knows no code page of language ") + language +
                             ": the texts of WAM " + info.szName + " cannot be read.")
                                .c_str());
    }

    m_wamName = LWString::fromMultiByte(info.szName);
    if (char* description = SMISC_pszGetDesc4Field(info.szName)) {
        m_description = LWString::fromMultiByteCodePage(description, m_codePage);
        SMEM_FreeMem(description);
    }
    m_userId = LWString::fromMultiByte(sys ? sys->szUserId : "");
    m_partition = LWString::fromMultiByte(sys ? sys->szPartition : "");
    m_generationLanguage = LCharBuffer("");
    for (uint16_t i = 0; sys && i < sys->usLanguageCount && sys->pLanguages; ++i)
        if (sys->pLanguages[i].ulFlags != 0) {
            m_generationLanguage = LCharBuffer(sys->pLanguages[i].szLanguage);
            break;
        }
    m_dbcs = LWString(sys && sys->lDoubleByte != 0 ? u"true" : u"false");
    m_alignRight = LWString(sys && sys->cRightToLeft == 'Y' ? u"true" : u"false");
    m_numericValidation = info.ulNumericValidation;
    m_inlineOption = info.ulInline;

    if (!info.pszLayoutWeblet)
        P3142_Trace(m_trace, 2, "QV_WAM_INFO layout weblet name: %s", "null");
    else if (*info.pszLayoutWeblet == '\0')
        P3142_Trace(m_trace, 2, "QV_WAM_INFO layout weblet name: %s", "empty");
    else
        m_providedLayoutName = LWString::fromMultiByte(info.pszLayoutWeblet);

    // The pages' settings before anything is stored: one that cannot be
    // taken ends the WAM with nothing of it kept.
    m_imagesPath = webSetting(OSRV_GetWebImagesPath, "OSRV_GetWebImagesPath", "IMAGESPATH");
    m_actionRequest = webSetting(OSRV_GetWebActionRequest, "OSRV_GetWebActionRequest", "ACTIONREQUEST");
    if (P3142_lServerResult(OSRV_XslGetWamData(&context, info.szName, wamDataCallback), "OSRV_XslGetWamData") != 0) {
        LCharBuffer text = P3142_pszGetMessageText(830, info.szName);
        reportMessage('F', text.c_str());
        throw TSMLException(text.c_str());
    }
    P3142_Trace(m_trace, 2,
                "Numeric validation: %s; Inline option: %s; WAM layout name: \"%s\"; Own layout?: %s; Name provided "
                "(%s): \"%s\"",
                choice(m_numericValidation, {"Default", "Yes", "No"}), choice(m_inlineOption, {"None", "Lists"}),
                m_layoutName.toUtf8().c_str(), m_ownLayout ? "true" : "false", m_nameProvided ? "true" : "false",
                m_providedLayoutName.isNull() ? "{null}" : m_providedLayoutName.toUtf8().c_str());


    {
        LDirStack directory;
        const char* home = context.stylesheetsHome.c_str() ? context.stylesheetsHome.c_str() : "";
        if (!directory.pushd(home)) {
            LCharBuffer text = P3142_pszGetMessageText(838, home);
            reportMessage('F', text.c_str());
            throw TSMLException(text.c_str());
        }
        m_runtimeDataStylesheet.load(
            LWString::fromMultiByte((std::string(home) + "\\tsp_global_qvml_webroutine.xsl").c_str()));
    }
    buildTSPAppList();
    ensureWamLayoutExists(context);
}

namespace {

// The TSP's and the application's names name the folders of the
// application's weblets and working files ("<TSP>_<application>"): a name
// that holds a path separator, a drive colon or a character no file name
// holds, or that is "." or "..", would put those files in another folder
// (the job's own folder left behind, files kept after the job). The first
// such name, or "" when both can name a folder.
std::string nameNoFolderTakes(const char* tsp, const char* application)
{
    for (const char* name : {tsp, application}) {
        const std::string text = name ? name : "";
        const bool bad = text.empty() || text == "." || text == ".." ||
                         std::any_of(text.begin(), text.end(), [](char ch) {
                             const auto c = static_cast<unsigned char>(ch);
                             return c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c) != nullptr;
                         });
        if (bad)
            return text;
    }
    return "";
}

}  // namespace

void WAMBuilder::buildTSPAppList()
{
    P3142_Trace(m_trace, 2, "WAMBuilder::buildTSPAppList started");
    const FFC_CONTEXT* run = P31O2_pGetCurrentRunContext();
    for (uint32_t i = 0; run && run->pWebApplications && i < run->ulWebApplicationCount; ++i) {
        const FFC_WEB_APPLICATION& app = run->pWebApplications[i];
        if (const std::string name = nameNoFolderTakes(app.pszTspName, app.pszApplication);
            !name.empty() || !app.pszTspName || !*app.pszTspName || !app.pszApplication || !*app.pszApplication) {
            std::string shown = name;
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20)
                    c = ' ';
            reportMessage('F', (std::string("Application ") + (app.pszTspName ? app.pszTspName : "") + " " +
                                (app.pszApplication ? app.pszApplication : "") + " is not generated: the name \"" +
                                shown + "\" cannot name the folder of its weblets.")
                                   .c_str());
            continue;
        }
        // "<TSP>_<application>" names the application's weblet working
        // folder and its entry of the technology-service list: a second
        // application of that text (HTML_X Y beside HTML X_Y) would share the
        // folder, each inlining the weblets the other fetched first, and be
        // taken for the other in the list. The same application listed again
        // is the same one.
        const LWString tsp = LWString::fromMultiByte(app.pszTspName);
        const LWString application = LWString::fromMultiByte(app.pszApplication);
        const LWString joined = LWString::concat(tsp, u"_") + application;
        const TspApplication* other = nullptr;
        for (const TspApplication& known : m_applications)
            if (LWString::concat(known.tsp, u"_") + known.application == joined &&
                !(known.tsp == tsp && known.application == application))
                other = &known;
        if (other) {
            reportMessage('F',
                          (std::string("Application ") + app.pszTspName + " " + app.pszApplication +
                           " is not generated: its weblets' folder and its name " + joined.toUtf8() +
                           " are those of application " + other->tsp.toUtf8() + " " + other->application.toUtf8() + ".")
                              .c_str());
            continue;
        }
        if (P3142_lServerResult(OSRV_IsValidXmlApp(app.pszTspName, app.pszApplication), "OSRV_IsValidXmlApp") == 0) {
            P3142_Trace(m_trace, 2, "%s", app.pszDescription ? app.pszDescription : "");
            m_applications.push_back({LWString::fromMultiByte(app.pszTspName),
                                      LWString::fromMultiByte(app.pszApplication),
                                      LWString::fromMultiByte(app.pszDescription), 0, 0});
        } else {
            reportMessage('F', P3142_pszGetMessageText(879, app.pszTspName, app.pszApplication).c_str());
        }
    }
    P3142_Trace(m_trace, 2, "WAMBuilder::buildTSPAppList completed");
}

long WAMBuilder::endWAM(void*, void*, void* user, void*)
{
    return P3142_AtCallback(1, [&]() -> long {
        WebGenerationContext& context = WebGenerationContext::of(user);
        WAMBuilder& wam = *context.wamBuilder;
        P3142_Trace(wam.m_trace, 1, "WAMBuilder::endWAM started");
        const bool caught = wam.failedStep([&] {
            if (context.webRoutineBuilder)
                context.webRoutineBuilder->finish(context);
            if (wam.m_standardRoutines > 0)
                P3142_Trace(wam.m_trace, 2, "Standard webroutine count: %d", static_cast<int>(wam.m_standardRoutines));
        });
        wam.registerEnabledApps();
        P3142_Trace(wam.m_trace, 1, "WAMBuilder::endWAM() completed: %s", caught ? "true" : "false");
        return caught ? 1 : 0;
    });
}

void WAMBuilder::registerEnabledApps()
{
    P3142_Trace(m_trace, 2, "WAMBuilder::registerEnabledApps started");
    if (m_failedRuntimeDataSaves == 0) {
        for (const TspApplication& app : m_applications)
            if (app.failureCount == 0)
                P3142_lServerResult(OSRV_XslRegisterWamApp(wamName().c_str(), app.tsp.toUtf8().c_str(),
                                                           app.application.toUtf8().c_str()),
                                    "OSRV_XslRegisterWamApp");
    }
    P3142_Trace(m_trace, 2, "WAMBuilder::registerEnabledApps completed");
}
