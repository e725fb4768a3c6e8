// Reading half of PropertyList.h: XML through pugixml, then a checked walk of the element tree.
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"

namespace zen::plist {
namespace {

constexpr std::string_view kXmlSpace = " \t\n\r";

// Returns a view, so the string behind text has to outlive the result. For " 42 " first is 1 and
// the last match is 2, which makes 2 characters.
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kXmlSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kXmlSpace) - first + 1);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigit(char c)
{
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Decimal or 0x hexadecimal with an optional sign. Int when it fits, else Unsigned, else Double.
std::optional<Value> parseInteger(std::string_view text)
{
    bool negative = false;
    // The sign stands before the prefix: "-0x10" is -16, while "0x-10" is refused.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    unsigned base = 10;
    // A bare "0x" is too short for the prefix, stays decimal and fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Catches empty text and a lone sign, which would pass the loop as zero.
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    double approximate = 0.0;
    bool overflow = false;
    for (char c : text) {
        const int digit = hexDigit(c);
        // hexDigit knows a to f whatever the base, so a decimal "1a" is stopped here: 10 is not
        // below 10.
        if (digit < 0 || static_cast<unsigned>(digit) >= base) {
            return std::nullopt;
        }
        approximate = approximate * base + digit;
        // Tests before multiplying whether the next step would pass the 64-bit maximum,
        // 18446744073709551615. With 1844674407370955161 read so far, a final 5 still fits, but
        // for a 6 the quotient drops to 1844674407370955160 and overflow is set.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(digit)) / base) {
            overflow = true;
        }
        // After an overflow this wraps, which is defined for unsigned types; the result then comes
        // from approximate.
        magnitude = magnitude * base + static_cast<unsigned>(digit);
    }
    if (overflow) {
        return Value(negative ? -approximate : approximate);
    }
    // The bounds decide the type: 2147483647 is Int, 2147483648 is Unsigned and 4294967296 is
    // Double. A negative number is never Unsigned, so -2147483649 goes straight to Double.
    constexpr auto kIntMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    constexpr auto kUnsignedMax = static_cast<std::uint64_t>(std::numeric_limits<unsigned>::max());
    if (!negative && magnitude <= kIntMax) {
        return Value(static_cast<int>(magnitude));
    }
    if (!negative && magnitude <= kUnsignedMax) {
        return Value(static_cast<unsigned>(magnitude));
    }
    // The lowest int has a magnitude one above the highest, 2147483648. It is negated in 64 bits
    // because the positive value does not fit an int.
    if (negative && magnitude <= kIntMax + 1) {
        return Value(static_cast<int>(-static_cast<std::int64_t>(magnitude)));
    }
    const double number = static_cast<double>(magnitude);
    return Value(negative ? -number : number);
}

