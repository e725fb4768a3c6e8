/*
 * Loads small pictures and checks how much stands between each large bubble and the open space
 * below. measure() works on the grid as it is at that moment, so the level must be loaded first;
 * goals() and total() then give the results.
 */
#include "game/model/GoalDistance.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GridPicture.h"
#include "RecordingGridView.h"

using namespace gridtest;

TEST(GoalDistance, GoalsAreAsFarAsTheBubblesBetweenThemAndTheOpenSpaceBelow)
{
    RecordingGridView view;
    struct Case {
        const char* what;
        const char* picture;
        std::vector<int> distances;
    };
    // A row of plain bubbles costs 1 and a row of grey fish 3. One Y in the grey wall brings the
    // distance back to 1, because the cheapest way counts. Goals are listed from the top row down,
    // so the last case expects 1 before 0.
    const Case cases[] = {
        {"open from below",
         R"(
B B B B + + B B B B B
 B B B + R* + B B B B B
B B B B + + B B B B B
)",
         {0}},
        {"behind one row",
         R"(
B B B B + + B B B B B
 B B B + R* + B B B B B
B B B B + + B B B B B
 Y Y Y Y Y Y Y Y Y Y Y
)",
         {1}},
        {"behind a grey fish wall with a gap",
         R"(
B B B B + + B B B B B
 B B B + R* + B B B B B
B B B B + + B B B B B
 X X X Y X X X X X X X
)",
         {1}},
        {"behind grey fish all the way",
         R"(
B B B B + + B B B B B
 B B B + R* + B B B B B
B B B B + + B B B B B
 X X X X X X X X X X X
)",
         {3}},
        {"two goals, one deeper",
         R"(
B B + + B B B B B B B
 B + G* + B B B B B B B
B B + + B B B B + + B
 Y Y Y Y Y Y Y + P* + .
. . . . . . . . + + .
)",
         {1, 0}},
    };
    for (const Case& c : cases) {
        BubbleGrid::resetGrid(levelFromPicture(c.picture));
        GoalDistance distance;
        distance.measure();
        ASSERT_EQ(distance.goals().size(), c.distances.size()) << c.what;
        int total = 0;
        for (std::size_t i = 0; i < c.distances.size(); ++i) {
            EXPECT_EQ(distance.goals()[i].distance, c.distances[i]) << c.what << " goal " << i;
            total += c.distances[i];
        }
        EXPECT_EQ(distance.total(30), total) << c.what;
        EXPECT_EQ(distance.total(0), 0) << c.what;
    }
}
