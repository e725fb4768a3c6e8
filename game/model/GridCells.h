// Sets and maps of grid cells that a move fills and empties again many times a level. Cleared, they keep their
// storage, so a move that fills them again allocates nothing.
#pragma once

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/base/GameTypes.h"

namespace gridcells {

inline constexpr int columnCount = 11;
inline constexpr int rowCapacity = 700;
inline constexpr int cellCount = columnCount * rowCapacity;

inline constexpr bool isInsideGrid(Cell cell)
{
    return cell.first >= 0 && cell.first < rowCapacity && cell.second >= 0 && cell.second < columnCount;
}

// Membership in a bitmap of the whole grid, the cells in the order they came. A cell outside the grid is kept
// too (found by a walk), so nothing a caller inserts is lost.
class CellSet {
public:
    using value_type = Cell;
    using const_iterator = std::vector<Cell>::const_iterator;
    using iterator = const_iterator;

    CellSet() = default;
    CellSet(std::initializer_list<Cell> cells) { insert(cells.begin(), cells.end()); }
    template <typename Iterator>
    CellSet(Iterator first, Iterator last)
    {
        insert(first, last);
    }

    std::pair<const_iterator, bool> insert(Cell cell)
    {
        if (const const_iterator found = find(cell); found != cells_.end()) {
            return {found, false};
        }
        if (isInsideGrid(cell)) {
            members_.set(flat(cell));
        }
        cells_.push_back(cell);
        return {cells_.end() - 1, true};
    }
    template <typename Iterator>
    void insert(Iterator first, Iterator last)
    {
        for (; first != last; ++first) {
            insert(*first);
        }
    }

    const_iterator find(Cell cell) const
    {
        if (isInsideGrid(cell)) {
            return members_.test(flat(cell)) ? std::find(cells_.begin(), cells_.end(), cell) : cells_.end();
        }
        return std::find(cells_.begin(), cells_.end(), cell);
    }
    bool contains(Cell cell) const
    {
        return isInsideGrid(cell) ? members_.test(flat(cell))
                                  : std::find(cells_.begin(), cells_.end(), cell) != cells_.end();
    }
    std::size_t count(Cell cell) const { return contains(cell) ? 1 : 0; }

    std::size_t erase(Cell cell)
    {
        const auto found = std::find(cells_.begin(), cells_.end(), cell);
        if (found == cells_.end()) {
            return 0;
        }
        if (isInsideGrid(cell)) {
            members_.reset(flat(cell));
        }
        cells_.erase(found);
        return 1;
    }

    void clear()
    {
        for (const Cell& cell : cells_) {
            if (isInsideGrid(cell)) {
                members_.reset(flat(cell));
            }
        }
        cells_.clear();
    }
    void reserve(std::size_t count) { cells_.reserve(count); }

    std::size_t size() const { return cells_.size(); }
    bool empty() const { return cells_.empty(); }
    const_iterator begin() const { return cells_.begin(); }
    const_iterator end() const { return cells_.end(); }

    friend bool operator==(const CellSet& a, const CellSet& b)
    {
        return a.size() == b.size() && std::all_of(a.begin(), a.end(), [&b](Cell cell) { return b.contains(cell); });
    }
    friend bool operator!=(const CellSet& a, const CellSet& b) { return !(a == b); }

private:
    static std::size_t flat(Cell cell) { return static_cast<std::size_t>(cell.first * columnCount + cell.second); }

    std::bitset<cellCount> members_;
    std::vector<Cell> cells_;
};

// Cells with a value each, in row then column order, held in one sorted vector: a move adds few entries, and
// the undo's long list comes in order, so each insert is a short move or an append.
template <typename Value>
class CellMap {
public:
    using value_type = std::pair<Cell, Value>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    CellMap() = default;
    CellMap(std::initializer_list<value_type> entries)
    {
        for (const value_type& entry : entries) {
            emplace(entry.first, entry.second);
        }
    }

    // Like a map's emplace: an existing cell keeps its value.
    std::pair<const_iterator, bool> emplace(Cell cell, Value value)
    {
        const auto at = lowerBound(cell);
        if (at != entries_.end() && at->first == cell) {
            return {at, false};
        }
        return {entries_.insert(at, value_type{cell, value}), true};
    }
    Value& operator[](Cell cell)
    {
        auto at = lowerBound(cell);
        if (at == entries_.end() || at->first != cell) {
            at = entries_.insert(at, value_type{cell, Value{}});
        }
        return at->second;
    }

    const_iterator find(Cell cell) const
    {
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), cell,
                                         [](const value_type& entry, Cell key) { return entry.first < key; });
        return at != entries_.end() && at->first == cell ? at : entries_.end();
    }
    std::size_t count(Cell cell) const { return find(cell) != entries_.end() ? 1 : 0; }
    const Value& at(Cell cell) const
    {
        const auto found = find(cell);
        if (found == entries_.end()) {
            throw std::out_of_range("cell not in the map");
        }
        return found->second;
    }

    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    friend bool operator==(const CellMap& a, const CellMap& b) { return a.entries_ == b.entries_; }
    friend bool operator!=(const CellMap& a, const CellMap& b) { return !(a == b); }

private:
    typename std::vector<value_type>::iterator lowerBound(Cell cell)
    {
        // The usual case, cells coming in order: compare with the last one first.
        if (entries_.empty() || entries_.back().first < cell) {
            return entries_.end();
        }
        return std::lower_bound(entries_.begin(), entries_.end(), cell,
                                [](const value_type& entry, Cell key) { return entry.first < key; });
    }

    std::vector<value_type> entries_;
};

} // namespace gridcells
