/*
 * Pins the picture names TextureHelper gives for backgrounds, cannon platforms, map bands and the
 * bubble kinds in their various states. The names are plain texts compared letter by letter, and
 * no picture is loaded. The tables concentrate on borders and exceptions: the first and last level
 * of a stretch, levels outside the range, trapped kinds and kinds that have no picture for a
 * state.
 */
#include "game/base/TextureHelper.h"

#include <gtest/gtest.h>

using T = BubbleKinds;

TEST(TextureHelper, RegionsFollowTheLevelStretches)
{
    // Each stretch is 45 levels long except the first, which ends at 49: 50 to 94, 95 to 139 and
    // 140 to 184. Levels below 1 or past 184 get the first region's picture, so there is no level
    // without a name.
    const std::pair<int, std::string> cases[] = {
        {1, "backgroundCandy.jpg"},      {49, "backgroundCandy.jpg"},     {50, "backgroundDivizes.jpg"},
        {94, "backgroundDivizes.jpg"},   {95, "backgroundChocolate.jpg"}, {139, "backgroundChocolate.jpg"},
        {140, "backgroundBaseball.jpg"}, {184, "backgroundBaseball.jpg"}, {185, "backgroundCandy.jpg"},
        {0, "backgroundCandy.jpg"},      {-3, "backgroundCandy.jpg"},
    };
    for (const auto& [level, name] : cases) {
        EXPECT_EQ(TextureHelper::backgroundFileNameFor(level), name) << level;
    }
    // The platform can be asked for by level, where 120 falls in the stretch from 95 to 139, or
    // directly by region.
    EXPECT_EQ(TextureHelper::cannonPlatformFileNameFor(120), "platformChocolate.pvr.ccz");
    EXPECT_EQ(TextureHelper::cannonPlatformFileNameFor(TextureHelper::Baseball), "platformBaseball.pvr.ccz");
}

TEST(TextureHelper, MapBandsAreNumberedWithTwoDigits)
{
    const auto names = TextureHelper::mapBackgroundFilenames();
    // Ends the test if the count is wrong, since front and back may not be called on an empty
    // list.
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(names.front(), "backgroundMap00.jpg");
    EXPECT_EQ(names[1], "backgroundMap01.jpg");
    EXPECT_EQ(names.back(), "backgroundMap14.jpg");
}

TEST(TextureHelper, FrameNamesByKind)
{
    struct Case {
        // The name functions listed share one signature, so a plain function pointer lets a single
        // table cover them.
        std::string (*function)(T::BubbleType);
        T::BubbleType type;
        std::string name;
    };
    // An empty name means there is no picture for that kind and state. A trapped colour has its
    // own idle picture but borrows the plain colour's happy one, and WhiteTrapped uses the rainbow
    // names, with the idle picture for happy. The cannon front differs: a kind without one gets
    // the blue front, not an empty name.
    const Case cases[] = {
        {TextureHelper::idleFrameNameFor, T::Purple, "divize-purple-idle.png"},
        {TextureHelper::aimFrameNameFor, T::Red, "divize-red-aim.png"},
        {TextureHelper::idleFrameNameFor, T::GreenTrapped, "divize-green-trapped.png"},
        {TextureHelper::blinkFrameNameFor, T::GreenTrapped, ""},
        {TextureHelper::happyFrameNameFor, T::GreenTrapped, "divize-green-happy.png"},
        {TextureHelper::happyFrameNameFor, T::WhiteTrapped, "divize-rainbow-idle.png"},
        {TextureHelper::bumpFrameNameFor, T::WhiteTrapped, "divize-rainbow-bump.png"},
        {TextureHelper::bumpFrameNameFor, T::Rainbow, ""},
        {TextureHelper::blinkFrameNameFor, T::DoubleFish, "divize-double-blink.png"},
        {TextureHelper::hitFrameNameFor, T::DoubleFish, ""},
        {TextureHelper::hitFrameNameFor, T::GreyFish, "divize-nopop-hit.png"},
        {TextureHelper::aimFrameNameFor, T::GreyFish, ""},
        {TextureHelper::aimFrameNameFor, T::KarlBoom, "divize-karlboom-aim.png"},
        {TextureHelper::hitFrameNameFor, T::Conie, "divize-conie-hit.png"},
        {TextureHelper::idleFrameNameFor, T::Empty, ""},
        {TextureHelper::idleGoalFrameNameFor, T::Yellow, "divize-goal-yellow-idle.png"},
        {TextureHelper::hitGoalFrameNameFor, T::Blue, "divize-goal-blue-hit.png"},
        {TextureHelper::idleGoalFrameNameFor, T::BlueTrapped, ""},
        {TextureHelper::candyFrameNameFor, T::Orange, "candy-orange-idle.png"},
        {TextureHelper::cannonFrontFrameName, T::Green, "cannonFront-green.png"},
        {TextureHelper::cannonFrontFrameName, T::Conie, "cannonFront-conie.png"},
        {TextureHelper::cannonFrontFrameName, T::RedTrapped, "cannonFront-blue.png"},
        {TextureHelper::cannonFrontFrameName, T::AnyOccupied, "cannonFront-blue.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.function(c.type), c.name) << "kind " << c.type;
    }
}
