#include "support/files.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace testsupport {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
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

}  // namespace testsupport
