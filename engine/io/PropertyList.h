// XML property lists (dict, array, string, integer, real, true, false, data, date) to and from values.
//
// Reading: <integer> gives Int, or Unsigned or Double when the number does not fit; <real> gives Double; <data>
// gives a String of the decoded bytes; <date> gives a String of its ISO 8601 text. Duplicate keys: the last wins.
// Writing: a string that is not valid XML text (control characters, broken UTF-8) is written as <data>, so it reads
// back as the same String; a null value is written as an empty <string>, which reads the same through every
// lenient accessor. A written list always reads back equal; a value that could not (a key that is not XML text,
// nesting beyond the depth limit, a result beyond the size limit) is not written at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace zen::plist {

constexpr std::size_t kMaxBytes = std::size_t{8} << 20;
// Nested dictionaries and arrays, the root counting as one.
constexpr int kMaxDepth = 128;

// Malformed or oversized input, or a root that is not a dictionary, gives an empty map and one log line naming
// the source.
ValueMap parseDictionary(std::string_view xml, const std::string& sourceName = "property list");
// Any root element; null, with one log line, on failure.
Value parse(std::string_view xml, const std::string& sourceName = "property list");

// Empty, with one log line, when the value cannot be written (see above).
std::string write(const Value& root);

// Through FileUtils::shared(): a resource name or an absolute path.
ValueMap readDictionaryFile(const std::string& nameOrPath);
// False, keeping the old file, when the value cannot be written or the file cannot be replaced.
bool writeFileAtomically(const Value& root, const std::string& path);

} // namespace zen::plist
