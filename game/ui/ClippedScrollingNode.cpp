/*
 * Decides whether a list fits between its clip lines, and so stays still, and which touches fall
 * inside its band.
 */
#include "game/ui/ClippedScrollingNode.h"

zen::Ref<ClippedScrollingNode> ClippedScrollingNode::create()
{
    return zen::makeRef<ClippedScrollingNode>();
}

bool ClippedScrollingNode::isShortList() const
{
    return getContentSize().height <= topClip_ - bottomClip_;
}

bool ClippedScrollingNode::claimsTouch(const zen::Touch& touch) const
{
    const zen::Node* parent = getParent();
    // Without a parent, the touch's own location is compared with the clip lines directly.
    const zen::Vec2 point = parent ? parent->convertTouchToNodeSpace(touch) : touch.location;
    const zen::Rect box = getBoundingBox();
    return point.x >= box.minX() && point.x <= box.maxX() && point.y >= bottomClip_ && point.y <= topClip_;
}
