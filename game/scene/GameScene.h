// The one layer of the game after loading: the level map, the level controller, the bars, the buttons and every
// dialog, made once and reused, and the flows between them: which dialog follows which, when a life is taken,
// what a win or a loss leaves, when the map comes back. Main thread only.
//
// Every delayed step of a level (the continue offer, the dialogs after it, the win music) runs under
// kLevelStepTag and is cancelled when the level is left, restarted or another one starts, so nothing of a level
// runs after it. The back key closes the top dialog, pauses a level in play, and is ignored during fades.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/KeyListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/meta/Economy.h"
#include "game/meta/IEnergyTimer.h"
#include "game/model/BubbleGrid.h"
#include "game/play/ContainerLayer.h"
#include "game/play/IContainerLayer.h"
#include "game/play/StarMeter.h"
#include "game/scene/ILevelSelectNode.h"
#include "game/scene/LevelOpeningPan.h"
#include "game/scene/LevelSelectNode.h"
#include "game/social/ISocialEvents.h"
#include "game/ui/BoostInfoDialog.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/BuyCurrencyDialog.h"
#include "game/ui/ChooseBoostsDialog.h"
#include "game/ui/ConfirmBoostPurchaseDialog.h"
#include "game/ui/ContinueDialog.h"
#include "game/ui/CurrencyInfoDialog.h"
#include "game/ui/EconomyHUD.h"
#include "game/ui/FacebookDialogs.h"
#include "game/ui/GardenHUD.h"
#include "game/ui/IFacebookLogin.h"
#include "game/ui/InboxDialog.h"
#include "game/ui/LevelCompleteDialog.h"
#include "game/ui/LevelCounters.h"
#include "game/ui/LevelFailedDialog.h"
#include "game/ui/LevelLockedDialog.h"
#include "game/ui/LifeConfirmationDialog.h"
#include "game/ui/LoginStatusButton.h"
#include "game/ui/MoneyPlantDialog.h"
#include "game/ui/MoreEnergyDialog.h"
#include "game/ui/Notice.h"
#include "game/ui/PanButton.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PauseDialog.h"
#include "game/ui/PurchaseDialogs.h"
#include "game/ui/SettingsDialog.h"
#include "game/ui/UsePowerUpDialog.h"

