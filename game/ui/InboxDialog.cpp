/*
 * Shows the gift inbox as a list of rows to tick and hands the ticked ones to GiftInbox, which
 * also takes the data given to the static setters. The constructor and layoutDialog build the list
 * from a sorted copy of the model's rows, and tapSendAccept reads the ticks back from the list
 * items. After accepting, the dialog either closes or rebuilds itself under a notice. For scripts,
 * the row buttons that the base reports are matched to the list items by index.
 */
#include "game/ui/InboxDialog.h"

#include <algorithm>
#include <tuple>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "game/meta/Economy.h"
#include "game/ui/DialogStyle.h"

namespace {
constexpr float kRowShare = 0.11f;    // of the panel's height
constexpr float kNoticeY = 0.355f;    // of the panel's height, above the centre: between the title and the rows
constexpr float kNoticeSize = 0.028f; // of the panel's height, the font size
} // namespace

InboxDialog::InboxDialog() : FacebookListDialog("InboxDialog", kTitle, kAcceptTitle)
{
    const zen::Size size = getContentSize();
    notice_ = DialogStyle::systemLabel("", kNoticeSize * size.height, {200, 40, 60});
    notice_->setPosition(0, kNoticeY * size.height);
    notice_->setVisible(false);
    addChild(notice_, 2);
    // Runs last because layoutDialog clears the notice, so notice_ must exist by now.
    layoutDialog(1);
}

const char* InboxDialog::kindName(InboxItemType type)
{
    switch (type) {
    case EnergyGift: return "lifeGift";
    case EnergyRequest: return "lifeRequest";
    case MovesGift: return "movesGift";
    case MovesRequest: return "movesRequest";
    }
    return "";
}

void InboxDialog::setEnergyGiftsData(const std::vector<std::string>& requestIds,
                                     const std::vector<std::string>& senderIds)
{
    GiftInbox::setEnergyGiftsData(requestIds, senderIds);
}

void InboxDialog::setEnergyRequestsData(const std::vector<std::string>& requestIds,
                                        const std::vector<std::string>& senderIds)
{
    GiftInbox::setEnergyRequestsData(requestIds, senderIds);
}

void InboxDialog::setMovesGiftsData(const std::vector<std::string>& requestIds,
                                    const std::vector<std::string>& senderIds)
{
    GiftInbox::setMovesGiftsData(requestIds, senderIds);
}

bool InboxDialog::haveData()
{
    return GiftInbox::haveData();
}

std::vector<InboxRow> InboxDialog::orderedRows()
{
    std::vector<InboxRow> rows = GiftInbox::rows();
    std::stable_sort(rows.begin(), rows.end(), [](const InboxRow& a, const InboxRow& b) {
        // False sorts before true, so negating checkable puts the rows that can be ticked first: a
        // tickable request from Zoe comes before an untickable gift from Ann. Within a group, type
        // goes by its enum value.
        return std::make_tuple(!a.checkable, a.type, a.senderName, a.requestId) <
               std::make_tuple(!b.checkable, b.type, b.senderName, b.requestId);
    });
    return rows;
}

void InboxDialog::layoutDialog(int levelNumber)
{
    levelNumber_ = levelNumber;
    showNotice("");
    const zen::Size size = getContentSize();
    const zen::Size rowSize{getList()->getContentSize().width, kRowShare * size.height};
    std::vector<zen::Ref<FriendsListItem>> items;
    // Taken by value because the receiver is filled in below; with no current user id the row
    // keeps the receiver the model gave it.
    for (InboxRow row : orderedRows()) {
        if (!getCurrentUserId().empty()) {
            row.receiverId = getCurrentUserId();
        }
        items.push_back(InboxListItem::create(row, rowSize));
    }
    setItems(items);
}

std::vector<InboxListItem*> InboxDialog::getItems() const
{
    std::vector<InboxListItem*> items;
    for (const zen::Ref<FriendsListItem>& item : getList()->getItems()) {
        // Holds only while the list contains nothing but InboxListItem rows, as layoutDialog
        // builds them; another kind would make this cast undefined.
        items.push_back(static_cast<InboxListItem*>(item.get()));
    }
    return items;
}

void InboxDialog::tapSendAccept()
{
    // Keeps the dialog alive to the end of the method, even if dismissing it drops the last other
    // reference.
    zen::Ref<InboxDialog> keepAlive(this);
    std::vector<InboxRow> ticked;
    for (const InboxListItem* item : getItems()) {
        if (item->isChecked()) {
            ticked.push_back(item->getRow());
        }
    }
    lastAcceptance_ = GiftInbox::accept(ticked);
    if (lastAcceptance_.rowsSkipped > 0) {
        zen::log::info("InboxDialog: %d ticked rows left in the inbox", lastAcceptance_.rowsSkipped);
    }
    // Has to be asked after accept: a ticked life whose request id is still in the model was not
    // taken.
    const bool lifeKept = std::any_of(ticked.begin(), ticked.end(), [](const InboxRow& row) {
        return row.type == EnergyGift && GiftInbox::energyGifts().count(row.requestId) != 0;
    });
    if (lifeKept && Economy::fullEnergy()) {
        // The notice must come second, as layoutDialog blanks it.
        layoutDialog(levelNumber_);
        showNotice(kLivesFullNotice);
        return;
    }
    dismissDialog();
}

void InboxDialog::showNotice(const std::string& text)
{
    DialogStyle::setText(notice_.get(), text);
    notice_->setVisible(!text.empty());
}

std::string InboxDialog::noticeText() const
{
    return notice_->isVisible() ? DialogStyle::textOf(notice_.get()) : std::string();
}

void InboxDialog::appendScriptTargets(std::vector<ScriptTarget>& targets) const
{
    const std::size_t first = targets.size();
    FacebookListDialog::appendScriptTargets(targets);
    const std::vector<InboxListItem*> items = getItems();
    const std::string prefix = getDialogName() + "/row-";
    for (std::size_t i = first; i < targets.size(); ++i) {
        ScriptTarget& target = targets[i];
        if (target.id.rfind(prefix, 0) != 0) {
            continue;
        }
        // With the prefix InboxDialog/row-, the id InboxDialog/row-2 gives index 2. stoul throws
        // if no number follows the prefix, so row ids must keep that form.
        const std::size_t index = std::stoul(target.id.substr(prefix.size()));
        if (index >= items.size()) {
            continue;
        }
        const InboxRow& row = items[index]->getRow();
        target.facts.emplace_back("sender", zen::json::quoted(row.senderId));
        target.facts.emplace_back("name", zen::json::quoted(row.senderName));
        target.facts.emplace_back("kind", zen::json::quoted(kindName(row.type)));
        target.facts.emplace_back("checked", items[index]->isChecked() ? "true" : "false");
    }
}
