#include "game/model/ShotPath.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "GridPicture.h"
#include "engine/base/Random.h"
#include "game/model/GridHelper.h"
#include "game/model/HeadlessGridView.h"

using namespace gridtest;

namespace {

constexpr float phoneWidth = 320.0f;
constexpr float phoneHeight = 480.0f;
constexpr float phoneBubble = 320.0f / 11.5f;
constexpr float degreesPerRadian = 57.29578f;

// A phone-sized level: W = 320, so every W/320 unit is one point; the shot starts at (160, 87.36).
class ShotPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BubbleGrid::reset();
        BubbleGrid::setDelegate(&view);
    }
    void TearDown() override { BubbleGrid::reset(); }

    void load(const std::string& picture) { BubbleGrid::resetGrid(levelFromPicture(picture)); }

    // A touch 200 points from the shot start at the given angle from straight up.
    zen::Vec2 touchAt(float degrees) const
    {
        const float radians = degrees / degreesPerRadian;
        return geometry.shotStart() + zen::Vec2{std::sin(radians), std::cos(radians)} * 200.0f;
    }

    float left() const { return 14.0f * geometry.unit(); }
    float right() const { return geometry.controllerWidth - 14.0f * geometry.unit(); }
    float top() const
    {
        return geometry.gridY + geometry.gridHeight(BubbleGrid::currentRowCount()) - 14.0f * geometry.unit();
    }

    ShotGeometry geometry = ShotGeometry::standard(phoneWidth, phoneHeight, phoneBubble);
    HeadlessGridView view{phoneBubble};
    ShotPath path;
};

const char* const redCeiling = "R R R R R R R R R R R";

// Column 10 hangs twelve rows down the right wall; everything else is open.
const char* const rightWallChain = R"(
. . . . . . . . . . R
 . . . . . . . . . . R
. . . . . . . . . . R
 . . . . . . . . . . R
. . . . . . . . . . R
 . . . . . . . . . . R
. . . . . . . . . . R
 . . . . . . . . . . R
. . . . . . . . . . R
 . . . . . . . . . . R
. . . . . . . . . . R
 . . . . . . . . . . R
)";

} // namespace

TEST_F(ShotPathTest, TheStandardLayoutPutsTheCannonAndTheGridWhereTheControllerDoes)
{
    EXPECT_FLOAT_EQ(geometry.controllerWidth, 320.0f);
    EXPECT_FLOAT_EQ(geometry.controllerScale, 1.0f);
    EXPECT_FLOAT_EQ(geometry.shotStart().x, 160.0f);
    // 1.3 boost buttons of 0.14 H.
    EXPECT_NEAR(geometry.shotStart().y, 87.36f, 1e-3f);
    EXPECT_NEAR(geometry.gridY, 2.0f * phoneBubble + 87.36f, 1e-3f);
    // A taller phone keeps the width and centres the controller; a tablet scales it to the height.
    const ShotGeometry tall = ShotGeometry::standard(320.0f, 568.0f, phoneBubble);
    EXPECT_FLOAT_EQ(tall.controllerScale, 1.0f);
    EXPECT_NEAR(tall.controllerPosition.y, 44.0f, 1e-3f);
    const ShotGeometry tablet = ShotGeometry::standard(768.0f, 1024.0f, 640.0f / 11.5f);
    EXPECT_NEAR(tablet.controllerScale, 1024.0f / 960.0f, 1e-5f);
    EXPECT_NEAR(tablet.toWorldSpace({320.0f, 0.0f}).x, 384.0f, 1e-3f);
    EXPECT_NEAR(tablet.toControllerSpace(tablet.toWorldSpace({12.0f, 34.0f})).y, 34.0f, 1e-3f);
}

