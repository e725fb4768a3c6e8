/*
 * Builds and steers the one scene that holds both the map and the level. The constructor makes the
 * bars, buttons, dialogs and map once; afterwards they are shown, hidden or moved rather than made
 * again. Notifications from the dialogs drive much of the rest: a dialog coming or going switches
 * the buttons, holds or releases the level under it and places the dim behind the top dialog.
 * Delayed level steps run as tagged actions on a node of their own, which is paused with the
 * level. The test flags and fail counts are static, so they outlive a scene until reset() clears
 * them.
 */
#include "game/scene/GameScene.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/base/HostBridge.h"
#include "game/base/IHostBridge.h"
#include "game/base/TextureHelper.h"
#include "game/meta/EnergyTimer.h"
#include "game/scene/HUDOverPinatas.h"
#include "game/scene/SubtreePause.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/SocialEvents.h"

GameScene* GameScene::gameSceneInstance = nullptr;
bool GameScene::seenMoneyPlantsDialog = false;
bool GameScene::inboxCountdownFlag = false;
bool GameScene::doingBoostFishOnChooseBoostsTest = false;
bool GameScene::doingSoftCurrencyRainbowFishTest = false;
bool GameScene::doingMoneyPlantsLaterTest = false;
bool GameScene::doingInLevelAimLinesTutorialTest = false;
bool GameScene::doingInLevelRainbowFishTutorialTest = false;
int GameScene::modifiedBoostCostsVariation = 0;
std::map<int, int> GameScene::levelFailCounts;
std::string GameScene::previousStatus = FacebookSharingHelper::kInitialStatus;

namespace {

constexpr float kBackgroundOverscale = 1.15f;
// In 320ths of the visible width: the margin is 6 points on a screen 320 wide and 7.2 on one 384
// wide.
constexpr float kMarginPer320 = 6;
constexpr float kStarMeterLeft = 0.55f;
constexpr float kStarMeterDrop = 0.42f;

zen::Size visibleSize()
{
    return zen::Director::shared().getVisibleSize();
}

} // namespace

zen::Ref<zen::Scene> GameScene::createScene()
{
    zen::Ref<zen::Scene> scene = zen::Scene::create();
    scene->addChild(create());
    return scene;
}

zen::Ref<GameScene> GameScene::create()
{
    return zen::makeRef<GameScene>();
}

// Leaves the instance pointer alone: that belongs to the living scene, whose constructor sets it
// and whose destructor clears it.
void GameScene::reset()
{
    seenMoneyPlantsDialog = false;
    inboxCountdownFlag = false;
    doingBoostFishOnChooseBoostsTest = false;
    doingSoftCurrencyRainbowFishTest = false;
    doingMoneyPlantsLaterTest = false;
    doingInLevelAimLinesTutorialTest = false;
    doingInLevelRainbowFishTutorialTest = false;
    modifiedBoostCostsVariation = 0;
    levelFailCounts.clear();
    previousStatus = FacebookSharingHelper::kInitialStatus;
}

