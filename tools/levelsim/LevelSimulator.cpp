#include "LevelSimulator.h"

#include <algorithm>

#include "CommandTokens.h"
#include "JsonLine.h"
#include "engine/base/Log.h"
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
        items.push_back(JsonLine::numbers({cell.first, cell.second, kind}));
    }
    return JsonLine::list(items);
}

std::string shotsJson()
{
    std::vector<int> kinds(ShotQueue::getShots().begin(), ShotQueue::getShots().end());
    return JsonLine::numbers(kinds);
}

std::string errorJson(const std::string& line)
{
    return JsonLine().set("op", JsonLine::string("error")).set("line", JsonLine::string(line)).text();
}

} // namespace

LevelSimulator::LevelSimulator(float bubbleSize) : geometry(bubbleSize)
{
    BubbleGrid::reset();
    ShotQueue::clear();
    BubbleGrid::setDelegate(this);
}

LevelSimulator::~LevelSimulator()
{
    BubbleGrid::setDelegate(nullptr);
}

void LevelSimulator::load(const zen::ValueMap& level, int shotCount)
{
    Level::LevelData data;
    const zen::Value& bubbles = zen::valueForKey(level, "Bubbles");
    if (bubbles.type() == zen::Value::Type::Vector) {
        data.bubbles = bubbles.asValueVector();
    } else if (!bubbles.isNull()) {
        zen::log::warning("levelsim: \"Bubbles\" is %s, not an array: the grid starts empty",
                          zen::typeName(bubbles.type()));
    }
    load(data, shotCount);
}

void LevelSimulator::load(const Level::LevelData& level, int shotCount)
{
    BubbleGrid::resetGrid(level);
    BubbleGrid::KindSet available;
    BubbleGrid::KindSet availableLarge;
    BubbleGrid::getAvailableBubbleTypes(available);
    BubbleGrid::getAvailableLargeBubbleTypes(availableLarge);
    ShotQueue::reset(available, availableLarge, shotCount);
}

