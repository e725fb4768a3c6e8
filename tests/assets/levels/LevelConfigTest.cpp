// The shot-count and star-threshold tables cover every level, keyed the way the game reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "ShippedLevel.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"

using namespace leveltest;

namespace {

// The level number is the text between the first and the second underscore of the key.
int levelOfKey(const std::string& key)
{
    const std::size_t first = key.find('_');
    if (first == std::string::npos) {
        return 0;
    }
    const std::size_t second = key.find('_', first + 1);
    return std::atoi(
        key.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1).c_str());
}

std::map<int, zen::Value> tableOf(const std::string& file, const std::string& key)
{
    zen::FileUtils::shared().setSearchPaths({ZEN_ASSETS_DIR});
    const zen::ValueMap root = zen::plist::readDictionaryFile("ConfigData/" + file);
    zen::FileUtils::shared().reset();
    std::map<int, zen::Value> table;
    for (const auto& [entryKey, value] : zen::valueForKey(root, key).asValueMap()) {
        EXPECT_TRUE(table.emplace(levelOfKey(entryKey), value).second) << entryKey << " repeats a level";
    }
    return table;
}

} // namespace

TEST(LevelConfig, EveryLevelStartsWithShotsToSpare)
{
    const std::map<int, zen::Value> shots = tableOf("shotCountsFile.plist", "InitialShotCounts");
    ASSERT_EQ(shots.size(), static_cast<std::size_t>(levelCount));
    for (int number = 1; number <= levelCount; ++number) {
        ASSERT_TRUE(shots.count(number)) << "level " << number;
        EXPECT_EQ(shots.at(number).type(), zen::Value::Type::Int) << "level " << number;
        EXPECT_GE(shots.at(number).asInt(), 8) << "level " << number;
    }
}

TEST(LevelConfig, EveryLevelHasThreeRisingStarThresholds)
{
    const std::map<int, zen::Value> points = tableOf("pointsThresholdFile.plist", "PointThresholds");
    ASSERT_EQ(points.size(), static_cast<std::size_t>(levelCount));
    for (int number = 1; number <= levelCount; ++number) {
        ASSERT_TRUE(points.count(number)) << "level " << number;
        const zen::ValueVector& stars = points.at(number).asValueVector();
        ASSERT_EQ(stars.size(), 3u) << "level " << number;
        EXPECT_GT(stars[0].asInt(), 0) << "level " << number;
        EXPECT_LT(stars[0].asInt(), stars[1].asInt()) << "level " << number;
        EXPECT_LT(stars[1].asInt(), stars[2].asInt()) << "level " << number;
    }
}