GameScene::GameScene()
{
    const zen::Size screen = visibleSize();
    EnergyTimer::setDelegate(this);
    seenMoneyPlantsDialog = false;
    // Children are placed from the corner of the visible area, so the scene itself carries the
    // offset of that corner.
    setPosition(zen::Director::shared().getVisibleOrigin());
    keyListener = zen::KeyListener::create();
    keyListener->onKeyReleased = [this](zen::KeyCode key, zen::KeyEvent&) {
        if (key == zen::KeyCode::Back) {
            tapBackKey();
        }
    };
    zen::Director::shared().getEventDispatcher().addKeyListener(keyListener, this);
    // The handlers registered here use the bars directly, so no dialog may be presented or
    // dismissed until the constructor has built them.
    observeDialogs();
    observeStoreAndHost();
    SocialEvents::install(this);

    // Level 2 still locked means level 1 was never passed. It makes the bars start off the screen
    // and level 1 open at once in place of the map.
    const bool firstRun = !Level::levelIsUnlocked(2);
    currentLevel = 1;
    addBackground(currentLevel);

    containerLayer = ContainerLayer::create();
    containerLayer->setDelegate(this);
    containerLayer->setAnchorPoint({0, 0});
    // Needs the container to exist already, as the position is worked out from its bounding box.
    containerLayer->setPosition(containerRestingPosition());
    addChild(containerLayer, ContainerZ);
    // An empty node that only carries the delayed steps, so they can be paused or cancelled
    // without touching the scene's own actions and schedules.
    levelSteps = zen::Node::create();
    addChild(levelSteps, ContainerZ);

    // The order of these three matters: the side pictures measure the container, and the dialogs
    // are placed by the height of the economy bar that addButtonsAndBars makes.
    addSidePictures();
    addButtonsAndBars(firstRun);
    addDialogs();

    levelSelectNode = LevelSelectNode::create(this);
    addChild(levelSelectNode, MapZ);
    levelSelectNode->restoreScrollPosition();
    levelSelectNode->nodeScrolled();

    fadeLayer = zen::ColorLayer::create({0, 0, 0, 255}, screen);
    addChild(fadeLayer, FadeZ);
    notice = Notice::create();
    addChild(notice, NoticeZ);
    dialogBackdrop = zen::ColorLayer::create({0, 0, 0, kBackdropOpacity}, screen);
    dialogBackdrop->setVisible(false);
    addChild(dialogBackdrop, LevelDialogZ);

    schedule([](float) { EnergyTimer::update(); }, "updateEnergyTimer", 1.0f);
    schedule([](float) { MoneyPlants::update(); }, "updateMoneyPlants", 1.0f);
    schedule([this](float) { updateFacebookUI(); }, "updateFacebookUI", 1.0f);
    schedule([this](float) { fadeHUDOverPinatas(); }, "fadeHUDOverPinatas", kHUDFadeSeconds);

    // Set once the children exist, so that code going through instance() finds a complete scene,
    // and before the first level or the prompt below can start such code.
    gameSceneInstance = this;
    if (firstRun) {
        levelSelectNode->playLevelOne();
    } else {
        levelSelectNode->startMapMusic();
        showFacebookPrompt();
    }
}

GameScene::~GameScene()
{
    // A newer scene may have put itself here before this one is destroyed; its pointer must stay.
    if (gameSceneInstance == this) {
        gameSceneInstance = nullptr;
    }
    // The observers' lambdas hold this pointer, so a notification after destruction would call
    // into a dead object if they stayed registered.
    zen::NotificationCenter::shared().removeAllObservers(this);
    EnergyTimer::setDelegate(nullptr);
    if (SocialEvents::installed() == this) {
        SocialEvents::reset();
    }
}

void GameScene::grabParseUserData()
{
    if (IHostBridge* host = HostBridge::installed()) {
        host->grabDataFromParse();
    }
}

// --- Construction --------------------------------------------------------------------------------------------

zen::Vec2 GameScene::containerRestingPosition() const
{
    // The container is anchored at its lower left corner, so half the spare room is its position:
    // a level 300 wide on a screen 320 wide starts at x 10. One 360 wide starts at -20 and hangs
    // over both sides equally.
    const zen::Size screen = visibleSize();
    const zen::Size level = containerLayer->getBoundingBox().size;
    return {(screen.width - level.width) / 2, (screen.height - level.height) / 2};
}

zen::Vec2 GameScene::backgroundRestingPosition() const
{
    // The bounding box includes the scale, so the result is right only after the sprite has been
    // scaled. Without a background the height counts as 0.
    const float height = backgroundSprite ? backgroundSprite->getBoundingBox().size.height : 0;
    // Its bottom edge on the screen's: raised by any share of its height, it left a black band under the level
    // on the tall phone.
    return {visibleSize().width / 2, height / 2};
}

void GameScene::addBackground(int level)
{
    if (backgroundSprite) {
        backgroundSprite->stopAllActions();
        backgroundSprite->removeFromParent();
    }
    backgroundSprite = zen::Sprite::create(TextureHelper::backgroundFileNameFor(level));
    // A level whose picture cannot be made leaves the pointer null; backgroundRestingPosition and
    // updateLevelHold allow for that.
    if (!backgroundSprite) {
        return;
    }
    const zen::Size screen = visibleSize();
    const zen::Size picture = backgroundSprite->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        // The larger ratio makes the picture cover the screen in both directions, and the
        // overscale adds 15 percent. A 640 by 1136 picture on a 320 by 480 screen has ratios 0.5
        // and about 0.42, so its scale is 0.5 times 1.15, or 0.575, and it is 368 wide.
        backgroundSprite->setScale(kBackgroundOverscale *
                                   std::max(screen.width / picture.width, screen.height / picture.height));
    }
    backgroundSprite->setPosition(backgroundRestingPosition());
    addChild(backgroundSprite, BackgroundZ);
}

