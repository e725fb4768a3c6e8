// Feeds arbitrary bytes to the image decoders and the header reader; any crash, leak or sanitizer report is a bug.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        zen::log::setSink([](zen::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zen::readImageSize(bytes);
    zen::decodeImage(bytes, "fuzz");
    return 0;
}
