#include "game/social/jni/JniHostLoader.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniFrameLoop.h"
#include "engine/platform/jni/JniHelper.h"
#include "game/base/HostBridge.h"
#include "game/social/jni/JniHostBridge.h"

jint JniHostLoader::load(JavaVM* vm, const std::string& hostClass, std::span<const JNINativeMethod> callbacks)
{
    zen::JniHelper::setJavaVM(vm);
    zen::JniHelper::useClassLoaderOf(hostClass);
    // One by one: a host class that lacks a callback loses only that one, not every callback after it.
    std::size_t bound = 0;
    for (const JNINativeMethod& callback : callbacks) {
        if (zen::JniHelper::registerNatives(hostClass, {&callback, 1})) {
            ++bound;
        } else {
            zen::log::warning("JniHostLoader: %s has no native %s%s; that callback is skipped", hostClass.c_str(),
                              callback.name, callback.signature);
        }
    }
    if (bound < callbacks.size()) {
        zen::log::warning("JniHostLoader: %zu of %zu callbacks bound to %s", bound, callbacks.size(),
                          hostClass.c_str());
    }
    // A host whose render thread runs the frames declares the frame method; one that drives them otherwise not.
    const std::span<const JNINativeMethod> frame = zen::jni::frameLoopNatives();
    if (zen::JniHelper::hasStaticMethod(hostClass, frame[0].name, frame[0].signature)) {
        zen::JniHelper::registerNatives(hostClass, frame);
    }
    // The bridge lives as long as the library: the VM never unloads it while the game runs.
    static std::unique_ptr<JniHostBridge> bridge;
    bridge = std::make_unique<JniHostBridge>(hostClass);
    HostBridge::install(bridge.get());
    return JNI_VERSION_1_6;
}
