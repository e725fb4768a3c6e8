/*
 * Checks text measurement and rendering for two kinds of label. Bitmap labels are measured from
 * their font file and drawn as one quad per glyph, so the tests read content sizes and the quads
 * of a frame. System labels render text into a texture, so the tests look at texture sizes and at
 * the alpha of individual pixels. Font files, fallbacks and the content scale factor are shared
 * settings: a change affects what is rendered after it, which makes the order of calls matter.
 */
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/SystemLabel.h"

#include <gtest/gtest.h>

#include "RenderSceneTest.h"
#include "tests/engine/base/LogCapture.h"

using namespace zen;

namespace {

class LabelTest : public zen::testing::RenderSceneTest {
protected:
    // Alpha coverage of an image: how much ink it holds.
    static long ink(const Image& image)
    {
        long sum = 0;
        // Pixels take four bytes with alpha last, so the walk starts at offset 3.
        for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
            sum += image.pixels[i];
        }
        return sum;
    }
};

} // namespace

TEST_F(LabelTest, BitmapLabelSizeFollowsTheTextAtOnce)
{
    Ref<BitmapLabel> label = BitmapLabel::create("AV", "fonts/test.fnt");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), Size(20, 20)); // 12 - 3 kerning + 11
    label->setString("A\nAiA");
    // Two lines of 20 make the height 40, and the width is that of the wider line, "AiA".
    EXPECT_EQ(label->getContentSize(), Size(28, 40));
    EXPECT_EQ(label->getLineCount(), 2);
    label->setScale(0.5f);
    // Scale leaves the content size alone and shows up in the bounding box: 28 x 40 halves to 14 x
    // 20.
    EXPECT_EQ(label->getBoundingBox().size, Size(14, 20));
}

TEST_F(LabelTest, SwitchingTheFontKeepsTheText)
{
    // The literal is split because a hex escape takes in all hex digits that follow, and the "a"
    // would become part of it.
    Ref<BitmapLabel> label = BitmapLabel::create("Pi\xc3\xb1"
                                                 "a",
                                                 "fonts/test.fnt");
    ASSERT_TRUE(label);
    const Size before = label->getContentSize();
    ASSERT_TRUE(label->setFntFile("other-tools/sdf.fnt"));
    EXPECT_EQ(label->getString(), "Pi\xc3\xb1"
                                  "a");
    EXPECT_EQ(label->getFntFile(), "other-tools/sdf.fnt");
    EXPECT_NE(label->getContentSize(), before);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 29);

    zen::testing::LogCapture capture;
    // A failed switch reports false and leaves the previous font in use.
    EXPECT_FALSE(label->setFntFile("fonts/none.fnt"));
    EXPECT_EQ(label->getFntFile(), "other-tools/sdf.fnt");
    // Creation has no earlier font to keep, so it yields a null Ref.
    EXPECT_FALSE(BitmapLabel::create("x", "fonts/none.fnt"));
}

TEST_F(LabelTest, EveryGlyphTakesTheColourAndOpacity)
{
    Ref<BitmapLabel> label = BitmapLabel::create("AVA", "fonts/test.fnt");
    label->setPosition(100, 100);
    label->setColor(Color3B{44, 88, 176});
    label->setOpacity(100);
    scene->addChild(label);
    frames(1);
    const std::vector<Quad> quads = drawnQuads();
    ASSERT_EQ(quads.size(), 3u);
    for (const Quad& quad : quads) {
        EXPECT_EQ(quad.color, (Color4B{44, 88, 176, 100}));
    }
    // Anchored at the centre: the first glyph starts 1 point right of the left edge at 100 - 31 / 2.
    EXPECT_FLOAT_EQ(quads[0].vertices[0].x, 100 - label->getContentSize().width / 2 + 1);

    // A faded parent fades the glyphs too when the label cascades opacity.
    auto parent = Node::create();
    scene->addChild(parent);
    // A node that still has a parent cannot be added elsewhere, so the label is detached first.
    // Passing false skips the cleanup.
    label->removeFromParent(false);
    parent->addChild(label);
    parent->setOpacity(0);
    label->setCascadeOpacityEnabled(true);
    frames(1);
    for (const Quad& quad : drawnQuads()) {
        EXPECT_EQ(quad.color.a, 0);
    }
}

