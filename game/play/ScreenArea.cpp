/*
 * Works out the visible screen in a node's own coordinates and keeps values or spans within
 * limits, the span helpers ending in keepBetween.
 */
#include "game/play/ScreenArea.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"

namespace ScreenArea {

zen::Rect inNode(const zen::Node& node)
{
    const zen::Director& director = zen::Director::shared();
    const zen::Vec2 origin = director.getVisibleOrigin();
    const zen::Size size = director.getVisibleSize();
    const zen::Vec2 a = node.convertToNodeSpace(origin);
    const zen::Vec2 b = node.convertToNodeSpace(origin + zen::Vec2(size.width, size.height));
    // Min and abs keep the size positive when the node is flipped.
    return zen::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

float keepBetween(float value, float low, float high)
{
    // std::clamp is undefined when low exceeds high.
    if (low > high) {
        return (low + high) / 2;
    }
    return std::clamp(value, low, high);
}

float keepSpanBetween(float value, float half, float low, float high)
{
    // Within 0 to 100, a half of 10 moves 95 to 90; a half of 60 gives limits 60 and 40, hence 50.
    return keepBetween(value, low + half, high - half);
}

float keepSpanOverLevel(float x, float half, float levelWidth, const zen::Rect& screen)
{
    return keepSpanBetween(x, half, std::max(0.0f, screen.minX()), std::min(levelWidth, screen.maxX()));
}

} // namespace ScreenArea
