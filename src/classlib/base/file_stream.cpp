// The file stream over POSIX files and open-file-description locks.
#include "classlib/base/file_stream.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "classlib/base/lexception.h"
#include "classlib/base/qvseam.h"
#include "platform/dqoz/dqoz.h"
#include "platform/qvutil/qvutil.h"

namespace {

[[noreturn]] void fail(int error)
{
    throw LStreamFileException(P3142_FormatWin32Error(static_cast<uint32_t>(error)).c_str());
}

int openFlags(uint32_t mode)
{
    switch (mode) {
    case LStreamFile::kRead: return O_RDONLY;
    case LStreamFile::kWriteNew: return O_WRONLY | O_CREAT | O_TRUNC;
    case LStreamFile::kWrite: return O_WRONLY | O_CREAT;
    case LStreamFile::kReadWrite: return O_RDWR | O_CREAT;
    default: return -1;
    }
}

// Byte-range lock of one byte at offset 0, owned by the open file itself so
// that two opens in one process also exclude each other.
bool lockByte(int fd, short type, bool wait)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    for (;;) {
        if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// Whether two opened or named files are one file (one name twice, two
// names of one file, or two links to it).
bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// No file has the name: it is missing, or a part of its path is a file
// (what the platform's access reports as not found).
bool isNotThere(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

struct FileCloser {
    int fd;
    ~FileCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Copies every byte of the open file in to the open file out.
void copyBytes(int in, int out)
{
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            return;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                fail(errno);
            }
            done += w;
        }
    }
}

// A regular file moved where rename cannot take it: its bytes and mode go
// into a new file beside the target, which then replaces the target in one
// step; the source is deleted last. A failure before the replacement leaves
// the target as it was and removes the new file.
void moveAcrossFileSystems(const std::string& source, const std::string& target, const struct stat& sourceStat)
{
    const size_t slash = target.rfind('/');
    std::string temporary = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
                            ".dqov-move-XXXXXX";
    FileCloser out{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (out.fd < 0)
        fail(errno);
    try {
        FileCloser in{dqoz::OpenForReading(source, dqoz::InputKind::Binary)};
        if (in.fd < 0)
            fail(errno);
        copyBytes(in.fd, out.fd);
        if (::fchmod(out.fd, sourceStat.st_mode & 07777) != 0)
            fail(errno);
        const int closed = ::close(out.fd);
        out.fd = -1;
        if (closed != 0)
            fail(errno);
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            fail(errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::unlink(source.c_str()) != 0)
        fail(errno);
}

}  // namespace

LStreamFile::LStreamFile(const char* fileName) : m_name(fileName), m_host(lqv::hostPath(fileName)) {}

LStreamFile::~LStreamFile()
{
    close();
}

void LStreamFile::open(uint32_t mode, uint32_t /*share*/)
{
    openFile(mode, true);
}

// Opens as the mode asks; with truncate false a file of mode 2 is not
// emptied yet (openLocked empties it once it holds the lock).
void LStreamFile::openFile(uint32_t mode, bool truncate)
{
    close();
    int flags = openFlags(mode);
    if (flags < 0)
        fail(EINVAL);
    if (!truncate)
        flags &= ~O_TRUNC;
    /* a file read is opened only where a regular file has the name, and
       never waits on a FIFO or a device */
    int fd = mode == kRead ? dqoz::OpenForReading(m_host, dqoz::InputKind::Binary)
                           : ::open(m_host.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(errno);
    m_fd = fd;
    m_mode = mode;
}

void LStreamFile::openLocked(uint32_t mode, bool wait)
{
    // The lock decides who writes: a writer refused the lock (or waiting for
    // it) must not have emptied the file its holder is writing.
    openFile(mode, false);
    if (!lockByte(m_fd, mode == kRead ? F_RDLCK : F_WRLCK, wait)) {
        int error = errno;
        close();
        throw LStreamFileLockException(P3142_FormatWin32Error(static_cast<uint32_t>(error)).c_str());
    }
    m_locked = true;
    struct stat st {};
    if (mode == kWriteNew && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(m_fd, 0) != 0) {
        int error = errno;
        close();
        fail(error);
    }
}

uint32_t LStreamFile::read(void* buffer, uint32_t count)
{
    if (m_fd < 0)
        fail(EBADF);
    for (;;) {
        ssize_t n = ::read(m_fd, buffer, count);
        if (n >= 0)
            return static_cast<uint32_t>(n);
        if (errno != EINTR)
            fail(errno);
    }
}

uint32_t LStreamFile::write(const void* buffer, uint32_t count)
{
    if (m_fd < 0)
        fail(EBADF);
    for (;;) {
        ssize_t n = ::write(m_fd, buffer, count);
        if (n >= 0)
            return static_cast<uint32_t>(n);
        if (errno != EINTR)
            fail(errno);
    }
}

uint32_t LStreamFile::seek(int origin, int32_t offset)
{
    if (m_fd < 0)
        fail(EBADF);
    int whence = SEEK_CUR;
    off_t target = offset;
    switch (origin) {
    case kFromStart: whence = SEEK_SET; break;
    case kFromEnd: whence = SEEK_END; break;
    case kAfterByteOrderMark: {
        if (lseek(m_fd, 0, SEEK_SET) < 0)
            fail(errno);
        unsigned char head[4];
        uint32_t got = read(head, sizeof head);
        target += UTF_GetByteOrderMarkOffset(head, static_cast<int>(got));
        whence = SEEK_SET;
        break;
    }
    default: break;
    }
    off_t at = lseek(m_fd, target, whence);
    if (at < 0)
        fail(errno);
    if (at > 0xFFFFFFFFLL)  // a place the stream's 32-bit positions cannot tell (as size() refuses)
        fail(EFBIG);
    return static_cast<uint32_t>(at);
}

uint32_t LStreamFile::size() const
{
    struct stat st;
    if (::stat(m_host.c_str(), &st) != 0)
        fail(errno);
    if (st.st_size > 0xFFFFFFFFLL)
        fail(EFBIG);
    return static_cast<uint32_t>(st.st_size);
}

LDateTime LStreamFile::lastWriteTime() const
{
    struct stat st;
    if (::stat(m_host.c_str(), &st) != 0)
        fail(errno);
    struct tm utc;
    if (!gmtime_r(&st.st_mtim.tv_sec, &utc))
        fail(EOVERFLOW);
    return LDateTime(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                     static_cast<int>(st.st_mtim.tv_nsec / 1000000));
}

void LStreamFile::close()
{
    if (m_locked) {
        struct flock lock {};
        lock.l_type = F_UNLCK;
        lock.l_whence = SEEK_SET;
        lock.l_len = 1;
        fcntl(m_fd, F_OFD_SETLK, &lock);
        m_locked = false;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        m_mode = 0;
    }
}

bool LStreamFile::exists(const char* name)
{
    if (::access(lqv::hostPath(name).c_str(), F_OK) == 0)
        return true;
    if (isNotThere(errno))
        return false;
    throw LStreamFileException(std::strerror(errno));
}

bool LStreamFile::isReadOnly(const char* name)
{
    return UTF_CheckFileAttribute(lqv::hostPath(name).c_str(), UTF_ATTR_READONLY) != 0;
}

void LStreamFile::setReadOnly(const char* name)
{
    if (UTF_SetSingleFileAttribute(lqv::hostPath(name).c_str(), UTF_ATTR_READONLY) != 0)
        fail(static_cast<int>(UTF_GetLastError()));
}

void LStreamFile::clearReadOnly(const char* name)
{
    if (UTF_ResetSingleFileAttribute(lqv::hostPath(name).c_str(), UTF_ATTR_READONLY) != 0)
        fail(static_cast<int>(UTF_GetLastError()));
}

void LStreamFile::copy(const char* from, const char* to)
{
    FileCloser in{dqoz::OpenForReading(lqv::hostPath(from), dqoz::InputKind::Binary)};
    if (in.fd < 0)
        fail(errno);
    // The target is emptied only once it is known to be another file: a
    // file copied onto itself would be emptied before it is read.
    FileCloser out{::open(lqv::hostPath(to).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)};
    if (out.fd < 0)
        fail(errno);
    struct stat source {}, target {};
    if (::fstat(in.fd, &source) != 0 || ::fstat(out.fd, &target) != 0)
        fail(errno);
    if (sameFile(source, target))
        fail(EINVAL);
    if (::ftruncate(out.fd, 0) != 0)
        fail(errno);
    copyBytes(in.fd, out.fd);
}

void LStreamFile::move(const char* from, const char* to, int replace)
{
    std::string source = lqv::hostPath(from), target = lqv::hostPath(to);
    // Nothing is touched unless the source is there and is not the target
    // itself: removing the target first would remove the only file.
    struct stat from_ {}, to_ {};
    if (::lstat(source.c_str(), &from_) != 0)
        fail(errno);
    if (::stat(source.c_str(), &from_) == 0 && ::stat(target.c_str(), &to_) == 0 && sameFile(from_, to_))
        fail(EINVAL);
    const bool targetThere = ::access(target.c_str(), F_OK) == 0;
    if (targetThere && replace != 1)
        fail(EEXIST);
    // A rename replaces the target in one step, so a move that fails leaves
    // the target as it was. Only a directory moving onto a file needs the
    // file deleted first.
    int moved = ::rename(source.c_str(), target.c_str());
    int error = moved != 0 ? errno : 0;
    if (moved != 0 && error == ENOTDIR && targetThere && S_ISDIR(from_.st_mode)) {
        if (::unlink(target.c_str()) != 0)
            fail(errno);
        moved = ::rename(source.c_str(), target.c_str());
        error = moved != 0 ? errno : 0;
    }
    // A file moves to another file system as a copy, which then replaces
    // the target, and the source is deleted.
    if (moved != 0 && error == EXDEV && S_ISREG(from_.st_mode)) {
        moveAcrossFileSystems(source, target, from_);
        moved = 0;
    }
    DosForgetKeptDirectories();  // a directory may have moved
    if (moved != 0)
        fail(error);
}

void LStreamFile::remove(const char* name, int keepAttributes)
{
    std::string host = lqv::hostPath(name);
    if (::access(host.c_str(), F_OK) != 0 && isNotThere(errno))
        return;
    if (keepAttributes == 0)
        clearReadOnly(name);
    if (::unlink(host.c_str()) != 0)
        fail(errno);
}

LCharBuffer LStreamFile::readAll(const char* name)
{
    LStreamFile file(name);
    uint32_t size = file.size();
    auto data = std::make_unique<char[]>(static_cast<size_t>(size) + 1);
    file.open(kRead);
    uint32_t got = 0;
    while (got < size) {
        uint32_t n = file.read(data.get() + got, size - got);
        if (n == 0)
            break;
        got += n;
    }
    data[got] = '\0';
    uint32_t length = static_cast<uint32_t>(std::strlen(data.get()));
    LCharBuffer result;
    result.adopt(std::move(data), length);
    return result;
}
