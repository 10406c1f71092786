/*
** DosExit and its replaceable exit hook, the interruption mark and the
** mark of a failed allocation.
**
** Every fatal end of the library comes here. Tests install a hook that throws
** so that fatal paths can be followed in-process; the default hook ends the
** process at once, after flushing the C streams so that the fatal text that
** was just shown is not lost.
*/
#include "platform/dqoz/dqoz.h"
#include "platform/dqoz/dqoz_edge.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>

#ifdef DQOV_COVERAGE
// gcc's coverage run-time: writes the counts gathered so far.
extern "C" void __gcov_dump(void);
#endif

namespace {

std::atomic<DQOZ_EXIT_HOOK> g_exitHook{nullptr};

std::atomic<int> g_interrupt{0};
std::atomic<int> g_outOfStorage{0};
// The memory handed back when an allocation fails: pages mapped for it
// alone, so that unmapping them gives the room back to the process whatever
// the allocators keep (constant-initialised: a program may set it aside
// before the library's initialisation). One at a time: a program sets it
// aside once, at its start.
std::atomic<void*> g_storageReserve{nullptr};
std::atomic<size_t> g_storageReserveBytes{0};
// The text of the first exception that reached the edge of a C call.
char g_edgeFailure[256];
std::atomic<bool> g_edgeFailureNoted{false};  // taken by the first to note one
std::atomic<bool> g_edgeFailureSet{false};    // its text is complete

void letGo(void* reserve, size_t bytes)
{
    if (reserve != nullptr)
        ::munmap(reserve, bytes);
}

// The handler of an exception that nothing caught, in the C++ run time the
// library was linked with (a release build keeps its own, which no program
// that loads the library can reach; elsewhere it is the process's, and the
// handler in place before goes on being asked). A failed allocation ends
// the process through DosExit, whose hook tells the user; anything else is
// left to the handler before.
std::terminate_handler g_previousTerminate = nullptr;

[[noreturn]] void terminateOutOfStorage()
{
    if (g_outOfStorage.load() != 0)
        DosExit(DQOZ_EXIT_OUT_OF_STORAGE, 0);
    if (g_previousTerminate != nullptr)
        g_previousTerminate();
    std::abort();
}

[[gnu::constructor]] void handleWhatNothingCaught()
{
    g_previousTerminate = std::set_terminate(terminateOutOfStorage);
}

static_assert(std::atomic<int>::is_always_lock_free, "the interruption mark is set inside signal handlers");

/* Status of a job that could not run. */
constexpr int kCouldNotRun = 2;

/* Ends the process. A result of 0 would tell the shell that the job
** succeeded, yet the library only exits on fatal ends, where the job could
** not run; so 0, and results that an exit status cannot carry, end with
** status 2. */
[[noreturn]] void DefaultExit(unsigned long, unsigned long ulResult)
{
    std::fflush(nullptr);
#ifdef DQOV_COVERAGE
    // _Exit skips the exit handlers that would write the coverage counts.
    __gcov_dump();
#endif
    int status = static_cast<int>(ulResult & 0xFFUL);
    if (status == 0 || ulResult > 0xFFUL)
        status = kCouldNotRun;
    std::_Exit(status);
}

}  // namespace

namespace {

// What the exit hook of the tests threw last, which the edges of C calls
// let by (dqoz_edge.h): the end it stands for may not be taken for a
// failure. Kept for the process, not per thread: storage of a thread that
// has to be destroyed with it is registered at its first use, and where
// that use comes when no memory is left the system ends the process.
std::mutex g_exitMutex;
std::exception_ptr g_exitException;

}  // namespace

bool dqoz::IsExitException() noexcept
{
    std::lock_guard lock(g_exitMutex);
    return g_exitException && std::current_exception() == g_exitException;
}

extern "C" void DosExit(unsigned long ulAction, unsigned long ulResult)
{
    DQOZ_EXIT_HOOK hook = g_exitHook.load();
    if (hook != nullptr) {
        try {
            hook(ulAction, ulResult);  // may throw; that leaves DosExit
        } catch (...) {
            {
                std::lock_guard lock(g_exitMutex);
                g_exitException = std::current_exception();
            }
            throw;
        }
    }
    DefaultExit(ulAction, ulResult);
}

