// Reading and writing whole files in tests.
#ifndef DQOV_TESTS_SUPPORT_FILES_H
#define DQOV_TESTS_SUPPORT_FILES_H

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// The bytes of a file as they stand; "" when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// The lines of a file without their line ends (a "\r" before one stays);
// none when it cannot be read.
std::vector<std::string> readLines(const std::filesystem::path& path);

// The texts of a generated object's text strings file, by literal name: its
// records are a form digit, the name, the text and the language, each ended
// by a NUL, and a line end.
std::map<std::string, std::string> readTextStrings(const std::filesystem::path& path);

// Writes TEXT as the whole file, making the folders above it.
void writeFile(const std::filesystem::path& path, const std::string& text);

// Runs CALL on PATH, a FIFO nothing else opens (or another kind of file):
// where the call waits there for a partner that never comes (a reader for a
// writer, a writer for a reader), the watch opens both ends after a wait no
// call that does not wait needs on any machine (60 s), so that the test
// ends. Whether it had to: a call that waits fails however fast or slow the
// machine, and one that does not passes.
bool waitedOnFifo(const std::filesystem::path& path, const std::function<void()>& call);

}  // namespace testsupport

#endif