void GameScene::addSidePictures()
{
    const zen::Size screen = visibleSize();
    // The strip left free on each side of the level; a level as wide as the screen or wider needs
    // no pictures.
    const float sideWidth = (screen.width - containerLayer->getBoundingBox().size.width) / 2;
    if (sideWidth <= 0) {
        return;
    }
    // The second pass flips the same picture with a negative x scale. On a screen 400 wide with a
    // level 320 wide each strip is 40 wide and the pictures stand at x 20 and 380.
    for (const float mirror : {1.0f, -1.0f}) {
        zen::Ref<zen::Sprite> side = zen::Sprite::create(kSidePicture);
        if (!side || side->getContentSize().width <= 0 || side->getContentSize().height <= 0) {
            return;
        }
        const zen::Size picture = side->getContentSize();
        side->setScale(mirror * sideWidth / picture.width, screen.height / picture.height);
        side->setPosition(mirror > 0 ? sideWidth / 2 : screen.width - sideWidth / 2, screen.height / 2);
        addChild(side, SidePictureZ);
        sidePictures.push_back(side);
    }
}

void GameScene::addButtonsAndBars(bool firstRun)
{
    const zen::Size screen = visibleSize();
    const float m = screen.width * kMarginPer320 / 320;

    economyHUD = EconomyHUD::create();
    economyHUD->setDelegate(this);
    // On a first run both bars start just outside the screen, this one above the top edge and the
    // garden bar below the bottom, as level 1 opens without the map. Otherwise they start at their
    // edges.
    economyHUD->setPosition(0, firstRun ? screen.height : screen.height - economyHUD->getContentSize().height);
    addChild(economyHUD, BarZ);

    gardenHUD = GardenHUD::create();
    gardenHUD->setDelegate(this);
    gardenHUD->setPosition(0, firstRun ? -gardenHUD->getContentSize().height : 0);
    addChild(gardenHUD, BarZ);

    loginStatusButton = LoginStatusButton::create();
    loginStatusButton->setDelegate(this);
    // Over the garden bar, not on its right-most pot, whose taps it would take.
    zen::Size badge = loginStatusButton->getContentSize();
    // The retry button may be taller than the badge, and the larger height is the one that has to
    // clear the garden bar.
    if (const zen::MenuItem* retry = loginStatusButton->getRetryButton()) {
        badge.height = std::max(badge.height, retry->getContentSize().height);
    }
    // Pots can stand higher than the bar's own height, so the highest of them counts. The result
    // is measured from the bar's foot, which makes it hold for the bar at rest even while a first
    // run keeps it off the screen.
    float gardenTop = gardenHUD->getContentSize().height;
    for (const zen::Ref<GardenHUDItem>& pot : gardenHUD->getPots()) {
        gardenTop = std::max(gardenTop, pot->getBoundingBox().maxY());
    }
    // With pots up to 60, a margin of 6 and a badge 40 high, y is 60 + 6 + 20 = 86, which leaves
    // the margin free under the badge.
    loginStatusButton->setPosition(screen.width - 0.75f * badge.width, gardenTop + m + badge.height / 2);
    loginStatusButton->setVisible(false);
    addChild(loginStatusButton, BarZ);

    // Both buttons are anchored at their centres; the places are their lower left corners.
    pauseButton = PauseButton::create();
    pauseButton->setDelegate(this);
    const zen::Size pause = pauseButton->getContentSize();
    pauseButton->setPosition(m + pause.width / 2, screen.height - pause.height - m + pause.height / 2);
    pauseButton->setVisible(false); // a level shows it

    addChild(pauseButton, PauseButtonZ);

    // The score and the goals left, beside the pause button, level with its centre.
    levelCounters = LevelCounters::create();
    levelCounters->setPosition(m + pause.width + m,
                               screen.height - m - pause.height / 2 - levelCounters->getContentSize().height / 2);
    levelCounters->setVisible(false);
    addChild(levelCounters, PauseButtonZ);

    starMeter = StarMeter::create();
    const zen::Size meter = starMeter->getBoundingBox().size;
    // The meter is placed by its centre: 0.42 of its height under the pause button's height from the top would
    // lift its top into the button, so it never rises above the button's lower edge.
    const float pauseBottom = screen.height - pause.height - m;
    // On a screen 480 high with a pause button 40 high, a margin of 6 and a meter 100 high, the
    // two candidates are 398 and 384. The lower one wins and the meter's top meets the button's
    // lower edge at 434.
    starMeter->setPosition(
        kStarMeterLeft * meter.width,
        std::min(screen.height - pause.height - kStarMeterDrop * meter.height, pauseBottom - meter.height / 2));
    addChild(starMeter, StarMeterZ);
    // Over the level and its buttons, so the touch that skips the opening look reaches nothing else.
    openingPan = LevelOpeningPan::create();
    addChild(openingPan, StarMeterZ);

    panButton = PanButton::create();
    panButton->setDelegate(this);
    const zen::Size pan = panButton->getContentSize();
    panButton->setPosition(screen.width - pan.width - m + pan.width / 2,
                           screen.height - pan.height - m + pan.height / 2);
    panButton->setVisible(false);
    addChild(panButton, PanButtonZ);
}

