/*
 * Checks one layout entry from the outside in: the entry is a map, each key is present with the
 * right type, and the cell lies in the grid. The first check that fails writes its reason and ends
 * the read, so a caller gets either a complete entry or none. problem is left as it was on
 * success.
 */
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

// Gives a pointer to the value under key, or nullptr with the reason in problem. An absent key and
// a null value are reported alike.
const zen::Value* member(const zen::ValueMap& map, const char* key, zen::Value::Type type, std::string& problem)
{
    const zen::Value& value = zen::valueForKey(map, key);
    if (value.isNull()) {
        problem = std::string("no \"") + key + "\"";
        return nullptr;
    }
    const bool typeFits = type == zen::Value::Type::Int ? isInteger(value) : value.type() == type;
    if (!typeFits) {
        problem = std::string("\"") + key + "\" is " + zen::typeName(value.type());
        return nullptr;
    }
    return &value;
}

} // namespace

std::optional<BubbleEntry> BubbleEntry::read(const zen::Value& entry, std::string& problem)
{
    if (entry.type() != zen::Value::Type::Map) {
        problem = std::string("entry is ") + zen::typeName(entry.type());
        return std::nullopt;
    }
    const zen::ValueMap& fields = entry.asValueMap();
    const zen::Value* indices = member(fields, "BubbleGridIndices", zen::Value::Type::Map, problem);
    if (!indices) {
        return std::nullopt;
    }
    const zen::ValueMap& cell = indices->asValueMap();
    const zen::Value* row = member(cell, "RowIndex", zen::Value::Type::Int, problem);
    if (!row) {
        return std::nullopt;
    }
    const zen::Value* column = member(cell, "ColumnIndex", zen::Value::Type::Int, problem);
    if (!column) {
        return std::nullopt;
    }
    const zen::Value* name = member(fields, "BubbleTypeName", zen::Value::Type::String, problem);
    if (!name) {
        return std::nullopt;
    }
    const zen::Value* large = member(fields, "BubbleIsLarge", zen::Value::Type::Bool, problem);
    if (!large) {
        return std::nullopt;
    }
    // Widened before the range check: an unsigned 4294967295 stays that large and is refused,
    // where an int would turn it into -1 and give a misleading message.
    const long long rowIndex = integerOf(*row);
    const long long columnIndex = integerOf(*column);
    // Callers turn row and column straight into an array index, so this check keeps their writes
    // inside the grid. Row 699 and column 10 are the last accepted.
    if (rowIndex < 0 || rowIndex >= BubbleGrid::rowCapacity || columnIndex < 0 ||
        columnIndex >= BubbleGrid::columnCount) {
        problem = "cell (" + std::to_string(rowIndex) + ", " + std::to_string(columnIndex) + ") is outside the grid";
        return std::nullopt;
    }
    // The type name is passed on as it stands; BubbleGrid::typeForName decides what an unknown one
    // becomes.
    return BubbleEntry{static_cast<int>(rowIndex), static_cast<int>(columnIndex), name->asString(), large->asBool()};
}
