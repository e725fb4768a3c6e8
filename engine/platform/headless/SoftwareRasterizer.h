// Draws a draw list into an image without any graphics library, for screenshots of headless runs: textures
// filtered linearly within the texels each quad shows, straight-alpha blending (premultiplied textures are
// un-premultiplied first, as the SDL backend does), additive blending, clip rectangles.
#pragma once

#include <optional>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace zen {

// An opaque picture of width x height pixels over `background`; nothing for a size outside the image limits.
std::optional<Image> rasterize(const DrawList& list, const ViewTransform& view, int width, int height,
                               Color4B background = Color4B{0, 0, 0, 255});

} // namespace zen
