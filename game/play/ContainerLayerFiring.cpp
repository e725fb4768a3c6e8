// The level controller's shot: its launch, flight and trail, then its landing in the grid and what the landing
// ends: the move to undo, a won level with its bonus, or the last shot.
#include <string>

#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/ProgressTransaction.h"
#include "game/model/PointsTracker.h"
#include "game/model/ShotLanding.h"
#include "game/model/ShotQueue.h"
#include "game/play/AnimationHelper.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/ContainerLayer.h"
#include "game/play/PlayArt.h"
#include "game/play/ShotFlightActions.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"

namespace {

// Seconds the flying pinata stays hidden after launch; its flight action is already moving it
// meanwhile.
constexpr float kShowMovingAfter = 0.05f;
// Duration given to the paper trail's emitter once the flight time is over, so it fades out behind
// the landing instead of stopping dead.
constexpr float kTrailDieOut = 0.5f;

} // namespace

// Sends the loaded shot along the path predicted last. The landing reads willStick, targetCell and
// hitType only when the flight ends, so nothing may change them while shotInFlight is set, or the
// shot would land somewhere other than where it flew.
void ContainerLayer::fire()
{
    // A missing child gives a null cast, so a tutorial that is up under another tag is left alone.
    if (Tutorials::tutorialIsUp()) {
        if (auto* tutorial = dynamic_cast<Tutorial*>(getChildByTag(kLevelTutorialTag))) {
            tutorial->hide();
        }
    }
    flyingType = shotLayer->getLoadedType();
    setShotInFlight(true);
    const ShotGeometry geometry = shotGeometry();
    // The plan must be made before anything below: the pinata's sequence, the trail and the pan
    // all read the same flight. One geometry serves them all, so they agree on start and width.
    flight.plan(path, geometry);

    // The same sprite flies every shot. An action left from an earlier flight of this level would
    // still carry the current generation, and its call-back would pass the check and land twice.
    movingDivize->stopAllActions();
    movingDivize->setPosition(geometry.shotStart());
    movingDivize->setRotation(0);
    movingDivize->setVisible(false);
    movingDivize->setDivizeState(Divize::Flying, flyingType);
    // Captured by value, so the call-back knows which level it was fired in: a shot fired in
    // generation 4 does nothing once a reset has made it 5.
    const int generation = levelGeneration;
    movingDivize->runAction(ShotFlightActions::sequence(
        flight, movingDivize.get(), true, true, [this, generation] { shotReachedDestination(generation); },
        geometry.visibleWidth));
    movingDivize->runAction(zen::Sequence::create({zen::DelayTime::create(kShowMovingAfter), zen::Show::create()}));
    launchTrail(flyingType);

    // Only a flight that overshoots pans the scene; the apex time lets the pan be timed to the
    // shot's highest point.
    const float over = flight.panOvershoot(geometry);
    if (over > 0 && delegate) {
        delegate->panUpToY(over, flight.apexTime(), ShotFlight::panTriggerFactor);
        delegate->setCurrentlyPanning();
    }
    aimLayer->hideAimLines();
    shotLayer->toggleAimDivize(false);
    shotLayer->shotLaunched();
}

// Gives the shot a second node that flies the same plan one step below the pinata. It starts at
// the pinata's position, so fire() has to place the sprite and plan the flight first. The trail's
// sequences get no call-back: only the pinata's flight reports the landing.
void ContainerLayer::launchTrail(BubbleType type)
{
    const float width = visibleSize().width;
    if (type == BubbleGrid::Rainbow) {
        BubbleAudioPlayer::playSound(BubbleAudioPlayer::RainbowfishFX);
        zen::Ref<RainbowTrailsSprite> trail = RainbowTrailsSprite::create(this);
        trail->setPosition(movingDivize->getPosition());
        addChild(trail, MovingZ - 1);
        trail->runAction(
            zen::Sequence::create({ShotFlightActions::sequence(flight, trail.get(), false, true, nullptr, width),
                                   zen::RemoveSelf::create()}));
        BubbleAudioPlayer::playSound(BubbleAudioPlayer::DivizeLaunch);
        BubbleAudioPlayer::playFishLaunchVoiceSound();
        return;
    }
    // Without the particle effect the shot flies with no trail, and its sounds still play below.
    if (zen::Ref<zen::ParticleSystem> trail = zen::ParticleSystem::create(PlayArt::kPaperTrail)) {
        AnimationHelper::adjustParticlesForDevice(trail.get());
        trail->setAutoRemoveOnFinish(true);
        trail->setPositionType(zen::ParticleSystem::PositionType::Relative);
        trail->setPosition(movingDivize->getPosition());
        BubblesNode::setParticleColor(trail.get(), type);
        addChild(trail, MovingZ - 1);
        // A plain pointer is enough, because the action runs on the emitter itself; a counted
        // reference in the call-back could keep the emitter alive through its own action.
        zen::ParticleSystem* emitter = trail.get();
        trail->runAction(zen::Spawn::create(
            {ShotFlightActions::sequence(flight, emitter, false, false, nullptr, width),
             zen::Sequence::create({zen::DelayTime::create(flight.totalDuration()),
                                    zen::CallFunc::create([emitter] { emitter->setDuration(kTrailDieOut); })})}));
    }
    if (type == BubbleGrid::Conie) {
        BubbleAudioPlayer::playSound(BubbleAudioPlayer::VoxBoostConie);
    } else {
        BubbleAudioPlayer::playSound(BubbleAudioPlayer::DivizeLaunch);
        BubbleAudioPlayer::playFishLaunchVoiceSound();
    }
}

