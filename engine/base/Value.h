// A dynamically typed value for property lists, level files, remote data and notification payloads.
//
// Conversions are lenient, because the game reads hand-edited and downloaded data:
//
//   stored \ read as | asInt / asUnsigned       | asFloat / asDouble | asBool                     | asString
//   -----------------+--------------------------+--------------------+----------------------------+-------------------
//   None             | 0                        | 0                  | false                      | ""
//   Int, Unsigned    | the number (wraps)       | the number         | != 0                       | decimal text
//   Float, Double    | truncated toward 0,      | the number         | != 0                       | shortest text that
//                    | clamped to the range     |                    |                            | reads back equal
//   Bool             | 1 or 0                   | 1 or 0             | the flag                   | "true" / "false"
//   String           | leading number, base 10  | leading number     | false for "", "0", "false", | the text
//                    | ("12" -> 12, "12.7" ->   | ("x" -> 0)         | "no" (any case); else true |
//                    | 12, "x" -> 0), clamped   |                    |                            |
//   Map, Vector      | 0                        | 0                  | false                      | ""
//
// asValueMap / asValueVector on a value of another type give an empty container (const overloads);
// the non-const overloads turn the value into an empty container of that type first.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zen {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { None, Int, Unsigned, Float, Double, Bool, String, Map, Vector };

    Value();
    Value(int number);
    Value(unsigned number);
    Value(float number);
    Value(double number);
    Value(bool flag);
    Value(const char* text);
    Value(std::string text);
    Value(ValueMap map);
    Value(ValueVector vector);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::None; }
    bool isNumber() const;

    int asInt() const;
    unsigned asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();

    // Deep equality; numbers of different types compare by value, so a plist that wrote an
    // integral double as <integer> still compares equal.
    bool operator==(const Value& other) const;

    static const Value& null();

private:
    void clear();
    void copyFrom(const Value& other);

    Type type_ = Type::None;
    union {
        int i;
        unsigned u;
        float f;
        double d;
        bool b;
    } number_{};
    std::string string_;
    std::unique_ptr<ValueMap> map_;
    std::unique_ptr<ValueVector> vector_;
};

// The value under key, or the null value when the key is missing.
const Value& valueForKey(const ValueMap& map, const std::string& key);

// Readable name of a type, for log lines.
const char* typeName(Value::Type type);

} // namespace zen
