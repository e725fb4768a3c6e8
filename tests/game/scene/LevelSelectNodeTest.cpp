/*
 * Drives a real LevelSelectNode through touches and frames and checks what it tells its delegate,
 * the audio engine and the store. Each test writes progress first (highest level, stars, lives),
 * then builds the map with makeMap(), taps or drags, and steps frames until the press and the fade
 * are over. The recorded delegate calls are compared as whole lists, so an extra call or a wrong
 * order fails as surely as a missing one. Later tests follow the band pictures through loading,
 * release and failure while the map scrolls.
 */
#include "game/scene/LevelSelectNode.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/game/scene/LevelMapTest.h"

namespace {

using zen::TouchPhase;
using zen::Vec2;

constexpr float kHeight = 480;
// With fourteen bands this is 14 * 480 = 6720 points.
constexpr float kMapHeight = LevelMapLayout::kBandCount * 480.0f;
// The map's y runs from 0 at the bottom end down to 480 - 6720 = -6240 here, so scrolling towards
// higher levels makes it smaller.
constexpr float kTopY = kHeight - kMapHeight; // the map scrolled to its top end

// What the delegate hears, in this order, once the map has faded back in.
const std::vector<std::string> kReturnCalls = {"showEconomyHUD", "showGardenHUD", "showFacebookPrompt",
                                               "showLoginStatusButton"};

// The complete call list of a departure: leaveFor(2) is "hideLoginStatusButton" followed by
// "playLevel 2". Comparing against it also proves that no dialog opened and no second level
// started.
std::vector<std::string> leaveFor(int level)
{
    return {"hideLoginStatusButton", "playLevel " + Helpers::itos(level)};
}

// Compares with the frame the shared cache holds under that name, so the frame must already be in
// the cache when a test asks.
bool shows(const zen::Sprite* face, const char* frame)
{
    return face->isFrameDisplayed(zen::SpriteFrameCache::shared().getSpriteFrameByName(frame));
}

class LevelSelectNodeTest : public LevelMapTest {};

// Band one holds levels 1 to 4, bands two to thirteen hold fifteen levels each (5 to 19, up to 170
// to 184), and band fourteen starts at 185 without a level of its own.
TEST_F(LevelSelectNodeTest, BuildsFourteenBandsOfLevelsOneTo184AndAClosingPicture)
{
    LevelSelectNode& node = makeMap();
    EXPECT_EQ(node.getContentSize(), zen::Size(320, kMapHeight));
    EXPECT_EQ(node.getOverlay()->getContentSize(), node.getContentSize());
    std::vector<int> firsts;
    for (const auto& [first, section] : node.getSections()) {
        firsts.push_back(first);
        // One-based, because the level was pushed just before. Band 1 is centred at y 240 and band
        // 14 at 6480, and the same number picks the background name, so entry 0 of that list
        // belongs to no band.
        const int band = static_cast<int>(firsts.size());
        EXPECT_EQ(section->getPosition(), Vec2(160, 480.0f * static_cast<float>(band) - 240)) << first;
        EXPECT_EQ(section->getBackgroundName(), TextureHelper::mapBackgroundFilenames()[band]);
    }
    EXPECT_EQ(firsts, (std::vector<int>{1, 5, 20, 35, 50, 65, 80, 95, 110, 125, 140, 155, 170, 185}));
    for (int level = 1; level <= 184; ++level) {
        // Has to stop the test on null, since the next line dereferences the button.
        ASSERT_NE(node.buttonForLevel(level), nullptr) << level;
        EXPECT_EQ(node.buttonForLevel(level)->getLevelNumber(), level);
    }
    // The last band has no buttons that could never open: the map ends with its closing picture.
    for (const int level : {185, 199, 200}) {
        EXPECT_EQ(node.buttonForLevel(level), nullptr) << level;
    }
    for (const auto& [first, section] : node.getSections()) {
        EXPECT_EQ(section->getClosingPicture() != nullptr, first == 185) << first;
    }
}

// Walks one full round trip: tap, fade out, show(), fade in, and a second tap that proves the map
// takes touches again.
TEST_F(LevelSelectNodeTest, ChoosingALevelFadesTheMapAwayAndShowBringsItBack)
{
    unlockUpTo(3);
    LevelSelectNode& node = makeMap();
    audio->clearCalls();
    tap(2);
    EXPECT_EQ(delegate.calls, leaveFor(2));
    EXPECT_FALSE(node.isUp());
    // The map is parked one screen width to the left while the level is played, under a fully
    // opaque overlay.
    EXPECT_EQ(node.getPositionX(), -320);
    EXPECT_EQ(node.getOverlay()->getOpacity(), 255);
    EXPECT_EQ(node.getChosenLevel(), 2);
    // The scroll position is stored on leaving, as text, so a later start can return to it.
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kLevelMapPosition), Helpers::ftos(node.getMapY()));
    EXPECT_EQ(audio->musicState(), zen::NullAudioEngine::MusicState::Stopped);

    delegate.calls.clear();
    // Position and music are back as soon as show() returns; the delegate calls and isUp() wait
    // for the fade, which ten frames cover.
    node.show();
    EXPECT_EQ(node.getPositionX(), 0);
    EXPECT_EQ(audio->currentMusic(), LevelSelectNode::kMapMusic);
    EXPECT_TRUE(delegate.calls.empty()); // not before the fade
    steps(10);
    EXPECT_EQ(delegate.calls, kReturnCalls);
    EXPECT_TRUE(node.isUp());
    EXPECT_EQ(node.getOverlay()->getOpacity(), 0);
    tap(3);
    // The count is 1 and not 2 because the recorded calls were cleared before show().
    EXPECT_EQ(delegate.levelsPlayed(), 1);
    EXPECT_EQ(delegate.calls.back(), "playLevel 3");
}

