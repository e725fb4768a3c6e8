// The entry the Java VM calls when the host loads the library: the host class comes from the settings (the
// compiled-in defaults, or the environment where the host process has one).
#include <jni.h>

#include "app/android/AndroidGame.h"
#include "engine/base/Settings.h"
#include "game/social/jni/HostCallbacks.h"
#include "game/social/jni/JniHostLoader.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    zen::Settings::loadEnvironment();
    const std::string hostClass = zen::Settings::hostActivityClass();
    const jint version = JniHostLoader::load(vm, hostClass, hostCallbacks());
    AndroidGame::bind(hostClass);
    return version;
}
