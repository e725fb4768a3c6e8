// The game scene's answers to the map, the level controller, the bars and the dialogs that are not level flows:
// boosts, panning, the garden, Facebook and the locked level.
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "game/base/HostBridge.h"
#include "game/base/IHostBridge.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/ProgressTransaction.h"
#include "game/meta/TimedProgress.h"
#include "game/play/AnimationHelper.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/scene/GameScene.h"
#include "game/social/FacebookSharingHelper.h"

namespace {

// Speed scales with the visible width, so a pan looks equally fast on wide and narrow screens: a
// width of 320 gives 140 units a second, a width of 640 gives 280.
constexpr float kPanSpeedPer320 = 140;
constexpr float kPanHoldSeconds = 1.0f;
constexpr float kPanTopShare = 0.2f;
constexpr float kPanDistanceShare = 0.15f;
constexpr const char* kCollectParticles = "Particles/starBurst.plist";
constexpr float kCollectParticleScale = 0.5f;

zen::Size visibleSize()
{
    return zen::Director::shared().getVisibleSize();
}

float panSpeed()
{
    return visibleSize().width * kPanSpeedPer320 / 320;
}

// Takes and returns a FiniteTimeAction, so the eased move can run alone or stand as a step in a
// Sequence.
zen::Ref<zen::FiniteTimeAction> eased(zen::Ref<zen::FiniteTimeAction> action)
{
    return zen::EaseInOut::create(std::move(action), GameScene::kPanEaseRate);
}

} // namespace

// --- Boosts --------------------------------------------------------------------------------------------------

void GameScene::showBoostInfoDialog()
{
    boostInfoDialog->layoutDialog(currentLevel);
    boostInfoDialog->presentDialog();
}

void GameScene::showContactDialog(const std::string&)
{
    FacebookSharingHelper::sendEnergyTo();
}

// The answer is whether the boost was owned at the moment of the tap. Opening the purchase dialog
// doesn't change it, so a toggle for an unowned boost gets false even if the player goes on to
// buy.
bool GameScene::tapBoostToggle(BubbleGrid::BubbleType type)
{
    const bool owned = BoostInventory::getCount(type) > 0;
    if (!owned) {
        showConfirmBoostPurchaseDialog(type, false);
    }
    return owned;
}

bool GameScene::userIsLoggedIntoFacebook()
{
    return FacebookSharingHelper::userIsLoggedIntoFacebook();
}

bool GameScene::boostAvailable(BubbleGrid::BubbleType type)
{
    return Economy::boostAvailableAtLevel(type, currentLevel);
}

// One dialog object serves each boost, both before a level and inside it. Type, place and test
// variants are therefore set again on each call, ahead of the layout, so nothing from the last
// offer lingers.
void GameScene::showConfirmBoostPurchaseDialog(BubbleGrid::BubbleType type, bool inLevel)
{
    confirmBoostPurchaseDialog->setInLevel(inLevel);
    confirmBoostPurchaseDialog->setType(type);
    confirmBoostPurchaseDialog->setDoingBoostFishOnChooseBoostsTest(doingBoostFishOnChooseBoostsTest);
    confirmBoostPurchaseDialog->setDoingSoftCurrencyRainbowFishTest(doingSoftCurrencyRainbowFishTest);
    confirmBoostPurchaseDialog->setModifiedBoostCostsVariation(
        static_cast<ModifiedBoostCosts>(modifiedBoostCostsVariation));
    confirmBoostPurchaseDialog->layoutDialog(currentLevel);
    confirmBoostPurchaseDialog->presentDialog();
}

// UndoLastMove bypasses the inventory and is just applied. The other types are recorded as bought
// first, since useBoost may then count them as used.
void GameScene::userPurchasedBoostInLevel(BubbleGrid::BubbleType type)
{
    if (type != BubbleGrid::UndoLastMove) {
        BoostInventory::userPurchasedBoostInLevel(type);
    }
    useBoost(type);
}

void GameScene::userPurchasedBoostChooseBoosts(BubbleGrid::BubbleType type)
{
    BoostInventory::userPurchasedBoostChooseBoosts(type);
}

void GameScene::attemptedPurchaseWithInsufficientFunds(Economy::BoostPrice price)
{
    showCurrencyPurchaseDialog(price, true);
}

void GameScene::tapMiscBoostButton(BubbleGrid::BubbleType type)
{
    if (BoostInventory::getCount(type) <= 0) {
        showConfirmBoostPurchaseDialog(type, true);
        return;
    }
    usePowerUpDialog->setType(type);
    usePowerUpDialog->layoutDialog(currentLevel);
    usePowerUpDialog->presentDialog();
}

void GameScene::newHighScoreEarnedForLevel(int score, int level)
{
    FacebookSharingHelper::newHighScoreEarnedForLevel(score, level);
}

