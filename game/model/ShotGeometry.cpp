/*
 * Derives the controller, cannon and grid layout from the screen and bubble sizes, and converts
 * points between the scene and the controller. The layout divides by the visible width and by the
 * controller size, so both the width and the bubble size must be above 0.
 */
#include "game/model/ShotGeometry.h"

#include "game/model/BubbleGrid.h"
#include "game/model/GridGeometry.h"

namespace {

constexpr float gridWidthInBubbles = BubbleGrid::columnCount + 0.5f;
constexpr float controllerHeightPerWidth = 1.5f;
constexpr float boostButtonHeightPerScreen = 0.14f;
constexpr float cannonHeightPerBoostButton = 1.3f;
constexpr float cannonWidthPerController = 0.5f;
constexpr float gridGapInBubbles = 2.0f;

} // namespace

ShotGeometry ShotGeometry::standard(float visibleWidth, float visibleHeight, float bubbleSize)
{
    ShotGeometry geometry;
    geometry.visibleWidth = visibleWidth;
    geometry.visibleHeight = visibleHeight;
    geometry.bubbleSize = bubbleSize;
    const float width = gridWidthInBubbles * bubbleSize;
    const float height = width * controllerHeightPerWidth;
    geometry.controllerWidth = width;
    // The smaller of the two possible scales is chosen, so the whole controller fits. A 768 x 1024
    // screen has ratio 1.33, below 1.5, and is fitted by height; 320 x 480 is fitted by width.
    geometry.controllerScale =
        visibleHeight / visibleWidth < controllerHeightPerWidth ? visibleHeight / height : visibleWidth / width;
    geometry.controllerPosition = {(visibleWidth - width * geometry.controllerScale) / 2.0f,
                                   (visibleHeight - height * geometry.controllerScale) / 2.0f};
    geometry.cannonPosition = {};
    geometry.cannonSize = {width * cannonWidthPerController,
                           visibleHeight * boostButtonHeightPerScreen * cannonHeightPerBoostButton};
    // With height 480 and bubble size 30 the cannon is 87.36 high, which puts the grid at 147.36.
    geometry.gridY = gridGapInBubbles * bubbleSize + geometry.cannonSize.height;
    return geometry;
}

float ShotGeometry::gridWidth() const
{
    return gridWidthInBubbles * bubbleSize;
}

float ShotGeometry::gridHeight(int rowCount) const
{
    return GridGeometry(bubbleSize).contentHeight(rowCount);
}

zen::Vec2 ShotGeometry::toControllerSpace(zen::Vec2 world) const
{
    // Undoes toWorldSpace in reverse order: first the offset, then the scale, which must not be 0.
    return (world - controllerPosition) / controllerScale;
}

zen::Vec2 ShotGeometry::toWorldSpace(zen::Vec2 local) const
{
    return local * controllerScale + controllerPosition;
}
