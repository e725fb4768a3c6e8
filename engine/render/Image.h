// A decoded picture: RGBA8 pixels, rows top to bottom, and whether the colour is premultiplied by alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct Image {
    // The largest atlas we ship is 2048 wide; anything past these is a forged or broken header.
    static constexpr int kMaxSide = 8192;
    static constexpr std::size_t kMaxPixels = 4096u * 4096u;

    int width = 0;
    int height = 0;
    bool premultiplied = false;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t byteCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }

    // Allocates transparent black pixels; only for sizes that passed sizeAllowed.
    static Image blank(int width, int height, bool premultiplied);

    // True when width x height fits the limits; otherwise logs one line naming the source.
    static bool sizeAllowed(std::int64_t width, std::int64_t height, const std::string& sourceName);

    void premultiply();
    void unpremultiply();

    // A straight-alpha copy to draw from with linear filtering: every fully transparent pixel takes the mean
    // colour of its visible neighbours, so that a filtered edge does not fade through the black that
    // transparent pixels hold.
    Image forFiltering() const;
};

} // namespace zen
