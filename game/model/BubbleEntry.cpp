#include "game/model/BubbleEntry.h"

#include "game/model/BubbleGrid.h"

namespace {

// Whole numbers can arrive as either of two value types, and both are accepted where an Int is
// asked for.
bool isInteger(const zen::Value& value)
{
    return value.type() == zen::Value::Type::Int || value.type() == zen::Value::Type::Unsigned;
}

// Unsigned values above INT_MAX would wrap to a negative int; keep them out of range instead.
long long integerOf(const zen::Value& value)
{
    return value.type() == zen::Value::Type::Unsigned ? static_cast<long long>(value.asUnsignedInt())
                                                      : static_cast<long long>(value.asInt());
}

// Made once: a key built for every lookup of a 700-row level's entries would cost more than the lookups.
const std::string indicesKey = "BubbleGridIndices";
const std::string rowKey = "RowIndex";
const std::string columnKey = "ColumnIndex";
const std::string typeNameKey = "BubbleTypeName";
const std::string isLargeKey = "BubbleIsLarge";

// An entry holds two or three keys of different lengths: a walk that compares lengths first finds one with about
// one string comparison, where the map's own search compares strings at every step.
const zen::Value* lookUp(const zen::ValueMap& map, const std::string& key)
{
    for (const auto& [name, value] : map) {
        if (name.size() == key.size() && name == key) {
            return &value;
        }
    }
    return nullptr;
}

const zen::Value* member(const zen::ValueMap& map, const std::string& key, zen::Value::Type type, std::string& problem)
{
    const zen::Value* found = lookUp(map, key);
    if (!found || found->isNull()) {
        problem = std::string("no \"") + key + "\"";
        return nullptr;
    }
    const bool typeFits = type == zen::Value::Type::Int ? isInteger(*found) : found->type() == type;
    if (!typeFits) {
        problem = std::string("\"") + key + "\" is " + zen::typeName(found->type());
        return nullptr;
    }
    return found;
}

} // namespace

std::optional<BubbleEntry> BubbleEntry::read(const zen::Value& entry, std::string& problem)
{
    if (entry.type() != zen::Value::Type::Map) {
        problem = std::string("entry is ") + zen::typeName(entry.type());
        return std::nullopt;
    }
    const zen::ValueMap& fields = entry.asValueMap();
    const zen::Value* indices = member(fields, indicesKey, zen::Value::Type::Map, problem);
    if (!indices) {
        return std::nullopt;
    }
    const zen::ValueMap& cell = indices->asValueMap();
    const zen::Value* row = member(cell, rowKey, zen::Value::Type::Int, problem);
    if (!row) {
        return std::nullopt;
    }
    const zen::Value* column = member(cell, columnKey, zen::Value::Type::Int, problem);
    if (!column) {
        return std::nullopt;
    }
    const zen::Value* name = member(fields, typeNameKey, zen::Value::Type::String, problem);
    if (!name) {
        return std::nullopt;
    }
    const zen::Value* large = member(fields, isLargeKey, zen::Value::Type::Bool, problem);
    if (!large) {
        return std::nullopt;
    }
    const long long rowIndex = integerOf(*row);
    const long long columnIndex = integerOf(*column);
    if (rowIndex < 0 || rowIndex >= BubbleGrid::rowCapacity || columnIndex < 0 ||
        columnIndex >= BubbleGrid::columnCount) {
        problem = "cell (" + std::to_string(rowIndex) + ", " + std::to_string(columnIndex) + ") is outside the grid";
        return std::nullopt;
    }
    return BubbleEntry{static_cast<int>(rowIndex), static_cast<int>(columnIndex), name->asString(), large->asBool()};
}
