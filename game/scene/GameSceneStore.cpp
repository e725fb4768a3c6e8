// The game scene around the store, Facebook, the host and the social helpers: the currency stores and the
// choreography of a purchase, the per-second login refresh, the notifications the scene observes, the rating
// prompt, advertisements and the inbox countdown. Host callbacks reach the scene through GameScene::instance().
#include "engine/action/Actions.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "game/base/AndroidHostCalls.h"
#include "game/base/Helpers.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/RemoteData.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/scene/GameScene.h"
#include "game/social/AppRating.h"
#include "game/social/CouponRedeemer.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/HostEvents.h"
#include "game/social/Purchases.h"
#include "game/ui/HighScoresPanel.h"

namespace {

// Observers are matched by these strings, so whoever posts the notification has to use exactly the
// same text.
constexpr const char* kRemoteDataArrived = "remoteDataArrivedNotification";
constexpr const char* kCheckNetworkNotification = "checkNetworkConnectionNotification";
constexpr const char* kReShowStoreNotification = "reShowPurchaseCurrencyDialogNotification";
constexpr const char* kMusicToggledNotification = "musicPreferenceToggledNotification";
constexpr const char* kClosedStatus = "CLOSED";

// The text under `key` of a notification's dictionary, "" when there is none.
std::string textIn(const zen::RefCounted* object, const char* key)
{
    // The cast of a null pointer yields null, so a notification sent without an object gives the
    // empty text just like one carrying another type.
    const auto* boxed = dynamic_cast<const zen::BoxedValue*>(object);
    if (!boxed) {
        return {};
    }
    const zen::ValueMap& map = boxed->value().asValueMap();
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second.asString();
}

} // namespace

// --- Notifications -------------------------------------------------------------------------------------------

void GameScene::observeStoreAndHost()
{
    // The callbacks capture the scene, so these registrations must not outlive it.
    zen::NotificationCenter& centre = zen::NotificationCenter::shared();
    centre.addObserver(this, kRemoteDataArrived, [this](zen::RefCounted*) {
        RemoteData* remote = RemoteData::getInstance();
        if (!remote) {
            return;
        }
        // A log-in tried offline goes on once the network answers.
        if (loginWhenOnline && remote->lastFetchSucceeded()) {
            // Cleared before the call. As the fetch has succeeded, tapFacebookLogin takes its
            // online branch and neither sets the flag again nor starts another fetch, so this
            // can't go round in a loop.
            loginWhenOnline = false;
            tapFacebookLogin();
        }
        const RemoteData::RemoteDataLocation location = remote->haveAndroidAppVersion();
        if (location != RemoteData::Nowhere) {
            AndroidShowUpdatePromptJNI(remote->getAndroidVersionNumber(location).c_str());
        }
    });
    // Shared by the failed purchase and the network check. The product id is fetched now and
    // captured by value, because the step that offers the retry runs only after the delay.
    const auto failed = [this](zen::RefCounted*) {
        const std::string productId = Purchases::purchaseFailed();
        zen::Ref<zen::Action> step = zen::Sequence::create({
            zen::DelayTime::create(kPurchaseFailedDelay),
            zen::CallFunc::create([this, productId] { continueIAPfailed(productId); }),
        });
        step->setTag(kStoreStepTag);
        runAction(step);
    };
    centre.addObserver(this, HostEvents::kPurchaseFailedNotification, failed);
    centre.addObserver(this, kCheckNetworkNotification, failed);
    centre.addObserver(this, HostEvents::kPurchaseCancelledNotification, [this](zen::RefCounted* object) {
        const std::string productId = textIn(object, HostEvents::kProductIdKey);
        Purchases::purchaseCancelled(productId);
        // A cancelled purchase just closes the progress dialog, at once and without the retry
        // offer that follows a failure.
        purchaseProgressDialog->dismissDialog();
    });
    centre.addObserver(this, kMusicToggledNotification, [this](zen::RefCounted*) {
        // Switching music back on has to pick the track for where the player is: the map's, or
        // that of the current level.
        if (!BubbleAudioPlayer::getPlayMusic()) {
            BubbleAudioPlayer::stopBackgroundMusic();
        } else if (levelSelectNode->isUp()) {
            BubbleAudioPlayer::startBackgroundMusic(BubbleAudioPlayer::DivizeMap);
        } else {
            BubbleAudioPlayer::startBackgroundMusic(currentLevel);
        }
    });
    centre.addObserver(this, kReShowStoreNotification, [this](zen::RefCounted* object) {
        const auto* boxed = dynamic_cast<const zen::BoxedValue*>(object);
        const std::string text = boxed ? boxed->value().asString() : std::string();
        // The coin store opens only if the text mentions coins and not gems. "More coins" leads to
        // coins, while "Coins and Gems", an empty text or "COINS" lead to pearls, since just these
        // two spellings are looked for.
        const bool coins = text.find("Gems") == std::string::npos && text.find("gems") == std::string::npos &&
                           (text.find("Coins") != std::string::npos || text.find("coins") != std::string::npos);
        coins ? showBuyCoinsDialog() : showBuyPearlsDialog();
    });
    centre.addObserver(this, HostEvents::kRedeemCouponNotification, [](zen::RefCounted* object) {
        CouponRedeemer::attemptToRedeem(textIn(object, HostEvents::kCouponCodeKey));
    });
}

