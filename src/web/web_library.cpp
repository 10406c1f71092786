// Loading of the web library (libdqov_web.so) and the export that runs the
// WAM generation outside a check run.
#include "web/web_library.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

#include "dqov/runcontrol/fatal.h"
#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/record_store.h"
#include "dqov/runcontrol/valid.h"
#include "dqov/web/web.h"
#include "platform/dqoz/dqoz.h"
#include "platform/dqoz/dqoz_edge.h"

// The web library's entry points, weak: where nothing linked defines them,
// their addresses are null and the library is loaded (loadWebLibrary).
#pragma weak P3142_fGenerateXMLAndXSLTDocs
#pragma weak P3142_LoadWebApplicationList
#pragma weak P3142_ReleaseWebApplicationList

namespace {

uint32_t generateSingleWebRoutine(void* pvModule, void* pvArgument, const FFC_RUN_REQUEST* pRequest,
                                  FFC_OPTION_WORDS* pOptions, FFC_MESSAGE_CALLBACK pfnMessages,
                                  WebAccessModuleEnumerator pfnEnumerator);

constexpr const char* kWebLibraryName = "libdqov_web.so";

// The web library beside libdqov.so: build trees, tests and an installed
// layout all keep the two in one folder.
std::string webLibraryPath()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&P3142_WebFunctions), &info) || !info.dli_fname)
        return kWebLibraryName;
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    path.erase(slash == std::string::npos ? 0 : slash + 1);
    return path + kWebLibraryName;
}

[[noreturn]] void webLibraryFailure(const std::string& what)
{
    const std::string text = what + " " + FFC_FATAL_ADVICE_REPORT;
    FFC_Fatal_Error(text.c_str());
}

template <typename F> void lookUp(void* library, const std::string& path, const char* name, F*& function)
{
    function = reinterpret_cast<F*>(dlsym(library, name));
    if (!function)
        webLibraryFailure("The web library " + path + " has no function " + name + ".");
}

P3142_WEB_FUNCTIONS loadWebLibrary()
{
    // The web library's functions linked into the program itself (the
    // sanitized tool, which takes the whole library in statically), or
    // already loaded with it: taken as they are, the library not loaded a
    // second time.
    if (&P3142_fGenerateXMLAndXSLTDocs && &P3142_LoadWebApplicationList && &P3142_ReleaseWebApplicationList)
        return {&P3142_fGenerateXMLAndXSLTDocs, &P3142_LoadWebApplicationList, &P3142_ReleaseWebApplicationList};
    const std::string path = webLibraryPath();
    // Kept loaded until the process ends: its functions stay callable.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();  // names the file
        // the web library, or one it needs, could not be mapped (the
        // system's loader says so in these words): the job ran out of
        // storage, as when any other allocation fails
        if (reason && (std::strstr(reason, "failed to map segment") || std::strstr(reason, "Cannot allocate memory"))) {
            DosNoteOutOfStorage();
            FFC_StopWhenInterrupted();
        }
        webLibraryFailure(std::string("The web library cannot be loaded: ") + (reason ? reason : path.c_str()) + ".");
    }
    P3142_WEB_FUNCTIONS functions{};
    lookUp(library, path, "P3142_fGenerateXMLAndXSLTDocs", functions.pfnGenerateXMLAndXSLTDocs);
    lookUp(library, path, "P3142_LoadWebApplicationList", functions.pfnLoadWebApplicationList);
    lookUp(library, path, "P3142_ReleaseWebApplicationList", functions.pfnReleaseWebApplicationList);
    return functions;
}

}  // namespace

const P3142_WEB_FUNCTIONS& P3142_WebFunctions()
{
    static const P3142_WEB_FUNCTIONS functions = loadWebLibrary();
    return functions;
}

// Other tools call it: nothing may leave it (dqoz_edge.h). A generation
// that ran out of storage answers that it failed, the mark of the failed
// allocation set.
extern "C" uint32_t P3142_fGenerateSingleWebRoutineXMLAndXSLTDocs(void* pvModule, void* pvArgument,
                                                                  const FFC_RUN_REQUEST* pRequest,
                                                                  FFC_OPTION_WORDS* pOptions,
                                                                  FFC_MESSAGE_CALLBACK pfnMessages,
                                                                  WebAccessModuleEnumerator pfnEnumerator)
{
    const uint32_t result = dqoz::DosAtEdge(static_cast<uint32_t>(-1), [&] {
        return generateSingleWebRoutine(pvModule, pvArgument, pRequest, pOptions, pfnMessages, pfnEnumerator);
    });
    return DosQueryOutOfStorage() != 0 ? static_cast<uint32_t>(-1) : result;
}

namespace {

uint32_t generateSingleWebRoutine(void* pvModule, void* pvArgument, const FFC_RUN_REQUEST* pRequest,
                                  FFC_OPTION_WORDS* pOptions, FFC_MESSAGE_CALLBACK pfnMessages,
                                  WebAccessModuleEnumerator pfnEnumerator)
{
    const FFC_SERVICES_ANCHOR* anchor = VALID_pGetServicesAnchor();
    if (!anchor || !anchor->pSystemDefinition || !pvModule || !pvArgument || !pRequest || !pOptions || !pfnEnumerator)
        return static_cast<uint32_t>(-1);
    const P3142_WEB_FUNCTIONS& web = P3142_WebFunctions();
    // the run context of the call, given up however the call ends
    struct CallContext {
        FFC_CONTEXT context;
        bool store = false;
        CallContext() { std::memset(&context, 0, sizeof context); }
        ~CallContext()
        {
            if (store)
                RS_sDestroyMessageStore(&context);
            P31O2_FreeRunContext(&context);
            P31O2_SetCurrentRunContext(nullptr);
            P31O2_SetCurrentOptionWords(nullptr);
        }
    } call;
    FFC_CONTEXT& context = call.context;
    P31O2_LoadRunEnvironment(&context, pRequest, pOptions, 1);
    P31O2_SetCurrentRunContext(&context);
    P31O2_SetCurrentOptionWords(pOptions);
    if (RS_sCreateMessageStore(&context) != 0)
        return static_cast<uint32_t>(-1);
    call.store = true;
    web.pfnLoadWebApplicationList(&context);
    uint32_t counts[2] = {0, 0};
    web.pfnGenerateXMLAndXSLTDocs(pvModule, pvArgument, counts, pfnEnumerator);
    if (pfnMessages)
        P31O2_ListRunMessages(&context, nullptr, nullptr, pfnMessages, pvModule, pvArgument);
    web.pfnReleaseWebApplicationList(&context);
    return 0;
}

}  // namespace
