/*
 * Checks that AnimationCache returns a stored animation by name, and stops returning it once the
 * sprite frames it was built from may be out of date. Each test starts with a sheet loaded into
 * the shared SpriteFrameCache, because animations are built from frame names looked up there.
 */
#include "engine/scene/AnimationCache.h"

#include <gtest/gtest.h>

#include "RenderSceneTest.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace zen;

namespace {

class AnimationCacheTest : public zen::testing::RenderSceneTest {
protected:
    void SetUp() override
    {
        RenderSceneTest::SetUp();
        // The base set-up has to run before the sheet is loaded.
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format3.plist"));
    }
};

} // namespace

TEST_F(AnimationCacheTest, KeepsAnAnimationByNameAndHandsOutTheSameOne)
{
    Ref<Animation> built = Animation::createWithFrameNames({"red.png", "blue.png"}, 0.1f);
    AnimationCache::shared().addAnimation(built, "flash");
    EXPECT_EQ(AnimationCache::shared().getAnimation("flash"), built.get());
    EXPECT_EQ(AnimationCache::shared().getAnimation("other"), nullptr);
    // Adding null under a used name leaves the stored animation in place.
    AnimationCache::shared().addAnimation(nullptr, "flash");
    EXPECT_EQ(AnimationCache::shared().getAnimation("flash"), built.get());
    AnimationCache::shared().removeAnimation("flash");
    EXPECT_EQ(AnimationCache::shared().getAnimation("flash"), nullptr);
}

TEST_F(AnimationCacheTest, AnAnimationBuiltBeforeTheFramesChangedIsStale)
{
    struct Case {
        const char* what;
        // A plain function pointer suffices because the lambdas below capture nothing.
        void (*change)();
    };
    const Case cases[] = {
        {"sheet reloaded", [] { SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format3.plist"); }},
        {"frame added",
         [] {
             SpriteFrameCache::shared().addSpriteFrame(
                 SpriteFrame::create(TextureCache::shared().addImage("sheet/sheet.png")), "x.png");
         }},
        {"frame removed", [] { SpriteFrameCache::shared().removeSpriteFrameByName("blue.png"); }},
        {"frames cleared", [] { SpriteFrameCache::shared().clear(); }},
    };
    for (const Case& c : cases) {
        // Earlier cases remove frames, so the sheet is loaded again. This has to precede building
        // the animation, since a reload itself makes animations stale.
        SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format3.plist");
        AnimationCache::shared().addAnimation(Animation::createWithFrameNames({"red.png"}, 0.1f), "flash");
        ASSERT_NE(AnimationCache::shared().getAnimation("flash"), nullptr) << c.what;
        c.change();
        // Removing blue.png counts too, though the animation uses only red.png: staleness follows
        // changes to the frame cache, not to the frames used.
        EXPECT_EQ(AnimationCache::shared().getAnimation("flash"), nullptr) << c.what;
    }
}
