// The game's side of the script driver: the `state` keys read from the game scene and the model (the screen, the
// level, the score, the stars the score is worth, the goals left in the grid, the level's shots and cannon, the
// map's scroll position, the dialogs presented), the tappable things every visible screen, bar and dialog of
// the running scene reports, and the bot's next move.
#pragma once

#include "app/zambora/ScriptGame.h"

class ScriptGameState : public IScriptGame {
public:
    // Keys: "scene" ("loading" under the splash, "map", "level"), "level" (0 without one), "score", "stars",
    // "goalsLeft", "shots" (left in the queue), "loaded" (the kind number in the cannon, 23 for none),
    // "levelState" ("playing", "won", "failed"; "none" without a level), "boosts" (name to count owned),
    // "aim" ([row, column] the shot would land in while a touch aims, else null), "mapY" (the map's y in
    // points), "dialogs" (the presented dialogs' names, bottom of the stack first).
    void appendState(JsonFields& line) override;
    void appendTargets(std::vector<ScriptTarget>& targets) override;
    AutoplayMove nextAutoplayMove() override;
};