TEST_F(ShotPathTest, ATouchAimsOnlyInsideTheConeAndOutsideTheDeadZone)
{
    const zen::Vec2 start = geometry.shotStart();
    struct Case {
        const char* what;
        zen::Vec2 touch;
        bool valid;
    };
    const Case cases[] = {
        {"straight up", start + zen::Vec2{0.0f, 200.0f}, true},
        {"just inside the cone", touchAt(69.95f), true},
        {"just inside the cone on the left", touchAt(-69.95f), true},
        {"just outside the cone", touchAt(70.05f), false},
        {"80 degrees off", touchAt(80.0f), false},
        {"below the cannon", start + zen::Vec2{0.0f, -50.0f}, false},
        {"just above the cannon, near the shot start", start + zen::Vec2{10.0f, 17.0f}, false},
        {"just above the cannon, 32 to the side", start + zen::Vec2{33.0f, 17.0f}, true},
        {"19 above the cannon", start + zen::Vec2{10.0f, 19.0f}, true},
        {"not a number", {std::numeric_limits<float>::quiet_NaN(), 300.0f}, false},
    };
    for (const Case& c : cases) {
        const ShotPath::Aim aim = ShotPath::aimForTouch(c.touch, geometry);
        EXPECT_EQ(aim.valid, c.valid) << c.what << ": angle " << aim.angle;
        if (aim.valid) {
            EXPECT_NEAR(aim.direction.length(), 12.0f, 1e-4f) << c.what;
            EXPECT_NEAR(ShotPath::angleOf(aim.direction), aim.angle, 1e-3f) << c.what;
        }
    }
    EXPECT_FLOAT_EQ(ShotPath::angleOf({0.0f, 0.0f}), 0.0f);
    EXPECT_NEAR(ShotPath::angleOf({1.0f, 1.0f}), 45.0f, 1e-4f);
    EXPECT_NEAR(ShotPath::angleOf({-1.0f, 0.0f}), -90.0f, 1e-4f);
}

TEST_F(ShotPathTest, AnInvalidTouchClearsThePathSoAReleaseFiresNothing)
{
    load(redCeiling);
    ASSERT_TRUE(path.predictForTouch(touchAt(10.0f), BubbleGrid::Blue, geometry));
    ASSERT_TRUE(path.willStick());
    EXPECT_FALSE(path.predictForTouch(touchAt(80.0f), BubbleGrid::Blue, geometry));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(path.willStick());
    EXPECT_EQ(path.targetCell(), (BubbleGrid::Cell{0, 0}));
}

TEST_F(ShotPathTest, PathsEndWhereTheGridCatchesTheShot)
{
    struct Case {
        const char* what;
        const char* picture;
        BubbleGrid::BubbleType kind;
        float degrees;
        std::size_t points;
        bool sticks;
        BubbleGrid::Cell target;
    };
    const Case cases[] = {
        // x = 160 passes 7 points right of (0, 5) and settles under it, into (1, 5).
        {"straight up under a ceiling", redCeiling, BubbleGrid::Blue, 0.0f, 2, true, {1, 5}},
        {"own kind under a ceiling", redCeiling, BubbleGrid::Red, 0.0f, 2, true, {1, 5}},
        // Nothing to hit: up to the top of the two counted rows, off it, and back down past the cannon.
        {"empty field", "", BubbleGrid::Blue, 0.0f, 3, false, {0, 0}},
        // Off the right wall, off the left wall, into the chain below row 4: two bounces, four points.
        {"two bounces", rightWallChain, BubbleGrid::Blue, 69.0f, 4, true, {5, 9}},
        // Off the left wall at y = 171.7, rising 0.58 a point across; (6, 10) at (292.2, 325.6) catches it.
        {"one bounce into the chain", rightWallChain, BubbleGrid::Blue, -60.0f, 3, true, {6, 9}},
    };
    for (const Case& c : cases) {
        load(c.picture);
        path.predict(touchAt(c.degrees) - geometry.shotStart(), c.kind, geometry);
        ASSERT_FALSE(path.empty()) << c.what;
        EXPECT_EQ(path.points().size(), c.points) << c.what;
        EXPECT_EQ(path.willStick(), c.sticks) << c.what;
        EXPECT_EQ(path.targetCell(), c.target) << c.what;
        EXPECT_EQ(path.points().front(), geometry.shotStart()) << c.what;
        EXPECT_EQ(path.hitType(), BubbleGrid::AnyOccupied) << c.what;
        if (c.sticks) {
            EXPECT_EQ(BubbleGrid::typeAtIndices(path.targetCell()), BubbleGrid::Empty) << c.what;
        } else {
            EXPECT_LE(path.points().back().y, geometry.cannonPosition.y) << c.what;
        }
    }
}

