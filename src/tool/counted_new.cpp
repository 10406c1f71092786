// The tool's operator new in builds made for the tests where the library
// keeps no allocator of its own (the sanitizer build): every block of the
// process is counted, so that the allocation the tests name fails as one
// the system refused (the new handler is called, and the caller gets no
// memory). Elsewhere the library's allocator does the same and this file
// is empty.
#if DQOV_TEST_HOOKS && defined(DQOV_TOOL_COUNTED_NEW)

#include <cstdlib>
#include <new>

#include "platform/dqoz/dqoz.h"

namespace {

void* allocateOrNull(std::size_t bytes)
{
    if (DosAllocationFailsNow())
        return nullptr;
    return std::malloc(bytes != 0 ? bytes : 1);
}

void* allocate(std::size_t bytes)
{
    for (;;) {
        if (void* block = allocateOrNull(bytes))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void* allocateNoThrow(std::size_t bytes) noexcept
{
    try {
        return allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t bytes)
{
    return allocate(bytes);
}
void* operator new[](std::size_t bytes)
{
    return allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    return allocateNoThrow(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    return allocateNoThrow(bytes);
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

#endif
