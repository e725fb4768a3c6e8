// Where a shot's world lies in the level controller's space: the visible screen, the bubble size, the cannon
// layer and the grid view. The lengths of aiming and flight are units of W/320 (W the visible width). Plain data:
// the level controller fills every field from its nodes, standard() computes the layout the controller builds.
#pragma once

#include "engine/base/Geometry.h"

struct ShotGeometry {
    // W and H, the visible size in design points.
    float visibleWidth = 0.0f;
    float visibleHeight = 0.0f;
    // D, the grid's column pitch.
    float bubbleSize = 0.0f;
    // The controller's content width: the right wall stands inside it.
    float controllerWidth = 0.0f;
    // The cannon layer's position and content size; the shot starts at its top-right corner (its centre line).
    zen::Vec2 cannonPosition;
    zen::Size cannonSize;
    // The grid view's y in the controller (its x is 0); its height follows the grid's row count.
    float gridY = 0.0f;
    // The controller in its parent, for touches given in world coordinates and for the pan of a high shot.
    zen::Vec2 controllerPosition;
    float controllerScale = 1.0f;

    // The layout the level controller makes for a visible size W x H and a bubble size D: content (g, 1.5 g)
    // with g = 11.5 D, fitted to the screen and centred; the cannon at the origin, half as wide as the
    // controller and 1.3 times the boost buttons' height (0.14 H); the grid view 2 D above the cannon.
    static ShotGeometry standard(float visibleWidth, float visibleHeight, float bubbleSize);

    // W/320: the length a 320-point-wide design gives as 1.
    float unit() const { return visibleWidth / 320.0f; }
    zen::Vec2 shotStart() const { return cannonPosition + zen::Vec2(cannonSize.width, cannonSize.height); }
    float cannonTop() const { return cannonPosition.y + cannonSize.height; }
    float gridWidth() const;
    float gridHeight(int rowCount) const;
    zen::Vec2 gridOrigin() const { return {0.0f, gridY}; }
    // A point of the parent's space (the scene) in the controller's space, and back.
    zen::Vec2 toControllerSpace(zen::Vec2 world) const;
    zen::Vec2 toWorldSpace(zen::Vec2 local) const;
};
