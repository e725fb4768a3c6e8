/*
 * Checks the property list reader and writer on XML built in the tests: element types, integer
 * widths, malformed input, the limits on depth and size, and round trips. Helpers wrap a body in
 * the XML header and root element, read one element on its own, or build nested arrays. Refused
 * input gives an empty dictionary and a refused write gives an empty string, each with one log
 * line. The last test uses the shared FileUtils and has to reset it at the end.
 */
#include "engine/io/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/FileUtils.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/ScratchFolder.h"

using zen::Value;
using zen::ValueMap;
using zen::ValueVector;
using zen::testing::LogCapture;
using zen::testing::ScratchFolder;
namespace plist = zen::plist;
using namespace std::string_literals;

namespace {

// The body goes in as it stands, so tests can also pass no root value or two of them.
std::string document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// The one value inside an array, so any element can be read on its own.
Value readElement(const std::string& element)
{
    return plist::parse(document("<array>" + element + "</array>")).asValueVector().at(0);
}

// Builds arrays one inside the other, the innermost empty: nested(2) gives
// <array><array></array></array>.
std::string nested(int levels)
{
    std::string xml;
    for (int i = 0; i < levels; ++i) {
        xml += "<array>";
    }
    for (int i = 0; i < levels; ++i) {
        xml += "</array>";
    }
    return xml;
}

} // namespace

