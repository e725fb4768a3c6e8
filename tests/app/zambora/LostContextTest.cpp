// The game drawn with GL goes on after its context is lost (a host's surface destroyed and made again): the
// loaded sheets gave up their decoded pixels once uploaded, are decoded again from their files, and the frame
// after the loss is the frame before it.
#include "engine/platform/gles2/EglOffscreenContext.h"
#include "engine/platform/gles2/Gles2Renderer.h"
#include "engine/render/TextureCache.h"
#include "tests/app/zambora/GameRun.h"

using namespace zen;

namespace {

class LostContextTest : public zen::testing::GameRun {};

} // namespace

TEST_F(LostContextTest, TheGameGoesOnWithEveryTextureUploadedAgain)
{
    launch(30, "phone");
    std::unique_ptr<EglOffscreenContext> context = EglOffscreenContext::create(width, height);
    ASSERT_TRUE(context);
    std::unique_ptr<Gles2Renderer> gl = Gles2Renderer::create(width, height);
    ASSERT_TRUE(gl);
    run("wait 0.5\n");
    const auto draw = [&] {
        gl->setViewTransform(renderer.viewTransform());
        gl->render(renderer.lastFrame());
        std::optional<Image> frame = gl->readPixels();
        return frame ? *frame : Image{};
    };
    const Image before = draw();
    const Texture* sheet = TextureCache::shared().textureForKey("pinatas.pvr.ccz");
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->hasPixels()) << "a sheet read from a file keeps no decoded copy once uploaded";

    ASSERT_TRUE(context->recreate());
    ASSERT_TRUE(gl->contextLost());
    const Image after = draw();
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    EXPECT_TRUE(after.pixels == before.pixels) << "the frame after the loss differs from the one before";

    run("autoplay\nframes 20\n");
    EXPECT_GT(draw().width, 0);
    EXPECT_GT(gl->lastFrameStats().quads, 100);
    // The cache outlives the test: later tests in this process load their own, with pixels.
    TextureCache::shared().removeAllTextures();
}
