/*
 * Narrows the clip while its subtree is visited and then puts the outer one back, so nodes drawn
 * later are not cut.
 */
#include "engine/scene/ClippingRectNode.h"

namespace zen {

Ref<ClippingRectNode> ClippingRectNode::create(Rect clippingRegion)
{
    return makeRef<ClippingRectNode>(clippingRegion);
}

ClippingRectNode::ClippingRectNode(Rect clippingRegion) : region_(clippingRegion) {}

void ClippingRectNode::visit(DrawContext& context, const AffineTransform& parentToWorld)
{
    if (!isVisible() || !enabled_) {
        Node::visit(context, parentToWorld);
        return;
    }
    const ClipRect outer = context.clip;
    Rect box = (parentToWorld * getNodeToParentTransform()).applyToRect(region_);
    if (outer.enabled) {
        box = box.intersection(Rect(outer.x, outer.y, outer.width, outer.height));
    }
    context.clip = ClipRect{box.minX(), box.minY(), box.size.width, box.size.height, true};
    // The context's copy is what a nested clipping node intersects with, while the list records
    // the change among the quads, so both must be set together, before and after the visit.
    context.list.setClip(context.clip);
    Node::visit(context, parentToWorld);
    context.clip = outer;
    context.list.setClip(outer);
}

} // namespace zen
