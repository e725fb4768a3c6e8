/*
 * Turns the command line into a checked Options value, or prints what is wrong and gives nothing.
 * parse reads an optional command word and then pairs of option and value, handing lists and
 * compound values to helpers that write straight into the Options being built. The first bad
 * argument ends the parsing, so a half-filled Options never reaches the caller. Rules that span
 * several options are checked after the loop, which lets options come in any order.
 */
#include "Options.h"

#include <charconv>
#include <iostream>
#include <limits>
#include <set>
#include <vector>

#include "game/model/Level.h"

// The defaults are written out here by hand, while the values in force for seeds, first seed and
// screen are the initial values in Options, so change both together.
const char* const usageText = R"(usage: levelbot --resources DIR [--levels LIST] [--seeds N] [--strategy NAME] [options]
       levelbot report --resources DIR --out FOLDER [--levels A-B] [--seeds N] [options]
       levelbot tune --resources DIR --out FILE [--levels A-B] [--seeds N] [options]
       levelbot aim --resources DIR [--levels LIST] [--seeds N] [--aim-error S,B] [options]

Plays the game's levels from the resource folder DIR (its "Levels/" and "ConfigData/") headless, as a
player would: shot by shot with the real shot queue, each aim one the cannon can make (straight or off the
walls, from the game's path prediction), with swaps and the boosts given by --boosts. Every game has its own
seeded random source, so a run repeats exactly; games run in parallel, one worker process per core.

Without a command, prints one JSON line per game, in level and seed order:
  {"level":N,"score":N,"seed":N,"shots":N,"shotsFired":N,"shotsLeft":N,"stars":N,"strategy":"...","won":B}

  report   plays every level with the four strategies (player, lookahead, greedy, random) and writes into
           FOLDER: curve.png (win rates by level, the target band, hard and breather levels marked),
           table.md (level, rows, colours, goals, shots, win rates, star thresholds, in band or not) and
           games.jsonl (every game)
  tune     plays each level at several shot counts with the tuning strategy, picks the count whose win
           rate meets the level's target, and star thresholds from the scores of the winning games; writes
           FILE, the table tools/levelgen reads (level, shots, one, two and three stars)
  aim      plays the levels with the player strategy and prints, by bounces and by the length of the path
           in rows, how many shots were meant for a cell and the share that landed in it

Options:
  --levels LIST      levels A-B, single levels N, or both separated by commas (default 1-184; report takes
                     one range)
  --seeds N          seeds per level (default 30)
  --first-seed S     seeds S to S+N-1 (default 1)
  --strategy NAME    player (a person's eye and hand: the tuning strategy, default), lookahead, greedy or
                     random
  --aim-error S,B    the player strategy's aim error in degrees (standard deviation) for straight shots and
                     for shots off a wall (default 1.2,2.0)
  --shots N          start every level with N shots instead of its own count
  --boosts LIST      boosts owned at the start, comma-separated: Rainbow=N, Conie=N, KarlBoom=N, TripleSwap,
                     ExtraAmmo (default none)
  --moods FILE       report and tune: the mood table (tools/levelgen/moods.tsv) that says which levels are
                     hard and which are breathers (default: every seventh from 17 on is hard, the next a breather)
  --screen WxH       the visible size in design points the cannon and the grid are laid out for (default 320x568)
  --jobs N           worker processes (default: the cores this process may use)
  --help             this text

Bad arguments or an unreadable resource folder exit with status 2.
)";

namespace {

// from_chars skips no spaces and takes no plus sign, and the end check refuses trailing text, so "
// 5", "+5" and "5a" all fail. A number too large for the type sets error and fails as well. The
// bounds are inclusive, and the message is printed here, so callers need not name the bad number
// again.
template <typename Number>
std::optional<Number> wholeNumber(const std::string& option, const std::string& text, Number lowest, Number highest)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < lowest || number > highest) {
        std::cerr << "levelbot: " << option << " needs a whole number from " << lowest << " to " << highest
                  << ", not \"" << text << "\"\n";
        return std::nullopt;
    }
    return number;
}