// --- The stores and a purchase -------------------------------------------------------------------------------

void GameScene::showCurrencyPurchaseDialog(Economy::BoostPrice price, bool dismissOnPurchase)
{
    // Only the currency of the price chooses the store. The amount isn't read here, which is why
    // the two direct openers below can pass 0.
    BuyCurrencyDialog* store =
        price.currency == CurrencyInfo::HardCurrency ? buyPearlsDialog.get() : buyCoinsDialog.get();
    // A store already up (the retry came back to it) keeps what it was opened for.
    if (!store->isPresented()) {
        store->dismissOnPurchase = dismissOnPurchase;
    }
    store->layoutDialog(currentLevel);
    store->presentDialog();
}

void GameScene::showBuyCoinsDialog()
{
    showCurrencyPurchaseDialog({CurrencyInfo::SoftCurrency, 0}, true);
}

void GameScene::showBuyPearlsDialog()
{
    showCurrencyPurchaseDialog({CurrencyInfo::HardCurrency, 0}, true);
}

void GameScene::showMoreEnergyDialog(const std::string& title)
{
    moreEnergyDialog->setModifiedBoostCostsVariation(static_cast<ModifiedBoostCosts>(modifiedBoostCostsVariation));
    moreEnergyDialog->setTitle(title);
    moreEnergyDialog->layoutDialog(currentLevel);
    moreEnergyDialog->presentDialog();
}

void GameScene::attemptRechargeWithInsufficientFunds()
{
    showBuyPearlsDialog();
}

void GameScene::askFriendsButtonTapped()
{
    FacebookSharingHelper::requestEnergyFrom();
}

void GameScene::tapInfoButton()
{
    currencyInfoDialog->layoutDialog(kCurrencyInfoLevel);
    currencyInfoDialog->presentDialog();
}

// Every buy button ends here (the stores' packs and the starter-pack offers): the one place the tap is reported.
void GameScene::tapBuyButton(CurrencyInfo::CurrencyData item)
{
    Purchases::logTapBuyButton(item);
    purchaseProgressDialog->setCurrencyInfo(item.type, item.count);
    purchaseProgressDialog->layoutDialog(currentLevel);
    purchaseProgressDialog->presentDialog();
    // The progress dialog goes up first and the store is asked after kPurchaseDelay. The item is
    // captured by value, as this call has long returned by then.
    zen::Ref<zen::Action> step = zen::Sequence::create({
        zen::DelayTime::create(kPurchaseDelay),
        zen::CallFunc::create([this, item] { continueAndroidIAB(item); }),
    });
    step->setTag(kStoreStepTag);
    runAction(step);
}

