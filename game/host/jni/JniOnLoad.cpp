// The entry the Java VM calls when the host loads the library: the host class comes from the settings.
#include <jni.h>

#include "engine/base/Settings.h"
#include "game/host/jni/HostCallbacks.h"
#include "game/host/jni/JniHostLoader.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    return JniHostLoader::load(vm, zen::Settings::hostActivityClass(), hostCallbacks());
}
