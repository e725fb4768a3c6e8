/*
 * Builds the common frame of the friends' list dialogs: a title, a scrolling list clipped to a
 * band of the panel, and two buttons below it. A derived dialog fills it through setItems, which
 * swaps the rows and registers their check boxes as dialog buttons, so a tap both toggles the row
 * and reaches checkMarkToggled. The ticks live in the rows alone; checkedItems and checkedUserIds
 * read them afresh from the list. What OK does is left to tapOk in the derived dialog.
 */
#include "game/ui/FacebookListDialog.h"

#include "engine/scene/ClippingRectNode.h"

#include "game/social/FriendNames.h"
#include "game/ui/DialogStyle.h"

namespace {
constexpr float kListWidth = 0.84f;  // of the panel's width
constexpr float kListTop = 0.32f;    // of the panel's height, from the centre
constexpr float kListBottom = 0.33f; // below the centre
constexpr float kButtonScale = 0.9f;
} // namespace

void FacebookListDialog::setData(const std::vector<std::string>& userIds, const std::vector<std::string>& names)
{
    FriendNames::setData(userIds, names);
}

std::string FacebookListDialog::nameForId(const std::string& userId)
{
    return FriendNames::nameForId(userId);
}

FacebookListDialog::FacebookListDialog(std::string dialogName, const std::string& title, const std::string& okTitle) :
    BubbleDialog(Large, std::move(dialogName))
{
    using namespace DialogStyle;
    const zen::Size size = getContentSize();
    // Made empty and then set through setTitleString, so the first title is fitted and placed by
    // the same steps as later ones.
    title_ = bitmapLabel("", kTealFont);
    addChild(title_, 1);
    setTitleString(title);

    // Coordinates run from the panel's centre. A panel of 600 by 800 gives a band from -252 to 252
    // across and from -264 to 256 upwards.
    const zen::Rect band{-kListWidth * size.width / 2, -kListBottom * size.height, kListWidth * size.width,
                         (kListTop + kListBottom) * size.height};
    zen::Ref<zen::ClippingRectNode> clip = zen::ClippingRectNode::create(band);
    addChild(clip, 1);
    list_ = ScrollingFriendsList::create(band.minX(), band.size.width, band.minY(), band.maxY());
    // The gate holds a bare pointer to the dialog, so the list must not take touches after the
    // dialog is gone.
    list_->setTouchGate([this] { return acceptsTouches(); });
    clip->addChild(list_);

    zen::MenuItem* checkAll = addButton(
        "check-all", kSmallButtonUp, kSmallButtonDown, {}, [this] { tapCheckAll(); }, ButtonUse::Repeat);
    // Repeat: accepting may keep the dialog up (the inbox says why it kept a gift), and it must take taps then.
    ok_ = addButton(
        "ok", kSmallOrangeButtonUp, kSmallButtonDown, {}, [this] { tapOk(); }, ButtonUse::Repeat);
    for (zen::MenuItem* item : {checkAll, ok_}) {
        if (item) {
            // Centres 0.46 of the width apart and buttons at most 0.42 wide leave a gap between
            // the two. On a panel 600 wide the limit is 252: a button 300 wide is scaled to 0.84,
            // one 200 wide stays at 0.9.
            item->setScale(std::min(kButtonScale, 0.42f * size.width / item->getContentSize().width));
            item->setPosition((item == checkAll ? -0.23f : 0.23f) * size.width,
                              -size.height / 2 + 0.8f * item->getContentSize().height);
        }
    }
    if (checkAll) {
        addLabel(checkAll, "CHECK ALL", kTealFont, 0.7f);
    }
    if (ok_) {
        okLabel_ = addLabel(ok_, okTitle, kOrangeFont, 0.8f);
    }
}

void FacebookListDialog::setTitleString(const std::string& title)
{
    const zen::Size size = getContentSize();
    DialogStyle::setText(title_.get(), title);
    // Undoes the scale fitted to the former title before the new text is fitted. The position
    // comes last because it depends on the height as drawn.
    title_->setScale(1);
    DialogStyle::fitWidth(title_.get(), 0.7f * size.width);
    title_->setPosition(0, size.height / 2 - 1.1f * title_->getContentSize().height * title_->getScaleY());
}

void FacebookListDialog::setOkButtonTitle(const std::string& title)
{
    if (okLabel_ && ok_) {
        DialogStyle::setText(okLabel_, title);
        okLabel_->setScale(0.8f);
        DialogStyle::fitWidth(okLabel_, DialogStyle::kLabelRoom * ok_->getContentSize().width);
    }
}

std::string FacebookListDialog::titleText() const
{
    return DialogStyle::textOf(title_.get());
}

void FacebookListDialog::setItems(const std::vector<zen::Ref<FriendsListItem>>& items)
{
    list_->clear();
    // The old row buttons hold bare pointers to their rows. They must go together with the rows,
    // or a leftover button could toggle a row that no longer exists.
    forgetButtonsNamed("row-");
    for (std::size_t i = 0; i < items.size(); ++i) {
        FriendsListItem* item = items[i].get();
        if (zen::MenuItem* check = item->getCheckButton()) {
            // The row is toggled before the report, so checkMarkToggled gets the new state, and
            // checkedItems called from there already agrees with it.
            registerButton(
                "row-" + std::to_string(i), check,
                [this, item] {
                    item->toggle();
                    checkMarkToggled(item->isChecked());
                },
                ButtonUse::Repeat);
        }
    }
    list_->addItems(items);
}

std::vector<FriendsListItem*> FacebookListDialog::checkedItems() const
{
    // The pointers are borrowed from the list and follow its order; they must not be kept across a
    // call of setItems, which replaces the rows.
    std::vector<FriendsListItem*> checked;
    for (const zen::Ref<FriendsListItem>& item : list_->getItems()) {
        if (item->isChecked()) {
            checked.push_back(item.get());
        }
    }
    return checked;
}

std::vector<std::string> FacebookListDialog::checkedUserIds() const
{
    std::vector<std::string> ids;
    for (const FriendsListItem* item : checkedItems()) {
        ids.push_back(item->getUserId());
    }
    return ids;
}

void FacebookListDialog::tapCheckAll()
{
    for (const zen::Ref<FriendsListItem>& item : list_->getItems()) {
        // Only rows that really change are reported. With five rows, one already ticked and one
        // that cannot be ticked, checkMarkToggled runs three times; a second tap changes nothing.
        if (item->isCheckable() && !item->isChecked()) {
            item->setChecked(true);
            checkMarkToggled(true);
        }
    }
}
