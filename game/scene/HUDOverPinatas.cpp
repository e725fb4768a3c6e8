#include "game/scene/HUDOverPinatas.h"

#include <algorithm>
#include <cmath>

#include "game/model/BubbleGrid.h"

namespace {
constexpr std::uint8_t kSeeThroughOpacity = 140;

// What the node draws, on screen: its content and its children's boxes (a gauge draws its pictures around its
// origin, outside its content rectangle).
zen::Rect worldBox(const zen::Node& node)
{
    const zen::Size size = node.getContentSize();
    float minX = 0, minY = 0, maxX = size.width, maxY = size.height;
    for (const zen::Ref<zen::Node>& child : node.getChildren()) {
        const zen::Rect box = child->getBoundingBox();
        minX = std::min(minX, box.minX());
        minY = std::min(minY, box.minY());
        maxX = std::max(maxX, box.maxX());
        maxY = std::max(maxY, box.maxY());
    }
    const zen::Vec2 a = node.convertToWorldSpace({minX, minY});
    const zen::Vec2 b = node.convertToWorldSpace({maxX, maxY});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
} // namespace

bool coversPinata(const zen::Node& hud, BubblesNode& grid)
{
    const zen::Rect box = worldBox(hud);
    const float radius = grid.getBubbleRadius() * grid.getScaleY();
    const zen::Rect reach(box.minX() - radius, box.minY() - radius, box.size.width + 2 * radius,
                          box.size.height + 2 * radius);
    // One walk up the grid's parents, not one per cell.
    const zen::AffineTransform toWorld = grid.getNodeToWorldTransform();
    // Unturned, a row's cells share one height on screen, so a row beyond the box's reach is passed over whole.
    const bool unturned = toWorld.b == 0;
    const int rows = std::min(BubbleGrid::currentRowCount(), BubbleGrid::rowCapacity);
    for (int row = 0; row < rows; ++row) {
        if (unturned) {
            const float y = toWorld.apply(grid.positionForGridIndices({row, 0})).y;
            if (y < reach.minY() || y > reach.maxY()) {
                continue;
            }
        }
        for (int column = 0; column < BubbleGrid::columnCount; ++column) {
            const BubbleGrid::Cell cell{row, column};
            if (BubbleGrid::typeAtIndices(cell) >= BubbleGrid::Empty) {
                continue;
            }
            if (reach.containsPoint(toWorld.apply(grid.positionForGridIndices(cell)))) {
                return true;
            }
        }
    }
    return false;
}

void setSeeThrough(zen::Node& hud, bool seeThrough)
{
    const std::uint8_t opacity = seeThrough ? kSeeThroughOpacity : 255;
    if (!seeThrough && hud.getOpacity() == opacity) {
        return;
    }
    // While see-through, children added since (a star's shine) take the opacity too.
    hud.forEachInDrawOrder([&hud](zen::Node& node) {
        if (&node != &hud) {
            node.setCascadeOpacityEnabled(true);
        }
    });
    hud.setOpacity(opacity);
}
