// The game's levels as the game loads them, from a resource folder that holds "Levels/" and "ConfigData/".
#pragma once

#include <optional>
#include <string>

#include "game/model/Level.h"

namespace GameLevels {

// Makes folder the one search path and reads its shot counts and star thresholds. False, with a line on standard
// error naming the tool, when it is not a folder.
bool useResources(const std::string& folder, const std::string& tool);
// Level number from the resources in use; nothing, with a line on standard error, when it is not playable.
std::optional<Level::LevelData> playableLevel(int number, const std::string& tool);

} // namespace GameLevels
