// Named in-memory lists of a job, anchored in the run context.
// The qvrmm functions are entry points of the library: nothing leaves
// them but their results (dqoz_edge.h).
#include "dqov/runcontrol/named_lists.h"

#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dqoz/dqoz_edge.h"
#include "runcontrol/rc_internal.h"

// Every list of a context lives in one anchor. The first qvrmm1 call on that context makes it, and
// QVRMM_FreeAll deletes it together with all its lists. Each list is stored under its trimmed
// name.
struct FFC_LIST_ANCHOR {
    struct List {
        // 'F' and 'R' lists get a zeroed block of elementSize times capacity bytes when they are
        // made. 'V' and 'M' lists keep each entry on its own in slots.
        char type = 'F';
        // For 'F' this is the exact length of every entry; for 'V' and 'M' it is the most bytes an
        // entry may hold.
        uint16_t elementSize = 0;
        uint16_t capacity = 0;
        // The largest entry number put since the list was made or emptied by qvrmm4. A put with
        // number 0 goes to highest + 1.
        uint16_t highest = 0;
        std::vector<unsigned char> block;  // 'F' entries, 'R' raw block
        // Tells an 'F' entry that was put from one never put, since the block is zeroed either
        // way. A get of an unput entry answers QVRMM_EMPTY.
        std::vector<bool> used;            // 'F' slots stored
        // 'V', 'M': entries up to the highest one stored (a list of 65,000
        // possible entries costs nothing until they are put)
        std::vector<std::optional<std::vector<unsigned char>>> slots;
    };
    // std::less<> lets findList search with a string_view, so a look-up builds no std::string.
    std::map<std::string, List, std::less<>> lists;  // found by a view of the name
    // A message queue found to have no list, until a list is made: a job
    // empties its queue before each command and mostly queues nothing.
    bool missingKnown = false;
    // The queue name is held only up to the 10 bytes of missingQueue; NoteQueueListMissing records
    // no longer name.
    uint8_t missingLength = 0;
    char missingQueue[10] = {};
};

namespace {

// The list name as stored: at most 30 characters, trailing blanks dropped.
std::string listName(const char* name)
{
    // strnlen bounds the scan, so the name need not end in a NUL. For example, "PAY   " with no
    // NUL in its 30 bytes is stored as "PAY".
    return rc::Trimmed(name, QVRMM_NAME_LEN);
}

// The same name seen in place, for look-ups that make no copy.
std::string_view listKey(const char* name)
{
    // Trims exactly as listName does, so a name finds the list it was stored under.
    size_t n = strnlen(name, QVRMM_NAME_LEN);
    while (n > 0 && name[n - 1] == ' ')
        --n;
    return {name, n};
}

// The pointer is into a map node. It stays valid until that list is erased by qvrmm5,
// QVRMM_sDeleteList or QVRMM_FreeAll.
FFC_LIST_ANCHOR::List* findList(FFC_CONTEXT* ctx, const char* name)
{
    if (!ctx || !ctx->pListAnchor || !name)
        return nullptr;
    auto it = ctx->pListAnchor->lists.find(listKey(name));
    return it == ctx->pListAnchor->lists.end() ? nullptr : &it->second;
}

bool variable(char type)
{
    return type == 'V' || type == 'M';
}

}  // namespace

