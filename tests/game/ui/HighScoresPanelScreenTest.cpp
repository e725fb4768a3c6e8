/*
 * Checks the friends' high score panel, first by itself and then inside two dialogs that hold it.
 * Scores go in through the static setData, one list for each level, and the panel ranks them, cuts
 * them into pages of three and decides from the login whether rows or a login button show. A swipe
 * starts a timed page turn during which further swipes are ignored, so tests that turn several
 * pages wait 0.35 s between turns. Scores must be set before the layout that should show them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/social/FacebookSharingHelper.h"
#include "game/ui/HighScoresPanel.h"
#include "tests/game/ui/LevelDialogsFixture.h"

namespace level_dialogs {
namespace {

class HighScoresPanelScreen : public LevelDialogsTest {
protected:
    zen::Ref<HighScoresPanel> makePanel()
    {
        zen::Ref<HighScoresPanel> panel = HighScoresPanel::create();
        panel->setPosition(160, 240);
        layer->addChild(panel);
        return panel;
    }

    static std::vector<std::string> rows(const HighScoresPanelSection& page)
    {
        std::vector<std::string> texts;
        for (const auto& entry : page.getEntries()) {
            texts.push_back(std::to_string(entry->getRank()) + " " + entry->getNameText() + " " +
                            entry->getScoreText());
        }
        return texts;
    }
};

TEST_F(HighScoresPanelScreen, RanksByScoreThenNameThenIdInPagesOfThree)
{
    HighScoresPanel::setData({"Zoe", "Ana", "Bo", "Ana", "Cy"}, {"500", "500", "900", "500", "100"},
                             {"z", "a2", "b", "a1", "c"}, 4);
    auto panel = makePanel();
    panel->layoutPanel(true, 4);
    ASSERT_EQ(panel->getPages().size(), 2U);
    EXPECT_EQ(rows(*panel->getPages()[0]), (std::vector<std::string>{"1 Bo 900", "2 Ana 500", "3 Ana 500"}));
    // Both Anas have 500 points and look alike in the row texts, so the order of their ids, a1
    // before a2, is checked through the entry.
    EXPECT_EQ(panel->getPages()[0]->getEntries()[1]->getUserId(), "a1");
    EXPECT_EQ(rows(*panel->getPages()[1]), (std::vector<std::string>{"4 Zoe 500", "5 Cy 100"}));
    EXPECT_EQ(panel->getIndicator()->getDots().size(), 2U);
    EXPECT_TRUE(panel->getPages()[0]->isVisible());
    EXPECT_FALSE(panel->getPages()[1]->isVisible());
}

// Thousands of friends: only the page shown and its neighbours exist; a swipe builds the next and lets the far
// ones go, and every built page still holds the right ranks.
TEST_F(HighScoresPanelScreen, OnlyThePagesAroundTheOneShownAreBuilt)
{
    std::vector<std::string> names, scores, ids;
    for (int i = 0; i < 3000; ++i) {
        names.push_back("F" + std::to_string(i));
        // 3001 is prime and i stays below it, so no two scores repeat; the first three are 0, 1917
        // and 833.
        scores.push_back(std::to_string((i * 7919) % 3001)); // scrambled, all different
        ids.push_back("f" + std::to_string(i));
    }
    HighScoresPanel::setData(names, scores, ids, 9);
    // The expected order comes from the ranking itself, so this test is about which rows land on
    // which page, not about sorting.
    const std::vector<ScoreData> ranked = HighScoresPanel::rankedScoresForLevel(9);
    auto panel = makePanel();
    panel->layoutPanel(true, 9);
    ASSERT_EQ(panel->getPages().size(), 1000U);
    // The page list has a slot for each of the 1000 pages, and a slot stays null while its page is
    // not built.
    const auto built = [&] {
        std::vector<int> pages;
        for (std::size_t p = 0; p < panel->getPages().size(); ++p) {
            if (panel->getPages()[p]) {
                pages.push_back(static_cast<int>(p));
            }
        }
        return pages;
    };
    const auto expectRanks = [&](int page) {
        SCOPED_TRACE(page);
        const auto& entries = panel->getPages()[page]->getEntries();
        ASSERT_EQ(entries.size(), 3U);
        for (std::size_t row = 0; row < 3; ++row) {
            // Page 30, row 2 is index 92 in the ranking and shows rank 93.
            const std::size_t rank = page * 3 + row;
            EXPECT_EQ(entries[row]->getRank(), static_cast<int>(rank) + 1);
            EXPECT_EQ(entries[row]->getUserId(), ranked[rank].id);
        }
    };
    EXPECT_EQ(built(), (std::vector<int>{0, 1}));
    expectRanks(0);
    expectRanks(1);
    for (int page = 1; page <= 30; ++page) {
        // The wait outlasts the page turn; without it the next swipe would be ignored and the
        // index would fall short of 30.
        panel->handleSwipe({SwipeGestureRecognizer::Left, {}, false});
        seconds(0.35f);
    }
    EXPECT_EQ(panel->getPageIndex(), 30);
    EXPECT_EQ(built(), (std::vector<int>{29, 30, 31}));
    expectRanks(29);
    expectRanks(30);
    expectRanks(31);
    EXPECT_LE(panel->getIndicator()->getDots().size(), SectionIndicator::kMaxDots);
}

TEST_F(HighScoresPanelScreen, NamesShowTheirFirstWordCutAtTenWholeCharacters)
{
    // Maximiliano has 11 characters and loses one, while Bartholome has exactly ten and stays
    // whole. In UTF-8, ten bytes of the accented name would stop at Ñandúña, three characters
    // early.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Ana Maria", "Ana"},
        {"Maximiliano", "Maximilian..."},
        {"Bartholome", "Bartholome"},
        {"Ñandúñandúñ Pérez", "Ñandúñandú..."}, // counted in characters, never cut inside one
        {"", ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(HighScoresPanelEntry::shortName(each.name), each.shown) << each.name;
    }
}

TEST_F(HighScoresPanelScreen, VisibilityFollowsTheLoginAndWhetherTheLevelHasScores)
{
    HighScoresPanel::setData({"Ana"}, {"10"}, {"a"}, 2);
    HighScoresPanel::setData({}, {}, {}, 3); // a level whose list came back empty
    auto panel = makePanel();
    struct Case {
        bool loggedIn;
        int level;
        bool shown;
        bool invitation;
    };
    // One panel goes through the cases in turn, so each layout has to replace what the last one
    // left. Logged out, the panel shows its invitation with or without scores; logged in, it hides
    // for an empty list (level 3) and for a level with no data (level 9) alike.
    const Case cases[] = {
        {false, 2, true, true},  {true, 2, true, false}, {true, 3, false, false},
        {true, 9, false, false}, {false, 9, true, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.loggedIn) + " level " + std::to_string(each.level));
        panel->layoutPanel(each.loggedIn, each.level);
        EXPECT_EQ(panel->isVisible(), each.shown);
        EXPECT_EQ(panel->getLoginButton()->isVisible(), each.invitation);
        EXPECT_EQ(panel->getIndicator()->isVisible(), each.loggedIn);
    }
    EXPECT_FALSE(panel->updateForLevel(3));
    // Neither level 3 nor level 9 has rows, so opening the session hides the panel, and closing it
    // brings the invitation back.
    panel->facebookSessionStatusUpdated("OPENED");
    EXPECT_FALSE(panel->isVisible());
    panel->facebookSessionStatusUpdated("CLOSED");
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(HighScoresPanelScreen, TheOwnRowHasNoSendButtonAndAFriendSentALifeTodayShowsTheMark)
{
    FacebookSharingHelper::updateFacebookSessionStatus("OPENED", "me", "Me");
    HighScoresPanel::setData({"Me", "Ana", "Bo"}, {"30", "20", "10"}, {"me", "a", "b"}, 5);
    auto panel = makePanel();
    panel->setGiftSentCheck([](const std::string& id) { return id == "b"; });
    panel->layoutPanel(true, 5);
    const auto& entries = panel->getPages()[0]->getEntries();
    // Rows follow the scores: the player, then Ana, who can still be sent a life, then Bo, for
    // whom the check answers true.
    const bool sendShown[] = {false, true, false};
    const bool markShown[] = {false, false, true};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i]->getUserId());
        EXPECT_EQ(entries[i]->getSendButton()->isVisible(), sendShown[i]);
        EXPECT_EQ(entries[i]->getSentMark()->isVisible(), markShown[i]);
    }
}

TEST_F(HighScoresPanelScreen, SwipesTurnPagesOneAtATimeWithinTheEnds)
{
    HighScoresPanel::setData({"A", "B", "C", "D", "E", "F", "G"}, {"7", "6", "5", "4", "3", "2", "1"},
                             {"a", "b", "c", "d", "e", "f", "g"}, 6);
    auto panel = makePanel();
    panel->layoutPanel(true, 6);
    const auto swipe = [&](int direction) { panel->handleSwipe({direction, {}, false}); };
    swipe(SwipeGestureRecognizer::Right); // already on the first page
    EXPECT_EQ(panel->getPageIndex(), 0);
    swipe(SwipeGestureRecognizer::Left);
    EXPECT_EQ(panel->getPageIndex(), 1);
    swipe(SwipeGestureRecognizer::Left); // still moving: ignored
    EXPECT_EQ(panel->getPageIndex(), 1);
    seconds(0.35f);
    EXPECT_FALSE(panel->isMoving());
    EXPECT_FALSE(panel->getPages()[0]->isVisible());
    EXPECT_FLOAT_EQ(panel->getPages()[1]->getPositionX(), 0);
    swipe(SwipeGestureRecognizer::Left);
    seconds(0.35f);
    swipe(SwipeGestureRecognizer::Left); // the last page
    EXPECT_EQ(panel->getPageIndex(), 2);
    // The refused swipe at the end starts no movement, so this one is taken at once.
    swipe(SwipeGestureRecognizer::Right);
    seconds(0.35f);
    EXPECT_EQ(panel->getPageIndex(), 1);

    panel->layoutPanel(false, 6); // logged out: no page turns
    swipe(SwipeGestureRecognizer::Left);
    EXPECT_EQ(panel->getPageIndex(), 0);
}

TEST_F(HighScoresPanelScreen, ASwipeOverThePanelInADialogTurnsItsPage)
{
    HighScoresPanel::setData({"A", "B", "C", "D"}, {"4", "3", "2", "1"}, {"a", "b", "c", "d"}, 12);
    standIn.loggedIn = true;
    auto dialog = park(ChooseBoostsDialog::create(&standIn));
    dialog->layoutDialog(12);
    dialog->presentDialog();
    seconds(kAppeared);
    HighScoresPanel* panel = dialog->getHighScoresPanel();
    // Touches are given in world coordinates, while the panel's position is in the dialog's space.
    const zen::Vec2 centre = dialog->convertToWorldSpace(panel->getPosition());
    touch(zen::TouchPhase::Began, centre + zen::Vec2(85, 0));
    touch(zen::TouchPhase::Moved, centre + zen::Vec2(30, 0));
    touch(zen::TouchPhase::Ended, centre + zen::Vec2(-10, 0));
    EXPECT_EQ(panel->getPageIndex(), 1);
    // A swipe over the boosts, above the panel, turns nothing.
    seconds(0.35f);
    // This swipe goes 90 points to the right. From page 1 it would lead back to page 0 if the
    // panel took it, and the wait above makes sure it is not ignored merely because a turn is
    // running.
    const zen::Vec2 above = centre + zen::Vec2(0, 200);
    touch(zen::TouchPhase::Began, above + zen::Vec2(-40, 0));
    touch(zen::TouchPhase::Ended, above + zen::Vec2(50, 0));
    EXPECT_EQ(panel->getPageIndex(), 1);
}

TEST_F(HighScoresPanelScreen, InADialogTheSendButtonsAreTargetsThatTellTheScene)
{
    FacebookSharingHelper::updateFacebookSessionStatus("OPENED", "me", "Me");
    HighScoresPanel::setData({"Me", "Ana"}, {"30", "20"}, {"me", "a"}, 12);
    standIn.loggedIn = true;
    auto dialog = park(LevelCompleteDialog::create(&standIn));
    dialog->layoutDialog(12);
    dialog->presentDialog();
    seconds(kAppeared);
    // Targets are numbered by rank, and Ana is second. Rank 1 is the player's own row, which has
    // no button to aim at.
    const std::optional<zen::Vec2> send = target("LevelCompleteDialog/send-2");
    ASSERT_TRUE(send);
    EXPECT_FALSE(target("LevelCompleteDialog/send-1"));
    EXPECT_FALSE(target("LevelCompleteDialog/facebookLogin"));
    tap(*send);
    EXPECT_EQ(standIn.calls, std::vector<std::string>{"showContactDialog a"});
    dialog->dismissDialog();
    // No time passes after the dismissal, so the button must stop answering at once and not when
    // the dialog has left the screen.
    tap(*send);
    EXPECT_EQ(standIn.calls.size(), 1U);
}

} // namespace
} // namespace level_dialogs
