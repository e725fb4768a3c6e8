// One game of a level played headless as a player would: the real shot queue with its own seeded random source,
// each shot chosen by a strategy, fired along its predicted path and landed as the level controller lands it
// (points, trapped fish giving shots, the bonus of 1000 a shot left at the win).
#pragma once

#include <array>

#include <cstdint>
#include <string>

#include "game/model/Level.h"
#include "game/model/ShotGeometry.h"
#include "game/model/ShotStrategy.h"

// Boosts the player owns at the start.
struct BoostKit {
    int rainbows = 0;
    int conies = 0;
    int karlBooms = 0;
    bool tripleSwap = false;
    bool extraAmmo = false;
};

// The player strategy's aims: the shots meant for a cell and those that landed in it, by the bounces of the
// path meant (0 to 2, more counted as 2) and by its length in rows (row pitches; the last bucket holds the longer).
struct AimTally {
    static constexpr int bounceKinds = 3;
    static constexpr int distances = 20;
    std::array<std::array<int, distances>, bounceKinds> meant{};
    std::array<std::array<int, distances>, bounceKinds> landed{};

    void add(int bounces, int rows, bool hit);
    void add(const AimTally& other);
};

struct GameResult {
    int level = 0;
    std::uint64_t seed = 0;
    int shots = 0;
    bool won = false;
    int shotsLeft = 0;
    int shotsFired = 0;
    int score = 0;
    int stars = 0;
    AimTally aims;
};

// One game as the tool prints it, a JSON line: its level, seed, strategy, result, shots and score.
std::string gameJson(const GameResult& game, ShotStrategy::Kind strategy);

class LevelGame {
public:
    explicit LevelGame(const ShotGeometry& geometry);

    // Plays level with shots shots (the level's own count when negative).
    GameResult play(const Level::LevelData& level, int shots, std::uint64_t seed, ShotStrategy::Kind strategy,
                    const BoostKit& boosts);

    void setPlayerHand(const ShotStrategy::PlayerHand& hand) { strategy.setPlayerHand(hand); }

private:
    ShotGeometry geometry;
    ShotStrategy strategy;
    float rowPitch;
};
