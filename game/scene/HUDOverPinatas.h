// The level's buttons and gauges stand over the grid on a phone: where one of them covers a pinata it turns
// see-through, so that no pinata, and no column of them, hides behind it. Main thread only.
#pragma once

#include "engine/scene/Node.h"
#include "game/play/BubblesNode.h"

// Whether any pinata of the grid lies, even in part, under the node's box on screen.
bool coversPinata(const zen::Node& hud, BubblesNode& grid);
// Full opacity, or see-through, for the node and everything under it.
void setSeeThrough(zen::Node& hud, bool seeThrough);