TEST_F(ShotPathTest, AShotOfTheCeilingsKindIsCaughtFurtherDown)
{
    load(redCeiling);
    path.predict({0.0f, 1.0f}, BubbleGrid::Blue, geometry);
    const float blueEnd = path.points().back().y;
    path.predict({0.0f, 1.0f}, BubbleGrid::Red, geometry);
    const float redEnd = path.points().back().y;
    EXPECT_LT(redEnd, blueEnd);
    // Row 0's centres lie at y = 204.1, (0, 5) 6.96 left of the shot; another kind is caught within
    // 1.4 R = 19.48 of it, the same kind within 1.92 R = 26.71, each at most one step past that.
    const float ceiling = 204.1f;
    const float blueContact = ceiling - std::sqrt(19.48f * 19.48f - 6.96f * 6.96f);
    const float redContact = ceiling - std::sqrt(26.71f * 26.71f - 6.96f * 6.96f);
    EXPECT_GE(blueEnd, blueContact);
    EXPECT_LE(blueEnd, blueContact + 12.0f);
    EXPECT_GE(redEnd, redContact);
    EXPECT_LE(redEnd, redContact + 12.0f);
}

TEST_F(ShotPathTest, BouncePointsLieOnTheWallWithinOneUnitOfTheTrueContact)
{
    load(rightWallChain);
    const float degrees = 69.0f;
    path.predict(touchAt(degrees) - geometry.shotStart(), BubbleGrid::Blue, geometry);
    ASSERT_EQ(path.points().size(), 4u);
    const zen::Vec2 start = geometry.shotStart();
    const float run = std::tan(degrees / degreesPerRadian);
    // The centre meets x = right after rising (right - start.x) / tan(69°), then crosses to the left wall.
    const zen::Vec2 firstContact{right(), start.y + (right() - start.x) / run};
    const zen::Vec2 secondContact{left(), firstContact.y + (right() - left()) / run};
    EXPECT_NEAR(path.points()[1].x, right() - 0.1f, 1e-4f);
    EXPECT_NEAR(path.points()[2].x, left() + 0.1f, 1e-4f);
    EXPECT_LE(path.points()[1].distance(firstContact), 1.0f) << path.points()[1].y << " vs " << firstContact.y;
    EXPECT_LE(path.points()[2].distance(secondContact), 2.0f) << path.points()[2].y << " vs " << secondContact.y;
    // A reflection keeps the angle: the second segment mirrors the first.
    EXPECT_NEAR(path.segmentAngle(1), -path.segmentAngle(0), 0.2f);
    EXPECT_NEAR(path.segmentAngle(2), path.segmentAngle(0), 0.4f);
}

TEST_F(ShotPathTest, ARainbowGlancesOffAGreyFishTowardsTheBottomOnItsSide)
{
    load("X X X X X X X X X X X");
    path.predict({1.0f, 12.0f}, BubbleGrid::Rainbow, geometry);
    EXPECT_FALSE(path.willStick());
    EXPECT_EQ(path.hitType(), BubbleGrid::GreyFish);
    ASSERT_GE(path.points().size(), 3u);
    // Travelling right, it heads for (w/2 + w/5, 0) from where it touched.
    const zen::Vec2 glance = path.points()[1];
    const zen::Vec2 aim = zen::Vec2{160.0f + 64.0f, 0.0f} - glance;
    EXPECT_NEAR(path.segmentAngle(1), ShotPath::angleOf(aim), 0.01f);
    EXPECT_LE(path.points().back().y, geometry.cannonPosition.y);
    // Every other kind sticks to the same fish.
    path.predict({1.0f, 12.0f}, BubbleGrid::Blue, geometry);
    EXPECT_TRUE(path.willStick());
}