void GameScene::continueAndroidIAB(CurrencyInfo::CurrencyData item)
{
    // A pack no product gives leaves the progress dialog up: nothing was asked of the store. A starter pack the
    // store must not sell again takes the progress dialog down.
    if (!Purchases::requestPurchase(item) && item.isPromo) {
        purchaseProgressDialog->dismissDialog();
    }
}

// The failure took the progress dialog down, so it is laid out and presented again before the
// request goes out, this time without a delay.
void GameScene::tapRetryOnRetryPurchaseDialog(const std::string& productId)
{
    purchaseProgressDialog->layoutDialog(currentLevel);
    purchaseProgressDialog->presentDialog();
    Purchases::retryPurchase(productId);
}

// Holds the result back for kPurchaseCompleteDelay, so the progress dialog stays up a moment
// before continueIAPsucceeded replaces it with the confirmation.
void GameScene::purchaseCredited(CurrencyInfo::CurrencyType type, int count)
{
    zen::Ref<zen::Action> step = zen::Sequence::create({
        zen::DelayTime::create(kPurchaseCompleteDelay),
        zen::CallFunc::create([this, type, count] { continueIAPsucceeded(type, count); }),
    });
    step->setTag(kStoreStepTag);
    runAction(step);
}

void GameScene::continueIAPsucceeded(CurrencyInfo::CurrencyType type, int count)
{
    Economy::userCompletedFirstPurchase();
    purchaseProgressDialog->dismissDialog();
    // A new dialog for each credit, so it has to be parked in the scene before it is presented,
    // unlike the member dialogs.
    zen::Ref<PurchaseCompleteDialog> complete = zen::makeRef<PurchaseCompleteDialog>();
    complete->setCount(count);
    complete->setCurrencyType(type);
    complete->layoutDialog(currentLevel);
    park(complete.get(), OtherDialogZ);
    complete->presentDialog();
}

void GameScene::continueIAPfailed(const std::string& productId)
{
    purchaseProgressDialog->dismissDialog();
    // Without a product id there is nothing to retry, so the progress dialog closes and no offer
    // follows.
    if (productId.empty()) {
        return;
    }
    retryPurchaseDialog->setProductId(productId);
    retryPurchaseDialog->presentDialog();
}

void GameScene::showSettingsDialog()
{
    const bool loggedIn = FacebookSharingHelper::userIsLoggedIntoFacebook();
    // Logging out is locked for a logged-in player who has spent pearls or used boosts. Someone
    // not logged in never gets the lock, whatever was spent.
    settingsDialog->setLockLogout((Economy::pearlsSpent() || BoostInventory::boostsUsed()) && loggedIn);
    settingsDialog->setLoggedIn(loggedIn);
    settingsDialog->layoutDialog(currentLevel);
    settingsDialog->presentDialog();
}

// --- Facebook ------------------------------------------------------------------------------------------------

void GameScene::tapFacebookLogin()
{
    RemoteData* remote = RemoteData::getInstance();
    if (remote && remote->lastFetchSucceeded()) {
        loginWhenOnline = false;
        connectingToFacebookDialog->layoutDialog(currentLevel);
        connectingToFacebookDialog->presentDialog();
        // A timeout left from an earlier try would otherwise fire during this one and report it as
        // failed.
        stopActionByTag(kLoginWaitTag);
        zen::Ref<zen::Action> wait = zen::Sequence::create({
            zen::DelayTime::create(kLoginWaitSeconds),
            zen::CallFunc::create([this] { loginAnswered(false); }),
        });
        wait->setTag(kLoginWaitTag);
        runAction(wait);
        // Asked last, so that even an immediate answer finds the dialog up and the timeout
        // running, both of which loginAnswered has to end.
        FacebookSharingHelper::attemptLogin();
        return;
    }
    // Offline: say so, and look for the network again; the log-in follows when it answers.
    setStatusButtonRetry();
    showNotice(kOfflineLoginText);
    // Set before the fetch, because the observer of arriving remote data reads it to decide
    // whether to resume the log-in.
    loginWhenOnline = true;
    if (remote) {
        remote->fetch();
    }
}

