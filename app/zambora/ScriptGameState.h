// The game's side of the script driver: the `state` keys read from the running screen and the model (the
// screen's name, the level, the score, the stars the score is worth, the goals left in the grid), and the
// tappable things every visible screen and dialog of the running scene reports.
#pragma once

#include "app/zambora/ScriptGame.h"

class ScriptGameState : public IScriptGame {
public:
    // Keys: "scene" ("level" while a level is shown, else "none"), "level" (0 without one), "score", "stars",
    // "goalsLeft", "shots" (left in the queue), "loaded" (the kind number in the cannon, 23 for none),
    // "levelState" ("playing", "won", "failed"; "none" without a level), "boosts" (name to count owned),
    // "aim" ([row, column] the shot would land in while a touch aims, else null).
    void appendState(JsonFields& line) override;
    void appendTargets(std::vector<ScriptTarget>& targets) override;
    AutoplayMove nextAutoplayMove() override;
};
