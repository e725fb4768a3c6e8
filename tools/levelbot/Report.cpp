/*
 * Plays the run's tasks with four strategies and turns the win rates into a picture, a table and a
 * summary. The games come first and are kept as a LevelStats per strategy and level; from these
 * the rates are lined up in one series per strategy. One walk over the levels then fills the table
 * rows and the summary's counters together. The strategies array, the index constants and the
 * series share one order, which is what ties a rate to its strategy.
 */
#include "Report.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "CurvePicture.h"
#include "JsonLine.h"
#include "LevelStats.h"
#include "game/meta/HighScores.h"
#include "game/model/HeadlessGridView.h"

namespace {

using Kind = ShotStrategy::Kind;

// The tuning strategy first: the curve and its band are its.
constexpr Kind strategies[] = {Kind::Player, Kind::Lookahead, Kind::Greedy, Kind::Random};
// Positions in strategies and in the series that write builds; a change of order in one must be
// made in all three, or rates appear under the wrong strategy.
constexpr std::size_t playerLine = 0;
constexpr std::size_t lookaheadLine = 1;
constexpr std::size_t greedyLine = 2;
constexpr std::size_t randomLine = 3;

struct LevelFacts {
    int rows = 0;
    int colours = 0;
    int goals = 0;
};

// Loads the level into the process-wide grid and counts there, so whatever the grid held before is
// lost. The view is a local that serves as the grid's delegate, so the grid must not be used with
// it after the return.
LevelFacts factsOf(const Level::LevelData& level, float bubbleSize)
{
    HeadlessGridView view(bubbleSize);
    BubbleGrid::reset();
    BubbleGrid::setDelegate(&view);
    BubbleGrid::resetGrid(level);
    LevelFacts facts;
    facts.rows = BubbleGrid::currentRowCount() - 2;
    BubbleGrid::KindSet colours;
    BubbleGrid::getAvailableBubbleTypes(colours);
    facts.colours = static_cast<int>(colours.size());
    // Walks the cells by flat index, rows times columns; a large bubble counts once, by its
    // centre, however many cells it covers.
    for (int flat = 0; flat < BubbleGrid::searchRowLimit() * BubbleGrid::columnCount; ++flat) {
        facts.goals += BubbleGrid::largeBubbleCenterAt(BubbleGrid::cellAt(flat)) ? 1 : 0;
    }
    BubbleGrid::reset();
    return facts;
}

// Rounds to whole percents, halves away from zero: 0.125 gives "13 %".
std::string percent(double rate)
{
    std::ostringstream text;
    text << static_cast<int>(std::lround(rate * 100.0)) << " %";
    return text.str();
}

// How much more three stars ask than two, as a percentage; "-" without thresholds.
std::string spreadText(const std::vector<int>& stars)
{
    // The second threshold is the divisor below, so zero is turned away here along with lists that
    // are too short.
    if (stars.size() < 3 || stars[1] <= 0) {
        return "-";
    }
    // Thresholds 100, 200 and 250 give 250 / 200 - 1 = 0.25, shown as "25 %".
    return percent(static_cast<double>(stars[2]) / stars[1] - 1.0);
}

std::string starsText(const std::vector<int>& stars)
{
    std::string text;
    for (const int star : stars) {
        text += (text.empty() ? "" : " / ") + std::to_string(star);
    }
    return text.empty() ? "-" : text;
}

} // namespace

