// Trace writers, numbered trace files, the file stream, timer, directory
// stack and time stamps.
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "classlib/base/file_stream.h"
#include "classlib/base/lexception.h"
#include "classlib/base/qvseam.h"
#include "classlib/base/timing.h"
#include "classlib/base/trace.h"
#include "platform/dqoz/dqoz.h"
#include "support/files.h"
#include "xml_test_util.h"

namespace {

using testsupport::readFile;

// Sets TZ for the scope and restores it.
class ZoneScope {
public:
    // Saves whatever TZ was set before replacing it. tzset() makes the C library read TZ again;
    // without it, the local-time calls in the tests could keep using the old zone.
    explicit ZoneScope(const char* tz)
    {
        // An unset TZ and an empty one are different states, so m_had records whether there is a
        // value to put back.
        if (const char* old = std::getenv("TZ"))
            m_old = old, m_had = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope()
    {
        // Puts back the earlier state exactly: a TZ that was unset before is removed, not set to
        // an empty string.
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_old;
    bool m_had = false;
};

}  // namespace

// The next number is one past the highest three-digit suffix on the exact base name. After .007 it
// is .008. If the four-digit .0042 were read as 42, the answer would be .043, so it is not
// counted. None of the other names raises the number above .007.
TEST(TraceTest, NumberingIgnoresDirectoryOrderAndOtherNames)
{
    ScratchDir dir;
    LCharBuffer first = LTraceWriterOutput_NextNumberedFile(dir.path().c_str(), "d_trace");
    EXPECT_EQ(std::string(first.c_str()), dir.path() + "\\d_trace.001");
    // The numbered file is created as soon as it is named, with a header line in it. A later call
    // therefore finds it and moves past it.
    EXPECT_EQ(readFile(hostOf(first)), "*** TraceWriterOutput ***\r\n");
    // Names created out of order, and others with the same base.
    for (const char* n :
         {"d_trace.007", "d_trace.log", "d_trace.003", "D_TRACE.005", "d_trace.abc", "d_trace.0042", "other.900"})
        dir.write(n, "x");
    LCharBuffer next = LTraceWriterOutput_NextNumberedFile(dir.path().c_str(), "d_trace");
    EXPECT_EQ(std::string(next.c_str()), dir.path() + "\\d_trace.008");
    char name[300];
    // NextFileName counts the .008 that was just started, so it answers .009. It writes the whole
    // name into the 300-byte buffer and returns true.
    EXPECT_TRUE(LTraceWriterOutput_NextFileName(dir.path().c_str(), "d_trace", name, sizeof name));
    EXPECT_EQ(std::string(name), dir.path() + "\\d_trace.009");
}

TEST(TraceTest, LogFileOnlyStillStartsAtOneAndEndCase)
{
    ScratchDir dir;
    dir.write("d_trace.log", "x");
    // The name d_trace.log has no numeric suffix, so numbering starts at .001, the same as in an
    // empty directory.
    EXPECT_EQ(std::string(LTraceWriterOutput_NextNumberedFile(dir.path().c_str(), "d_trace").c_str()),
              dir.path() + "\\d_trace.001");
    // When .998 is the highest number, the next is .999, the last one three digits can hold.
    dir.write("d_trace.998", "x");
    EXPECT_EQ(std::string(LTraceWriterOutput_NextNumberedFile(dir.path().c_str(), "d_trace").c_str()),
              dir.path() + "\\d_trace.999");
    // Once .999 is taken, no file is started: the name comes back empty, and NextFileName returns
    // false.
    EXPECT_TRUE(LTraceWriterOutput_NextNumberedFile(dir.path().c_str(), "d_trace").isEmpty());
    char name[300] = "stale";
    EXPECT_FALSE(LTraceWriterOutput_NextFileName(dir.path().c_str(), "d_trace", name, sizeof name));
    // A directory that does not exist also gives an empty name and no file.
    EXPECT_TRUE(LTraceWriterOutput_NextNumberedFile((dir.path() + "/missing").c_str(), "d_trace").isEmpty());
}

TEST(TraceTest, NameLongerThanTheBufferStartsNoFile)
{
    ScratchDir dir;
    std::string deep =
        dir.path() + "/" + std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(30, 'c');
    // mkdir -p creates all three levels in one step. The quotes keep the shell from splitting the
    // path.
    ASSERT_EQ(std::system(("mkdir -p '" + deep + "'").c_str()), 0);
    // "<deep>\\d_trace.001" is 270 characters: more than the 260 a name may have.
    ASSERT_EQ(deep.size() + 1 + 11, 270u);
    EXPECT_TRUE(LTraceWriterOutput_NextNumberedFile(deep.c_str(), "d_trace").isEmpty());
    char name[300] = "stale";
    EXPECT_FALSE(LTraceWriterOutput_NextFileName(deep.c_str(), "d_trace", name, sizeof name));
    // test -z on the output of ls -A succeeds only if the directory lists nothing, hidden entries
    // included.
    EXPECT_EQ(std::system(("test -z \"$(ls -A '" + deep + "')\"").c_str()), 0);  // nothing was created
    // One that just fits is started.
    std::string fits = deep.substr(0, 260 - 12);
    ASSERT_EQ(std::system(("mkdir -p '" + fits + "'").c_str()), 0);
    EXPECT_EQ(std::string(LTraceWriterOutput_NextNumberedFile(fits.c_str(), "d_trace").c_str()),
              fits + "\\d_trace.001");
}

// The caller's buffer takes the whole name of the file started, or no name
// at all: a name cut to the buffer would send the trace to another file.
TEST(TraceTest, NextFileNameIsWholeOrNone)
{
    ScratchDir dir;
    const std::string expected = dir.path() + "\\d_trace.00";
    // This is the length of the full name "...\d_trace.00n" without its terminator.
    const size_t length = expected.size() + 1;  // "...\d_trace.00n"
    const struct {
        size_t size;
        bool given;
    } rows[] = {{length + 1, true}, {length, false}, {length - 1, false}, {1, false}};
    int started = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        std::vector<char> name(row.size, 'x');
        const bool given = LTraceWriterOutput_NextFileName(dir.path().c_str(), "d_trace", name.data(), name.size());
        // started counts the calls made, so the first row, the only one given a name, expects
        // .001.
        ++started;
        EXPECT_EQ(given, row.given);
        // A refused buffer must start with a terminator. The 'x' fill would show through any
        // partial name.
        EXPECT_EQ(std::string(name.data()), row.given ? expected + std::to_string(started) : "");
    }
}

TEST(TraceTest, LevelsSwitchAndFormatting)
{
    ScratchDir dir;
    std::string file = dir.file("t.txt");
    TspTraceWriter writer;
    writer.attachOutput(std::make_unique<LTraceWriterOutput>(file.c_str()));
    writer.setLevel(2);
    // While the writer is off, every level is dropped and trace returns 0.
    EXPECT_EQ(writer.trace(1, "off %d", 1), 0);  // off: nothing at any level
    writer.setOn(true);
    // Level 3 is above the set level 2, so nothing is written.
    EXPECT_EQ(writer.trace(3, "too detailed"), 0);
    // The return value is the length of the formatted text without the line end: 16 + 10 + 10 + 10
    // + 5 = 51 characters.
    EXPECT_EQ(writer.trace(2, "Trace settings: QV_ITRO=%c QV_ITRM=%d QV_ITRL=%d [%d]", 'Y', 1, 2, 261), 51);
    writer.write(1, "WAMBuilder::registerEnabledApps started");
    // The copy writes into the same file as the original; its line appears third.
    TspTraceWriter copy(writer);
    copy.write(2, "from the copy");
    std::string longText(2000, 'x');
    // The 2000-character text is cut to 1023 characters and still written, but trace returns -1.
    EXPECT_EQ(writer.trace(1, "%s", longText.c_str()), -1);
    std::string content = readFile(file);
    EXPECT_EQ(content.substr(0, 109),
              "Trace settings: QV_ITRO=Y QV_ITRM=1 QV_ITRL=2 [261]\r\nWAMBuilder::registerEnabledApps started\r\n"
              "from the copy\r\n");
    // The first 109 bytes are the three lines, 51 + 39 + 13 characters, each followed by CRLF. The
    // cut line then adds 1023 characters and its CRLF.
    EXPECT_EQ(content.size(), 109u + 1023u + 2u);
    // Each ':' and '\' becomes '_', so "C:\" turns into "C__".
    EXPECT_EQ(LTraceWriterOutput_MutexName("C:\\X_VELMO\\d_trace.001"), "C__X_VELMO_d_trace.001");
}

TEST(TraceTest, ConcurrentProcessesWriteWholeLines)
{
    ScratchDir dir;
    std::string file = dir.file("shared.txt");
    constexpr int kLines = 300;
    pid_t pids[2];
    for (int p = 0; p < 2; ++p) {
        // Two child processes append to one file at the same time, each through its own
        // LTraceWriterOutput.
        pids[p] = fork();
        ASSERT_GE(pids[p], 0);
        if (pids[p] == 0) {
            LTraceWriterOutput out(file.c_str());
            std::string text(200, static_cast<char>('a' + p));
            for (int i = 0; i < kLines; ++i)
                out.writeLine(text.c_str());
            // _exit ends the child without running the test framework's exit handlers or flushing
            // stdio buffers copied from the parent.
            _exit(0);
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::istringstream in(readFile(file));
    std::string line;
    int counts[2] = {0, 0};
    while (std::getline(in, line)) {
        // getline removes the '\n', so an intact line is 200 copies of one letter followed by
        // '\r'. Any interleaving of the two writers would break the length or the letter check.
        ASSERT_EQ(line.size(), 201u);
        ASSERT_EQ(line.back(), '\r');
        char c = line[0];
        ASSERT_EQ(line.find_first_not_of(c), 200u);
        ++counts[c - 'a'];
    }
    EXPECT_EQ(counts[0], kLines);
    EXPECT_EQ(counts[1], kLines);
}

/* A file past 4 GB (sparse): its size and its end are places the stream's
** 32-bit positions cannot tell, so both are refused rather than cut. */
TEST(FileStreamTest, PlacesPastFourGigabytesAreRefused)
{
    ScratchDir dir;
    const std::string path = dir.file("big.bin");
    {
        // The block creates an empty file and closes it before truncate grows it.
        LStreamFile f(path.c_str());
        f.open(LStreamFile::kWriteNew);
    }
    // 0x100000008 is 4 GiB + 8 bytes. The file is sparse, so it takes almost no disk space.
    ASSERT_EQ(::truncate(path.c_str(), 0x100000008LL), 0);
    LStreamFile f(path.c_str());
    f.open(LStreamFile::kReadWrite);
    EXPECT_EQ(f.seek(LStreamFile::kFromStart, 8), 8u);
    EXPECT_THROW(f.size(), LStreamFileException);
    EXPECT_THROW(f.seek(LStreamFile::kFromEnd, 0), LStreamFileException);
    // Counting back from the end: 0x100000008 - 9 = 0xFFFFFFFF. A position one byte further would
    // not fit in 32 bits.
    EXPECT_EQ(f.seek(LStreamFile::kFromEnd, -9), 0xFFFFFFFFu);  // the last place a 32-bit position tells
}

TEST(FileStreamTest, ModesSeekAfterMarkAndWholeFileOperations)
{
    ScratchDir dir;
    std::string path = dir.file("f.txt");
    {
        LStreamFile f(path.c_str());
        f.open(LStreamFile::kWriteNew);
        // The three bytes EF BB BF are a UTF-8 byte order mark, so the file is 3 + 5 = 8 bytes.
        EXPECT_EQ(f.write("\xEF\xBB\xBFhello", 8), 8u);
    }
    LStreamFile f(path.c_str());
    f.open(LStreamFile::kRead);
    // kAfterByteOrderMark counts from just past the mark: offset 0 is byte 3, and offset 1 is byte
    // 4.
    EXPECT_EQ(f.seek(LStreamFile::kAfterByteOrderMark, 0), 3u);
    char buf[8] = {};
    EXPECT_EQ(f.read(buf, 5), 5u);
    EXPECT_STREQ(buf, "hello");
    // At the end of the file, read returns 0 and throws nothing.
    EXPECT_EQ(f.read(buf, 5), 0u);
    EXPECT_EQ(f.seek(LStreamFile::kAfterByteOrderMark, 1), 4u);
    EXPECT_EQ(f.seek(LStreamFile::kFromEnd, 0), 8u);
    EXPECT_EQ(f.size(), 8u);
    f.close();
    // A closed stream reports mode 0.
    EXPECT_EQ(f.mode(), 0u);
    // The first string gets an explicit length of 5 because it contains zero bytes. FF FE 00 00 is
    // a 4-byte mark, FE FF is a 2-byte mark, and plain text has no mark.
    for (auto [bytes, mark] : {std::pair<std::string, uint32_t>{std::string("\xFF\xFE\x00\x00x", 5), 4},
                               {std::string("\xFE\xFFxx", 4), 2},
                               {std::string("plain"), 0}}) {
        std::string p = dir.write("m.txt", bytes);
        LStreamFile m(p.c_str());
        m.open(LStreamFile::kRead);
        EXPECT_EQ(m.seek(LStreamFile::kAfterByteOrderMark, 0), mark);
    }

    EXPECT_TRUE(LStreamFile::exists(path.c_str()));
    EXPECT_FALSE(LStreamFile::exists(dir.file("none").c_str()));
    // Removing a file that does not exist is not an error.
    EXPECT_NO_THROW(LStreamFile::remove(dir.file("none").c_str(), 0));
    // A path through a file names no file either.
    EXPECT_FALSE(LStreamFile::exists((path + "/x").c_str()));
    EXPECT_NO_THROW(LStreamFile::remove((path + "/x").c_str(), 0));
    std::string copyPath = dir.file("copy.txt");
    LStreamFile::copy(path.c_str(), copyPath.c_str());
    EXPECT_EQ(LStreamFile::readAll(copyPath.c_str()).length(), 8u);
    std::string other = dir.write("other.txt", "other");
    try {
        // With replace set to 0, an existing target makes the move throw with the system's EEXIST
        // text. With 1, at the next step, the target is replaced.
        LStreamFile::move(copyPath.c_str(), other.c_str(), 0);
        FAIL();
    } catch (const LStreamFileException& e) {
        EXPECT_STREQ(e.message(), std::strerror(EEXIST));
    }
    LStreamFile::move(copyPath.c_str(), other.c_str(), 1);
    EXPECT_FALSE(LStreamFile::exists(copyPath.c_str()));
    EXPECT_EQ(LStreamFile::readAll(other.c_str()).length(), 8u);
    // A read-only file can still be removed.
    LStreamFile::setReadOnly(other.c_str());
    EXPECT_TRUE(LStreamFile::isReadOnly(other.c_str()));
    LStreamFile::remove(other.c_str(), 0);
    EXPECT_FALSE(LStreamFile::exists(other.c_str()));
    try {
        LStreamFile missing(dir.file("none").c_str());
        missing.open(LStreamFile::kRead);
        FAIL();
    } catch (const LStreamFileException& e) {
        EXPECT_STREQ(e.message(), std::strerror(ENOENT));
    }
}

// A copy or move whose source and target are one file (one name twice, or
// two links of one file) fails with the system's text and leaves the file
// as it was: the copy opened its target emptied before it read, the move
// removed its target, the source itself, before it renamed. A move of a
// file that is not there leaves the target it would replace.
TEST(FileStreamTest, ACopyOrMoveOntoItselfFailsAndKeepsTheFile)
{
    ScratchDir dir;
    struct Row {
        const char* what;
        std::function<void(const std::string& a, const std::string& b)> operation;
        int error;
    };
    // Each row calls one operation with the name a.txt and a hard link b.txt to the same file, and
    // gives the errno it should fail with.
    const Row rows[] = {
        {"copy onto itself", [](const std::string& a, const std::string&) { LStreamFile::copy(a.c_str(), a.c_str()); },
         EINVAL},
        {"copy onto a link of itself",
         [](const std::string& a, const std::string& b) { LStreamFile::copy(a.c_str(), b.c_str()); }, EINVAL},
        {"move onto itself, replacing",
         [](const std::string& a, const std::string&) { LStreamFile::move(a.c_str(), a.c_str(), 1); }, EINVAL},
        {"move onto itself, not replacing",
         [](const std::string& a, const std::string&) { LStreamFile::move(a.c_str(), a.c_str(), 0); }, EINVAL},
        {"move onto a link of itself, replacing",
         [](const std::string& a, const std::string& b) { LStreamFile::move(a.c_str(), b.c_str(), 1); }, EINVAL},
        {"move of a missing file onto the link, replacing",
         [&dir](const std::string&, const std::string& b) {
             LStreamFile::move(dir.file("missing.txt").c_str(), b.c_str(), 1);
         },
         ENOENT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // a.txt is written again for each row. b.txt is unlinked first because link() fails when
        // the name already exists.
        const std::string a = dir.write("a.txt", "the only copy"), b = dir.file("b.txt");
        ::unlink(b.c_str());
        ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
        try {
            row.operation(a, b);
            ADD_FAILURE() << "no failure";
        } catch (const LStreamFileException& e) {
            EXPECT_STREQ(e.message(), std::strerror(row.error));
        }
        // Reading both names shows the one file kept its text: nothing emptied it or removed it.
        EXPECT_EQ(testsupport::readFile(a), "the only copy");
        EXPECT_EQ(testsupport::readFile(b), "the only copy");
    }
    // Onto another file both still work.
    const std::string a = dir.write("a.txt", "text"), c = dir.write("c.txt", "older and longer");
    // Copying onto a longer file leaves only "text", so the target is emptied before it is
    // written.
    LStreamFile::copy(a.c_str(), c.c_str());
    EXPECT_EQ(testsupport::readFile(c), "text");
    LStreamFile::move(a.c_str(), c.c_str(), 1);
    EXPECT_FALSE(LStreamFile::exists(a.c_str()));
    EXPECT_EQ(testsupport::readFile(c), "text");
}

TEST(FileStreamTest, PathAboveTheRootReachesNoFile)
{
    ScratchDir scratch;
    std::string root = scratch.file("root");
    ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
    scratch.write("outside.txt", "x");
    char oldRoot[4096] = "";
    // The current root and working directory are saved so the test can put them back.
    bool hadRoot = DosQueryEnvironmentRoot(oldRoot, sizeof oldRoot) == 0;
    char oldDir[4096];
    ASSERT_NE(getcwd(oldDir, sizeof oldDir), nullptr);
    ASSERT_EQ(DosSetEnvironmentRoot(root.c_str()), 0u);
    ASSERT_EQ(chdir(root.c_str()), 0);

    // Both paths and the exists() result are worked out first. They are checked only after the
    // directory and root are restored, so no check runs while they are changed.
    std::string inside = lqv::hostPath("X\\Y.TXT");
    std::string above = lqv::hostPath("..\\outside.txt");
    bool aboveExists = LStreamFile::exists("..\\outside.txt");

    EXPECT_EQ(chdir(oldDir), 0);
    DosSetEnvironmentRoot(hadRoot ? oldRoot : nullptr);
    // A relative path under the root maps to the root plus the path, with '\' turned into '/'.
    EXPECT_EQ(inside, root + "/X/Y.TXT");
    // A path that climbs above the root maps to an empty string, and exists() reports false, even
    // though outside.txt is really there.
    EXPECT_EQ(above, "");
    EXPECT_FALSE(aboveExists);
}

TEST(FileStreamTest, LockInAnotherProcessMakesNoWaitFail)
{
    ScratchDir dir;
    std::string path = dir.write("locked.txt", "data");
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        LStreamFile holder(path.c_str());
        // The child takes the lock, reports through the ready pipe, and holds the lock until the
        // parent writes to the done pipe.
        holder.openLocked(LStreamFile::kWrite, true);
        char c = 'r';
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    LStreamFile f(path.c_str());
    // The child releases the lock only after the done byte, which the parent sends later. If this
    // call waited for the lock, the test would hang, so false must make it fail at once.
    EXPECT_THROW(f.openLocked(LStreamFile::kWriteNew, false), LStreamFileLockException);
    EXPECT_FALSE(f.isOpen());
    // A failed locked open leaves the stream closed, with mode 0.
    EXPECT_EQ(f.mode(), 0u);
    // The writer refused the lock has not emptied the holder's file.
    EXPECT_EQ(testsupport::readFile(path), "data");
    (void)!write(done[1], &c, 1);
    int status;
    waitpid(pid, &status, 0);
    // waitpid has returned, so the child has exited and its lock is gone.
    EXPECT_NO_THROW(f.openLocked(LStreamFile::kWrite, false));
    f.close();
    // Once it has the lock, a writer of mode 2 starts an empty file.
    f.openLocked(LStreamFile::kWriteNew, false);
    EXPECT_EQ(f.write("new", 3), 3u);
    f.close();
    EXPECT_EQ(testsupport::readFile(path), "new");
    // Each process closes its own copies of both ends of both pipes.
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        close(fd);
}

// A move to another file system (here the shared-memory one) moves a file
// as the move within one does, replacing the target; what cannot move
// there (a directory) fails and leaves the target as it was.
TEST(FileStreamTest, AMoveToAnotherFileSystemMovesTheFileOrKeepsTheTarget)
{
    ScratchDir dir;
    char otherTemplate[] = "/dev/shm/dqov_classlib_move-XXXXXX";
    // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder, giving a target on
    // /dev/shm.
    if (!::mkdtemp(otherTemplate))
        GTEST_SKIP() << "no folder can be made in /dev/shm";
    const std::string other = otherTemplate;
    struct RemoveOther {
        std::string path;
        // The folder is removed when the test leaves, even through a failed ASSERT or a skip.
        ~RemoveOther() { std::filesystem::remove_all(path); }
    } removeOther{other};
    struct stat here {}, there {};
    // Equal st_dev values mean both folders are on one file system, and then there is nothing to
    // test.
    if (::stat(dir.path().c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "/dev/shm is no second file system";
    struct Row {
        const char* what;
        bool sourceIsDirectory;
        bool targetThere;
        int replace;
        int error;  // 0: moved
    };
    const Row rows[] = {
        {"file onto a file, replacing", false, true, 1, 0},
        {"file where no file is", false, false, 0, 0},
        {"file onto a file, not replacing", false, true, 0, EEXIST},
        {"directory onto a file, replacing", true, true, 1, EXDEV},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string source = dir.file("source"), target = other + "/target";
        ::unlink(target.c_str());
        ::rmdir(source.c_str());
        ::unlink(source.c_str());
        if (row.sourceIsDirectory) {
            ASSERT_EQ(::mkdir(source.c_str(), 0755), 0);
        } else {
            testsupport::writeFile(source, "moved bytes");
            // The unusual mode 0640 lets the test see whether the permissions arrive with the
            // moved file.
            ASSERT_EQ(::chmod(source.c_str(), 0640), 0);
        }
        if (row.targetThere)
            testsupport::writeFile(target, "the old target");
        try {
            LStreamFile::move(source.c_str(), target.c_str(), row.replace);
            // The expected error is 0 only on rows that should succeed.
            EXPECT_EQ(row.error, 0) << "no failure";
        } catch (const LStreamFileException& e) {
            EXPECT_STREQ(e.message(), std::strerror(row.error));
        }
        struct stat st {};
        if (row.error == 0) {
            EXPECT_FALSE(LStreamFile::exists(source.c_str()));
            EXPECT_EQ(testsupport::readFile(target), "moved bytes");
            ASSERT_EQ(::stat(target.c_str(), &st), 0);
            // Only the permission bits are compared, masked with 07777.
            EXPECT_EQ(st.st_mode & 07777, 0640u);
        } else {
            EXPECT_EQ(::stat(source.c_str(), &st), 0);
            EXPECT_EQ(testsupport::readFile(target), "the old target");
        }
        // nothing else was left beside the target
        const auto entries = std::distance(std::filesystem::directory_iterator(other), {});
        // One entry is expected when a target existed or the file moved, and none otherwise, so no
        // partial or temporary file is left behind.
        EXPECT_EQ(entries, row.targetThere || row.error == 0 ? 1 : 0);
    }
}

TEST(FileStreamTest, LastWriteTimeIsPacked)
{
    ScratchDir dir;
    std::string path = dir.write("t.txt", "x");
    struct tm when {};
    when.tm_year = 2004 - 1900;
    // tm_mon counts from 0, so 4 is May. timegm reads the fields as UTC.
    when.tm_mon = 4;
    when.tm_mday = 6;
    when.tm_hour = 7;
    when.tm_min = 8;
    when.tm_sec = 9;
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = timegm(&when);
    times[0].tv_nsec = times[1].tv_nsec = 10 * 1000000;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    LDateTime t = LStreamFile(path.c_str()).lastWriteTime();
    // The date is packed as yyyymmdd and the time as hhmmss followed by milliseconds: 07 08 09 010
    // gives 70809010.
    EXPECT_EQ(t.date, 20040506u);
    EXPECT_EQ(t.time, 70809010u);
}

TEST(TimingTest, ZoneOffsetsIncludeDaylightTime)
{
    unsetenv("DQOV_FIXED_TIME");
    {
        // In a POSIX TZ, the offset counts hours west of UTC, so XST-1 is one hour east and gives
        // +01:00.
        ZoneScope z("XST-1");
        LZoneOffset o = P3142_GetZoneOffset();
        EXPECT_EQ(o.sign, '+');
        EXPECT_EQ(o.hours, 1);
        std::string stamp = P3142_FormatIsoTimestamp().c_str();
        // A stamp of the form YYYY-MM-DDThh:mm:ss+hh:mm has 25 characters. The offset starts at
        // index 19.
        EXPECT_EQ(stamp.size(), 25u) << stamp;
        EXPECT_EQ(stamp.substr(19), "+01:00");
    }
    {
        // Daylight saving time the whole year round: one hour more.
        ZoneScope z("XST-1XDT,J1/0,J365/25");
        EXPECT_EQ(std::string(P3142_FormatIsoTimestamp().c_str()).substr(19), "+02:00");
        EXPECT_EQ(P3142_GetZoneOffset().hours, 2);
    }
    {
        ZoneScope z("UTC0");
        // A zero offset is written with the minus sign.
        EXPECT_EQ(std::string(P3142_FormatIsoTimestamp().c_str()).substr(19), "-00:00");
        LZoneOffset o = P3142_GetZoneOffset();
        EXPECT_EQ(o.sign, '-') << "a zero bias gives the minus sign";
        EXPECT_EQ(o.hours, 0);
        EXPECT_EQ(o.minutes, 0);
    }
    {
        // Here the offset is 5:30 west of UTC, written -05:30: the minutes carry over as well as
        // the hours.
        ZoneScope z("XST+5:30");
        EXPECT_EQ(std::string(P3142_FormatIsoTimestamp().c_str()).substr(19), "-05:30");
        LZoneOffset o = P3142_GetZoneOffset();
        EXPECT_EQ(o.sign, '-');
        EXPECT_EQ(o.hours, 5);
        EXPECT_EQ(o.minutes, 30);
    }
    // The constructor packs its fields the same way lastWriteTime does.
    LDateTime packed(2004, 5, 6, 7, 8, 9, 10);
    EXPECT_EQ(packed.date, 20040506u);
    EXPECT_EQ(packed.time, 70809010u);
}

TEST(TimingTest, DirStackUnwinds)
{
    ScratchDir dir;
    mkdir(dir.file("a").c_str(), 0755);
    char start[4096];
    ASSERT_TRUE(getcwd(start, sizeof start));
    {
        LDirStack stack;
        // A directory that does not exist is refused, and the current directory stays as it is.
        EXPECT_FALSE(stack.pushd(dir.file("missing").c_str()));
        EXPECT_TRUE(stack.pushd(dir.path().c_str()));
        EXPECT_TRUE(stack.pushd(dir.file("a").c_str()));
        char now[4096];
        ASSERT_TRUE(getcwd(now, sizeof now));
        EXPECT_EQ(std::string(now), dir.file("a"));
    }
    char after[4096];
    ASSERT_TRUE(getcwd(after, sizeof after));
    EXPECT_EQ(std::string(after), start);
    LDirStack empty;
    // popd on an empty stack returns false.
    EXPECT_FALSE(empty.popd());
    // A current directory since removed (its path cannot be read) is left
    // for the directory asked and returned to.
    const std::string gone = dir.file("gone");
    ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    // After rmdir, the working directory still exists as an object, but its path can no longer be
    // read.
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    {
        LDirStack stack;
        EXPECT_TRUE(stack.pushd(dir.file("a").c_str()));
        char now[4096];
        EXPECT_EQ(std::string(getcwd(now, sizeof now) ? now : ""), dir.file("a"));
        EXPECT_TRUE(stack.popd());
        struct stat here {};
        EXPECT_EQ(stat(".", &here), 0);
        // A link count of 0 shows that popd went back to the removed directory itself.
        EXPECT_EQ(here.st_nlink, 0u);  // the removed directory again
    }
    // The test returns to the start directory so later tests do not run in a removed one.
    ASSERT_EQ(chdir(start), 0);
}

// The timer counts whole seconds of elapsed time, the remainder dropped; a
// copy keeps the start; restart moves the start to now.
TEST(TimingTest, TimerCountsWholeSeconds)
{
    LTimer timer;
    // Less than a second has passed, and the remainder is dropped, so the result is exactly 0.
    EXPECT_EQ(timer.elapsedSeconds(), 0.0);
    LTimer fresh;
    const int64_t started = fresh.restart();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const double elapsed = timer.elapsedSeconds();
    EXPECT_GE(elapsed, 1.0);
    // Truncating the value to an integer and back leaves it unchanged, which shows whole seconds.
    EXPECT_EQ(elapsed, static_cast<double>(static_cast<int64_t>(elapsed))) << "whole seconds";
    LTimer copy(timer);
    EXPECT_GE(copy.elapsedSeconds(), 1.0) << "the copy has the same start";
    LTimer assigned;
    assigned = timer;
    EXPECT_GE(assigned.elapsedSeconds(), 1.0);
    const int64_t now = copy.restart();
    // restart returns the new start, so the difference between the two starts covers the 1100 ms
    // sleep between them.
    EXPECT_GE(now - started, 1100) << "restart answers the new start";
    // Right after restart, the elapsed time drops back to 0.
    EXPECT_EQ(copy.elapsedSeconds(), 0.0);
    EXPECT_GE(timer.elapsedSeconds(), 1.0) << "restarting a copy leaves the original";
}
