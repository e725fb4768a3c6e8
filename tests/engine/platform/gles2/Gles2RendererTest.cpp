// The GL renderer draws what the software rasteriser draws, batches runs into single draw calls, gives up the
// decoded pixels of textures read from files, and draws the same picture again after its context is lost.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/gles2/EglOffscreenContext.h"
#include "engine/platform/gles2/Gles2Renderer.h"
#include "engine/platform/headless/SoftwareRasterizer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/io/ScratchFolder.h"
#include "tests/engine/render/TestQuads.h"

using namespace zen;
using zen::test::quadAt;

namespace {

// The surface has as many pixels as the design has points, so under smallView() a point maps to
// one pixel.
constexpr int kWidth = 320;
constexpr int kHeight = 480;

// A picture with detail in colour and alpha, so filtering and blending errors show.
Image pattern(int size, bool premultiplied)
{
    Image image = Image::blank(size, size, false);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &image.pixels[(std::size_t(y) * size + x) * 4];
            // Bytes run red, green, blue, alpha. Red rises to the right and green downwards, so a
            // flipped or shifted picture changes colour.
            p[0] = std::uint8_t(x * 255 / size);
            p[1] = std::uint8_t(y * 255 / size);
            // Changes sharply between neighbours and wraps at 256: for x ^ y = 63 the product 441
            // is stored as 185.
            p[2] = std::uint8_t((x ^ y) * 7);
            // The left quarter is fully transparent yet keeps its colour, which must not show
            // after blending. Elsewhere alpha grows downwards from 80; in a picture of 64 rows it
            // ends at 80 + 172 = 252.
            p[3] = std::uint8_t(x < size / 4 ? 0 : 80 + (y * 175 / size));
        }
    }
    if (premultiplied) {
        image.premultiply();
    }
    return image;
}

ViewTransform smallView()
{
    ViewTransform view;
    view.designHeight = kHeight;
    return view;
}

// Pixels whose colour differs by more than `levels` in a channel.
int differing(const Image& a, const Image& b, int levels)
{
    int count = 0;
    // Runs over the first picture's bytes, so both must have the same size. Alpha is not compared.
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > levels) {
                ++count;
                // A pixel counts once, however many of its channels differ.
                break;
            }
        }
    }
    return count;
}

class Gles2RendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context comes first, because the renderer's GL calls need a current one.
        context = EglOffscreenContext::create(kWidth, kHeight);
        ASSERT_TRUE(context) << "no offscreen OpenGL ES 2 context";
        renderer = Gles2Renderer::create(kWidth, kHeight);
        ASSERT_TRUE(renderer);
        renderer->setViewTransform(smallView());
    }

    Image draw(const DrawList& list)
    {
        renderer->render(list);
        std::optional<Image> frame = renderer->readPixels();
        EXPECT_TRUE(frame);
        // A failed read has already failed the test above; the empty picture avoids reading an
        // empty optional.
        return frame ? *frame : Image{};
    }

    // Declared before the renderer so that it is destroyed after it, while GL objects can still be
    // released.
    std::unique_ptr<EglOffscreenContext> context;
    std::unique_ptr<Gles2Renderer> renderer;
};

} // namespace

TEST_F(Gles2RendererTest, DrawsWhatTheSoftwareRasterizerDraws)
{
    // The draw list names textures by id, so these references must live until both renderers have
    // drawn.
    Ref<Texture> straight = makeRef<Texture>(pattern(64, false), 1.0f);
    Ref<Texture> premultiplied = makeRef<Texture>(pattern(64, true), 1.0f);
    DrawList list;
    list.addQuad(quadAt(80, 400, 120, 0, {40, 160, 90, 255}, 0, BlendMode::Normal));
    list.addQuad(quadAt(220, 390, 128, 0, {255, 255, 255, 255}, straight->id(), BlendMode::Normal));
    list.addQuad(quadAt(110, 220, 100, 30, {255, 230, 200, 180}, premultiplied->id(), BlendMode::Premultiplied));
    list.addQuad(quadAt(250, 250, 60, 0, {255, 255, 255, 255}, straight->id(), BlendMode::Additive));
    // The clip spans x 180 to 280 and y 60 to 180 in points from the bottom, which is pixel rows
    // 300 to 420 from the top.
    list.setClip(ClipRect{180, 60, 100, 120, true});
    list.addQuad(quadAt(230, 120, 150, 0, {255, 200, 40, 160}, 0, BlendMode::Additive));
    list.addQuad(quadAt(200, 100, 64, 45, {255, 255, 255, 255}, premultiplied->id(), BlendMode::Additive));
    // Ends the clip; the last quad lies to the left of it and would vanish if it still applied.
    list.setClip(ClipRect{});
    list.addQuad(quadAt(60, 60, 90, 0, {255, 255, 255, 128}, straight->id(), BlendMode::Normal));

    const Image gl = draw(list);
    const std::optional<Image> software = rasterize(list, smallView(), kWidth, kHeight);
    ASSERT_TRUE(software);
    ASSERT_EQ(gl.pixels.size(), software->pixels.size());
    // Allows 1536 of the 153600 pixels to be off by more than 8 levels, as edges of rotated quads
    // may fall either way.
    EXPECT_LT(differing(gl, *software, 8), kWidth * kHeight / 100);
    const auto at = [](const Image& image, int x, int y) { return &image.pixels[(std::size_t(y) * kWidth + x) * 4]; };
    struct Probe {
        const char* what;
        int x, y, channel, value;
    };
    // Probe rows count from the top, so row 330 is y = 150. The additive quad spans x 155 to 305:
    // column 260 lies inside the clip, while column 300 is still within the quad but past the
    // clip's edge at 280. Column 165 falls in the picture's transparent quarter, x 156 to 188.
    const Probe probes[] = {
        {"a plain quad", 80, 80, 1, 160},
        {"additive inside the clip, 255 x 160 / 255 over black", 260, 330, 0, 160},
        {"outside the clip", 300, 330, 0, 0},
        {"the transparent quarter of the straight picture", 165, 90, 0, 0},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        EXPECT_NEAR(at(gl, probe.x, probe.y)[probe.channel], probe.value, 1);
        EXPECT_NEAR(at(*software, probe.x, probe.y)[probe.channel], probe.value, 1);
    }
}

