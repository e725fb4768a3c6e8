// A level's games summed up: how often it was won, the scores of the wins, the shots each win took, and the star
// thresholds those scores suggest.
#pragma once

#include <map>
#include <vector>

#include "LevelGame.h"

struct LevelStats {
    int games = 0;
    int wins = 0;
    std::vector<int> winningScores;
    std::vector<int> shotsToWin;
    std::vector<int> shotsLeftAtWin;

    double winRate() const { return games > 0 ? static_cast<double>(wins) / games : 0.0; }
    // The share of games that a count of shots would have won, judged from wins played with shots to spare.
    double rateWithin(int shots) const;
    // One star for any win (a fifth below the poorest), two at the median win, three at the 85th percentile and
    // at least 15 % above two; where the wins bunch so that this would pass the best win, three is the best win
    // and two 15 % below it. Rising by at least 100. Empty without wins.
    std::vector<int> starThresholds() const;

    // Three stars ask this much more than two, also where the winning scores bunch: a game must be able to end
    // with two.
    static constexpr double threeOverTwo = 1.15;

    // Three thresholds with the third raised to at least 15 % above the second, rounded up to 100.
    static std::vector<int> spreadOut(std::vector<int> stars);
    // Whether three thresholds already ask that much more for three stars than for two.
    static bool isSpreadOut(const std::vector<int>& stars);
    // The shots a median win had left; -1 without wins.
    int medianShotsLeft() const;

    static std::map<int, LevelStats> byLevel(const std::vector<GameResult>& games);
};
