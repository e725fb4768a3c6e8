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

// A span reaching `half` either side of value, kept inside [low, high] (too wide, it is centred there).
float keepSpanBetween(float value, float half, float low, float high);

// The same for an x inside both the screen and the level, whose width runs from 0 to levelWidth.
float keepSpanOverLevel(float x, float half, float levelWidth, const zen::Rect& screen);

} // namespace ScreenArea
