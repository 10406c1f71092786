// User DLL definitions: the file "x_usedll.dat" of the product source
// directory names DLLs (DLLNAM=, DLLALS=) and their entries (ENTNAM=,
// ENTALS=, ENTSKL=); lines starting with '*' are comments. Built-in
// functions of kind 'D' are called through these entries.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <set>
#include <string>

#include "dqov/runcontrol/definitions.h"
#include "dqov/runcontrol/fatal.h"
#include "platform/dqoz/dqoz.h"

namespace {

std::string trim(std::string s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Quotes stripped, upper-cased, trailing blanks dropped.
std::string normalised(const char* text)
{
    std::string s = text ? text : "";
    s.erase(std::remove(s.begin(), s.end(), '\''), s.end());
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

bool sameName(const char* stored, const std::string& wanted)
{
    return normalised(stored) == wanted;
}

// The value into a field of size bytes; true when it was cut to fit.
bool copyField(char* field, size_t size, const std::string& value)
{
    std::snprintf(field, size, "%s", value.c_str());
    return value.size() >= size;
}

bool identifierPart(const char* name)
{
    for (const char* c = name; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '_')
            return false;
    return *name != '\0';
}

void routineName(const char* dll, const USEDLL_ENTRY& entry, char* routine)
{
    std::snprintf(routine, USEDLL_ROUTINE_MAX, "X_%s%s", dll, entry.szName);
}

// The host path of the file; "" where it cannot be there (a folder on the
// way is missing), and why in `refused` where its path is refused (it leads
// outside the root): such a file is there but cannot be read.
std::string hostPath(const std::string& directory, const std::string& file, std::string* refused = nullptr)
{
    std::string path = directory + file;
    std::string host;
    if (const unsigned long rc = dqoz::MapPath(path, host); rc != 0) {
        if (rc == DQOZ_ERROR_NOT_ENOUGH_MEMORY)
            FFC_StopWhenInterrupted();  // no memory to map it: the job ends so
        if (refused != nullptr && rc != DQOZ_ERROR_FILE_NOT_FOUND && rc != DQOZ_ERROR_PATH_NOT_FOUND)
            *refused = DosGetLastErrorText();
        return {};
    }
    return host;
}

// The text of the file as a job read it: the checker and the generator of
// one job each read it, and the job's file work has changed nothing that
// could touch it in between when its state is the same.
struct KeptText {
    unsigned long state = 0;  // dqoz::FileWorkState() when read; 0: nothing kept
    std::string root;         // the environment root then
    std::string directory;
    bool found = false;
    std::string text;
};

std::mutex g_keptMutex;
KeptText g_kept;

// The directory with '/' for '\\' and a run of separators as one: two
// spellings the same here map to one host path (the checker's root ends in
// a separator, and it adds one of its own).
std::string sameDirectory(const char* directory)
{
    std::string d;
    for (const char* p = directory; *p; ++p) {
        const char c = *p == '\\' ? '/' : *p;
        if (c != '/' || d.empty() || d.back() != '/')
            d += c;
    }
    return d;
}

// A file of user DLLs or of their skeletons that is there but cannot be
// read (not a regular file, a failed read) ends the job naming it: taking
// it for no file would drop the user DLLs from what the job generates.
[[noreturn]] void unreadable(const std::string& name, const std::string& why)
{
    FFC_Fatal_Error(("The file " + name + " cannot be read: " + why + ".").c_str());
}

// The file's text in text; false when there is no file to read.
bool readText(const char* directory, std::string& text)
{
    std::string failed;
    unsigned long state = dqoz::FileWorkState();
    const std::string same = sameDirectory(directory);
    char root[4096];
    if (state != 0 && DosQueryEnvironmentRoot(root, sizeof root) != 0)
        state = 0;  // nothing kept without a root (the read says why it fails)
    {
        std::lock_guard lock(g_keptMutex);
        if (state == 0 || g_kept.state != state || g_kept.root != root || g_kept.directory != same) {
            std::string refused;
            const std::string host = hostPath(directory, "x_usedll.dat", &refused);
            g_kept = KeptText{};
            const int err = host.empty() ? ENOENT : dqoz::ReadWholeFile(host, g_kept.text);
            g_kept.found = err == 0;
            if (!refused.empty())
                failed = refused;
            else if (err != 0 && err != ENOENT && err != ENOTDIR)
                failed = DosGetLastErrorText();
            else if (state != 0) {
                g_kept.state = state;
                g_kept.root = root;
                g_kept.directory = same;
            }
        }
        text = g_kept.text;
        if (failed.empty())
            return g_kept.found;
    }
    unreadable(std::string(directory) + "x_usedll.dat", failed);
}

// The next line of text from at on, as std::getline takes it: up to a
// '\n' (not kept), or the rest of the text when it ends without one; false
// at the end of the text.
bool nextLine(const std::string& text, size_t& at, std::string& line)
{
    if (at >= text.size())
        return false;
    size_t end = text.find('\n', at);
    if (end == std::string::npos)
        end = text.size();
    line.assign(text, at, end - at);
    at = end + 1;
    return true;
}

// A record with room for 256 entries (85 KB): only its head is cleared
// here, an entry when it is taken, so the room no entry takes is never
// touched. It is mapped on its own, so that those pages stay out of the
// job's memory even where the heap's pages are faulted in ahead of use.
// Null where the pages are refused (noted as a failed allocation: the job
// ends with the out-of-storage message).
USEDLL_RECORD* newRecord()
{
    void* at = dqoz::MapPages(sizeof(USEDLL_RECORD));
    if (at == nullptr)
        return nullptr;
    auto* r = new (at) USEDLL_RECORD;
    std::memset(r, 0, offsetof(USEDLL_RECORD, aEntries));
    r->pNext = nullptr;
    return r;
}

// A list cut short would drop user DLLs from what the job generates: the
// job, whose allocation failed, ends here with the out-of-storage message.
USEDLL_RECORD* noStorage(USEDLL_RECORD** anchor)
{
    USEDLL_FreeList(anchor);
    FFC_StopWhenInterrupted();
    return nullptr;
}

}  // namespace

extern "C" {

USEDLL_RECORD* USEDLL_pReadFile(const char* directory, USEDLL_RECORD** anchor)
{
    if (!anchor)
        return nullptr;
    *anchor = nullptr;
    if (!directory)
        return nullptr;
    std::string text;
    if (!readText(directory, text))
        return nullptr;  // no file: no user DLLs
    size_t at = 0;
    USEDLL_RECORD** tail = anchor;
    USEDLL_RECORD* current = nullptr;
    USEDLL_ENTRY* entry = nullptr;
    bool dllCut = false;  // the current DLL's name or alias was cut
    std::string line;
    while (nextLine(text, at, line)) {
        std::string t = trim(line);
        if (t.empty() || t[0] == '*')
            continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = trim(t.substr(0, eq));
        for (auto& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string value = trim(t.substr(eq + 1));
        if (key == "DLLNAM") {
            current = newRecord();
            if (!current)
                return noStorage(anchor);
            dllCut = copyField(current->szName, sizeof current->szName, value);
            *tail = current;
            tail = &current->pNext;
            entry = nullptr;
        } else if (!current) {
            continue;  // entries before any DLL belong to none
        } else if (key == "DLLALS") {
            dllCut = copyField(current->szAlias, sizeof current->szAlias, value) || dllCut;
            // the entries read so far were taken by the name as it stands
            for (uint32_t i = 0; i < current->ulEntries; ++i)
                current->aEntries[i].fCut = current->aEntries[i].fCut || dllCut;
        } else if (key == "ENTNAM") {
            if (current->ulEntries == USEDLL_MAX_ENTRIES) {
                // a full record continues in a new one for the same DLL
                USEDLL_RECORD* more = newRecord();
                if (!more)
                    return noStorage(anchor);
                std::memcpy(more->szName, current->szName, sizeof more->szName);
                std::memcpy(more->szAlias, current->szAlias, sizeof more->szAlias);
                *tail = more;
                tail = &more->pNext;
                current = more;
            }
            entry = &current->aEntries[current->ulEntries++];
            std::memset(entry, 0, sizeof *entry);
            entry->fCut = copyField(entry->szName, sizeof entry->szName, value) || dllCut;
        } else if (entry && key == "ENTALS") {
            entry->fCut = copyField(entry->szAlias, sizeof entry->szAlias, value) || entry->fCut;
        } else if (entry && key == "ENTSKL") {
            copyField(entry->szSkeleton, sizeof entry->szSkeleton, value);
        }
    }
    return *anchor;
}

USEDLL_ENTRY* USEDLL_pFindEntry(USEDLL_RECORD* list, const char* dllAlias, const char* entryAlias, char* dllName)
{
    std::string dll = normalised(dllAlias);
    std::string ent = normalised(entryAlias);
    for (USEDLL_RECORD* r = list; r; r = r->pNext) {
        if (!sameName(r->szAlias, dll))
            continue;
        for (uint32_t i = 0; i < r->ulEntries; ++i) {
            if (!sameName(r->aEntries[i].szAlias, ent))
                continue;
            r->aEntries[i].fUsed = 1;
            if (dllName)
                std::snprintf(dllName, sizeof r->szName, "%s", r->szName);
            return &r->aEntries[i];
        }
    }
    return nullptr;
}

int USEDLL_fRoutineName(const char* dllName, const USEDLL_ENTRY* entry, char* routine)
{
    if (!entry || !routine)
        return 0;
    const char* dll = dllName ? dllName : "";
    routineName(dll, *entry, routine);
    return !entry->fCut && identifierPart(dll) && identifierPart(entry->szName) ? 1 : 0;
}

const USEDLL_ENTRY* USEDLL_pSameRoutine(const USEDLL_RECORD* list, const char* dllName, const USEDLL_ENTRY* entry,
                                       char* otherDll)
{
    if (!entry)
        return nullptr;
    const char* dll = dllName ? dllName : "";
    char own[USEDLL_ROUTINE_MAX], other[USEDLL_ROUTINE_MAX];
    routineName(dll, *entry, own);
    for (const USEDLL_RECORD* r = list; r; r = r->pNext)
        for (uint32_t i = 0; i < r->ulEntries; ++i) {
            const USEDLL_ENTRY& e = r->aEntries[i];
            // the same entry, or the same names given again: the one routine
            if (&e == entry || (std::strcmp(e.szName, entry->szName) == 0 && std::strcmp(r->szName, dll) == 0))
                continue;
            routineName(r->szName, e, other);
            if (std::strcmp(own, other) != 0)
                continue;
            if (otherDll)
                std::snprintf(otherDll, sizeof r->szName, "%s", r->szName);
            return &e;
        }
    return nullptr;
}

void USEDLL_WritePrototypes(USEDLL_RECORD* list, FILE* stream)
{
    if (!stream)
        return;
    std::set<std::string> written;
    for (USEDLL_RECORD* r = list; r; r = r->pNext)
        for (uint32_t i = 0; i < r->ulEntries; ++i) {
            char routine[USEDLL_ROUTINE_MAX];
            if (!USEDLL_fRoutineName(r->szName, &r->aEntries[i], routine) || !written.insert(routine).second)
                continue;
            /* USE calls an entry with the built-in function's own argument
               list, as it calls a routine of the run time */
            std::fprintf(stream,
                         "F_VOID_FUNCTION %s (struct X_IDS *,struct X_PRO *,struct X_FUN *,\n"
                         "    struct X_BIF *,struct X_FLD [],struct X_LIST [],\n"
                         "    X_SHORT,X_SHORT [],X_SHORT,X_SHORT []);\n",
                         routine);
        }
}

int16_t USEDLL_CopySkeletons(USEDLL_RECORD* list, const char* directory, FILE* stream)
{
    if (!stream || !directory)
        return 0;
    int16_t missing = 0;
    for (USEDLL_RECORD* r = list; r; r = r->pNext) {
        for (uint32_t i = 0; i < r->ulEntries; ++i) {
            if (!r->aEntries[i].szSkeleton[0])
                continue;
            std::string refused;
            const std::string host = hostPath(directory, r->aEntries[i].szSkeleton, &refused);
            if (!refused.empty())
                unreadable(std::string(directory) + r->aEntries[i].szSkeleton, refused);
            std::string text;
            const int err = host.empty() ? ENOENT : dqoz::ReadWholeFile(host, text);
            if (err == ENOENT || err == ENOTDIR) {
                /* a DLL's entries go on record after record, so the skeletons
                   missing are counted up to the 16-bit most, never wrapped */
                if (missing < INT16_MAX)
                    ++missing;
                continue;
            }
            if (err != 0)
                unreadable(std::string(directory) + r->aEntries[i].szSkeleton, DosGetLastErrorText());
            size_t at = 0;
            std::string line;
            while (nextLine(text, at, line)) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                std::fprintf(stream, "%s\n", line.c_str());
            }
        }
    }
    return missing;
}

void USEDLL_FreeList(USEDLL_RECORD** anchor)
{
    if (!anchor)
        return;
    USEDLL_RECORD* r = *anchor;
    while (r) {
        USEDLL_RECORD* next = r->pNext;
        dqoz::UnmapPages(r, sizeof(USEDLL_RECORD));
        r = next;
    }
    *anchor = nullptr;
}

}  // extern "C"
