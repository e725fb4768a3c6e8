/*
 * Plays a level from a freshly set grid until it is won, the strategy finds no shot or a turn
 * limit is reached. The grid, shot queue, points and random source are shared through static
 * calls, so play sets them up in a fixed order and two games must not overlap in one process. Each
 * turn runs from the queue's situation to the strategy's choice, then through boost, swaps,
 * predicted path and landing to the queue's next step.
 */
#include "LevelGame.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "JsonLine.h"
#include "engine/base/Random.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/HighScores.h"
#include "game/model/BubbleGrid.h"
#include "game/model/GridGeometry.h"
#include "game/model/HeadlessGridView.h"
#include "game/model/PointsTracker.h"
#include "game/model/ShotLanding.h"
#include "game/model/ShotPath.h"
#include "game/model/ShotQueue.h"

namespace {

constexpr int pointsPerShotLeft = 1000;
// A shot that flies back changes nothing; a game that only makes such shots is stopped as lost.
constexpr int turnsPerShot = 4;

// Reads the kinds from the grid as it stands after the landing, not from the sets taken at the
// start of the game.
void addTrappedFishShots(int count)
{
    BubbleGrid::KindSet available;
    BubbleGrid::KindSet availableLarge;
    BubbleGrid::getAvailableBubbleTypes(available);
    BubbleGrid::getAvailableLargeBubbleTypes(availableLarge);
    ShotQueue::addShots(count, available, availableLarge, false);
}

// A threshold equal to the score counts as reached: 1000, 2000 and 3000 with a score of 2000 give
// two stars.
int starsFor(int level, int score)
{
    int stars = 0;
    for (const int threshold : HighScores::pointInfo(level)) {
        stars += threshold <= score ? 1 : 0;
    }
    return stars;
}

// Returns a reference so that the caller can take one off. Whatever is neither Rainbow nor Conie
// counts as a KarlBoom, so call it only with one of the three boosts.
int& ownedCount(BoostKit& kit, BubbleGrid::BubbleType boost)
{
    if (boost == BubbleGrid::Rainbow) {
        return kit.rainbows;
    }
    return boost == BubbleGrid::Conie ? kit.conies : kit.karlBooms;
}

} // namespace

// Values outside the table go to its edge: 4 bounces and 27 rows are counted at [2][19].
void AimTally::add(int bounces, int rows, bool hit)
{
    const auto b = static_cast<std::size_t>(std::clamp(bounces, 0, bounceKinds - 1));
    const auto d = static_cast<std::size_t>(std::clamp(rows, 0, distances - 1));
    ++meant[b][d];
    landed[b][d] += hit ? 1 : 0;
}

void AimTally::add(const AimTally& other)
{
    for (std::size_t b = 0; b < bounceKinds; ++b) {
        for (std::size_t d = 0; d < distances; ++d) {
            meant[b][d] += other.meant[b][d];
            landed[b][d] += other.landed[b][d];
        }
    }
}

LevelGame::LevelGame(const ShotGeometry& screen) :
    geometry(screen), strategy(screen.bubbleSize), rowPitch(GridGeometry(screen.bubbleSize).rowPitch())
{}