void GameScene::park(BubbleDialog* dialog, int z)
{
    const zen::Size screen = visibleSize();
    // Parked to the left of the screen but already at its resting height, so addDialogs only has
    // to correct the y afterwards.
    dialog->setPosition(screen.width / 2 - BubbleDialog::kParkingWidths * screen.width, screen.height / 2);
    dialog->setVisible(false);
    addChild(dialog, z);
}

void GameScene::addDialogs()
{
    quitLevelDialog = zen::makeRef<QuitLevelDialog>();
    quitLevelDialog->setDelegate(this);
    restartLevelDialog = zen::makeRef<RestartLevelDialog>();
    restartLevelDialog->setDelegate(this);
    pauseDialog = zen::makeRef<PauseDialog>();
    pauseDialog->setDelegate(this);
    chooseBoostsDialog = ChooseBoostsDialog::create(this, this);
    twoLineChooseBoostsDialog = TwoLineChooseBoostsDialog::create(this, this);
    usePowerUpDialog = UsePowerUpDialog::create(this);
    levelCompleteDialog = LevelCompleteDialog::create(this, this);
    levelFailedDialog = LevelFailedDialog::create(this);
    continueDialog = ContinueDialog::create(this);
    boostInfoDialog = zen::makeRef<BoostInfoDialog>();
    confirmBoostPurchaseDialog = zen::makeRef<ConfirmBoostPurchaseDialog>();
    confirmBoostPurchaseDialog->setDelegate(this);
    // These share one z, so among them the order of arrival decides which is in front;
    // placeDialogBackdrop relies on that.
    for (BubbleDialog* dialog : std::initializer_list<BubbleDialog*>{
             quitLevelDialog.get(), restartLevelDialog.get(), pauseDialog.get(), chooseBoostsDialog.get(),
             twoLineChooseBoostsDialog.get(), usePowerUpDialog.get(), levelCompleteDialog.get(),
             levelFailedDialog.get(), continueDialog.get(), boostInfoDialog.get(), confirmBoostPurchaseDialog.get()}) {
        park(dialog, LevelDialogZ);
    }

    connectingToFacebookDialog = zen::makeRef<ConnectingToFacebookDialog>();
    connectedToFacebookDialog = zen::makeRef<ConnectedToFacebookDialog>();
    connectForFreeFishDialog = zen::makeRef<ConnectForFreeFishDialog>();
    connectForFreeFishDialog->setDelegate(this);
    facebookStartDialog = zen::makeRef<FacebookStartDialog>();
    facebookStartDialog->setDelegate(this);
    inboxDialog = zen::makeRef<InboxDialog>();
    moneyPlantDialog = zen::makeRef<MoneyPlantDialog>();
    buyCoinsDialog = zen::makeRef<BuyCurrencyDialog>(CurrencyInfo::SoftCurrency);
    buyCoinsDialog->setDelegate(this);
    buyPearlsDialog = zen::makeRef<BuyCurrencyDialog>(CurrencyInfo::HardCurrency);
    buyPearlsDialog->setDelegate(this);
    purchaseProgressDialog = zen::makeRef<ItemsPurchaseProgressDialog>();
    retryPurchaseDialog = zen::makeRef<RetryPurchaseDialog>();
    retryPurchaseDialog->setDelegate(this);
    currencyInfoDialog = zen::makeRef<CurrencyInfoDialog>();
    moreEnergyDialog = zen::makeRef<MoreEnergyDialog>();
    moreEnergyDialog->setDelegate(this);
    settingsDialog = zen::makeRef<SettingsDialog>();
    settingsDialog->setDelegates(this, this);
    for (BubbleDialog* dialog : std::initializer_list<BubbleDialog*>{
             connectingToFacebookDialog.get(), connectedToFacebookDialog.get(), connectForFreeFishDialog.get(),
             facebookStartDialog.get(), inboxDialog.get(), moneyPlantDialog.get(), buyCoinsDialog.get(),
             buyPearlsDialog.get(), purchaseProgressDialog.get(), retryPurchaseDialog.get(), currencyInfoDialog.get(),
             moreEnergyDialog.get(), settingsDialog.get()}) {
        park(dialog, OtherDialogZ);
    }
    levelLockedDialog = zen::makeRef<LevelLockedDialog>();
    park(levelLockedDialog.get(), LockedDialogZ);

    // Lifted to make room for the friends' scores under them, but never under the economy bar, which these
    // dialogs bring in.
    const auto underBar = [this](const BubbleDialog& dialog) {
        // The room between a centred dialog's top and the bar's lower edge. For a screen 480 high,
        // a dialog 300 high and a bar of 40 it is 240 - 150 - 40 = 50. A dialog 420 high gives
        // -10, which moves it down by 10 instead.
        return visibleSize().height / 2 - dialog.getContentSize().height / 2 - economyHUD->getContentSize().height;
    };
    chooseBoostsDialog->setPositionY(
        chooseBoostsDialog->getPositionY() +
        std::min(chooseBoostsDialog->getOffsetForHighScoresPanel(), underBar(*chooseBoostsDialog)));
    // Copied only after the lift above, so that both forms of the dialog stand in the same place.
    twoLineChooseBoostsDialog->setPosition(chooseBoostsDialog->getPosition());
    levelCompleteDialog->setPositionY(
        levelCompleteDialog->getPositionY() +
        std::min(levelCompleteDialog->getOffsetForHighScoresPanel(), underBar(*levelCompleteDialog)));
    // Takes the whole room, with no smaller offset to limit it: its top edge ends at the bar's
    // lower edge.
    moneyPlantDialog->setPositionY(moneyPlantDialog->getPositionY() + underBar(*moneyPlantDialog));
}

