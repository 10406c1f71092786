// Opening a file of the root for reading: only a regular file is opened,
// without ever waiting on what has its name, and a read that fails is a
// failure, never the end of the file.
#include "platform/dqoz/dqoz.h"
#include "support/files.h"
#include "temp_root.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DqozRead, ARegularFileIsReadWholeAndInBlockingMode)
{
    TempRoot root;
    // A body of 100004 bytes that ends in a line end, so anything short of the whole file fails
    // the comparison.
    std::string text(100000, 'x');
    text += "end\n";
    root.touch("FILE.S", text);
    const std::string host = (root.path() / "FILE.S").string();
    std::string got;
    EXPECT_EQ(dqoz::ReadWholeFile(host, got), 0);
    EXPECT_EQ(got, text);
    const int fd = dqoz::OpenForReading(host);
    ASSERT_GE(fd, 0);
    // The descriptor handed back must have O_NONBLOCK cleared and FD_CLOEXEC set.
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ::close(fd);
    FILE* f = dqoz::OpenStreamForReading(host);
    ASSERT_NE(f, nullptr);
    char line[8];
    // fgets with an 8-byte buffer stores at most 7 characters plus the terminator, so the first
    // read gives seven 'x'.
    EXPECT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_EQ(std::string(line), "xxxxxxx");
    std::fclose(f);
}

TEST(DqozRead, WhatIsNotARegularFileIsRefusedAtOnceNamingIt)
{
    TempRoot root;
    const std::string fifo = (root.path() / "FIFO.S").string();
    // A reader that opens a FIFO in the ordinary way blocks until some writer opens it;
    // waitedOnFifo catches that.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    root.mkdirs("FOLDER.S");
    const std::string folder = (root.path() / "FOLDER.S").string();
    const std::string zero = (root.path() / "ZERO.S").string();
    // The link is followed to /dev/zero, a character device that a whole-file read would never
    // reach the end of.
    fs::create_symlink("/dev/zero", zero);
    struct Case {
        std::string host;
        int err;
        const char* kind;
    };
    // A FIFO and a device give EINVAL and a folder gives EISDIR, and each error text names the
    // path and its kind.
    for (const Case& c : {Case{fifo, EINVAL, "a FIFO"}, Case{folder, EISDIR, "a directory"},
                          Case{zero, EINVAL, "a character device"}}) {
        // refused at once: none of the reads waits for a writer
        EXPECT_FALSE(testsupport::waitedOnFifo(c.host, [&] {
            errno = 0;
            EXPECT_EQ(dqoz::OpenForReading(c.host), -1) << c.host;
            EXPECT_EQ(errno, c.err) << c.host;
            const std::string why = DosGetLastErrorText();
            EXPECT_NE(why.find(c.host), std::string::npos) << why;
            EXPECT_NE(why.find(std::string(c.kind) + ", not a regular file"), std::string::npos) << why;
            // Set beforehand so the check shows that a failed read empties the result rather than
            // leaving old text.
            std::string text = "left";
            EXPECT_EQ(dqoz::ReadWholeFile(c.host, text), c.err) << c.host;
            EXPECT_EQ(text, "");
            EXPECT_EQ(dqoz::OpenStreamForReading(c.host), nullptr) << c.host;
        })) << c.host << " was waited on";
    }
    std::string text;
    // A missing file returns its errno value, ENOENT, as the result.
    EXPECT_EQ(dqoz::ReadWholeFile((root.path() / "NONE.S").string(), text), ENOENT);
}

}  // namespace
