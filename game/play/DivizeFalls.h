// The three falls the level controller runs when the grid view reports dropped pinatas: an ordinary pinata
// spins off to one side and shows its drop points, a freed trapped fish drifts down the middle, and a goal
// pinata drops to the bottom, bursts and throws up three candies. Points come in the grid view's space; the
// falling sprites go into the controller's layer. Successive falls alternate sides by process-wide counters.
#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "game/model/BubbleGrid.h"

class BubblesNode;

class DivizeFalls {
public:
    static constexpr int kFallingZOrder = 6;
    static constexpr int kPointsZOrder = 8;
    static constexpr int kCandiedZOrder = 0;
    static constexpr const char* kDropPointsText = "250";

    // Where a landed goal pinata's candies go: the controller's `addCandyFromDrop`.
    using CandyRelease = std::function<void(BubbleGrid::BubbleType type, zen::Vec2 point)>;

    // The layer and the grid view are not owned. A fall in progress keeps the layer (the owner of these falls)
    // alive until it ends; leaving the layer with cleanup stops it.
    DivizeFalls(zen::Node* layer, BubblesNode* grid, CandyRelease releaseCandy);

    void addFallingNormalDivize(zen::Vec2 point, BubbleGrid::BubbleType type);
    void addFallingCandiedDivize(BubbleGrid::BubbleType type, zen::Vec2 point);
    void addFallingGoalDivize(zen::Vec2 point, BubbleGrid::BubbleType type);

    // The side alternations back to their start (tests).
    static void resetCounters();

private:
    void removeFallingGoalDivize(zen::Node* node, BubbleGrid::BubbleType type);
    // point in the layer's space: where the pinata left the screen.
    void showDivizeDropPoints(zen::Vec2 point, BubbleGrid::BubbleType type);
    zen::Vec2 inLayer(zen::Vec2 gridPoint) const;

    zen::Node* layer;
    BubblesNode* grid;
    CandyRelease releaseCandy;

    static int normalFallCounter;
    static int candiedFallCounter;
};
