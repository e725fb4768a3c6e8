// The level controller's boosts and added shots: the boosts used, Undo, the bars' buttons and the shots that
// freed fish, a continue or the extra-shot boost add.
#include <vector>

#include "game/meta/BoostInventory.h"
#include "game/model/PointsTracker.h"
#include "game/model/ShotQueue.h"
#include "game/play/ContainerLayer.h"

void ContainerLayer::useBoosts(const std::vector<BubbleType>& types, bool aimTutorialSwitch, bool rainbowTutorialSwitch)
{
    for (BubbleType type : types) {
        switch (type) {
        case BubbleGrid::AimLine:
            usingAimLinesBoost = true;
            miscBoostsHUD->usingBoost(BubbleGrid::AimLine);
            if (aimTutorialSwitch) {
                removeChildByTag(kAimBoostTutorialTag);
                removeChildByTag(kAimBoostArrowsTag);
            }
            break;
        case BubbleGrid::TripleSwap:
            shotLayer->useTripleSwap();
            miscBoostsHUD->usingBoost(BubbleGrid::TripleSwap);
            break;
        case BubbleGrid::UndoLastMove:
            // Only a landed move can be taken back, and never while the next shot flies.
            if (moveToUndo && !shotInFlight) {
                undoLastMove();
            }
            miscBoostsHUD->toggleUndoMoveButton(false);
            break;
        case BubbleGrid::ExtraAmmo: addShots(BoostInventory::plusNfishShotCount()); break;
        case BubbleGrid::Rainbow:
            if (rainbowTutorialSwitch) {
                removeChildByTag(kRainbowTutorialTag);
                removeChildByTag(kRainbowArrowsTag);
            }
            break;
        default: break;
        }
    }
}

void ContainerLayer::undoLastMove()
{
    // The whole move goes: what it still animates (no goal bursts into candies later), its candies, its points
    // and the shots its freed fish added, then the grid and the shot itself.
    bubblesNode->cancelMoveAnimations();
    stopMoveLeftovers();
    while (candies.size() > moveStart.candies) {
        candies.back()->removeFromParent();
        candies.pop_back();
    }
    PointsTracker::restore(moveStart.score);
    ShotQueue::takeBackShots(moveStart.freedShots);
    BubbleGrid::undoMove();
    shotLayer->reloadLastShot();
    moveToUndo = false;
}

void ContainerLayer::addShots(int n)
{
    BubbleGrid::KindSet types;
    BubbleGrid::KindSet largeTypes;
    BubbleGrid::getAvailableBubbleTypes(types);
    BubbleGrid::getAvailableLargeBubbleTypes(largeTypes);
    shotLayer->addShots(n, types, largeTypes);
    if (outOfShots && ShotLayer::getShotCount() > 0) {
        outOfShots = false;
    }
}

void ContainerLayer::addShotsTrappedFish(int n)
{
    BubbleGrid::KindSet types;
    BubbleGrid::KindSet largeTypes;
    BubbleGrid::getAvailableBubbleTypes(types);
    BubbleGrid::getAvailableLargeBubbleTypes(largeTypes);
    shotLayer->addShotsTrappedFish(n, types, largeTypes);
}

void ContainerLayer::addFish(int n)
{
    addShots(n);
}

void ContainerLayer::trappedFishPopped(int count)
{
    moveStart.freedShots += count;
    addShotsTrappedFish(count);
}

void ContainerLayer::aimLinesButtonTapped()
{
    if (delegate && levelActive && !shotInFlight) {
        delegate->tapMiscBoostButton(BubbleGrid::AimLine);
    }
}

void ContainerLayer::tripleSwapButtonTapped()
{
    if (delegate && levelActive && !shotInFlight) {
        delegate->tapMiscBoostButton(BubbleGrid::TripleSwap);
    }
}

void ContainerLayer::undoMoveButtonTapped()
{
    if (delegate && levelActive && !shotInFlight && moveToUndo) {
        delegate->tapMiscBoostButton(BubbleGrid::UndoLastMove);
    }
}

void ContainerLayer::confirmBoostPurchase(BubbleType type)
{
    if (delegate) {
        delegate->showConfirmBoostPurchaseDialog(type, true);
    }
}

zen::Vec2 ContainerLayer::getBoostPosition(BubbleType type)
{
    return boostLayer->getPosition() + boostLayer->getPositionFor(type);
}

void ContainerLayer::hideBoost(BubbleType type)
{
    boostLayer->hideBoostSprite(type);
}

void ContainerLayer::showBoostsExcept(BubbleType type)
{
    boostLayer->showBoostsExcept(type);
}
