// A picture the renderers can draw: decoded pixels, their premultiplication, and the id quads refer to.
// Sizes in points are pixels divided by the content scale factor the texture was made with.
// Main thread only: textures are created and destroyed where the scene graph lives.
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace zen {

class Texture : public RefCounted {
public:
    Texture(Image image, float contentScaleFactor);

    TextureId id() const { return id_; }
    int pixelsWide() const { return image_.width; }
    int pixelsHigh() const { return image_.height; }
    float contentScaleFactor() const { return contentScaleFactor_; }
    // Size in design points.
    float width() const { return static_cast<float>(image_.width) / contentScaleFactor_; }
    float height() const { return static_cast<float>(image_.height) / contentScaleFactor_; }
    bool premultiplied() const { return image_.premultiplied; }
    // The blend mode that draws this texture over what is below with ordinary alpha.
    BlendMode normalBlend() const { return premultiplied() ? BlendMode::Premultiplied : BlendMode::Normal; }
    const Image& image() const { return image_; }

    // The live texture with this id, or null once it was destroyed. Renderers use it to upload pixels.
    static const Texture* find(TextureId id);
    // Grows whenever a texture is destroyed, so a renderer knows when to drop its uploaded copies.
    static std::uint64_t destructionCount();

private:
    ~Texture() override;

    TextureId id_;
    float contentScaleFactor_;
    Image image_;
};

} // namespace zen
