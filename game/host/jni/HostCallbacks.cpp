#include "game/host/jni/HostCallbacks.h"

#include <array>

namespace {

// One row per callback: Java name, JNI signature, function. Rows are added with the callbacks themselves.
constexpr std::array<JNINativeMethod, 0> kHostCallbacks{};

} // namespace

// Returns a view of the table, not a copy. The table is filled during static initialization, so
// another file's static initializer must not call this; JNI_OnLoad runs after that and finds it
// complete.
std::span<const JNINativeMethod> hostCallbacks()
{
    return kHostCallbacks;
}
