// Property lists from anywhere: reading never crashes, and whatever reads is written so that it reads back equal.
// Run: build/fuzz/fuzz/plist/fuzz_plist -dict=fuzz/plist/plist.dict -max_total_time=300 corpus/ fuzz/plist/seeds/
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"

namespace {

bool containsNaN(const zen::Value& value)
{
    switch (value.type()) {
    case zen::Value::Type::Double: return std::isnan(value.asDouble());
    case zen::Value::Type::Map:
        for (const auto& [key, child] : value.asValueMap()) {
            if (containsNaN(child)) {
                return true;
            }
        }
        return false;
    case zen::Value::Type::Vector:
        for (const zen::Value& child : value.asValueVector()) {
            if (containsNaN(child)) {
                return true;
            }
        }
        return false;
    default: return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Malformed input logs a line each time; keep the fuzzer's output readable.
    zen::log::setSink([](zen::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const zen::ValueMap map = zen::plist::parseDictionary(xml);
    const zen::Value value = zen::plist::parse(xml);
    if (value.isNull()) {
        return 0;
    }
    if (value.type() == zen::Value::Type::Map && !containsNaN(value) && !(zen::Value(map) == value)) {
        std::abort();
    }
    // Writing may refuse (a key that is not XML text); what it does write must read back equal, byte for byte
    // when written again.
    const std::string written = zen::plist::write(value);
    if (written.empty()) {
        return 0;
    }
    const zen::Value again = zen::plist::parse(written);
    if (again.isNull() || (!containsNaN(value) && !(again == value))) {
        std::abort();
    }
    if (zen::plist::write(again) != written) {
        std::abort();
    }
    return 0;
}
