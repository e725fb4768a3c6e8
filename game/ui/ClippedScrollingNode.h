// The scrolling of ScrollingNode inside a band of the screen, from a bottom to a top clip line (in the node's
// parent's space), as the friends' lists of the dialogs need. It only claims touches inside its own x range and
// that band, and a list short enough to fit the band does not scroll at all. Drawing is not clipped here: put
// the node inside a ClippingRectNode covering the same band.
#pragma once

#include "engine/base/Ref.h"
#include "game/ui/ScrollingNode.h"

class ClippedScrollingNode : public ScrollingNode {
public:
    static zen::Ref<ClippedScrollingNode> create();

    void setTopClipY(float y) { topClip_ = y; }
    void setBottomClipY(float y) { bottomClip_ = y; }
    float getTopClipY() const { return topClip_; }
    float getBottomClipY() const { return bottomClip_; }
    // The content fits between the clip lines.
    bool isShortList() const;

protected:
    bool claimsTouch(const zen::Touch& touch) const override;
    float windowBottom() const override { return bottomClip_; }
    float windowTop() const override { return topClip_; }
    bool scrolls() const override { return !isShortList(); }

private:
    float topClip_ = 0;
    float bottomClip_ = 0;
};
