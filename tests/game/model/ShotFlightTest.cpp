/*
 * Checks how a predicted path becomes a timed flight: segments with durations, angles and wall
 * sounds, a curve back to the cannon when nothing is hit, and the pan needed for a high shot.
 * Phone bundles the grid, its view, the geometry, the path and the flight for one screen width.
 * Its aim method loads the picture, predicts the path and then plans the flight, and the tests
 * read the results. The grid is shared, so only the latest phone's picture is in it.
 */
#include "game/model/ShotFlight.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "GridPicture.h"
#include "game/model/HeadlessGridView.h"

using namespace gridtest;

namespace {

// 180 divided by pi, for angles given in degrees.
constexpr float degreesPerRadian = 57.29578f;

// Column 10 hangs twelve rows down the right wall.
std::string rightWallChain()
{
    std::string picture;
    for (int row = 0; row < 12; ++row) {
        // Ten empty cells and one red make the full 11 that the parser demands. The indent of odd
        // rows is only for the reader, as the parser skips spaces.
        picture += std::string(row % 2 == 1 ? " " : "") + ". . . . . . . . . . R\n";
    }
    return picture;
}

// One phone of width w: the grid, its view and the geometry, with a path predicted at an angle.
struct Phone {
    // A row is 11 bubbles wide and odd rows are shifted by half a bubble, so the width is divided
    // by 11.5: 320 gives bubbles of about 27.8. Geometry and view must get the same size.
    explicit Phone(float width) :
        geometry(ShotGeometry::standard(width, width * 1.5f, width / 11.5f)), view(width / 11.5f)
    {
        BubbleGrid::reset();
        BubbleGrid::setDelegate(&view);
    }
    ~Phone() { BubbleGrid::reset(); }

    void aim(const std::string& picture, float degrees, BubbleGrid::BubbleType kind = BubbleGrid::Blue)
    {
        BubbleGrid::resetGrid(levelFromPicture(picture));
        const float radians = degrees / degreesPerRadian;
        // The angle is measured from straight up, positive to the right: 0 degrees gives the
        // direction (0, 1) and 90 degrees gives (1, 0).
        path.predict({std::sin(radians), std::cos(radians)}, kind, geometry);
        // The flight is planned from the path just predicted, so the three steps have to stay in
        // this order.
        flight.plan(path, geometry);
    }

    ShotGeometry geometry;
    HeadlessGridView view;
    ShotPath path;
    ShotFlight flight;
};

} // namespace

TEST(ShotFlight, TheFlightEndsWherePredictionEndedAfterLengthOverSpeed)
{
    Phone phone(320.0f);
    phone.aim(rightWallChain(), 69.0f);
    const ShotFlight& flight = phone.flight;
    // Three segments: to the right wall, across to the left wall, and back to the chain where the
    // shot sticks.
    ASSERT_EQ(flight.segments().size(), 3u);
    EXPECT_FALSE(flight.returnsToCannon());
    EXPECT_FLOAT_EQ(ShotFlight::speed(phone.geometry), 700.0f);
    EXPECT_NEAR(flight.pathDuration(), phone.path.length() / 700.0f, 1e-5f);
    // No return curve is added to a shot that sticks, so the path is the whole flight.
    EXPECT_FLOAT_EQ(flight.totalDuration(), flight.pathDuration());
    for (std::size_t i = 0; i < flight.segments().size(); ++i) {
        EXPECT_NEAR(flight.segments()[i].duration, phone.path.segmentLength(i) / 700.0f, 1e-6f);
    }
    EXPECT_EQ(flight.positionAt(0.0f), phone.geometry.shotStart());
    EXPECT_EQ(flight.positionAt(flight.totalDuration()), phone.path.points().back());
    // A time past the end holds the last point, so a late frame does not carry the shot beyond its
    // target.
    EXPECT_EQ(flight.positionAt(flight.totalDuration() + 5.0f), phone.path.points().back());
    // Halfway through the second segment the shot is halfway between the two bounces.
    const ShotFlight::Segment& second = flight.segments()[1];
    // Speed is constant along the path, so half of a segment's time is also half of its distance.
    const float midway = flight.segments()[0].duration + second.duration / 2.0f;
    const zen::Vec2 expected = (second.from + second.to) / 2.0f;
    EXPECT_NEAR(flight.positionAt(midway).x, expected.x, 1e-2f);
    EXPECT_NEAR(flight.positionAt(midway).y, expected.y, 1e-2f);
}

TEST(ShotFlight, EachSegmentAfterABouncePlaysTheSoundOfItsWall)
{
    Phone phone(320.0f);
    phone.aim(rightWallChain(), 69.0f);
    const auto& segments = phone.flight.segments();
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].sound, ShotFlight::WallSound::None);
    // Off the right wall it moves left (a negative angle), off the left wall right.
    EXPECT_LT(segments[1].angle, 0.0f);
    EXPECT_EQ(segments[1].sound, ShotFlight::WallSound::RightWall);
    EXPECT_GT(segments[2].angle, 0.0f);
    EXPECT_EQ(segments[2].sound, ShotFlight::WallSound::LeftWall);
    // The bounce point lies within a unit of the true contact, 156 units away: the aim within 0.4 degrees.
    EXPECT_NEAR(segments[0].angle, 69.0f, 0.4f);
}

