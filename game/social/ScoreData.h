// One friend's best score on one level, as the friends' score table keeps it, and the three texts of the
// high-score panel's row made from it.
#pragma once

#include <string>

struct ScoreData {
    std::string name; // display name
    int score = 0;
    std::string id; // Facebook user id
};

struct HighScoresPanelData {
    HighScoresPanelData() = default;
    explicit HighScoresPanelData(const ScoreData& data) :
        name(data.name), score(std::to_string(data.score)), id(data.id)
    {}

    std::string name;
    std::string score;
    std::string id;
};
