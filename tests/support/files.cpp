/*
 * Reads and writes whole files for tests, and guards a call that may block on a FIFO.
 * readTextStrings builds on readLines and splits each line at NULs. waitedOnFifo runs the call on
 * the calling thread while a watcher thread polls a shared atomic flag. After 60 seconds without
 * the flag, the watcher opens both FIFO ends to release the blocked open.
 */
#include "support/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace testsupport {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open yields an empty string, because the first iterator already
    // equals the end.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::map<std::string, std::string> readTextStrings(const std::filesystem::path& path)
{
    std::map<std::string, std::string> texts;
    for (const std::string& line : readLines(path)) {
        std::vector<std::string> parts;
        std::istringstream fields(line);
        // A record split at NUL, such as "1\0NAME\0Hi\0EN\0", gives {1, NAME, Hi, EN}, so
        // texts["NAME"] becomes "Hi". Shorter records are skipped, and a repeated name keeps its
        // last text.
        for (std::string part; std::getline(fields, part, '\0');)
            parts.push_back(part);
        if (parts.size() >= 3)
            texts[parts[1]] = parts[2];
    }
    return texts;
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

bool waitedOnFifo(const std::filesystem::path& path, const std::function<void()>& call)
{
    std::atomic<bool> done{false};
    bool released = false;
    std::thread watch([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done)
            return;
        // The watcher sets this before opening the ends. The caller reads it only after join, so
        // the plain bool needs no atomic.
        released = true;
        // a partner that comes and goes wakes a waiting open of either end
        const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
        if (reader >= 0)
            ::close(reader);
    });
    call();
    // Setting the flag before join lets the watcher leave within about 10 ms once the call returns
    // in time.
    done = true;
    watch.join();
    return released;
}

}  // namespace testsupport
