// Build settings of the game: the remote-data bucket address, the coupon endpoint and the host activity
// class. Defaults are compiled in (the two addresses name nothing, so no program reaches outside the machine
// unless asked to) and overridden, in increasing precedence, by the program's own defaults (the desktop's local
// services), a settings file (a property-list dictionary), the environment and command-line flags. Main thread
// only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace zen {

class Settings {
public:
    static constexpr const char* kRemoteDataBaseUrl = "remoteDataBaseUrl";
    static constexpr const char* kCouponEndpoint = "couponEndpoint";
    static constexpr const char* kHostActivityClass = "hostActivityClass";

    static std::string remoteDataBaseUrl() { return value(kRemoteDataBaseUrl); }
    static std::string couponEndpoint() { return value(kCouponEndpoint); }
    static std::string hostActivityClass() { return value(kHostActivityClass); }

    // The effective value of a known key; empty for an unknown one.
    static std::string value(const std::string& key);
    static bool isKnownKey(const std::string& key);

    // Takes the string entries of a property-list dictionary file as the file layer (replacing an earlier
    // file's). False, with a log line, when the file cannot be read or holds no dictionary; unknown keys
    // and values that are not strings are logged and skipped.
    static bool loadFile(const std::string& path);
    // ZAMBORA_REMOTE_DATA_BASE_URL, ZAMBORA_COUPON_ENDPOINT, ZAMBORA_HOST_ACTIVITY_CLASS; an empty variable
    // counts as unset.
    static void loadEnvironment();
    // Consumes "--settings FILE" (the file layer) and "--set key=value" (the command-line layer) and
    // returns the other arguments, program name first, in their order.
    static std::vector<std::string> applyArguments(int argc, const char* const* argv);
    // "--set key=value" pairs as the program's own defaults, under every other layer (the desktop program's local
    // services). Other arguments are ignored.
    static void applyProgramDefaults(int argc, const char* const* argv);
    // What a program calls at start: the environment, then the flags. Returns the arguments left over.
    static std::vector<std::string> configure(int argc, const char* const* argv);

    // Back to the compiled-in defaults (tests start clean).
    static void reset();

private:
    enum class Layer { ProgramDefault, File, Environment, CommandLine };
    static std::vector<std::string> applyArgumentsTo(Layer layer, int argc, const char* const* argv);
    static void setLayerValue(Layer layer, const std::string& key, std::string value);
    static void applyDictionary(const ValueMap& entries, const std::string& sourceName);
};

} // namespace zen
