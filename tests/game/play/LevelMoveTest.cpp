// A scripted level played through the real grid view on the phone: the sounds of a move, and what the key frames
// of the script show (text dumps of the draw list, compared with tests/fixtures/play).
#include <gtest/gtest.h>

#include <map>

#include "DrawListDump.h"
#include "LevelScreen.h"
#include "PlayStage.h"
#include "ScriptedMove.h"
#include "game/meta/HighScores.h"
#include "game/model/PointsTracker.h"
#include "tests/game/model/GridPicture.h"

namespace {

using namespace playtest;

// Every test starts from the same picture of a grid, laid out as level 1. The scripted shots build
// on one another, so their order within a test matters.
class LevelMoveTest : public PlayStage {
protected:
    void SetUp() override
    {
        PlayStage::SetUp();
        HighScores::loadData();
        level = layOutLevel(scene.get(), 1);
        level.controller->grid()->reset(gridtest::levelFromPicture(kScriptedLevel));
        // Setting up the level may itself leave calls and sounds behind; both records are emptied
        // so that tests see just what their moves cause.
        level.controller->calls.clear();
        audio->clearCalls();
        // One frame is run so that there is a draw list to dump before the first shot.
        frames(1);
    }
    void TearDown() override
    {
        // Lets go of the level while the stage is still up. The high scores are static and outlive
        // the fixture, so they are cleared as well.
        level = {};
        HighScores::clear();
        PlayStage::TearDown();
    }

    // Puts the bubble straight into its cell without a flight, so the move starts within the call
    // and times count from there.
    static bool shoot(const Shot& shot) { return BubbleGrid::stickBubble(shot.cell, shot.kind, kUp); }
    // A new dump object each time, so that textures loaded since the last one have their names.
    static std::string frame() { return DrawListDump().dump(zen::Director::shared().getDrawList()); }

    // Each effect played over the next `seconds`, with the frame it came in (0: during the call before).
    std::vector<std::pair<int, std::string>> effectsOver(float time)
    {
        std::vector<std::pair<int, std::string>> heard;
        std::size_t seen = 0;
        // playedEffects returns the whole list again on each call, so seen marks how far it has
        // been read. Sounds older than this call, unless cleared, are filed under frame 0.
        const auto collect = [&](int frameNumber) {
            const std::vector<std::string> files = playedEffects();
            for (; seen < files.size(); ++seen) {
                heard.emplace_back(frameNumber, files[seen]);
            }
        };
        collect(0);
        // At 60 frames a second, 2 s makes 120 frames; a part of a frame is dropped.
        for (int f = 1; f <= static_cast<int>(time * 60); ++f) {
            frames(1);
            collect(f);
        }
        return heard;
    }

    LevelScreen level;
};

} // namespace

TEST_F(LevelMoveTest, APopAndDropSoundsItsBumpItsPopsInTurnAndAtMostThreeDropVoices)
{
    ASSERT_FALSE(shoot(kPopAndDrop));
    const std::vector<std::pair<int, std::string>> heard = effectsOver(2);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0], (std::pair<int, std::string>{0, "SoundEffects/DivizeBumpsDivize.mp3"}));
    std::vector<std::string> voices;
    std::vector<std::string> pops;
    // Starts after the bump, which was checked above.
    for (std::size_t i = 1; i < heard.size(); ++i) {
        const auto& [at, file] = heard[i];
        if (file.find("DivizeDrop-Vox") != std::string::npos) {
            voices.push_back(file);
            EXPECT_LE(at, 30) << "a drop voice comes within half a second";
        } else {
            pops.push_back(file);
            // 0.41 s is 24.6 frames and 1.61 s is 96.6, so 24 and 98 leave a little room for
            // rounding to whole frames.
            EXPECT_GE(at, 24) << "no pinata bursts before 0.41 s";
            EXPECT_LE(at, 98) << "nor after 1.2 + 0.41 s";
        }
    }
    EXPECT_EQ(voices, (std::vector<std::string>{"SoundEffects/DivizeDrop-Vox1.mp3", "SoundEffects/DivizeDrop-Vox2.mp3",
                                                "SoundEffects/DivizeDrop-Vox3.mp3"}))
        << "five pinatas fall, three voices";
    ASSERT_EQ(pops.size(), 12u) << "ten purples, the trapped fish and the shot";
    for (std::size_t i = 0; i < pops.size(); ++i) {
        // The three burst sounds take turns, so the twelfth pop, with i = 11, plays number 3.
        EXPECT_EQ(pops[i], "SoundEffects/DivizeBurst-" + std::to_string(i % 3 + 1) + ".mp3") << i;
    }
}

