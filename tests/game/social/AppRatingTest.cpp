/*
 * Checks that winning level 18 asks the host for a rating prompt with the expected texts, until a
 * rating is stored.
 */
#include "game/social/AppRating.h"

#include <gtest/gtest.h>

#include "tests/game/social/SocialTest.h"

using AppRatingTest = SocialTest;

TEST_F(AppRatingTest, ThePromptShowsOnlyAfterWinningLevel18WhileNoRatingIsStored)
{
    EXPECT_FALSE(AppRating::showRatePromptAfterWinning(17));
    EXPECT_FALSE(AppRating::showRatePromptAfterWinning(19));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(AppRating::showRatePromptAfterWinning(18));
    EXPECT_EQ(host.calls, (std::vector<HostCall>{
                              {"promptRate", {"Like Zambora?", "Rate it now!", "Rate It!", "I don't like it"}}}));
    AppRating::userRatedApp();
    EXPECT_TRUE(AppRating::userHasRatedApp());
    EXPECT_FALSE(AppRating::showRatePromptAfterWinning(18));
    // Still the one call from before, so the refused prompt did not reach the host.
    EXPECT_EQ(host.calls.size(), 1u);
}