// Each row sets the highest unlocked level and the lives, then asks for one level. With highest 3,
// level 3 opens, level 4 gets the locked dialog with false, and anything above 184 gets it with
// true whatever the stored highest says.
TEST_F(LevelSelectNodeTest, WhatATapOnALevelLeadsTo)
{
    struct Case {
        const char* name;
        int highest;
        int lives;
        int level;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"an open level", 3, 5, 3, leaveFor(3)},
        {"an open level without lives", 3, 0, 3, {"tryToPlayLevelWithZeroEnergyFromLevelSelect"}},
        {"the level after the next one", 3, 5, 4, {"showLevelLockedDialog false"}},
        {"the last level", 184, 1, 184, leaveFor(184)},
        {"past the last level", 184, 5, 185, {"showLevelLockedDialog true"}},
        // A coupon or the cloud may say more than there is; it never opens what is not a level.
        {"past the last level with a highest of 200", 200, 5, 186, {"showLevelLockedDialog true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlockUpTo(c.highest);
        setLives(c.lives);
        delegate.calls.clear();
        // Brings the level onto the screen first, because a tap lands at the button's place on
        // screen.
        makeMap().scrollToLevel(c.level);
        // Past the last level the map has no button: only a stale caller could still ask for one.
        if (c.level > 184) {
            map->levelSelected(c.level);
        } else {
            tap(c.level);
        }
        EXPECT_EQ(delegate.calls, c.calls);
        // A refused request leaves the map up; only a started level takes it away.
        EXPECT_EQ(map->isUp(), delegate.levelsPlayed() == 0);
    }
}

// With highest 6, level 6 is the next one to play: open, without stars, breathing and marked.
// Level 7 is the first locked one.
TEST_F(LevelSelectNodeTest, ButtonsShowLocksStarsAndTheNextLevel)
{
    unlockUpTo(6);
    setStars(2, 3);
    setStars(3, 1);
    setStars(9, 2); // not won yet as far as the map knows: locked levels show no stars
    struct Case {
        int level;
        bool locked;
        const char* frame;
        int stars;
        bool breathing;
    };
    const Case cases[] = {
        {1, false, LevelSelectButton::kOpenFrame, 0, false},    {2, false, LevelSelectButton::kStarredFrame, 3, false},
        {3, false, LevelSelectButton::kStarredFrame, 1, false}, {6, false, LevelSelectButton::kOpenFrame, 0, true},
        {7, true, LevelSelectButton::kLockedFrame, 0, false},   {9, true, LevelSelectButton::kLockedFrame, 0, false},
    };
    makeMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelSelectButton* button = map->buttonForLevel(c.level);
        EXPECT_EQ(button->isLocked(), c.locked);
        EXPECT_TRUE(shows(button->getFace(), c.frame));
        EXPECT_EQ(button->getStarCount(), c.stars);
        for (int star = 0; star < 3; ++star) {
            // Stars fill from index 0, so level 3 with one star shows star 0 and hides stars 1 and
            // 2.
            EXPECT_EQ(button->getStar(star)->isVisible(), star < c.stars) << "star " << star;
        }
        EXPECT_EQ(button->isBreathing(), c.breathing);
        EXPECT_EQ(button->isMarked(), c.breathing) << "the marker stands on the next level only";
        EXPECT_EQ(button->getLabel()->getString(), Helpers::itos(c.level));
        EXPECT_EQ(button->getLabel()->getColor(), c.locked ? zen::Color3B(238, 238, 238) : zen::Color3B(255, 255, 255));
    }
    // The next level breathes deeply enough to see: out to 1.1 and back within a second, a quarter of a breath
    // moving its edge by pixels, its marker bobbing over it.
    float largest = 1;
    std::vector<float> scales;
    const float markerY = map->buttonForLevel(6)->getMarker()->getPositionY();
    float markerHighest = markerY;
    // Sixty frames are one second, a whole breath. The scales are kept so that two moments of it
    // can be compared.
    for (int i = 0; i < 60; ++i) {
        frame();
        scales.push_back(map->buttonForLevel(6)->getFace()->getScale());
        largest = std::max(largest, scales.back());
        markerHighest = std::max(markerHighest, map->buttonForLevel(6)->getMarker()->getPositionY());
    }
    // The tolerance is there because frames sample the curve and may miss its exact peak.
    EXPECT_NEAR(largest, 1.1f, 0.002f);
    // Fifteen frames apart is a quarter of a second, a quarter of the breath.
    EXPECT_GT(std::fabs(scales[15] - scales[0]), 0.03f);
    EXPECT_GT(markerHighest, markerY);
    // Level 5 is open but not the next one, so its scale must not have been touched at all; hence
    // the exact comparison.
    EXPECT_EQ(map->buttonForLevel(5)->getFace()->getScale(), 1.0f);
}

