// Colours of nodes and quads: an opaque tint (Color3B) and a colour with alpha (Color4B), 0-255 per channel.
#pragma once

#include <cstdint>

namespace zen {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color4B&) const = default;
};

} // namespace zen
