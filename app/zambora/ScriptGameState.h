// The game's side of the script driver: the `state` keys read from the game scene and the model (the screen, the
// level, the score, the stars the score is worth, the goals left in the grid, the map's scroll position, the
// dialogs presented), and the tappable things every visible screen, bar and dialog of the running scene reports.
#pragma once

#include "app/zambora/ScriptGame.h"

class ScriptGameState : public IScriptGame {
public:
    // Keys: "scene" ("loading" under the splash, "map", "level"), "level" (0 without one), "score", "stars",
    // "goalsLeft", "mapY" (the map's y in points), "dialogs" (the presented dialogs' names, bottom first).
    void appendState(JsonFields& line) override;
    void appendTargets(std::vector<ScriptTarget>& targets) override;
};