// strtod in the C locale, so a host locale with a decimal comma cannot change what a file means.
std::optional<Value> parseReal(std::string_view text)
{
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    // strtod_l needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    // Without this, end would equal the end of the empty text and the check below would accept it
    // as zero.
    if (copy.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double number = ::strtod_l(copy.c_str(), &end, cLocale);
    // The whole text must be used up: "1.5x" stops at the x and is refused.
    if (end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return Value(number);
}

// The forms plist writers produce: YYYY[-MM[-DD[THH[:MM[:SS]]]]]Z.
bool isDate(std::string_view text)
{
    if (text.empty() || text.back() != 'Z') {
        return false;
    }
    text.remove_suffix(1);
    // Field n is preceded by separator n - 1. With the Z cut off, "2024-05-01T10:20" is taken as
    // 2024, -05, -01, T10 and :20. A seventh field has no separator left and is refused.
    constexpr std::string_view kSeparators = "--T::";
    for (std::size_t field = 0; !text.empty(); ++field) {
        const std::size_t width = field == 0 ? 4 : 2;
        if (field > 0) {
            if (field > kSeparators.size() || text.front() != kSeparators[field - 1]) {
                return false;
            }
            text.remove_prefix(1);
        }
        if (text.size() < width) {
            return false;
        }
        for (std::size_t i = 0; i < width; ++i) {
            if (!isDigit(text[i])) {
                return false;
            }
        }
        text.remove_prefix(width);
    }
    return true;
}

// Returns node itself if it is an element, else the next sibling that is one, or null. It is
// needed between elements because parse_ws_pcdata keeps line breaks and indents as text nodes.
pugi::xml_node nextElement(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element) {
        node = node.next_sibling();
    }
    return node;
}

// Walks the tree from the root down and stops at the first failure: the empty optional passes up
// through each level, and error_ keeps the reason and position.
class Reader {
public:
    std::optional<Value> read(pugi::xml_node node, int depth)
    {
        const std::string_view name = node.name();
        if (name == "dict" || name == "array") {
            // depth is the number of containers around node. The root has 0, so a container at 127
            // is the 128th level and accepted, and one at 128 is refused. This also bounds the
            // recursion.
            if (depth >= kMaxDepth) {
                return fail(node, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
            }
            return name == "dict" ? readDict(node, depth + 1) : readArray(node, depth + 1);
        }
        if (name == "true" || name == "false") {
            return Value(name == "true");
        }
        std::optional<std::string> text = textOf(node);
        if (!text) {
            return std::nullopt;
        }
        // Strings keep their outer spaces and line breaks; numbers and dates are trimmed first.
        if (name == "string") {
            return Value(std::move(*text));
        }
        if (name == "integer") {
            return orFail(parseInteger(trimmed(*text)), node, "bad integer");
        }
        if (name == "real") {
            return orFail(parseReal(trimmed(*text)), node, "bad real");
        }
        if (name == "date") {
            const std::string_view date = trimmed(*text);
            return isDate(date) ? std::optional<Value>(Value(std::string(date))) : fail(node, "bad date");
        }
        if (name == "data") {
            // Base64 is often wrapped and indented over several lines, so whitespace is dropped
            // before decoding.
            std::string packed;
            for (char c : *text) {
                if (kXmlSpace.find(c) == std::string_view::npos) {
                    packed += c;
                }
            }
            std::optional<std::string> bytes = base64::decode(packed);
            return bytes ? std::optional<Value>(Value(std::move(*bytes))) : fail(node, "bad base64 in <data>");
        }
        return fail(node, "unknown element <" + std::string(name) + ">");
    }

    const std::string& error() const { return error_; }

private:
    // Keys and values are siblings that take turns, so each round uses up two elements and goes on
    // after the value. depth is already that of the values.
    std::optional<Value> readDict(pugi::xml_node node, int depth)
    {
        ValueMap map;
        pugi::xml_node key = nextElement(node.first_child());
        while (key) {
            if (std::string_view(key.name()) != "key") {
                return fail(key, "<" + std::string(key.name()) + "> where a <key> belongs");
            }
            std::optional<std::string> name = textOf(key);
            if (!name) {
                return std::nullopt;
            }
            const pugi::xml_node valueNode = nextElement(key.next_sibling());
            if (!valueNode) {
                return fail(key, "<key> without a value");
            }
            std::optional<Value> value = read(valueNode, depth);
            if (!value) {
                return std::nullopt;
            }
            // A plain insert would keep the first value of a repeated key.
            map.insert_or_assign(std::move(*name), std::move(*value));
            key = nextElement(valueNode.next_sibling());
        }
        return Value(std::move(map));
    }

    std::optional<Value> readArray(pugi::xml_node node, int depth)
    {
        ValueVector vector;
        for (pugi::xml_node child = nextElement(node.first_child()); child; child = nextElement(child.next_sibling())) {
            std::optional<Value> value = read(child, depth);
            if (!value) {
                return std::nullopt;
            }
            vector.push_back(std::move(*value));
        }
        return Value(std::move(vector));
    }

    // Character data and CDATA sections; an element inside a leaf element is malformed.
    std::optional<std::string> textOf(pugi::xml_node node)
    {
        // A comment or CDATA section splits the text into several nodes, so the pieces are joined:
        // "a", a comment and "b" give "ab".
        std::string text;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                // fail gives an optional Value, not a string, so it is called only to record the
                // error.
                fail(child, "<" + std::string(child.name()) + "> inside <" + node.name() + ">");
                return std::nullopt;
            }
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            }
        }
        return text;
    }

    std::optional<Value> orFail(std::optional<Value> value, pugi::xml_node node, const char* message)
    {
        return value ? std::move(value) : fail(node, message);
    }

    // The empty result lets callers record an error and leave in one statement.
    std::optional<Value> fail(pugi::xml_node node, const std::string& message)
    {
        error_ = message + " at byte " + std::to_string(node.offset_debug());
        return std::nullopt;
    }

    std::string error_;
};

// Does the work for parse and parseDictionary, which log error with the source name. The result
// holds its own copies of the text, so it outlives document.
std::optional<Value> parseRoot(std::string_view xml, std::string& error)
{
    // Tested before load_buffer, which makes its own copy of the input.
    if (xml.size() > kMaxBytes) {
        error = std::to_string(xml.size()) + " bytes, over the limit of " + std::to_string(kMaxBytes);
        return std::nullopt;
    }
    pugi::xml_document document;
    // With the options for them left out, comments, the XML declaration and the DOCTYPE are
    // dropped. parse_ws_pcdata keeps text made only of whitespace, without which a string of two
    // spaces would read back empty.
    const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size(), options);
    if (!result) {
        error = std::string("XML error: ") + result.description() + " at byte " + std::to_string(result.offset);
        return std::nullopt;
    }
    pugi::xml_node root = nextElement(document.first_child());
    if (!root || nextElement(root.next_sibling())) {
        error = "the document needs exactly one root element";
        return std::nullopt;
    }
    // The plist wrapper is optional and does not count as a level, since the value inside is read
    // at depth 0.
    if (std::string_view(root.name()) == "plist") {
        const pugi::xml_node inner = nextElement(root.first_child());
        if (!inner || nextElement(inner.next_sibling())) {
            error = "<plist> needs exactly one value";
            return std::nullopt;
        }
        root = inner;
    }
    Reader reader;
    std::optional<Value> value = reader.read(root, 0);
    if (!value) {
        error = reader.error();
    }
    return value;
}

} // namespace

Value parse(std::string_view xml, const std::string& sourceName)
{
    std::string error;
    std::optional<Value> value = parseRoot(xml, error);
    if (!value) {
        log::warning("property list %s: %s", sourceName.c_str(), error.c_str());
        return Value();
    }
    return std::move(*value);
}

ValueMap parseDictionary(std::string_view xml, const std::string& sourceName)
{
    std::string error;
    std::optional<Value> value = parseRoot(xml, error);
    if (!value) {
        log::warning("property list %s: %s", sourceName.c_str(), error.c_str());
        return {};
    }
    if (value->type() != Value::Type::Map) {
        log::warning("property list %s: the root is %s, not a dictionary", sourceName.c_str(), typeName(value->type()));
        return {};
    }
    // asValueMap() gives a reference, so without the move the whole map would be copied out of
    // value, which is about to die.
    return std::move(value->asValueMap());
}

} // namespace zen::plist
