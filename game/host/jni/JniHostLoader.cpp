#include "game/host/jni/JniHostLoader.h"

#include <memory>

#include "engine/platform/jni/JniFrameLoop.h"
#include "engine/platform/jni/JniHelper.h"
#include "game/host/HostBridge.h"
#include "game/host/jni/JniHostBridge.h"

jint JniHostLoader::load(JavaVM* vm, const std::string& hostClass, std::span<const JNINativeMethod> callbacks)
{
    zen::JniHelper::setJavaVM(vm);
    zen::JniHelper::useClassLoaderOf(hostClass);
    if (!callbacks.empty()) {
        zen::JniHelper::registerNatives(hostClass, callbacks);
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
