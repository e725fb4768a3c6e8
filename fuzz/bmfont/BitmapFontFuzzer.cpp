// Parses arbitrary bytes as a .fnt description and lays out a fixed text with whatever it yields.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/TextLayout.h"

// Feeds the input to the font parser and, if a font results, lays out two texts with it. Inputs
// that do not parse simply return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A static initialiser runs once per process, so the log sink is silenced on the first input
    // only.
    static const bool quiet = [] {
        zen::log::setSink([](zen::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto font = zen::BitmapFont::parse(text, "fuzz.fnt")) {
        zen::layoutText(*font,
                        zen::utf8::decode("Pi\xc3\xb1"
                                          "atas\nAV 123"),
                        zen::TextAlignment::Center);
        // The input doubles as text; cutting at 64 bytes can split a UTF-8 sequence.
        zen::layoutText(*font, zen::utf8::decode(text.substr(0, 64)), zen::TextAlignment::Right);
    }
    return 0;
}
