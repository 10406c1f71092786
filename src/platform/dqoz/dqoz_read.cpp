/*
** Opening a file of the environment root for reading.
**
** Every file a job reads below the root (skeletons, data files, text files,
** stylesheets, the database environment file, the alias file, the list of
** user DLLs, the painter script) is opened here. The open never waits: a
** FIFO would hold the job (and the repository's write lock) until something
** wrote into it, and a device such as /dev/zero would never end. Only a
** regular file is read; a directory, a FIFO, a device or a socket at the
** name is refused with a text that says what is there, and so is a file
** that is there but cannot be opened (no permission to read it). An input
** has one bound on its size and one on its content: a file larger than any
** input of a job could be (kMostInputBytes) is refused at once, without
** reading it, and a text that holds a NUL byte (no text does; one in UTF-16
** or UTF-32, which its byte-order mark announces, is its reader's to decode)
** is refused before any of it is read. A read that fails is a failure, never
** the end of the file. Each refusal names the file and is noted for the job
** (NoteUnreadableInput), which then cannot end as though it had read its
** inputs, whatever its step made of the failure.
*/
#include "platform/dqoz/dqoz.h"
#include "platform/dqoz/dqoz_edge.h"
#include "platform/dqoz/dqoz_internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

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

/* Refuses the input: the refusal is noted for the job and is the calling
** thread's last failure; -1 with errno set to err. */
int refuse(const std::string& text, int err)
{
    dqoz::NoteUnreadableInput(text);
    dqoz::Fail(DQOZ_ERROR_ACCESS_DENIED, text);
    errno = err;
    return -1;
}

/* The offset of the first NUL byte of a text, or npos; a text that starts
** with a byte-order mark of UTF-16 or UTF-32 holds NUL bytes of its own. */
size_t nulInText(std::string_view head, std::string_view bytes)
{
    constexpr std::string_view kWideMarks[] = {{"\xFF\xFE", 2}, {"\xFE\xFF", 2}, {"\0\0\xFE\xFF", 4}};
    for (std::string_view mark : kWideMarks)
        if (head.substr(0, mark.size()) == mark)
            return std::string_view::npos;
    return bytes.find('\0');
}

/* Where the open file's text holds a NUL byte (its offset), else npos; the
** file is read from its start with pread, leaving its offset alone. Reads
** that fail are left to the reader, which meets them again. */
off_t nulInFile(int fd)
{
    char buffer[16384];
    char head[4] = {};
    size_t headLength = 0;
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        if (at == 0) {
            headLength = std::min<size_t>(sizeof head, static_cast<size_t>(n));
            std::memcpy(head, buffer, headLength);
        }
        const size_t nul = nulInText({head, headLength}, {buffer, static_cast<size_t>(n)});
        if (nul != std::string_view::npos)
            return at + static_cast<off_t>(nul);
        at += n;
    }
}

int openForReading(const std::string& host, dqoz::InputKind kind);
int readWholeFile(const std::string& host, std::string& text);

}  // namespace

namespace dqoz {

// The web library calls these: nothing may leave them (dqoz_edge.h); no
// memory for the path's texts is a failure of the read (ENOMEM), noted.
int OpenForReading(const std::string& host, InputKind kind)
{
    const int fd = DosAtEdge(-2, [&] { return openForReading(host, kind); });
    if (fd == -2)
        errno = ENOMEM;
    return fd == -2 ? -1 : fd;
}

FILE* OpenStreamForReading(const std::string& host, const char* mode, InputKind kind)
{
    const int fd = OpenForReading(host, kind);
    if (fd < 0)
        return nullptr;
    FILE* f = ::fdopen(fd, mode != nullptr ? mode : "r");
    if (f == nullptr) {
        const int e = errno;
        ::close(fd);
        if (e == ENOMEM)
            DosNoteOutOfStorage();
        DosAtEdge([&] { Fail(StatusFromErrno(e), host + ": " + std::strerror(e)); });
        errno = e;
    }
    return f;
}

int ReadWholeFile(const std::string& host, std::string& text)
{
    return DosAtEdge(ENOMEM, [&] { return readWholeFile(host, text); });
}

void NoteUnreadableInput(const std::string& text)
{
    DosAtEdge([&] {
        std::lock_guard lock(g_unreadableMutex);
        if (g_unreadable.empty())
            g_unreadable = text.empty() ? std::string("an input file cannot be read") : text;
    });
}

}  // namespace dqoz

namespace {

using dqoz::Fail;
using dqoz::Fd;
using dqoz::InputKind;
using dqoz::kMostInputBytes;
using dqoz::StatusFromErrno;

int openForReading(const std::string& host, InputKind kind)
{
    /* O_NONBLOCK: a FIFO with no writer opens at once instead of waiting */
    Fd fd(::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.fd < 0) {
        const int e = errno;
        if (e == ENOMEM)
            DosNoteOutOfStorage();  // the job ends for want of storage
        /* a file that is there but cannot be opened is refused; one that
           is not there is the caller's to answer */
        if (e != ENOENT && e != ENOTDIR && kind != InputKind::Own)
            return refuse(host + " cannot be opened: " + std::strerror(e), e);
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
    if (!S_ISREG(st.st_mode))
        return refuse(host + " is " + kindOf(st.st_mode) + ", not a regular file",
                      S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (kind != InputKind::Own && st.st_size > static_cast<off_t>(kMostInputBytes))
        return refuse(host + " holds " + std::to_string(st.st_size) + " bytes, more than an input file of a job may (" +
                          std::to_string(kMostInputBytes >> 20) + " MB)",
                      EFBIG);
    if (kind == InputKind::Text)
        if (const off_t nul = nulInFile(fd.fd); nul >= 0)
            return refuse(host + " holds a NUL byte at offset " + std::to_string(nul) + ": it is not a text", EINVAL);
    /* a regular file never blocks; reads are made as usual from here on */
    const int flags = ::fcntl(fd.fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd.release();
}

int readWholeFile(const std::string& host, std::string& text)
{
    text.clear();
    // (its text is looked at for NUL bytes as read, not by the open)
    Fd fd(OpenForReading(host, InputKind::Binary));
    if (fd.fd < 0)
        return errno != 0 ? errno : EIO;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
        if (n == 0) {
            const size_t nul = nulInText(text, text);
            if (nul == std::string::npos)
                return 0;
            text.clear();
            refuse(host + " holds a NUL byte at offset " + std::to_string(nul) + ": it is not a text", EINVAL);
            return EINVAL;
        }
        if (n > 0) {
            // a file that grew past the bound while it was read
            if (text.size() + static_cast<size_t>(n) > kMostInputBytes) {
                text.clear();
                refuse(host + " holds more than " + std::to_string(kMostInputBytes >> 20) +
                           " MB, more than an input file of a job may",
                       EFBIG);
                return EFBIG;
            }
            text.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (errno == EINTR)
            continue;
        const int e = errno;
        const std::string why = host + " cannot be read: " + std::strerror(e);
        dqoz::NoteUnreadableInput(why);
        Fail(StatusFromErrno(e), why);
        text.clear();
        return e;
    }
}

}  // namespace

namespace dqoz {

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
