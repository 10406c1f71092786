// dqov: runs one check (and generate) job on one object of a repository, in
// tools mode, as the environment's command-line tools do.
//
// Exit status: 0 the job ran clean, 1 it found errors in the object, 2 it
// could not run (bad arguments, no usable repository, a lock held too long,
// a fatal end, an interruption); a job that could not run leaves the
// repository and the generated files as they were.
#include <malloc.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dqov/runcontrol/fatal.h"
#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/run_driver.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"
#include "runcontrol/painter_script.h"

namespace {

constexpr int kClean = 0;
constexpr int kErrors = 1;
constexpr int kCouldNotRun = 2;

void usage(FILE* to)
{
    std::fputs("usage: dqov [options] PROCESS FUNCTION\n"
               "       dqov [options] --component COMPONENT\n"
               "options:\n"
               "  -h, --help              show this text\n"
               "  -c, --check             check only (option C): the default\n"
               "  -g, --generate          check and generate (option G); default: check only\n"
               "      --component NAME    the object is the ZOPHX component NAME (no PROCESS or FUNCTION)\n"
               "  -s, --csharp            with --generate: the C# source set as well as the C set\n"
               "      --zoph2             the program holds its lists in the two-level list tables (ZOPH2):\n"
               "                          lists with LONG_LIST take the long layout, the others the short one\n"
               "  -r, --root DIR          environment root (default: the built sample's root)\n"
               "  -d, --repository FILE   repository file (default: the built sample's repository)\n"
               "  -p, --partition ID      partition (default DEM)\n"
               "  -l, --language LANG     language (default ENG)\n"
               "  -w, --web MODE          stylesheets of the web routines of WAMs: all, new (default) or none\n"
               "  -t, --trace LEVEL       write the web generation trace (root\\X_VELMO\\d_trace.nnn) at LEVEL 0-3\n"
               "      --html              with --generate: the HTML pages of a function of a web-enabled process\n"
               "      --xml               with --generate: its XML pages (both kept in the repository, QV_X02)\n"
               "      --design-screens SCRIPT  after the job, design its screens with a painter script\n"
               "      --design-reports SCRIPT  after the job, design its reports with a painter script\n"
               "      --system-flag N     set system flag N (1-999) of the system definition, e.g. 28 mirrored,\n"
               "                          33 single-page and 45 frameless layouts (repeatable)\n"
               "      --double-byte CP    texts are double-byte in code page CP (932, 936, 949 or 950)\n"
               "      --extra-key NN=TEXT designed screens show key NN (01-24) with TEXT in their legend\n"
               "  each option is given at most once (--system-flag as often as needed); one design session a job,\n"
               "  and --check or --generate, not both\n"
               "environment:\n"
               "  DQOV_ENV_ROOT           environment root when --root is not given\n"
               "  DQOV_REPOSITORY         repository file when --repository is not given\n"
               "  DQOV_LOCK_TIMEOUT       seconds to wait for the repository's write lock (default 60)\n"
               "exit status: 0 ran clean, 1 found errors, 2 could not run\n",
               to);
}

// An interruption is noted for the job, which ends through its fatal path
// at its next step and undoes what it did; a second one ends the process.
void noteInterrupt(int signal)
{
    DosNoteInterrupt(signal);
}

void catchInterrupts()
{
    struct sigaction action {};
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    // A write past the file-size limit fails with EFBIG, which ends the job
    // through its fatal path like any failed write, rather than ending the
    // process in the middle of its work.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}


// The built sample environment lies beside the tool: <build>/sample.
std::string sampleDir()
{
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof exe)
        return "sample";
    const std::string_view path(exe, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? "sample" : std::string(path.substr(0, slash)) + "/sample";
}

void toolsLine(int colour, const std::string& text)
{
    P31O2_SetBaseColour(static_cast<uint16_t>(colour));
    FFC_TOOLS_Message(text.c_str(), -1);
}

// The closing line of a job states the job's real result: the exit status
// the tool ends with (0 clean, 1 errors found, 2 could not run), then the
// counts, then why a job could not run.
void closingLine(int status, int32_t errors, int32_t warnings, const std::string& why)
{
    std::string text = "Job ended with result " + std::to_string(status) + ": " + std::to_string(errors) +
                       " error(s), " + std::to_string(warnings) + " warning(s).";
    if (!why.empty())
        text += " " + why;
    toolsLine(status == kClean ? 5 : 1, text);
}

// A fatal end leaves the process through DosExit, after the job was undone:
// its closing line is shown on the way out.
[[noreturn]] void endWithoutStorage();

void closingLineOfAFatalEnd(unsigned long action, unsigned long)
{
    if (action == DQOZ_EXIT_OUT_OF_STORAGE)
        endWithoutStorage();
    toolsLine(1, DosQueryOutOfStorage() != 0
                     ? "Job ended with result 2: the job ran out of storage; nothing of it was kept."
                     : "Job ended with result 2: the job could not run; nothing of it was kept.");
}

// ---- Out of storage ----
//
// An allocation that fails anywhere in the process calls the handler
// below: it notes the failure, hands back a reserve kept for the purpose
// (so that the job has the memory to end in order) and refuses the request
// (std::bad_alloc), as the library's allocation routines expect. The step
// that asked gives up; the job ends at its next step through its fatal
// path, with the out-of-storage message and exit status 2, undoing what it
// did. A failure that no step catches ends the job the same way from main;
// one that ends the process where nothing can catch it (a thread, a
// destructor) still shows the message and the closing line, with the
// status of a job that could not run: what it left is settled by the next
// job.

constexpr size_t kStorageReserve = 1u << 20;
// The out-of-storage message (the repository's text when it could be read)
// and the closing line, made before they are needed: no memory is asked
// for to show them.
char g_storageLine[512] = "<RED>Out of storage: the request for memory could not be met.\r\n";
constexpr char kStorageClosing[] =
    "<RED>Job ended with result 2: the job ran out of storage; nothing of it was kept.\r\n";
constexpr char kStorageClosingKept[] = "<RED>Job ended with result 2: the job ran out of storage after its commit: "
                                      "what it generated was kept.\r\n";
std::atomic<bool> g_storageShown{false};
// The generation ended well and committed: a failure from here on keeps it.
std::atomic<bool> g_jobKept{false};

void outOfStorage()
{
    DosNoteOutOfStorage();  // (which hands back the reserve)
    throw std::bad_alloc();
}

void writeRaw(const char* text)
{
    for (size_t left = std::strlen(text); left > 0;) {
        const ssize_t n = ::write(1, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

[[noreturn]] void endWithoutStorage()
{
    std::fflush(stdout);
    if (!g_storageShown.exchange(true))
        writeRaw(g_storageLine);
    writeRaw(g_jobKept.load() ? kStorageClosingKept : kStorageClosing);
    std::_Exit(kCouldNotRun);
}

std::terminate_handler g_previousTerminate = nullptr;

void terminateOutOfStorage()
{
    if (DosQueryOutOfStorage() != 0)
        endWithoutStorage();
    if (g_previousTerminate != nullptr)
        g_previousTerminate();
    std::abort();
}

void prepareForNoStorage()
{
    if (std::get_new_handler() == outOfStorage)
        return;
    DosKeepStorageReserve(kStorageReserve);
    std::set_new_handler(outOfStorage);
    g_previousTerminate = std::set_terminate(terminateOutOfStorage);
}

// The handling of interruptions and of a failed allocation is in place
// before anything else of the process runs: from the start of the
// program's own initialisation, before the library's and before main (a
// sanitizer's run time initialises itself from the same list, first), so
// that an interruption or a failure at any moment of the job's start ends
// it with its closing line and status 2, never by a signal.
// Before and after the job, a failed allocation that the library could not
// catch still ends the tool with the message and its closing line.
void fatalEndOutsideTheJob(unsigned long action, unsigned long)
{
    if (action == DQOZ_EXIT_OUT_OF_STORAGE)
        endWithoutStorage();
}

void atStartOfProcess(int, char**, char**)
{
    catchInterrupts();
    prepareForNoStorage();
    DosSetExitHook(fatalEndOutsideTheJob);
}
[[gnu::section(".preinit_array"), gnu::used]] void (*const kAtStartOfProcess)(int, char**, char**) = atStartOfProcess;

// The repository's text of the out-of-storage message, once it is open.
void takeStorageMessage()
{
    const char* text = SMSG_pszGetMessage(510, 0);
    if (text != nullptr && *text != '\0')
        std::snprintf(g_storageLine, sizeof g_storageLine, "<RED>%s\r\n", text);
}

// A job's heap grows a page at a time, and each page's first touch costs a
// fault: to about a megabyte for a function of 500 commands, two for 1,000,
// three quarters of one for the smallest. Its first megabyte is made at once
// here: its pages are faulted in by one call, at about half the cost, and
// freed for the job's blocks to take. Memory the job frees is kept, not
// handed back to the system and faulted in again; a job is one process.
void prepareJobHeap()
{
#if !defined(__SANITIZE_ADDRESS__) && defined(MADV_POPULATE_WRITE)
    constexpr size_t kBlock = 64 * 1024 - 64;  // below the size malloc maps on its own
    constexpr size_t kBlocks = 16;
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    void* blocks[kBlocks];
    uintptr_t first = UINTPTR_MAX, last = 0;
    for (void*& b : blocks) {
        b = std::malloc(kBlock);
        if (b != nullptr) {
            first = std::min(first, reinterpret_cast<uintptr_t>(b));
            last = std::max(last, reinterpret_cast<uintptr_t>(b) + kBlock);
        }
    }
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    first = (first + page - 1) & ~(page - 1);
    last &= ~(page - 1);
    // an older system refuses the advice: the pages are then faulted in as used
    if (first < last && last - first <= 2 * kBlocks * kBlock)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
    for (size_t i = kBlocks; i-- > 0;)
        std::free(blocks[i]);
#endif
}

// Options that exclude each other: the name of the group, which one of them
// follows another in the refusal, and why a job takes only one.
struct Slot {
    const char* followed;
    const char* why;
};
constexpr Slot kCheckOrGenerate = {"--check or --generate", "a job either checks only or generates"};
constexpr Slot kDesign = {"another design option", "a job runs one design session"};

// The options of the tool: the long name, the short one, whether a value
// follows, the values taken (for the refusal of another), whether it may be
// given more than once, and the group of options it excludes the others of.
struct Option {
    const char* longName;
    const char* shortName;
    bool takesValue;
    const char* values;
    bool repeatable;
    const Slot* slot;
};

constexpr Option kOptions[] = {
    {"--generate", "-g", false, "", false, &kCheckOrGenerate},
    {"--check", "-c", false, "", false, &kCheckOrGenerate},
    {"--csharp", "-s", false, "", false, nullptr},
    {"--zoph2", nullptr, false, "", false, nullptr},
    {"--html", nullptr, false, "", false, nullptr},
    {"--xml", nullptr, false, "", false, nullptr},
    {"--component", nullptr, true, "a component name", false, nullptr},
    {"--root", "-r", true, "a folder", false, nullptr},
    {"--repository", "-d", true, "a file", false, nullptr},
    {"--partition", "-p", true, "3 characters", false, nullptr},
    {"--language", "-l", true, "1 to 4 characters", false, nullptr},
    {"--web", "-w", true, "all, new or none", false, nullptr},
    {"--trace", "-t", true, "0, 1, 2 or 3", false, nullptr},
    {"--system-flag", nullptr, true, "1 to 999", true, nullptr},
    {"--double-byte", nullptr, true, "932, 936, 949 or 950", false, nullptr},
    {"--extra-key", nullptr, true, "NN=TEXT, NN 01 to 24, TEXT up to 10 characters", false, nullptr},
    {"--design-screens", nullptr, true, "a painter script", false, &kDesign},
    {"--design-reports", nullptr, true, "a painter script", false, &kDesign},
};

const Option* findOption(const std::string& arg)
{
    for (const Option& o : kOptions)
        if (arg == o.longName || (o.shortName && arg == o.shortName))
            return &o;
    return nullptr;
}

// Arguments the tool cannot run a job with: the reason, then the usage.
int refuse(const std::string& why)
{
    std::fprintf(stderr, "dqov: %s\n", why.c_str());
    usage(stderr);
    return kCouldNotRun;
}

// What a run driver result other than 0 means for the user.
std::string driverFailure(int32_t result)
{
    switch (result) {
    case DC_P31O2_NOT_RESOLVED:
        return "The job could not run: its process, function or component was not found in the repository, or "
               "the request named none (see the messages above).";
    case DC_P31O2_PREPARE_FAILED: return "The job could not run: its work areas could not be prepared.";
    case DC_P31O2_SOURCE_FAILED: return "The job could not run: the source of its object could not be loaded.";
    case DC_P31O2_OUTPUT_FAILED:
        return "The job could not run: its generated files could not be read or written (see the messages above); "
               "nothing of it was kept.";
    default: return "The job could not run (run driver result " + std::to_string(result) + ").";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // (in place already: see atStartOfProcess; a program that does not run
    // the list puts it in place here)
    catchInterrupts();
    prepareForNoStorage();
    DosSetExitHook(fatalEndOutsideTheJob);
    bool generate = false, csharp = false, zoph2 = false;
    std::string component, root, repository, partition = "DEM", language = "ENG", web = "new", trace, script;
    uint32_t pageBits = 0;
    char design = ' ';
    std::vector<int> systemFlags;
    unsigned long doubleByte = 0;
    std::string extraKey;
    std::string names[2];
    int positional = 0;
    std::vector<std::string> given;    // the options given once, by their long names
    std::vector<const Slot*> groups;  // the groups of excluding options one of which was given
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            usage(stdout);
            return kClean;
        }
        const Option* option = findOption(a);
        if (!option) {
            if (!a.empty() && a[0] == '-')
                return refuse("unknown option " + a);
            if (positional == 2)
                return refuse("one argument too many: " + a + " (a job names a PROCESS and a FUNCTION)");
            names[positional++] = a;
            continue;
        }
        // an option given twice, or after one it excludes, would be taken
        // last-wins without a word
        if (!option->repeatable) {
            if (std::find(given.begin(), given.end(), option->longName) != given.end())
                return refuse(std::string("option ") + option->longName + " is given twice");
            given.push_back(option->longName);
        }
        if (option->slot) {
            if (std::find(groups.begin(), groups.end(), option->slot) != groups.end())
                return refuse(std::string("option ") + option->longName + " follows " + option->slot->followed +
                              " (" + option->slot->why + ")");
            groups.push_back(option->slot);
        }
        std::string value;
        if (option->takesValue) {
            if (i + 1 >= argc)
                return refuse(std::string("option ") + option->longName + " needs a value");
            value = argv[++i];
        }
        const std::string o = option->longName;
        bool ok = true;
        if (o == "--generate") {
            generate = true;
        } else if (o == "--csharp") {
            csharp = true;
        } else if (o == "--zoph2") {
            zoph2 = true;
        } else if (o == "--check") {
            generate = false;
        } else if (o == "--html") {
            pageBits |= 1u << 13;
        } else if (o == "--xml") {
            pageBits |= 1u << 14;
        } else if (o == "--component") {
            component = value;
        } else if (o == "--root") {
            root = value;
        } else if (o == "--repository") {
            repository = value;
        } else if (o == "--partition") {
            partition = value;
        } else if (o == "--language") {
            language = value;
        } else if (o == "--web") {
            web = value;
            ok = web == "all" || web == "new" || web == "none";
        } else if (o == "--trace") {
            trace = value;
            ok = trace.size() == 1 && trace[0] >= '0' && trace[0] <= '3';
        } else if (o == "--system-flag") {
            ok = !value.empty() && value.size() <= 3 && value.find_first_not_of("0123456789") == std::string::npos &&
                 std::stoi(value) >= 1 && std::stoi(value) <= FFC_SYSTEM_FLAG_COUNT;
            if (ok)
                systemFlags.push_back(std::stoi(value));
        } else if (o == "--double-byte") {
            ok = value == "932" || value == "936" || value == "949" || value == "950";
            if (ok)
                doubleByte = std::stoul(value);
        } else if (o == "--extra-key") {
            extraKey = value;
            ok = extraKey.size() >= 4 && extraKey.size() <= 13 && extraKey[2] == '=' &&
                 extraKey.substr(0, 2) >= "01" && extraKey.substr(0, 2) <= "24" &&
                 extraKey.find_first_not_of("0123456789") == 2;
        } else if (o == "--design-screens" || o == "--design-reports") {
            design = o == "--design-screens" ? 'S' : 'R';
            script = value;
        }
        if (!ok)
            return refuse(std::string("unusable value ") + value + " for option " + o + " (" + option->values + ")");
    }
    if (!component.empty() && positional != 0)
        return refuse("--component names the object: no PROCESS or FUNCTION is given with it");
    if (component.empty() && positional == 0)
        return refuse("no PROCESS and FUNCTION given");
    if (component.empty() && positional == 1)
        return refuse("no FUNCTION given after the process " + names[0]);
    // options that only a generation carries out would do nothing
    for (const char* needsGenerate : {"--csharp", "--html", "--xml"})
        if (!generate && std::find(given.begin(), given.end(), needsGenerate) != given.end()) {
            std::fprintf(stderr, "dqov: %s asks for generated output; it needs --generate\n", needsGenerate);
            return kCouldNotRun;
        }
    if (partition.size() != 3 || language.empty() || language.size() > 4) {
        std::fprintf(stderr, "dqov: the partition takes 3 characters and the language 1 to 4\n");
        return kCouldNotRun;
    }

    FFC_Set_Run_Mode(FFC_RUN_MODE_TOOLS);
    prepareJobHeap();
    std::string sample = sampleDir();
    if (root.empty())
        root = std::getenv("DQOV_ENV_ROOT") ? std::getenv("DQOV_ENV_ROOT") : sample + "/root";
    if (repository.empty())
        repository = std::getenv("DQOV_REPOSITORY") ? std::getenv("DQOV_REPOSITORY") : sample + "/repository.db";
    if (DosSetEnvironmentRoot(root.c_str()) != 0) {
        // for want of memory the root could not be looked at: not a root
        // that does not exist
        if (DosQueryOutOfStorage() != 0)
            endWithoutStorage();
        toolsLine(1, "The environment root " + root + " does not exist.");
        closingLine(kCouldNotRun, 0, 0, "The job could not run: it has no environment root.");
        return kCouldNotRun;
    }
    if (SSQL_sConnect(repository.c_str()) != SSQL_RC_OK) {
        // a lock held too long names the repository and the time waited
        toolsLine(1, SSQL_fLockNotGranted() ? std::string(SSQL_pszLastError()) + "."
                                            : "The repository " + repository + " cannot be opened: " + SSQL_pszLastError());
        // for want of memory: the out-of-storage message and closing line
        if (DosQueryOutOfStorage() != 0)
            endWithoutStorage();
        closingLine(kCouldNotRun, 0, 0, "The job could not run: its repository could not be opened.");
        return kCouldNotRun;
    }

    takeStorageMessage();

    FFC_SYSTEM_DEFINITION sys;
    FFC_InitToolsSystemDefinition(&sys, partition.c_str(), language.c_str());
    // The job's language is the one the web generation writes for.
    FFC_LANGUAGE_ENTRY generationLanguage{};
    std::snprintf(generationLanguage.szLanguage, sizeof generationLanguage.szLanguage, "%s", language.c_str());
    generationLanguage.ulFlags = 1;
    sys.usLanguageCount = 1;
    sys.pLanguages = &generationLanguage;
    if (!trace.empty()) {
        sys.QV_ITRO = 1;
        sys.QV_ITRL = trace[0] - '0';
    }
    for (int flag : systemFlags)
        sys.acSystemFlags[flag - 1] = 'Y';
    if (doubleByte != 0) {
        // the services library counts and shifts text in the job's code page
        SSNLS_SetCodePage(doubleByte);
        sys.lDoubleByte = 1;
    }

    int32_t errors = 0, warnings = 0;
    FFC_RUN_REQUEST rq{};
    rq.pSystemDefinition = &sys;
    rq.pszProcess = component.empty() ? names[0].c_str() : component.c_str();
    rq.pszFunction = component.empty() ? names[1].c_str() : "*COMP";
    rq.cOption = generate ? 'G' : 'C';
    rq.cCSharp = csharp ? 'Y' : 'N';
    rq.cZoph2 = zoph2 ? 'Y' : 'N';
    rq.options.ulWebMode = web == "all" ? 3 : web == "new" ? 1 : 0;
    rq.options.ulOptionBits = pageBits;
    rq.sRunMode = FFC_RUN_MODE_TOOLS;
    rq.plErrors = &errors;
    rq.plWarnings = &warnings;
    painter::DesignSession session;
    if (design != ' ') {
        std::string error;
        if (!session.load(script, design, error)) {
            toolsLine(1, error);
            SSQL_Disconnect();
            closingLine(kCouldNotRun, 0, 0, "The job could not run: its painter script could not be read.");
            return kCouldNotRun;
        }
        session.prepare(sys, rq, toolsLine);
    }
    if (!extraKey.empty()) {
        sys.cExtraKey = 'Y';
        std::memcpy(sys.acExtraKeyNumber, extraKey.data(), 2);
        std::memset(sys.acExtraKeyText, ' ', sizeof sys.acExtraKeyText);
        std::memcpy(sys.acExtraKeyText, extraKey.data() + 3, extraKey.size() - 3);
    }
    DosSetExitHook(closingLineOfAFatalEnd);
    // (the entry point lets no exception out: a failed allocation that no
    // step caught ends the job through its fatal path inside it)
    const int32_t result = dc_p31o2(&rq);
    g_jobKept.store(generate && result == 0);
    bool storageAfterCommit = false;
    if (DosQueryOutOfStorage() != 0) {
        // a job that ran out of storage never ends as though it had not.
        // A generation that ended well had committed before the failure
        // (its commit stops a job whose allocation failed): it says so.
        // Any other was undone through its fatal path inside the job (a
        // check-only job, which commits nothing, too), or, where that path
        // found no memory either, is left to the next job to settle.
        if (!(generate && result == 0))
            endWithoutStorage();
        storageAfterCommit = true;
        if (!g_storageShown.exchange(true))
            writeRaw(g_storageLine);
    }
    if (design != ' ')
        session.finish();
    SSQL_Disconnect();
    DosSetExitHook(fatalEndOutsideTheJob);

    int status = errors == 0 ? kClean : kErrors;
    std::string why;
    if (result != 0) {
        status = kCouldNotRun;
        why = driverFailure(result);
    } else if (storageAfterCommit) {
        status = kCouldNotRun;
        why = "The job ran out of storage after its commit: what it generated was kept.";
    } else if (session.failed()) {
        status = kCouldNotRun;
        why = "The design session ended early; nothing of it was kept.";
    }
    closingLine(status, errors, warnings, why);
    return status;
}
