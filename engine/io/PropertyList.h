// XML property lists (dict, array, string, integer, real, true, false, data, date) to and from values.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace zen::plist {

// Malformed or oversized input gives an empty map and one log line naming the source.
ValueMap parseDictionary(std::string_view xml, const std::string& sourceName = "property list");
// Any root element; null on failure.
Value parse(std::string_view xml, const std::string& sourceName = "property list");

std::string write(const Value& root);

// Through FileUtils: a resource name or a full path.
ValueMap readDictionaryFile(const std::string& nameOrPath);
bool writeFileAtomically(const Value& root, const std::string& path);

} // namespace zen::plist