// A stored highest of 200 is treated as 184: the last level becomes the next one to play and
// breathes, and no buttons appear above it.
TEST_F(LevelSelectNodeTest, AHighestLevelPastTheLastNeverOpensTheButtonsAbove184)
{
    unlockUpTo(200);
    makeMap();
    EXPECT_FALSE(map->buttonForLevel(184)->isLocked());
    EXPECT_TRUE(map->buttonForLevel(184)->isBreathing());
    for (int level = 185; level <= 199; ++level) {
        EXPECT_EQ(map->buttonForLevel(level), nullptr) << level;
    }
}

// A tap is judged from where the touch began: a slow drag of small moves is a scroll, however small each move.
TEST_F(LevelSelectNodeTest, ATouchThatTravelsMoreThanFivePercentOfTheHeightScrollsInsteadOfTapping)
{
    // The limit is 5 % of 480, which is 24 points, measured from where the touch began.
    struct Case {
        const char* name;
        std::vector<float> moves; // fractions of the visible height, one per frame
        bool starts;
    };
    // One move of -0.04 is 19.2 points and still a tap; -0.06 is 28.8 and a scroll. Ten moves of
    // 4.8 points add up to 48. "Away and back" ends where it began but was 28.8 points away on the
    // way, and that is enough to lose the tap.
    const Case cases[] = {
        {"still", {}, true},
        {"one move within 5 %", {-0.04f}, true},
        {"one move past 5 %", {-0.06f}, false},
        {"a slow drag of small moves", std::vector<float>(10, -0.01f), false},
        {"away and back", {-0.02f, -0.02f, -0.02f, 0.02f, 0.02f, 0.02f}, false},
    };
    unlockUpTo(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.calls.clear();
        makeMap().scrollToLevel(30);
        const float startY = map->getMapY();
        Vec2 at = centreOf(30);
        touch(TouchPhase::Began, at);
        for (float move : c.moves) {
            // A negative fraction moves the finger down the screen, which pulls higher levels into
            // view.
            at.y += move * kHeight;
            touch(TouchPhase::Moved, at);
        }
        touch(TouchPhase::Ended, at);
        // Read before any further frames, because the map can go on moving by itself after the
        // release.
        const float releasedY = map->getMapY();
        // Long enough for a press and the fade to finish, so a wrongly accepted tap would show up
        // in the calls.
        steps(20);
        EXPECT_EQ(delegate.calls, c.starts ? leaveFor(30) : std::vector<std::string>{});
        // The net way of the finger: -28.8 points for the single long move, about 0 for "away and
        // back".
        float travelled = 0;
        for (float move : c.moves) {
            travelled += move * kHeight;
        }
        if (!c.starts) {
            EXPECT_NEAR(releasedY, startY + travelled, 1e-3f); // the map went with the finger
        }
    }
}

