// The level controller's touches: a press, a drag and a release become an aim, a shot or a teaching panel.
#include "game/play/ContainerLayer.h"

namespace {

// A tap on the loaded pinata up to this level shows the swap panel instead of aiming.
constexpr int kLastSwapPanelLevel = 6;

} // namespace

// The aim panel test comes before the swap panel test, so the swap panel is left with levels above
// kLastQuickTapLevel up to 6. On later levels a tap on the loaded sprite falls through and starts
// an aim like a touch anywhere else.
bool ContainerLayer::touchBegan(const zen::Touch& touch)
{
    // Stamped before any refusal, because touchEnded measures the length of the press from it.
    touchStartTime = playTime;
    if (!levelActive || !isVisibleWithAncestors()) {
        return false;
    }
    if (shotLayer->tapOnLoadedSprite(touch)) {
        if (levelNumber <= kLastQuickTapLevel) {
            showAimTutorialPanel();
            return false;
        }
        if (levelNumber <= kLastSwapPanelLevel) {
            showSwapTutorialPanel();
            return false;
        }
    }
    // Without a delegate the panning and dialog tests are skipped, while the loaded type and the
    // shot in flight still count. A touch refused here leaves touchPoint as it was.
    if ((delegate && delegate->panningUnderway()) || shotLayer->getLoadedType() == BubbleGrid::AnyOccupied ||
        (delegate && delegate->dialogIsUp()) || shotInFlight) {
        return false;
    }
    touchPoint = touch.location;
    predictPathForTouch(touchPoint);
    return true;
}

void ContainerLayer::touchMoved(const zen::Touch& touch)
{
    // kNoTouch marks that no aim is under way, so a move after a release or a cancel changes
    // nothing.
    if (touchPoint == kNoTouch) {
        return;
    }
    if (levelNumber > kLastQuickTapLevel) {
        idleTime = 0;
    }
    // Stored even when no prediction may run now, so that shotLayerDoneAnimating can aim at the
    // finger's latest place.
    touchPoint = touch.location;
    if (levelActive && !shotInFlight) {
        predictPathForTouch(touchPoint);
    }
}

void ContainerLayer::touchCancelled(const zen::Touch&)
{
    // A touch the system took away was never a release: it aims no more and fires nothing.
    touchPoint = kNoTouch;
    path.clear();
    aimLayer->hideAimLines();
    shotLayer->toggleAimDivize(false);
    shotLayer->animateRotateCannonToAngle(0);
}

void ContainerLayer::touchEnded(const zen::Touch&)
{
    // Cleared first, so an animation that ends after the release does not aim again. The path
    // stays, since the checks before the shot read it.
    touchPoint = kNoTouch;
    if (playTime - touchStartTime <= kQuickTapSeconds && levelNumber <= kLastQuickTapLevel) {
        path.clear();
        shotLayer->animateRotateCannonToAngle(0);
        aimLayer->hideAimLines();
        shotLayer->toggleAimDivize(false);
        showAimTutorialPanel();
        return;
    }
    if (shotLayer->isAnimating()) {
        return;
    }
    if (levelNumber > kLastQuickTapLevel) {
        idleTime = 0;
    }
    // The path dates from the last prediction, so its target cell is looked up in the grid again
    // and must still be empty. The path's own emptiness is tested first, before its target cell is
    // asked for.
    if (!levelActive || path.empty() || shotInFlight ||
        BubbleGrid::typeAtIndices(path.targetCell()) != BubbleGrid::Empty ||
        shotLayer->getLoadedType() == BubbleGrid::AnyOccupied) {
        return;
    }
    fire();
}

// The old aim is taken down before the new one is worked out, so a failed prediction leaves no
// lines behind. The touch arrives in world space and is converted once; the path and the cannon's
// angle both come from that local point and the same geometry, which keeps them in agreement.
void ContainerLayer::predictPathForTouch(zen::Vec2 world)
{
    aimLayer->hideAimLines();
    shotLayer->toggleAimDivize(false);
    const ShotGeometry geometry = shotGeometry();
    const zen::Vec2 local = convertToNodeSpace(world);
    const BubbleType loaded = shotLayer->getLoadedType();
    if (!path.predictForTouch(local, loaded, geometry)) {
        shotLayer->animateRotateCannonToAngle(0);
        willStick = false;
        targetCell = {0, 0};
        return;
    }
    shotLayer->rotateLoadedFishToAngle(ShotPath::aimForTouch(local, geometry).angle);
    willStick = path.willStick();
    targetCell = path.targetCell();
    hitType = path.hitType();
    shotLayer->toggleAimDivize(true);
    aimLayer->showAimLines(path.points(), loaded, !shotLayer->isAnimating(), failCount);
}

// Aims again for a finger that is still down, at the last point touchMoved stored. The loaded type
// is read anew, so the prediction fits whatever the cannon holds now.
void ContainerLayer::shotLayerDoneAnimating()
{
    if (touchPoint != kNoTouch && levelActive && !shotInFlight) {
        predictPathForTouch(touchPoint);
    }
}
