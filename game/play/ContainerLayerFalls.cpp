// The level controller's falls and candies: the pinatas that drop, the candies pops and drops leave, and the
// won grid held still under them.
#include "game/play/ContainerLayer.h"

void ContainerLayer::addCandyFromPop(BubbleType type, zen::Vec2 point)
{
    zen::Ref<Candy> candy = Candy::create();
    candy->setType(type);
    candy->setPosition(point);
    if (!levelActive) {
        candy->setWaitingToDance();
    }
    candy->setState(Candy::Falling);
    addChild(candy, CandyZ);
    candies.push_back(candy);
}

void ContainerLayer::addCandyFromDrop(BubbleType type, zen::Vec2 point)
{
    zen::Ref<Candy> candy = Candy::create();
    candy->setType(type);
    candy->setPosition(point);
    candy->setBounceDxy();
    if (!levelActive) {
        candy->setWaitingToDance();
    }
    candy->setState(Candy::Rising);
    addChild(candy, CandyZ);
    candies.push_back(candy);
}

void ContainerLayer::removeCandies()
{
    for (const zen::Ref<Candy>& candy : candies) {
        candy->removeFromParent();
    }
    candies.clear();
}

void ContainerLayer::addFallingNormalDivize(zen::Vec2 point, BubbleType type)
{
    falls->addFallingNormalDivize(point, type);
}

void ContainerLayer::addFallingCandiedDivize(BubbleType type, zen::Vec2 point)
{
    falls->addFallingCandiedDivize(type, point);
}

void ContainerLayer::addFallingGoalDivize(zen::Vec2 point, BubbleType type)
{
    falls->addFallingGoalDivize(point, type);
}

void ContainerLayer::allLargeBubblesCleared()
{
    // The level is won: the grid stops scrolling under the falls and the bonus.
    bubblesNode->setScrollFrozen(true);
}