// Sideways movement leaves the map where it is, so here the place and the kind of the release
// decide: 10 points aside is still on the button, 60 is off it, and a cancelled touch starts
// nothing even at the centre.
TEST_F(LevelSelectNodeTest, ATouchThatEndsOffTheButtonOrIsCancelledStartsNothing)
{
    struct Case {
        const char* name;
        float slide; // sideways, points
        TouchPhase end;
        bool starts;
    };
    const Case cases[] = {
        {"released on the button", 10, TouchPhase::Ended, true},
        {"slid sideways off the button", 60, TouchPhase::Ended, false},
        {"taken away by the system", 0, TouchPhase::Cancelled, false},
    };
    unlockUpTo(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.calls.clear();
        makeMap().scrollToLevel(30);
        const Vec2 at = centreOf(30);
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Moved, at + Vec2(c.slide, 0));
        touch(c.end, at + Vec2(c.slide, 0));
        steps(20);
        EXPECT_EQ(delegate.calls, c.starts ? leaveFor(30) : std::vector<std::string>{});
    }
}

// Leaving has two stages, the press of the button and the fade of the map. Two frames after the
// release fall into the first, eleven into the second, and a further tap must be ignored in both.
TEST_F(LevelSelectNodeTest, OnceALevelIsChosenNoOtherTapStartsAnything)
{
    struct Case {
        const char* name;
        int framesBetween; // from the first tap's release to the second tap's press
        int secondLevel;
    };
    const Case cases[] = {
        {"the same button during its press", 2, 30},     {"another button during the first one's press", 2, 31},
        {"the same button while the map fades", 11, 30}, {"another button while the map fades", 11, 31},
        {"a locked button while the map fades", 11, 41},
    };
    unlockUpTo(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.calls.clear();
        makeMap().scrollToLevel(30);
        const Vec2 first = centreOf(30);
        // Both places are read before the first tap, while the map still stands on the screen.
        const Vec2 second = centreOf(c.secondLevel);
        touch(TouchPhase::Began, first);
        touch(TouchPhase::Ended, first);
        steps(c.framesBetween);
        touch(TouchPhase::Began, second);
        touch(TouchPhase::Ended, second);
        steps(30);
        // For the locked level 41 this also means that no locked dialog opens during the fade.
        EXPECT_EQ(delegate.calls, leaveFor(30));
    }
}

// The first touch on a coasting map is spent on stopping it. The same touch repeated on the
// resting map plays a level, which proves that the point really was on a button.
TEST_F(LevelSelectNodeTest, ATapThatStopsAFastMapOnlyStopsIt)
{
    // With all levels open, it does not matter which button the first target turns out to be.
    unlockUpTo(184);
    makeMap().scrollToLevel(60);
    drag({160, 300}, 6, -40);
    frame();
    // Makes sure the map is really coasting; otherwise the first tap would rightly start a level.
    ASSERT_LT(map->getVelocity(), -10.0f);
    std::vector<ScriptTarget> targets;
    map->appendScriptTargets(targets);
    ASSERT_FALSE(targets.empty());
    const Vec2 at = targets.front().centre;
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
    steps(20);
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(map->getVelocity(), 0);
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
    steps(20);
    EXPECT_EQ(delegate.levelsPlayed(), 1);
}

// One drag goes over the screen area the map has left and one over its parking place, 320 points
// to the left. Neither may scroll it or add a call.
TEST_F(LevelSelectNodeTest, WhileAwayForALevelTheMapTakesNoTouches)
{
    unlockUpTo(3);
    makeMap();
    tap(2);
    const float y = map->getMapY();
    drag({100, 300}, 8, -20);
    drag({-160, 300}, 8, -20); // where the map now stands
    steps(30);
    EXPECT_EQ(map->getMapY(), y);
    EXPECT_EQ(delegate.calls, leaveFor(2));
}

