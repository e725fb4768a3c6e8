// What the cannon layer asks of the level controller, in a fixed slot order.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/BitmapLabel.h"
#include "game/model/BubbleGrid.h"

class IShotLayer {
public:
    // The controller adds the count label on its own layer, at the cannon layer's position plus offset.
    virtual void addCountLabel(zen::BitmapLabel* label, zen::Vec2 offset) = 0;
    // A shot-boost button's place in the cannon layer's parent space.
    virtual zen::Vec2 getBoostPosition(BubbleGrid::BubbleType type) = 0;
    virtual void hideBoost(BubbleGrid::BubbleType type) = 0;
    virtual bool levelIsComplete() = 0;
    // The last running queue animation has ended.
    virtual void shotLayerDoneAnimating() = 0;
    virtual void shotsSwapped(BubbleGrid::BubbleType oldLoaded, BubbleGrid::BubbleType newLoaded) = 0;
    virtual void showBoostsExcept(BubbleGrid::BubbleType type) = 0;
    virtual void showLowShotCountWarning() = 0;

protected:
    ~IShotLayer() = default;
};
