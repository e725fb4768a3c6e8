// The friends' score table as its writers fill it with numbers: the cloud sync, the session and the player's
// own bests.
#include "game/model/FriendScores.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// The score table is static and outlives a test, so it is cleared on both sides of each one: rows
// left at level 6 would otherwise merge into whatever runs next.
class FriendScoresTest : public ::testing::Test {
protected:
    void SetUp() override { FriendScores::clear(); }
    void TearDown() override { FriendScores::clear(); }

    // Turns each record into "name score id", in stored order. A level without a table gives an
    // empty list, so a test that cares about the missing table checks the pointer itself.
    static Strings describe(int level)
    {
        Strings rows;
        if (const std::vector<ScoreData>* records = FriendScores::scoresForLevel(level)) {
            for (const ScoreData& record : *records) {
                rows.push_back(record.name + " " + std::to_string(record.score) + " " + record.id);
            }
        }
        return rows;
    }
};

TEST_F(FriendScoresTest, ListsMergeByIdKeepingTheBetterScoreHeldToZeroAndUp)
{
    struct Case {
        const char* name;
        Strings names;
        std::vector<int> scores;
        Strings ids;
        Strings rows;
    };
    // The cases build on each other: all write to level 6 with no clear between them, so each
    // expected list carries the rows of the cases before it and their order matters.
    const Case cases[] = {
        {"new ids join in order", {"Ana", "Bo"}, {300, 200}, {"a", "b"}, {"Ana 300 a", "Bo 200 b"}},
        {"a known id keeps the better score and its first name",
         {"Ana B", "Bo"},
         {100, 900},
         {"a", "b"},
         {"Ana 300 a", "Bo 900 b"}},
        {"a negative score is held to 0", {"Cy"}, {-40}, {"c"}, {"Ana 300 a", "Bo 900 b", "Cy 0 c"}},
        {"unequal lists read up to the shortest",
         {"Di", "Ed", "Flo"},
         {10, 20},
         {"d", "e", "f"},
         {"Ana 300 a", "Bo 900 b", "Cy 0 c", "Di 10 d", "Ed 20 e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the last case three names and ids meet two scores, so Di and Ed join and Flo is left
        // out.
        FriendScores::setData(c.names, c.scores, c.ids, 6);
        EXPECT_EQ(describe(6), c.rows);
    }
    EXPECT_EQ(FriendScores::scoresForLevel(7), nullptr);
}

TEST_F(FriendScoresTest, AnInsertedScoreJoinsOnlyItsLevelUntilCleared)
{
    FriendScores::insert("Me", 500, "me", 3);
    // 450 is below the stored 500, so the row keeps 500 and no second "me" appears. The same id at
    // level 4 is a separate row.
    FriendScores::insert("Me", 450, "me", 3);
    FriendScores::insert("Me", -1, "me", 4);
    EXPECT_EQ(describe(3), (Strings{"Me 500 me"}));
    EXPECT_EQ(describe(4), (Strings{"Me 0 me"}));
    FriendScores::clear();
    EXPECT_EQ(FriendScores::scoresForLevel(3), nullptr);
}

} // namespace
