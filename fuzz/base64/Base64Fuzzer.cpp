// base64: every byte string round-trips, and text decodes exactly when it is what encode would make.
// Run: build/fuzz/fuzz/base64/fuzz_base64 -max_total_time=300 corpus/ fuzz/base64/seeds/
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> roundTrip = zen::base64::decode(zen::base64::encode(input));
    if (!roundTrip || *roundTrip != input) {
        std::abort();
    }
    const std::optional<std::string> decoded = zen::base64::decode(input);
    if (decoded && zen::base64::encode(*decoded) != input) {
        std::abort();
    }
    return 0;
}
