// The game's side of the script driver: the `state` keys read from the game scene and the model (the screen, the
// level, the score, the stars the score is worth, the goals left in the grid, the level's shots and cannon, the
// map's scroll position, the dialogs presented), the tappable things every visible screen, bar and dialog of
// the running scene reports, and the bot's next move.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/zambora/ScriptGame.h"
#include "game/model/ShotStrategy.h"

class ScriptGameState : public IScriptGame {
public:
    // The bot plays with the strategy the levels are tuned with, its choices seeded from seed.
    explicit ScriptGameState(std::uint64_t seed = 0);
    ~ScriptGameState() override;

    // Keys: "scene" ("loading" under the splash, "map", "level"), "level" (0 without one), "score", "stars",
    // "goalsLeft", "shots" (left in the queue), "loaded" (the kind number in the cannon, 23 for none),
    // "levelState" ("playing", "won", "failed"; "none" without a level), "boosts" (name to count owned),
    // "aim" ([row, column] the shot would land in while a touch aims, else null), "mapY" (the map's y in
    // points), "dialogs" (the presented dialogs' names, bottom of the stack first).
    void appendState(JsonFields& line) override;
    void appendTargets(std::vector<ScriptTarget>& targets) override;
    // The next step of the shot the strategy chose: tap its boost, tap the reserve for each swap, then shoot.
    AutoplayMove nextAutoplayMove() override;
    // The dialog on top, while one is up.
    std::string autoplayBlocker() override;
    void autoplayAsPlayer(bool asPlayer) override
    {
        autoplayKind_ = asPlayer ? ShotStrategy::Kind::Player : kAutoplayKind;
    }

private:
    struct Plan {
        ShotStrategy::Choice choice;
        bool boostTapped = false;
        int swapsTapped = 0;
    };

    std::uint64_t seed_;
    std::unique_ptr<ShotStrategy> strategy_;
    // A designer watches a good player unless asked for a person's play.
    static constexpr ShotStrategy::Kind kAutoplayKind = ShotStrategy::Kind::Lookahead;
    ShotStrategy::Kind autoplayKind_ = kAutoplayKind;
    std::optional<Plan> plan_;
    // Shots the bot has fired on the level it plays: the choice's turn.
    int turn_ = 0;
    const void* playedController_ = nullptr;
    int playedLevel_ = 0;
};
