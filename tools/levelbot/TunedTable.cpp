/*
 * Reads the table into a map keyed by level number and writes such a map back, so a caller can
 * read it, replace some levels and write the whole again. The map's order puts the lines in
 * ascending level order. Comment lines are dropped on reading, so the heading has to be supplied
 * anew with each write.
 */
#include "TunedTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace TunedTable {

std::optional<std::map<int, TunedLevel>> read(const std::string& path)
{
    std::map<int, TunedLevel> levels;
    std::ifstream file(path);
    if (!file) {
        return levels;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        int level = 0;
        TunedLevel tuned;
        // The extraction below writes into elements 0 to 2, so they must exist first.
        tuned.stars.resize(3);
        fields >> level >> tuned.shots >> tuned.stars[0] >> tuned.stars[1] >> tuned.stars[2] >> tuned.winRate;
        // One missing or non-numeric field gives up the whole table; words after the sixth are not
        // looked at.
        if (fields.fail()) {
            std::cerr << "levelbot: " << path << " line " << lineNumber << " is not \"level shots one two three "
                      << "winRate\"\n";
            return std::nullopt;
        }
        // A later line for the same level replaces the earlier one.
        levels[level] = tuned;
    }
    return levels;
}

bool write(const std::string& path, const std::map<int, TunedLevel>& levels, const std::string& heading)
{
    // Written beside the target and renamed at the end, so a failed write leaves the old table as
    // it was. The inner block closes the stream before the rename.
    const std::string scratch = path + ".part";
    {
        std::ofstream file(scratch, std::ios::trunc);
        file << heading << "# level\tshots\tone\ttwo\tthree\twinRate\n";
        for (const auto& [level, tuned] : levels) {
            file << level << '\t' << tuned.shots;
            for (const int star : tuned.stars) {
                file << '\t' << star;
            }
            file << '\t' << std::fixed << std::setprecision(3) << tuned.winRate << '\n';
        }
        // Pushes out buffered text first, so that a write error shows in the check below.
        file.flush();
        if (!file) {
            std::cerr << "levelbot: cannot write " << scratch << "\n";
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(scratch, path, error);
    if (error) {
        std::cerr << "levelbot: cannot replace " << path << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

} // namespace TunedTable
