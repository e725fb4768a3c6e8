/*
 * Resolves a name to a path, then returns the font already held under that path or reads, parses
 * and keeps it, so two names that resolve to one path share one font.
 */
#include "engine/render/BitmapFontCache.h"

#include <map>

#include "engine/io/FileUtils.h"

namespace zen {

namespace {

std::map<std::string, std::shared_ptr<const BitmapFont>>& fonts()
{
    static std::map<std::string, std::shared_ptr<const BitmapFont>> cache;
    return cache;
}

} // namespace

std::shared_ptr<const BitmapFont> BitmapFontCache::load(const std::string& nameOrPath)
{
    std::string path = FileUtils::shared().fullPathForName(nameOrPath);
    if (path.empty()) {
        path = nameOrPath;
    }
    if (const auto found = fonts().find(path); found != fonts().end()) {
        return found->second;
    }
    const std::optional<std::string> text = FileUtils::shared().readText(path); // logs its own failures
    if (!text) {
        // Failures are not remembered, so the next load tries the file again.
        return nullptr;
    }
    std::optional<BitmapFont> font = BitmapFont::parse(*text, path);
    if (!font) {
        return nullptr;
    }
    auto shared = std::make_shared<const BitmapFont>(std::move(*font));
    fonts()[path] = shared;
    return shared;
}

void BitmapFontCache::clear()
{
    // Fonts that callers still hold live on; a later load parses a new copy.
    fonts().clear();
}

} // namespace zen
