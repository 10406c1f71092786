/*
** Opening a file of the environment root for reading.
**
** Every file a job reads below the root (skeletons, data files, text files,
** stylesheets, the database environment file, the alias file, the list of
** user DLLs) is opened here. The open never waits: a FIFO would hold the job
** (and the repository's write lock) until something wrote into it, and a
** device such as /dev/zero would never end. Only a regular file is read; a
** directory, a FIFO, a device or a socket at the name is refused with a text
** that says what is there. A read that fails is a failure, never the end of
** the file. Either is noted for the job (NoteUnreadableInput), which then
** cannot end as though it had read its inputs, whatever its step made of
** the failure.
*/
#include "platform/dqoz/dqoz.h"
#include "platform/dqoz/dqoz_internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

std::mutex g_unreadableMutex;
std::string g_unreadable;

}  // namespace

namespace dqoz {

int OpenForReading(const std::string& host)
{
    /* O_NONBLOCK: a FIFO with no writer opens at once instead of waiting */
    Fd fd(::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.fd < 0) {
        const int e = errno;
        Fail(StatusFromErrno(e), host + ": " + std::strerror(e));
        errno = e;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) {
        const int e = errno;
        Fail(StatusFromErrno(e), host + ": " + std::strerror(e));
        errno = e;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        const std::string text = host + " is " + kindOf(st.st_mode) + ", not a regular file";
        NoteUnreadableInput(text);
        Fail(DQOZ_ERROR_ACCESS_DENIED, text);
        errno = e;
        return -1;
    }
    /* a regular file never blocks; reads are made as usual from here on */
    const int flags = ::fcntl(fd.fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd.release();
}

FILE* OpenStreamForReading(const std::string& host, const char* mode)
{
    const int fd = OpenForReading(host);
    if (fd < 0)
        return nullptr;
    FILE* f = ::fdopen(fd, mode != nullptr ? mode : "r");
    if (f == nullptr) {
        const int e = errno;
        ::close(fd);
        Fail(StatusFromErrno(e), host + ": " + std::strerror(e));
        errno = e;
    }
    return f;
}

int ReadWholeFile(const std::string& host, std::string& text)
{
    text.clear();
    Fd fd(OpenForReading(host));
    if (fd.fd < 0)
        return errno != 0 ? errno : EIO;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
        if (n == 0)
            return 0;
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (errno == EINTR)
            continue;
        const int e = errno;
        const std::string why = host + " cannot be read: " + std::strerror(e);
        NoteUnreadableInput(why);
        Fail(StatusFromErrno(e), why);
        text.clear();
        return e;
    }
}

void NoteUnreadableInput(const std::string& text)
{
    std::lock_guard lock(g_unreadableMutex);
    if (g_unreadable.empty())
        g_unreadable = text.empty() ? std::string("an input file cannot be read") : text;
}

std::string UnreadableInput()
{
    std::lock_guard lock(g_unreadableMutex);
    return g_unreadable;
}

void ForgetUnreadableInput()
{
    std::lock_guard lock(g_unreadableMutex);
    g_unreadable.clear();
}

}  // namespace dqoz
