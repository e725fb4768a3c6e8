#include "game/ui/InboxListItem.h"

#include "game/ui/DialogStyle.h"

namespace {
constexpr float kMessageDrop = 0.15f; // of the row's height, for a message broken in two
} // namespace

zen::Ref<InboxListItem> InboxListItem::create(const InboxRow& row, zen::Size size)
{
    return zen::makeRef<InboxListItem>(row, size);
}

InboxListItem::InboxListItem(const InboxRow& row, zen::Size size) :
    FriendsListItem(row.senderId, row.text.title, size), row_(row)
{
    using namespace DialogStyle;
    setCheckable(row.checkable);
    // The note is part of the message here; the name line carries the row's title.
    message_ = systemLabel(row.text.message, 0.22f * size.height);
    message_->setAnchorPoint({0, 0.5f});
    const zen::Node* name = getNameLabel();
    message_->setPosition(name->getPositionX(),
                          (row.text.messageBroken ? 0.3f - kMessageDrop / 2 : 0.3f) * size.height);
    fitWidth(message_.get(), 0.5f * size.width);
    addChild(message_, 1);
    if (zen::Ref<zen::Sprite> icon = picture(row.text.icon)) {
        // The life and the (twice as large) moves picture both fit half the row's height.
        const float side = std::max(icon->getContentSize().width, icon->getContentSize().height);
        icon->setScale(0.5f * size.height / side);
        icon->setPosition(0.79f * size.width, size.height / 2);
        addChild(icon, 1);
    }
}

std::string InboxListItem::messageText() const
{
    return DialogStyle::textOf(message_.get());
}
