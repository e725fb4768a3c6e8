// Level layouts come from the remote configuration too, so no layout may make the grid read or write outside
// its cells: load whatever the bytes hold, then stick, boost, touch and undo around the loaded field.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "game/model/BubbleGrid.h"
#include "game/model/GridGeometry.h"
#include "game/model/GridHelper.h"

namespace {

// The grid's delegate for this run. The notifications do nothing, so only the grid's own
// bookkeeping is exercised, while the radius and position queries are answered from a real
// geometry because the grid's arithmetic depends on them.
class QuietView : public BubbleGrid::IBubbleGrid {
public:
    float fullBubbleRadius() override { return geometry.radius(); }
    void bubbleAdded(BubbleGrid::Cell, BubbleGrid::BubbleType, const BubbleGrid::CellSet&, const BubbleGrid::CellSet&,
                     zen::Vec2, const BubbleGrid::CellTypeMap&, const BubbleGrid::CellTypeMap&, int, int,
                     const BubbleGrid::CellSet&) override
    {}
    void boostHitGrid(BubbleGrid::Cell, BubbleGrid::BubbleType, const BubbleGrid::CellSet&, const BubbleGrid::CellSet&,
                      zen::Vec2, const BubbleGrid::CellTypeMap&, const BubbleGrid::CellTypeMap&, int, int,
                      const BubbleGrid::CellSet&) override
    {}
    zen::Vec2 positionForGridIndices(BubbleGrid::Cell cell) override
    {
        // The row count is read at each call, so the position follows the field as it stands now,
        // not as it was loaded.
        return geometry.nodePosition(cell, BubbleGrid::currentRowCount());
    }
    void reAddBubbles(const BubbleGrid::CellTypeMap&) override {}
    void allLargeBubblesGone() override {}

    GridGeometry geometry{40.0f};
};

// The empty cells next to the field, where a shot could come to rest, up to a handful.
int landingCells(BubbleGrid::Cell* out, int capacity)
{
    // Scans the flat indices upwards and stops once the buffer is full, so the caller gets the
    // lowest-numbered matches. A field without bubbles has no touching cells and gives 0.
    int found = 0;
    const int cells = BubbleGrid::searchRowLimit() * BubbleGrid::columnCount;
    for (int flat = 0; flat < cells && found < capacity; ++flat) {
        const BubbleGrid::Cell cell = BubbleGrid::cellAt(flat);
        bool touchesField = false;
        GridHelper::forEachNeighbor(cell, false, BubbleGrid::currentRowCount(), [&](BubbleGrid::Cell n) {
            touchesField = touchesField || BubbleGrid::typeAtIndices(n) != BubbleGrid::Empty;
        });
        if (BubbleGrid::typeAtIndices(cell) == BubbleGrid::Empty && touchesField) {
            out[found++] = cell;
        }
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QuietView view;
    static const bool quiet = [] {
        zen::log::setMinimumLevel(zen::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    // The grid's state is static and outlives an input, so it is cleared first; otherwise a result
    // would depend on the inputs run before it.
    BubbleGrid::reset();
    BubbleGrid::setDelegate(&view);

    const zen::ValueMap root = zen::plist::parseDictionary(std::string_view(reinterpret_cast<const char*>(data), size));
    Level::LevelData level;
    const zen::Value& bubbles = zen::valueForKey(root, "Bubbles");
    // Anything but an array under this key leaves the level's bubbles at their default, and the
    // grid is still reset with that.
    if (bubbles.type() == zen::Value::Type::Vector) {
        level.bubbles = bubbles.asValueVector();
    }
    BubbleGrid::resetGrid(level);

    BubbleGrid::Cell cells[4];
    const int count = landingCells(cells, 4);
    // The last byte steers the moves although the parser sees it too, so an input replays the same
    // way each time. For 37 the switch below gets (37 >> 4) % 3 = 2, the Conie boost, with a
    // sideways direction of 37 % 7 - 3 = -1.
    const std::uint8_t seed = size > 0 ? data[size - 1] : 0;
    for (int i = 0; i < count; ++i) {
        const BubbleGrid::Cell cell = cells[i];
        const zen::Vec2 centre = view.positionForGridIndices(cell);
        BubbleGrid::Cell landing;
        BubbleGrid::BubbleType adopted = BubbleGrid::Empty;
        const auto shot = static_cast<BubbleGrid::BubbleType>((seed + i) % (BubbleGrid::KarlBoom + 1));
        BubbleGrid::movingBubbleDidStick(shot, cell, centre, landing, adopted);
        // The cells were gathered before the first move, so an earlier stick or boost may have
        // filled this one since. Only a cell that is still empty gets the next move.
        if (BubbleGrid::typeAtIndices(cell) != BubbleGrid::Empty) {
            continue;
        }
        switch ((seed >> 4) % 3) {
        case 0:
            BubbleGrid::stickBubble(cell, static_cast<BubbleGrid::BubbleType>((seed + i) % 15), {0.0f, 1.0f});
            break;
        case 1: BubbleGrid::handleBoostHit(cell, BubbleGrid::KarlBoom, {0.0f, 1.0f}); break;
        default: BubbleGrid::handleBoostHit(cell, BubbleGrid::Conie, {static_cast<float>(seed % 7) - 3.0f, 1.0f});
        }
        // Undoes after the second and fourth cells only, so the moves on the first and third stay
        // in place and the later ones run on a changed field.
        if (i % 2 == 1) {
            BubbleGrid::undoMove();
        }
    }
    // The reset that opens the next input therefore runs with no delegate set.
    BubbleGrid::setDelegate(nullptr);
    return 0;
}
