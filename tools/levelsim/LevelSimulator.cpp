/*
 * Drives the game's grid and shot queue from text commands and answers in JSON. execute splits a
 * line, hands it to the command's method and turns a refusal into an error object. The simulator
 * registers itself as the grid's delegate: a move's effects arrive through bubbleAdded or
 * boostHitGrid, wait in reportedMove and are merged into the answer by moveJson, while an undo's
 * cells arrive through reAddBubbles. Grid and queue are shared state outside the object, so two
 * simulators would disturb each other. A level is loaded before moves are played on it.
 */
#include "LevelSimulator.h"

#include <algorithm>
#include <variant>

#include "CommandTokens.h"
#include "JsonLine.h"
#include "engine/base/Log.h"
#include "game/model/GridHelper.h"
#include "game/model/Level.h"
#include "game/model/ShotLanding.h"
#include "game/model/ShotQueue.h"

using namespace CommandTokens;

namespace {

using BubbleType = BubbleGrid::BubbleType;
using Cell = BubbleGrid::Cell;

std::string cellJson(Cell cell)
{
    return JsonLine::numbers({cell.first, cell.second});
}

std::string cellsJson(const BubbleGrid::CellSet& cells)
{
    // Sorted by row, then column, so that equal sets give the same text whatever order the set
    // iterates in.
    std::vector<Cell> sorted(cells.begin(), cells.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> items;
    for (const Cell& cell : sorted) {
        items.push_back(cellJson(cell));
    }
    return JsonLine::list(items);
}

// A CellTypeMap is ordered by row, then column already.
std::string kindedCellsJson(const BubbleGrid::CellTypeMap& cells)
{
    std::vector<std::string> items;
    for (const auto& [cell, kind] : cells) {
        // Each item is [row, column, kind], with the kind as its enumerator value.
        items.push_back(JsonLine::numbers({cell.first, cell.second, kind}));
    }
    return JsonLine::list(items);
}

std::string shotsJson()
{
    std::vector<int> kinds(ShotQueue::getShots().begin(), ShotQueue::getShots().end());
    return JsonLine::numbers(kinds);
}

std::string cellText(Cell cell)
{
    return std::to_string(cell.first) + "," + std::to_string(cell.second);
}

// A shot comes to rest only where something holds it: the top of the field or a neighbour.
bool somethingHolds(Cell cell)
{
    // Row 0 holds a shot by itself; elsewhere one neighbour that is not Empty is enough.
    bool held = cell.first == 0;
    GridHelper::forEachNeighbor(cell, false, BubbleGrid::rowCapacity, [&held](Cell neighbour) {
        held = held || BubbleGrid::typeAtIndices(neighbour) != BubbleGrid::Empty;
    });
    return held;
}

// Reads the words of one command and keeps the reason of the first one it cannot use.
class Words {
public:
    explicit Words(const std::vector<std::string>& tokens) : tokens(tokens) {}

    const std::string& reason() const { return firstReason; }

    // Tokens at and after `at` as a row and a column of an empty cell.
    std::optional<Cell> emptyCell(std::size_t at)
    {
        // Reads the words at `at` and `at + 1` without checking that they exist, so callers settle
        // the word count first.
        const std::optional<int> row = integerToken(tokens[at]);
        const std::optional<int> column = integerToken(tokens[at + 1]);
        if (!row || !column) {
            return fail<Cell>((row ? "column " + tokens[at + 1] : "row " + tokens[at]) + " is not a whole number");
        }
        const Cell cell{*row, *column};
        // The bounds are checked before the grid is asked for the cell's kind.
        if (!BubbleGrid::isInsideGrid(cell)) {
            return fail<Cell>("cell " + cellText(cell) + " is outside the grid");
        }
        if (BubbleGrid::typeAtIndices(cell) != BubbleGrid::Empty) {
            return fail<Cell>("cell " + cellText(cell) + " is occupied");
        }
        return cell;
    }

    // A kind from lowest to highest; `allowed` says which, for the reason.
    std::optional<BubbleType> kind(std::size_t at, BubbleType lowest, BubbleType highest, const std::string& allowed)
    {
        const std::optional<BubbleType> kind = kindToken(tokens[at]);
        if (!kind) {
            return fail<BubbleType>("unknown kind " + tokens[at]);
        }
        // The range goes by enumerator value: Rainbow (19) to KarlBoom (21) lets Conie (20)
        // through as well.
        if (*kind < lowest || *kind > highest) {
            return fail<BubbleType>(tokens[0] + " takes " + allowed + ", not " + kindName(*kind));
        }
        return kind;
    }

    std::optional<float> number(std::size_t at, const char* what)
    {
        const std::optional<float> number = numberToken(tokens[at]);
        return number ? number : fail<float>(std::string(what) + " " + tokens[at] + " is not a finite number");
    }

private:
    // The template parameter lets each reader return an empty optional of its own type while
    // recording the reason.
    template <typename Value>
    std::optional<Value> fail(const std::string& reason)
    {
        // Later failures do not overwrite the first, so "stick x 2 Foo" is refused for row x and
        // not for the kind.
        if (firstReason.empty()) {
            firstReason = reason;
        }
        return std::nullopt;
    }

    // Held by reference: the word list must outlive this object.
    const std::vector<std::string>& tokens;
    std::string firstReason;
};

} // namespace

LevelSimulator::LevelSimulator(float bubbleSize) : geometry(bubbleSize)
{
    // Clears whatever an earlier user left in the shared grid and queue before this object starts
    // to listen.
    BubbleGrid::reset();
    ShotQueue::clear();
    BubbleGrid::setDelegate(this);
}

LevelSimulator::~LevelSimulator()
{
    // The grid must not keep a pointer to a destroyed delegate.
    BubbleGrid::setDelegate(nullptr);
}

void LevelSimulator::load(const zen::ValueMap& level, int shotCount)
{
    Level::LevelData data;
    const zen::Value& bubbles = zen::valueForKey(level, "Bubbles");
    // A null entry leaves the grid empty without a message; any other type that is not an array
    // does so with a warning.
    if (bubbles.type() == zen::Value::Type::Vector) {
        data.bubbles = bubbles.asValueVector();
    } else if (!bubbles.isNull()) {
        zen::log::warning("levelsim: \"Bubbles\" is %s, not an array: the grid starts empty",
                          zen::typeName(bubbles.type()));
    }
    load(data, shotCount);
}

// The order matters: the grid is filled first, the available kinds are read from it, and the queue
// is then built from those kinds. No move has been made on the new level, so there is nothing to
// undo.
void LevelSimulator::load(const Level::LevelData& level, int shotCount)
{
    BubbleGrid::resetGrid(level);
    BubbleGrid::KindSet available;
    BubbleGrid::KindSet availableLarge;
    BubbleGrid::getAvailableBubbleTypes(available);
    BubbleGrid::getAvailableLargeBubbleTypes(availableLarge);
    ShotQueue::reset(available, availableLarge, shotCount);
    canUndo = false;
}

// Gives nothing for blank lines and comments, and one JSON object for any other line, also when
// the command is refused.
std::optional<std::string> LevelSimulator::execute(const std::string& line)
{
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    const Tokens tokens = splitOnBlanks(line);
    if (tokens.empty()) {
        return std::nullopt;
    }
    const std::string& op = tokens.front();
    Reply reply;
    if (op == "stick" || op == "boost") {
        reply = move(op, tokens);
    } else if (op == "touch") {
        reply = touch(tokens);
    } else if (op == "fire") {
        reply = fire(tokens);
    } else if (op == "swap") {
        reply = swap(tokens);
    } else if (op == "push") {
        reply = push(tokens);
    } else if (op == "undo" || op == "grid" || op == "queue") {
        if (tokens.size() != 1) {
            reply = Refusal{op + " takes nothing after it"};
        } else {
            // Only undo can refuse; grid and queue give plain text, which is wrapped as a Reply
            // here.
            reply = op == "undo" ? undo() : op == "grid" ? Reply(grid()) : Reply(queue());
        }
    } else {
        reply = Refusal{"unknown command " + op};
    }
    // A method returns either a Refusal or finished text, so once the refusal is handled the
    // std::get below finds a string.
    if (const Refusal* refusal = std::get_if<Refusal>(&reply)) {
        return JsonLine()
            .set("op", JsonLine::string("error"))
            .set("line", JsonLine::string(line))
            .set("reason", JsonLine::string(refusal->reason))
            .text();
    }
    return std::get<std::string>(reply);
}

// Serves both stick and boost, which place a kind straight at a cell. Unlike fire, it takes the
// kind from the command, leaves the queued shots alone and does not ask whether anything holds the
// cell.
LevelSimulator::Reply LevelSimulator::move(const std::string& op, const Tokens& tokens)
{
    const bool isStick = op == "stick";
    // The command word counts too: "stick 3 4 Red" is 4 words, and a boost adds DX and DY to make
    // 6.
    if (tokens.size() != (isStick ? 4u : 6u)) {
        return Refusal{isStick ? "stick needs 2 numbers and a kind" : "boost needs 2 numbers, a kind and 2 numbers"};
    }
    Words words(tokens);
    const std::optional<Cell> cell = words.emptyCell(1);
    const std::optional<BubbleType> kind =
        isStick ? words.kind(3, BubbleGrid::Red, BubbleGrid::GreyFish, "Red to GreyFish")
                : words.kind(3, BubbleGrid::Conie, BubbleGrid::KarlBoom, "Conie or KarlBoom");
    // A stick keeps this upward direction; a boost replaces it with its own.
    zen::Vec2 direction{0.0f, 1.0f};
    if (!isStick) {
        const std::optional<float> dx = words.number(4, "DX");
        const std::optional<float> dy = words.number(5, "DY");
        if (dx && dy) {
            direction = {*dx, *dy};
        }
    }
    // All words have been read by now. An empty reason means that cell and kind both hold values,
    // which makes dereferencing them below valid.
    if (!words.reason().empty()) {
        return Refusal{words.reason()};
    }
    // Emptied before the grid is called, so the answer cannot carry the effects of an earlier
    // move.
    reportedMove.clear();
    canUndo = true;
    // Not a shot from the queue: an undo after it gives nothing back to the queue.
    ShotQueue::setLastShotType(BubbleGrid::AnyOccupied);
    const bool won = isStick ? BubbleGrid::stickBubble(*cell, *kind, direction)
                             : BubbleGrid::handleBoostHit(*cell, *kind, direction);
    return moveJson(op, *cell, *kind, won).text();
}

// Plays the loaded shot at the given cell. All refusals come before the first change, so a refused
// fire leaves the queue and the undo state as they were.
LevelSimulator::Reply LevelSimulator::fire(const Tokens& tokens)
{
    if (tokens.size() != 3) {
        return Refusal{"fire needs 2 numbers"};
    }
    const BubbleType shot = ShotQueue::getLoadedType();
    // AnyOccupied from the queue means that no shot is loaded.
    if (shot == BubbleGrid::AnyOccupied) {
        return Refusal{"no shot is left to fire"};
    }
    Words words(tokens);
    const std::optional<Cell> cell = words.emptyCell(1);
    if (!cell) {
        return Refusal{words.reason()};
    }
    if (!somethingHolds(*cell)) {
        return Refusal{"nothing would hold a shot at cell " + cellText(*cell) + ": no neighbour and not row 0"};
    }
    reportedMove.clear();
    canUndo = true;
    // Remembers the real kind, which tells a later undo to put the shot back into the queue.
    ShotQueue::setLastShotType(shot);
    const zen::Vec2 straightUp{0.0f, 1.0f};
    // Conie and Karl Boom hit without sticking; a Rainbow with no colour next to it sticks nowhere. Either way
    // the shot is spent.
    const ShotLanding::Result landing = ShotLanding::resolve(*cell, shot, BubbleGrid::AnyOccupied, straightUp);
    // Comes before shotsJson below, so the answer lists the queue as it is after the shot.
    ShotQueue::shotStuck();
    JsonLine json = moveJson("fire", *cell, shot, landing.won);
    // "kind" is the shot as it was loaded, "stuck" is what the landing left in the grid, with null
    // for a shot that stuck nowhere.
    json.set("stuck", landing.stuck != BubbleGrid::AnyOccupied ? JsonLine::number(landing.stuck) : "null")
        .set("queue", shotsJson());
    return json.text();
}

// Turns the front shots of the queue. Neither swap nor push changes canUndo, so a move made before
// them can still be taken back.
LevelSimulator::Reply LevelSimulator::swap(const Tokens& tokens)
{
    // A missing word, an extra word and an unreadable number all become an empty count, so they
    // share one refusal with a number such as 4.
    const std::optional<int> count = tokens.size() == 2 ? integerToken(tokens[1]) : std::nullopt;
    if (!count || (*count != 2 && *count != 3)) {
        return Refusal{"swap needs 2 or 3"};
    }
    ShotQueue::rotateFrontFish(static_cast<unsigned>(*count));
    return JsonLine().set("op", JsonLine::string("swap")).set("queue", shotsJson()).text();
}

LevelSimulator::Reply LevelSimulator::push(const Tokens& tokens)
{
    if (tokens.size() != 2) {
        return Refusal{"push needs a kind"};
    }
    Words words(tokens);
    // The three boosts are neighbours in the enumeration, so one range covers them.
    const std::optional<BubbleType> boost =
        words.kind(1, BubbleGrid::Rainbow, BubbleGrid::KarlBoom, "Rainbow, Conie or KarlBoom");
    if (!boost) {
        return Refusal{words.reason()};
    }
    ShotQueue::pushBoostIntoQueueEnd(*boost);
    return JsonLine().set("op", JsonLine::string("push")).set("queue", shotsJson()).text();
}

// Has to run after the move: the row count is read from the grid as it is now, and the reported
// effects are whatever the delegate calls left behind.
JsonLine LevelSimulator::moveJson(const std::string& op, Cell cell, BubbleType kind, bool won)
{
    JsonLine json;
    json.set("op", JsonLine::string(op))
        .set("cell", cellJson(cell))
        .set("kind", JsonLine::number(kind))
        .set("won", JsonLine::boolean(won))
        .set("rowCount", JsonLine::number(BubbleGrid::currentRowCount()));
    // If the grid reported nothing, these fields are missing from the answer instead of being
    // empty.
    for (auto& [key, value] : reportedMove) {
        json.set(key, value);
    }
    return json;
}

// Asks the grid whether a bubble moving at this position would stick, and where. It records no
// move, so canUndo and reportedMove stay as they are.
LevelSimulator::Reply LevelSimulator::touch(const Tokens& tokens)
{
    if (tokens.size() != 4) {
        return Refusal{"touch needs a kind and 2 numbers"};
    }
    Words words(tokens);
    const std::optional<BubbleType> kind = words.kind(1, BubbleGrid::Red, BubbleGrid::KarlBoom, "Red to KarlBoom");
    const std::optional<float> x = words.number(2, "X");
    const std::optional<float> y = words.number(3, "Y");
    // The words were read in the order kind, X, Y, so the reason given is that of the first bad
    // one.
    if (!kind || !x || !y) {
        return Refusal{words.reason()};
    }
    const zen::Vec2 position{*x, *y};
    // The cell under a position depends on the current row count, the same count
    // positionForGridIndices uses the other way round.
    const Cell cell = geometry.cellForNodePosition(position, BubbleGrid::currentRowCount());
    Cell landing = BubbleGrid::noCell;
    BubbleType adopted = BubbleGrid::Empty;
    const bool sticks = BubbleGrid::movingBubbleDidStick(*kind, cell, position, landing, adopted);
    // The grid fills landing and adopted through references. Both are shown only when the bubble
    // sticks, and adopted only for a Rainbow; otherwise they are null.
    return JsonLine()
        .set("op", JsonLine::string("touch"))
        .set("stick", JsonLine::boolean(sticks))
        .set("landing", sticks ? cellJson(landing) : "null")
        .set("adopted", sticks && *kind == BubbleGrid::Rainbow ? JsonLine::number(adopted) : "null")
        .text();
}

LevelSimulator::Reply LevelSimulator::undo()
{
    // The grid keeps one step: the move before the last is gone.
    if (!canUndo) {
        return Refusal{"nothing to undo: undo takes back the last move only"};
    }
    // Cleared at once, so a second undo in a row is refused until another move is made.
    canUndo = false;
    // Stands as the answer if the grid restores no cells; otherwise reAddBubbles replaces it
    // during undoMove.
    restoredCells = "[]";
    BubbleGrid::undoMove();
    JsonLine json;
    json.set("op", JsonLine::string("undo"))
        .set("restored", restoredCells)
        .set("rowCount", JsonLine::number(BubbleGrid::currentRowCount()));
    // After a fire the shot comes back to the cannon too.
    if (ShotQueue::getLastShotType() != BubbleGrid::AnyOccupied) {
        ShotQueue::reloadLastShot();
        json.set("queue", shotsJson());
    }
    return json.text();
}

std::string LevelSimulator::queue()
{
    return JsonLine().set("op", JsonLine::string("queue")).set("shots", shotsJson()).text();
}

// Lists the occupied cells in the order of their flat index, each as [row, column, kind, flags].
std::string LevelSimulator::grid()
{
    std::vector<std::string> cells;
    for (int flat = 0; flat < BubbleGrid::cellCount; ++flat) {
        const Cell cell = BubbleGrid::cellAt(flat);
        const BubbleType kind = BubbleGrid::typeAtIndices(cell);
        if (kind == BubbleGrid::Empty) {
            continue;
        }
        // Bit 1 marks the centre of a large bubble and bit 2 one of its other cells; an ordinary
        // bubble has 0. A centre of kind 3 at row 2, column 5 is listed as [2,5,3,1].
        const int flags =
            (BubbleGrid::largeBubbleCenterAt(cell) ? 1 : 0) | (BubbleGrid::largeBubbleNonCenterAt(cell) ? 2 : 0);
        cells.push_back(JsonLine::numbers({cell.first, cell.second, kind, flags}));
    }
    return JsonLine()
        .set("op", JsonLine::string("grid"))
        .set("rowCount", JsonLine::number(BubbleGrid::currentRowCount()))
        .set("cells", JsonLine::list(cells))
        .text();
}

float LevelSimulator::fullBubbleRadius()
{
    return geometry.radius();
}

// The cell, kind and direction go unused, since the command that made the move already knows them.
void LevelSimulator::bubbleAdded(Cell, BubbleType, const BubbleGrid::CellSet& popped,
                                 const BubbleGrid::CellSet& dropped, zen::Vec2,
                                 const BubbleGrid::CellTypeMap& droppedSpecial,
                                 const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                                 const BubbleGrid::CellSet& sweptDoubleFish)
{
    recordMove(popped, dropped, droppedSpecial, poppedSpecial, popPoints, dropPoints, sweptDoubleFish);
}

// Boosts report through their own call but are recorded in the same form, so moveJson treats both
// alike.
void LevelSimulator::boostHitGrid(Cell, BubbleType, const BubbleGrid::CellSet& popped,
                                  const BubbleGrid::CellSet& dropped, zen::Vec2,
                                  const BubbleGrid::CellTypeMap& droppedSpecial,
                                  const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                                  const BubbleGrid::CellSet& sweptDoubleFish)
{
    recordMove(popped, dropped, droppedSpecial, poppedSpecial, popPoints, dropPoints, sweptDoubleFish);
}

void LevelSimulator::recordMove(const BubbleGrid::CellSet& popped, const BubbleGrid::CellSet& dropped,
                                const BubbleGrid::CellTypeMap& droppedSpecial,
                                const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                                const BubbleGrid::CellSet& sweptDoubleFish)
{
    // Turned into text at once, so nothing refers to the grid's sets after the call returns. A
    // second report within one move would replace the first.
    reportedMove = {{"popped", cellsJson(popped)},
                    {"dropped", cellsJson(dropped)},
                    {"poppedSpecial", kindedCellsJson(poppedSpecial)},
                    {"droppedSpecial", kindedCellsJson(droppedSpecial)},
                    {"swept", cellsJson(sweptDoubleFish)},
                    {"popPoints", JsonLine::number(popPoints)},
                    {"dropPoints", JsonLine::number(dropPoints)}};
}

zen::Vec2 LevelSimulator::positionForGridIndices(Cell cell)
{
    // Read afresh on each call, because the row count changes as the grid does.
    return geometry.nodePosition(cell, BubbleGrid::currentRowCount());
}

void LevelSimulator::reAddBubbles(const BubbleGrid::CellTypeMap& restored)
{
    // Kept as text for undo, which adds it to its answer once undoMove has returned.
    restoredCells = kindedCellsJson(restored);
}

// Adds nothing to an answer: whether a move won comes from the return value of the move itself.
void LevelSimulator::allLargeBubblesGone() {}
