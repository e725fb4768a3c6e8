/*
 * Checks the score records that HighScoresPanel keeps per level in static state: how repeated
 * entries of one friend merge, how parallel lists are combined, and how a record becomes the text
 * of a row. The records outlive a single test, so the fixture clears them before and after each
 * one. Results are read back through describe, which flattens a level's records into strings that
 * compare in one line.
 */
#include "game/ui/HighScoresPanel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class HighScoresPanelTest : public ::testing::Test {
protected:
    void SetUp() override { HighScoresPanel::clear(); }
    void TearDown() override { HighScoresPanel::clear(); }

    // Gives an empty list both for a level without records and for one whose list has no rows, so
    // a test that must tell the two apart asks scoresForLevel itself.
    static std::vector<std::string> describe(int level)
    {
        std::vector<std::string> rows;
        if (const std::vector<ScoreData>* records = HighScoresPanel::scoresForLevel(level)) {
            for (const ScoreData& record : *records) {
                rows.push_back(record.name + " " + std::to_string(record.score) + " " + record.id);
            }
        }
        return rows;
    }
};

using Rows = std::vector<std::string>;

} // namespace

TEST_F(HighScoresPanelTest, AFriendKeepsTheBetterScoreWhicheverComesFirst)
{
    HighScoresPanel::insertData("Ana", "300", "1", 4);
    HighScoresPanel::insertData("Ana B", "200", "1", 4);
    HighScoresPanel::insertData("Bo", "200", "2", 4);
    HighScoresPanel::insertData("Bo", "350", "2", 4);
    EXPECT_EQ(describe(4), (Rows{"Ana 300 1", "Bo 350 2"}));
    EXPECT_EQ(HighScoresPanel::scoresForLevel(5), nullptr);
}

TEST_F(HighScoresPanelTest, MergesParallelListsUpToTheShortest)
{
    struct Case {
        const char* name;
        std::vector<std::string> names, scores, ids;
        Rows rows;
    };
    const Case cases[] = {
        {"equal", {"Ana", "Bo"}, {"10", "20"}, {"1", "2"}, {"Ana 10 1", "Bo 20 2"}},
        {"fewer scores", {"Ana", "Bo", "Cy"}, {"10", "20"}, {"1", "2", "3"}, {"Ana 10 1", "Bo 20 2"}},
        {"fewer ids", {"Ana", "Bo"}, {"10", "20"}, {"1"}, {"Ana 10 1"}},
        {"fewer names", {}, {"10"}, {"1"}, {}},
        {"one friend twice", {"Ana", "Ana"}, {"10", "30"}, {"1", "1"}, {"Ana 30 1"}},
        {"scores that are not numbers", {"Ana", "Bo"}, {"lots", "12abc"}, {"1", "2"}, {"Ana 0 1", "Bo 12 2"}},
        // Held to 0 and up instead of going negative or overflowing.
        {"scores out of range", {"Ana", "Bo"}, {"-300", "99999999999"}, {"1", "2"}, {"Ana 0 1", "Bo 2147483647 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share level 9, so records left by one must not reach the next.
        HighScoresPanel::clear();
        HighScoresPanel::setData(c.names, c.scores, c.ids, 9);
        // Holds for "fewer names" too: no rows come out, yet the level counts as set, unlike the
        // null for a level that was never filled.
        ASSERT_NE(HighScoresPanel::scoresForLevel(9), nullptr);
        EXPECT_EQ(describe(9), c.rows);
    }
}

TEST_F(HighScoresPanelTest, ARowShowsTheScoreAsText)
{
    const HighScoresPanelData row(ScoreData{"Ana", 1200, "77"});
    EXPECT_EQ(row.name, "Ana");
    EXPECT_EQ(row.score, "1200");
    EXPECT_EQ(row.id, "77");
}
