// Store product id to the currency amount it gives, for gems (HC) and coins (SC). Exported with plain C symbol
// names, because the host side looks them up by name; each call returns a fresh map.
#pragma once

#include <map>
#include <string>

#define ZAMBORA_EXPORT __attribute__((visibility("default")))

#ifdef __clang__
#pragma clang diagnostic push
// The maps never cross into C: only the symbol names are plain.
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" {
ZAMBORA_EXPORT std::map<std::string, int> getAndroidHCInfo();
ZAMBORA_EXPORT std::map<std::string, int> getAndroidSCInfo();
}

#ifdef __clang__
#pragma clang diagnostic pop
#endif

// The starter pack's product id, in both maps.
inline constexpr const char* kStarterPackProductId = "playzrstarterpack";