void GameScene::observeDialogs()
{
    zen::NotificationCenter& centre = zen::NotificationCenter::shared();
    centre.addObserver(this, BubbleDialog::kDialogPresentedNotification, [this](zen::RefCounted*) {
        showHideButtons(false);
        dialogsChanged();
    });
    centre.addObserver(this, BubbleDialog::kDialogDismissedNotification, [this](zen::RefCounted*) {
        // A dialog may have credited lives or gifts (the inbox): the bar shows them at once.
        economyHUD->updateDisplay(0);
        // Comes before the test below: if a waiting dialog goes up now, dialogIsUp() already
        // counts it and the buttons stay hidden between the two.
        showWaitingDialog();
        if (!BubbleDialog::dialogIsUp()) {
            showHideButtons(true);
        }
        dialogsChanged();
    });
    centre.addObserver(this, BubbleDialog::kShowEconomyHUDNotification,
                       [this](zen::RefCounted*) { economyHUD->show(); });
    centre.addObserver(this, BubbleDialog::kHideEconomyHUDNotification, [this](zen::RefCounted*) {
        // The map keeps its bars, so a dialog closing over it must not take them away. The null
        // test covers the time before the constructor has made the map.
        if (!levelSelectNode || !levelSelectNode->isUp()) {
            economyHUD->hide();
        }
    });
    // Over a level in play the garden's pots would rise over the cannon and the boost buttons: the bar waits
    // for the map and the dialogs after a level.
    centre.addObserver(this, BubbleDialog::kShowGardenHUDNotification, [this](zen::RefCounted*) {
        if (!isLevelInPlay()) {
            showGardenHUD();
        }
    });
    centre.addObserver(this, BubbleDialog::kHideGardenHUDNotification, [this](zen::RefCounted*) {
        if (!levelSelectNode || !levelSelectNode->isUp()) {
            gardenHUD->hide();
        }
    });
}

// --- What the script driver and tests read -------------------------------------------------------------------

GameScene::Screen GameScene::getScreen() const
{
    return levelSelectNode->isUp() ? Screen::Map : Screen::Level;
}

bool GameScene::isFading() const
{
    // Two separate layers can fade, the scene's own and the map's overlay; either one counts.
    return fadeLayer->getActionByTag(kFadeTag) != nullptr ||
           levelSelectNode->getOverlay()->getActionByTag(LevelSelectNode::kFadeTag) != nullptr;
}

int GameScene::failCountFor(int level)
{
    // Looked up with find, because indexing the map would add an entry for a level that has never
    // failed.
    const auto found = levelFailCounts.find(level);
    return found == levelFailCounts.end() ? 0 : found->second;
}

