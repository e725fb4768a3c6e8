// Scaled pictures as both renderers draw them (SDL's software renderer, as the window and headless runs use it,
// and the headless rasteriser), compared with the picture itself: a background that covers screens of every
// shape, a large turned picture, and the linear filtering of scaled sprites.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/platform/headless/SoftwareRasterizer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Texture.h"

using namespace zen;

namespace {

using Pixel = std::array<float, 3>;

// A picture with the features a seam or a shifted part shows at once: a sky that fades both ways, two wavy hill
// lines with sharp edges, and a disc.
Image landscape(int width, int height)
{
    Image picture = Image::blank(width, height, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float fx = float(x) / float(width);
            const float fy = float(y) / float(height);
            const float wave = std::sin(fx * 2 * std::numbers::pi_v<float> * 2.3f);
            std::uint8_t* p = &picture.pixels[(std::size_t(y) * width + x) * 4];
            const float disc = std::hypot(fx - 0.6f, fy - 0.3f);
            if (fy > 0.85f + 0.04f * wave) {
                p[0] = 240, p[1] = 210, p[2] = 150;
            } else if (fy > 0.7f + 0.06f * wave) {
                p[0] = 150, p[1] = 220, p[2] = 170;
            } else if (disc < 0.12f) {
                p[0] = 255, p[1] = 255, p[2] = 255;
            } else {
                p[0] = std::uint8_t(250 - 40 * fy), p[1] = std::uint8_t(150 + 60 * fx), p[2] = std::uint8_t(200);
            }
            p[3] = 255;
        }
    }
    return picture;
}

// The picture's colour at a point in its own pixel units, filtered between the four nearest pixels.
Pixel sample(const Image& picture, float px, float py)
{
    const float cx = std::clamp(px - 0.5f, 0.0f, float(picture.width - 1));
    const float cy = std::clamp(py - 0.5f, 0.0f, float(picture.height - 1));
    const int x0 = int(cx);
    const int y0 = int(cy);
    const int x1 = std::min(x0 + 1, picture.width - 1);
    const int y1 = std::min(y0 + 1, picture.height - 1);
    const float tx = cx - float(x0);
    const float ty = cy - float(y0);
    Pixel out{};
    for (int c = 0; c < 3; ++c) {
        const auto at = [&](int x, int y) {
            return float(picture.pixels[(std::size_t(y) * picture.width + x) * 4 + c]);
        };
        out[c] = (1 - tx) * (1 - ty) * at(x0, y0) + tx * (1 - ty) * at(x1, y0) + (1 - tx) * ty * at(x0, y1) +
                 tx * ty * at(x1, y1);
    }
    return out;
}

// The share of the frame's pixels that stray from the expected colour by more than a faint edge would.
double strayShare(const Image& frame, const std::function<Pixel(float, float)>& expected)
{
    constexpr float kStray = 48;
    long stray = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Pixel want = expected(float(x) + 0.5f, float(y) + 0.5f);
            const std::uint8_t* got = &frame.pixels[(std::size_t(y) * frame.width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                if (std::fabs(float(got[c]) - want[c]) > kStray) {
                    ++stray;
                    break;
                }
            }
        }
    }
    return double(stray) / double(frame.width * frame.height);
}

// A quad centred on the screen, `width` by `height` pixels, turned by `degrees`, showing the whole texture.
Quad centredQuad(float screenWidth, float screenHeight, float width, float height, float degrees, TextureId texture)
{
    Quad quad;
    quad.texture = texture;
    quad.color = {255, 255, 255, 255};
    const float turn = degrees * std::numbers::pi_v<float> / 180;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0] * width / 2;
        const float y = corners[i][1] * height / 2;
        quad.vertices[i] = {screenWidth / 2 + x * std::cos(turn) - y * std::sin(turn),
                            screenHeight / 2 + x * std::sin(turn) + y * std::cos(turn), us[i], vs[i]};
    }
    return quad;
}

// A window of the profile whose design points are its pixels.
std::unique_ptr<SdlWindow> windowFor(const ScreenProfile& profile)
{
    WindowOptions options;
    options.profile = profile;
    options.headless = true;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(options);
    if (window) {
        window->setVisibleDesignSize(float(profile.width), float(profile.height));
    }
    return window;
}

