/*
 * Connects property lists with files: reading fetches size-limited bytes and parses them, writing
 * builds the whole text first and touches the file only if that gave something.
 */
#include "engine/io/PropertyList.h"

#include <optional>

#include "engine/io/FileUtils.h"

namespace zen::plist {

ValueMap readDictionaryFile(const std::string& nameOrPath)
{
    // FileUtils logs a missing or oversized file itself.
    const std::optional<std::string> bytes = FileUtils::shared().readBytes(nameOrPath, kMaxBytes);
    return bytes ? parseDictionary(*bytes, nameOrPath) : ValueMap();
}

bool writeFileAtomically(const Value& root, const std::string& path)
{
    const std::string xml = write(root);
    return !xml.empty() && FileUtils::writeBytesAtomically(path, xml);
}

} // namespace zen::plist
