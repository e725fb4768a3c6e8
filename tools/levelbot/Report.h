// The designer's report of a run: every level played by the four strategies at its own shot count, and in the
// options' out folder a picture of the win rates against the target band (curve.png), a table of the levels
// (table.md) and every game as a JSON line (games.jsonl). A summary of what lies outside the targets goes to
// standard error.
#pragma once

#include "BotRun.h"

namespace Report {

bool write(const BotRun& run);

} // namespace Report
