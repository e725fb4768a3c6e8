/*
 * Tests the path from a text font description to placed glyphs: BitmapFont::parse reads metrics,
 * pages and kerning, and layoutText turns decoded characters into glyph positions, a width, a
 * height and a line count. Most expectations are worked out by hand from the small font in kFont,
 * whose advances differ so that a sum reveals its characters. Other tests feed parse broken or
 * partly broken text and check both the result and the log. The last one runs a font file from the
 * fixtures through the same two steps.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"
#include "tests/engine/base/LogCapture.h"

using namespace zen;

namespace {

// Glyphs of distinct advances so widths tell which characters were laid out.
const char* const kFont = R"(info face="Test" size=20 unicode=1
common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1
page id=0 file="test.png"
chars count=5
char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=4 xadvance=12 page=0 chnl=15
char id=86 x=10 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=11 page=0 chnl=15
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15
char id=241 x=20 y=0 width=8 height=14 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15
char id=105 x=30 y=0 width=3 height=12 xoffset=0 yoffset=4 xadvance=4 page=0 chnl=15
kernings count=1
kerning first=65 second=86 amount=-3
)";

// Dereferences the optional unchecked, so kFont has to stay parseable; the tests that use this
// have no failure path for it.
BitmapFont testFont()
{
    return *BitmapFont::parse(kFont, "fonts/test.fnt");
}

TextLayout layout(const BitmapFont& font, const char* text, TextAlignment alignment = TextAlignment::Center)
{
    return layoutText(font, utf8::decode(text), alignment);
}

} // namespace

TEST(BitmapFont, ReadsMetricsPagesGlyphsAndKerning)
{
    const BitmapFont font = testFont();
    EXPECT_EQ(font.lineHeight(), 20);
    EXPECT_EQ(font.base(), 16);
    ASSERT_EQ(font.pages().size(), 1u);
    // The page name is joined to the folder of the path given to parse: test.png beside
    // fonts/test.fnt becomes fonts/test.png.
    EXPECT_EQ(font.pages()[0], "fonts/test.png");
    ASSERT_NE(font.glyph(241), nullptr);
    EXPECT_EQ(font.glyph(241)->height, 14);
    EXPECT_EQ(font.kerning('A', 'V'), -3);
    // Kerning belongs to an ordered pair, so the entry for A then V says nothing about V then A.
    EXPECT_EQ(font.kerning('V', 'A'), 0);
    EXPECT_EQ(font.glyph('Z'), nullptr);
}

TEST(BitmapFont, RefusesBrokenDescriptions)
{
    // One byte over the limit, the smallest size that has to be refused.
    const std::string huge(BitmapFont::kMaxBytes + 1, 'a');
    const char* const cases[] = {
        "",
        "not a font at all",
        "common lineHeight=20 base=16\n",                                          // no glyphs
        "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=12\n", // no common line
        "common lineHeight=0\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 "
        "xadvance=1\n", // zero line height
        "common lineHeight=20\npage id=0 file=\"../../etc/a.png\"\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 "
        "yoffset=0 xadvance=1 page=0\n", // page outside its folder
        "common lineHeight=20\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 "
        "xadvance=1 page=7\n", // glyph on a missing page
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A fresh capture for each case, so a message from an earlier case cannot satisfy the
        // check on the file name.
        zen::testing::LogCapture capture;
        EXPECT_FALSE(BitmapFont::parse(text, "broken.fnt"));
        EXPECT_TRUE(capture.contains("broken.fnt"));
    }
    zen::testing::LogCapture capture;
    EXPECT_FALSE(BitmapFont::parse(huge, "huge.fnt"));
    EXPECT_TRUE(capture.contains("too large"));
}

TEST(BitmapFont, SkipsBadLinesAndKeepsTheRest)
{
    // kFont ends with a newline, so the added lines parse separately. They have a negative x, an
    // oversized width and missing fields; each is skipped, leaving the five good glyphs and a
    // count of 3 in the log.
    const std::string text = std::string(kFont) +
                             "char id=66 x=-4 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=9 page=0\n"
                             "char id=67 x=0 y=0 width=99999999 height=12 xoffset=0 yoffset=0 xadvance=9\n"
                             "char id=68 x=0 y=0\n";
    zen::testing::LogCapture capture;
    const std::optional<BitmapFont> font = BitmapFont::parse(text, "partial.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyphCount(), 5u);
    EXPECT_TRUE(capture.contains("skipped 3"));
}

TEST(TextLayout, MeasuresLinesWithKerningAndLineHeight)
{
    const BitmapFont font = testFont();
    struct Case {
        const char* text;
        float width;
        int lines;
    };
    // The width is that of the widest line. In "A\nAVA" the second line is 12 - 3 + 11 + 12 = 32,
    // with kerning applied to AV but not to VA. Empty text still counts as one line, and so does
    // the blank line in "A\n\nA", giving a height of 60.
    const Case cases[] = {
        {"A", 12, 1}, // advance beyond the glyph's right edge (1 + 10)
        {"AV", 12 - 3 + 11, 1},
        {"VA", 11 + 12, 1},
        {"A A", 12 + 5 + 12, 1},
        {"A\nAVA", 12 - 3 + 11 + 12, 2},
        {"\u00f1", 9, 1}, // UTF-8 two-byte character
        {"A?Z", 12, 1},   // characters the font lacks take no room
        {"", 0, 1},
        {"A\n\nA", 12, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout result = layout(font, c.text);
        EXPECT_FLOAT_EQ(result.width, c.width);
        EXPECT_EQ(result.lineCount, c.lines);
        EXPECT_FLOAT_EQ(result.height, 20.0f * c.lines);
    }
}

TEST(TextLayout, PlacesGlyphsFromTheTopLineDown)
{
    const BitmapFont font = testFont();
    const TextLayout result = layout(font, "A\nA", TextAlignment::Left);
    ASSERT_EQ(result.glyphs.size(), 2u);
    // Top line: its top at 40, glyph top 4 below, 12 high.
    EXPECT_FLOAT_EQ(result.glyphs[0].x, 1);
    // y is the glyph's bottom edge, measured upwards from the bottom of the text block: 24 for the
    // first line and 4 for the second.
    EXPECT_FLOAT_EQ(result.glyphs[0].y, 40 - 4 - 12);
    EXPECT_FLOAT_EQ(result.glyphs[1].y, 20 - 4 - 12);
}

TEST(TextLayout, AlignsShorterLinesWithinTheWidest)
{
    const BitmapFont font = testFont();
    struct Case {
        TextAlignment alignment;
        float shortLineX;
    };
    // Lines "A" (12) and "AiA" (28): the short line has 16 to spare.
    const Case cases[] = {{TextAlignment::Left, 1}, {TextAlignment::Center, 1 + 8}, {TextAlignment::Right, 1 + 16}};
    for (const Case& c : cases) {
        const TextLayout result = layout(font, "A\nAiA", c.alignment);
        // One glyph from the first line and three from the second; the line break produces none.
        ASSERT_EQ(result.glyphs.size(), 4u);
        EXPECT_FLOAT_EQ(result.width, 28);
        EXPECT_FLOAT_EQ(result.glyphs[0].x, c.shortLineX);
        // Glyph 1 opens the widest line, which has no room to spare, so alignment leaves it at its
        // xoffset of 1.
        EXPECT_FLOAT_EQ(result.glyphs[1].x, 1);
    }
}

TEST(TextLayout, ReadsAFontWrittenByAnotherTool)
{
    // tests/fixtures/render/other-tools/sdf.fnt was written by msdf-bmfont-xml (tools/render-fixtures).
    const std::optional<std::string> text = FileUtils().readBytes(ZEN_FIXTURES_DIR "/render/other-tools/sdf.fnt");
    ASSERT_TRUE(text);
    const std::optional<BitmapFont> font = BitmapFont::parse(*text, "other-tools/sdf.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight(), 29);
    EXPECT_EQ(font->pages(), std::vector<std::string>{"other-tools/sdf.png"});
    ASSERT_NE(font->glyph(U'\u00d1'), nullptr);
    const TextLayout result = layoutText(*font, utf8::decode("Pi\u00f1atas\nPI\u00d1ATA"), TextAlignment::Center);
    // Seven letters and six, with each accented letter decoded to one glyph. The height checked
    // below is two lines of 29.
    EXPECT_EQ(result.glyphs.size(), 13u);
    EXPECT_GT(result.width, 60);
    EXPECT_FLOAT_EQ(result.height, 58);
}
