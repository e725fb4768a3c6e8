// Reading levelsim's command words: blanks-separated tokens, whole integers and finite numbers, kinds by
// enumerator name or number, and grid cells; each gives nothing for a token it cannot read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/model/BubbleGrid.h"

namespace CommandTokens {

std::vector<std::string> splitOnBlanks(const std::string& line);
std::optional<int> integerToken(const std::string& token);
std::optional<float> numberToken(const std::string& token);
// An enumerator name or its number, within [lowest, highest].
std::optional<BubbleGrid::BubbleType> kindToken(const std::string& token, int lowest, int highest);
// A cell inside the grid.
std::optional<BubbleGrid::Cell> cellTokens(const std::string& row, const std::string& column);

} // namespace CommandTokens