extern "C" {

// Makes a list; *size and *count must both be above zero. Only an 'R' list hands out its block.
// That block stays where it is until the list is deleted, since nothing resizes it.
int16_t qvrmm1(FFC_CONTEXT* ctx, char type, const char* name, uint16_t* size, uint16_t* count, void** block)
{
    return dqoz::DosAtEdge(int16_t{QVRMM_NO_STORAGE}, [&]() -> int16_t {
        // Cleared first, so every result other than a newly made 'R' list leaves *block null.
        if (block)
            *block = nullptr;
        if (!ctx || !name || !size || !count)
            return QVRMM_NOT_FOUND;
        if (type != 'F' && type != 'V' && type != 'M' && type != 'R')
            return QVRMM_WRONG_TYPE;
        if (*size == 0 || *count == 0)
            return QVRMM_WRONG_TYPE;
        try {
            // release hands the anchor to the raw pointer of the context, and QVRMM_FreeAll takes
            // it back. A failed allocation here throws bad_alloc, which is answered below.
            if (!ctx->pListAnchor)
                ctx->pListAnchor = std::make_unique<FFC_LIST_ANCHOR>().release();
            std::string key = listName(name);
            // A name already in use answers QVRMM_EXISTS and leaves that list as it was.
            if (ctx->pListAnchor->lists.count(key))
                return QVRMM_EXISTS;
            FFC_LIST_ANCHOR::List list;
            list.type = type;
            list.elementSize = *size;
            list.capacity = *count;
            if (type == 'F' || type == 'R')
                list.block.assign(static_cast<size_t>(*size) * *count, 0);
            if (type == 'F')
                list.used.assign(*count, false);
            auto& stored = ctx->pListAnchor->lists.emplace(key, std::move(list)).first->second;
            // A list made now may be the one a remembered queue lacked, so the memo is dropped.
            ctx->pListAnchor->missingKnown = false;
            if (type == 'R' && block)
                *block = stored.block.data();
        } catch (const std::bad_alloc&) {
            return QVRMM_NO_STORAGE;
        }
        return QVRMM_OK;
    });
}

// Empties a 'V' or 'M' list and frees its entries. The next append goes to entry 1; capacity and
// element size stay as they were.
int16_t qvrmm4(FFC_CONTEXT* ctx, const char* name)
{
    return dqoz::DosAtEdge(int16_t{QVRMM_NO_STORAGE}, [&]() -> int16_t {
        auto* list = findList(ctx, name);
        if (!list)
            return QVRMM_NOT_FOUND;
        if (!variable(list->type))
            return QVRMM_WRONG_TYPE;
        list->slots.clear();
        list->highest = 0;
        return QVRMM_OK;
    });
}

// Deletes every list whose name begins with the part of name before its first blank (at most
// QVRMM_NAME_LEN - 1 characters), and answers how many went. For example, "AB  " deletes "AB" and
// "ABC" but not "A". A name that starts with a blank gives an empty prefix, and every name begins
// with that.
int16_t qvrmm5(FFC_CONTEXT* ctx, const char* name)
{
    return dqoz::DosAtEdge(int16_t{0}, [&]() -> int16_t {
        if (!ctx || !ctx->pListAnchor || !name)
            return 0;
        size_t n = strnlen(name, QVRMM_NAME_LEN - 1);
        const void* blank = std::memchr(name, ' ', n);
        if (blank)
            n = static_cast<size_t>(static_cast<const char*>(blank) - name);
        std::string prefix(name, n);
        int16_t deleted = 0;
        auto& lists = ctx->pListAnchor->lists;
        // The map is ordered, so the names with the prefix lie together from lower_bound on. The
        // loop ends at the first name that does not share the prefix, and erase answers the next
        // node.
        for (auto it = lists.lower_bound(prefix); it != lists.end() && it->first.compare(0, n, prefix) == 0;) {
            it = lists.erase(it);
            /* every list of the prefix goes; the count answered stops at its
               16-bit most rather than wrap to a negative result code */
            if (deleted < INT16_MAX)
                ++deleted;
        }
        return deleted;
    });
}

int16_t QVRMM_sDeleteList(FFC_CONTEXT* ctx, const char* name)
{
    if (!ctx || !ctx->pListAnchor || !name)
        return QVRMM_NOT_FOUND;
    // Only the exact trimmed name is deleted; erase answers 1 or 0.
    return ctx->pListAnchor->lists.erase(listName(name)) ? QVRMM_OK : QVRMM_NOT_FOUND;
}

// With *number 0 the entry is appended after the highest one, and *number then answers the number
// used.
int16_t QVRMM_sPutEntry(FFC_CONTEXT* ctx, const char* name, uint16_t* number, const void* entry, uint16_t* length)
{
    auto* list = findList(ctx, name);
    if (!list)
        return QVRMM_NOT_FOUND;
    if (list->type == 'R')
        return QVRMM_WRONG_TYPE;
    if (!number || !entry)
        return QVRMM_NOT_FOUND;
    // The sum wraps in uint16_t: with highest at 65535, an append gives 0, which is refused as
    // QVRMM_CAPACITY.
    uint16_t n = *number == 0 ? static_cast<uint16_t>(list->highest + 1) : *number;
    if (n == 0 || n > list->capacity)
        return QVRMM_CAPACITY;
    if (list->type == 'F') {
        // An 'F' entry is always elementSize bytes taken from entry; length is not read.
        std::memcpy(list->block.data() + static_cast<size_t>(n - 1) * list->elementSize, entry, list->elementSize);
        list->used[n - 1] = true;
    } else {
        // A null length stores a full-size entry. Length 0 stores an empty entry, which still
        // counts as put.
        uint16_t len = length ? *length : list->elementSize;
        if (len > list->elementSize)
            return QVRMM_TOO_LONG;
        try {
            auto* p = static_cast<const unsigned char*>(entry);
            // Slots grow only up to the number put. A first put at 5 makes five slots, leaving 1
            // to 4 empty; a get of those answers QVRMM_EMPTY.
            if (list->slots.size() < n)
                list->slots.resize(n);
            list->slots[n - 1].emplace(p, p + len);
        } catch (const std::bad_alloc&) {
            return QVRMM_NO_STORAGE;
        }
    }
    // Overwriting a lower entry leaves highest where it was.
    if (n > list->highest)
        list->highest = n;
    *number = n;
    return QVRMM_OK;
}

// *number must name an entry from 1 to capacity; 0 does not mean the next one. With entry null
// only *length is answered, so a caller can learn the size of a 'V' or 'M' entry before reading
// it.
int16_t QVRMM_sGetEntry(FFC_CONTEXT* ctx, const char* name, uint16_t* number, void* entry, uint16_t* length)
{
    auto* list = findList(ctx, name);
    if (!list)
        return QVRMM_NOT_FOUND;
    if (list->type == 'R')
        return QVRMM_WRONG_TYPE;
    if (!number || *number == 0 || *number > list->capacity)
        return QVRMM_CAPACITY;
    uint16_t n = *number;
    if (list->type == 'F') {
        if (!list->used[n - 1])
            return QVRMM_EMPTY;
        if (entry)
            std::memcpy(entry, list->block.data() + static_cast<size_t>(n - 1) * list->elementSize, list->elementSize);
        if (length)
            *length = list->elementSize;
        return QVRMM_OK;
    }
    // slots may be shorter than capacity; a number past its end was never put.
    if (n > list->slots.size() || !list->slots[n - 1])
        return QVRMM_EMPTY;
    const auto& slot = list->slots[n - 1];
    // data() of an empty vector may be null, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (entry && !slot->empty())
        std::memcpy(entry, slot->data(), slot->size());
    if (length)
        *length = static_cast<uint16_t>(slot->size());
    return QVRMM_OK;
}

// Answers 0 both for an unknown list and for a list with nothing put.
uint16_t QVRMM_usHighestEntry(FFC_CONTEXT* ctx, const char* name)
{
    auto* list = findList(ctx, name);
    return list ? list->highest : 0;
}

void QVRMM_FreeAll(FFC_CONTEXT* ctx)
{
    if (!ctx)
        return;
    // The anchor and every list in it are deleted when owned goes out of scope, and a null anchor
    // deletes nothing. Blocks handed out by qvrmm1 are deleted with them.
    std::unique_ptr<FFC_LIST_ANCHOR> owned(ctx->pListAnchor);
    // Cleared so that the next qvrmm1 makes a fresh anchor.
    ctx->pListAnchor = nullptr;
}

}  // extern "C"

// With no anchor no list exists, so every queue is missing. Otherwise only the one remembered
// queue, compared byte for byte, is missing. ctx must not be null.
bool rc::QueueListKnownMissing(const FFC_CONTEXT* ctx, std::string_view queue)
{
    const FFC_LIST_ANCHOR* anchor = ctx->pListAnchor;
    if (!anchor)
        return true;
    return anchor->missingKnown && queue.size() == anchor->missingLength &&
           std::memcmp(queue.data(), anchor->missingQueue, queue.size()) == 0;
}

void rc::NoteQueueListMissing(FFC_CONTEXT* ctx, std::string_view queue)
{
    FFC_LIST_ANCHOR* anchor = ctx->pListAnchor;
    // Without an anchor there is nothing to record, since QueueListKnownMissing already answers
    // true. Only one memo is kept, so a new queue replaces the last.
    if (!anchor || queue.size() > sizeof anchor->missingQueue)
        return;
    std::memcpy(anchor->missingQueue, queue.data(), queue.size());
    anchor->missingLength = static_cast<uint8_t>(queue.size());
    anchor->missingKnown = true;
}