// Differs from the other insufficient-funds path only in the false: a currency store opened from
// the continue offer isn't marked to dismiss on purchase.
void GameScene::attemptedPurchaseWithInsufficientFundsFromContinueDialog(Economy::BoostPrice price)
{
    showCurrencyPurchaseDialog(price, false);
}

// --- Panning -------------------------------------------------------------------------------------------------

void GameScene::openLevelFromItsTop(std::function<void()> then)
{
    // The part of the level that doesn't fit on the screen: a pan height of 1000 on a 480 high
    // screen leaves 520 to travel. At zero or less there is nothing to show, and the continuation
    // runs at once, before this method returns.
    const float depth = containerLayer->panHeight() - visibleSize().height;
    if (depth <= 0) {
        then();
        return;
    }
    currentlyPanning = true;
    openingPan->start(containerLayer.get(), containerRestingPosition(), depth, panSpeed(), kPanTag,
                      [this, then = std::move(then)] {
                          currentlyPanning = false;
                          // Measured while the level was still on its way down.
                          setPanButtonVisibility();
                          then();
                      });
}

// Runs while the pan button is held. The press frame is kept so that donePanning can tell a tap
// from a hold. A level that fits the screen sets the flag and the frame but doesn't move.
void GameScene::startPanning()
{
    currentlyPanning = true;
    panPressFrame = zen::Director::shared().getTotalFrames();
    const float height = visibleSize().height;
    const float d = height - containerLayer->panHeight();
    // With a height of 480, a pan height of 1000 and a speed of 140, d is -520 and the move takes
    // about 3.7 seconds.
    const float t = std::fabs(d) / panSpeed();
    if (d < 0) {
        zen::Ref<zen::Action> move = eased(zen::MoveBy::create(t, {0, d}));
        move->setTag(kPanTag);
        containerLayer->runAction(move);
    }
    // The background travels a quarter of its own overflow in the same time as the level, which
    // makes it seem further away: 400 too tall moves it by 100. Without a background e is 0 and
    // nothing runs.
    const float e = height - (backgroundSprite ? backgroundSprite->getBoundingBox().size.height : height);
    if (e < 0 && backgroundSprite) {
        backgroundSprite->runAction(eased(zen::MoveBy::create(t, {0, 0.25f * e})));
    }
}

// A release within kPanTapFrames frames of the press counts as a tap and gets the whole look up
// and back. After a longer hold the level returns from wherever it has got to.
void GameScene::donePanning()
{
    if (zen::Director::shared().getTotalFrames() - panPressFrame <= kPanTapFrames) {
        lookUpAndBack();
        return;
    }
    // The background's moves carry no tag, so they are stopped all together. The container may
    // have other actions running and loses just the one tagged kPanTag.
    if (backgroundSprite) {
        backgroundSprite->stopAllActions();
    }
    containerLayer->stopActionByTag(kPanTag);
    const zen::Vec2 resting = containerRestingPosition();
    // Timed by the distance still to cover, so a short hold comes back quickly: 70 units away at a
    // speed of 140 takes half a second.
    const float t = std::fabs(containerLayer->getPositionY() - resting.y) / panSpeed();
    zen::Ref<zen::Action> back = eased(zen::MoveTo::create(t, resting));
    back->setTag(kPanTag);
    containerLayer->runAction(back);
    currentlyPanning = false;
    if (backgroundSprite) {
        backgroundSprite->runAction(eased(zen::MoveTo::create(t, backgroundRestingPosition())));
    }
}

void GameScene::lookUpAndBack()
{
    // The look a held button gives, completed: up to the top, a moment there, back down.
    const zen::Vec2 resting = containerRestingPosition();
    // The tap's own press has already started moving the layer, so its present y is swapped for
    // the resting y to get the travel as seen from rest. The cap at 0 keeps a level that fits the
    // screen where it is.
    const float d = std::min(0.0f, visibleSize().height -
                                       (containerLayer->panHeight() - containerLayer->getPositionY() + resting.y));
    const zen::Vec2 top = resting + zen::Vec2(0, d);
    // The way up is timed from the present position, the way down over the full distance. Both
    // moves aim at absolute points, so the part already travelled isn't added twice.
    const float up = std::fabs(containerLayer->getPositionY() - top.y) / panSpeed();
    const float down = std::fabs(d) / panSpeed();
    // The move begun by startPanning would otherwise go on pulling the layer while this sequence
    // runs.
    containerLayer->stopActionByTag(kPanTag);
    zen::Ref<zen::Action> look = zen::Sequence::create({
        eased(zen::MoveTo::create(up, top)),
        zen::DelayTime::create(kPanHoldSeconds),
        eased(zen::MoveTo::create(down, resting)),
        zen::CallFunc::create([this] { noLongerPanning(); }),
    });
    look->setTag(kPanTag);
    containerLayer->runAction(look);
    if (backgroundSprite) {
        backgroundSprite->stopAllActions();
        const float e = visibleSize().height - backgroundSprite->getBoundingBox().size.height;
        const zen::Vec2 backgroundTop = backgroundRestingPosition() + zen::Vec2(0, 0.25f * std::min(e, 0.0f));
        backgroundSprite->runAction(zen::Sequence::create({
            eased(zen::MoveTo::create(up, backgroundTop)),
            zen::DelayTime::create(kPanHoldSeconds),
            eased(zen::MoveTo::create(down, backgroundRestingPosition())),
        }));
    }
}

