#include "game/play/Tutorial.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/play/TutorialFixture.h"

namespace {

using tutorial_testing::LevelStandIn;
using tutorial_testing::TutorialTest;
using zen::Vec2;

// The stand-in places panels at (160, 300); the test panel is 280 x 240.
constexpr Vec2 kOnPanel{160, 300};
// The panel is centred at y = 300 and 240 high, so it covers 180 to 420; y = 100 falls below it.
constexpr Vec2 kBesidePanel{160, 100};

using Shown = std::vector<std::pair<int, int>>;

TEST_F(TutorialTest, LaysOutItsPartsFromThePanelsCentre)
{
    auto panel = Tutorial::create();
    EXPECT_EQ(panel->getContentSize(), zen::Size(280, 240));
    EXPECT_EQ(panel->getPicture()->getPosition(), Vec2(0.002f * 280, 0.07f * 240));
    EXPECT_EQ(panel->getTextLabel()->getPosition(), Vec2(0.025f * 280, -0.352f * 240));
    EXPECT_FLOAT_EQ(panel->getTextLabel()->getFontSize(), 0.054f * 280);
    EXPECT_EQ(panel->getTextLabel()->getFontName(), "ArialRoundedMTBold");
    // Positions count from the panel's centre, so its lower left corner is -140,-120. With the 60
    // x 70 face picture this comes to -118.4,-64.
    EXPECT_EQ(panel->getFace()->getPosition(), Vec2(-140 + 0.36f * 60, -120 + 0.8f * 70));
}

TEST_F(TutorialTest, EveryLineFitsBetweenTheFaceAndTheFrame)
{
    for (int levelNumber : Tutorials::kTutorialLevels) {
        // Walks a level's panels until the first sequence number without an overlay, so new panels
        // are covered without changing the test.
        for (int sequence = 0; !Tutorial::getOverlay(levelNumber, sequence).empty(); ++sequence) {
            SCOPED_TRACE(Tutorial::getString(levelNumber, sequence));
            auto panel = Tutorial::create();
            panel->layoutFor(levelNumber, sequence);
            const zen::Rect text = panel->getTextLabel()->getBoundingBox();
            const zen::Rect face = panel->getFace()->getBoundingBox();
            EXPECT_GE(text.minX() + 1e-3f, face.maxX());
            // The right limit is the panel's half width less a margin of 5 percent: 140 - 14 =
            // 126. The small 1e-3 only absorbs float rounding.
            EXPECT_LE(text.maxX() - 1e-3f, 140 - 0.05f * 280);
            EXPECT_EQ(panel->getTextLabel()->getColor(), (zen::Color3B{48, 131, 191}));
        }
    }
}

TEST_F(TutorialTest, ThePanelPopsInAndShrinksAwayOnItsTimes)
{
    level->startLevel(3);
    Tutorial* panel = level->panelUp();
    ASSERT_NE(panel, nullptr);
    struct Moment {
        float at; // seconds since the panel was shown
        float scale;
        int openSounds;
    };
    // Times count from the start, while seconds moves on by a step, hence the subtraction in the
    // loop: the steps are 0, 0.2, 0.05 and 0.25. The opening sound has to fall between 0.2 and
    // 0.25.
    const Moment growing[] = {{0, 0.5f, 0}, {0.2f, 1.09f, 0}, {0.25f, 1.09f, 1}, {0.5f, 1, 1}};
    float elapsed = 0;
    for (const Moment& moment : growing) {
        SCOPED_TRACE(moment.at);
        seconds(moment.at - elapsed);
        elapsed = moment.at;
        EXPECT_NEAR(panel->getScale(), moment.scale, 0.02f);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kOpenSound), moment.openSounds);
    }

    panel->hide();
    // The shrink lasts 0.15 s. At 0.13 the panel must still be there and nothing asked for; 0.04
    // later, at 0.17, it must be gone and have asked once.
    seconds(0.13f);
    EXPECT_EQ(level->panelUp(), panel);
    EXPECT_EQ(level->nextAsked, 0);
    EXPECT_LT(panel->getScale(), 0.62f);
    seconds(0.04f);
    EXPECT_EQ(level->panelUp(), nullptr);
    EXPECT_EQ(level->nextAsked, 1);
    EXPECT_FALSE(Tutorials::tutorialIsUp()); // level 3 has one panel
}

