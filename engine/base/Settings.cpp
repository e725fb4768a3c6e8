/*
 * String overrides sit in four process-wide maps, one per layer, and a lookup searches them from
 * the highest precedence down before falling back to the compiled-in default. A table of known
 * settings ties each key to its default and its environment variable; file entries and flags with
 * other keys are logged and dropped. The file, the environment and the flags each write to their
 * own layer, so the order of loading does not decide which of them wins.
 */
#include "engine/base/Settings.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"

namespace zen {
namespace {

struct KnownSetting {
    const char* key;
    const char* defaultValue;
    const char* environmentVariable;
};

constexpr std::array<KnownSetting, 3> kKnownSettings{{
    {Settings::kRemoteDataBaseUrl, "", "ZAMBORA_REMOTE_DATA_BASE_URL"},
    {Settings::kCouponEndpoint, "", "ZAMBORA_COUPON_ENDPOINT"},
    {Settings::kHostActivityClass, "net/zambora/game/ZamboraActivity", "ZAMBORA_HOST_ACTIVITY_CLASS"},
}};

// Must match the number of Layer enumerators, since their values index the array. Their declared
// order is also the precedence.
constexpr std::size_t kLayerCount = 4;

// Overrides per layer, lowest precedence first.
std::array<std::map<std::string, std::string>, kLayerCount>& layers()
{
    static std::array<std::map<std::string, std::string>, kLayerCount> instance;
    return instance;
}

const KnownSetting* findSetting(const std::string& key)
{
    for (const KnownSetting& setting : kKnownSettings) {
        if (key == setting.key) {
            return &setting;
        }
    }
    return nullptr;
}

} // namespace

// An empty string stored in a layer counts as found: "--set couponEndpoint=" hides a value from
// the file or the environment instead of uncovering it.
std::string Settings::value(const std::string& key)
{
    const KnownSetting* setting = findSetting(key);
    if (!setting) {
        return {};
    }
    const auto& all = layers();
    for (auto layer = all.rbegin(); layer != all.rend(); ++layer) {
        if (auto found = layer->find(key); found != layer->end()) {
            return found->second;
        }
    }
    return setting->defaultValue;
}

bool Settings::isKnownKey(const std::string& key)
{
    return findSetting(key) != nullptr;
}

// Stores without checking the key, so callers test it with isKnownKey first.
void Settings::setLayerValue(Layer layer, const std::string& key, std::string value)
{
    layers()[static_cast<std::size_t>(layer)][key] = std::move(value);
}

// The file layer is touched only once the new file has parsed to a dictionary, so a failed load
// leaves an earlier file's values in force.
bool Settings::loadFile(const std::string& path)
{
    // A folder opens as a stream but throws on the first read: only a regular file is read, through the file
    // reader that reports its errors instead of throwing.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // The overloads taking an error code report a bad path through it, where the plain ones would
    // throw.
    if (error || !std::filesystem::is_regular_file(absolute, error)) {
        log::warning("settings: \"%s\" is not a readable file; keeping the other settings", path.c_str());
        return false;
    }
    const std::optional<std::string> text = FileUtils::shared().readBytes(absolute.string(), plist::kMaxBytes);
    if (!text) {
        log::warning("settings: cannot read \"%s\"; keeping the other settings", path.c_str());
        return false;
    }
    const Value root = plist::parse(*text, path);
    if (root.type() != Value::Type::Map) {
        log::warning("settings: \"%s\" holds no dictionary; keeping the other settings", path.c_str());
        return false;
    }
    // Keys missing from the new file fall back to lower layers rather than keeping the earlier
    // file's values.
    layers()[static_cast<std::size_t>(Layer::File)].clear();
    applyDictionary(root.asValueMap(), path);
    return true;
}

void Settings::applyDictionary(const ValueMap& entries, const std::string& sourceName)
{
    for (const auto& [key, entry] : entries) {
        if (!isKnownKey(key)) {
            log::warning("settings: unknown key \"%s\" in \"%s\" ignored", key.c_str(), sourceName.c_str());
        } else if (entry.type() != Value::Type::String) {
            log::warning("settings: \"%s\" in \"%s\" is a %s, not a string; ignored", key.c_str(), sourceName.c_str(),
                         typeName(entry.type()));
        } else {
            setLayerValue(Layer::File, key, entry.asString());
        }
    }
}

void Settings::loadEnvironment()
{
    auto& environment = layers()[static_cast<std::size_t>(Layer::Environment)];
    // Clearing first drops values whose variables have been unset since an earlier call.
    environment.clear();
    for (const KnownSetting& setting : kKnownSettings) {
        const char* text = std::getenv(setting.environmentVariable);
        if (text && *text) {
            environment[setting.key] = text;
        }
    }
}

std::vector<std::string> Settings::applyArguments(int argc, const char* const* argv)
{
    return applyArgumentsTo(Layer::CommandLine, argc, argv);
}

void Settings::applyProgramDefaults(int argc, const char* const* argv)
{
    applyArgumentsTo(Layer::ProgramDefault, argc, argv);
}

// Walks the arguments once, storing recognised pairs in the target layer and collecting the rest.
// For example, "game --set couponEndpoint=x level1" stores x and returns "game" and "level1".
std::vector<std::string> Settings::applyArgumentsTo(Layer target, int argc, const char* const* argv)
{
    std::vector<std::string> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        // Index 0 is the program name and is passed through whatever it says.
        const bool takesValue = i > 0 && (argument == "--settings" || argument == "--set");
        if (!takesValue) {
            rest.push_back(argument);
            continue;
        }
        if (i + 1 >= argc) {
            log::warning("settings: %s needs a value; ignored", argument.c_str());
            continue;
        }
        // Advancing i here consumes the value too, so it never shows up among the leftovers, even
        // when it is rejected below.
        const std::string parameter = argv[++i];
        if (argument == "--settings") {
            // loadFile writes the file layer, which outranks program defaults, so on their behalf
            // the flag and its path are skipped without loading.
            if (target == Layer::CommandLine) {
                loadFile(parameter);
            }
            continue;
        }
        // Only the first '=' splits, so "couponEndpoint=a=b" stores "a=b". With no '=', the key is
        // the whole text and the check below rejects it before equals + 1 could wrap to 0.
        const std::size_t equals = parameter.find('=');
        const std::string key = parameter.substr(0, equals);
        if (equals == std::string::npos || !isKnownKey(key)) {
            log::warning("settings: \"--set %s\" is not key=value with a known key; ignored", parameter.c_str());
            continue;
        }
        setLayerValue(target, key, parameter.substr(equals + 1));
    }
    return rest;
}

// Program defaults are left alone, so they can be applied before or after this call.
std::vector<std::string> Settings::configure(int argc, const char* const* argv)
{
    loadEnvironment();
    return applyArguments(argc, argv);
}

// Program defaults are cleared as well and must be applied again if still wanted.
void Settings::reset()
{
    for (auto& layer : layers()) {
        layer.clear();
    }
}

} // namespace zen