void GameScene::panUpToY(float distance, float duration, float)
{
    const float height = visibleSize().height;
    // Lifts past the asked distance by the larger of a fifth of the screen and 15 percent of the
    // distance. On a 480 high screen a distance of 200 becomes 296, and one of 1000 becomes 1150.
    const float lift = distance + std::max(kPanTopShare * height, kPanDistanceShare * distance);
    zen::Ref<zen::Action> pan = zen::Sequence::create({
        eased(zen::MoveBy::create(duration, {0, -lift})),
        zen::DelayTime::create(kPanHoldSeconds),
        eased(zen::MoveTo::create(duration / 2, containerRestingPosition())),
        zen::CallFunc::create([this] { noLongerPanning(); }),
    });
    pan->setTag(kPanTag);
    containerLayer->runAction(pan);
    if (!backgroundSprite) {
        return;
    }
    const float g = height - backgroundSprite->getBoundingBox().size.height;
    if (g < 0) {
        backgroundSprite->runAction(zen::Sequence::create({
            eased(zen::MoveBy::create(duration, {0, g})),
            zen::DelayTime::create(kPanHoldSeconds),
            eased(zen::MoveTo::create(duration / 2, backgroundRestingPosition())),
        }));
    }
}

// --- The map, the bars, the garden ---------------------------------------------------------------------------

void GameScene::hideLoginStatusButton()
{
    loginStatusButton->setVisible(false);
}

void GameScene::showLoginStatusButton()
{
    loginStatusButton->setVisible(true);
}

void GameScene::showGardenHUD()
{
    gardenHUD->repopulate();
    gardenHUD->show();
}

void GameScene::showLevelLockedDialog(bool beyondLastLevel)
{
    levelLockedDialog->setLabelString(beyondLastLevel);
    levelLockedDialog->presentDialog();
}

// Loads the level into a temporary LevelData and puts the same canEnd question that play asks, so
// the map can refuse a level before the scene leaves it. Each call costs a full load.
bool GameScene::levelCanBeLoaded(int level)
{
    Level::LevelData data;
    data.levelNumber = level;
    data.loadLevel(level);
    return data.canEnd();
}

void GameScene::showLevelNotLoadedDialog()
{
    levelLockedDialog->setNotLoaded();
    levelLockedDialog->presentDialog();
}

void GameScene::tryToPlayLevelWithZeroEnergyFromLevelSelect()
{
    showMoreEnergyDialog(kNoEnergyTitle);
}

void GameScene::timerTicked(int seconds)
{
    moreEnergyDialog->timerTicked(seconds);
}

void GameScene::collectPlant(int plantId, zen::Vec2 point, zen::Node* plantNode)
{
    // Played before the lookup, so a repeated tap on a plant is still heard, though it pays
    // nothing.
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::CoinBurst);
    const MoneyPlants::MoneyPlant plant = MoneyPlants::getMoneyPlantByID(plantId);
    if (plant.id != plantId) {
        return; // collected already
    }
    {
        // The coins with the garden that no longer holds the plant: a restart can neither lose nor repay it.
        ProgressTransaction transaction;
        Economy::incrementSoftCurrencyCount(plant.coins);
        MoneyPlants::removePlantByID(plantId);
        TimedProgress::save();
        transaction.commit();
    }
    // The point is relative to the garden, while the burst and the plant are added to the scene,
    // so the garden's own position is added.
    const zen::Vec2 at = gardenHUD->getPosition() + point;
    if (zen::Ref<zen::ParticleSystem> burst = zen::ParticleSystem::create(kCollectParticles)) {
        AnimationHelper::adjustParticlesForDevice(burst.get());
        burst->setAutoRemoveOnFinish(true);
        burst->setScale(kCollectParticleScale);
        burst->setPosition(at);
        addChild(burst, BarZ + 2);
    }
    if (plantNode) {
        // Leaving the parent may drop the last reference to the node. This one keeps it alive
        // until the scene has taken it over.
        zen::Ref<zen::Node> keep(plantNode);
        plantNode->removeFromParent();
        // Shifted left by half its width: at x 200 a node 60 wide is placed at 170.
        plantNode->setPosition(at - zen::Vec2(plantNode->getContentSize().width / 2, 0));
        addChild(keep, BarZ + 1);
    }
}

void GameScene::showPlantProgressDialog(int plantId)
{
    moneyPlantDialog->setMoneyPlant(MoneyPlants::getMoneyPlantByID(plantId));
    moneyPlantDialog->setDisplayedFromGardenHUD(true);
    moneyPlantDialog->layoutDialog(currentLevel);
    moneyPlantDialog->presentDialog();
}
