// What the grid view tells the level controller while it animates a move. Points are in the grid view's
// coordinates unless an operation says otherwise. The slot order is fixed.
#pragma once

#include "engine/base/Geometry.h"
#include "game/model/BubbleGrid.h"

class IBubblesNode {
public:
    virtual void allLargeBubblesCleared() = 0;
    // The point is in the controller's coordinates.
    virtual void addCandyFromPop(BubbleGrid::BubbleType type, zen::Vec2 point) = 0;
    // A freed trapped fish of this kind.
    virtual void addFallingCandiedDivize(BubbleGrid::BubbleType type, zen::Vec2 point) = 0;
    virtual void addFallingGoalDivize(zen::Vec2 point, BubbleGrid::BubbleType type) = 0;
    virtual void addFallingNormalDivize(zen::Vec2 point, BubbleGrid::BubbleType type) = 0;
    virtual void displayPointsFromPopping(int points, zen::Vec2 point) = 0;
    virtual void displayPointsFromDropping(int points, zen::Vec2 point) = 0;
    virtual void togglePanButtonVisibility() = 0;
    virtual void trappedFishPopped(int count) = 0;

protected:
    ~IBubblesNode() = default;
};