// The timeout and the session status both end here, and the dialog being up marks an open
// question. The first answer closes it, so a later one, or one after the player dismissed the
// dialog, shows no notice.
void GameScene::loginAnswered(bool connected)
{
    stopActionByTag(kLoginWaitTag);
    if (!connectingToFacebookDialog->isPresented()) {
        return;
    }
    connectingToFacebookDialog->dismissDialog();
    if (!connected) {
        showNotice(kLoginFailedText);
    }
}

void GameScene::facebookLogout()
{
    FacebookSharingHelper::logout();
}

void GameScene::setStatusButtonRetry()
{
    loginStatusButton->setStatus(LoginStatusButton::Retry);
}

void GameScene::hideConnectingToFacebookDialog()
{
    // The timeout may still be running. It does no harm, as loginAnswered stops when the dialog is
    // no longer up.
    connectingToFacebookDialog->dismissDialog();
}

// Called again and again, so it compares with the last status seen and works only on a change. A
// status other than opened or closed reaches the dialogs but leaves the login button and a waiting
// log-in as they are.
void GameScene::updateFacebookUI()
{
    const std::string& status = FacebookSharingHelper::sessionStatus();
    if (status == previousStatus) {
        return;
    }
    const bool justLoggedIn =
        status == FacebookSharingHelper::kOpenedStatus && previousStatus != FacebookSharingHelper::kOpenedStatus;
    // The welcome is shown once per stored progress: an empty entry means it hasn't been seen, and
    // it is written before the dialog opens.
    if (justLoggedIn && PersistHelper::getData(PersistKeys::kFacebookConnectedSeen).empty()) {
        PersistHelper::persistData(PersistKeys::kFacebookConnectedSeen, "seen");
        connectedToFacebookDialog->presentDialog();
    }
    previousStatus = status;
    if (justLoggedIn && !getActionByTag(kInboxCountdownTag)) {
        // The activation's countdown found nobody logged in: the gifts a login brings get their own (one that
        // still runs will find the login itself).
        inboxCountdownFlag = false;
        startCountDownToShowInbox();
    }
    if (status == FacebookSharingHelper::kOpenedStatus || status == kClosedStatus) {
        loginAnswered(status == FacebookSharingHelper::kOpenedStatus);
    }
    chooseBoostsDialog->facebookSessionStatusUpdated(status);
    twoLineChooseBoostsDialog->facebookSessionStatusUpdated(status);
    levelCompleteDialog->facebookSessionStatusUpdated(status);
    if (status == FacebookSharingHelper::kOpenedStatus) {
        loginStatusButton->setStatus(LoginStatusButton::Connected);
    } else if (status == kClosedStatus) {
        loginStatusButton->setStatus(LoginStatusButton::Retry);
    }
    LevelSelectNode::setNeedsUpdate();
}

// --- What the social helpers report --------------------------------------------------------------------------

void GameScene::friendPictureArrived(const std::string&)
{
    // Only marks the map as out of date. The picture itself isn't handed over here, and the
    // reports below work the same way.
    LevelSelectNode::setNeedsUpdate();
}

void GameScene::progressChangedByCloud()
{
    LevelSelectNode::setNeedsUpdate();
}

void GameScene::friendsMapProgressArrived(const std::map<std::string, int>&)
{
    LevelSelectNode::setNeedsUpdate();
}

void GameScene::levelsUnlockedViaCoupon()
{
    LevelSelectNode::setNeedsUpdate();
}

void GameScene::couponCredited(int coins, int gems, int lives, int level)
{
    showNotice(couponNoticeText(coins, gems, lives, level));
}