// playLevelOne() leaves at once, without frames and without a fade: the overlay stays at opacity
// 0, where a tapped level leaves it at 255. show() must still bring the map back from that state.
TEST_F(LevelSelectNodeTest, TheFirstRunGoesStraightIntoLevelOne)
{
    LevelSelectNode& node = makeMap();
    node.playLevelOne();
    EXPECT_EQ(delegate.calls, leaveFor(1));
    EXPECT_FALSE(node.isUp());
    EXPECT_EQ(node.getOverlay()->getOpacity(), 0);
    node.show();
    steps(10);
    EXPECT_TRUE(node.isUp());
}

// A chain of NEXT plays on past the screen: the map comes back at the next level to play and keeps that place;
// a replay of a level near the next one leaves the map where the player left it.
TEST_F(LevelSelectNodeTest, ComingBackScrollsToTheNextLevelWhenItIsOutOfView)
{
    // The level tapped, the next level to play on return, and whether the map has to move to show
    // it.
    struct Case {
        int tapped;
        int nextAfter;
        bool scrolls;
    };
    // From 20 to 30 the next level is out of view, so the map scrolls. From 20 to 21 it is still
    // visible. In the last row level 25 is replayed while 21 is the next level, and the map stays.
    for (const Case& c : {Case{20, 30, true}, Case{20, 21, false}, Case{25, 21, false}}) {
        SCOPED_TRACE(c.nextAfter);
        // The tapped level must be open, so the third row unlocks up to 25 here and sets the
        // highest back to 21 before the return.
        unlockUpTo(std::max(c.tapped, 21));
        LevelSelectNode& node = makeMap();
        node.scrollToLevel(c.tapped);
        tap(c.tapped);
        // Taken while the level is played, so any scrolling done by show() is measured against it.
        const float left = node.getMapY();
        unlockUpTo(c.nextAfter);
        node.show();
        steps(10);
        if (c.scrolls) {
            EXPECT_NEAR(centreOf(c.nextAfter).y, kHeight / 2, 1e-3f);
            // The new place is stored as well, not just the one saved on leaving.
            EXPECT_EQ(PersistHelper::getData(PersistKeys::kLevelMapPosition), Helpers::ftos(node.getMapY()));
        } else {
            EXPECT_EQ(node.getMapY(), left);
        }
    }
}

// Coming back from a won level shows its stars and the new next level at once, not at the next refresh.
TEST_F(LevelSelectNodeTest, ComingBackAfterAWinShowsTheNewStarsAndTheNewNextLevelAtOnce)
{
    unlockUpTo(20);
    makeMap().scrollToLevel(20);
    tap(20);
    ASSERT_EQ(delegate.calls, leaveFor(20));
    setStars(20, 2);
    unlockUpTo(21);
    // The flag is static, so progress code can raise it without having a map at hand.
    LevelSelectNode::setNeedsUpdate();
    // No frame runs between show() and the checks, so the refresh has to happen inside the call.
    map->show();
    EXPECT_EQ(map->buttonForLevel(20)->getStarCount(), 2);
    EXPECT_FALSE(map->buttonForLevel(20)->isBreathing());
    EXPECT_FALSE(map->buttonForLevel(21)->isLocked());
    EXPECT_TRUE(map->buttonForLevel(21)->isBreathing());
}

// Levels 3, 10 and 20 lie in the first three bands, so the frames in which their stars appear
// reveal the pace of the refresh.
TEST_F(LevelSelectNodeTest, WhileUpTheMapRefreshesWithinTwoSecondsBandByBand)
{
    unlockUpTo(19);
    makeMap().scrollToLevel(20);
    // A win that opens level 21, arriving while the map is up (a cloud update, a coupon).
    setStars(3, 1);
    setStars(10, 2);
    setStars(20, 3);
    unlockUpTo(21);
    LevelSelectNode::setNeedsUpdate();
    std::map<int, int> refreshedAt; // level -> frame its new stars showed
    // Gives up after 180 frames, three seconds; the size check below then reports what is missing.
    for (int f = 1; f <= 180 && refreshedAt.size() < 3; ++f) {
        frame();
        for (int level : {3, 10, 20}) {
            if (!refreshedAt.count(level) && map->buttonForLevel(level)->getStarCount() > 0) {
                refreshedAt[level] = f;
            }
        }
    }
    ASSERT_EQ(refreshedAt.size(), 3u);
    // Two seconds are 120 frames and three bands at about 6 frames each add 18, which makes 138
    // and leaves a little room.
    EXPECT_LE(refreshedAt[20], 145); // 2 s and three bands
    EXPECT_NEAR(refreshedAt[10] - refreshedAt[3], 6, 1);
    EXPECT_NEAR(refreshedAt[20] - refreshedAt[10], 6, 1);
    EXPECT_TRUE(map->buttonForLevel(21)->isBreathing());
    EXPECT_FALSE(map->buttonForLevel(22)->isBreathing());
    // The flag is lowered once the bands have been refreshed, so the same change is not worked
    // through again.
    EXPECT_FALSE(LevelSelectNode::getNeedsUpdate());
}

