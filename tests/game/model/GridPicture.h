// Test levels drawn as text: one line per row, 11 cells per line, odd rows indented by half a cell.
//   .  empty            R O Y G B P  colours         r o y g b p  trapped fish of that colour
//   W  white fish       D  double fish               X  grey fish
//   a trailing * marks a large centre (B*); + draws a ring cell, which the loader fills from its centre.
// Lines starting with # are comments.
#pragma once

#include <string>

#include "game/model/BubbleGrid.h"
#include "game/model/Level.h"

namespace gridtest {

// The level of a fixture file in tests/fixtures/levels (name without ".txt").
Level::LevelData levelFromFixture(const std::string& name);
// The level of a picture given inline.
Level::LevelData levelFromPicture(const std::string& picture);
// Loads the fixture into the grid with resetGrid.
void loadFixture(const std::string& name);

// The grid drawn the same way (large centres with *, ring cells as +), for comparisons.
std::string pictureOfGrid();

zen::Value bubbleEntry(int row, int column, const std::string& typeName, bool isLarge);

} // namespace gridtest
