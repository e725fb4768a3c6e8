// The tuned numbers of the levels as a text table: one line per level, "level shots one two three winRate"
// separated by tabs, lines starting with # are comments. levelbot tune writes it, tools/levelgen reads it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct TunedLevel {
    int shots = 0;
    std::vector<int> stars;
    double winRate = 0.0;
};

namespace TunedTable {

// Empty for a missing file; nothing for a line that does not read.
std::optional<std::map<int, TunedLevel>> read(const std::string& path);
bool write(const std::string& path, const std::map<int, TunedLevel>& levels, const std::string& heading);

} // namespace TunedTable
