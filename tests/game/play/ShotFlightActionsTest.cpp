/*
 * Flies a sprite along predicted shot paths and checks where, when and how it ends up. The path is
 * predicted on the current grid, the flight is planned from that path, and the actions are built
 * from the flight, so the three steps have to run in this order. Sounds are read back from the
 * recording audio engine, and time passes only through the stepped frames.
 */
#include "game/play/ShotFlightActions.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "PlayStage.h"
#include "engine/scene/Sprite.h"
#include "game/model/HeadlessGridView.h"
#include "game/model/ShotPath.h"
#include "game/play/BubbleAudioPlayer.h"
#include "tests/game/model/GridPicture.h"

namespace {

using namespace playtest;

const char* const kThreeRows = "R R R R R R R R R R R\n R R R R R R R R R R R\nR R R R R R R R R R R";

// Eleven bubbles in a row plus the half bubble by which every other row is shifted: 320 / 11.5 is
// about 27.8 points.
constexpr float kBubble = 320.0f / 11.5f;

class ShotFlightActionsTest : public PlayStage {
protected:
    void SetUp() override
    {
        // The stage comes first because the sprite below is added to its scene.
        PlayStage::SetUp();
        BubbleGrid::reset();
        BubbleGrid::setDelegate(&view);
        pinata = zen::Sprite::create();
        scene->addChild(pinata);
    }
    void TearDown() override
    {
        pinata = nullptr;
        BubbleGrid::reset();
        PlayStage::TearDown();
    }

    // Fires along the angle (degrees from straight up) and steps until the landing call-back, at most 10 s.
    float fly(float degrees, const char* picture)
    {
        BubbleGrid::resetGrid(gridtest::levelFromPicture(picture));
        const float radians = degrees / 57.29578f;
        // Sine goes to x and cosine to y, so 0 degrees is straight up and 60 gives about (0.87,
        // 0.5), up and to the right.
        path.predict({std::sin(radians), std::cos(radians)}, BubbleGrid::Red, geometry);
        flight.plan(path, geometry);
        pinata->setPosition(geometry.shotStart());
        pinata->setRotation(0);
        // Landings and recorded sounds start from nothing on each flight, as one test may fly
        // several times.
        landings = 0;
        audio->clearCalls();
        pinata->runAction(ShotFlightActions::sequence(
            flight, pinata.get(), true, true, [this] { ++landings; }, 320));
        int steps = 0;
        // The limit of 600 frames ends a flight that never lands; landings then stays 0 and the
        // caller's check fails instead of the test hanging.
        while (landings == 0 && steps < 600) {
            frames(1);
            ++steps;
        }
        return static_cast<float>(steps) * kFrame;
    }