extern "C" DQOZ_EXIT_HOOK DosSetExitHook(DQOZ_EXIT_HOOK pfnHook)
{
    return g_exitHook.exchange(pfnHook);
}

extern "C" void DosNoteInterrupt(int iSignal)
{
    g_interrupt.store(iSignal != 0 ? iSignal : -1);
}

extern "C" int DosQueryInterrupt(void)
{
    return g_interrupt.load();
}

extern "C" void DosNoteOutOfStorage(void)
{
    g_outOfStorage.store(1);
    letGo(g_storageReserve.exchange(nullptr), g_storageReserveBytes.load());
}

extern "C" int DosKeepStorageReserve(size_t ulBytes)
{
    letGo(g_storageReserve.exchange(nullptr), g_storageReserveBytes.load());
    void* reserve = ulBytes != 0 ? ::mmap(nullptr, ulBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                 : MAP_FAILED;
    if (reserve == MAP_FAILED)
        return 0;
    g_storageReserveBytes.store(ulBytes);
    g_storageReserve.store(reserve);
    return 1;
}

extern "C" int DosQueryOutOfStorage(void)
{
    return g_outOfStorage.load();
}

extern "C" void DosNoteEdgeFailure(const char* pszWhat)
{
    if (g_edgeFailureNoted.exchange(true))
        return;
    std::snprintf(g_edgeFailure, sizeof g_edgeFailure, "%s", pszWhat != nullptr && *pszWhat ? pszWhat : "a failure");
    g_edgeFailureSet.store(true);
}

extern "C" const char* DosQueryEdgeFailure(void)
{
    return g_edgeFailureSet.load() ? g_edgeFailure : "";
}

#if DQOV_TEST_HOOKS
namespace {

// The allocations counted so far, and the one that fails (0: none, and
// none is counted). The setting is read once, at the first allocation (the
// first allocations come before main); the tests move it with
// DosFailAllocationAfter.
std::atomic<unsigned long long> g_allocations{0};

std::atomic<unsigned long long>& failingAllocation()
{
    static std::atomic<unsigned long long> at{[] {
        const char* text = std::getenv("DQOV_ALLOC_FAIL_AT");
        return text != nullptr ? std::strtoull(text, nullptr, 10) : 0ULL;
    }()};
    return at;
}

}  // namespace

/* Counts every allocation asked of the allocators; allocates nothing. */
extern "C" int DosAllocationFailsNow(void)
{
    static std::atomic<unsigned long long>& failAt = failingAllocation();
    const unsigned long long at = failAt.load(std::memory_order_relaxed);
    if (at == 0)
        return 0;
    return g_allocations.fetch_add(1) + 1 == at ? 1 : 0;
}

extern "C" void DosFailAllocationAfter(unsigned long long ullCount)
{
    failingAllocation().store(ullCount == 0 ? 0 : g_allocations.load() + ullCount);
}

extern "C" unsigned long long DosAllocationCount(void)
{
    return g_allocations.load();
}

extern "C" void DosForgetOutOfStorage(void)
{
    g_outOfStorage.store(0);
    g_edgeFailureSet.store(false);
    g_edgeFailureNoted.store(false);
}
#endif

namespace dqoz {

namespace {

/* The allocation the tests name fails as one the system refused. */
bool refusedForTheTests()
{
#if DQOV_TEST_HOOKS
    return DosAllocationFailsNow() != 0;
#else
    return false;
#endif
}

void* noted(void* block, size_t size)
{
    if (block == nullptr && size != 0)
        DosNoteOutOfStorage();
    return block;
}

}  // namespace

void* Calloc(size_t count, size_t size)
{
    return noted(refusedForTheTests() ? nullptr : std::calloc(count, size), count * size);
}

void* Malloc(size_t size)
{
    return noted(refusedForTheTests() ? nullptr : std::malloc(size), size);
}

void* Realloc(void* block, size_t size)
{
    return noted(refusedForTheTests() ? nullptr : std::realloc(block, size), size);
}

void* MapPages(size_t size)
{
    void* block = refusedForTheTests()
                      ? MAP_FAILED
                      : ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return noted(block == MAP_FAILED ? nullptr : block, size);
}

void UnmapPages(void* block, size_t size)
{
    if (block != nullptr)
        ::munmap(block, size);
}

}  // namespace dqoz
