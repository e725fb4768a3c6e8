/*
 * Stacks rows of possibly different heights into one column and ties their check boxes to the
 * visible band. Adding or clearing rows goes through placeRows, which recomputes the height and
 * scrolls back to the top. Before drawing, visit refreshes which boxes are enabled, so they follow
 * the scroll position.
 */
#include "game/ui/ScrollingFriendsList.h"

#include <algorithm>

zen::Ref<ScrollingFriendsList> ScrollingFriendsList::create(float left, float width, float bottom, float top)
{
    zen::Ref<ScrollingFriendsList> list = zen::makeRef<ScrollingFriendsList>();
    list->setBottomClipY(bottom);
    list->setTopClipY(top);
    list->setContentSize({width, 0});
    list->setPosition(left, top);
    list->start();
    return list;
}

void ScrollingFriendsList::addItems(const std::vector<zen::Ref<FriendsListItem>>& items)
{
    for (const zen::Ref<FriendsListItem>& item : items) {
        addChild(item);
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
    placeRows();
}

float ScrollingFriendsList::getScroll() const
{
    // With clip lines at 200 and 500 and 800 of rows, the list starts at y = 500 - 800 = -300,
    // which is scroll 0. At y = 200 the scroll is 500, equal to maxScroll().
    return getPositionY() + getContentSize().height - getTopClipY();
}

float ScrollingFriendsList::maxScroll() const
{
    return std::max(0.0f, getContentSize().height - (getTopClipY() - getBottomClipY()));
}

bool ScrollingFriendsList::claimsTouch(const zen::Touch& touch) const
{
    // With no gate set, only the base class decides.
    return (!gate_ || gate_()) && ClippedScrollingNode::claimsTouch(touch);
}

// New rows start at the top, with any fling of the old ones ended.
void ScrollingFriendsList::placeRows()
{
    float height = 0;
    for (const zen::Ref<FriendsListItem>& item : items_) {
        height += item->getContentSize().height;
    }
    setContentSize({getContentSize().width, height});
    // Rows are placed by their lower edge, so the height is subtracted before the position is set.
    float top = height;
    for (const zen::Ref<FriendsListItem>& item : items_) {
        top -= item->getContentSize().height;
        item->setPosition(0, top);
    }
    stop();
    setPositionY(getTopClipY() - height);
    start();
    enableRowsInBand();
}

void ScrollingFriendsList::enableRowsInBand()
{
    for (const zen::Ref<FriendsListItem>& item : items_) {
        if (zen::MenuItem* check = item->getCheckButton()) {
            // Adding the list's own y brings the row's centre into the parent's space, where the
            // clip lines are given. A half hidden row therefore takes taps only while its centre
            // is inside the band, edges included.
            const float centre = getPositionY() + item->getPositionY() + item->getContentSize().height / 2;
            check->setEnabled(centre >= getBottomClipY() && centre <= getTopClipY());
        }
    }
}

void ScrollingFriendsList::visit(zen::DrawContext& context, const zen::AffineTransform& parentToWorld)
{
    enableRowsInBand();
    ClippedScrollingNode::visit(context, parentToWorld);
}