class GameScene : public zen::Layer,
                  public IBuyCurrencyDialog,
                  public IChooseBoostsDialog,
                  public IConfirmBoostPurchaseDialog,
                  public IContainerLayer,
                  public IContinueDialog,
                  public IEconomyHUD,
                  public IEnergyTimer,
                  public IFacebookLogin,
                  public IGardenHUD,
                  public ILevelCompleteDialog,
                  public ILevelFailedDialog,
                  public ILevelSelectNode,
                  public IMoreEnergyDialog,
                  public IPanButton,
                  public IPauseButton,
                  public IPauseDialog,
                  public IQuitLevelDialog,
                  public IRestartLevelDialog,
                  public IRetryPurchaseDialog,
                  public ISettingsDialog,
                  public IUsePowerUpDialog,
                  public ISocialEvents {
public:
    // Says which dialog an entry of the waiting queue stands for.
    enum BubbleDialogType : int {
        LevelComplete = 0,
        LevelFailed = 1,
        MoneyPlant = 2,
        PowerUpUnlocked = 3,
        Inbox = 4,
        SendMoves = 5,
    };
    // Holds by value what a dialog needs when it is shown later, so an entry does not depend on
    // the level's state at that time.
    struct WaitingDialog {
        BubbleDialogType type;
        int levelNumber;
        Economy::Rewards rewards;
    };

    // Stacking order of the scene's children.
    enum ZOrder : int {
        BackgroundZ = 0,
        ContainerZ = 1,
        SidePictureZ = 2,
        PauseButtonZ = 3,
        PanButtonZ = 4,
        StarMeterZ = 5,
        LevelDialogZ = 6,
        FadeZ = 7,
        MapZ = 8,
        BarZ = 9,
        OtherDialogZ = 10,
        LockedDialogZ = 11,
        NoticeZ = 12,
    };
    static constexpr int kLevelStepTag = 730001;
    static constexpr int kFadeTag = 730002;
    static constexpr int kPanTag = 730003;
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kWaitingDialogDelay = 1.5f;
    // After the delay, the first dialog of a win waits for the falls, the candies and the bonus to end, looking
    // every tenth of a second, at most this much longer.
    static constexpr float kSettleWaitLimit = 2.0f;
    static constexpr float kSettleCheckSeconds = 0.1f;
    static constexpr float kWinMusicDelay = 1.2f;
    static constexpr float kContinueOfferDelay = 1.0f;
    static constexpr float kPanEaseRate = 2;
    // A pan button released within this many frames of its press was tapped.
    static constexpr std::uint64_t kPanTapFrames = 15;
    static constexpr int kLastLifeLevel = 10;
    static constexpr int kMoneyPlantDialogLevels = 19;
    static constexpr const char* kSidePicture = "iPadSideLeft.pvr.ccz";
    static constexpr const char* kNoEnergyTitle = "NO ENERGY LEFT!";
    static constexpr const char* kMoreLivesTitle = "GET MORE LIVES";
    static constexpr float kPurchaseDelay = 2.0f;
    static constexpr float kPurchaseCompleteDelay = 1.0f;
    static constexpr float kPurchaseFailedDelay = 1.5f;
    static constexpr float kInboxCountdown = 4.0f;
    static constexpr int kFirstLevelWithAds = 20;
    static constexpr int kCurrencyInfoLevel = 123;
    static constexpr int kStoreStepTag = 730004;
    static constexpr int kInboxCountdownTag = 730005;
    static constexpr const char* kMoreLevelsSoonText = "You played every level! More levels soon.";
    static constexpr const char* kOfflineLoginText = "No connection: Facebook will connect when you are online.";
    static constexpr const char* kLoginFailedText = "Could not connect to Facebook.";
    static constexpr int kLoginWaitTag = 730006;
    // How long the connecting dialog waits for the host's answer before saying the log-in failed.
    static constexpr float kLoginWaitSeconds = 15.0f;
    // Where a notice stands, as a share of the visible height: above the garden bar, clear of the dialogs' buttons.
    static constexpr float kNoticeHeight = 0.27f;
    // The dim behind the top dialog: about half black, so what lies behind reads as not part of it.
    static constexpr unsigned char kBackdropOpacity = 128;
    // How often the HUD looks for pinatas under it.
    static constexpr float kHUDFadeSeconds = 0.1f;

    // Wraps a new GameScene in an engine scene, ready to be handed to the director.
    static zen::Ref<zen::Scene> createScene();
    // All the setup happens in the constructor, so creating the object already registers observers
    // and timers and starts either level one or the map music.
    static zen::Ref<GameScene> create();
    GameScene();
    // Takes back what the constructor registered elsewhere: the notification observers, the energy
    // delegate and the social events. The last two steps of the kind, for the instance pointer and
    // the social events, apply only if they still refer to this scene.
    ~GameScene() override;

    // The live scene, or null once it has gone: host callbacks check it.
    static GameScene* instance() { return gameSceneInstance; }
    // Static, so that callers need no live scene; the constructor clears the same flag for each
    // new scene.
    static void resetSeenMoneyPlantsDialog() { seenMoneyPlantsDialog = false; }
    static void resetInboxCountdownFlag() { inboxCountdownFlag = false; }
    // Passes the call on to the garden bar's class and touches no scene state.
    static void persistedPlantsAdded() { GardenHUD::persistedPlantsAdded(); }
    // Asks the installed host for the data and does nothing when there is none.
    static void grabParseUserData();
    // Experiment switches: off at start; nothing in the game turns them on.
    static void setDoingBoostFishOnChooseBoostsTest() { doingBoostFishOnChooseBoostsTest = true; }
    // Like its neighbours this only turns a switch on; reset() puts it back to false.
    static void setDoingSoftCurrencyRainbowFishTest() { doingSoftCurrencyRainbowFishTest = true; }
    static void setDoingMoneyPlantsLaterTest() { doingMoneyPlantsLaterTest = true; }
    static void setDoingInLevelAimLinesTutorialTest() { doingInLevelAimLinesTutorialTest = true; }
    static void setDoingInLevelRainbowFishTutorialTest() { doingInLevelRainbowFishTutorialTest = true; }
    // Unlike the other switches this holds a number; 0 is its value at the start and after
    // reset().
    static void setDoingModifiedBoostCostsTest(int variation) { modifiedBoostCostsVariation = variation; }
    // Back to a fresh process: every switch off, no fail counts (tests).
    static void reset();

    void playLevel(int level) override;
    void play();
    void playNextLevel();
    void restart();
    void attemptToRestartLevel();
    void resetGame(const Level::LevelData& data);
    void hide();
    void showLevelSelectNode() override;
    void showContinueDialog();
    void useBoost(BubbleGrid::BubbleType type);
    bool skipEnergyDecrement() const;
    void showWaitingDialog();
    // Pinatas still fall, candies still fly or the points and the bonus still show.
    bool isLevelSettling() const;
    void showHideButtons(bool visible);
    void showPanButton();
    void startLevelWinMusic();
    void noLongerPanning() { currentlyPanning = false; }
    // A level taller than the screen opens on its top and pans down to the cannon, then runs then; a level that
    // fits runs then at once.
    void openLevelFromItsTop(std::function<void()> then);
    LevelOpeningPan* getOpeningPan() const { return openingPan.get(); }
    // The back key, released.
    void tapBackKey();

    // The store, Facebook, ads and the inbox.
    void showCurrencyPurchaseDialog(Economy::BoostPrice price, bool dismissOnPurchase);
    void showMoreEnergyDialog(const std::string& title);
    void continueAndroidIAB(CurrencyInfo::CurrencyData item);
    void continueIAPsucceeded(CurrencyInfo::CurrencyType type, int count);
    void continueIAPfailed(const std::string& productId);
    void updateFacebookUI();
    void setStatusButtonRetry();
    void hideConnectingToFacebookDialog();
    bool shouldShowAds() const;
    void loadAds();
    void showAds();
    void startCountDownToShowInbox();
    void doInboxDialogFlow();
    bool shouldShowSendMovesDialog() const;
    void showSendMovesDialog();
    void showRatePrompt();
    // The buttons and gauges over the level turn see-through where they cover a pinata.
    void fadeHUDOverPinatas();
    // One short line of news over everything (a toast).
    void showNotice(const std::string& text);
    Notice* getNotice() const { return notice.get(); }

    // What the script driver and tests read.
    enum class Screen { Map, Level };
    Screen getScreen() const;
    int getCurrentLevel() const { return currentLevel; }
    bool isLevelStarted() const { return levelStarted; }
    bool isEnergyTaken() const { return energyTaken; }
    // Started, not yet won, lost or left: the pause button and the back key pause it.
    bool isLevelInPlay() const;
    // A dialog covers the level in play: its actions, timers and delayed steps wait where they stood.
    bool isLevelHeld() const { return levelHeld; }
    zen::ColorLayer* getDialogBackdrop() const { return dialogBackdrop.get(); }
    bool isFading() const;
    const std::vector<WaitingDialog>& getWaitingDialogs() const { return waitingDialogs; }
    static int failCountFor(int level);
    ContainerLayer* getContainerLayer() const { return containerLayer.get(); }
    LevelSelectNode* getLevelSelectNode() const { return levelSelectNode.get(); }
    PauseButton* getPauseButton() const { return pauseButton.get(); }
    PanButton* getPanButton() const { return panButton.get(); }
    LevelCounters* getLevelCounters() const { return levelCounters.get(); }
    GardenHUD* getGardenHUD() const { return gardenHUD.get(); }
    EconomyHUD* getEconomyHUD() const { return economyHUD.get(); }
    LoginStatusButton* getLoginStatusButton() const { return loginStatusButton.get(); }
    MoreEnergyDialog* getMoreEnergyDialog() const { return moreEnergyDialog.get(); }
    ChooseBoostsDialog* getChooseBoostsDialog() const { return chooseBoostsDialog.get(); }
    ContinueDialog* getContinueDialog() const { return continueDialog.get(); }
    PauseDialog* getPauseDialog() const { return pauseDialog.get(); }
    LevelCompleteDialog* getLevelCompleteDialog() const { return levelCompleteDialog.get(); }
    LevelFailedDialog* getLevelFailedDialog() const { return levelFailedDialog.get(); }
    const std::vector<zen::Ref<zen::Sprite>>& getSidePictures() const { return sidePictures; }
    zen::Sprite* getBackgroundSprite() const { return backgroundSprite.get(); }
    zen::ColorLayer* getFadeLayer() const { return fadeLayer.get(); }

    // IBuyCurrencyDialog (tapBuyButton also serves ILevelFailedDialog)
    void tapBuyButton(CurrencyInfo::CurrencyData item) override;
    void tapInfoButton() override;
    // IConfirmBoostPurchaseDialog
    void userPurchasedBoostInLevel(BubbleGrid::BubbleType type) override;
    void userPurchasedBoostChooseBoosts(BubbleGrid::BubbleType type) override;
    void attemptedPurchaseWithInsufficientFunds(Economy::BoostPrice price) override;
    // IEconomyHUD
    void showBuyCoinsDialog() override;
    void showBuyEnergyDialog() override { showMoreEnergyDialog(kMoreLivesTitle); }
    void showBuyPearlsDialog() override;
    void showInboxDialog() override;
    void showSettingsDialog() override;
    // IMoreEnergyDialog
    void attemptRechargeWithInsufficientFunds() override;
    void askFriendsButtonTapped() override;
    // IRetryPurchaseDialog
    void tapRetryOnRetryPurchaseDialog(const std::string& productId) override;
    // ISocialEvents
    void friendPictureArrived(const std::string& userId) override;
    void progressChangedByCloud() override;
    void cloudUserDataHandled() override { startCountDownToShowInbox(); }
    void friendsMapProgressArrived(const std::map<std::string, int>& levelByUserId) override;
    void purchaseCredited(CurrencyInfo::CurrencyType type, int count) override;
    void levelsUnlockedViaCoupon() override;
    void couponCredited(int coins, int gems, int lives, int level) override;
    // "Coupon redeemed: +500 coins, +1 life, levels to 40".
    static std::string couponNoticeText(int coins, int gems, int lives, int level);
    // IChooseBoostsDialog
    void showBoostInfoDialog() override;
    void showContactDialog(const std::string& userId) override;
    bool tapBoostToggle(BubbleGrid::BubbleType type) override;
    bool userIsLoggedIntoFacebook() override;
    void userSelectedBoosts(std::vector<BubbleGrid::BubbleType> types) override;
    // IContainerLayer
    bool boostAvailable(BubbleGrid::BubbleType type) override;
    bool panningUnderway() override { return currentlyPanning; }
    void panUpToY(float distance, float duration, float third) override;
    void setCurrentlyPanning() override { currentlyPanning = true; }
    void gameNowInWinningState() override;
    void levelPotentiallyFailed() override;
    void showConfirmBoostPurchaseDialog(BubbleGrid::BubbleType type, bool inLevel) override;
    void firstShotCompleted() override;
    void tapMiscBoostButton(BubbleGrid::BubbleType type) override;
    void setPanButtonVisibility() override;
    void newHighScoreEarnedForLevel(int score, int level) override;
    bool dialogIsUp() override { return BubbleDialog::dialogIsUp(); }
    // IContinueDialog
    void attemptedPurchaseWithInsufficientFundsFromContinueDialog(Economy::BoostPrice price) override;
    void didNotContinueFromContinueDialog() override;
    void userContinuedFromContinueDialog() override;
    // IEnergyTimer
    void timerTicked(int seconds) override;
    // IFacebookLogin
    void tapFacebookLogin() override;
    // IGardenHUD
    void collectPlant(int plantId, zen::Vec2 point, zen::Node* plantNode) override;
    void showPlantProgressDialog(int plantId) override;
    // ILevelCompleteDialog
    void starBurstAnimationCompleted() override { showAds(); }
    void tapLevelCompleteDialogCloseButton() override { showLevelSelectNode(); }
    void tapLevelCompleteDialogRestartButton() override { attemptToRestartLevel(); }
    void tapLevelCompleteDialogNextButton() override;
    // ILevelFailedDialog
    void tapLevelFailedDialogCloseButton() override { showLevelSelectNode(); }
    void tapLevelFailedDialogRestartButton() override { attemptToRestartLevel(); }
    // ILevelSelectNode
    void hideLoginStatusButton() override;
    void showEconomyHUD() override { economyHUD->show(); }
    void showGardenHUD() override;
    void showLevelLockedDialog(bool beyondLastLevel) override;
    bool levelCanBeLoaded(int level) override;
    void showLevelNotLoadedDialog() override;
    void showLoginStatusButton() override;
    void tryToPlayLevelWithZeroEnergyFromLevelSelect() override;
    void showFacebookPrompt() override {}
    // IPanButton
    void startPanning() override;
    // A release soon after the press is a tap: the look up completes and comes back by itself.
    void donePanning() override;
    void lookUpAndBack();
    // IPauseButton
    void tapPauseButton() override;
    // IPauseDialog
    void tapQuitOnPause() override;
    void tapRestartOnPause() override;
    // IQuitLevelDialog
    void tapCloseOnQuitLevelDialog() override { presentPauseDialog(); }
    void tapQuitOnQuitLevelDialog() override { showLevelSelectNode(); }
    // IRestartLevelDialog
    void tapCloseOnRestartLevelDialog() override { presentPauseDialog(); }
    void tapRestartOnRestartLevelDialog() override { attemptToRestartLevel(); }
    // ISettingsDialog
    void facebookLogout() override;
    // IUsePowerUpDialog
    void tapOkOnUsePowerUpDialog(BubbleGrid::BubbleType type) override { useBoost(type); }

private:
    void addBackground(int level);
    void addSidePictures();
    void addButtonsAndBars(bool firstRun);
    void addDialogs();
    void park(BubbleDialog* dialog, int z);
    void observeDialogs();
    void observeStoreAndHost();
    void presentPauseDialog();
    void presentNoEnergy();
    // The host answered a log-in (or kept silent too long): the connecting dialog goes, a failure is told.
    void loginAnswered(bool connected);
    // Runs after `seconds` under kLevelStepTag.
    void runLevelStep(float seconds, std::function<void()> step);
    void cancelLevelSteps();
    // The stack of dialogs changed: the level is held or let go, the dim follows the top dialog.
    void dialogsChanged();
    // Holds the level while a dialog covers it in play and lets it go on when none does.
    void updateLevelHold();
    // The dim stands just under the top dialog, whatever layer it is in; no dialog, no dim.
    void placeDialogBackdrop();
    // The attempt's life, pending boosts and record, once per attempt: at the first shot, or before a win's
    // give-back when that shot wins.
    void countAttempt();
    void fadeIn(std::function<void()> then);
    void queueMoneyPlant(const Economy::Rewards& rewards, int level);
    // The first dialog after a win, once the level has settled or `patience` seconds have gone.
    void showWaitingDialogWhenSettled(float patience);
    zen::Vec2 containerRestingPosition() const;
    zen::Vec2 backgroundRestingPosition() const;

    // Does not own the scene. The constructor sets it near its end, and the destructor clears it
    // only while it still points to the scene being destroyed.
    static GameScene* gameSceneInstance;
    static bool seenMoneyPlantsDialog;
    static bool inboxCountdownFlag;
    static bool doingBoostFishOnChooseBoostsTest;
    static bool doingSoftCurrencyRainbowFishTest;
    static bool doingMoneyPlantsLaterTest;
    static bool doingInLevelAimLinesTutorialTest;
    static bool doingInLevelRainbowFishTutorialTest;
    static int modifiedBoostCostsVariation;
    // Maps a level number to its failures. Being static, the counts survive a new scene and last
    // until reset() or the end of the process.
    static std::map<int, int> levelFailCounts;
    // Starts at the sharing helper's initial status and returns to it in reset().
    static std::string previousStatus;

    int currentLevel = 1;
    bool currentlyPanning = false;
    bool levelStarted = false;
    bool energyTaken = false;
    bool attemptCounted = false;
    // A log-in was asked for offline: it is tried again when the remote data arrives.
    bool loginWhenOnline = false;
    bool levelHeld = false;
    // Whether the level had been won before this attempt: a boost is unlocked only by the first win.
    bool wonBefore = false;
    // Dialogs held back until their turn; cancelLevelSteps clears them together with the delayed
    // steps.
    std::vector<WaitingDialog> waitingDialogs;

    zen::Ref<zen::Sprite> backgroundSprite;
    // Runs the level's delayed steps, so that holding the level holds them too.
    zen::Ref<zen::Node> levelSteps;
    zen::Ref<ContainerLayer> containerLayer;
    std::vector<zen::Ref<zen::Sprite>> sidePictures;
    zen::Ref<PauseButton> pauseButton;
    zen::Ref<PanButton> panButton;
    zen::Ref<LevelOpeningPan> openingPan;
    // The frame the pan button went down in: a release soon after is a tap, a look up and back.
    std::uint64_t panPressFrame = 0;
    zen::Ref<StarMeter> starMeter;
    zen::Ref<LevelCounters> levelCounters;
    zen::Ref<zen::ColorLayer> fadeLayer;
    zen::Ref<LevelSelectNode> levelSelectNode;
    zen::Ref<EconomyHUD> economyHUD;
    zen::Ref<GardenHUD> gardenHUD;
    zen::Ref<LoginStatusButton> loginStatusButton;
    zen::Ref<zen::KeyListener> keyListener;
    zen::Ref<Notice> notice;
    zen::Ref<zen::ColorLayer> dialogBackdrop;

    // This dialog and those below are made once in addDialogs and then reused, so state left from
    // one showing has to be replaced at the next.
    zen::Ref<QuitLevelDialog> quitLevelDialog;
    zen::Ref<RestartLevelDialog> restartLevelDialog;
    zen::Ref<PauseDialog> pauseDialog;
    zen::Ref<ChooseBoostsDialog> chooseBoostsDialog;
    // Takes its position from chooseBoostsDialog after that one has been lifted; keep the two in
    // step.
    zen::Ref<TwoLineChooseBoostsDialog> twoLineChooseBoostsDialog;
    zen::Ref<UsePowerUpDialog> usePowerUpDialog;
    // Lifted to leave room for the scores panel, but no further than the bottom of the economy
    // bar.
    zen::Ref<LevelCompleteDialog> levelCompleteDialog;
    zen::Ref<LevelFailedDialog> levelFailedDialog;
    zen::Ref<ContinueDialog> continueDialog;
    zen::Ref<BoostInfoDialog> boostInfoDialog;
    zen::Ref<ConfirmBoostPurchaseDialog> confirmBoostPurchaseDialog;
    zen::Ref<ConnectingToFacebookDialog> connectingToFacebookDialog;
    zen::Ref<ConnectedToFacebookDialog> connectedToFacebookDialog;
    zen::Ref<ConnectForFreeFishDialog> connectForFreeFishDialog;
    zen::Ref<FacebookStartDialog> facebookStartDialog;
    zen::Ref<InboxDialog> inboxDialog;
    // Lifted until its top edge meets the economy bar, with no limit from a scores panel.
    zen::Ref<MoneyPlantDialog> moneyPlantDialog;
    // The same class serves both shops; the currency given to the constructor tells this one from
    // buyPearlsDialog.
    zen::Ref<BuyCurrencyDialog> buyCoinsDialog;
    zen::Ref<BuyCurrencyDialog> buyPearlsDialog;
    zen::Ref<ItemsPurchaseProgressDialog> purchaseProgressDialog;
    zen::Ref<RetryPurchaseDialog> retryPurchaseDialog;
    zen::Ref<CurrencyInfoDialog> currencyInfoDialog;
    zen::Ref<MoreEnergyDialog> moreEnergyDialog;
    zen::Ref<SettingsDialog> settingsDialog;
    // Parked on a level of its own above the other dialogs.
    zen::Ref<LevelLockedDialog> levelLockedDialog;
};
