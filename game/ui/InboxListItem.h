// One row of the gifts inbox: a friends' row that says what the friend sent or asks for, with its icon, and
// keeps the request it stands for.
#pragma once

#include "game/social/GiftInbox.h"
#include "game/ui/FriendsListItem.h"

class InboxListItem : public FriendsListItem {
public:
    static zen::Ref<InboxListItem> create(const InboxRow& row, zen::Size size);
    InboxListItem(const InboxRow& row, zen::Size size);

    const InboxRow& getRow() const { return row_; }
    InboxItemType getInboxItemType() const { return row_.type; }
    std::string messageText() const;

private:
    InboxRow row_;
    zen::Ref<zen::Node> message_;
};
