/*
 * Stands in for the level controller above a real grid view. The constructor builds the grid,
 * sizes this node to a 2:3 area and fits it to the screen. After that, each report from the grid
 * is written to calls as text; candy reports also create a Candy, and falling pieces are handed to
 * falls, which comes back through addCandyFromDrop when a drop yields candy. Recording comes
 * before acting, so calls reads in the order of cause and effect.
 */
#include "StageController.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Director.h"

namespace playtest {

std::string describe(zen::Vec2 point)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f,%.1f", static_cast<double>(point.x), static_cast<double>(point.y));
    return text;
}

std::string kindName(BubbleGrid::BubbleType type)
{
    // Indexed by the enum's value, so the names must stay in the enum's order: 0 gives Red, 4
    // Blue, 23 AnyOccupied. Values outside that range give "?" instead of reading past the table.
    static const char* const names[] = {
        "Red",          "Orange",        "Yellow",        "Green",        "Blue",        "Purple",
        "RedTrapped",   "OrangeTrapped", "YellowTrapped", "GreenTrapped", "BlueTrapped", "PurpleTrapped",
        "WhiteTrapped", "DoubleFish",    "GreyFish",      "AimLine",      "TripleSwap",  "UndoLastMove",
        "ExtraAmmo",    "Rainbow",       "Conie",         "KarlBoom",     "Empty",       "AnyOccupied"};
    return type >= 0 && type <= BubbleGrid::AnyOccupied ? names[type] : "?";
}

zen::Ref<StageController> StageController::create()
{
    return zen::makeRef<StageController>();
}

// falls is built from bubblesNode.get(), so bubblesNode has to stay declared before falls in the
// class: members are initialised in that order.
StageController::StageController() :
    bubblesNode(BubblesNode::create(this)),
    falls(this, bubblesNode.get(),
          [this](BubbleGrid::BubbleType type, zen::Vec2 point) { addCandyFromDrop(type, point); })
{
    addChild(bubblesNode, 0);
    const float g = bubblesNode->getContentSize().width;
    setContentSize(zen::Size(g, g * 1.5f));
    const zen::Size screen = zen::Director::shared().getVisibleSize();
    // Takes the smaller of the two fits, so the whole 2:3 area shows. At 768 x 1024 the ratio is
    // 1.33 and the height decides; at 320 x 568 it is 1.78 and the width does.
    setScale(screen.height / screen.width < 1.5f ? screen.height / getContentSize().height
                                                 : screen.width / getContentSize().width);
    const float s = bubblesNode->getBubbleSize();
    // Leaves 5.5 bubbles below the grid, two plus the cannon's 3.5: with bubbles of 32 that is
    // 176, in unscaled units.
    bubblesNode->setPosition(0, 2 * s + kCannonHeightInBubbles * s);
    // Centres the scaled area, so it needs the scale set above. A 320 x 480 area on a 320 x 568
    // screen lands at 0,44.
    setPosition((screen.width - getContentSize().width * getScale()) / 2,
                (screen.height - getContentSize().height * getScale()) / 2);
}

void StageController::allLargeBubblesCleared()
{
    record("allLargeBubblesCleared");
    bubblesNode->setScrollFrozen(true);
}

void StageController::addCandyFromPop(BubbleGrid::BubbleType type, zen::Vec2 point)
{
    record("addCandyFromPop " + kindName(type) + " " + describe(point));
    zen::Ref<Candy> candy = Candy::create();
    candy->setType(type);
    candy->setPosition(point);
    if (!levelActive) {
        candy->setWaitingToDance();
    }
    candy->setState(Candy::Falling);
    addChild(candy, kCandyZOrder);
    // A plain pointer for tests to look at; the child list owns the candy, so the entry is good
    // only while the candy is still a child.
    candies.push_back(candy.get());
}

// Not part of IBubblesNode: falls calls it through the function given in the constructor. Unlike a
// popped candy, this one gets a bounce and starts Rising instead of Falling.
void StageController::addCandyFromDrop(BubbleGrid::BubbleType type, zen::Vec2 point)
{
    record("addCandyFromDrop " + kindName(type) + " " + describe(point));
    zen::Ref<Candy> candy = Candy::create();
    candy->setType(type);
    candy->setPosition(point);
    candy->setBounceDxy();
    if (!levelActive) {
        candy->setWaitingToDance();
    }
    candy->setState(Candy::Rising);
    addChild(candy, kCandyZOrder);
    candies.push_back(candy.get());
}

void StageController::addFallingCandiedDivize(BubbleGrid::BubbleType type, zen::Vec2 point)
{
    record("addFallingCandiedDivize " + kindName(type) + " " + describe(point));
    falls.addFallingCandiedDivize(type, point);
}

void StageController::addFallingGoalDivize(zen::Vec2 point, BubbleGrid::BubbleType type)
{
    // Written in the order of the parameters, so here the point comes before the kind, the other
    // way round from the candied report.
    record("addFallingGoalDivize " + describe(point) + " " + kindName(type));
    falls.addFallingGoalDivize(point, type);
}

void StageController::addFallingNormalDivize(zen::Vec2 point, BubbleGrid::BubbleType type)
{
    record("addFallingNormalDivize " + describe(point) + " " + kindName(type));
    falls.addFallingNormalDivize(point, type);
}

void StageController::displayPointsFromPopping(int points, zen::Vec2 point)
{
    record("displayPointsFromPopping " + std::to_string(points) + " " + describe(point));
}

void StageController::displayPointsFromDropping(int points, zen::Vec2 point)
{
    record("displayPointsFromDropping " + std::to_string(points) + " " + describe(point));
}

void StageController::togglePanButtonVisibility()
{
    record("togglePanButtonVisibility");
}

void StageController::trappedFishPopped(int count)
{
    record("trappedFishPopped " + std::to_string(count));
}

} // namespace playtest
