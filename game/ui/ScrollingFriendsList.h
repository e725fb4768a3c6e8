// The scrolling, clipped column of a friends' list: rows stacked from the top of a band, dragged up and down
// within it and held at its ends. Only the rows inside the band take taps. The node's origin is the band's
// bottom-left corner.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/Node.h"
#include "game/ui/FriendsListItem.h"

class ScrollingFriendsList : public zen::Node {
public:
    static zen::Ref<ScrollingFriendsList> create(zen::Size band);
    explicit ScrollingFriendsList(zen::Size band);

    void addItems(const std::vector<zen::Ref<FriendsListItem>>& items);
    void clear();
    const std::vector<zen::Ref<FriendsListItem>>& getItems() const { return items_; }
    // Drags count only while the gate says so (the dialog it stands in takes touches).
    void setTouchGate(std::function<bool()> gate) { gate_ = std::move(gate); }

    // How far the rows are scrolled up from the top, 0 to maxScroll().
    float getScroll() const { return scroll_; }
    float maxScroll() const;
    void scrollTo(float offset);
    bool isShortList() const { return maxScroll() <= 0; }

private:
    void placeRows();

    zen::Size band_;
    zen::Ref<zen::ClippingRectNode> clip_;
    zen::Ref<zen::Node> content_;
    std::vector<zen::Ref<FriendsListItem>> items_;
    zen::Ref<zen::TouchListener> listener_;
    std::function<bool()> gate_;
    float scroll_ = 0;
    float lastY_ = 0;
};
