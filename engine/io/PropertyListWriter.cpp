// Writing half of PropertyList.h: the same layout other plist writers use, one element per line, tab indents.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"

namespace zen::plist {
namespace {

constexpr char kHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\">\n";
constexpr char kFooter[] = "</plist>\n";

// Well-formed UTF-8 of characters that XML 1.0 allows in text.
bool isXmlText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t code = 0;
        std::size_t length = 0;
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            code = lead & 0x1Fu;
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            code = lead & 0x0Fu;
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            code = lead & 0x07u;
            length = 4;
        } else {
            // C0 and C1 could only start an overlong two-byte form, F5 and above would pass
            // 10FFFF, and 80 to BF cannot lead. That is why the overlong check below has no case
            // for length 2.
            return false;
        }
        // The sequence is cut off by the end of the text; leaving here keeps the loop below inside
        // it.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            code = code << 6 | (next & 0x3Fu);
        }
        // Overlong means more bytes than the character needs: E0 80 AF decodes to 2F, which is
        // below 800 and belongs in one byte.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool control = code < 0x20 && code != '\t' && code != '\n' && code != '\r';
        // Surrogates are halves of UTF-16 pairs and no characters of their own; ED A0 80 would
        // decode to D800.
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (overlong || control || surrogate || code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

// A carriage return is written as a reference: readers turn a literal one into a line feed.
void appendEscaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        // XML does not allow the sequence ]]> in plain text, so the bracket is escaped. Quotes can
        // stay, because this text goes between tags and not into attributes.
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
}

std::string realText(double number)
{
    // The reader's strtod_l accepts "nan", "inf" and "-inf", so these values can be read again.
    if (std::isnan(number)) {
        return "nan";
    }
    if (std::isinf(number)) {
        return number < 0 ? "-inf" : "inf";
    }
    char buffer[64];
    // Without a precision to_chars gives the shortest text that reads back as the same double,
    // whatever the locale. That is at most 24 characters, so it fits the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// Appends to out_ while it walks the value, so a failure leaves half a list there; the free
// function write then drops it. Each value starts with its indent and ends with a line feed.
class Writer {
public:
    bool write(const Value& value, int depth)
    {
        indent(depth);
        switch (value.type()) {
        case Value::Type::None: out_ += "<string></string>\n"; return true;
        case Value::Type::Int: leaf("integer", std::to_string(value.asInt())); return true;
        case Value::Type::Unsigned: leaf("integer", std::to_string(value.asUnsignedInt())); return true;
        // A float widens exactly, so its double text reads back as the same number.
        case Value::Type::Float:
        // The float nearest to 0.1 is written as 0.10000000149011612, the shortest text for its
        // widened value.
        case Value::Type::Double: leaf("real", realText(value.asDouble())); return true;
        case Value::Type::Bool: out_ += value.asBool() ? "<true/>\n" : "<false/>\n"; return true;
        case Value::Type::String: writeString(value.asString()); return true;
        case Value::Type::Map: return writeDict(value.asValueMap(), depth);
        case Value::Type::Vector: return writeArray(value.asValueVector(), depth);
        }
        return true;
    }

    std::string& output() { return out_; }
    const std::string& error() const { return error_; }

private:
    bool writeDict(const ValueMap& map, int depth)
    {
        if (!enter(depth)) {
            return false;
        }
        if (map.empty()) {
            out_ += "<dict/>\n";
            return true;
        }
        out_ += "<dict>\n";
        for (const auto& [key, value] : map) {
            // A string value can fall back to base64, but a key has no second form, so the whole
            // list is refused.
            if (!isXmlText(key)) {
                error_ = "a key is not valid XML text";
                return false;
            }
            indent(depth + 1);
            out_ += "<key>";
            appendEscaped(out_, key);
            out_ += "</key>\n";
            // write puts the value on its own line at the key's level; a container's closing tag
            // goes back to depth.
            if (!write(value, depth + 1)) {
                return false;
            }
        }
        indent(depth);
        out_ += "</dict>\n";
        return true;
    }

    bool writeArray(const ValueVector& vector, int depth)
    {
        if (!enter(depth)) {
            return false;
        }
        if (vector.empty()) {
            out_ += "<array/>\n";
            return true;
        }
        out_ += "<array>\n";
        for (const Value& value : vector) {
            if (!write(value, depth + 1)) {
                return false;
            }
        }
        indent(depth);
        out_ += "</array>\n";
        return true;
    }

    void writeString(const std::string& text)
    {
        if (!isXmlText(text)) {
            // The reader turns data back into a String, so neither the bytes nor the type are
            // lost.
            leaf("data", base64::encode(text));
            return;
        }
        out_ += "<string>";
        appendEscaped(out_, text);
        out_ += "</string>\n";
    }

    bool enter(int depth)
    {
        // The same test as in Reader::read, with the root at 0 in both, so nothing is written that
        // is too deep to read back.
        if (depth >= kMaxDepth) {
            error_ = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        return true;
    }

    void leaf(const char* element, const std::string& text)
    {
        out_ += '<';
        out_ += element;
        out_ += '>';
        out_ += text;
        out_ += "</";
        out_ += element;
        out_ += ">\n";
    }

    void indent(int depth) { out_.append(static_cast<std::size_t>(depth), '\t'); }

    std::string out_;
    std::string error_;
};

} // namespace

std::string write(const Value& root)
{
    Writer writer;
    writer.output() = kHeader;
    if (!writer.write(root, 0)) {
        log::warning("property list: not written: %s", writer.error().c_str());
        return {};
    }
    writer.output() += kFooter;
    // Measured with header and footer, because the reader applies the same limit to the whole
    // text: 8388608 bytes pass, one more does not.
    if (writer.output().size() > kMaxBytes) {
        log::warning("property list: not written: %zu bytes, over the limit of %zu", writer.output().size(), kMaxBytes);
        return {};
    }
    // output() gives a reference, so a plain return would copy the whole text.
    return std::move(writer.output());
}

} // namespace zen::plist
