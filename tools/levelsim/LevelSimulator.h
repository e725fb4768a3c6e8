// Plays levelsim's commands against the grid: it stands in for the grid view, with cells placed as the view
// places them for a bubble size D, and turns every command into one JSON line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "game/model/BubbleGrid.h"
#include "game/model/GridGeometry.h"

class LevelSimulator : public BubbleGrid::IBubbleGrid {
public:
    explicit LevelSimulator(float bubbleSize);
    ~LevelSimulator();
    LevelSimulator(const LevelSimulator&) = delete;
    LevelSimulator& operator=(const LevelSimulator&) = delete;

    // The root dictionary of a level file: its "Bubbles" go to resetGrid.
    void load(const zen::ValueMap& level);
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

    std::optional<std::string> move(const std::string& op, const Tokens& tokens);
    std::optional<std::string> touch(const Tokens& tokens);
    std::string undo();
    std::string grid();
    void recordMove(const BubbleGrid::CellSet& popped, const BubbleGrid::CellSet& dropped,
                    const BubbleGrid::CellTypeMap& droppedSpecial, const BubbleGrid::CellTypeMap& poppedSpecial,
                    int popPoints, int dropPoints, const BubbleGrid::CellSet& sweptDoubleFish);

    GridGeometry geometry;
    // The fields of the last bubbleAdded or boostHitGrid, as JSON values.
    std::vector<std::pair<std::string, std::string>> reportedMove;
    std::string restoredCells;
};
