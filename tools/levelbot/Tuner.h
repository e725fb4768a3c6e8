// Tunes each level's shot count to its place on the difficulty curve and sets its star thresholds, from games of
// the tuning strategy: first a run with shots to spare shows how many shots each seed needs, then the count it
// suggests is played and moved until the level's win rate sits in its band. Writes the table levelgen reads.
#pragma once

#include "BotRun.h"

namespace Tuner {

// Writes the options' out file (keeping the lines of levels outside the run); false, with a message, on failure.
bool tune(const BotRun& run);

} // namespace Tuner