// The set sorts the levels and drops repeats, which gives Options::levels its promised order:
// "7,1-3,2" becomes 1, 2, 3, 7.
bool parseLevels(const std::string& text, Options& options)
{
    std::set<int> levels;
    std::size_t start = 0;
    // The comparison includes the end of the text, so an empty list or a trailing comma yields one
    // more, empty, item, which wholeNumber refuses. After the last real item start is size + 1 and
    // the loop ends.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string range = text.substr(start, comma - start);
        const std::size_t dash = range.find('-');
        // Without a dash, substr up to npos is the whole item, and last then repeats first, so "7"
        // is the range 7 to 7. A leading dash leaves an empty first number, which is refused.
        const std::optional<int> first = wholeNumber("--levels", range.substr(0, dash), 1, Level::kLastLevel);
        const std::optional<int> last =
            dash == std::string::npos ? first : wholeNumber("--levels", range.substr(dash + 1), 1, Level::kLastLevel);
        if (!first || !last || *last < *first) {
            std::cerr << "levelbot: --levels takes ranges A-B with 1 <= A <= B <= " << Level::kLastLevel
                      << ", or single levels, separated by commas\n";
            return false;
        }
        for (int level = *first; level <= *last; ++level) {
            levels.insert(level);
        }
        start = comma + 1;
    }
    options.levels.assign(levels.begin(), levels.end());
    return true;
}

// Both sides must be whole numbers from 100 to 4096. A second x stays in the height's text and
// fails there, so "320x568x2" is refused.
bool parseScreen(const std::string& text, Options& options)
{
    const std::size_t x = text.find('x');
    const std::optional<int> width =
        x == std::string::npos ? std::nullopt : wholeNumber("--screen", text.substr(0, x), 100, 4096);
    // The height is read only once the width is good, so a missing x or a bad width does not bring
    // a second number message.
    const std::optional<int> height = width ? wholeNumber("--screen", text.substr(x + 1), 100, 4096) : std::nullopt;
    if (!width || !height) {
        std::cerr << "levelbot: --screen takes WIDTHxHEIGHT in design points, like 320x568\n";
        return false;
    }
    options.screenWidth = static_cast<float>(*width);
    options.screenHeight = static_cast<float>(*height);
    return true;
}

// Items are applied as they are read, and a boost named twice keeps its last count:
// "Rainbow=2,Rainbow=5" gives 5.
bool parseBoosts(const std::string& text, Options& options)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const std::size_t equals = item.find('=');
        const std::string name = item.substr(0, equals);
        const std::string count = equals == std::string::npos ? "" : item.substr(equals + 1);
        // Points at the field that takes the count, or at nothing for the two switches and for
        // unknown names, which are told apart below.
        int* counted = name == "Rainbow"    ? &options.boosts.rainbows
                       : name == "Conie"    ? &options.boosts.conies
                       : name == "KarlBoom" ? &options.boosts.karlBooms
                                            : nullptr;
        if (counted) {
            // A counted boost without a number means one, so "Conie" and "Conie=" both give 1,
            // while "Conie=0" is allowed and gives none.
            const std::optional<int> n = wholeNumber("--boosts " + name, count.empty() ? "1" : count, 0, 999);
            if (!n) {
                return false;
            }
            *counted = *n;
        } else if ((name == "TripleSwap" || name == "ExtraAmmo") && count.empty()) {
            (name == "TripleSwap" ? options.boosts.tripleSwap : options.boosts.extraAmmo) = true;
        } else {
            std::cerr << "levelbot: --boosts knows Rainbow=N, Conie=N, KarlBoom=N, TripleSwap and ExtraAmmo, not \""
                      << item << "\"\n";
            return false;
        }
        start = comma + 1;
    }
    return true;
}

// Reads "1.2,2.0" as 1.2 degrees for straight shots and 2.0 for shots off a wall. Both numbers are
// needed.
bool parseAimError(const std::string& text, Options& options)
{
    const std::size_t comma = text.find(',');
    // -1 lies outside the allowed range, so a missing comma or an unreadable number fails the
    // range check below and shares its message.
    float straight = -1.0f;
    float bank = -1.0f;
    if (comma != std::string::npos) {
        const auto [end1, error1] = std::from_chars(text.data(), text.data() + comma, straight);
        const auto [end2, error2] = std::from_chars(text.data() + comma + 1, text.data() + text.size(), bank);
        // Each number must fill its side of the comma. Spoiling straight alone is enough, as the
        // check below needs both in range.
        if (error1 != std::errc() || end1 != text.data() + comma || error2 != std::errc() ||
            end2 != text.data() + text.size()) {
            straight = -1.0f;
        }
    }
    // Written as a negated "in range" because from_chars also reads "nan": comparisons with it are
    // false, so this form refuses it where "below 0 or above 10" would let it through.
    if (!(straight >= 0.0f && straight <= 10.0f && bank >= 0.0f && bank <= 10.0f)) {
        std::cerr << "levelbot: --aim-error takes two numbers of degrees from 0 to 10, S,B, not \"" << text << "\"\n";
        return false;
    }
    options.hand.straightErrorDegrees = straight;
    options.hand.bankErrorDegrees = bank;
    return true;
}

} // namespace