// Five seconds pass, well beyond the two-second wait, and the buttons stay as they were. The flag
// stays raised, so the change is not lost for the return.
TEST_F(LevelSelectNodeTest, NoRefreshWhileALevelIsPlayed)
{
    unlockUpTo(20);
    makeMap().scrollToLevel(20);
    tap(20);
    unlockUpTo(21);
    LevelSelectNode::setNeedsUpdate();
    steps(300);
    EXPECT_TRUE(map->buttonForLevel(21)->isLocked());
    EXPECT_TRUE(LevelSelectNode::getNeedsUpdate());
}

TEST_F(LevelSelectNodeTest, TheMapReturnsWhereThePlayerLeftItOrToTheNextLevel)
{
    unlockUpTo(30);
    struct Case {
        const char* stored;
        float y; // NAN: the next level to play in the middle of the screen
    };
    // Empty text and text that gives no finite number fall back to the next level, 30. Finite
    // numbers are clamped to the map: -99999 becomes -6240 and 50 becomes 0.
    const Case cases[] = {
        {"", NAN},    {"-1234.5", -1234.5f}, {"abc", NAN}, {"nan", NAN},
        {"inf", NAN}, {"-99999", kTopY},     {"50", 0},    {"-6240", kTopY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PersistHelper::persistData(PersistKeys::kLevelMapPosition, c.stored);
        makeMap();
        // NAN does not compare equal to itself, so the marker has to be tested with isnan.
        if (std::isnan(c.y)) {
            EXPECT_NEAR(centreOf(30).y, kHeight / 2, 1e-3f);
        } else {
            EXPECT_EQ(map->getMapY(), c.y);
        }
    }
    // A tap keeps the position for the next start, six digits as the game has always stored it.
    makeMap().scrollToLevel(25);
    tap(25);
    const float left = map->getMapY();
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kLevelMapPosition), Helpers::ftos(left));
    makeMap();
    // Not an exact comparison, because the stored text keeps fewer digits than the float had.
    EXPECT_NEAR(map->getMapY(), left, 0.01f);
}

