/*
 * Turns bytes into Base64 text and back, three bytes to four symbols, through a 24-bit group
 * filled from the top. The decode table is built at compile time from the same alphabet string
 * that encode indexes, so the two directions cannot drift apart. Decoding is strict: the first bad
 * symbol or stray bit discards the whole result, while empty input gives an empty string in both
 * directions.
 */
#include "engine/base/Base64.h"

#include <array>
#include <cstdint>

namespace zen::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> makeDecodeTable()
{
    std::array<std::int8_t, 256> table{};
    // Zero is the valid value of 'A', so unmapped characters, '=' among them, need a distinct
    // marker.
    table.fill(kInvalid);
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = makeDecodeTable();

} // namespace

std::string encode(std::string_view bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Going through unsigned char keeps bytes from 0x80 up from sign-extending over the rest
        // of the group.
        const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += kAlphabet[group >> 6 & 63];
        text += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // A lone byte 0x4D becomes 0x4D0000, giving indices 19 and 16, hence "TQ==".
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) {
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::string> decode(std::string_view text)
{
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    // Only the last two characters can count as padding; an '=' anywhere else is looked up as a
    // symbol and rejected.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t symbols = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            std::int8_t sextet = 0;
            if (k < symbols) {
                sextet = kDecodeTable[static_cast<unsigned char>(text[i + k])];
                if (sextet == kInvalid) {
                    return std::nullopt;
                }
            }
            // Padding shifts in zeros, so the byte positions below are the same for short groups.
            group = group << 6 | static_cast<std::uint32_t>(sextet);
        }
        bytes += static_cast<char>(group >> 16 & 0xFF);
        if (symbols > 2) {
            bytes += static_cast<char>(group >> 8 & 0xFF);
        }
        if (symbols > 3) {
            bytes += static_cast<char>(group & 0xFF);
        }
        // Bits below the last whole byte must be zero, so every byte string has exactly one encoding.
        const std::uint32_t unusedBits = symbols == 2 ? 0xFFFF : symbols == 3 ? 0xFF : 0;
        // "TR==" fails here: it yields 0x4D like "TQ==", but leaves bit 12 set.
        if ((group & unusedBits) != 0) {
            return std::nullopt;
        }
    }
    return bytes;
}

} // namespace zen::base64
