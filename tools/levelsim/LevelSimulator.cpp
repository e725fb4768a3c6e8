#include "LevelSimulator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "JsonLine.h"
#include "engine/base/Log.h"
#include "game/model/Level.h"

namespace {

using BubbleType = BubbleGrid::BubbleType;
using Cell = BubbleGrid::Cell;

constexpr const char* kindNames[] = {"Red",         "Orange",        "Yellow",        "Green",         "Blue",
                                     "Purple",      "RedTrapped",    "OrangeTrapped", "YellowTrapped", "GreenTrapped",
                                     "BlueTrapped", "PurpleTrapped", "WhiteTrapped",  "DoubleFish",    "GreyFish",
                                     "AimLine",     "TripleSwap",    "UndoLastMove",  "ExtraAmmo",     "Rainbow",
                                     "Conie",       "KarlBoom",      "Empty",         "AnyOccupied"};

std::vector<std::string> splitOnBlanks(const std::string& line)
{
    std::vector<std::string> tokens;
    std::size_t start = line.find_first_not_of(" \t");
    while (start != std::string::npos) {
        const std::size_t end = line.find_first_of(" \t", start);
        tokens.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(" \t", end);
    }
    return tokens;
}

std::optional<int> integerToken(const std::string& token)
{
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> numberToken(const std::string& token)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// An enumerator name or its number, within [lowest, highest].
std::optional<BubbleType> kindToken(const std::string& token, int lowest, int highest)
{
    const auto named = std::find(std::begin(kindNames), std::end(kindNames), token);
    const std::optional<int> value = named != std::end(kindNames)
                                         ? std::optional<int>(static_cast<int>(named - std::begin(kindNames)))
                                         : integerToken(token);
    if (!value || *value < lowest || *value > highest) {
        return std::nullopt;
    }
    return static_cast<BubbleType>(*value);
}

std::optional<Cell> cellTokens(const std::string& row, const std::string& column)
{
    const std::optional<int> r = integerToken(row);
    const std::optional<int> c = integerToken(column);
    if (!r || !c || !BubbleGrid::isInsideGrid({*r, *c})) {
        return std::nullopt;
    }
    return Cell{*r, *c};
}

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

std::string errorJson(const std::string& line)
{
    return JsonLine().set("op", JsonLine::string("error")).set("line", JsonLine::string(line)).text();
}

} // namespace

LevelSimulator::LevelSimulator(float bubbleSize) : geometry(bubbleSize)
{
    BubbleGrid::reset();
    BubbleGrid::setDelegate(this);
}

LevelSimulator::~LevelSimulator()
{
    BubbleGrid::setDelegate(nullptr);
}

void LevelSimulator::load(const zen::ValueMap& level)
{
    Level::LevelData data;
    const zen::Value& bubbles = zen::valueForKey(level, "Bubbles");
    if (bubbles.type() == zen::Value::Type::Vector) {
        data.bubbles = bubbles.asValueVector();
    } else if (!bubbles.isNull()) {
        zen::log::warning("levelsim: \"Bubbles\" is %s, not an array: the grid starts empty",
                          zen::typeName(bubbles.type()));
    }
    BubbleGrid::resetGrid(data);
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
    } else if (op == "undo" && tokens.size() == 1) {
        result = undo();
    } else if (op == "grid" && tokens.size() == 1) {
        result = grid();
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
    const bool won = isStick ? BubbleGrid::stickBubble(*cell, *kind, direction)
                             : BubbleGrid::handleBoostHit(*cell, *kind, direction);
    JsonLine json;
    json.set("op", JsonLine::string(op))
        .set("cell", cellJson(*cell))
        .set("kind", JsonLine::number(*kind))
        .set("won", JsonLine::boolean(won))
        .set("rowCount", JsonLine::number(BubbleGrid::currentRowCount()));
    for (auto& [key, value] : reportedMove) {
        json.set(key, value);
    }
    return json.text();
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
    return JsonLine()
        .set("op", JsonLine::string("undo"))
        .set("restored", restoredCells)
        .set("rowCount", JsonLine::number(BubbleGrid::currentRowCount()))
        .text();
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