// Scrolling the whole map by touch, bottom to top: each frame holds at most four band pictures, only those
// near the screen, and every band on screen shows its picture.
TEST_F(LevelSelectNodeTest, BandPicturesAreResidentOnlyNearTheScreenWhileScrollingTheWholeMap)
{
    // At a fixed width of 320 points these screens are 480, 568 and about 427 points high, so the
    // number of bands in view differs.
    const zen::Size screens[] = {{640, 960}, {640, 1136}, {768, 1024}};
    for (const zen::Size screen : screens) {
        SCOPED_TRACE(screen.height);
        zen::Director::shared().getView()->setFrameSize(screen);
        zen::Director::shared().getView()->setDesignResolutionSize(320, 480, zen::ResolutionPolicy::FixedWidth);
        const float height = zen::Director::shared().getVisibleSize().height;
        makeMap();
        frame();
        float lastY = map->getMapY();
        int checked = 0;
        // Runs one frame and then examines the residency, so calling it once per step leaves no
        // frame unexamined. A failing ASSERT_LE returns from this lambda alone; the scrolling
        // around it goes on.
        auto check = [&] {
            frame();
            ++checked;
            // The map coordinate at the lower edge of the screen.
            const float bottom = -map->getMapY();
            // Pictures may be chosen for the position before this frame's movement, so the limits
            // give way by that movement and one point.
            const float slack = std::fabs(map->getMapY() - lastY) + 1;
            lastY = map->getMapY();
            const std::vector<int> resident = residentBands();
            ASSERT_LE(resident.size(), 4u) << "at " << bottom;
            for (int band : resident) {
                const float centre = 480.0f * static_cast<float>(band) - 240;
                // A band may be resident while its centre is within 1.2 * 480 = 576 points of the
                // screen. At the bottom of the map with a height of 480 the limit is 1056: bands 1
                // and 2 (centres 240 and 720) qualify, band 3 at 1200 does not.
                EXPECT_LE(centre - 1.2f * 480 - slack, bottom + height) << "band " << band << " at " << bottom;
                EXPECT_GE(centre + 1.2f * 480 + slack, bottom) << "band " << band << " at " << bottom;
            }
            for (const auto& [first, section] : map->getSections()) {
                const float centre = section->getPositionY();
                // True if any part of the band, which reaches 240 points either way from its
                // centre, is on the screen.
                if (centre + 240 > bottom && centre - 240 < bottom + height) {
                    EXPECT_TRUE(section->isBackgroundLoaded()) << "band of " << first << " at " << bottom;
                }
            }
        };
        const float topY = height - kMapHeight;
        // The bound of 3000 frames ends the loop if the map stops making progress; the position
        // check after it then fails.
        while (map->getMapY() > topY && checked < 3000) {
            // Starting at 80 % of the height leaves room for twelve moves of 25 points: on the
            // lowest screen the finger goes from about 341 to 41.
            const Vec2 from{160, height * 0.8f};
            zen::Director::shared().getInputQueue().pushTouch(TouchPhase::Began, 1, from);
            check();
            Vec2 at = from;
            for (int i = 0; i < 12; ++i) {
                at.y -= 25;
                zen::Director::shared().getInputQueue().pushTouch(TouchPhase::Moved, 1, at);
                check();
            }
            zen::Director::shared().getInputQueue().pushTouch(TouchPhase::Ended, 1, at);
            // Lets the map coast and slow down before the next flick.
            for (int i = 0; i < 90; ++i) {
                check();
            }
        }
        // Lets the map settle at its end, so that the position can be compared exactly.
        for (int i = 0; i < 200; ++i) {
            check();
        }
        EXPECT_EQ(map->getMapY(), topY);
        const std::vector<int> resident = residentBands();
        EXPECT_NE(std::find(resident.begin(), resident.end(), 14), resident.end());
        EXPECT_EQ(std::find(resident.begin(), resident.end(), 1), resident.end());
        // The closing band has no buttons but is still found by a level number inside it.
        EXPECT_TRUE(map->sectionForLevel(190)->isVisible());
        EXPECT_FALSE(map->buttonForLevel(1)->getParent()->isVisible());
    }
}

// Pictures arrive in a later frame than the one that asks for them, so a band can be far away
// again by then. Such a picture must not stay resident.
TEST_F(LevelSelectNodeTest, APictureThatArrivesAfterItsBandWentFarLeavesTheCacheAtOnce)
{
    makeMap();
    frame();
    ASSERT_EQ(residentBands(), (std::vector<int>{1, 2}));
    map->scrollToLevel(100); // asks for the bands around 100 ...
    map->scrollToLevel(1);   // ... which are far again before their pictures arrive
    steps(3);
    EXPECT_EQ(residentBands(), (std::vector<int>{1, 2}));
    for (const auto& [first, section] : map->getSections()) {
        // The sections starting at 1 and 5 are the two bands near the bottom.
        EXPECT_EQ(section->isBackgroundLoaded(), first < 20) << first;
        EXPECT_FALSE(section->isBackgroundLoading()) << first;
    }
    // Dropping the late picture must not bar the band from loading when it comes near again.
    map->scrollToLevel(100);
    steps(2);
    EXPECT_TRUE(map->sectionForLevel(100)->isBackgroundLoaded());
}

