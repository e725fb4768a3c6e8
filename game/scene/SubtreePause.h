// Holds a node and everything under it where they stand: their actions and timers stop counting time and go on
// from the same point when let go. The level is held this way while a dialog covers it. Main thread only.
#pragma once

#include "engine/scene/Node.h"

// Pauses (or resumes) the actions and scheduled callbacks of `root` and of every node under it. Nodes added while
// paused run: the held level adds none, since nothing of it runs.
void setSubtreePaused(zen::Node& root, bool paused);
