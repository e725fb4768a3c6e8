// Where cells lie for a bubble size D: cell centres and the cell under a point, measured from the grid's
// top-left corner, and the same in the grid node's own coordinates, whose y grows upwards from the last row.
#pragma once

#include "engine/base/Geometry.h"
#include "game/model/BubbleGrid.h"

class GridGeometry {
public:
    explicit GridGeometry(float bubbleSize);

    float bubbleSize() const { return size; }
    float radius() const { return size / 2.0f; }
    float rowPitch() const { return rowHeight; }

    // x and depth below the top edge.
    zen::Vec2 centreFromTop(BubbleGrid::Cell cell) const;
    // The row is kept inside the counted rows and the grid, the column inside 0 to 10.
    BubbleGrid::Cell cellForPoint(float x, float depth, int rowCount) const;

    float contentHeight(int rowCount) const;
    zen::Vec2 nodePosition(BubbleGrid::Cell cell, int rowCount) const;
    BubbleGrid::Cell cellForNodePosition(zen::Vec2 position, int rowCount) const;

private:
    float size;
    float rowHeight;
};