TEST_F(LevelSelectNodeTest, ABandWhosePictureFailsStaysPlainAndIsNotAskedForAgain)
{
    // Removed before the map exists, because the second band is among the first to be asked for.
    std::filesystem::remove(scratch.path("art/backgroundMap02.jpg"));
    zen::testing::LogCapture log;
    makeMap();
    steps(2);
    const LevelMapSection* band = map->sectionForLevel(5);
    EXPECT_FALSE(band->isBackgroundLoaded());
    EXPECT_TRUE(band->getChildByTag(LevelMapSection::kPictureTag) == nullptr);
    auto mentions = [&log] {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [](const std::string& line) { return line.find("backgroundMap02") != std::string::npos; });
    };
    const auto afterFirstTry = mentions();
    // Without at least one mention, the comparison further down would hold as 0 == 0 and prove
    // nothing.
    EXPECT_GT(afterFirstTry, 0);
    // Going far away and coming back is what makes a band ask for its picture again; the unchanged
    // count shows that the failure is remembered.
    map->scrollToLevel(150);
    steps(2);
    map->scrollToLevel(5);
    steps(2);
    EXPECT_EQ(mentions(), afterFirstTry);
    EXPECT_TRUE(map->sectionForLevel(20)->isBackgroundLoaded()); // the neighbours are unharmed
}

TEST_F(LevelSelectNodeTest, BandPicturesMeetWithoutGapOrOverlap)
{
    makeMap().scrollToLevel(60);
    steps(2);
    float previousTop = NAN;
    for (const auto& [first, section] : map->getSections()) {
        const auto* picture = section->getChildByTag<zen::Sprite>(LevelMapSection::kPictureTag);
        if (!picture) {
            // A band without a picture breaks the chain, so the next picture is not compared with
            // one that is not its neighbour.
            previousTop = NAN;
            continue;
        }
        // The picture's box is relative to its section; neighbours can be compared only in the
        // map's own coordinates.
        const zen::Rect box = section->getNodeToParentTransform().applyToRect(picture->getBoundingBox());
        EXPECT_EQ(box.size, zen::Size(320, 480)) << first;
        EXPECT_EQ(box.minX(), 0) << first;
        if (!std::isnan(previousTop)) {
            EXPECT_EQ(box.minY(), previousTop) << first;
        }
        previousTop = box.maxY();
    }
}

// Targets describe what a scripted player could tap now: buttons on the screen, each with its
// centre and facts. Level 20 is too far up to be listed.
TEST_F(LevelSelectNodeTest, ScriptTargetsAreTheButtonsOnScreenWhileTheMapTakesTaps)
{
    unlockUpTo(3);
    setStars(1, 2);
    makeMap();
    std::vector<ScriptTarget> targets;
    map->appendScriptTargets(targets);
    std::map<std::string, ScriptTarget> byId;
    for (const ScriptTarget& target : targets) {
        EXPECT_TRUE(zen::Rect(0, 0, 320, kHeight).containsPoint(target.centre)) << target.id;
        byId[target.id] = target;
    }
    // Checked first, because operator[] below would quietly insert an empty target for a missing
    // id.
    ASSERT_TRUE(byId.count("level-1") && byId.count("level-4") && byId.count("level-5"));
    EXPECT_FALSE(byId.count("level-20"));
    using Facts = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(byId["level-1"].facts, (Facts{{"locked", "false"}, {"stars", "2"}}));
    EXPECT_EQ(byId["level-4"].facts, (Facts{{"locked", "true"}, {"stars", "0"}}));
    EXPECT_EQ(byId["level-2"].centre, centreOf(2));

    // The driver taps a target at its centre, as a finger would.
    touch(TouchPhase::Began, byId["level-2"].centre);
    touch(TouchPhase::Ended, byId["level-2"].centre);
    steps(20);
    EXPECT_EQ(delegate.calls, leaveFor(2));
    // appendScriptTargets() adds to the vector, so the old entries must go before checking that a
    // departed map adds none.
    targets.clear();
    map->appendScriptTargets(targets);
    EXPECT_TRUE(targets.empty());
}

TEST_F(LevelSelectNodeTest, TheMapMusicFollowsTheMusicPreference)
{
    // A missing preference counts as on; "0" turns the music off.
    const std::pair<const char*, bool> cases[] = {{"", true}, {"1", true}, {"0", false}};
    for (const auto& [stored, plays] : cases) {
        SCOPED_TRACE(stored);
        PersistHelper::persistData(PersistKeys::kMusicOn, stored);
        audio->clearCalls();
        makeMap().startMapMusic();
        // One entry in the whole list means that building the map and starting its music ask for
        // playback once between them.
        EXPECT_EQ(audio->calls(), plays ? std::vector<std::string>{"playBackgroundMusic Music/DivizeMap.mp3 loop"}
                                        : std::vector<std::string>{});
    }
}

} // namespace