TEST(PropertyList, ReadsEveryElementType)
{
    const ValueMap map = plist::parseDictionary(document(R"(<dict>
        <key>name</key><string>Level &amp; Co &lt;1&gt;</string>
        <key>count</key><integer>42</integer>
        <key>ratio</key><real>0.75</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>blob</key><data>
            AAEC
            /w==
        </data>
        <key>when</key><date>2024-02-29T12:30:05Z</date>
        <key>list</key><array><integer>1</integer><string/><dict/></array>
        <key>empty</key><string></string>
        <key>spaces</key><string>  two  </string>
    </dict>)"));

    EXPECT_EQ(map.at("name"), Value("Level & Co <1>"));
    EXPECT_EQ(map.at("count").type(), Value::Type::Int);
    EXPECT_EQ(map.at("count").asInt(), 42);
    EXPECT_EQ(map.at("ratio").type(), Value::Type::Double);
    EXPECT_EQ(map.at("ratio").asDouble(), 0.75);
    EXPECT_EQ(map.at("on"), Value(true));
    EXPECT_EQ(map.at("off"), Value(false));
    // The base64 text is spread over two indented lines, and the white space between them is
    // skipped. AAEC gives the first three bytes and /w== the last.
    EXPECT_EQ(map.at("blob"), Value("\x00\x01\x02\xff"s));
    EXPECT_EQ(map.at("when"), Value("2024-02-29T12:30:05Z"));
    // The short forms <string/> and <dict/> mean an empty string and an empty map, not null.
    EXPECT_EQ(map.at("list"), Value(ValueVector{Value(1), Value(""), Value(ValueMap{})}));
    EXPECT_EQ(map.at("empty"), Value(""));
    // White space is part of a string and is kept; around a number it is ignored.
    EXPECT_EQ(map.at("spaces"), Value("  two  "));
}

TEST(PropertyList, ReadsCommentsCdataAndCharacterReferences)
{
    // The last piece is an ordinary literal, because in the raw string \r and \n would be a
    // backslash and a letter instead of line ends.
    const ValueMap map = plist::parseDictionary(R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- hand-edited -->
<plist version="1.0"><dict>
    <!-- before a key --><key>cdata</key><string><![CDATA[<b> & ]]>tail</string>
    <key>references</key><string>&#13;&#x1F41F;&#9;</string>)"
                                                "<key>windows</key><string>one\r\ntwo\rthree</string></dict></plist>");
    // Markup inside CDATA is plain text, and the text after the section joins it in one string.
    EXPECT_EQ(map.at("cdata"), Value("<b> & tail"));
    // A carriage return written as a character reference survives, whereas a raw one counts as a
    // line end and becomes \n, as the next check shows.
    EXPECT_EQ(map.at("references"), Value("\r\xf0\x9f\x90\x9f\t"));
    EXPECT_EQ(map.at("windows"), Value("one\ntwo\nthree"));
}

TEST(PropertyList, IntegersTakeTheSmallestTypeThatHoldsThem)
{
    struct Case {
        std::string text;
        Value::Type type;
        double number;
    };
    // The steps lie at the 32-bit limits: 2147483647 is the last Int, 2147483648 to 4294967295 are
    // Unsigned, and 4294967296 is a Double. Below -2147483648 there is no Unsigned to fall back
    // on, so the value goes straight to Double.
    const Case cases[] = {
        {"0", Value::Type::Int, 0},
        {" -17\n", Value::Type::Int, -17},
        {"+5", Value::Type::Int, 5},
        {"0x1F", Value::Type::Int, 31},
        {"0xFFFFFFFF", Value::Type::Unsigned, 4294967295.0},
        {"2147483647", Value::Type::Int, 2147483647.0},
        {"-2147483648", Value::Type::Int, -2147483648.0},
        {"2147483648", Value::Type::Unsigned, 2147483648.0},
        {"4294967295", Value::Type::Unsigned, 4294967295.0},
        {"4294967296", Value::Type::Double, 4294967296.0},
        {"-2147483649", Value::Type::Double, -2147483649.0},
        {"18446744073709551615", Value::Type::Double, 18446744073709551615.0},
        {"100000000000000000000000", Value::Type::Double, 1e23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Value value = readElement("<integer>" + c.text + "</integer>");
        EXPECT_EQ(value.type(), c.type);
        // 1e23 has no exact double, so the comparison allows for rounding in the last digits.
        EXPECT_DOUBLE_EQ(value.asDouble(), c.number);
    }
}

TEST(PropertyList, ReadsRealsIncludingSpecialValues)
{
    EXPECT_EQ(readElement("<real>-1.5e3</real>").asDouble(), -1500.0);
    EXPECT_EQ(readElement("<real> 3 </real>").asDouble(), 3.0);
    // A real too large for a double becomes infinity and is not an error.
    EXPECT_EQ(readElement("<real>1e999</real>").asDouble(), HUGE_VAL);
    EXPECT_EQ(readElement("<real>-inf</real>").asDouble(), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(readElement("<real>nan</real>").asDouble()));
}

TEST(PropertyList, MalformedInputGivesAnEmptyDictionaryAndOneLogLine)
{
    // The last two cases break the limits. The dictionary is a level of its own, so kMaxDepth
    // arrays inside it make one level too many; and a string of kMaxBytes spaces passes the size
    // limit once the markup around it is counted.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>unclosed</dict></plist>",
        document("<dict><key>a</key></dict>"),
        document("<dict><string>no key</string></dict>"),
        document("<dict><key>a</key><integer>12a</integer></dict>"),
        document("<dict><key>a</key><integer></integer></dict>"),
        document("<dict><key>a</key><integer>1.5</integer></dict>"),
        document("<dict><key>a</key><real>1,5</real></dict>"),
        document("<dict><key>a</key><real></real></dict>"),
        document("<dict><key>a</key><data>AAE=A</data></dict>"),
        document("<dict><key>a</key><date>yesterday</date></dict>"),
        document("<dict><key>a</key><string>x<b/></string></dict>"),
        document("<dict><key>a<b/></key><string/></dict>"),
        document("<dict><key>a</key><colour>red</colour></dict>"),
        document("<dict/><dict/>"),
        document(""),
        "<dict/><dict/>",
        document("<array/>"),
        document("<string>root</string>"),
        document("<dict><key>k</key>" + nested(plist::kMaxDepth) + "</dict>"),
        document("<dict><key>pad</key><string>" + std::string(plist::kMaxBytes, ' ') + "</string></dict>"),
    };
    for (const std::string& xml : cases) {
        // Cut short because the last case is longer than kMaxBytes. For the empty case, substr at
        // position 0 is still valid.
        SCOPED_TRACE(xml.substr(0, 120));
        LogCapture log;
        const ValueMap map = plist::parseDictionary(xml, "case.plist");
        EXPECT_TRUE(map.empty());
        // ASSERT, because the next check reads the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        // The second argument of parseDictionary has to appear in the message, so that a reader of
        // the log can tell which file is broken.
        EXPECT_NE(log.lines[0].find("case.plist"), std::string::npos) << log.lines[0];
    }
}

TEST(PropertyList, ReadsNestingUpToTheLimit)
{
    LogCapture log;
    // The dictionary takes one level, so kMaxDepth - 1 arrays inside it reach the limit exactly.
    // One more is refused in the malformed cases.
    const ValueMap map =
        plist::parseDictionary(document("<dict><key>k</key>" + nested(plist::kMaxDepth - 1) + "</dict>"));
    EXPECT_EQ(map.size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

TEST(PropertyList, LastDuplicateKeyWins)
{
    const ValueMap map = plist::parseDictionary(
        document("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"));
    EXPECT_EQ(map.at("a"), Value(2));
}

TEST(PropertyList, DoesNotExpandEntitiesFromTheDoctype)
{
    const std::string xml = "<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n"
                            "<plist><dict><key>k</key><string>&b;</string></dict></plist>";
    const ValueMap map = plist::parseDictionary(xml);
    // Expanded, b would be five times ten letters. The reference stays as the text "&b;", so
    // entities that refer to one another cannot blow a small file up into a huge string.
    EXPECT_EQ(map.at("k"), Value("&b;"));
}

TEST(PropertyList, WhatWeWriteReadsBackEqual)
{
    // Covers values that are easily lost on the way: fractions that need enough digits to read
    // back the same, line ends that a reader would normalise, and strings that XML text cannot
    // hold, such as a NUL or broken UTF-8.
    const Value root(ValueMap{
        {"int", Value(-7)},
        {"unsigned", Value(4000000000u)},
        {"float", Value(0.1f)},
        {"double", Value(1.0 / 3.0)},
        {"big", Value(1e300)},
        {"infinite", Value(-HUGE_VAL)},
        {"integral double", Value(3.0)},
        {"flags", Value(ValueVector{Value(true), Value(false)})},
        {"markup", Value("a & b < c > d ]]> \"q\" 'a'")},
        {"line ends", Value("one\r\ntwo\rthree\nfour\tfive")},
        {"unicode", Value("pi\xc3\xb1"
                          "ata \xf0\x9f\x90\x9f")},
        {"control", Value("bell\x07")},
        {"nul", Value("a\0b"s)},
        {"broken utf-8", Value("\xff\xfe\xc3")},
        {"surrogate", Value("\xed\xa0\x80")},
        {"surrounding spaces", Value("  x  ")},
        {"", Value("empty key")},
        {"nested", Value(ValueMap{{"empty map", Value(ValueMap{})}, {"empty list", Value(ValueVector{})}})},
    });
    const std::string xml = plist::write(root);
    EXPECT_EQ(plist::parse(xml), root) << xml;
    // The strings that do not fit into XML text go out as data elements. These read back as
    // strings, so the root still compares equal.
    EXPECT_NE(xml.find("<data>"), std::string::npos);
    // A raw carriage return would be read back as \n, so none may appear in the output; "line
    // ends" survives the round trip all the same.
    EXPECT_EQ(xml.find('\r'), std::string::npos);
}

TEST(PropertyList, InvalidStringsAreWrittenAsData)
{
    // The control character is valid UTF-8, but XML 1.0 does not allow it, so that string is
    // written as data. The choice is made for each string, and its neighbour stays readable.
    const std::string xml = plist::write(Value(ValueVector{Value("ok"), Value("\x01")}));
    EXPECT_NE(xml.find("<string>ok</string>"), std::string::npos);
    EXPECT_NE(xml.find("<data>AQ==</data>"), std::string::npos);
}

TEST(PropertyList, NullIsWrittenAsAnEmptyString)
{
    // A property list has no element for null, so this is one value that does not come back as it
    // went in.
    const Value read = plist::parse(plist::write(Value(ValueMap{{"nothing", Value()}})));
    EXPECT_EQ(read.asValueMap().at("nothing"), Value(""));
}

TEST(PropertyList, RefusesToWriteWhatCannotReadBack)
{
    Value tooDeep(ValueMap{});
    // Each pass wraps the value of the pass before. With the map at the core that makes kMaxDepth
    // + 1 levels, one more than the reader takes.
    for (int i = 0; i < plist::kMaxDepth; ++i) {
        tooDeep = Value(ValueVector{tooDeep});
    }
    // A key can only be text, so unlike a string value it cannot switch to data when it holds a
    // control character. The long string fills kMaxBytes by itself, and the markup around it goes
    // over the limit.
    const Value cases[] = {
        Value(ValueMap{{"bad\x01key", Value(1)}}),
        tooDeep,
        Value(std::string(plist::kMaxBytes, 'x')),
    };
    for (const Value& value : cases) {
        LogCapture log;
        EXPECT_EQ(plist::write(value), "");
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(PropertyList, ReadsAndWritesFilesThroughFileUtils)
{
    ScratchFolder folder;
    // readDictionaryFile is not handed a FileUtils, so the search path has to be set on the shared
    // one for the short name to be found.
    zen::FileUtils& files = zen::FileUtils::shared();
    files.setSearchPaths({folder.path()});
    const Value root(ValueMap{{"level", Value(12)}, {"name", Value("reef")}});

    EXPECT_TRUE(plist::writeFileAtomically(root, folder.path("saved.plist")));
    EXPECT_EQ(Value(plist::readDictionaryFile("saved.plist")), root);
    EXPECT_EQ(Value(plist::readDictionaryFile(folder.path("saved.plist"))), root);

    // Capturing starts after the successful calls, and the count is checked before the refused
    // write below can add a line.
    LogCapture log;
    EXPECT_TRUE(plist::readDictionaryFile("missing.plist").empty());
    EXPECT_EQ(log.lines.size(), 1u);
    // The key cannot be written, so the call fails and leaves the earlier file as it was; the next
    // check reads it back in full.
    EXPECT_FALSE(plist::writeFileAtomically(Value(ValueMap{{"\x02", Value()}}), folder.path("saved.plist")));
    EXPECT_EQ(Value(plist::readDictionaryFile("saved.plist")), root);
    // The shared object outlives this test, and without the reset its search path would still
    // point into the scratch folder in later tests.
    files.reset();
}
