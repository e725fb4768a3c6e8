/*
 * Checks which levels have tutorial panels, how many panels a level gives in a row, and what a
 * panel lays out. The level number, the sequence number and the "up" flag are static state in
 * Tutorials that one call leaves for the next, so the sequence tests ask haveTutorial before
 * getTutorial and use reset to start again. The content tests go round that state: they create a
 * Tutorial themselves and hand layoutFor a level and a sequence.
 */
#include "game/play/Tutorials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/engine/base/LogCapture.h"
#include "tests/game/play/TutorialFixture.h"

namespace {

using tutorial_testing::TutorialTest;

TEST_F(TutorialTest, OnlyTheThirteenTutorialLevelsHavePanels)
{
    const int withPanels[] = {1, 2, 3, 4, 5, 6, 7, 12, 13, 15, 18, 25, 31};
    EXPECT_FALSE(Tutorials::tutorialIsUp());
    // No panel is taken in this loop, so the answers have to depend on the level alone. Level 0
    // lies below the first level and must give false as well.
    for (int levelNumber = 0; levelNumber <= 184; ++levelNumber) {
        const bool expected =
            std::find(std::begin(withPanels), std::end(withPanels), levelNumber) != std::end(withPanels);
        EXPECT_EQ(Tutorials::haveTutorial(levelNumber), expected) << levelNumber;
    }
}

TEST_F(TutorialTest, LevelsOneAndTwoHaveASecondPanelAndTheOthersOne)
{
    struct Case {
        int level;
        int panels;
    };
    const Case cases[] = {{1, 2}, {2, 2}, {3, 1}, {6, 1}, {31, 1}, {8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The previous case leaves its level and sequence behind, and these would decide what
        // haveTutorial answers for the next level.
        Tutorials::reset();
        int made = 0;
        // The limit of 5 ends the loop if haveTutorial never turns false; made would then be 5,
        // which matches no case.
        while (Tutorials::haveTutorial(c.level) && made < 5) {
            zen::Ref<Tutorial> panel = Tutorials::getTutorial(c.level);
            EXPECT_EQ(Tutorials::getLevelNumber(), c.level);
            // made is raised only after these checks, so it doubles as the expected zero-based
            // sequence. Level 1 gives 0, then 1, and leaves made at 2.
            EXPECT_EQ(Tutorials::getSequenceNumber(), made);
            EXPECT_TRUE(Tutorials::tutorialIsUp());
            ++made;
        }
        EXPECT_EQ(made, c.panels);
        Tutorials::reset();
        EXPECT_FALSE(Tutorials::tutorialIsUp());
        EXPECT_EQ(Tutorials::haveTutorial(c.level), c.panels > 0); // reset starts the level over
    }
}

TEST_F(TutorialTest, AFirstPanelUpGivesNoSecondPanelToAnotherLevel)
{
    Tutorials::getTutorial(1);
    EXPECT_FALSE(Tutorials::haveTutorial(5));
    // Level 1 is still on offer because only its sequence 0 has been taken.
    EXPECT_TRUE(Tutorials::haveTutorial(1));
    // Asked anyway, another level starts its own sequence.
    Tutorials::getTutorial(5);
    EXPECT_EQ(Tutorials::getLevelNumber(), 5);
    EXPECT_EQ(Tutorials::getSequenceNumber(), 0);
}

TEST_F(TutorialTest, EachPanelShowsItsPictureTextAndFace)
{
    struct Case {
        int level, sequence;
        const char* picture;
        const char* text;
        Tutorial::FishIcon face;
        const char* sheet;
    };
    const Case cases[] = {
        {1, 0, "tutorial1A.png", "Touch where you want to go", Tutorial::Normal, "tutorialPanels-1.plist"},
        {1, 1, "tutorial1B.png", "Free all Candies to win", Tutorial::Normal, "tutorialPanels-1.plist"},
        {2, 0, "tutorial2A.png", "Match same Piñatas to pop!", Tutorial::Angry, "tutorialPanels-1.plist"},
        {2, 1, "tutorial2B.png", "Use less shots: get more stars", Tutorial::Normal, "tutorialPanels-1.plist"},
        {3, 0, "tutorial3.png", "Need two or more to pop!", Tutorial::Angry, "tutorialPanels-1.plist"},
        {4, 0, "tutorial4.png", "Swap for a better color!", Tutorial::Normal, "tutorialPanels-1.plist"},
        {5, 0, "tutorial5.png", "Pop above to drop below!", Tutorial::Angry, "tutorialPanels-1.plist"},
        {6, 0, "tutorial6.png", "Bounce to reach more", Tutorial::Normal, "tutorialPanels-1.plist"},
        {7, 0, "tutorial7.png", "Hold down to see above", Tutorial::Normal, "tutorialPanels-2.plist"},
        {12, 0, "tutorial12.png", "Tap to swap in", Tutorial::Normal, "tutorialPanels-2.plist"},
        {13, 0, "tutorial13.png", "No Pop Piñata won't pop", Tutorial::Angry, "tutorialPanels-2.plist"},
        {15, 0, "tutorial15.png", "Conie slashes through!", Tutorial::Angry, "tutorialPanels-2.plist"},
        {18, 0, "tutorial18.png", "Karl Boom explodes!", Tutorial::Angry, "tutorialPanels-2.plist"},
        {25, 0, "tutorial25.png", "Candied Piñatas give extra ammo!", Tutorial::Normal, "tutorialPanels-2.plist"},
        {31, 0, "tutorial31.png", "Double Piñata zaps the row!", Tutorial::Angry, "tutorialPanels-2.plist"},
    };
    zen::SpriteFrameCache& frames = zen::SpriteFrameCache::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.sequence));
        // The sheet depends on the level and not on the sequence: levels up to 6 use the first
        // sheet, and the cases from 7 on use the second.
        EXPECT_EQ(Tutorial::getPictureSheet(c.level), c.sheet);
        auto panel = Tutorial::create();
        panel->layoutFor(c.level, c.sequence);
        EXPECT_EQ(panel->getTextLabel()->getString(), c.text);
        EXPECT_TRUE(panel->getPicture()->isVisible());
        EXPECT_TRUE(panel->getPicture()->isFrameDisplayed(frames.getSpriteFrameByName(c.picture)));
        // The face is checked in two steps, first the icon chosen for the panel and then the frame
        // the sprite shows, so a failure tells a wrong choice from a wrong drawing.
        EXPECT_EQ(Tutorial::getFishIcon(c.level, c.sequence), c.face);
        EXPECT_TRUE(panel->getFace()->isVisible());
        EXPECT_TRUE(
            panel->getFace()->isFrameDisplayed(frames.getSpriteFrameByName(Tutorial::getFishSpriteName(c.face))));
    }
    EXPECT_EQ(Tutorial::getFishSpriteName(Tutorial::NoFish), "");
}

TEST_F(TutorialTest, ALevelWithoutAPanelLaysOutEmptyWithALogLine)
{
    // The capture has to exist before layoutFor runs, or the warning would be written with nothing
    // listening.
    zen::testing::LogCapture log(zen::LogLevel::Warning);
    auto panel = Tutorial::create();
    panel->layoutFor(8, 0);
    EXPECT_TRUE(log.contains("level 8"));
    EXPECT_EQ(Tutorial::getOverlay(8, 0), "");
    // Level 3 does have a panel, but only at sequence 0, so here it is the sequence that finds
    // nothing.
    EXPECT_EQ(Tutorial::getFishIcon(3, 1), Tutorial::NoFish);
    EXPECT_EQ(panel->getTextLabel()->getString(), "");
    EXPECT_FALSE(panel->getPicture()->isVisible());
    EXPECT_FALSE(panel->getFace()->isVisible());
}

} // namespace