struct Frames {
    std::optional<Image> sdl;
    std::optional<Image> headless;
};

Frames drawBoth(SdlWindow& window, const DrawList& list, int width, int height)
{
    window.renderer().render(list);
    ViewTransform view;
    view.designHeight = float(height);
    return {window.readPixels(), rasterize(list, view, width, height)};
}

} // namespace

TEST(ScaledPicture, ABackgroundCoversEveryScreenShapeAsThePictureShowsIt)
{
    int count = 0;
    const ScreenProfile* profiles = screenProfiles(count);
    for (int i = 0; i < count; ++i) {
        const ScreenProfile& profile = profiles[i];
        SCOPED_TRACE(profile.name);
        const float width = float(profile.width);
        const float height = float(profile.height);
        // The background's size in the art folder the game picks for this width (SD, HD, HDR).
        const int side = profile.width >= 1080 ? 1536 : profile.width >= 480 ? 768 : 384;
        const Image picture = landscape(side, side * 3 / 2);
        Ref<Texture> texture = makeRef<Texture>(picture, 1.0f);
        // Cover the screen, the picture's middle in the middle, as the scenes lay a background out.
        const float scale = std::max(width / float(picture.width), height / float(picture.height));
        const float shownWidth = float(picture.width) * scale;
        const float shownHeight = float(picture.height) * scale;
        DrawList list;
        list.addQuad(centredQuad(width, height, shownWidth, shownHeight, 0, texture->id()));

        std::unique_ptr<SdlWindow> window = windowFor(profile);
        ASSERT_TRUE(window);
        const Frames frames = drawBoth(*window, list, profile.width, profile.height);
        ASSERT_TRUE(frames.sdl && frames.headless);
        const auto asDrawn = [&](float x, float y) {
            return sample(picture, (x - (width - shownWidth) / 2) / scale, (y - (height - shownHeight) / 2) / scale);
        };
        EXPECT_LT(strayShare(*frames.sdl, asDrawn), 0.001) << "window";
        EXPECT_LT(strayShare(*frames.headless, asDrawn), 0.001) << "headless";
    }
}

TEST(ScaledPicture, ALargeTurnedPictureKeepsItsPlace)
{
    const ScreenProfile profile = *screenProfileNamed("large-tablet");
    const float width = float(profile.width);
    const float height = float(profile.height);
    const Image picture = landscape(1536, 2304);
    Ref<Texture> texture = makeRef<Texture>(picture, 1.0f);
    constexpr float kDegrees = 3;
    const float shownWidth = width * 1.2f;
    const float shownHeight = height * 1.2f;
    DrawList list;
    list.addQuad(centredQuad(width, height, shownWidth, shownHeight, kDegrees, texture->id()));

    std::unique_ptr<SdlWindow> window = windowFor(profile);
    ASSERT_TRUE(window);
    const Frames frames = drawBoth(*window, list, profile.width, profile.height);
    ASSERT_TRUE(frames.sdl && frames.headless);
    // Back from a screen pixel (y down) to the picture: undo the turn about the middle, then the scale.
    const float turn = kDegrees * std::numbers::pi_v<float> / 180;
    const auto asDrawn = [&](float x, float y) {
        const float dx = x - width / 2;
        const float dy = height / 2 - y;
        const float qx = dx * std::cos(turn) + dy * std::sin(turn);
        const float qy = -dx * std::sin(turn) + dy * std::cos(turn);
        return sample(picture, (qx / shownWidth + 0.5f) * float(picture.width),
                      (0.5f - qy / shownHeight) * float(picture.height));
    };
    // The window samples a turned picture nearest: a little more strays along the hill lines.
    EXPECT_LT(strayShare(*frames.sdl, asDrawn), 0.005) << "window";
    EXPECT_LT(strayShare(*frames.headless, asDrawn), 0.001) << "headless";
}

