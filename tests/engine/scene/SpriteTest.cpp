/*
 * Puts single sprites into a running scene and checks the quad that each one draws, along with its
 * size in points. A sprite is created from a file, a texture or a cached frame, shown for one
 * frame, and its quad is then read from the draw list. To prove the right part of a sheet is shown
 * the right way round, tests look up the texture's own pixels under the quad's corners. Changes
 * made after showing a sprite need another frame before they appear in the quads.
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include "RenderSceneTest.h"
#include "tests/engine/base/LogCapture.h"

using namespace zen;

namespace {

class SpriteTest : public zen::testing::RenderSceneTest {
protected:
    void SetUp() override
    {
        RenderSceneTest::SetUp();
        // Has to follow the base SetUp, which sets the search path and empties the caches; a sheet
        // loaded earlier would be lost.
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format3.plist"));
    }

    // Steps one frame after adding the sprite, so its quad is already in the draw list when this
    // returns.
    Ref<Sprite> show(Ref<Sprite> sprite, Vec2 position = {100, 100})
    {
        sprite->setPosition(position);
        scene->addChild(sprite);
        frames(1);
        return sprite;
    }

    // The texture's colour under a quad corner (quad order: bottom-left, bottom-right, top-right, top-left),
    // nudged half a pixel inwards.
    static const std::uint8_t* texelAtCorner(const Quad& quad, int corner)
    {
        const Texture* texture = Texture::find(quad.texture);
        const Image& image = texture->image();
        const Vertex& v = quad.vertices[corner];
        // Two steps round the quad lead to the diagonal corner, so 3 pairs with 1. Its coordinates
        // tell which way is inwards, and that differs between upright and turned frames.
        const Vertex& opposite = quad.vertices[(corner + 2) % 4];
        // Without the nudge an edge at u = 1 on a 64 pixel wide image would give column 64, one
        // past the last; half a pixel less gives 63.5, which truncates to 63.
        const float u = v.u + (opposite.u > v.u ? 0.5f : -0.5f) / float(image.width);
        const float w = v.v + (opposite.v > v.v ? 0.5f : -0.5f) / float(image.height);
        const int x = static_cast<int>(u * float(image.width));
        const int y = static_cast<int>(w * float(image.height));
        // Four bytes per pixel, row after row: on a 64 pixel wide image column 16 of row 1 starts
        // at (64 + 16) * 4 = 320. The pointer refers to the texture's own pixels and is valid only
        // as long as they are.
        return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    }
};

} // namespace

TEST_F(SpriteTest, FromAFileShowsTheWholeImageInPoints)
{
    // The factor applies to textures loaded after it is set, as the game sets it before loading anything.
    clearCaches();
    Director::shared().setContentScaleFactor(2);
    Ref<Sprite> sprite = show(Sprite::create("sheet/sheet.png"));
    ASSERT_TRUE(sprite);
    // The image is 64 x 32 pixels, halved by the factor of 2.
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const std::vector<Quad> quads = drawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].vertices[0].x, 100 - 16);
    EXPECT_FLOAT_EQ(quads[0].vertices[2].y, 100 + 8);
    // v grows downwards through the image, so the bottom-left vertex has the largest value.
    EXPECT_FLOAT_EQ(quads[0].vertices[0].v, 1);

    zen::testing::LogCapture capture;
    EXPECT_FALSE(Sprite::create("sheet/none.png"));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("none.png"));
    EXPECT_GE(capture.lines.size(), 2u);
}

TEST_F(SpriteTest, TrimmedFrameKeepsItsUntrimmedSizeAndDrawsAtItsOffset)
{
    Ref<Sprite> sprite = show(Sprite::createWithSpriteFrameName("blue.png"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    const std::vector<Quad> quads = drawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    // 12 x 10 inside 16 x 16, centre moved by (-2, +3): left edge at 2 - 2, bottom at 3 + 3 of the 16 x 16 box.
    EXPECT_FLOAT_EQ(quads[0].vertices[0].x, 100 - 8 + 0);
    EXPECT_FLOAT_EQ(quads[0].vertices[0].y, 100 - 8 + 6);
    EXPECT_FLOAT_EQ(quads[0].vertices[2].x, 100 - 8 + 12);
    // Index 2 is the blue channel of the red, green, blue, alpha bytes.
    EXPECT_EQ(texelAtCorner(quads[0], 0)[2], 255);
}

TEST_F(SpriteTest, TurnedFrameSamplesThePictureUpright)
{
    Ref<Sprite> sprite = show(Sprite::createWithSpriteFrameName("turned.png"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 16));
    // at() throws when nothing was drawn, which gtest reports as a failure, while operator[] would
    // be undefined.
    const Quad quad = drawnQuads().at(0);
    // The picture's left half is yellow, its right half white, whichever way it was packed.
    EXPECT_EQ(texelAtCorner(quad, 0)[2], 0);   // bottom-left
    // Yellow and white differ only in blue, hence index 2. Corners 0 and 3 are the left edge, 1
    // and 2 the right, so a picture left lying on its side would mix the two colours on one edge.
    EXPECT_EQ(texelAtCorner(quad, 3)[2], 0);   // top-left
    EXPECT_EQ(texelAtCorner(quad, 1)[2], 255); // bottom-right
    EXPECT_EQ(texelAtCorner(quad, 2)[2], 255); // top-right
}

TEST_F(SpriteTest, TurnedFrameOfAnotherToolSamplesUpright)
{
    // SetUp has already loaded another "red.png"; the sprite has to show the one from the sheet
    // added here.
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("other-tools/packed.plist"));
    Ref<Sprite> sprite = show(Sprite::createWithSpriteFrameName("red.png"));
    ASSERT_TRUE(sprite);
    const Quad quad = drawnQuads().at(0);
    // free-tex-packer-core turned its 20 x 16 "red.png" (left half red, right half white).
    EXPECT_EQ(texelAtCorner(quad, 0)[1], 0);
    // Red and white are told apart by green, so these checks read index 1.
    EXPECT_EQ(texelAtCorner(quad, 3)[1], 0);
    EXPECT_EQ(texelAtCorner(quad, 1)[1], 255);
    EXPECT_EQ(texelAtCorner(quad, 2)[1], 255);
}

TEST_F(SpriteTest, SetFrameByNameChangesTextureRectAndSizeAtOnce)
{
    Texture* other = TextureCache::shared().addImage("particles/spark.png");
    ASSERT_NE(other, nullptr);
    Ref<Sprite> sprite = show(Sprite::createWithTexture(other));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    ASSERT_TRUE(sprite->setSpriteFrame("turned.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 16));
    EXPECT_EQ(sprite->getBoundingBox().size, Size(8, 16));
    // The frame lives in another texture than the sprite started with, so the name alone has to
    // switch both texture and rectangle.
    EXPECT_NE(sprite->getTexture(), other);
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::shared().getSpriteFrameByName("turned.png")));

    zen::testing::LogCapture capture;
    // A failed change returns false and leaves the sprite with the frame it had.
    EXPECT_FALSE(sprite->setSpriteFrame("unknown.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 16));
}

TEST_F(SpriteTest, SetTextureShowsTheWholeNewTexture)
{
    Ref<Sprite> sprite = show(Sprite::createWithSpriteFrameName("blue.png"));
    sprite->setScale(2);
    Texture* spark = TextureCache::shared().addImage("particles/spark.png");
    sprite->setTexture(spark);
    // The old frame also had a content size of 16 x 16, so the size alone would not reveal a
    // rectangle left over from it.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 16, 16));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    // Scale affects the bounding box but not the content size: 16 * 2 = 32.
    EXPECT_EQ(sprite->getBoundingBox().size, Size(32, 32));
    frames(1);
    const Quad quad = drawnQuads().at(0);
    EXPECT_FLOAT_EQ(quad.vertices[0].u, 0);
    EXPECT_FLOAT_EQ(quad.vertices[2].u, 1);
}

TEST_F(SpriteTest, TextureRectAndTextureObject)
{
    Texture* sheet = TextureCache::shared().addImage("sheet/sheet.png");
    Ref<Sprite> sprite = show(Sprite::createWithTexture(sheet, Rect(16, 0, 16, 16)));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    const Quad quad = drawnQuads().at(0);
    EXPECT_EQ(texelAtCorner(quad, 0)[1], 255); // green
    // The rectangle starts at pixel 16 of a 64 pixel wide texture: 16 / 64 = 0.25.
    EXPECT_FLOAT_EQ(quad.vertices[0].u, 0.25f);
}

TEST_F(SpriteTest, ColourAndOpacityTintTheQuad)
{
    Ref<Sprite> sprite = show(Sprite::createWithSpriteFrameName("red.png"));
    sprite->setColor(Color3B{48, 131, 191});
    sprite->setOpacity(128);
    // The draw list still holds the untinted quad until another frame is drawn.
    frames(1);
    const Quad quad = drawnQuads().at(0);
    // The colour is not multiplied by the opacity: red stays 48 although alpha is 128.
    EXPECT_EQ(quad.color, (Color4B{48, 131, 191, 128}));
    EXPECT_EQ(quad.blend, BlendMode::Normal);
}