    ShotGeometry geometry = ShotGeometry::standard(320, 480, kBubble);
    HeadlessGridView view{kBubble};
    ShotPath path;
    ShotFlight flight;
    zen::Ref<zen::Sprite> pinata;
    int landings = 0;
};

TEST_F(ShotFlightActionsTest, FliesThePathAtItsSpeedWithAWallSoundAfterEachBounce)
{
    struct Case {
        const char* name;
        float degrees;
        std::vector<std::string> sounds;
    };
    const std::string left = BubbleAudioPlayer::getEffect(BubbleAudioPlayer::DivizeBumpsWallLeft);
    const std::string right = BubbleAudioPlayer::getEffect(BubbleAudioPlayer::DivizeBumpsWallRight);
    const Case cases[] = {
        {"straight up", 0, {}},
        {"off the right wall", 60, {right}},
        {"off the left wall", -60, {left}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float took = fly(c.degrees, kThreeRows);
        ASSERT_TRUE(path.willStick());
        EXPECT_EQ(landings, 1);
        // The time is counted in whole frames, so it can't match length over speed exactly; two
        // frames are allowed.
        EXPECT_NEAR(took, path.length() / ShotFlight::speed(geometry), 2 * kFrame);
        const zen::Vec2 end = path.points().back();
        EXPECT_NEAR(pinata->getPositionX(), end.x, 0.01f);
        EXPECT_NEAR(pinata->getPositionY(), end.y, 0.01f);
        EXPECT_EQ(playedEffects(), c.sounds) << path.segmentCount();
        EXPECT_NEAR(pinata->getRotation(), path.segmentAngle(path.segmentCount() - 1), 0.01f);
    }
}

TEST_F(ShotFlightActionsTest, AShotThatDoesNotStickComesBackIntoTheCannonSpinningUpright)
{
    // Nothing to stick to: up to the top, back down to the cannon's edge.
    const float took = fly(20, ". . . . . . . . . . .");
    ASSERT_FALSE(path.willStick());
    EXPECT_EQ(landings, 1);
    // The landing call-back comes at the end of the whole trip, up and back, while the spin still
    // has its own duration to run.
    EXPECT_NEAR(took, flight.totalDuration(), 2 * kFrame);
    EXPECT_NEAR(pinata->getPositionX(), geometry.shotStart().x, 0.01f);
    EXPECT_NEAR(pinata->getPositionY(), geometry.shotStart().y, 0.01f);
    seconds(ShotFlight::reloadSpinDuration);
    // The half degree keeps a spin ending just short of a whole turn from reading as far off:
    // 359.9 becomes 360.4, then 0.4, close to 0.5.
    EXPECT_NEAR(std::fmod(std::fabs(pinata->getRotation()) + 0.5f, 360.0f), 0.5f, 0.6f);
}

TEST_F(ShotFlightActionsTest, TheReloadSpinEndsUprightOnEitherSideForEitherTilt)
{
    struct Case {
        float x, rotation;
    };
    // Left of the middle it turns counter-clockwise, right of it clockwise; tilts of both signs, beyond a turn too.
    const Case cases[] = {{80, 30}, {80, -30}, {240, 30}, {240, -30}, {80, 0}, {240, 400}, {80, -725}, {240, 179}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " rotation " << c.rotation);
        pinata->stopAllActions();
        pinata->setPosition(c.x, 50);
        pinata->setRotation(c.rotation);
        ShotFlightActions::doReloadRotation(pinata.get(), 320);
        seconds(ShotFlight::reloadSpinDuration + 0.1f);
        // The remainder lies between -180 and 180, so -720 reads as 0 and 359.99 as -0.01.
        const float upright = std::remainder(pinata->getRotation(), 360.0f);
        EXPECT_NEAR(upright, 0, 0.01f);
        // The turn was towards the middle and at most one whole turn.
        const float turned = pinata->getRotation() - c.rotation;
        // From 30 at x 80 the way is -30 to 0, but from -30 it is -330 to -360. A start at 0 there
        // takes the full -360, which is why the limit below lies just over one turn.
        EXPECT_EQ(turned < 0, c.x < 160) << turned;
        EXPECT_LE(std::fabs(turned), 360.01f);
    }
}

TEST_F(ShotFlightActionsTest, TrailsRideTheSameMovesWithoutSoundsOrTurns)
{
    BubbleGrid::resetGrid(gridtest::levelFromPicture(kThreeRows));
    path.predict({2, 1}, BubbleGrid::Red, geometry);
    flight.plan(path, geometry);
    // A path with a bounce is needed here: on a straight one, silence and an unchanged rotation
    // would prove nothing.
    ASSERT_GT(path.segmentCount(), 1u);
    pinata->setPosition(geometry.shotStart());
    audio->clearCalls();
    pinata->runAction(ShotFlightActions::sequence(flight, pinata.get(), false, false, nullptr, 320));
    // With no landing call-back to wait for, the planned duration tells when the trail has
    // arrived.
    seconds(flight.totalDuration() + 0.1f);
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_FLOAT_EQ(pinata->getRotation(), 0);
    EXPECT_NEAR(pinata->getPositionX(), path.points().back().x, 0.01f);
}

} // namespace
