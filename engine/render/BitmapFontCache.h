// Bitmap fonts by path, parsed once and shared by every label that uses them. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/render/BitmapFont.h"

namespace zen {

class BitmapFontCache {
public:
    // Through FileUtils (a resource name or a full path); null, with a log line, on failure.
    static std::shared_ptr<const BitmapFont> load(const std::string& nameOrPath);
    static void clear();
};

} // namespace zen
