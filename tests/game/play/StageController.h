// A stand-in for the level controller in tests: it holds a real grid view laid out as the controller lays it
// out, records every report of the grid view in order, and runs the falls and candies the way the controller
// does, so a move shows everything the grid view sets off.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/play/BubblesNode.h"
#include "game/play/Candy.h"
#include "game/play/DivizeFalls.h"
#include "game/play/IBubblesNode.h"

namespace playtest {

class StageController : public zen::Node, public IBubblesNode {
public:
    // The cannon layer's height the grid sits on, in bubbles (the real one is measured from its pictures).
    static constexpr float kCannonHeightInBubbles = 3.5f;
    static constexpr int kCandyZOrder = 3;

    static zen::Ref<StageController> create();
    StageController();

    void allLargeBubblesCleared() override;
    void addCandyFromPop(BubbleGrid::BubbleType type, zen::Vec2 point) override;
    void addFallingCandiedDivize(BubbleGrid::BubbleType type, zen::Vec2 point) override;
    void addFallingGoalDivize(zen::Vec2 point, BubbleGrid::BubbleType type) override;
    void addFallingNormalDivize(zen::Vec2 point, BubbleGrid::BubbleType type) override;
    void displayPointsFromPopping(int points, zen::Vec2 point) override;
    void displayPointsFromDropping(int points, zen::Vec2 point) override;
    void togglePanButtonVisibility() override;
    void trappedFishPopped(int count) override;

    void addCandyFromDrop(BubbleGrid::BubbleType type, zen::Vec2 point);

    BubblesNode* grid() const { return bubblesNode.get(); }
    // "name argument..." per report, points rounded to a tenth.
    std::vector<std::string> calls;
    std::vector<Candy*> candies;
    bool levelActive = true;

private:
    void record(const std::string& line) { calls.push_back(line); }

    zen::Ref<BubblesNode> bubblesNode;
    DivizeFalls falls;
};

std::string describe(zen::Vec2 point);
std::string kindName(BubbleGrid::BubbleType type);

} // namespace playtest
