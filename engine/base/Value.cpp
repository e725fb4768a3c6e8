/*
 * Implements a tagged value: the type tag says whether the number union, the string, the map or
 * the vector holds the content. Conversions switch on the tag and fall back to zero, false or
 * empty where nothing fits, with double as the common form for parsed text and numeric comparison.
 * Tag and storage must change together, because the container accessors and equality dereference
 * the pointer that the tag promises. Copies are deep, and a moved-from value becomes None.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zen {
namespace {

// Truncates and clamps before the cast, because casting an out-of-range double to an integer is
// undefined. With a 32-bit int, 12.7 gives 12 and 3e9 gives 2147483647. NaN is handled first since
// it has no order to clamp by. The limits of 32-bit types are exact as doubles; a 64-bit maximum
// would round up past its range.
template <typename Int>
Int clampToInt(double number)
{
    if (std::isnan(number)) {
        return 0;
    }
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    return static_cast<Int>(std::clamp(std::trunc(number), lo, hi));
}

// strtod stops at the first character it cannot use, so "12px" gives 12 and "1e3" gives 1000. The
// decimal point it accepts follows the C locale.
double leadingNumber(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    return end == begin ? 0.0 : number;
}

// Keeps the argument's own type: a float 0.1 prints as "0.1", while widening it to double first
// would print the extra digits. to_chars writes no terminator, so the string is built from the
// range.
template <typename Number>
std::string shortestText(Number number)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

std::string lowerCase(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can yield for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

Value::Value() = default;
// Each numeric constructor writes the union member its tag names, and readers choose the member by
// that tag.
Value::Value(int number) : type_(Type::Int)
{
    number_.i = number;
}
Value::Value(unsigned number) : type_(Type::Unsigned)
{
    number_.u = number;
}
Value::Value(float number) : type_(Type::Float)
{
    number_.f = number;
}
Value::Value(double number) : type_(Type::Double)
{
    number_.d = number;
}
Value::Value(bool flag) : type_(Type::Bool)
{
    number_.b = flag;
}
// A null pointer becomes an empty String, not None.
Value::Value(const char* text) : type_(Type::String), string_(text ? text : "") {}
Value::Value(std::string text) : type_(Type::String), string_(std::move(text)) {}
Value::Value(ValueMap map) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(map))) {}
Value::Value(ValueVector vector) : type_(Type::Vector), vector_(std::make_unique<ValueVector>(std::move(vector))) {}
Value::Value(const Value& other)
{
    copyFrom(other);
}
Value::Value(Value&& other) noexcept :
    type_(other.type_), number_(other.number_), string_(std::move(other.string_)), map_(std::move(other.map_)),
    vector_(std::move(other.vector_))
{
    // The source's containers are gone, so its tag must not go on claiming a map or vector: the
    // accessors would dereference null.
    other.type_ = Type::None;
}

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        // The copy is complete before anything here changes. A failed allocation leaves this value
        // intact, and a value can be assigned from an element of its own map, which is freed only
        // afterwards.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        type_ = other.type_;
        number_ = other.number_;
        string_ = std::move(other.string_);
        map_ = std::move(other.map_);
        vector_ = std::move(other.vector_);
        other.type_ = Type::None;
    }
    return *this;
}

Value::~Value() = default;

void Value::clear()
{
    type_ = Type::None;
    number_ = {};
    string_.clear();
    map_.reset();
    vector_.reset();
}

void Value::copyFrom(const Value& other)
{
    type_ = other.type_;
    number_ = other.number_;
    string_ = other.string_;
    // Copying the container copies every nested Value in turn, so the cost is that of the whole
    // tree and nothing is shared.
    map_ = other.map_ ? std::make_unique<ValueMap>(*other.map_) : nullptr;
    vector_ = other.vector_ ? std::make_unique<ValueVector>(*other.vector_) : nullptr;
}

bool Value::isNumber() const
{
    return type_ == Type::Int || type_ == Type::Unsigned || type_ == Type::Float || type_ == Type::Double;
}

double Value::asDouble() const
{
    switch (type_) {
    case Type::Int: return number_.i;
    case Type::Unsigned: return number_.u;
    case Type::Float: return number_.f;
    case Type::Double: return number_.d;
    case Type::Bool: return number_.b ? 1.0 : 0.0;
    case Type::String: return leadingNumber(string_);
    default: return 0.0;
    }
}

float Value::asFloat() const
{
    // Integers pass through double and are then narrowed, so 16777217 reads as 16777216.
    return static_cast<float>(asDouble());
}

int Value::asInt() const
{
    switch (type_) {
    case Type::Int: return number_.i;
    // Converts directly instead of clamping, so 4294967295 reads as -1.
    case Type::Unsigned: return static_cast<int>(number_.u);
    case Type::Bool: return number_.b ? 1 : 0;
    case Type::Float:
    case Type::Double:
    case Type::String: return clampToInt<int>(asDouble());
    default: return 0;
    }
}

unsigned Value::asUnsignedInt() const
{
    switch (type_) {
    case Type::Int: return static_cast<unsigned>(number_.i);
    case Type::Unsigned: return number_.u;
    case Type::Bool: return number_.b ? 1u : 0u;
    case Type::Float:
    case Type::Double:
    case Type::String: {
        const double number = asDouble();
        // Negative numbers go through int to wrap just as a stored Int does: -1.0, "-1" and the
        // Int -1 all give 4294967295. NaN fails the comparison and becomes 0.
        return number < 0 ? static_cast<unsigned>(clampToInt<int>(number)) : clampToInt<unsigned>(number);
    }
    default: return 0;
    }
}

bool Value::asBool() const
{
    switch (type_) {
    case Type::Int: return number_.i != 0;
    case Type::Unsigned: return number_.u != 0;
    case Type::Float: return number_.f != 0.0f;
    case Type::Double: return number_.d != 0.0;
    case Type::Bool: return number_.b;
    case Type::String: {
        const std::string lower = lowerCase(string_);
        // Only these spellings are false; "0.0" and "off" are true, although "0.0" reads as the
        // number 0.
        return !(lower.empty() || lower == "0" || lower == "false" || lower == "no");
    }
    default: return false;
    }
}

std::string Value::asString() const
{
    switch (type_) {
    case Type::Int: return std::to_string(number_.i);
    case Type::Unsigned: return std::to_string(number_.u);
    case Type::Float: return shortestText(number_.f);
    case Type::Double: return shortestText(number_.d);
    case Type::Bool: return number_.b ? "true" : "false";
    case Type::String: return string_;
    default: return {};
    }
}

const ValueMap& Value::asValueMap() const
{
    static const ValueMap empty;
    return type_ == Type::Map ? *map_ : empty;
}

ValueMap& Value::asValueMap()
{
    if (type_ != Type::Map) {
        // Discards the old content, so calling this on a String loses its text. Overload choice
        // follows constness: a plain read through a non-const Value also lands here.
        clear();
        type_ = Type::Map;
        map_ = std::make_unique<ValueMap>();
    }
    return *map_;
}

const ValueVector& Value::asValueVector() const
{
    static const ValueVector empty;
    return type_ == Type::Vector ? *vector_ : empty;
}

ValueVector& Value::asValueVector()
{
    if (type_ != Type::Vector) {
        clear();
        type_ = Type::Vector;
        vector_ = std::make_unique<ValueVector>();
    }
    return *vector_;
}

bool Value::operator==(const Value& other) const
{
    // Double holds every 32-bit integer exactly, so Int 1 equals Double 1.0, and Unsigned
    // 4294967295 differs from Int -1. Float 0.1 differs from Double 0.1. Bool is not a number
    // here, so true does not equal 1.
    if (isNumber() && other.isNumber()) {
        return asDouble() == other.asDouble();
    }
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
    case Type::None: return true;
    case Type::Bool: return number_.b == other.number_.b;
    case Type::String: return string_ == other.string_;
    case Type::Map: return *map_ == *other.map_;
    case Type::Vector: return *vector_ == *other.vector_;
    default: return false;
    }
}

const Value& Value::null()
{
    static const Value instance;
    return instance;
}

const Value& valueForKey(const ValueMap& map, const std::string& key)
{
    auto it = map.find(key);
    // The reference points into the map or at the shared null value, so a found one lasts only as
    // long as its entry.
    return it == map.end() ? Value::null() : it->second;
}

const char* typeName(Value::Type type)
{
    switch (type) {
    case Value::Type::None: return "none";
    case Value::Type::Int: return "int";
    case Value::Type::Unsigned: return "unsigned";
    case Value::Type::Float: return "float";
    case Value::Type::Double: return "double";
    case Value::Type::Bool: return "bool";
    case Value::Type::String: return "string";
    case Value::Type::Map: return "map";
    case Value::Type::Vector: return "vector";
    }
    // Reached only for a value outside the enumeration. Having no default case lets compilers warn
    // when a new type is not listed.
    return "?";
}

} // namespace zen
