// The committed manifest of every resource name the game uses, and where the build writes the resource tree.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zen::testing {

inline const std::filesystem::path kResources = std::filesystem::path(ZEN_BINARY_DIR) / "resources";

// The manifest file's lines split into words; blank lines and lines starting with '#' are skipped.
inline std::vector<std::vector<std::string>> manifest(const std::string& name)
{
    std::vector<std::vector<std::string>> lines;
    std::ifstream in(std::filesystem::path(ZEN_MANIFEST_DIR) / name);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::vector<std::string> entry;
        for (std::string word; words >> word;) {
            entry.push_back(word);
        }
        lines.push_back(entry);
    }
    return lines;
}

} // namespace zen::testing
