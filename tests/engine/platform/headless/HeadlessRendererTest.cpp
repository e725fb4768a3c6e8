/*
 * Builds small scenes, draws a frame without a window and checks the renderer's draw calls, quads,
 * plan and pixels. A test fills the scene, then render() steps it once and passes the director's
 * draw list to the renderer, whose results describe that last frame. The sprites share one sheet,
 * so the expected call counts follow from texture and clip changes in draw order.
 */
#include "engine/platform/headless/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include "RenderSceneTest.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"

using namespace zen;

namespace {

class HeadlessRendererTest : public zen::testing::RenderSceneTest {
protected:
    void SetUp() override
    {
        RenderSceneTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format3.plist"));
    }

    // Lays sprites out in rows of 30, so index 31 lands at (10, 120). All of them share z, which
    // places the group as a whole before or after other nodes.
    void addSprites(Node* parent, int count, int z = 0)
    {
        const char* names[] = {"red.png", "blue.png", "turned.png", "checker.png"};
        for (int i = 0; i < count; ++i) {
            Ref<Sprite> sprite = Sprite::createWithSpriteFrameName(names[i % 4]);
            sprite->setPosition(float(10 * (i % 30)), float(100 + 20 * (i / 30))); // on screen, so drawn
            parent->addChild(sprite, z);
        }
    }

    RenderStats render()
    {
        frames(1);
        renderer.render(Director::shared().getDrawList());
        return renderer.lastFrameStats();
    }

    HeadlessRenderer renderer;
};

} // namespace

TEST_F(HeadlessRendererTest, OneSheetAndOneFontTakeTwoDrawCalls)
{
    addSprites(scene.get(), 100);
    // The literal is split because a hex escape takes in every hex digit after it, and the next
    // letter is an "a". The two escaped bytes form one character, so the text has 11 characters.
    Ref<BitmapLabel> label = BitmapLabel::create("Pi\xc3\xb1"
                                                 "atas 123",
                                                 "other-tools/sdf.fnt");
    label->setPosition(160, 300);
    scene->addChild(label, 1);
    const RenderStats stats = render();
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.quads, 100 + 10); // the space has no glyph picture
    EXPECT_EQ(renderer.framesRendered(), 1);
}

TEST_F(HeadlessRendererTest, EachTextureChangeInDrawOrderCostsACall)
{
    addSprites(scene.get(), 20);                                                 // sheet
    scene->addChild(BitmapLabel::create("AViA", "fonts/test.fnt"), 1);           // font page
    Ref<ParticleSystem> burst = ParticleSystem::create("particles/burst.plist"); // spark, additive
    scene->addChild(burst, 2);
    scene->addChild(SystemLabel::create("Level 12", SystemFont::kRoundedBoldName, 14), 3); // its own texture
    addSprites(scene.get(), 5, 4);                                                         // sheet again, on top
    frames(5);                                                                             // let the burst emit
    // The two sheet groups cannot share a call, since three other textures are drawn between them.
    EXPECT_EQ(render().drawCalls, 5);

    burst->removeFromParent();
    EXPECT_EQ(render().drawCalls, 4);
}

TEST_F(HeadlessRendererTest, ClippingCutsBatches)
{
    Ref<ClippingRectNode> clip = ClippingRectNode::create(Rect(0, 0, 100, 100));
    scene->addChild(clip);
    addSprites(clip.get(), 10);
    addSprites(scene.get(), 10, 1);
    const RenderStats stats = render();
    EXPECT_EQ(stats.drawCalls, 2);
    int clips = 0;
    // The clip changes stand in the plan as batches of their own and are not counted as draw
    // calls.
    for (const RenderBatch& batch : renderer.lastPlan()) {
        clips += batch.kind == RenderBatch::Kind::Clip ? 1 : 0;
    }
    EXPECT_EQ(clips, 2); // on, then off again
}

TEST_F(HeadlessRendererTest, RasterisesTheLastFrame)
{
    Ref<Sprite> red = Sprite::createWithSpriteFrameName("red.png");
    red->setPosition(100, 100);
    red->setScale(2);
    scene->addChild(red);
    render();
    ViewTransform view;
    view.scale = 2; // the test scene's 640 x 960 frame
    view.designHeight = 480;
    renderer.setViewTransform(view);
    const std::optional<Image> shot = renderer.screenshot(640, 960);
    ASSERT_TRUE(shot);
    // Design y 100 is 380 from the top of 480, and scale 2 makes that pixel row 760.
    const auto at = [&](int x, int y) { return &shot->pixels[(std::size_t(y) * 640 + x) * 4]; };
    // The 32-point sprite covers pixels 168..232 across and 728..792 down (y flipped).
    EXPECT_EQ(at(200, 760)[0], 255);
    EXPECT_EQ(at(200, 760)[1], 0);
    // Eight pixels left of the sprite's edge at 168.
    EXPECT_EQ(at(160, 760)[0], 0);
    EXPECT_FALSE(renderer.screenshot(0, 10));
}
