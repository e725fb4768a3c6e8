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
    Economy::decrementEnergyCount(5);
    std::vector<std::string> ids, senders;
    for (int i = 0; i < 12; ++i) {
        ids.push_back("m" + std::to_string(10 + i));
        senders.push_back("f1");
    }
    InboxDialog::setMovesGiftsData(ids, senders);
    auto inbox = presented();
    ScrollingFriendsList& list = *inbox->getList();
    ASSERT_FALSE(list.isShortList());
    const auto listed = [&] {
        std::vector<std::string> rows;
        for (const std::string& id : targetIds(*inbox)) {
            if (id.starts_with("InboxDialog/row-")) {
                rows.push_back(id);
            }
        }
        return rows;
    };
    const std::vector<std::string> before = listed();
    EXPECT_LT(before.size(), 12u);
    EXPECT_EQ(before.front(), "InboxDialog/row-0");

    // Drag up from the middle of the band (away from the check boxes) past the end: held at the last row.
    const zen::Vec2 from =
        list.convertToWorldSpace({list.getContentSize().width * 0.4f, list.getContentSize().height / 2});
    touch(zen::TouchPhase::Began, from);
    touch(zen::TouchPhase::Moved, from + zen::Vec2(0, 10 * visible().height));
    touch(zen::TouchPhase::Ended, from + zen::Vec2(0, 10 * visible().height));
    EXPECT_FLOAT_EQ(list.getScroll(), list.maxScroll());
    const std::vector<std::string> after = listed();
    EXPECT_EQ(after.back(), "InboxDialog/row-11");
    EXPECT_EQ(std::find(after.begin(), after.end(), "InboxDialog/row-0"), after.end());
}

} // namespace
