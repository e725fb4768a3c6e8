/*
 * Renders short draw lists into 320 by 480 windows and checks draw call counts, pixels read back,
 * clipping and the choice of renderer; one test covers only the sizes fitWindow gives. The drawing
 * tests keep one order: open a window, set the visible design size so that one design point is one
 * pixel, render, then look at the statistics or the frame. Quads are placed with y up, while the
 * frame's rows count from the top, so a point at design y 50 is looked up in row 480 - 50 = 430.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

using namespace zen;

namespace {

// The corners run counter-clockwise from the bottom left. v is 1 along the bottom and 0 along the
// top, so the texture stands upright on a y-up screen. With texture 0 the quad is filled with its
// plain colour.
Quad rectQuad(float x, float y, float width, float height, Color4B color, TextureId texture = 0,
              BlendMode blend = BlendMode::Normal)
{
    Quad quad;
    quad.texture = texture;
    quad.blend = blend;
    quad.color = color;
    quad.vertices[0] = {x, y, 0, 1};
    quad.vertices[1] = {x + width, y, 1, 1};
    quad.vertices[2] = {x + width, y + height, 1, 0};
    quad.vertices[3] = {x, y + height, 0, 0};
    return quad;
}

// Four bytes a pixel, red first, with no padding between rows: (50, 430) in a picture 320 wide
// starts at byte (430 * 320 + 50) * 4 = 550600. The pointer leads into the image's own buffer, so
// the image must outlive it, and x and y must lie inside the picture.
const std::uint8_t* pixelAt(const Image& image, int x, int y)
{
    return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

// Null when the window could not be opened, so callers assert the result before they use it.
std::unique_ptr<SdlWindow> smallHeadlessWindow()
{
    WindowOptions options;
    options.profile = *screenProfileNamed("small");
    options.headless = true;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(options);
    if (window) {
        window->setVisibleDesignSize(320, 480);
    }
    return window;
}

} // namespace

TEST(ScreenProfile, FitsTheDisplayKeepingTheShape)
{
    const ScreenProfile phone = *screenProfileNamed("phone");
    EXPECT_EQ(phone.width, 640);
    EXPECT_EQ(phone.height, 960);
    EXPECT_FALSE(screenProfileNamed("huge"));
    struct Case {
        const char* profile;
        int availableWidth, availableHeight;
        int width, height;
    };
    // A profile is shrunk to fit but not enlarged: "small" stays 320 by 480 on a large display.
    // The tighter side sets the scale for both: 960 rows into 720 gives 0.75, so "phone" becomes
    // 480 by 720. An available size of 0 by 0 leaves the profile's own size.
    const Case cases[] = {
        {"phone", 1920, 1080, 640, 960},         {"phone", 1280, 720, 480, 720},  {"small", 1920, 1080, 320, 480},
        {"large-tablet", 1920, 1080, 810, 1080}, {"tall-phone", 0, 0, 640, 1136},
    };
    for (const Case& c : cases) {
        const WindowSize size = fitWindow(*screenProfileNamed(c.profile), c.availableWidth, c.availableHeight);
        EXPECT_EQ(size.width, c.width) << c.profile;
        EXPECT_EQ(size.height, c.height) << c.profile;
    }
}

TEST(SdlWindow, DrawsSolidAndTexturedQuadsInOneCallPerRun)
{
    std::unique_ptr<SdlWindow> window = smallHeadlessWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->pixelWidth(), 320);
    EXPECT_EQ(window->pixelHeight(), 480);

    // A premultiplied half-transparent red pixel must come out as half red over black.
    Image pixel = Image::blank(1, 1, true);
    pixel.pixels = {128, 0, 0, 128};
    Ref<Texture> texture = makeRef<Texture>(std::move(pixel), 1.0f);

    DrawList list;
    list.addQuad(rectQuad(0, 0, 100, 100, {0, 255, 0, 255}));
    list.addQuad(rectQuad(100, 0, 100, 100, {0, 0, 255, 255}));
    // The texture itself names the blend that suits its pixels. Blended as straight alpha, the red
    // would be scaled twice, 128 * 128 / 255 or about 64, and miss the 128 expected below.
    list.addQuad(rectQuad(0, 200, 100, 100, {255, 255, 255, 255}, texture->id(), texture->normalBlend()));
    window->renderer().render(list);
    // The two solid quads share texture and blend, so they form one run despite their different
    // colours; the textured quad starts the second.
    EXPECT_EQ(window->renderer().lastFrameStats().drawCalls, 2);
    EXPECT_EQ(window->renderer().lastFrameStats().quads, 3);

    const std::optional<Image> frame = window->readPixels();
    ASSERT_TRUE(frame);
    // Design y up: the bottom rows of the picture hold the solid quads.
    EXPECT_EQ(pixelAt(*frame, 50, 430)[1], 255);
    EXPECT_EQ(pixelAt(*frame, 150, 430)[2], 255);
    EXPECT_EQ(pixelAt(*frame, 250, 430)[2], 0);
    // The textured quad spans design y 200 to 300, which is rows 180 to 280, so row 230 runs
    // through its middle.
    const std::uint8_t* blended = pixelAt(*frame, 50, 230);
    EXPECT_NEAR(blended[0], 128, 3);
    EXPECT_EQ(blended[1], 0);
    window->present();
}

TEST(SdlWindow, ClipRectanglesLimitDrawing)
{
    std::unique_ptr<SdlWindow> window = smallHeadlessWindow();
    ASSERT_TRUE(window);
    DrawList list;
    // A clip holds for the quads added after it, until the next setClip. The red quad would fill
    // the screen, so only this clip can keep the other three quarters black.
    list.setClip(ClipRect{0, 0, 160, 240, true});
    list.addQuad(rectQuad(0, 0, 320, 480, {255, 0, 0, 255}));
    list.setClip(ClipRect{});
    // This quad lies wholly outside the first clip, so it shows only if the default ClipRect
    // really lifts it.
    list.addQuad(rectQuad(300, 460, 20, 20, {0, 0, 255, 255}));
    window->renderer().render(list);
    const std::optional<Image> frame = window->readPixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(pixelAt(*frame, 10, 470)[0], 255); // inside the clip (bottom-left quarter)
    EXPECT_EQ(pixelAt(*frame, 200, 470)[0], 0);  // right of it
    EXPECT_EQ(pixelAt(*frame, 10, 10)[0], 0);    // above it
    EXPECT_EQ(pixelAt(*frame, 310, 10)[2], 255); // drawn after the clip was lifted
}

TEST(SdlWindow, ForgetsUploadsOfDestroyedTextures)
{
    std::unique_ptr<SdlWindow> window = smallHeadlessWindow();
    ASSERT_TRUE(window);
    Image white = Image::blank(2, 2, false);
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    Ref<Texture> texture = makeRef<Texture>(white, 1.0f);
    const TextureId stale = texture->id();
    DrawList list;
    list.addQuad(rectQuad(0, 0, 10, 10, {255, 255, 255, 255}, stale));
    // Drawn once while the texture lives, so that the second render meets a renderer that has
    // already used this id. The list carries only the id and does not keep the texture alive.
    window->renderer().render(list);
    EXPECT_EQ(window->renderer().lastFrameStats().drawCalls, 1);
    texture.reset();
    window->renderer().render(list); // the id is gone: nothing to draw, and no crash
    EXPECT_EQ(window->renderer().lastFrameStats().drawCalls, 0);
}

// Automatic means GL for a visible window and software for a headless one, and an explicit choice
// overrides either. One list and one texture serve all four windows, so each new renderer must
// draw a texture that an earlier, already destroyed window has used.
TEST(SdlWindow, ChoosesItsRendererAndDrawsTheSamePictureWithEither)
{
    struct Case {
        const char* what;
        bool headless;
        RendererChoice choice;
        bool gl;
    };
    // The test's video driver is SDL's offscreen one, whose windows take GL ES contexts through EGL.
    const Case cases[] = {
        {"a window by default", false, RendererChoice::Automatic, true},
        {"a window asked for software", false, RendererChoice::Software, false},
        {"headless by default", true, RendererChoice::Automatic, false},
        {"headless asked for gl", true, RendererChoice::Gl, true},
    };
    Image pixel = Image::blank(1, 1, true);
    pixel.pixels = {128, 0, 0, 128};
    Ref<Texture> texture = makeRef<Texture>(std::move(pixel), 1.0f);
    DrawList list;
    list.addQuad(rectQuad(0, 0, 100, 100, {0, 255, 0, 255}));
    list.addQuad(rectQuad(100, 100, 100, 100, {255, 255, 255, 255}, texture->id(), BlendMode::Premultiplied));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowOptions options;
        options.profile = *screenProfileNamed("small");
        options.headless = c.headless;
        options.renderer = c.choice;
        std::unique_ptr<SdlWindow> window = SdlWindow::open(options);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->drawsWithGl(), c.gl);
        window->setVisibleDesignSize(320, 480);
        window->renderer().render(list);
        const std::optional<Image> frame = window->readPixels();
        ASSERT_TRUE(frame);
        // Checked before the pixels are read, since the positions below assume a frame 320 wide.
        ASSERT_EQ(frame->width, 320);
        EXPECT_EQ(pixelAt(*frame, 50, 430)[1], 255);       // the green square, bottom left
        EXPECT_NEAR(pixelAt(*frame, 150, 330)[0], 128, 1); // half red over black
        EXPECT_EQ(pixelAt(*frame, 250, 50)[0], 0);         // nothing drawn there
    }
}