// --- Delayed steps -------------------------------------------------------------------------------------------

void GameScene::runLevelStep(float seconds, std::function<void()> step)
{
    // Runs on levelSteps and not on the scene: updateLevelHold pauses that node, so the delay
    // stands still while a dialog covers the level.
    zen::Ref<zen::Action> action = zen::Sequence::create({
        zen::DelayTime::create(seconds),
        zen::CallFunc::create(std::move(step)),
    });
    action->setTag(kLevelStepTag);
    levelSteps->runAction(action);
}

void GameScene::fadeHUDOverPinatas()
{
    BubblesNode* grid = containerLayer->getBubblesNode();
    // With no level shown nothing is scanned; a see-through node is only made whole again.
    const bool levelShown = grid && !levelSelectNode->isUp();
    for (zen::Node* hud : {static_cast<zen::Node*>(pauseButton.get()), static_cast<zen::Node*>(starMeter.get()),
                           static_cast<zen::Node*>(panButton.get()), static_cast<zen::Node*>(levelCounters.get())}) {
        // A hidden piece is skipped and keeps the state it had; the next check after it is shown
        // puts it right.
        if (hud->isVisible()) {
            setSeeThrough(*hud, levelShown && coversPinata(*hud, *grid));
        }
    }
}

void GameScene::showNotice(const std::string& text)
{
    const zen::Size screen = visibleSize();
    notice->show(text, {screen.width / 2, kNoticeHeight * screen.height});
}

void GameScene::cancelLevelSteps()
{
    levelSteps->stopActionByTag(kLevelStepTag);
    // Dialogs still queued belong to the level being left and would otherwise come up over
    // whatever follows it.
    waitingDialogs.clear();
    if (openingPan && openingPan->isRunning()) {
        openingPan->cancel();
        currentlyPanning = false;
    }
}

bool GameScene::isLevelInPlay() const
{
    // All of these are needed: the level can be active in the container while the map lies over
    // it, and then it is not in play. The pointer test is for calls made before the map exists.
    return levelStarted && containerLayer->isLevelActive() && levelSelectNode && !levelSelectNode->isUp();
}

void GameScene::dialogsChanged()
{
    updateLevelHold();
    placeDialogBackdrop();
}

// Moves the single dim layer directly behind the top dialog, so another dialog of the same z that
// was already up ends up dimmed along with the level.
void GameScene::placeDialogBackdrop()
{
    BubbleDialog* top = BubbleDialog::topDialog();
    if (!dialogBackdrop) {
        return;
    }
    // Only children of this scene can be reordered here, so a top dialog that hangs elsewhere gets
    // no dim from it.
    if (!top || top->getParent() != this) {
        dialogBackdrop->setVisible(false);
        return;
    }
    // Equal z draws in the order of arrival: the dim arrives again, then the dialog after it.
    const int z = top->getLocalZOrder();
    reorderChild(dialogBackdrop.get(), z);
    reorderChild(top, z);
    dialogBackdrop->setVisible(true);
}

void GameScene::updateLevelHold()
{
    const bool hold = isLevelInPlay() && BubbleDialog::dialogIsUp();
    // Acts on changes only. A second dialog over the first, or the first of two closing, leaves
    // the level held, and it is released once, when no dialog is up or the level is no longer in
    // play.
    if (hold == levelHeld) {
        return;
    }
    levelHeld = hold;
    // The dialogs are not in this list, so their own animations go on while the level stands
    // still.
    for (zen::Node* node : {static_cast<zen::Node*>(containerLayer.get()), static_cast<zen::Node*>(starMeter.get()),
                            levelSteps.get(), static_cast<zen::Node*>(backgroundSprite.get())}) {
        if (node) {
            setSubtreePaused(*node, hold);
        }
    }
}

// Darkens the screen from clear to black and then calls the given function, so it can change what
// is shown while nothing of it is visible.
void GameScene::fadeIn(std::function<void()> then)
{
    // A new fade replaces one still running, and the callback of the stopped one is dropped with
    // it. The opacity is then set back to 0, so the new fade takes its full time.
    fadeLayer->stopActionByTag(kFadeTag);
    fadeLayer->setOpacity(0);
    zen::Ref<zen::Action> fade = zen::Sequence::create({
        zen::FadeTo::create(kFadeSeconds, 255),
        zen::CallFunc::create(std::move(then)),
    });
    // This tag is what isFading() looks for, and what the next fade stops.
    fade->setTag(kFadeTag);
    fadeLayer->runAction(fade);
}
