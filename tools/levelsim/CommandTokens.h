// Reading levelsim's command words: blanks-separated tokens, whole integers and finite numbers, and kinds by
// enumerator name or number; each gives nothing for a token it cannot read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/model/BubbleGrid.h"

namespace CommandTokens {

std::vector<std::string> splitOnBlanks(const std::string& line);
std::optional<int> integerToken(const std::string& token);
std::optional<float> numberToken(const std::string& token);
// An enumerator name or its number, Red (0) to AnyOccupied (23).
std::optional<BubbleGrid::BubbleType> kindToken(const std::string& token);
std::string kindName(BubbleGrid::BubbleType kind);

} // namespace CommandTokens
