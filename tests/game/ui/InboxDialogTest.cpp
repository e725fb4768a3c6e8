// The gifts inbox on screen: its rows in a stable order with the ones that cannot be ticked last, ticking by
// the check boxes and "CHECK ALL", accepting through the model, and the list scrolling inside its band.
#include <gtest/gtest.h>

#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/ui/InboxDialog.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using namespace ui_testing;

class InboxDialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        PersistHelper::initialize();
        Economy::initialize(); // 5 lives
        FriendNames::setData({"f1", "f2", "f3", "f4"}, {"Zed", "Ann", "Ann", "Mo"});
    }

    zen::Ref<InboxDialog> presented()
    {
        auto inbox = park(zen::makeRef<InboxDialog>());
        inbox->layoutDialog(12);
        inbox->presentDialog();
        seconds(kAppeared);
        return inbox;
    }

    // A dialog listing n moves gifts of Zed's.
    zen::Ref<InboxDialog> withMovesGifts(int n)
    {
        std::vector<std::string> ids, senders;
        for (int i = 0; i < n; ++i) {
            ids.push_back("m" + std::to_string(100 + i));
            senders.push_back("f1");
        }
        InboxDialog::setMovesGiftsData(ids, senders);
        return presented();
    }

    // The row check boxes the script driver is offered, in order.
    static std::vector<std::string> listedRows(const InboxDialog& inbox)
    {
        std::vector<std::string> rows;
        for (const std::string& id : targetIds(inbox)) {
            if (id.starts_with("InboxDialog/row-")) {
                rows.push_back(id);
            }
        }
        return rows;
    }

    // A point of the list's band on screen, as fractions of its width and height from its bottom-left.
    static zen::Vec2 bandPoint(const ScrollingFriendsList& list, float across, float up)
    {
        const zen::Node& parent = *list.getParent();
        const float bottom = list.getBottomClipY();
        const float top = list.getTopClipY();
        return parent.convertToWorldSpace(
            {list.getPositionX() + across * list.getContentSize().width, bottom + up * (top - bottom)});
    }

    static std::vector<std::string> rowIds(const InboxDialog& inbox)
    {
        std::vector<std::string> ids;
        for (const InboxListItem* item : inbox.getItems()) {
            ids.push_back(item->getRow().requestId);
        }
        return ids;
    }
};

TEST_F(InboxDialogTest, RowsRunByKindThenNameThenIdWithTheOnesThatCannotBeTickedLast)
{
    Economy::decrementEnergyCount(2); // room for two lives
    // Request ids in the host's order; the names decide within a kind, the id between two "Ann"s.
    InboxDialog::setEnergyGiftsData({"g1", "g2", "g3", "g4"}, {"f1", "f3", "f2", "f4"});
    InboxDialog::setMovesGiftsData({"m9", "m1"}, {"f3", "f2"});
    auto inbox = presented();
    // The first two gifts by id (Zed, Ann of f3) fit under the cap; the two others say the lives are full.
    EXPECT_EQ(rowIds(*inbox), (std::vector<std::string>{"g2", "g1", "m1", "m9", "g3", "g4"}));
    const std::vector<InboxListItem*> items = inbox->getItems();
    EXPECT_FALSE(items[4]->isCheckable());
    EXPECT_EQ(items[4]->messageText(), "Ann gave you an energy!\n (energy full)");
    EXPECT_TRUE(items[3]->isCheckable());
    EXPECT_EQ(inbox->titleText(), "Your Messages");
}