TEST(ScaledPicture, ScaledSpritesAreFilteredUnscaledOnesKeepTheirTexelsAndFramesStayApart)
{
    // A sheet of two frames side by side: black and white on the left, red and a transparent texel on the right.
    Image sheet = Image::blank(4, 1, false);
    sheet.pixels = {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0, 0};
    Ref<Texture> texture = makeRef<Texture>(std::move(sheet), 1.0f);
    const auto frameQuad = [&](float x, float y, float width, float height, float firstTexel) {
        Quad quad;
        quad.texture = texture->id();
        quad.color = {255, 255, 255, 255};
        const float u0 = firstTexel / 4;
        const float u1 = (firstTexel + 2) / 4;
        quad.vertices[0] = {x, y, u0, 1};
        quad.vertices[1] = {x + width, y, u1, 1};
        quad.vertices[2] = {x + width, y + height, u1, 0};
        quad.vertices[3] = {x, y + height, u0, 0};
        return quad;
    };
    DrawList list;
    Quad white;
    white.color = {255, 255, 255, 255};
    white.vertices[0] = {0, 0, 0, 0};
    white.vertices[1] = {320, 0, 0, 0};
    white.vertices[2] = {320, 480, 0, 0};
    white.vertices[3] = {0, 480, 0, 0};
    list.addQuad(white);
    list.addQuad(frameQuad(10, 380, 200, 50, 0)); // black to white, 100 times wider
    list.addQuad(frameQuad(10, 300, 2, 1, 0));    // the same frame unscaled
    list.addQuad(frameQuad(10, 200, 200, 50, 2)); // red fading out over white

    std::unique_ptr<SdlWindow> window = windowFor(*screenProfileNamed("small"));
    ASSERT_TRUE(window);
    const Frames frames = drawBoth(*window, list, 320, 480);
    ASSERT_TRUE(frames.sdl && frames.headless);
    for (const auto& [name, frame] : {std::pair{"window", &*frames.sdl}, std::pair{"headless", &*frames.headless}}) {
        SCOPED_TRACE(name);
        const auto at = [frame](int x, int y) { return &frame->pixels[(std::size_t(y) * frame->width + x) * 4]; };
        // Scaled up, black runs into white through many greys instead of one step.
        std::set<int> greys;
        for (int x = 10; x < 210; ++x) {
            greys.insert(at(x, 75)[0]);
        }
        EXPECT_GT(greys.size(), 40u);
        EXPECT_LT(at(15, 75)[0], 8);
        EXPECT_GT(*std::min_element(at(204, 75), at(204, 75) + 3), 247);
        // Unscaled, each texel shows as it is.
        EXPECT_EQ(at(10, 179)[0], 0);
        EXPECT_EQ(at(11, 179)[0], 255);
        // The red frame takes nothing from its neighbour frame and fades to white without turning dark.
        for (int x = 10; x < 210; ++x) {
            const std::uint8_t* p = at(x, 255);
            EXPECT_GT(p[0], 247) << x;
            EXPECT_NEAR(p[1], p[2], 2) << x;
        }
        EXPECT_LT(at(20, 255)[1], 8);
    }
}

TEST(ScaledPicture, AQuadAtInfinityOrHugeDrawsWithoutHarmAndLeavesTheRestDrawn)
{
    const ScreenProfile profile = *screenProfileNamed("phone");
    const float width = float(profile.width);
    const float height = float(profile.height);
    Ref<Texture> texture = makeRef<Texture>(landscape(64, 64), 1.0f);
    DrawList list;
    Quad lost = centredQuad(width, height, 100, 100, 10, texture->id());
    lost.vertices[2].x = std::numeric_limits<float>::quiet_NaN();
    list.addQuad(lost);
    Quad infinite = centredQuad(width, height, 100, 100, 10, texture->id());
    infinite.vertices[0].y = std::numeric_limits<float>::infinity();
    list.addQuad(infinite);
    // Turned and a million pixels across: cut into a bounded number of pieces.
    list.addQuad(centredQuad(width, height, 1e6f, 1e6f, 10, texture->id()));
    std::unique_ptr<SdlWindow> window = windowFor(profile);
    ASSERT_TRUE(window);
    window->renderer().render(list);
    const std::optional<Image> frame = window->readPixels();
    ASSERT_TRUE(frame);
    const std::uint8_t* middle =
        &frame->pixels[(std::size_t(profile.height / 2) * profile.width + profile.width / 2) * 4];
    EXPECT_EQ(middle[3], 255) << "the huge quad still covers the screen";
}
