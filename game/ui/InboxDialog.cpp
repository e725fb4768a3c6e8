/*
 * Lists the waiting gifts and requests as rows and accepts the ticked ones. The data lives in
 * GiftInbox; the dialog sorts a copy of it and builds one list item per entry. On acceptance the
 * ticked rows go back to GiftInbox, its result is kept in lastAcceptance_, and the dialog closes.
 */
#include "game/ui/InboxDialog.h"

#include <algorithm>
#include <tuple>

#include "engine/base/Log.h"

namespace {
constexpr float kRowShare = 0.11f; // of the panel's height
} // namespace

InboxDialog::InboxDialog() : FacebookListDialog("InboxDialog", kTitle, kAcceptTitle)
{
    // The number is ignored. No current user id has been set yet, so these rows keep the receiver
    // they came with until a later layout.
    layoutDialog(1);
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
    // False sorts before true, so negating checkable puts the rows that can be ticked first. Type,
    // sender's name and request id then settle ties, which gives the same order on each layout.
    std::stable_sort(rows.begin(), rows.end(), [](const InboxRow& a, const InboxRow& b) {
        return std::make_tuple(!a.checkable, a.type, a.senderName, a.requestId) <
               std::make_tuple(!b.checkable, b.type, b.senderName, b.requestId);
    });
    return rows;
}

void InboxDialog::layoutDialog(int)
{
    const zen::Size size = getContentSize();
    const zen::Size rowSize{getList()->getContentSize().width, kRowShare * size.height};
    std::vector<zen::Ref<FriendsListItem>> items;
    // Taken by value, because the receiver is replaced when the current user is known.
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
        // The cast holds because layoutDialog() fills the list with InboxListItem rows. Any other
        // kind of row passed to setItems() would break it.
        items.push_back(static_cast<InboxListItem*>(item.get()));
    }
    return items;
}

void InboxDialog::tapSendAccept()
{
    // Closing may drop the last other reference to the dialog while this method is running.
    zen::Ref<InboxDialog> keepAlive(this);
    std::vector<InboxRow> ticked;
    for (const InboxListItem* item : getItems()) {
        if (item->isChecked()) {
            ticked.push_back(item->getRow());
        }
    }
    // The rows were copied out first, so accepting does not depend on the list items. With nothing
    // ticked the list is empty, and the dialog still closes.
    lastAcceptance_ = GiftInbox::accept(ticked);
    if (lastAcceptance_.rowsSkipped > 0) {
        zen::log::info("InboxDialog: %d ticked rows left in the inbox", lastAcceptance_.rowsSkipped);
    }
    dismissDialog();
}