// Clears the flag, the queue's last kind and the button together, so none of them still offers a
// move. AnyOccupied stands for no kind, as it does in flyingType.
void ContainerLayer::nothingToUndo()
{
    moveToUndo = false;
    ShotQueue::setLastShotType(BubbleGrid::AnyOccupied);
    miscBoostsHUD->toggleUndoMoveButton(false);
}

// Ends the flight and settles the shot. shotLevel is the levelGeneration at release, not a level
// number. The flight state is cleared before the outcome is looked at, so a shot that comes back
// also leaves the controller ready for the next one.
void ContainerLayer::shotReachedDestination(int shotLevel)
{
    if (shotLevel != levelGeneration) {
        return;
    }
    movingDivize->setVisible(false);
    setShotInFlight(false);
    const BubbleType type = flyingType;
    flyingType = BubbleGrid::AnyOccupied;
    // A shot that flies back, or finds its cell filled, comes back to the cannon and counts for nothing; the move
    // before it can still be undone (the cannon keeps its kind as the last shot).
    if (!willStick) {
        shotLayer->shotReloaded();
        return;
    }
    stopAndRemoveAllBubblePulsing();
    if (BubbleGrid::typeAtIndices(targetCell) != BubbleGrid::Empty) {
        shotLayer->shotReloaded();
        return;
    }
    // Charged only past both returns above, so a boost that comes back to the cannon costs
    // nothing.
    if (shotBoostType(type)) {
        BoostInventory::userUsedBoost(type);
    }
    // Taken before the landing, which adds points, candies and freed shots. With 3 candies lying
    // and 5 more from this move, Undo removes from the back until 3 are left.
    moveStart = {PointsTracker::currentCount(), candies.size(), 0};
    const ShotLanding::Result landing = ShotLanding::resolve(targetCell, type, hitType, path.arrivalDirection());
    // Should a reset happen during resolve(), the rest would book the old shot on the new level.
    if (shotLevel != levelGeneration) {
        return;
    }
    if (shotBoostType(type)) {
        // Its pinata comes back to the button, also when a Rainbow found no colour and vanished.
        boostLayer->loadBoost(type);
    }
    const bool levelWon = landing.won;
    shotLayer->shotStuck();
    moveToUndo = landing.changedGrid;
    if (!landing.changedGrid) {
        nothingToUndo();
    }
    if (levelWon) {
        won = true;
        miscBoostsHUD->toggleUndoMoveButton(false);
        // Comes before the score is read below, so the high score includes the bonus.
        awardEndOfLevelBonus();
        // The score and stars, the rewards, the plant and the next level's unlock are stored as one.
        ProgressTransaction transaction;
        const int score = PointsTracker::currentCount();
        // The update stands first in the condition, so the score is stored even without a
        // delegate.
        if (Level::updateHighScoreForLevel(levelNumber, score) && delegate) {
            delegate->newHighScoreEarnedForLevel(score, levelNumber);
        }
        // Marks the candies already lying; those added after setLevelActive(false) are marked as
        // they are created.
        for (const zen::Ref<Candy>& candy : candies) {
            candy->setWaitingToDance();
        }
        shotLayer->showLevelEndedState(true);
        setLevelActive(false);
        if (delegate) {
            delegate->gameNowInWinningState();
        }
        transaction.commit();
    }
    // Reached only by a shot that landed, so one that came back leaves the first shot pending. A
    // winning first shot reports the win before this.
    if (firstShotPending) {
        firstShotPending = false;
        if (delegate) {
            delegate->firstShotCompleted();
        }
    }
    if (!levelWon) {
        // Boosts count as well: with 0 shots and 1 boost left the level goes on.
        if (ShotLayer::getShotCount() > 0 || boostLayer->getBoostsCount() > 0) {
            miscBoostsHUD->toggleUndoMoveButton(moveToUndo);
        } else {
            // Set before the delegate is told, so isOutOfShots() already answers true there;
            // addShots() clears it when shots arrive.
            outOfShots = true;
            miscBoostsHUD->toggleUndoMoveButton(false);
            touchPoint = kNoTouch;
            aimLayer->hideAimLines();
            if (delegate) {
                delegate->levelPotentiallyFailed();
            }
            shotLayer->showLevelEndedState(false);
        }
    }
}

// With 7 shots left this adds 7000 points and shows "x7". With none it adds 0, and displayPoints()
// shows nothing.
void ContainerLayer::awardEndOfLevelBonus()
{
    const int n = ShotLayer::getShotCount();
    PointsTracker::increment(n * kBonusPerShot);
    // The text is split after the escape because the following "a" is a hex digit and would be
    // read as part of it.
    displayPoints(n * kBonusPerShot,
                  "x" + std::to_string(n) +
                      " Extra Pi\xc3\xb1"
                      "atas Bonus!",
                  {bubblesNode->getContentSize().width * 0.5f, -visibleSize().height * 0.09f}, 3, 1);
}

void ContainerLayer::addRainbowPiece(zen::Sprite* piece, zen::Sprite* secondPiece)
{
    if (piece) {
        addChild(zen::Ref<zen::Node>(piece), RainbowPieceZ);
    }
    if (secondPiece) {
        addChild(zen::Ref<zen::Node>(secondPiece), RainbowPieceZ + 1);
    }
}