std::optional<std::string> LevelSimulator::execute(const std::string& line)
{
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    const Tokens tokens = splitOnBlanks(line);
    if (tokens.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> result;
    const std::string& op = tokens.front();
    if (op == "stick" || op == "boost") {
        result = move(op, tokens);
    } else if (op == "touch") {
        result = touch(tokens);
    } else if (op == "fire") {
        result = fire(tokens);
    } else if (op == "swap") {
        result = swap(tokens);
    } else if (op == "push") {
        result = push(tokens);
    } else if (op == "undo" && tokens.size() == 1) {
        result = undo();
    } else if (op == "grid" && tokens.size() == 1) {
        result = grid();
    } else if (op == "queue" && tokens.size() == 1) {
        result = queue();
    }
    return result ? result : errorJson(line);
}

std::optional<std::string> LevelSimulator::move(const std::string& op, const Tokens& tokens)
{
    const bool isStick = op == "stick";
    if (tokens.size() != (isStick ? 4u : 6u)) {
        return std::nullopt;
    }
    const std::optional<Cell> cell = cellTokens(tokens[1], tokens[2]);
    const std::optional<BubbleType> kind = isStick ? kindToken(tokens[3], BubbleGrid::Red, BubbleGrid::GreyFish)
                                                   : kindToken(tokens[3], BubbleGrid::Conie, BubbleGrid::KarlBoom);
    zen::Vec2 direction{0.0f, 1.0f};
    if (!isStick) {
        const std::optional<float> dx = numberToken(tokens[4]);
        const std::optional<float> dy = numberToken(tokens[5]);
        if (!dx || !dy) {
            return std::nullopt;
        }
        direction = {*dx, *dy};
    }
    if (!cell || !kind || BubbleGrid::typeAtIndices(*cell) != BubbleGrid::Empty) {
        return std::nullopt;
    }
    reportedMove.clear();
    // Not a shot from the queue: an undo after it gives nothing back to the queue.
    ShotQueue::setLastShotType(BubbleGrid::AnyOccupied);
    const bool won = isStick ? BubbleGrid::stickBubble(*cell, *kind, direction)
                             : BubbleGrid::handleBoostHit(*cell, *kind, direction);
    return moveJson(op, *cell, *kind, won).text();
}

std::optional<std::string> LevelSimulator::fire(const Tokens& tokens)
{
    if (tokens.size() != 3) {
        return std::nullopt;
    }
    const std::optional<Cell> cell = cellTokens(tokens[1], tokens[2]);
    const BubbleType shot = ShotQueue::getLoadedType();
    if (!cell || shot == BubbleGrid::AnyOccupied || BubbleGrid::typeAtIndices(*cell) != BubbleGrid::Empty) {
        return std::nullopt;
    }
    reportedMove.clear();
    ShotQueue::setLastShotType(shot);
    const zen::Vec2 straightUp{0.0f, 1.0f};
    // Conie and Karl Boom hit without sticking; a Rainbow with no colour next to it sticks nowhere. Either way
    // the shot is spent.
    const ShotLanding::Result landing = ShotLanding::resolve(*cell, shot, BubbleGrid::AnyOccupied, straightUp);
    ShotQueue::shotStuck();
    JsonLine json = moveJson("fire", *cell, shot, landing.won);
    json.set("stuck", landing.stuck != BubbleGrid::AnyOccupied ? JsonLine::number(landing.stuck) : "null")
        .set("queue", shotsJson());
    return json.text();
}

std::optional<std::string> LevelSimulator::swap(const Tokens& tokens)
{
    const std::optional<int> count = tokens.size() == 2 ? integerToken(tokens[1]) : std::nullopt;
    if (!count || (*count != 2 && *count != 3)) {
        return std::nullopt;
    }
    ShotQueue::rotateFrontFish(static_cast<unsigned>(*count));
    return JsonLine().set("op", JsonLine::string("swap")).set("queue", shotsJson()).text();
}

std::optional<std::string> LevelSimulator::push(const Tokens& tokens)
{
    const std::optional<BubbleType> boost =
        tokens.size() == 2 ? kindToken(tokens[1], BubbleGrid::Rainbow, BubbleGrid::KarlBoom) : std::nullopt;
    if (!boost) {
        return std::nullopt;
    }
    ShotQueue::pushBoostIntoQueueEnd(*boost);
    return JsonLine().set("op", JsonLine::string("push")).set("queue", shotsJson()).text();
}

JsonLine LevelSimulator::moveJson(const std::string& op, Cell cell, BubbleType kind, bool won)
{
    JsonLine json;
    json.set("op", JsonLine::string(op))
        .set("cell", cellJson(cell))
        .set("kind", JsonLine::number(kind))
        .set("won", JsonLine::boolean(won))
        .set("rowCount", JsonLine::number(BubbleGrid::currentRowCount()));
    for (auto& [key, value] : reportedMove) {
        json.set(key, value);
    }
    return json;
}

std::optional<std::string> LevelSimulator::touch(const Tokens& tokens)
{
    if (tokens.size() != 4) {
        return std::nullopt;
    }
    const std::optional<BubbleType> kind = kindToken(tokens[1], BubbleGrid::Red, BubbleGrid::KarlBoom);
    const std::optional<float> x = numberToken(tokens[2]);
    const std::optional<float> y = numberToken(tokens[3]);
    if (!kind || !x || !y) {
        return std::nullopt;
    }
    const zen::Vec2 position{*x, *y};
    const Cell cell = geometry.cellForNodePosition(position, BubbleGrid::currentRowCount());
    Cell landing = BubbleGrid::noCell;
    BubbleType adopted = BubbleGrid::Empty;
    const bool sticks = BubbleGrid::movingBubbleDidStick(*kind, cell, position, landing, adopted);
    return JsonLine()
        .set("op", JsonLine::string("touch"))
        .set("stick", JsonLine::boolean(sticks))
        .set("landing", sticks ? cellJson(landing) : "null")
        .set("adopted", sticks && *kind == BubbleGrid::Rainbow ? JsonLine::number(adopted) : "null")
        .text();
}

std::string LevelSimulator::undo()
{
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

std::string LevelSimulator::grid()
{
    std::vector<std::string> cells;
    for (int flat = 0; flat < BubbleGrid::cellCount; ++flat) {
        const Cell cell = BubbleGrid::cellAt(flat);
        const BubbleType kind = BubbleGrid::typeAtIndices(cell);
        if (kind == BubbleGrid::Empty) {
            continue;
        }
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

void LevelSimulator::bubbleAdded(Cell, BubbleType, const BubbleGrid::CellSet& popped,
                                 const BubbleGrid::CellSet& dropped, zen::Vec2,
                                 const BubbleGrid::CellTypeMap& droppedSpecial,
                                 const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                                 const BubbleGrid::CellSet& sweptDoubleFish)
{
    recordMove(popped, dropped, droppedSpecial, poppedSpecial, popPoints, dropPoints, sweptDoubleFish);
}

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
    return geometry.nodePosition(cell, BubbleGrid::currentRowCount());
}

void LevelSimulator::reAddBubbles(const BubbleGrid::CellTypeMap& restored)
{
    restoredCells = kindedCellsJson(restored);
}

void LevelSimulator::allLargeBubblesGone() {}