namespace Report {

// False when the folder cannot be made, a strategy's games fail or an output stream or the picture
// reports an error. Files written before a failure stay behind.
bool write(const BotRun& run)
{
    const Options& options = run.options();
    std::error_code error;
    // A folder that already exists is no error here, so a report can be written over an earlier
    // one.
    std::filesystem::create_directories(options.out, error);
    if (error) {
        std::cerr << "levelbot: cannot make the folder " << options.out << ": " << error.message() << "\n";
        return false;
    }
    const std::vector<GameTask> tasks = run.tasks();
    std::map<Kind, std::map<int, LevelStats>> stats;
    // Opened before the first game and filled strategy by strategy, so a run that fails at a later
    // strategy has already replaced the old file.
    std::ofstream games(options.out + "/games.jsonl", std::ios::trunc);
    for (const Kind kind : strategies) {
        const auto start = std::chrono::steady_clock::now();
        const auto results = run.play(tasks, kind);
        if (!results) {
            return false;
        }
        std::cerr << "levelbot report: " << ShotStrategy::nameOf(kind) << ", " << results->size() << " games in "
                  << std::fixed << std::setprecision(1)
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
        for (const GameResult& game : *results) {
            games << gameJson(game, kind) << '\n';
        }
        stats[kind] = LevelStats::byLevel(*results);
    }

    const DifficultyCurve& curve = run.curve();
    // The loops below take every number from first to last and index the rates by the distance
    // from first. That needs a list of levels that is not empty, ascends and has no gaps.
    const int first = options.levels.front();
    const int last = options.levels.back();
    std::vector<CurveSeries> series = {{"player (tuning)", {}, 0.05, 0.2, 0.65, 2.5},
                                       {"lookahead", {}, 0.55, 0.1, 0.6, 1.5},
                                       {"greedy", {}, 0.95, 0.55, 0.1, 1.5},
                                       {"random", {}, 0.45, 0.45, 0.45, 1.5}};
    for (int level = first; level <= last; ++level) {
        // s picks both the strategy and its series, and each pass adds one rate, so rates[i]
        // belongs to level first + i.
        for (std::size_t s = 0; s < series.size(); ++s) {
            series[s].rates.push_back(stats[strategies[s]][level].winRate());
        }
    }
    const std::vector<double> average = curve.movingAverage(series[playerLine].rates, first);

    int inBand = 0;
    int averageNearTrend = 0;
    int averaged = 0;
    int skillShows = 0;
    int pastOpening = 0;
    int lookaheadAbove = 0;
    int spreadOut = 0;
    std::ostringstream rows;
    for (int level = first; level <= last; ++level) {
        // With first at 5, level 7 has index 2 in the rates and in the average.
        const std::size_t i = static_cast<std::size_t>(level - first);
        const double rate = series[playerLine].rates[i];
        const DifficultyCurve::Band band = curve.bandOf(level);
        const bool good = curve.inBand(level, rate);
        inBand += good ? 1 : 0;
        // A negative entry marks a level without an average; it counts neither as near the trend
        // nor in the total the summary compares with.
        if (average[i] >= 0.0) {
            ++averaged;
            averageNearTrend +=
                std::fabs(average[i] - DifficultyCurve::trendAt(level)) <= DifficultyCurve::trendTolerance ? 1 : 0;
        }
        // True when random play wins less often than lookahead by at least the margin, that is,
        // when choosing shots well matters on this level.
        const bool skilled =
            series[randomLine].rates[i] <= series[lookaheadLine].rates[i] - DifficultyCurve::skillMargin;
        // Opening levels stay out of both counters, and their rows get no "random too close"
        // remark either.
        if (level > DifficultyCurve::lastOpeningLevel) {
            ++pastOpening;
            skillShows += skilled ? 1 : 0;
        }
        // Skill still pays: the good player wins more than a person (both win every game of an easy level).
        const bool above = series[lookaheadLine].rates[i] > rate || series[lookaheadLine].rates[i] >= 1.0;
        lookaheadAbove += above ? 1 : 0;
        // The thresholds come from HighScores, not from the games just played.
        const std::vector<int> stars = HighScores::pointInfo(level);
        spreadOut += LevelStats::isSpreadOut(stars) ? 1 : 0;
        const int shotsLeft = stats[Kind::Player][level].medianShotsLeft();
        const LevelFacts facts = factsOf(run.level(level), run.geometry().bubbleSize);
        // The cells must keep the order of the header written further down. The last one starts
        // with "yes" or "**no**" and may gain remarks, as in "**no**, lookahead not above"; a
        // negative median of shots left prints as "-".
        rows << "| " << level << " | " << DifficultyCurve::nameOf(curve.roleOf(level)) << " | " << facts.rows << " | "
             << facts.colours << " | " << facts.goals << " | " << run.level(level).initialShotCount << " | "
             << percent(rate) << " | " << percent(series[lookaheadLine].rates[i]) << " | "
             << percent(series[greedyLine].rates[i]) << " | " << percent(series[randomLine].rates[i]) << " | "
             << percent(band.low) << " - " << percent(band.high) << " | " << starsText(stars) << " | "
             << spreadText(stars) << " | " << (shotsLeft < 0 ? std::string("-") : std::to_string(shotsLeft)) << " | "
             << (good ? "yes" : "**no**") << (above ? "" : ", lookahead not above")
             << (level > DifficultyCurve::lastOpeningLevel && !skilled ? ", random too close" : "") << " |\n";
    }

    std::ostringstream summary;
    // Kept as a string because it goes both into the table file and to standard error. The shares
    // have different totals: all levels, those with an average, or those past the opening.
    summary << inBand << " of " << series[playerLine].rates.size()
            << " levels inside their band (player); the moving average within "
            << percent(DifficultyCurve::trendTolerance) << " of the trend at " << averageNearTrend << " of " << averaged
            << " normal levels; lookahead above player on " << lookaheadAbove << " of "
            << series[playerLine].rates.size() << " levels; three stars at least "
            << percent(LevelStats::threeOverTwo - 1.0) << " above two on " << spreadOut << " of "
            << series[playerLine].rates.size() << " levels; random at least " << percent(DifficultyCurve::skillMargin)
            << " below lookahead on " << skillShows << " of " << pastOpening << " levels past "
            << DifficultyCurve::lastOpeningLevel << ".";
    std::ofstream table(options.out + "/table.md", std::ios::trunc);
    // The last seed is included: 100 seeds from 1 on read "1 to 100". The rows were gathered in
    // memory because the summary, complete only after the last level, stands above them.
    table << "# Difficulty curve\n\nWin rates of " << options.seeds << " seeded games a level (seeds "
          << options.firstSeed << " to " << options.firstSeed + static_cast<std::uint64_t>(options.seeds) - 1
          << ") at each level's own shot count, screen " << options.screenWidth << "x" << options.screenHeight
          << ". The band is the target of the player strategy (a person's eye and hand), which the shot counts are "
             "tuned with; spread is how much more three stars ask than two, shots left the median of the player's "
             "wins.\n\n"
          << summary.str() << "\n\n![curve](curve.png)\n\n"
          << "| level | role | rows | colours | goals | shots | player | lookahead | greedy | random | band | stars | "
             "spread | shots left | in band |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n"
          << rows.str();
    // Pushes out the buffered text, so that a failed write shows in the good() below.
    table.flush();
    std::cerr << "levelbot report: " << summary.str() << "\n";
    std::ostringstream title;
    title << "Win rate per level, " << options.seeds << " seeds a level: player (the tuning strategy), lookahead, "
          << "greedy and random";
    return table.good() && games.good() &&
           CurvePicture::write(options.out + "/curve.png", title.str(), curve, first, series, average);
}

} // namespace Report
