// A node that clips its children to a rectangle (a scissor), as scrolling lists need. The rectangle is in the
// node's own space; on screen the clip is the axis-aligned box around it, intersected with any outer clip.
#pragma once

#include "engine/scene/Node.h"

namespace zen {

class ClippingRectNode : public Node {
public:
    static Ref<ClippingRectNode> create(Rect clippingRegion);
    explicit ClippingRectNode(Rect clippingRegion);

    void setClippingRegion(Rect region) { region_ = region; }
    Rect getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    // Emits a SetClip before the subtree and restores the outer clip after it.
    void visit(DrawContext& context, const AffineTransform& parentToWorld) override;

private:
    Rect region_;
    bool enabled_ = true;
};

} // namespace zen