TEST_F(Gles2RendererTest, ARunOfOneTextureAndBlendIsOneDrawCall)
{
    Ref<Texture> texture = makeRef<Texture>(pattern(16, true), 1.0f);
    DrawList list;
    for (int i = 0; i < 40; ++i) {
        list.addQuad(quadAt(20 + i * 7, 200, 20, 0, {255, 255, 255, 255}, texture->id(), BlendMode::Premultiplied));
    }
    list.addQuad(quadAt(100, 100, 20, 0, {255, 255, 255, 255}, texture->id(), BlendMode::Additive));
    list.addQuad(quadAt(140, 100, 20, 0, {255, 0, 0, 255}, 0, BlendMode::Normal));
    draw(list);
    // The 40 premultiplied quads share one call. The additive quad has the same texture but
    // another blend, and the last has no texture, so each needs its own: 40 + 1 + 1 = 42 quads in
    // 3 calls.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 3);
    EXPECT_EQ(renderer->lastFrameStats().quads, 42);
}

TEST_F(Gles2RendererTest, TexturesFromFilesGiveUpTheirPixelsAndComeBackAfterALostContext)
{
    // Must outlive the second draw, since the pixels freed after upload are read from this file
    // again.
    zen::testing::ScratchFolder folder;
    const std::string file = folder.path("pattern.png");
    ASSERT_TRUE(png::writeFile(pattern(64, false), file));
    TextureCache cache;
    Texture* fromFile = cache.addImage(file);
    ASSERT_TRUE(fromFile);
    ASSERT_TRUE(png::writeFile(pattern(16, false), folder.path("sheet.png")));
    // Never added to the draw list, to show that uploading does not depend on being drawn.
    Texture* notDrawn = cache.addImage(folder.path("sheet.png"));
    ASSERT_TRUE(notDrawn);
    Ref<Texture> inMemory = makeRef<Texture>(pattern(32, true), 1.0f);
    DrawList list;
    list.addQuad(quadAt(100, 300, 128, 0, {255, 255, 255, 255}, fromFile->id(), BlendMode::Normal));
    list.addQuad(quadAt(220, 150, 96, 20, {255, 255, 255, 255}, inMemory->id(), BlendMode::Premultiplied));

    const Image before = draw(list);
    EXPECT_FALSE(fromFile->hasPixels()) << "a texture read from a file is uploaded once and its pixels freed";
    EXPECT_EQ(fromFile->pixelsWide(), 64);
    EXPECT_FALSE(notDrawn->hasPixels()) << "a loaded sheet is uploaded at the next frame, drawn or not";
    EXPECT_TRUE(inMemory->hasPixels()) << "a picture made in memory cannot be read again, so it keeps its pixels";

    ASSERT_TRUE(context->recreate());
    // The renderer has to be told after the new context exists, so that it can build its GL
    // objects again there.
    ASSERT_TRUE(renderer->contextLost());
    const Image after = draw(list);
    // No tolerance here: the same renderer draws the same list, so even one level of difference
    // means something was not restored.
    EXPECT_EQ(differing(before, after, 0), 0);
    EXPECT_FALSE(fromFile->hasPixels());
}

TEST_F(Gles2RendererTest, ASurfaceOfAnotherSizeIsDrawnWhole)
{
    renderer->setSurfaceSize(160, 240);
    ViewTransform half;
    half.scale = 0.5f;
    half.designHeight = kHeight;
    renderer->setViewTransform(half);
    DrawList list;
    // Centred in the 320x480 design and 480 wide, the quad covers all of it, so the whole 160x240
    // surface must turn blue.
    list.addQuad(quadAt(160, 240, 480, 0, {0, 0, 255, 255}, 0, BlendMode::Normal));
    renderer->render(list);
    const std::optional<Image> frame = renderer->readPixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 160);
    EXPECT_EQ(frame->height, 240);
    EXPECT_EQ(frame->pixels[2], 255);
    // Blue of the last pixel, two bytes before the end; with the first pixel checked above, this
    // covers opposite corners.
    EXPECT_EQ(frame->pixels[frame->pixels.size() - 2], 255);
}