TEST_F(InboxDialogTest, TickedRowsAreAcceptedOnceAndTheOthersStay)
{
    Economy::decrementEnergyCount(3);
    InboxDialog::setEnergyGiftsData({"g1", "g2"}, {"f1", "f4"});
    InboxDialog::setMovesGiftsData({"m1"}, {"f2"});
    auto inbox = presented();
    ASSERT_EQ(rowIds(*inbox), (std::vector<std::string>{"g2", "g1", "m1"}));
    // Tick Mo's life and Ann's moves through their check boxes; a second tap would untick, so tap once each.
    for (const char* id : {"InboxDialog/row-0", "InboxDialog/row-2"}) {
        zen::Vec2 at;
        ASSERT_TRUE(targetCentre(*inbox, id, at)) << id;
        tap(at);
    }
    EXPECT_EQ(inbox->checkedUserIds(), (std::vector<std::string>{"f4", "f2"}));
    const int extraAmmo = BoostInventory::getCount(BubbleGrid::ExtraAmmo);
    zen::Vec2 ok;
    ASSERT_TRUE(targetCentre(*inbox, "InboxDialog/ok", ok));
    tap(ok);
    tap(ok);
    EXPECT_FALSE(inbox->isPresented());
    EXPECT_EQ(Economy::getEnergyCount(), 3);
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::ExtraAmmo), extraAmmo + 1);
    std::vector<std::string> told;
    for (const HostCall& call : host.calls) {
        told.push_back(call.operation + " " + (call.texts.empty() ? "" : call.texts.front()));
    }
    EXPECT_EQ(told, (std::vector<std::string>{"useEnergyGift g2", "useMovesGift m1"}));
    // Zed's life was not ticked: it is still there for the next time.
    EXPECT_EQ(GiftInbox::energyGifts(), (GiftInbox::Requests{{"g1", "f1"}}));
    EXPECT_TRUE(GiftInbox::movesGifts().empty());
}

TEST_F(InboxDialogTest, CheckAllTicksOnlyTheRowsThatCanBeTicked)
{
    Economy::decrementEnergyCount(1);
    InboxDialog::setEnergyGiftsData({"g1", "g2"}, {"f1", "f4"});
    auto inbox = presented();
    inbox->tapCheckAll();
    const std::vector<InboxListItem*> items = inbox->getItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());
    EXPECT_EQ(inbox->checkedItems().size(), 1u);
}

TEST_F(InboxDialogTest, ALongListScrollsInItsBandAndOnlyRowsInsideItTakeTaps)
{
    auto inbox = withMovesGifts(12);
    ScrollingFriendsList& list = *inbox->getList();
    ASSERT_FALSE(list.isShortList());
    const std::vector<std::string> before = listedRows(*inbox);
    EXPECT_LT(before.size(), 12u);
    EXPECT_EQ(before.front(), "InboxDialog/row-0");

    // Drag up from the middle of the band (away from the check boxes) far past the end: held back past it,
    // and let go, the list springs back onto its last row.
    const zen::Vec2 from = bandPoint(list, 0.4f, 0.5f);
    const float step = visible().height / 2;
    touch(zen::TouchPhase::Began, from);
    for (int i = 1; i <= 20; ++i) {
        touch(zen::TouchPhase::Moved, from + zen::Vec2(0, step * static_cast<float>(i)));
    }
    touch(zen::TouchPhase::Ended, from + zen::Vec2(0, 20 * step));
    EXPECT_GT(list.getScroll(), list.maxScroll());
    EXPECT_LT(list.getScroll(), list.maxScroll() + 2 * step);
    seconds(5);
    EXPECT_EQ(list.getPositionY(), list.getBottomClipY());
    const std::vector<std::string> after = listedRows(*inbox);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), "InboxDialog/row-11");
    EXPECT_EQ(std::find(after.begin(), after.end(), "InboxDialog/row-0"), after.end());
    // The first row's check box, clipped away above the band, takes no tap there.
    const zen::MenuItem& hidden = *inbox->getItems()[0]->getCheckButton();
    tap(hidden.getParent()->convertToWorldSpace(hidden.getPosition()));
    EXPECT_TRUE(inbox->checkedItems().empty());
}