// Lists just what the coupon gave. 200 coins, 1 gem, 0 lives and level 12 read "Coupon redeemed:
// +200 coins, +1 gem, levels to 12". With nothing above zero the text is "Coupon redeemed" alone.
std::string GameScene::couponNoticeText(int coins, int gems, int lives, int level)
{
    std::vector<std::string> parts;
    const auto add = [&parts](int count, const char* one, const char* many) {
        if (count > 0) {
            parts.push_back("+" + Helpers::stringWithCommasFor(count) + " " + (count == 1 ? one : many));
        }
    };
    add(coins, "coin", "coins");
    add(gems, "gem", "gems");
    add(lives, "life", "lives");
    if (level > 0) {
        parts.push_back("levels to " + Helpers::itos(level));
    }
    std::string text = "Coupon redeemed";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? ": " : ", ") + parts[i];
    }
    return text;
}

// --- The rating prompt, ads and the inbox --------------------------------------------------------------------

void GameScene::showRatePrompt()
{
    AppRating::showRatePromptAfterWinning(currentLevel);
}

// Checked separately when an ad is loaded at the level's start and when it is shown after a loss,
// so a first purchase made in between also stops the ad already requested.
bool GameScene::shouldShowAds() const
{
    return currentLevel >= kFirstLevelWithAds && !Economy::userHasCompletedFirstPurchase();
}

void GameScene::loadAds()
{
    if (shouldShowAds()) {
        AndroidLoadMopubAdsJNI("");
    }
}

void GameScene::showAds()
{
    if (shouldShowAds()) {
        AndroidShowMopubAdsJNI("");
    }
}

// The flag stays set after the countdown has run, so further calls do nothing until
// updateFacebookUI clears it on a new log-in.
void GameScene::startCountDownToShowInbox()
{
    if (inboxCountdownFlag) {
        return;
    }
    inboxCountdownFlag = true;
    zen::Ref<zen::Action> step = zen::Sequence::create({
        zen::DelayTime::create(kInboxCountdown),
        zen::CallFunc::create([this] { doInboxDialogFlow(); }),
    });
    step->setTag(kInboxCountdownTag);
    runAction(step);
}

// Runs when the countdown ends. Logged out, it does nothing. With inbox data not yet auto-shown
// today, the inbox is queued and the send-moves prompt after it. Otherwise the prompt comes
// directly, if it is still due today.
void GameScene::doInboxDialogFlow()
{
    if (!FacebookSharingHelper::userIsLoggedIntoFacebook()) {
        return;
    }
    if (InboxDialog::haveData() && !FacebookSharingHelper::alreadyAutoDisplayedInboxDialogToday()) {
        FacebookSharingHelper::autoDisplayedInboxDialog();
        // Appended, never emptied: dialogs a level left waiting (its level-complete dialog) still come.
        waitingDialogs.push_back({Inbox, currentLevel, {}});
        if (shouldShowSendMovesDialog()) {
            waitingDialogs.push_back({SendMoves, currentLevel, {}});
        }
        // With a dialog already up the records stay in the queue behind it, so the inbox doesn't
        // open on top.
        if (!BubbleDialog::dialogIsUp()) {
            showWaitingDialog();
        }
    } else if (shouldShowSendMovesDialog()) {
        showSendMovesDialog();
    }
}

void GameScene::showInboxDialog()
{
    inboxDialog->setCurrentUserId(FacebookSharingHelper::currentUserId());
    inboxDialog->layoutDialog(currentLevel);
    inboxDialog->presentDialog();
}

bool GameScene::shouldShowSendMovesDialog() const
{
    return !FacebookSharingHelper::alreadySeenSendMovesDialogToday();
}

void GameScene::showSendMovesDialog()
{
    // Noted as seen before the prompt goes out, so shouldShowSendMovesDialog stops asking for it
    // and a record still in the queue is dropped when its turn comes.
    FacebookSharingHelper::seenSentMovesDialog();
    FacebookSharingHelper::sendMovesTo();
}
