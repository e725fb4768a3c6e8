/*
 * Fills its content rectangle using the node's own colour and opacity, which the constructor takes
 * from a single four-channel colour.
 */
#include "engine/scene/ColorLayer.h"

namespace zen {

Ref<ColorLayer> ColorLayer::create(Color4B color)
{
    return makeRef<ColorLayer>(color);
}

Ref<ColorLayer> ColorLayer::create(Color4B color, Size size)
{
    auto layer = makeRef<ColorLayer>(color);
    layer->setContentSize(size);
    return layer;
}

ColorLayer::ColorLayer(Color4B color)
{
    // Alpha goes into the node's opacity, so draw() gets it back through getDisplayedOpacity() and
    // can skip the quad when that is 0.
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(DrawContext& context, const AffineTransform& nodeToWorld)
{
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) {
        return;
    }
    const Color3B color = getDisplayedColor();
    context.addQuad(DrawContext::makeQuad(nodeToWorld, Rect(Vec2(), getContentSize()),
                                          Color4B{color.r, color.g, color.b, opacity}));
}

} // namespace zen
