// JSON string literals for the JSON lines our tools and the desktop host write.
#pragma once

#include <string>

namespace zen::json {

// The text as a quoted JSON string: quotes, backslashes and control characters escaped, bytes that are not
// UTF-8 replaced by U+FFFD, everything else kept.
std::string quoted(const std::string& text);

} // namespace zen::json
