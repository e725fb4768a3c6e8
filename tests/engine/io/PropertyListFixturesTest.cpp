// Property lists written by other tools (tools/plistfixtures/make_fixtures.sh).
#include "engine/io/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/FileUtils.h"
#include "tests/engine/base/LogCapture.h"

using zen::Value;
using zen::ValueMap;
using zen::ValueVector;
using zen::testing::LogCapture;
namespace plist = zen::plist;
using namespace std::string_literals;

namespace {

// Reads a fixture that must parse without a complaint. A failed read shows up as an empty map and
// a log line, so both are checked here and the tests can go straight to the contents.
ValueMap readFixture(const std::string& name)
{
    LogCapture log;
    ValueMap map = plist::readDictionaryFile(std::string(ZEN_FIXTURES_DIR) + "/plist/" + name);
    EXPECT_EQ(log.lines, std::vector<std::string>{});
    EXPECT_FALSE(map.empty());
    return map;
}

// Fields compared one by one, so a failure names the field.
void expectFields(const ValueMap& map, const ValueMap& expected)
{
    // Goes through the expected keys alone, so further keys in the map pass unnoticed. Entries
    // that need another kind of check, such as a NaN, are tested apart by the callers.
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        // ASSERT leaves this function before at() could throw on the missing key; the calling test
        // itself carries on.
        ASSERT_EQ(map.count(key), 1u);
        EXPECT_EQ(map.at(key), value) << "as text: " << map.at(key).asString();
        // The integer type is checked on its own, so a number that arrives as another type fails
        // even if the two values compare equal.
        if (value.type() == Value::Type::Int || value.type() == Value::Type::Unsigned) {
            EXPECT_EQ(map.at(key).type(), value.type());
        }
    }
}

void expectRewriteReadsBackEqual(const ValueMap& map)
{
    // NaN is not equal even to itself, so with that entry a perfect round trip would still fail.
    // Where the key is absent, erase does nothing.
    ValueMap comparable = map;
    comparable.erase("notANumber");
    EXPECT_EQ(plist::parse(plist::write(Value(comparable))), Value(comparable));
}

} // namespace

TEST(PropertyListFixtures, ReadsPythonPlistlib)
{
    const ValueMap map = readFixture("python.plist");
    std::string blob;
    // Bytes 0 to 63 in order. The first is a NUL, so the string is built byte by byte and not from
    // a C literal.
    for (int i = 0; i < 64; ++i) {
        blob += static_cast<char>(i);
    }
    // The numbers sit around the limits of the types: 3000000000 is too big for Int but fits
    // Unsigned, and 1099511627776 fits neither and becomes a Double. The lowest int is written as
    // -2147483647 - 1 because 2147483648 alone does not fit an int before the minus applies.
    expectFields(map, {
                          {"levelNumber", Value(12)},
                          {"negative", Value(-2147483647 - 1)},
                          {"beyondInt", Value(3000000000u)},
                          {"beyondUnsigned", Value(1099511627776.0)},
                          {"largest", Value(18446744073709551615.0)},
                          {"smallest", Value(-9223372036854775808.0)},
                          {"ratio", Value(0.1)},
                          {"tiny", Value(5e-324)},
                          {"infinite", Value(HUGE_VAL)},
                          {"negativeInfinite", Value(-HUGE_VAL)},
                          {"flags", Value(ValueVector{Value(true), Value(false)})},
                          {"name", Value("Pi\xc3\xb1"
                                         "ata Reef & <Co> ]]>")},
                          {"lines", Value("one\ntwo\nthree\nfour")},
                          {"emoji", Value("\xf0\x9f\x90\x9f")},
                          {"blob", Value(blob)},
                          {"when", Value("2024-02-29T12:30:05Z")},
                          {"emptyDict", Value(ValueMap{})},
                          {"emptyList", Value(ValueVector{})},
                          {"emptyString", Value("")},
                      });
    EXPECT_TRUE(std::isnan(map.at("notANumber").asDouble()));
    const ValueMap& nested = map.at("nested").asValueMap();
    // Indices count from 0, so this is the third entry of the second row.
    EXPECT_EQ(nested.at("rows").asValueVector().at(1).asValueVector().at(2), Value(5));
    EXPECT_EQ(nested.at("colours").asValueMap().at("blue"), Value(4));
    expectRewriteReadsBackEqual(map);
}

TEST(PropertyListFixtures, ReadsUtf16WithByteOrderMark)
{
    const ValueMap map = readFixture("python-utf16.plist");
    // The text comes out as UTF-8 whatever the encoding of the file. The literal is split after
    // \xb1 because a hex escape takes in all hex digits that follow, and the "a" of "ata" is one.
    expectFields(map, {{"title", Value("Pi\xc3\xb1"
                                       "ata")},
                       {"count", Value(3)}});
}

TEST(PropertyListFixtures, ReadsNpmPlist)
{
    const ValueMap map = readFixture("npm.plist");
    // "whole" and "negativeZero" must arrive as Int, since expectFields compares integer types.
    // maxSafe is 2 to the power of 53, too big for 32 bits, and so becomes a Double.
    expectFields(map, {
                          {"levelNumber", Value(7)},
                          {"whole", Value(3)},
                          {"negativeZero", Value(0)},
                          {"maxSafe", Value(9007199254740992.0)},
                          {"ratio", Value(2.5)},
                          {"huge", Value(1e300)},
                          {"infinite", Value(HUGE_VAL)},
                          {"name", Value("Pi\xc3\xb1"
                                         "ata & <Reef> ]]>")},
                          {"lines", Value("one\r\ntwo")},
                          {"blob", Value("\x00\x01\x02\xff"s)},
                          {"when", Value("2024-02-29T12:30:05Z")},
                          {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueMap{})})},
                          {"emptyList", Value(ValueVector{})},
                          {"nested", Value(ValueMap{{"flag", Value(true)}, {"off", Value(false)}})},
                      });
    EXPECT_TRUE(std::isnan(map.at("notANumber").asDouble()));
    // The table can only check keys that are there, so the absence of one needs its own count.
    EXPECT_EQ(map.count("dropped"), 0u);
    expectRewriteReadsBackEqual(map);
}

TEST(PropertyListFixtures, ReadsCMakeBundleTemplate)
{
    const ValueMap map = readFixture("cmake-bundle-info.plist");
    // Six entries are compared below; the size also catches others that get lost or are made up.
    EXPECT_EQ(map.size(), 14u);
    expectFields(map, {
                          {"CFBundleExecutable", Value("zambora")},
                          {"CFBundleIdentifier", Value("org.zambora.game")},
                          {"CFBundleVersion", Value("42")},
                          {"CFBundleSignature", Value("????")},
                          {"CSResourcesFileMapped", Value(true)},
                          {"NSHumanReadableCopyright", Value("\xc2\xa9 2026 Zambora")},
                      });
    expectRewriteReadsBackEqual(map);
}
