/*
 * Drives a StarMeter in a running scene with points and checks its fill, its rows of shines and
 * its particle bursts. The set-up loads a small threshold table of its own and resets the meter to
 * level 1, where 1000 points make a full bar. From then on points go to PointsTracker alone, and
 * the meter has to follow them without being called. The fixture finds bursts by type among the
 * meter's children. The tables and the points are shared by the whole program, so tear-down clears
 * the tables after letting the meter go.
 */
#include "game/play/StarMeter.h"

#include <gtest/gtest.h>

#include "PlayStage.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/ParticleSystem.h"
#include "game/meta/HighScores.h"
#include "game/meta/RemoteData.h"
#include "game/model/PointsTracker.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/ScratchFolder.h"

namespace {

using namespace playtest;

// Level 1 needs 1000 points for three stars; level 2 lists one threshold; level 3 a zero; level 4 a negative one.
constexpr const char* kThresholds = R"(<plist version="1.0"><dict><key>PointThresholds</key><dict>
<key>LevelNumber_1</key><array><integer>600</integer><integer>850</integer><integer>1000</integer></array>
<key>LevelNumber_2</key><array><integer>100</integer></array>
<key>LevelNumber_3</key><array><integer>0</integer><integer>0</integer><integer>0</integer></array>
<key>LevelNumber_4</key><array><integer>10</integer><integer>20</integer><integer>-50</integer></array>
</dict></dict></plist>)";

class StarMeterTest : public PlayStage {
protected:
    void SetUp() override
    {
        PlayStage::SetUp();
        // The table has to be on disk before loadData looks for it, and loaded before reset(1)
        // asks for the level's score.
        scratch.write("ConfigData/pointsThresholdFile.plist", kThresholds);
        zen::KeyValueStore::resetShared(scratch.path("settings.sqlite"));
        zen::FileUtils::shared().setWritablePath(scratch.path("writable/"));
        const std::vector<std::string> paths = zen::FileUtils::shared().searchPaths();
        // With the scratch folder as the only search path, no other file of the same name can be
        // found. The old paths return before the meter is made.
        zen::FileUtils::shared().setSearchPaths({scratch.path()});
        RemoteData::getInstance()->reset();
        HighScores::loadData();
        zen::FileUtils::shared().setSearchPaths(paths);
        meter = StarMeter::create();
        scene->addChild(meter);
        meter->reset(1);
    }
    void TearDown() override
    {
        // The fixture's members outlive TearDown, so the reference is dropped here while the stage
        // still stands.
        meter = nullptr;
        HighScores::clear();
        RemoteData::getInstance()->reset();
        zen::KeyValueStore::resetShared();
        PlayStage::TearDown();
    }

    int bursts() const
    {
        // Counts the bursts attached at this moment. The tests step no frame between adding points
        // and counting.
        int count = 0;
        for (const zen::Ref<zen::Node>& child : meter->getChildren()) {
            count += dynamic_cast<zen::ParticleSystem*>(child.get()) ? 1 : 0;
        }
        return count;
    }
    zen::ParticleSystem* lastBurst() const
    {
        // Null while the meter has no burst, so the tests count one before they look at it.
        zen::ParticleSystem* last = nullptr;
        for (const zen::Ref<zen::Node>& child : meter->getChildren()) {
            if (auto* burst = dynamic_cast<zen::ParticleSystem*>(child.get())) {
                last = burst;
            }
        }
        return last;
    }
    float height() const { return meter->getContentSize().height; }

    zen::testing::ScratchFolder scratch;
    zen::Ref<StarMeter> meter;
};

} // namespace

TEST_F(StarMeterTest, StarsFromTheFill)
{
    // Each mark is tried at its value and just below: 0.6, 0.85 and 1 already earn their star,
    // while 0.999 still gives two.
    const std::pair<float, int> cases[] = {{0, 0}, {0.59f, 0}, {0.6f, 1}, {0.849f, 1}, {0.85f, 2}, {0.999f, 2}, {1, 3}};
    for (const auto& [fraction, stars] : cases) {
        EXPECT_EQ(StarMeter::starsForScale(fraction), stars) << fraction;
    }
}

// The bar keeps its shape, its rounded end inside the tube's: a clip shows its lower part, never a squashed bar
// whose square corners would poke out of the tube.
TEST_F(StarMeterTest, TheBarFillsFromItsBottom)
{
    const zen::Sprite* bar = meter->getBar();
    // The bar is centred on its parent's origin, so its lower edge lies half its height below
    // zero.
    const float bottom = -bar->getContentSize().height / 2;
    for (const float expected : {0.25f, 0.5f}) {
        // The points add up over the passes: 250 of 1000 is 0.25, then 500 of 1000 is 0.5.
        PointsTracker::increment(250);
        EXPECT_FLOAT_EQ(meter->getFraction(), expected);
        const zen::Rect shown = meter->getBarClip()->getClippingRegion();
        EXPECT_NEAR(shown.minY(), bottom, 1e-3);
        EXPECT_NEAR(shown.size.height, expected * bar->getContentSize().height, 1e-3);
        EXPECT_EQ(bar->getScaleY(), 1.0f);
        EXPECT_NEAR(bar->getBoundingBox().minY(), bottom, 1e-3);
    }
}

