// SQL utilities: the substring function's name, LIKE escaping, and the
// synchronous file open used for environment and data files.
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

extern "C" const char* SSUTL_GetSQLSubStringCommand(void)
{
    return "substr";
}

extern "C" char* SSUTL_pszEscapeSQLLikeWildcards(const char* pszText, const char* pszChars, char chEscape,
                                                 unsigned long ulFlags)
{
    if (pszText == nullptr)
        return nullptr;
    const char* chars = pszChars ? pszChars : "";
    std::string out;
    for (const char* p = pszText; *p; ++p) {
        // The escape character itself is escaped too, or a '!' in the data
        // would swallow the character after it.
        if (*p == chEscape || (*chars && std::strchr(chars, *p) != nullptr))
            out += chEscape;
        out += *p;
    }
    auto* copy = static_cast<char*>(SMEM_pMalloc(ulFlags, out.size() + 1));
    if (copy)
        std::memcpy(copy, out.c_str(), out.size() + 1);
    return copy;
}

extern "C" long SSUTL_OpenFileInSync(const char* pszPath, unsigned long ulAccess, unsigned long ulShare,
                                     unsigned long ulDisposition)
{
    if (pszPath == nullptr || *pszPath == '\0')
        return -1;
    // Paths come in the library's Windows form; the OS layer maps them below
    // the environment root and refuses any that would leave it.
    std::string hostPath;
    if (dqoz::MapPath(pszPath, hostPath) != 0)
        return -1;
    bool wantRead = (ulAccess & SSUTL_GENERIC_READ) != 0;
    bool wantWrite = (ulAccess & SSUTL_GENERIC_WRITE) != 0;
    int flags = wantWrite ? (wantRead ? O_RDWR : O_WRONLY) : O_RDONLY;
    switch (ulDisposition) {
    case SSUTL_CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case SSUTL_CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case SSUTL_OPEN_EXISTING: break;
    case SSUTL_OPEN_ALWAYS: flags |= O_CREAT; break;
    case SSUTL_TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: return -1;
    }
    if ((flags & (O_CREAT | O_TRUNC)) && !wantWrite)
        return -1;
    // opened without waiting (a FIFO at the name would hold the caller
    // until something opened its other end) and only where a regular file
    // has the name: a FIFO, a device or a directory is no data file
    int fd = ::open(hostPath.c_str(), flags | O_CLOEXEC | O_SYNC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (wantWrite && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
