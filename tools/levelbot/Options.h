// levelbot's command line: the command, the levels, seeds, strategy and workers, checked before anything runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LevelGame.h"
#include "game/model/ShotStrategy.h"

struct Options {
    enum class Command { Play, Report, Tune, Aim };

    Command command = Command::Play;
    std::string resources;
    // In increasing order, each once.
    std::vector<int> levels;
    int seeds = 30;
    std::uint64_t firstSeed = 1;
    ShotStrategy::Kind strategy = ShotStrategy::tuningKind;
    int jobs = 0;
    // Negative: each level's own count.
    int shots = -1;
    BoostKit boosts;
    ShotStrategy::PlayerHand hand;
    float screenWidth = 320.0f;
    float screenHeight = 568.0f;
    // Report: the folder written; tune: the table written.
    std::string out;
    // The level designer's moods, which say which levels are hard and which breathers.
    std::string moods;
    bool help = false;

    // Nothing, with a message on standard error, for arguments that do not make a run.
    static std::optional<Options> parse(int argc, char** argv);
};

extern const char* const usageText;
