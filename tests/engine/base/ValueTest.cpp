/*
 * Checks a variant type that holds nothing, a number, a flag, text, a list or a map. Reading it as
 * another type never fails: it converts where it can and otherwise gives zero, false or something
 * empty. The remaining tests cover missing keys, deep copies, equality and container access.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

using zen::Value;
using zen::ValueMap;
using zen::ValueVector;

TEST(Value, ReadsNumbersLeniently)
{
    struct Case {
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    const Case cases[] = {
        {Value(), 0, 0.0, false, ""},
        {Value(12), 12, 12.0, true, "12"},
        {Value(-3.75), -3, -3.75, true, "-3.75"},
        {Value(0.5f), 0, 0.5, true, "0.5"},
        {Value(true), 1, 1.0, true, "true"},
        {Value("12"), 12, 12.0, true, "12"},
        {Value("12.7"), 12, 12.7, true, "12.7"},
        {Value("x"), 0, 0.0, true, "x"},
        {Value("0"), 0, 0.0, false, "0"},
        {Value("false"), 0, 0.0, false, "false"},
        {Value("1e30"), 2147483647, 1e30, true, "1e30"},
        {Value(ValueMap{}), 0, 0.0, false, ""},
    };
    // Integers truncate toward zero, so -3.75 gives -3, and 1e30 is clamped to the largest int.
    // Text has its own truth rule: "x" is true although its number is 0, while "0" and "false" are
    // false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, MissingKeyIsNullWithIntZero)
{
    ValueMap map{{"a", Value(1)}};
    EXPECT_TRUE(zen::valueForKey(map, "b").isNull());
    EXPECT_EQ(zen::valueForKey(map, "b").asInt(), 0);
    EXPECT_EQ(zen::valueForKey(map, "a").asInt(), 1);
}

TEST(Value, CopiesAreDeepAndCompareByContent)
{
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = original;
    // Changes a list nested inside the copied map, which would show up in the original if the copy
    // shared it.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_FALSE(copy == original);
    // Numbers compare by value across int and double.
    EXPECT_TRUE(Value(2) == Value(2.0));
}

TEST(Value, ContainerAccessOnOtherTypesGivesEmpty)
{
    const Value text("abc");
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asValueVector().empty());
    Value mutableText("abc");
    // Mutable access turns the value into an empty list first, so the text is lost. The const
    // access above changes nothing.
    mutableText.asValueVector().push_back(Value(1));
    EXPECT_EQ(mutableText.type(), Value::Type::Vector);
}
