/*
 * Rasterises a draw list on the CPU by walking its commands in order over one image. SetClip
 * commands change the current pixel rectangle; each quad has its corners mapped to pixels by the
 * view and is split into two triangles. Each triangle tests the pixel centres in its clipped
 * bounding box, and each covered pixel is filtered, tinted and blended straight into the image.
 * Later quads therefore blend over earlier ones, and the order of commands matters.
 */
#include "engine/platform/headless/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/render/PixelGrid.h"
#include "engine/render/Texture.h"

namespace zen {

namespace {

// A corner in target pixels with its normalised texture coordinates.
struct Point {
    float x, y, u, v;
};

using Bounds = grid::PixelBounds;

// One texture coordinate in texel units, clamped to the centres of the first and last texel shown: the two texels
// around it and how far it lies towards the second.
struct Tap {
    int first, second;
    float weight;
};

// Texel centres lie at half units, hence the 0.5 taken off. With texels 0 to 3 shown of 4,
// coordinate 2.75 becomes 2.25: texels 2 and 3, weight 0.25. Coordinate 3.9 is held at 3, so both
// taps are texel 3 and nothing outside the shown range is mixed in.
Tap tap(float coordinate, const grid::TexelSpan& shown, int size)
{
    const float centre = std::clamp(coordinate - 0.5f, shown.first, shown.last);
    const int first = std::clamp(int(std::floor(centre)), 0, size - 1);
    return Tap{first, std::min(first + 1, std::min(int(shown.last), size - 1)), centre - std::floor(centre)};
}

// Twice the signed area of the triangle a, b, (x, y): zero on the line through a and b, with
// opposite signs on its two sides.
float edge(const Point& a, const Point& b, float x, float y)
{
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// A pixel centre exactly on an edge belongs to one of the two triangles that share it: they run the edge in
// opposite directions, so this holds for exactly one of them. Additive quads would otherwise light a seam.
bool ownsEdge(const Point& a, const Point& b)
{
    return b.y > a.y || (b.y == a.y && b.x < a.x);
}

// Draws into an image it only refers to, so the image must outlive it.
class Target {
public:
    Target(Image& image) : image_(image) {}

    // Straight-alpha copies of the textures in use, made once per picture.
    const Image* texture(TextureId id)
    {
        // Null means either plain colour (id 0) or a texture without pixels; the caller tells them
        // apart by the id.
        if (id == 0) {
            return nullptr;
        }
        if (const auto found = straight_.find(id); found != straight_.end()) {
            return &found->second;
        }
        const Texture* texture = Texture::find(id);
        if (!texture || !texture->hasPixels()) {
            return nullptr;
        }
        return &straight_.emplace(id, texture->image().forFiltering()).first->second;
    }

    void triangle(const Point& a, const Point& first, const Point& second, const Quad& quad, const Image* texture,
                  const grid::QuadTexels& texels, const Bounds& clip)
    {
        // Both triangles of a quad wind the same way; make that way positive.
        const bool flip = edge(a, first, second.x, second.y) < 0;
        const Point& b = flip ? second : first;
        const Point& c = flip ? first : second;
        const float area = edge(a, b, c.x, c.y);
        // A triangle without area covers nothing, and would make the weights below divide by zero.
        if (area == 0) {
            return;
        }
        // Each weight is zero on the edge opposite its corner, so wa is paired with the edge from
        // b to c, and so on.
        const bool ownsBC = ownsEdge(b, c);
        const bool ownsCA = ownsEdge(c, a);
        const bool ownsAB = ownsEdge(a, b);
        // Left and top are inclusive, right and bottom exclusive: corners spanning x from 2.3 to
        // 5.1 give columns 2 to 5. Limiting the box to the clip also keeps every write inside the
        // image.
        const int left = std::max(clip.left, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int right = std::min(clip.right, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int top = std::max(clip.top, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int bottom = std::min(clip.bottom, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const float px = float(x) + 0.5f;
                const float py = float(y) + 0.5f;
                // Dividing by the area turns the edge values into barycentric weights that add up
                // to 1; inside the triangle none is negative.
                const float wa = edge(b, c, px, py) / area;
                const float wb = edge(c, a, px, py) / area;
                const float wc = edge(a, b, px, py) / area;
                if (wa < 0 || wb < 0 || wc < 0 || (wa == 0 && !ownsBC) || (wb == 0 && !ownsCA) ||
                    (wc == 0 && !ownsAB)) {
                    continue;
                }
                // The same weights interpolate the texture coordinates linearly across the
                // triangle.
                plot(x, y, quad, texture, texels, wa * a.u + wb * b.u + wc * c.u, wa * a.v + wb * b.v + wc * c.v);
            }
        }
    }

private:
    void plot(int x, int y, const Quad& quad, const Image* texture, const grid::QuadTexels& texels, float u, float v)
    {
        float source[4] = {float(quad.color.r), float(quad.color.g), float(quad.color.b), float(quad.color.a)};
        if (texture) {
            // Linear filtering between the four texels around the sample point.
            const Tap across = tap(u * float(texture->width), texels.across, texture->width);
            const Tap down = tap(v * float(texture->height), texels.down, texture->height);
            const auto texel = [texture](int tx, int ty) {
                return &texture->pixels[(std::size_t(ty) * texture->width + tx) * 4];
            };
            const std::uint8_t* corners[4] = {texel(across.first, down.first), texel(across.second, down.first),
                                              texel(across.first, down.second), texel(across.second, down.second)};
            // The four weights add up to 1: across 0.25 and down 0.5 give 0.375, 0.125, 0.375 and
            // 0.125.
            const float weights[4] = {(1 - across.weight) * (1 - down.weight), across.weight * (1 - down.weight),
                                      (1 - across.weight) * down.weight, across.weight * down.weight};
            for (int i = 0; i < 4; ++i) {
                float filtered = 0;
                for (int k = 0; k < 4; ++k) {
                    filtered += weights[k] * float(corners[k][i]);
                }
                // The quad's colour tints the texel, alpha included: colour 200 with a filtered
                // 128 gives about 100.
                source[i] = source[i] * filtered / 255.0f;
            }
        }
        const float alpha = source[3] / 255.0f;
        std::uint8_t* target = &image_.pixels[(std::size_t(y) * image_.width + x) * 4];
        // Only the colour channels are written; the target's alpha keeps the 255 it was filled
        // with, so the picture stays opaque.
        for (int i = 0; i < 3; ++i) {
            // With source 200, alpha 0.5 and target 100, additive blending gives 200 and normal
            // blending 150. Additive sums can pass 255, so the result is clamped before it is
            // narrowed to a byte.
            const float blended = quad.blend == BlendMode::Additive
                                      ? float(target[i]) + source[i] * alpha
                                      : source[i] * alpha + float(target[i]) * (1 - alpha);
            target[i] = static_cast<std::uint8_t>(std::clamp(std::lround(blended), 0L, 255L));
        }
    }

    Image& image_;
    std::unordered_map<TextureId, Image> straight_;
};

} // namespace

std::optional<Image> rasterize(const DrawList& list, const ViewTransform& view, int width, int height,
                               Color4B background)
{
    // Checked before the image is allocated, so a refused size costs nothing.
    if (!Image::sizeAllowed(width, height, "headless screenshot")) {
        return std::nullopt;
    }
    Image image = Image::blank(width, height, false);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = background.r;
        image.pixels[i + 1] = background.g;
        image.pixels[i + 2] = background.b;
        // The background's own alpha is not used.
        image.pixels[i + 3] = 255;
    }
    Target target(image);
    const Bounds whole{0, 0, width, height};
    // Clips do not nest: each SetClip replaces the last one and holds until the next.
    Bounds clip = whole;
    for (const DrawCommand& command : list.commands()) {
        if (command.kind == DrawCommand::Kind::SetClip) {
            if (!command.clip.enabled) {
                clip = whole;
                continue;
            }
            clip = grid::clipPixels(command.clip, view, width, height);
            continue;
        }
        const Quad& quad = command.quad;
        const Image* texture = target.texture(quad.texture);
        // A textured quad whose pixels are unavailable is left out; passing the null on would
        // paint it as a solid block of its colour.
        if (quad.texture != 0 && !texture) {
            continue;
        }
        Point corners[4];
        for (int k = 0; k < 4; ++k) {
            const Vertex& vertex = quad.vertices[k];
            corners[k] = Point{view.pixelX(vertex.x), view.pixelY(vertex.y), vertex.u, vertex.v};
        }
        // Worked out from the whole quad, so both of its triangles clamp their samples to the same
        // texels.
        const grid::QuadTexels texels =
            texture ? grid::quadTexels(quad.vertices, texture->width, texture->height) : grid::QuadTexels{};
        // The triangles share the diagonal from corner 0 to corner 2, where ownsEdge keeps a pixel
        // from being drawn twice.
        target.triangle(corners[0], corners[1], corners[2], quad, texture, texels, clip);
        target.triangle(corners[0], corners[2], corners[3], quad, texture, texels, clip);
    }
    return image;
}

} // namespace zen