TEST_F(TutorialTest, LevelOneShowsItsTwoPanelsOneTapEachWithTheVoiceTakingTurns)
{
    level->startLevel(1);
    seconds(kAppeared);
    EXPECT_EQ(level->shown, (Shown{{1, 0}}));
    EXPECT_TRUE(TutorialVoice::isOn());

    tap(kOnPanel);
    EXPECT_FALSE(TutorialVoice::isOn()); // at once, before the shrink
    seconds(kGone);
    EXPECT_EQ(level->shown, (Shown{{1, 0}, {1, 1}}));
    ASSERT_NE(level->panelUp(), nullptr);
    EXPECT_EQ(level->panelUp()->getTextLabel()->getString(), "Free all Candies to win");
    // Only the second panel is left on the layer, so the first was removed and not merely hidden.
    EXPECT_EQ(layer->getChildrenCount(), 1U);
    seconds(kAppeared);

    tap(kOnPanel);
    seconds(kGone);
    EXPECT_EQ(level->panelUp(), nullptr);
    EXPECT_FALSE(Tutorials::tutorialIsUp());
    EXPECT_EQ(level->voiceToggles, (std::vector<bool>{true, false, true, false}));

    // The voice carries on from where it stood, on the next level too.
    level->startLevel(2);
    seconds(kAppeared);
    const std::vector<int> voices = {47, 48, 49};
    std::vector<int> played;
    // Keeps the voice lines, numbered from 47 up, and drops the opening sound, 21. Two panels on
    // level 1 and one on level 2 make three lines.
    std::copy_if(sounds.begin(), sounds.end(), std::back_inserter(played), [](int s) { return s >= 47; });
    EXPECT_EQ(played, voices);
}

TEST_F(TutorialTest, APanelTappedDuringItsShrinkHidesOnce)
{
    level->startLevel(1);
    seconds(kAppeared);
    tap(kOnPanel);
    tap(kOnPanel); // the shrink takes 0.15 s: this lands on the shrinking panel
    Tutorial* first = level->panelUp();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isHiding());
    // The third request to hide the same panel. If each one counted, the sequence would run past
    // level 1's second panel and be reset, which the checks below rule out.
    first->hide(); // and the level fires, which hides the panel up too
    seconds(kGone);

    EXPECT_EQ(level->nextAsked, 1);
    EXPECT_EQ(level->shown, (Shown{{1, 0}, {1, 1}}));
    EXPECT_TRUE(Tutorials::tutorialIsUp()); // the second panel is up, not reset away
    ASSERT_NE(level->panelUp(), nullptr);
    EXPECT_FALSE(level->panelUp()->isHiding());
    EXPECT_EQ(level->voiceToggles, (std::vector<bool>{true, false, true}));
}

TEST_F(TutorialTest, OnlyATouchOnAVisiblePanelIsTaken)
{
    int levelTouches = 0;
    countTouchesBehind(levelTouches);
    level->startLevel(4);
    seconds(kAppeared);

    tap(kBesidePanel);
    // The listener behind got this touch, so the panel let it pass. Later, the count staying at 2
    // shows that the visible panel kept the touch for itself.
    EXPECT_EQ(levelTouches, 1);
    EXPECT_FALSE(level->panelUp()->isHiding());

    layer->setVisible(false); // the level's layer hidden: the panel with it
    tap(kOnPanel);
    EXPECT_EQ(levelTouches, 2);
    EXPECT_FALSE(level->panelUp()->isHiding());

    layer->setVisible(true);
    tap(kOnPanel);
    EXPECT_EQ(levelTouches, 2);
    EXPECT_TRUE(level->panelUp()->isHiding());
}

TEST_F(TutorialTest, APanelRemovedWhileShrinkingAsksForNothing)
{
    level->startLevel(1);
    seconds(kAppeared);
    level->panelUp()->hide();
    seconds(0.05f);
    layer->removeChildByTag(LevelStandIn::kTutorialTag); // the player left the level
    Tutorials::reset();
    // Far longer than the 0.1 s of shrink that was left, so a callback that outlived the panel
    // would have asked for the next one by now.
    seconds(1);
    EXPECT_EQ(level->nextAsked, 0);
    EXPECT_EQ(level->shown.size(), 1U);
}

TEST_F(TutorialTest, TheVoiceStartsOnlyWhenItIsOff)
{
    TutorialVoice::toggle(true); // already speaking
    sounds.clear();
    level->startLevel(5);
    seconds(kAppeared);
    EXPECT_TRUE(level->voiceToggles.empty());
    EXPECT_EQ(sounds, std::vector<int>{kOpenSound});

    TutorialVoice::reset();
    for (int line = 0; line < 5; ++line) {
        sounds.clear();
        TutorialVoice::toggle(true);
        TutorialVoice::toggle(false);
        // Each turn on plays the next of four lines and turning off plays nothing: 47, 48, 49, 50,
        // then 47 again on the fifth. The reset above makes the count start at 47.
        EXPECT_EQ(sounds, std::vector<int>{47 + line % 4}) << line;
    }
}

} // namespace
