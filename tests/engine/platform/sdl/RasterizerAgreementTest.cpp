// The headless rasteriser and SDL's software renderer draw the same frame alike, so a headless screenshot
// shows what the window shows.
#include <gtest/gtest.h>

#include "engine/platform/headless/SoftwareRasterizer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/TestQuads.h"

using namespace zen;
using zen::test::quadAt;

namespace {} // namespace

TEST(RasterizerAgreement, HeadlessPictureMatchesTheSoftwareRenderer)
{
    WindowOptions options;
    options.profile = *screenProfileNamed("small");
    options.headless = true;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(options);
    ASSERT_TRUE(window);
    window->setVisibleDesignSize(320, 480);

    // One colour, premultiplied: SDL places texel boundaries a little differently, so the comparison keeps
    // to edges of quads, blending and clipping.
    Image tile = Image::blank(4, 4, true);
    for (std::size_t i = 0; i < tile.pixels.size(); i += 4) {
        tile.pixels[i] = 100;
        tile.pixels[i + 3] = 200;
    }
    Ref<Texture> texture = makeRef<Texture>(std::move(tile), 1.0f);

    DrawList list;
    list.addQuad(quadAt(80, 400, 120, 0, {40, 160, 90, 255}, 0, BlendMode::Normal));
    list.addQuad(quadAt(200, 380, 96, 0, {255, 255, 255, 255}, texture->id(), BlendMode::Premultiplied));
    list.addQuad(quadAt(120, 200, 100, 30, {255, 255, 255, 180}, texture->id(), BlendMode::Premultiplied));
    list.setClip(ClipRect{180, 120, 100, 120, true});
    list.addQuad(quadAt(230, 180, 150, 0, {255, 200, 40, 160}, 0, BlendMode::Additive));
    list.setClip(ClipRect{});
    window->renderer().render(list);
    const std::optional<Image> sdl = window->readPixels();
    ViewTransform view;
    view.designHeight = 480;
    const std::optional<Image> headless = rasterize(list, view, 320, 480);
    ASSERT_TRUE(sdl);
    ASSERT_TRUE(headless);

    // Pixels on the edges of rotated quads may fall either way; the rest agrees to a few levels.
    int differing = 0;
    for (std::size_t i = 0; i < sdl->pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(sdl->pixels[i + c]) - int(headless->pixels[i + c])) > 3) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_LT(differing, 320 * 480 / 100) << differing << " pixels differ";
    const auto at = [](const Image& image, int x, int y) { return &image.pixels[(std::size_t(y) * 320 + x) * 4]; };
    for (const Image* image : {&*sdl, &*headless}) {
        EXPECT_EQ(at(*image, 80, 80)[1], 160);
        EXPECT_NEAR(at(*image, 240, 310)[0], 160, 1); // additive, 255 x 160 / 255 over black, inside the clip
        EXPECT_EQ(at(*image, 300, 310)[0], 0);        // outside the clip
        EXPECT_NEAR(at(*image, 200, 100)[0], 100, 1); // the premultiplied tile over black: its own 100
    }
}

TEST(RasterizerAgreement, LargePicturesAndPicturesOverTheEdgesHaveNoSeams)
{
    WindowOptions options;
    options.profile = *screenProfileNamed("tablet");
    options.headless = true;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(options);
    ASSERT_TRUE(window);
    window->setVisibleDesignSize(768, 1024);

    // A level background's size, a smooth ramp across and down: a triangle mapped wrongly shows as a jump.
    constexpr int kWidth = 768;
    constexpr int kHeight = 1152;
    Image ramp = Image::blank(kWidth, kHeight, false);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &ramp.pixels[(std::size_t(y) * kWidth + x) * 4];
            p[0] = std::uint8_t(x * 255 / kWidth);
            p[1] = std::uint8_t(y * 255 / kHeight);
            p[3] = 255;
        }
    }
    Ref<Texture> texture = makeRef<Texture>(std::move(ramp), 1.0f);

    struct Case {
        const char* what;
        float left, bottom, width, height;
        bool clipped;
    };
    const Case cases[] = {
        {"the background of a level, over three edges", -57.6f, 0, 883, 1325, false},
        {"a large picture inside the screen", 4, 12, 760, 1000, false},
        {"a large picture in a clip rectangle", -100, -100, 900, 1200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        if (c.clipped) {
            list.setClip(ClipRect{100, 150, 500, 600, true});
        }
        Quad quad;
        quad.texture = texture->id();
        quad.blend = BlendMode::Normal;
        quad.color = {255, 255, 255, 255};
        quad.vertices[0] = {c.left, c.bottom, 0, 1};
        quad.vertices[1] = {c.left + c.width, c.bottom, 1, 1};
        quad.vertices[2] = {c.left + c.width, c.bottom + c.height, 1, 0};
        quad.vertices[3] = {c.left, c.bottom + c.height, 0, 0};
        list.addQuad(quad);
        window->renderer().render(list);
        const std::optional<Image> sdl = window->readPixels();
        ViewTransform view;
        view.designHeight = 1024;
        const std::optional<Image> headless = rasterize(list, view, 768, 1024);
        ASSERT_TRUE(sdl);
        ASSERT_TRUE(headless);
        // Nearest sampling may take a neighbouring texel, a level or two of the ramp; a wrong mapping is far off.
        constexpr int kNearLevels = 9;
        int differing = 0;
        for (std::size_t i = 0; i < sdl->pixels.size(); i += 4) {
            for (int channel = 0; channel < 2; ++channel) {
                if (std::abs(int(sdl->pixels[i + channel]) - int(headless->pixels[i + channel])) > kNearLevels) {
                    ++differing;
                    break;
                }
            }
        }
        EXPECT_LT(differing, 768 * 1024 / 200) << differing << " pixels differ";
    }
}