TEST_F(InboxDialogTest, AFlungListKeepsMovingAfterReleaseAndSnapsBackOntoEitherEnd)
{
    auto inbox = withMovesGifts(40);
    ScrollingFriendsList& list = *inbox->getList();
    ASSERT_FALSE(list.isShortList());
    const float step = 0.03f * visible().height; // above the fling threshold of 0.005 H
    const auto flick = [&](float dy) {
        const zen::Vec2 from = bandPoint(list, 0.4f, dy > 0 ? 0.2f : 0.8f);
        touch(zen::TouchPhase::Began, from);
        for (int i = 1; i <= 6; ++i) {
            touch(zen::TouchPhase::Moved, from + zen::Vec2(0, dy * static_cast<float>(i)));
        }
        touch(zen::TouchPhase::Ended, from + zen::Vec2(0, 6 * dy));
    };

    flick(step);
    const float released = list.getScroll();
    EXPECT_GT(released, 0);
    EXPECT_LT(released, list.maxScroll());
    seconds(0.2f);
    EXPECT_GT(list.getScroll(), released); // the fling carries it on

    // Flicked down hard from there it overshoots the top, then snaps exactly onto the first row.
    for (int i = 0; i < 3; ++i) {
        flick(-8 * step);
    }
    bool overshot = false;
    for (int frame = 0; frame < 600; ++frame) {
        frames(1);
        overshot = overshot || list.getScroll() < 0;
    }
    EXPECT_TRUE(overshot);
    EXPECT_EQ(list.getPositionY(), list.getTopClipY() - list.getContentSize().height);
    EXPECT_EQ(listedRows(*inbox).front(), "InboxDialog/row-0");

    // And hard up: past the last row and back onto it.
    for (int i = 0; i < 6; ++i) {
        flick(8 * step);
    }
    overshot = false;
    for (int frame = 0; frame < 600; ++frame) {
        frames(1);
        overshot = overshot || list.getScroll() > list.maxScroll();
    }
    EXPECT_TRUE(overshot);
    EXPECT_EQ(list.getPositionY(), list.getBottomClipY());
    EXPECT_EQ(listedRows(*inbox).back(), "InboxDialog/row-39");
}

TEST_F(InboxDialogTest, AShortListNeverMoves)
{
    auto inbox = withMovesGifts(2);
    ScrollingFriendsList& list = *inbox->getList();
    ASSERT_TRUE(list.isShortList());
    const float y = list.getPositionY();
    const zen::Vec2 from = bandPoint(list, 0.4f, 0.5f);
    touch(zen::TouchPhase::Began, from);
    for (int i = 1; i <= 6; ++i) {
        touch(zen::TouchPhase::Moved, from + zen::Vec2(0, 0.05f * visible().height * static_cast<float>(i)));
    }
    touch(zen::TouchPhase::Ended, from + zen::Vec2(0, 0.3f * visible().height));
    seconds(2);
    EXPECT_EQ(list.getPositionY(), y);
    EXPECT_EQ(list.getScroll(), 0);
    EXPECT_EQ(listedRows(*inbox), (std::vector<std::string>{"InboxDialog/row-0", "InboxDialog/row-1"}));
}

// A touch that began on a row's name and was dragged onto a check box scrolled the list: it ticks nothing.
// One that began on a check box still ticks it.
TEST_F(InboxDialogTest, ATouchTicksARowOnlyWhenItBeganOnTheCheckBox)
{
    auto inbox = withMovesGifts(12);
    ScrollingFriendsList& list = *inbox->getList();
    zen::Vec2 box;
    ASSERT_TRUE(targetCentre(*inbox, "InboxDialog/row-1", box));
    const zen::Vec2 name{bandPoint(list, 0.4f, 0).x, box.y};
    const float rowHeight = inbox->getItems()[1]->getContentSize().height;
    touch(zen::TouchPhase::Began, name);
    zen::Vec2 at = name;
    for (int i = 1; i <= 4; ++i) {
        at = {name.x + (box.x - name.x) * static_cast<float>(i) / 4, name.y + rowHeight * static_cast<float>(i) / 4};
        touch(zen::TouchPhase::Moved, at);
    }
    touch(zen::TouchPhase::Ended, at);
    EXPECT_NEAR(list.getScroll(), rowHeight, 0.01f);
    seconds(2);
    EXPECT_TRUE(inbox->checkedItems().empty());

    ASSERT_TRUE(targetCentre(*inbox, "InboxDialog/row-2", box));
    tap(box);
    EXPECT_EQ(inbox->checkedItems(), (std::vector<FriendsListItem*>{inbox->getItems()[2]}));
}

} // namespace
