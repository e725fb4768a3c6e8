// The visible screen as a node of level play sees it, for labels that must stay on screen however the level is
// scaled, centred or panned. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace ScreenArea {

// The visible screen in the node's space.
zen::Rect inNode(const zen::Node& node);

// value kept in [low, high]; a range too small for it (low above high) gives its middle.
float keepBetween(float value, float low, float high);

} // namespace ScreenArea