TEST_F(StarMeterTest, SixtyPercentLightsTheFirstRowAndBurstsOnce)
{
    // 590 of 1000 is 0.59, just short of the first mark; ten more make exactly 0.6, which counts
    // as reached.
    PointsTracker::increment(590);
    EXPECT_TRUE(meter->getShines().empty());
    EXPECT_EQ(bursts(), 0);
    PointsTracker::increment(10);
    ASSERT_EQ(meter->getShines().size(), 1u);
    EXPECT_FLOAT_EQ(meter->getShines()[0]->getPositionY(), height() * 0.025f);
    EXPECT_FLOAT_EQ(meter->getShines()[0]->getScale(), 0.2f);
    ASSERT_EQ(bursts(), 1);
    EXPECT_EQ(lastBurst()->getPosition(), zen::Vec2(0, height() * 0.1f));
    EXPECT_FLOAT_EQ(lastBurst()->getScale(), 0.35f);
}

TEST_F(StarMeterTest, OneJumpPastTwoMarksLightsBothRowsAndBurstsOnceForTheHigher)
{
    PointsTracker::increment(500);
    // The bar goes from 0.5 to 0.9 in one step, past both 0.6 and 0.85. The rows hold one and two
    // shines, hence three, but only the second row gets a burst.
    PointsTracker::increment(400);
    ASSERT_EQ(meter->getShines().size(), 3u);
    const auto& shines = meter->getShines();
    // Neighbours stand 0.7 of a shine's width apart, so a row of two lies half that distance
    // either side of the middle.
    const float b = 0.7f * shines[1]->getBoundingBox().size.width;
    EXPECT_FLOAT_EQ(shines[1]->getPositionX(), -b / 2);
    EXPECT_FLOAT_EQ(shines[2]->getPositionX(), b / 2);
    EXPECT_FLOAT_EQ(shines[2]->getPositionY(), height() * 0.24f);
    ASSERT_EQ(bursts(), 1);
    EXPECT_EQ(lastBurst()->getPosition(), zen::Vec2(0, height() * 0.3f));
}

TEST_F(StarMeterTest, PastTheThreeStarScoreTheMeterStaysFullAndBurstsNoMore)
{
    // 1200 of 1000 is held at 1. All three rows are lit, 1 + 2 + 3 shines, and index 4 belongs to
    // the third row, which has indices 3 to 5.
    PointsTracker::increment(1200);
    EXPECT_FLOAT_EQ(meter->getFraction(), 1);
    ASSERT_EQ(meter->getShines().size(), 6u);
    EXPECT_FLOAT_EQ(meter->getShines()[4]->getPositionY(), height() * 0.415f);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(lastBurst()->getPosition(), zen::Vec2(0, height() * 0.4f));
    // The score goes on to 1700, but there is no mark left to cross.
    PointsTracker::increment(500);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(meter->getShines().size(), 6u);
}

TEST_F(StarMeterTest, ResetEmptiesTheBarAndTakesTheStarsWithoutABurst)
{
    PointsTracker::increment(900);
    // Takes away the three shines that 900 points lit; the burst already started stays a child of
    // the meter.
    meter->reset(1);
    EXPECT_FLOAT_EQ(meter->getFraction(), 0);
    EXPECT_TRUE(meter->getShines().empty());
    EXPECT_EQ(bursts(), 1) << "only the one of the increment";
    EXPECT_EQ(meter->getLevel(), 1);
}

TEST_F(StarMeterTest, ALevelWithoutAPositiveThreeStarScoreShowsAnEmptyMeter)
{
    // Level 99 is not in the table at all. A fill worked out as 500 / 0 would be infinite, which
    // is why the bar's position is checked too.
    for (int level : {2, 3, 4, 99}) {
        SCOPED_TRACE(level);
        zen::testing::LogCapture log;
        PointsTracker::reset();
        meter->reset(level);
        PointsTracker::increment(500);
        EXPECT_FLOAT_EQ(meter->getFraction(), 0);
        EXPECT_TRUE(meter->getShines().empty());
        EXPECT_TRUE(std::isfinite(meter->getBar()->getPositionY()));
    }
    EXPECT_EQ(bursts(), 0);
}

TEST_F(StarMeterTest, TheShinesTwinkle)
{
    PointsTracker::increment(600);
    ASSERT_EQ(meter->getShines().size(), 1u);
    EXPECT_EQ(meter->getShines()[0]->getNumberOfRunningActions(), 1u);
}

TEST_F(StarMeterTest, AMeterThatIsGoneObservesNoMore)
{
    // The scene and the fixture each hold a reference, and both must go before the meter can be
    // destroyed.
    meter->removeFromParent();
    meter = nullptr;
    PointsTracker::increment(600); // would reach a freed meter
    SUCCEED();
}
