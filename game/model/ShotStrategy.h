// How the level bot and the game's autoplay choose the next shot. From the grid, the shots the cannon shows and
// the shot boosts the player owns, a strategy picks an aim the cannon can make (a touch from the aim sweep, so a
// straight or wall-bounced path of ShotPath), perhaps after loading a boost or swapping:
//   greedy     the shot worth most now: goal progress first (a goal cleared, then the goals' distance from
//              the open space below), then what pops and drops, trapped fish freed, and where a shot that pops
//              nothing comes to rest;
//   lookahead  the best of two shots in a row, the second with the shot that comes next, over the few best
//              first shots;
//   random     any landing of the loaded shot;
//   player     a person at the screen: it judges exactly only the landings the aim line shows (its visible
//              length, with or without the Aim Line boost), the others by the direction the line points (the
//              mean of the landings of the aims around it), swaps for the better of the loaded and reserve
//              colours most of the time, and its aim slips by a seeded angular error (larger for bank shots).
// The choice depends only on the grid, the situation and the seed. Trial moves run on the real grid under a
// headless delegate and are taken back: the grid, its undo snapshot and its delegate are as they were afterwards.
// The grid's delegate must place cells as GridGeometry does for the geometry's bubble size. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "game/model/AimSweep.h"
#include "game/model/BubbleGrid.h"
#include "game/model/GoalDistance.h"
#include "game/model/HeadlessGridView.h"
#include "game/model/ShotGeometry.h"
#include "game/model/ShotPath.h"

class ShotStrategy {
public:
    using BubbleType = BubbleGrid::BubbleType;
    using Cell = BubbleGrid::Cell;

    enum class Kind { Greedy, Lookahead, Random, Player };
    // The strategy the difficulty curve is measured and tuned with: a person's play.
    static constexpr Kind tuningKind = Kind::Player;
    // "greedy", "lookahead", "random", "player".
    static const char* nameOf(Kind kind);
    static std::optional<Kind> kindNamed(const std::string& name);
    // The seed of the choice of turn (0 the first shot) of a game played with seed: the level bot and the
    // game's autoplay choose alike from the same seed.
    static std::uint64_t turnSeed(std::uint64_t seed, int turn);
    // Two numbers stirred into one, for seeds derived from seeds.
    static std::uint64_t mixed(std::uint64_t a, std::uint64_t b);

    struct Situation {
        ShotGeometry geometry;
        // The cannon's shots; AnyOccupied where there is none.
        BubbleType loaded = BubbleGrid::AnyOccupied;
        BubbleType reserve = BubbleGrid::AnyOccupied;
        BubbleType additionalReserve = BubbleGrid::AnyOccupied;
        // Triple Swap in use: a swap rotates three shots, so the additional reserve can be brought in.
        bool tripleSwap = false;
        // Shot boosts the player can load: Rainbow, Conie, Karl Boom.
        int rainbows = 0;
        int conies = 0;
        int karlBooms = 0;
        // Shots left in the queue, the loaded one included.
        int shotsLeft = 0;
        // The Aim Line boost in use: the aim line shows a longer stretch of the path.
        bool aimLineBoost = false;

        // The cannon's shots as the shot queue holds them now.
        static Situation fromQueue(const ShotGeometry& geometry, bool tripleSwap);
        int boostsOf(BubbleType boost) const;
    };

    struct Choice {
        bool found = false;
        // Load this shot boost first (tap its button); AnyOccupied for none.
        BubbleType boost = BubbleGrid::AnyOccupied;
        // Then tap the reserve this many times: 0, 1, or 2 with Triple Swap.
        int swaps = 0;
        // The kind that will then be loaded and fired.
        BubbleType shot = BubbleGrid::AnyOccupied;
        // The aim: degrees from straight up and the touch that makes it, in the controller's space.
        float angle = 0.0f;
        zen::Vec2 touch;
        // Where the predicted path lands.
        Cell landing{0, 0};
        float value = 0.0f;
        // What the player strategy meant before its aim slipped (the same as the aim for the others): the cell,
        // the bounces and the length of that path, in W/320 units.
        Cell intended{0, 0};
        int intendedBounces = 0;
        float intendedLength = 0.0f;
    };

    // The player strategy's hand: the standard deviation of its aim error in degrees, for a straight shot and for
    // a shot off a wall; how often it swaps when the reserve is the better colour; and how wide, in degrees, the
    // aims are whose landings it cannot tell apart past the visible aim line.
    struct PlayerHand {
        float straightErrorDegrees = 1.2f;
        float bankErrorDegrees = 2.0f;
        float swapChance = 0.75f;
        float roughWindowDegrees = 3.0f;
    };
    void setPlayerHand(const PlayerHand& hand) { playerHand = hand; }
    const PlayerHand& getPlayerHand() const { return playerHand; }

    explicit ShotStrategy(float bubbleSize);
    ~ShotStrategy();
    ShotStrategy(const ShotStrategy&) = delete;
    ShotStrategy& operator=(const ShotStrategy&) = delete;

    // The next shot for the current grid; not found when no aim of any shot the player has lands in the grid.
    Choice chooseShot(const Situation& situation, Kind kind, std::uint64_t seed);

private:
    // One way to fire: what to do at the cannon and where it lands.
    struct Option {
        BubbleType boost;
        int swaps;
        BubbleType shot;
        AimSweep::Landing landing;
        float gains = 0.0f;
        float after = 0.0f;
        float total = 0.0f;
    };
    struct Preparation {
        BubbleType boost;
        int swaps;
        BubbleType shot;
    };

    // Which ways to fire are weighed: the loaded shot alone, with the reserve swapped in, or with every swap and
    // boost the player has too.
    enum class Offers { Loaded, LoadedAndReserve, All };
    void collectOptions(const Situation& situation, Offers offers);
    // The player strategy: only the loaded and reserve shots, valued as a person sees them, and the aim slipped.
    Choice choosePlayerShot(const Situation& situation, zen::Random& random);
    // Plays the option on the grid (which then shows its result) and scores it.
    void play(Option& option);
    // The goals' distance from the open space, as a (negative) value.
    float valueAfterMove();
    // The shot loaded once option has been fired; AnyOccupied when unknown or none is left.
    static BubbleType nextLoaded(const Situation& situation, const Option& option);
    float bestFollowUp(BubbleType next, const ShotGeometry& geometry);
    Choice choiceFor(const Option& option) const;

    HeadlessGridView trialView;
    std::unique_ptr<BubbleGrid::SavedState> before;
    std::unique_ptr<BubbleGrid::SavedState> afterFirst;
    AimSweep sweep;
    AimSweep followUpSweep;
    GoalDistance goalDistance;
    std::vector<Option> options;
    std::vector<Preparation> preparations;
    PlayerHand playerHand;
    ShotPath aimPath;
};