TEST_F(LevelMoveTest, EachMoveCarriesOnThePopRotationWhereTheLastOneStopped)
{
    const auto pops = [](const std::vector<std::pair<int, std::string>>& heard) {
        std::vector<std::string> files;
        for (const auto& [at, file] : heard) {
            // rfind with position 0 matches only at the start of the name. The goal's burst has
            // the same prefix but is no part of the rotation.
            if (file.rfind("SoundEffects/DivizeBurst-", 0) == 0 && file != "SoundEffects/DivizeBurst-Goal.mp3") {
                files.push_back(file);
            }
        }
        return files;
    };
    std::size_t before = 0;
    for (const Shot& shot : {kPopAndDrop, kRedGoal, kBesideDoubleFish}) {
        // Without this, effectsOver would return the earlier moves' pops again and front() would
        // be the first pop of the level.
        audio->clearCalls();
        shoot(shot);
        const std::vector<std::string> heard = pops(effectsOver(2));
        ASSERT_FALSE(heard.empty());
        // before counts the pops of the earlier moves: 0 and 12 both give sound 1, and 12 + 5 = 17
        // gives sound 3.
        EXPECT_EQ(heard.front(), "SoundEffects/DivizeBurst-" + std::to_string(before % 3 + 1) + ".mp3") << before;
        before += heard.size(); // 12 pops leave the rotation at its start, the 5 of the goal move at its third
    }
}

TEST_F(LevelMoveTest, KeyFramesOfTheScriptedMoves)
{
    // The result is not needed: a mismatch is reported inside, and the test goes on so that one
    // run covers all key frames.
    expectMatchesGolden(frame(), "level-start");

    shoot(kPopAndDrop);
    // These calls are made during the shot itself, before any frame has run.
    EXPECT_EQ(level.controller->calls,
              (std::vector<std::string>{
                  "trappedFishPopped 1", "addFallingCandiedDivize PurpleTrapped 97.4,110.3",
                  "addFallingNormalDivize 125.2,110.3 Orange", "addFallingNormalDivize 153.0,110.3 Orange",
                  "addFallingNormalDivize 180.9,110.3 Orange", "addFallingNormalDivize 194.8,86.2 Orange",
                  "displayPointsFromPopping 1200 158.8,104.3", "togglePanButtonVisibility"}));
    // Half a second is after the earliest burst at 0.41 s and before the latest at 1.61 s, so the
    // dump catches the wave under way. The 2 s that follow let it finish before the next shot.
    seconds(0.5f);
    expectMatchesGolden(frame(), "level-pop-wave");
    seconds(2);

    level.controller->calls.clear();
    shoot(kRedGoal);
    seconds(0.8f);
    // Counts by prefix because the rest of each entry varies with where the candy starts.
    EXPECT_EQ(std::count_if(level.controller->calls.begin(), level.controller->calls.end(),
                            [](const std::string& call) { return call.rfind("addCandyFromPop Red", 0) == 0; }),
              3);
    expectMatchesGolden(frame(), "level-goal-burst");
    seconds(2);

    shoot(kBesideDoubleFish);
    seconds(0.3f);
    expectMatchesGolden(frame(), "level-double-fish");
}
