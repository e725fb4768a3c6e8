#include "game/ui/ScrollingFriendsList.h"

#include <algorithm>

#include "engine/scene/Director.h"

zen::Ref<ScrollingFriendsList> ScrollingFriendsList::create(zen::Size band)
{
    return zen::makeRef<ScrollingFriendsList>(band);
}

ScrollingFriendsList::ScrollingFriendsList(zen::Size band) : band_(band)
{
    setContentSize(band);
    clip_ = zen::ClippingRectNode::create({0, 0, band.width, band.height});
    addChild(clip_);
    content_ = zen::Node::create();
    clip_->addChild(content_);

    listener_ = zen::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const zen::Touch& touch, zen::TouchEvent&) {
        if (!isVisibleWithAncestors() || (gate_ && !gate_()) || isShortList()) {
            return false;
        }
        const zen::Vec2 point = convertTouchToNodeSpace(touch);
        if (!zen::Rect(0, 0, band_.width, band_.height).containsPoint(point)) {
            return false;
        }
        lastY_ = point.y;
        return true;
    };
    listener_->onTouchMoved = [this](const zen::Touch& touch, zen::TouchEvent&) {
        const float y = convertTouchToNodeSpace(touch).y;
        scrollTo(scroll_ + (y - lastY_));
        lastY_ = y;
    };
    zen::Director::shared().getEventDispatcher().addTouchListener(listener_, this);
}

void ScrollingFriendsList::addItems(const std::vector<zen::Ref<FriendsListItem>>& items)
{
    for (const zen::Ref<FriendsListItem>& item : items) {
        content_->addChild(item);
        items_.push_back(item);
    }
    placeRows();
}

void ScrollingFriendsList::clear()
{
    for (const zen::Ref<FriendsListItem>& item : items_) {
        item->removeFromParent();
    }
    items_.clear();
    scroll_ = 0;
    placeRows();
}

float ScrollingFriendsList::maxScroll() const
{
    float height = 0;
    for (const zen::Ref<FriendsListItem>& item : items_) {
        height += item->getContentSize().height;
    }
    return std::max(0.0f, height - band_.height);
}

void ScrollingFriendsList::scrollTo(float offset)
{
    scroll_ = std::clamp(offset, 0.0f, maxScroll());
    placeRows();
}

void ScrollingFriendsList::placeRows()
{
    content_->setPosition(0, scroll_);
    float top = band_.height;
    for (const zen::Ref<FriendsListItem>& item : items_) {
        const float height = item->getContentSize().height;
        item->setPosition(0, top - height);
        // A check box scrolled out of the band is clipped away: it takes no taps there.
        const float centre = top - height / 2 + scroll_;
        if (zen::MenuItem* check = item->getCheckButton()) {
            check->setEnabled(centre >= 0 && centre <= band_.height);
        }
        top -= height;
    }
}
