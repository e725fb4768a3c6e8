// The column of rows of a friends' list, stacked from the top down, scrolled (flung, held back past its ends and
// snapped onto them) by ClippedScrollingNode between its clip lines. It does not clip its drawing: the dialog
// puts it inside a ClippingRectNode covering the same band. Only the check boxes drawn inside the band take taps.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "game/ui/ClippedScrollingNode.h"
#include "game/ui/FriendsListItem.h"

class ScrollingFriendsList : public ClippedScrollingNode {
public:
    // The band runs from `bottom` to `top` in the parent's space; the rows are `width` wide from `left`.
    static zen::Ref<ScrollingFriendsList> create(float left, float width, float bottom, float top);

    // The rows are added under the ones already there; the list shows its first row at the top.
    void addItems(const std::vector<zen::Ref<FriendsListItem>>& items);
    void clear();
    const std::vector<zen::Ref<FriendsListItem>>& getItems() const { return items_; }
    // Touches count only while the gate says so (the dialog it stands in takes touches).
    void setTouchGate(std::function<bool()> gate) { gate_ = std::move(gate); }

    // How far the rows are scrolled up from the top: 0 at the first row, maxScroll() at the last, beyond
    // either while pulled past an end.
    float getScroll() const;
    float maxScroll() const;

    // Each frame as drawn: what the player sees inside the band is what takes taps.
    void visit(zen::DrawContext& context, const zen::AffineTransform& parentToWorld) override;

protected:
    bool claimsTouch(const zen::Touch& touch) const override;

private:
    void placeRows();
    void enableRowsInBand();

    std::vector<zen::Ref<FriendsListItem>> items_;
    std::function<bool()> gate_;
};
