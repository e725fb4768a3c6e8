// The calibration of the player strategy's hand: of the shots meant for a cell, the share that landed in it,
// by bounces and by the length of the path meant, printed as a table.
#pragma once

#include <ostream>
#include <vector>

#include "LevelGame.h"

namespace AimReport {

AimTally total(const std::vector<GameResult>& games);
// A Markdown table: one row per length in rows with shots, a column of landed / meant per bounce count.
void print(const AimTally& tally, std::ostream& out);

} // namespace AimReport