GameResult LevelGame::play(const Level::LevelData& level, int shots, std::uint64_t seed, ShotStrategy::Kind kind,
                           const BoostKit& startingBoosts)
{
    GameResult result;
    result.level = level.levelNumber;
    result.seed = seed;
    result.shots = shots < 0 ? level.initialShotCount : shots;

    HeadlessGridView view(geometry.bubbleSize);
    BubbleGrid::reset();
    BubbleGrid::setDelegate(&view);
    ShotQueue::clear();
    PointsTracker::reset();
    // Installed before the grid and queue are filled, so that random draws made there repeat too.
    // Mixing in the level number gives one seed a different sequence on each level.
    zen::Random::installRules(
        std::make_unique<zen::SeededRandom>(ShotStrategy::mixed(static_cast<std::uint64_t>(level.levelNumber), seed)));
    BubbleGrid::resetGrid(level);
    BubbleGrid::KindSet available;
    BubbleGrid::KindSet availableLarge;
    BubbleGrid::getAvailableBubbleTypes(available);
    BubbleGrid::getAvailableLargeBubbleTypes(availableLarge);
    ShotQueue::reset(available, availableLarge, result.shots);
    BoostKit boosts = startingBoosts;
    // These come on top of result.shots, so shotsFired can exceed shots.
    if (boosts.extraAmmo) {
        ShotQueue::addShots(BoostInventory::plusNfishShotCount(), available, availableLarge, false);
    }

    ShotPath path;
    // Taken once, before the first shot: 30 shots give 4 * 31 + 16 = 140 turns, and shots won
    // later do not raise it.
    const int turnLimit = turnsPerShot * (ShotQueue::getRemainingShotCount() + 1) + 16;
    for (int turn = 0; turn < turnLimit && !result.won; ++turn) {
        ShotStrategy::Situation situation = ShotStrategy::Situation::fromQueue(geometry, boosts.tripleSwap);
        situation.rainbows = boosts.rainbows;
        situation.conies = boosts.conies;
        situation.karlBooms = boosts.karlBooms;
        // With nothing loaded the game can still go on as long as a boost is left to fire.
        if (situation.loaded == BubbleGrid::AnyOccupied && boosts.rainbows + boosts.conies + boosts.karlBooms == 0) {
            break;
        }
        const ShotStrategy::Choice choice = strategy.chooseShot(situation, kind, ShotStrategy::turnSeed(seed, turn));
        if (!choice.found) {
            break;
        }
        // The boost enters the queue before the swaps, so they can turn it to the front. It is
        // spent here even if the shot then flies back.
        if (choice.boost != BubbleGrid::AnyOccupied) {
            ShotQueue::pushBoostIntoQueueEnd(choice.boost);
            --ownedCount(boosts, choice.boost);
        }
        for (int swap = 0; swap < choice.swaps; ++swap) {
            ShotQueue::rotateFrontFish(boosts.tripleSwap ? 3u : 2u);
        }
        const BubbleGrid::BubbleType loaded = ShotQueue::getLoadedType();
        const bool sticks = path.predictForTouch(choice.touch, loaded, geometry) && path.willStick();
        // Tallied before the check for sticking, so a shot that flies back counts as meant but not
        // landed.
        if (kind == ShotStrategy::Kind::Player) {
            const float rows = choice.intendedLength * geometry.unit() / rowPitch;
            result.aims.add(choice.intendedBounces, static_cast<int>(std::lround(rows)),
                            sticks && path.targetCell() == choice.intended);
        }
        // The queue does not move on, but the next turn has another turn seed, so the strategy may
        // choose differently.
        if (!sticks) {
            continue;
        }
        ShotQueue::setLastShotType(loaded);
        // Clears the summary so that lastMove covers this landing alone.
        view.forgetMove();
        const ShotLanding::Result landing =
            ShotLanding::resolve(path.targetCell(), loaded, path.hitType(), path.arrivalDirection());
        const HeadlessGridView::MoveSummary& move = view.lastMove();
        if (landing.changedGrid) {
            PointsTracker::increment(move.popPoints + move.dropPoints);
        }
        // Added before the win bonus is worked out, so shots freed by the winning shot earn their
        // 1000 points as well.
        if (move.trappedFishFreed > 0) {
            addTrappedFishShots(move.trappedFishFreed);
        }
        ShotQueue::shotStuck();
        ++result.shotsFired;
        if (landing.won) {
            result.won = true;
            PointsTracker::increment(pointsPerShotLeft * ShotQueue::getRemainingShotCount());
        }
    }
    // Shots and score must be read before the queue is cleared below.
    result.shotsLeft = ShotQueue::getRemainingShotCount();
    result.score = PointsTracker::currentCount();
    result.stars = result.won ? starsFor(level.levelNumber, result.score) : 0;
    BubbleGrid::reset();
    ShotQueue::clear();
    return result;
}

std::string gameJson(const GameResult& game, ShotStrategy::Kind strategy)
{
    return JsonLine()
        .set("level", JsonLine::number(game.level))
        .set("seed", JsonLine::number(static_cast<long long>(game.seed)))
        .set("strategy", JsonLine::string(ShotStrategy::nameOf(strategy)))
        .set("won", JsonLine::boolean(game.won))
        .set("shots", JsonLine::number(game.shots))
        .set("shotsLeft", JsonLine::number(game.shotsLeft))
        .set("shotsFired", JsonLine::number(game.shotsFired))
        .set("score", JsonLine::number(game.score))
        .set("stars", JsonLine::number(game.stars))
        .text();
}