TEST_F(ShotPathTest, ARainbowRemembersTheKindItTouched)
{
    load("G G G G G G G G G G G");
    path.predict({0.0f, 1.0f}, BubbleGrid::Rainbow, geometry);
    EXPECT_TRUE(path.willStick());
    EXPECT_EQ(path.hitType(), BubbleGrid::Green);
}

TEST_F(ShotPathTest, AZeroDirectionFliesStraightUp)
{
    load(redCeiling);
    path.predict({0.0f, 0.0f}, BubbleGrid::Blue, geometry);
    const std::vector<zen::Vec2> straight = path.points();
    path.predict({std::numeric_limits<float>::infinity(), 1.0f}, BubbleGrid::Blue, geometry);
    EXPECT_EQ(path.points(), straight);
    path.predict({0.0f, 5.0f}, BubbleGrid::Blue, geometry);
    EXPECT_EQ(path.points(), straight);
}

// Random aims at three fields: every path starts at the cannon, stays between the walls and under the top, has
// at most 301 points, and either lands in an empty cell by the field or comes back down.
TEST_F(ShotPathTest, EveryPathStaysInsideTheWallsAndLandsByTheField)
{
    zen::SeededRandom random(2024);
    for (const char* fixture : {"seeded_play", "large_bubbles", "boost_field"}) {
        loadFixture(fixture);
        ShotPath again;
        for (int shot = 0; shot < 300; ++shot) {
            const float degrees = static_cast<float>(random.nextUnit() * 139.8 - 69.9);
            const auto kind = static_cast<BubbleGrid::BubbleType>(random.below(6));
            const auto shotKind = shot % 10 == 9 ? BubbleGrid::Rainbow : kind;
            ASSERT_TRUE(path.predictForTouch(touchAt(degrees), shotKind, geometry));
            const std::vector<zen::Vec2>& points = path.points();
            ASSERT_LE(points.size(), ShotPath::maxPoints);
            ASSERT_GE(points.size(), 2u);
            EXPECT_EQ(points.front(), geometry.shotStart());
            for (const zen::Vec2& p : points) {
                EXPECT_GT(p.x, left()) << fixture << " at " << degrees;
                EXPECT_LT(p.x, right()) << fixture << " at " << degrees;
                EXPECT_LT(p.y, top()) << fixture << " at " << degrees;
            }
            if (path.willStick()) {
                const BubbleGrid::Cell cell = path.targetCell();
                EXPECT_EQ(BubbleGrid::typeAtIndices(cell), BubbleGrid::Empty) << fixture << " at " << degrees;
                bool touchesField = false;
                GridHelper::forEachNeighbor(cell, false, BubbleGrid::currentRowCount(), [&](BubbleGrid::Cell n) {
                    touchesField = touchesField || BubbleGrid::typeAtIndices(n) != BubbleGrid::Empty;
                });
                EXPECT_TRUE(touchesField) << fixture << " at " << degrees;
                // The end lies within reach of the landing cell's centre.
                const zen::Vec2 centre = view.positionForGridIndices(cell) + geometry.gridOrigin();
                EXPECT_LT(points.back().distance(centre), 2.0f * phoneBubble) << fixture << " at " << degrees;
            } else {
                EXPECT_LE(points.back().y, geometry.cannonPosition.y) << fixture << " at " << degrees;
            }
            // The same aim into a fresh path gives the same answer: nothing is left over from the last one.
            again.predictForTouch(touchAt(degrees), shotKind, geometry);
            EXPECT_EQ(again.points(), points);
            EXPECT_EQ(again.targetCell(), path.targetCell());
        }
    }
}
