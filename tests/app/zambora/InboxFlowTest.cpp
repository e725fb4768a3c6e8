// The gifts inbox in the running game: the bar's inbox button and its badge, accepting from the dialog with the
// lives shown at once, a gift kept while the lives are full, the rows as script targets, and the send-moves
// record the automatic inbox queues behind it.
#include <algorithm>
#include <cmath>

#include "game/base/HostBridge.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/scene/GameScene.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/GiftInbox.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/EconomyHUD.h"
#include "game/ui/InboxDialog.h"
#include "tests/app/zambora/GameRun.h"
#include "tests/game/base/RecordingHostBridge.h"

using namespace zen;

namespace {

class InboxFlowTest : public zen::testing::GameRun {
protected:
    void TearDown() override
    {
        HostBridge::install(nullptr);
        GameRun::TearDown();
    }
    static GameScene& scene() { return *GameScene::instance(); }
    void seconds(double s)
    {
        for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) {
            stepFrame();
        }
    }
    static bool isPresented(const std::string& name)
    {
        const std::vector<std::string> names = BubbleDialog::presentedDialogNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static void setLives(int lives)
    {
        Economy::decrementEnergyCount(Economy::getEnergyCount());
        Economy::incrementEnergyCount(lives);
    }
    // On the map, logged in (the login's success dialog closed), with the recording host.
    void loggedInOnTheMap()
    {
        launch(0);
        HostBridge::install(&host);
        FacebookSharingHelper::updateFacebookSessionStatus(FacebookSharingHelper::kOpenedStatus, "me", "Me");
        seconds(1.1);
        BubbleDialog::dismissAllDialogs();
    }
    InboxDialog& inbox() const
    {
        auto* dialog = dynamic_cast<InboxDialog*>(BubbleDialog::topDialog());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    int callsOf(const std::string& operation) const
    {
        return static_cast<int>(std::count_if(host.calls.begin(), host.calls.end(),
                                              [&](const HostCall& call) { return call.operation == operation; }));
    }

    RecordingHostBridge host;
};

TEST_F(InboxFlowTest, TheBarsInboxButtonCountsWhatWaitsAndOpensTheInbox)
{
    launch(0);
    EconomyHUD& bar = *scene().getEconomyHUD();
    EXPECT_FALSE(bar.showsInbox()) << "no inbox without a login";
    FacebookSharingHelper::updateFacebookSessionStatus(FacebookSharingHelper::kOpenedStatus, "me", "Me");
    seconds(1.1);
    EXPECT_TRUE(bar.showsInbox());
    EXPECT_EQ(bar.inboxBadgeText(), "") << "nothing waits";
    GiftInbox::setEnergyGiftsData({"g1", "g2"}, {"ana", "sam"});
    GiftInbox::setMovesGiftsData({"m1"}, {"ana"});
    seconds(1.1);
    EXPECT_EQ(bar.inboxBadgeText(), "3");

    bar.getItem("inbox")->activate();
    seconds(0.5);
    ASSERT_TRUE(isPresented("InboxDialog"));
    EXPECT_EQ(inbox().getItems().size(), 3u);

    FacebookSharingHelper::updateFacebookSessionStatus("CLOSED", "", "");
    BubbleDialog::dismissAllDialogs();
    seconds(1.1);
    EXPECT_FALSE(bar.showsInbox());
}

TEST_F(InboxFlowTest, AnAcceptedLifeShowsInTheBarAtOnceAndIsCreditedOnce)
{
    loggedInOnTheMap();
    setLives(2);
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    GiftInbox::setMovesGiftsData({"m1"}, {"sam"});
    scene().showInboxDialog();
    seconds(0.5);
    inbox().tapCheckAll();
    inbox().tapSendAccept();
    // Within the frame the dismissal runs in, long before the bar's once-a-second refresh.
    stepFrame();
    EXPECT_EQ(scene().getEconomyHUD()->livesText(), "3");
    EXPECT_EQ(scene().getEconomyHUD()->inboxBadgeText(), "");
    EXPECT_EQ(callsOf("useEnergyGift"), 1);
    EXPECT_EQ(callsOf("useMovesGift"), 1);

    // The host delivers the same gift again: it is reported used again but never credited.
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    EXPECT_FALSE(GiftInbox::haveData());
    EXPECT_EQ(Economy::getEnergyCount(), 3);
}

TEST_F(InboxFlowTest, AcceptingALifeAtFullLivesSaysSoAndKeepsTheGift)
{
    loggedInOnTheMap();
    setLives(Economy::maxEnergyCount() - 1);
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    scene().showInboxDialog();
    seconds(0.5);
    inbox().tapCheckAll();
    ASSERT_EQ(inbox().checkedItems().size(), 1u);
    setLives(Economy::maxEnergyCount()); // the timer filled the lives meanwhile
    inbox().tapSendAccept();
    seconds(0.5);
    ASSERT_TRUE(isPresented("InboxDialog"));
    EXPECT_EQ(inbox().noticeText(), InboxDialog::kLivesFullNotice);
    EXPECT_EQ(GiftInbox::energyGifts().size(), 1u);
    EXPECT_EQ(callsOf("useEnergyGift"), 0);
    ASSERT_EQ(inbox().getItems().size(), 1u);
    EXPECT_FALSE(inbox().getItems()[0]->isCheckable()) << "the row now says the lives are full";
}

TEST_F(InboxFlowTest, EachRowIsATargetWithItsSenderAndKind)
{
    loggedInOnTheMap();
    setLives(1);
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    GiftInbox::setEnergyRequestsData({"q1"}, {"sam"});
    scene().showInboxDialog();
    seconds(0.5);
    std::vector<ScriptTarget> targets;
    inbox().appendScriptTargets(targets);
    const struct {
        const char* id;
        const char* sender;
        const char* kind;
    } cases[] = {
        {"InboxDialog/row-0", "\"ana\"", "\"lifeGift\""},
        {"InboxDialog/row-1", "\"sam\"", "\"lifeRequest\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto found =
            std::find_if(targets.begin(), targets.end(), [&](const ScriptTarget& target) { return target.id == c.id; });
        ASSERT_NE(found, targets.end());
        const auto fact = [&](const char* key) {
            for (const auto& [name, value] : found->facts) {
                if (name == key) {
                    return value;
                }
            }
            return std::string();
        };
        EXPECT_EQ(fact("sender"), c.sender);
        EXPECT_EQ(fact("kind"), c.kind);
        EXPECT_EQ(fact("checked"), "false");
    }
}

// The automatic inbox queues the send-moves prompt behind itself; closing the inbox lets the queue go on.
TEST_F(InboxFlowTest, TheSendMovesPromptQueuedBehindTheInboxComesWhenTheInboxCloses)
{
    loggedInOnTheMap();
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    scene().doInboxDialogFlow();
    seconds(0.5);
    ASSERT_TRUE(isPresented("InboxDialog"));
    EXPECT_EQ(callsOf("sendMovesToUserIds"), 0);
    inbox().tapCloseButton();
    seconds(0.5);
    EXPECT_EQ(callsOf("sendMovesToUserIds"), 1);
    EXPECT_TRUE(scene().getWaitingDialogs().empty());
}

TEST_F(InboxFlowTest, AQueuedSendMovesRecordIsDroppedOnceThePromptWasShownToday)
{
    loggedInOnTheMap();
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    scene().doInboxDialogFlow();
    seconds(0.5);
    ASSERT_TRUE(isPresented("InboxDialog"));
    scene().showSendMovesDialog(); // the next activation's flow shows it directly
    inbox().tapCloseButton();
    seconds(6);
    EXPECT_EQ(callsOf("sendMovesToUserIds"), 1) << "never a second prompt the same day";
    EXPECT_TRUE(scene().getWaitingDialogs().empty());
}

// The activation's countdown ran while nobody was logged in; the gifts a later login brings still open the
// inbox by themselves.
TEST_F(InboxFlowTest, ALoginStartsTheInboxCountdown)
{
    launch(0);
    PersistHelper::persistData(PersistKeys::kFacebookConnectedSeen, "seen");
    scene().startCountDownToShowInbox();
    seconds(GameScene::kInboxCountdown + 0.5);
    FacebookSharingHelper::updateFacebookSessionStatus(FacebookSharingHelper::kOpenedStatus, "me", "Me");
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"}); // the friends' data follows the login
    seconds(1.1 + GameScene::kInboxCountdown + 0.5);
    EXPECT_TRUE(isPresented("InboxDialog"));
}

// A login while the activation's countdown still runs starts no second one: one inbox, and the send-moves
// prompt only once it has closed.
TEST_F(InboxFlowTest, ALoginDuringTheCountdownLeavesItTheOnlyOne)
{
    launch(0);
    HostBridge::install(&host);
    PersistHelper::persistData(PersistKeys::kFacebookConnectedSeen, "seen");
    scene().startCountDownToShowInbox();
    FacebookSharingHelper::updateFacebookSessionStatus(FacebookSharingHelper::kOpenedStatus, "me", "Me");
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    seconds(1.1 + GameScene::kInboxCountdown + 0.5);
    ASSERT_TRUE(isPresented("InboxDialog"));
    EXPECT_EQ(callsOf("sendMovesToUserIds"), 0) << "no prompt over the inbox";
    inbox().tapCloseButton();
    seconds(0.5);
    EXPECT_EQ(callsOf("sendMovesToUserIds"), 1);
}

} // namespace
