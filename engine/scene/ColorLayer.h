// A layer filled with one colour at its opacity: one untextured quad over its content rectangle.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace zen {

class ColorLayer : public Layer {
public:
    // Full-screen.
    static Ref<ColorLayer> create(Color4B color);
    static Ref<ColorLayer> create(Color4B color, Size size);
    explicit ColorLayer(Color4B color);

    // A fully transparent layer emits nothing.
    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;
};

} // namespace zen
