/*
 * Converts between cells and points for one bubble size. All placement rests on centreFromTop and
 * its inverse cellForPoint, which must use the same row shift; the node versions only flip the
 * vertical axis through contentHeight, so they need the row count that the node is laid out with.
 */
#include "game/model/GridGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float sqrtOfThree = 1.7320508f;

} // namespace

GridGeometry::GridGeometry(float bubbleSize) : size(bubbleSize), rowHeight(bubbleSize * sqrtOfThree / 2.0f) {}

zen::Vec2 GridGeometry::centreFromTop(BubbleGrid::Cell cell) const
{
    const auto [row, column] = cell;
    // Odd rows sit half a bubble further right: at size 40, column 0 is centred at x 20 in row 0
    // and at x 40 in row 1.
    const float shift = row % 2 == 0 ? radius() : size;
    return {static_cast<float>(column) * size + shift, radius() + static_cast<float>(row) * rowHeight};
}

BubbleGrid::Cell GridGeometry::cellForPoint(float x, float depth, int rowCount) const
{
    // The row count can pass the last row of the grid; no cell beyond it exists.
    const int lastRow = std::min(rowCount, BubbleGrid::rowCapacity) - 1;
    const float rowPosition = std::round((depth - radius()) / rowHeight);
    // A point that is not a number lies in no cell; (0, 0) keeps the conversion defined.
    if (std::isnan(rowPosition) || std::isnan(x)) {
        return {0, 0};
    }
    // Clamped while still a float, because converting a float outside the range of int is
    // undefined. The row comes first, since the column's shift depends on it.
    const int row = static_cast<int>(std::clamp(rowPosition, 0.0f, static_cast<float>(lastRow)));
    const float shift = row % 2 == 0 ? radius() : size;
    const float columnPosition = std::round((x - shift) / size);
    const int column = static_cast<int>(std::clamp(columnPosition, 0.0f, BubbleGrid::columnCount - 1.0f));
    return {row, column};
}

float GridGeometry::contentHeight(int rowCount) const
{
    return size + static_cast<float>(rowCount - 1) * rowHeight;
}

zen::Vec2 GridGeometry::nodePosition(BubbleGrid::Cell cell, int rowCount) const
{
    const zen::Vec2 fromTop = centreFromTop(cell);
    return {fromTop.x, contentHeight(rowCount) - fromTop.y};
}

BubbleGrid::Cell GridGeometry::cellForNodePosition(zen::Vec2 position, int rowCount) const
{
    return cellForPoint(position.x, contentHeight(rowCount) - position.y, rowCount);
}
