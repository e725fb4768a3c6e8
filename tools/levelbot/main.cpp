// levelbot: plays the game's levels headless with the game's shot strategies (see --help).
#include <iostream>
#include <optional>

#include "AimReport.h"
#include "BotRun.h"
#include "GameLevels.h"
#include "Options.h"
#include "Report.h"
#include "ScratchFolder.h"
#include "Tuner.h"

namespace {

// Status 2 means the options, resources or levels could not be used; status 1 means a command
// failed after loading.
constexpr int badInputStatus = 2;
constexpr int failedStatus = 1;

// Prints only once all games are back, so a failed run leaves standard output empty.
int playGames(const BotRun& run)
{
    const std::optional<std::vector<GameResult>> games = run.play(run.tasks(), run.options().strategy);
    if (!games) {
        return failedStatus;
    }
    for (const GameResult& game : *games) {
        std::cout << gameJson(game, run.options().strategy) << '\n';
    }
    return 0;
}

// Uses the player strategy whatever strategy the options name.
int measureAims(const BotRun& run)
{
    const std::optional<std::vector<GameResult>> games = run.play(run.tasks(), ShotStrategy::Kind::Player);
    if (!games) {
        return failedStatus;
    }
    AimReport::print(AimReport::total(*games), std::cout);
    return 0;
}

} // namespace

// Help is answered before any folder or resource is touched, so it works without them.
int main(int argc, char** argv)
{
    const std::optional<Options> options = Options::parse(argc, argv);
    if (!options) {
        std::cerr << usageText;
        return badInputStatus;
    }
    if (options->help) {
        std::cout << usageText;
        return 0;
    }
    // A named object, so it lasts until main returns and outlives the run loaded below.
    const ScratchFolder scratch("levelbot");
    if (!GameLevels::useResources(options->resources, "levelbot")) {
        return badInputStatus;
    }
    const std::optional<BotRun> run = BotRun::load(*options);
    if (!run) {
        return badInputStatus;
    }
    switch (options->command) {
    case Options::Command::Play: return playGames(*run);
    case Options::Command::Report: return Report::write(*run) ? 0 : failedStatus;
    case Options::Command::Tune: return Tuner::tune(*run) ? 0 : failedStatus;
    case Options::Command::Aim: return measureAims(*run);
    }
    // Reached only if command holds a value outside the four cases.
    return failedStatus;
}