// argv[0] is skipped as the program's name, so argc must be at least 1.
std::optional<Options> Options::parse(int argc, char** argv)
{
    Options options;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::size_t i = 0;
    // A command counts only as the first argument. Further on, the same word is taken for an
    // option name and refused; without a command the default, Play, stays.
    if (!arguments.empty() && (arguments[0] == "report" || arguments[0] == "tune" || arguments[0] == "aim")) {
        options.command = arguments[0] == "report" ? Command::Report
                          : arguments[0] == "tune" ? Command::Tune
                                                   : Command::Aim;
        i = 1;
    }
    // Each round uses up an option and, through ++i below, its value.
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // Returns before the checks after the loop, so help needs no --resources. A bad argument
        // standing before it still fails first.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return options;
        }
        // Every option except help takes a value, so an option standing last is refused here even
        // when its name is known.
        if (!hasValue) {
            std::cerr << "levelbot: unexpected argument \"" << argument << "\"\n";
            return std::nullopt;
        }
        // The value is taken whatever it looks like: "--out --help" sets out to "--help" and shows
        // no help.
        const std::string& value = arguments[++i];
        bool good = true;
        if (argument == "--resources") {
            options.resources = value;
        } else if (argument == "--out") {
            options.out = value;
        } else if (argument == "--moods") {
            options.moods = value;
        } else if (argument == "--levels") {
            good = parseLevels(value, options);
        } else if (argument == "--seeds") {
            const std::optional<int> seeds = wholeNumber(argument, value, 1, 100000);
            good = seeds.has_value();
            // The fallback only fills the field until the check of good below gives up the whole
            // Options; the same holds for the other value_or calls here.
            options.seeds = seeds.value_or(0);
        } else if (argument == "--first-seed") {
            // The type is named because the two bounds have different types and could not be
            // deduced as one. Keeping the first seed within 32 bits leaves the 64-bit sum with up
            // to 100000 seeds far from overflow.
            const auto first =
                wholeNumber<std::uint64_t>(argument, value, 0, std::numeric_limits<std::uint32_t>::max());
            good = first.has_value();
            options.firstSeed = first.value_or(0);
        } else if (argument == "--strategy") {
            const std::optional<ShotStrategy::Kind> kind = ShotStrategy::kindNamed(value);
            if (!kind) {
                std::cerr << "levelbot: --strategy is player, lookahead, greedy or random, not \"" << value << "\"\n";
            }
            good = kind.has_value();
            options.strategy = kind.value_or(ShotStrategy::tuningKind);
        } else if (argument == "--shots") {
            const std::optional<int> shots = wholeNumber(argument, value, 1, 999);
            good = shots.has_value();
            options.shots = shots.value_or(-1);
        } else if (argument == "--jobs") {
            const std::optional<int> jobs = wholeNumber(argument, value, 1, 1024);
            good = jobs.has_value();
            options.jobs = jobs.value_or(0);
        } else if (argument == "--aim-error") {
            good = parseAimError(value, options);
        } else if (argument == "--boosts") {
            good = parseBoosts(value, options);
        } else if (argument == "--screen") {
            good = parseScreen(value, options);
        } else {
            std::cerr << "levelbot: unexpected argument \"" << argument << "\"\n";
            good = false;
        }
        if (!good) {
            return std::nullopt;
        }
    }
    // Empty means that --levels was not given, since parseLevels never accepts an empty list.
    if (options.levels.empty()) {
        for (int level = 1; level <= Level::kLastLevel; ++level) {
            options.levels.push_back(level);
        }
    }
    // Works because the levels are sorted without repeats: 5, 6, 7 span 3 and number 3, while 5, 7
    // span 3 but number 2.
    const bool oneRange = options.levels.back() - options.levels.front() + 1 == static_cast<int>(options.levels.size());
    if (options.command == Command::Report && !oneRange) {
        std::cerr << "levelbot: report draws one range of levels, A-B\n";
        return std::nullopt;
    }
    if (options.resources.empty()) {
        std::cerr << "levelbot: --resources DIR is needed\n";
        return std::nullopt;
    }
    // Play and aim accept --out too, but do not require it.
    const bool writes = options.command == Command::Report || options.command == Command::Tune;
    if (writes && options.out.empty()) {
        std::cerr << "levelbot: " << (options.command == Command::Report ? "report" : "tune") << " needs --out\n";
        return std::nullopt;
    }
    return options;
}