TEST(ShotFlight, AShotThatSticksNowhereFliesBackIntoTheCannon)
{
    Phone phone(320.0f);
    // An empty grid offers nothing to stick to, and 0 degrees sends the shot straight up to the
    // top and down again.
    phone.aim("", 0.0f);
    const ShotFlight& flight = phone.flight;
    ASSERT_TRUE(flight.returnsToCannon());
    const ShotFlight::ReturnMove& back = flight.returnMove();
    const zen::Vec2 end = phone.path.points().back();
    const zen::Vec2 start = phone.geometry.shotStart();
    EXPECT_EQ(back.from, end);
    // Both control points lie 7 units below the end of the path, the first under that end and the
    // second level with it at the cannon's x. The curve therefore leaves downwards before it turns
    // to the cannon.
    EXPECT_EQ(back.control1, (zen::Vec2{end.x, end.y - 7.0f}));
    EXPECT_EQ(back.control2, (zen::Vec2{start.x, end.y - 7.0f}));
    EXPECT_EQ(back.to, start);
    EXPECT_FLOAT_EQ(back.duration, 0.4f);
    EXPECT_FLOAT_EQ(back.easeOutRate, 2.0f);
    // The return takes its 0.4 seconds after the path is finished, so the two durations add up.
    EXPECT_FLOAT_EQ(flight.totalDuration(), flight.pathDuration() + 0.4f);
    EXPECT_EQ(flight.positionAt(flight.pathDuration()), end);
    EXPECT_NEAR(flight.positionAt(flight.totalDuration()).distance(start), 0.0f, 1e-3f);
    // Up and back down: the apex is the top bounce, reached after the first segment.
    EXPECT_FLOAT_EQ(flight.apexY(), phone.path.points()[1].y);
    EXPECT_FLOAT_EQ(flight.apexTime(), flight.segments()[0].duration);
}

TEST(ShotFlight, AShotAboveNineTenthsOfTheScreenAsksForAPanByItsOvershoot)
{
    Phone phone(320.0f);
    phone.aim(rightWallChain(), 69.0f);
    const float apex = phone.flight.apexY();
    // This shot climbs all the way, so its highest point is the last one and is reached when the
    // path ends.
    EXPECT_FLOAT_EQ(apex, phone.path.points().back().y);
    EXPECT_FLOAT_EQ(phone.flight.apexTime(), phone.flight.pathDuration());
    struct Case {
        float visibleHeight;
        float controllerY;
        float scale;
        float overshoot;
    };
    // The overshoot is the apex minus nine tenths of the visible height: for an apex of 450, a
    // height of 500 gives 0. It is negative when there is room to spare, as the -10 case shows,
    // and is not cut off at 0.
    const Case cases[] = {
        {apex / 0.9f, 0.0f, 1.0f, 0.0f},
        {(apex - 10.0f) / 0.9f, 0.0f, 1.0f, 10.0f},
        {(apex + 10.0f) / 0.9f, 0.0f, 1.0f, -10.0f},
        // A controller moved up by 20 shows 20 less above it.
        {apex / 0.9f + 20.0f, 20.0f, 1.0f, 0.0f},
        // A controller scaled by 2 shows half the height in its own space; a scale below 1 counts as 1.
        {2.0f * apex / 0.9f, 0.0f, 2.0f, 0.0f},
        {apex / 0.9f, 0.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        // A copy with other screen values; the planned flight stays the same, so only the pan
        // calculation varies between cases.
        ShotGeometry geometry = phone.geometry;
        geometry.visibleHeight = c.visibleHeight;
        geometry.controllerPosition.y = c.controllerY;
        geometry.controllerScale = c.scale;
        EXPECT_NEAR(phone.flight.panOvershoot(geometry), c.overshoot, 1e-3f) << c.visibleHeight;
    }
}

TEST(ShotFlight, ATwiceAsWideScreenDoublesThePathAndKeepsItsTimes)
{
    Phone small(320.0f);
    small.aim(rightWallChain(), 69.0f);
    // Path and time of the narrow phone are copied before the wide one is built, since that one
    // resets the shared grid and loads its own picture.
    const ShotPath narrow = small.path;
    const float narrowTime = small.flight.pathDuration();
    Phone large(640.0f);
    large.aim(rightWallChain(), 69.0f);
    ASSERT_EQ(large.path.points().size(), narrow.points().size());
    EXPECT_EQ(large.path.targetCell(), narrow.targetCell());
    for (std::size_t i = 0; i < narrow.points().size(); ++i) {
        EXPECT_NEAR(large.path.points()[i].x, 2.0f * narrow.points()[i].x, 1e-2f) << i;
        EXPECT_NEAR(large.path.points()[i].y, 2.0f * narrow.points()[i].y, 1e-2f) << i;
    }
    // Twice the length in the same time means that speed grows with the screen: 700 at width 320
    // becomes about 1400 at 640.
    EXPECT_NEAR(large.flight.pathDuration(), narrowTime, 1e-5f);
}