TEST_F(LabelTest, SystemLabelRendersAtTheContentScaleFactor)
{
    Ref<SystemLabel> small = SystemLabel::create("Pi\xc3\xb1"
                                                 "atas",
                                                 SystemFont::kRoundedBoldName, 20);
    ASSERT_TRUE(small->getTexture());
    const Size points = small->getContentSize();
    EXPECT_GT(points.width, 40);
    EXPECT_GT(points.height, 18);

    // Set between the two creations: the first label keeps its texture at factor 1, the second is
    // rendered at factor 2. The size in points should stay about the same while the pixel width
    // doubles.
    Director::shared().setContentScaleFactor(2);
    Ref<SystemLabel> sharp = SystemLabel::create("Pi\xc3\xb1"
                                                 "atas",
                                                 SystemFont::kRoundedBoldName, 20);
    EXPECT_NEAR(sharp->getContentSize().width, points.width, 2);
    EXPECT_NEAR(sharp->getTexture()->pixelsWide(), 2 * small->getTexture()->pixelsWide(), 4);
}

TEST_F(LabelTest, SystemLabelLinesAndAlignment)
{
    Ref<SystemLabel> one = SystemLabel::create("Tap to aim", SystemFont::kRoundedBoldName, 16);
    Ref<SystemLabel> two = SystemLabel::create("Tap to aim\nand shoot", SystemFont::kRoundedBoldName, 16);
    EXPECT_NEAR(two->getContentSize().height, 2 * one->getContentSize().height, 1);
    // "and shoot" is the shorter line, so the first line alone sets the width.
    EXPECT_FLOAT_EQ(two->getContentSize().width, one->getContentSize().width);

    // The short second line sits in the middle when centred and at the left edge when left-aligned.
    const auto firstInkColumn = [](const Image& image, int fromRow) {
        // Scans column by column from the left, so the first hit is the leftmost inked column. The
        // threshold of 128 ignores faint antialiased edges, and -1 means no ink was found.
        for (int x = 0; x < image.width; ++x) {
            for (int y = fromRow; y < image.height; ++y) {
                if (image.pixels[(std::size_t(y) * image.width + x) * 4 + 3] > 128) {
                    return x;
                }
            }
        }
        return -1;
    };
    Ref<SystemLabel> left =
        SystemLabel::create("Tap to aim and shoot\nok", SystemFont::kRoundedBoldName, 16, TextAlignment::Left);
    // No alignment is passed here, so this also pins centring as the default.
    Ref<SystemLabel> centred = SystemLabel::create("Tap to aim and shoot\nok", SystemFont::kRoundedBoldName, 16);
    const Image& leftImage = left->getTexture()->image();
    const Image& centredImage = centred->getTexture()->image();
    // Rows run from the top, so this starts just below the middle, clear of the first line.
    const int secondLine = leftImage.height / 2 + 2;
    EXPECT_LT(firstInkColumn(leftImage, secondLine), 4);
    EXPECT_GT(firstInkColumn(centredImage, secondLine), centredImage.width / 3);

    const Size before = one->getContentSize();
    one->setString("Tap to aim!");
    EXPECT_GT(one->getContentSize().width, before.width);
    // Empty text collapses the label to zero size.
    one->setString("");
    EXPECT_EQ(one->getContentSize(), Size());
}

TEST_F(LabelTest, GlyphsTheFaceLacksComeFromTheFallback)
{
    // Hebrew is not in the rounded face: with fallbacks it gets real glyphs, without them only missing-glyph boxes.
    const std::string name = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d";
    // Must be rendered before the fallback list is emptied below, as the setting is shared by
    // later renders.
    const std::optional<Image> withFallback =
        SystemFont::render(name, SystemFont::kRoundedBoldName, 24, TextAlignment::Center);
    SystemFont::setFallbackFiles({});
    SystemFont::setFontFile(SystemFont::kRoundedBoldName, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf");
    const std::optional<Image> without =
        SystemFont::render(name, SystemFont::kRoundedBoldName, 24, TextAlignment::Center);
    ASSERT_TRUE(withFallback);
    ASSERT_TRUE(without);
    EXPECT_GT(ink(*withFallback), 0);
    // Same text, name and size, so the difference comes from the font files in use.
    EXPECT_NE(withFallback->pixels, without->pixels);

    // With neither a usable face nor fallbacks, rendering returns no image and logs the reason.
    SystemFont::setFontFile(SystemFont::kRoundedBoldName, "Fonts/none.ttf");
    zen::testing::LogCapture capture;
    EXPECT_FALSE(SystemFont::render("x", SystemFont::kRoundedBoldName, 24, TextAlignment::Center));
    EXPECT_TRUE(capture.contains("no face"));
}
