/*
 * Loads sprite sheets in several plist formats and checks the frames they leave in the shared
 * cache: their geometry in pixels and points, and the texture they refer to. Each test adds a
 * sheet by file name and then looks frames up by name. The fixture empties the sprite frame and
 * texture caches around each test, so what is found comes from the sheets loaded in it.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "RenderSceneTest.h"
#include "tests/engine/base/LogCapture.h"

using namespace zen;

namespace {

class SpriteFrameCacheTest : public zen::testing::RenderSceneTest {};

} // namespace

TEST_F(SpriteFrameCacheTest, ReadsEveryFormatIntoFramesOfTheSheetTexture)
{
    // The rectangle has the size of the upright picture even for a rotated frame. "turned.png" is
    // listed as 8 x 16 at x = 48 but covers 16 x 8 pixels of the sheet.
    struct Case {
        const char* plist;
        const char* frame;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    const Case cases[] = {
        {"sheet/format0.plist", "red.png", Rect(0, 0, 16, 16), false, Vec2(0, 0), Size(16, 16)},
        {"sheet/format0.plist", "blue.png", Rect(32, 0, 12, 10), false, Vec2(-2, 3), Size(16, 16)},
        {"sheet/format1.plist", "green.png", Rect(16, 0, 16, 16), false, Vec2(0, 0), Size(16, 16)},
        {"sheet/format3.plist", "turned.png", Rect(48, 0, 8, 16), true, Vec2(0, 0), Size(8, 16)},
        {"sheet/format3.plist", "alias-red.png", Rect(0, 0, 16, 16), false, Vec2(0, 0), Size(16, 16)},
        // Written by free-tex-packer-core (tools/render-fixtures): trimmed and turned frames.
        {"other-tools/packed.plist", "red.png", Rect(1, 33, 20, 16), true, Vec2(0, 0), Size(20, 16)},
        {"other-tools/packed.plist", "green.png", Rect(15, 1, 18, 18), false, Vec2(3, -1), Size(24, 24)},
        {"other-tools/packed.plist", "walk/1.png", Rect(1, 69, 12, 12), false, Vec2(0, 0), Size(16, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plist) + " " + c.frame);
        SpriteFrameCache& cache = SpriteFrameCache::shared();
        // "red.png" occurs in more than one of these sheets, so a frame left from an earlier row
        // could hide a failed read.
        cache.clear();
        ASSERT_TRUE(cache.addSpriteFramesWithFile(c.plist));
        SpriteFrame* frame = cache.getSpriteFrameByName(c.frame);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRectInPixels(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffsetInPixels(), c.offset);
        EXPECT_EQ(frame->getOriginalSizeInPixels(), c.original);
        ASSERT_NE(frame->getTexture(), nullptr);
        // Keeps the path up to and including the slash: "sheet/format0.plist" gives "sheet/", and
        // the texture key becomes "sheet/sheet.png". The texture is thus looked for beside its
        // plist.
        const std::string folder = std::string(c.plist).substr(0, std::string(c.plist).find('/') + 1);
        const char* textureName = folder == "sheet/" ? "sheet.png" : "packed.png";
        EXPECT_EQ(frame->getTexture(), TextureCache::shared().textureForKey(folder + textureName));
    }
}

TEST_F(SpriteFrameCacheTest, FramesOfOneSheetShareOneTexture)
{
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format3.plist"));
    EXPECT_EQ(SpriteFrameCache::shared().size(), 5u);
    // Compares pointers: equal pixels in two separate textures would not pass.
    EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("red.png")->getTexture(),
              SpriteFrameCache::shared().getSpriteFrameByName("checker.png")->getTexture());
}

TEST_F(SpriteFrameCacheTest, MeasuresPointsWithTheContentScaleFactor)
{
    // Points are pixels divided by this factor, which is set before the sheet is loaded. The
    // frame's 32, 0, 12, 10 becomes 16, 0, 6, 5 and its offset (-2, 3) becomes (-1, 1.5).
    Director::shared().setContentScaleFactor(2);
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format0.plist"));
    SpriteFrame* blue = SpriteFrameCache::shared().getSpriteFrameByName("blue.png");
    EXPECT_EQ(blue->getRect(), Rect(16, 0, 6, 5));
    EXPECT_EQ(blue->getOriginalSize(), Size(8, 8));
    EXPECT_EQ(blue->getOffset(), Vec2(-1, 1.5f));
}

TEST_F(SpriteFrameCacheTest, SkipsBadFramesAndRefusesBrokenSheets)
{
    {
        zen::testing::LogCapture capture;
        // Bad frames do not fail the whole sheet: the call still returns true, the good frame is
        // usable, and the skipped ones are counted in a single log line.
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/broken.plist"));
        EXPECT_TRUE(SpriteFrameCache::shared().hasSpriteFrame("good.png"));
        EXPECT_FALSE(SpriteFrameCache::shared().hasSpriteFrame("outside.png"));
        EXPECT_FALSE(SpriteFrameCache::shared().hasSpriteFrame("garbled.png"));
        EXPECT_TRUE(capture.contains("skipped 3 frames"));
    }
    // Here nothing can be used, so the call returns false. The last entry is an image that exists
    // but is not a property list.
    const char* const refused[] = {"sheet/missingtexture.plist", "sheet/nothere.plist", "sheet/sheet.png"};
    for (const char* plist : refused) {
        zen::testing::LogCapture capture;
        EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile(plist)) << plist;
        EXPECT_FALSE(capture.lines.empty()) << plist;
    }
    zen::testing::LogCapture capture;
    // An unknown name gives null and a log line that names it, so callers have to check the
    // result.
    EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_TRUE(capture.contains("nothing.png"));
}
