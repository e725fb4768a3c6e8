// Plays levelsim's commands against the grid and the shot queue: it stands in for the grid view, with cells
// placed as the view places them for a bubble size D, and for the level controller that fires the loaded shot;
// every command becomes one JSON line.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "JsonLine.h"
#include "engine/base/Value.h"
#include "game/model/BubbleGrid.h"
#include "game/model/GridGeometry.h"
#include "game/model/Level.h"

class LevelSimulator : public BubbleGrid::IBubbleGrid {
public:
    explicit LevelSimulator(float bubbleSize);
    ~LevelSimulator();
    LevelSimulator(const LevelSimulator&) = delete;
    LevelSimulator& operator=(const LevelSimulator&) = delete;

    // The root dictionary of a level file: its "Bubbles" go to resetGrid, then the queue is filled with
    // shotCount shots of the colours in the grid.
    void load(const zen::ValueMap& level, int shotCount);
    // A level as the game loads it.
    void load(const Level::LevelData& level, int shotCount);
    // The JSON line for one command; nothing for blank lines and comments.
    std::optional<std::string> execute(const std::string& line);

    float fullBubbleRadius() override;
    void bubbleAdded(BubbleGrid::Cell cell, BubbleGrid::BubbleType type, const BubbleGrid::CellSet& popped,
                     const BubbleGrid::CellSet& dropped, zen::Vec2 direction,
                     const BubbleGrid::CellTypeMap& droppedSpecial, const BubbleGrid::CellTypeMap& poppedSpecial,
                     int popPoints, int dropPoints, const BubbleGrid::CellSet& sweptDoubleFish) override;
    void boostHitGrid(BubbleGrid::Cell cell, BubbleGrid::BubbleType type, const BubbleGrid::CellSet& popped,
                      const BubbleGrid::CellSet& dropped, zen::Vec2 direction,
                      const BubbleGrid::CellTypeMap& droppedSpecial, const BubbleGrid::CellTypeMap& poppedSpecial,
                      int popPoints, int dropPoints, const BubbleGrid::CellSet& sweptDoubleFish) override;
    zen::Vec2 positionForGridIndices(BubbleGrid::Cell cell) override;
    void reAddBubbles(const BubbleGrid::CellTypeMap& restored) override;
    void allLargeBubblesGone() override;

private:
    using Tokens = std::vector<std::string>;
    // Why a command changes nothing; printed as {"line":...,"op":"error","reason":...}.
    struct Refusal {
        std::string reason;
    };
    // A command's JSON line, or its refusal.
    using Reply = std::variant<std::string, Refusal>;

    Reply move(const std::string& op, const Tokens& tokens);
    Reply touch(const Tokens& tokens);
    Reply fire(const Tokens& tokens);
    Reply swap(const Tokens& tokens);
    Reply push(const Tokens& tokens);
    Reply undo();
    std::string grid();
    std::string queue();
    // The line of a move, as stick prints it.
    JsonLine moveJson(const std::string& op, BubbleGrid::Cell cell, BubbleGrid::BubbleType kind, bool won);
    void recordMove(const BubbleGrid::CellSet& popped, const BubbleGrid::CellSet& dropped,
                    const BubbleGrid::CellTypeMap& droppedSpecial, const BubbleGrid::CellTypeMap& poppedSpecial,
                    int popPoints, int dropPoints, const BubbleGrid::CellSet& sweptDoubleFish);

    GridGeometry geometry;
    // The fields of the last bubbleAdded or boostHitGrid, as JSON values.
    std::vector<std::pair<std::string, std::string>> reportedMove;
    std::string restoredCells;
    // A move since the level was loaded or since the last undo.
    bool canUndo = false;
};
