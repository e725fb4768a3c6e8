/*
 * Carries calls from the host's Java class to one HostSurface and two callbacks, all held in file
 * globals. bind fills the globals first and then registers the table's natives one by one. From
 * then on each native converts its JNI arguments and forwards them, keeping no state of its own
 * and leaving thread rules to HostSurface.
 */
#include "engine/platform/android/SurfaceNatives.h"

#include <array>
#include <atomic>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"

namespace zen::android {
namespace {

// Set once at load, before the host can call any native.
std::atomic<HostSurface*> gSurface{nullptr};
SurfaceNatives::ScriptLine gScriptLine;
SurfaceNatives::RepeatableRun gRepeatableRun;

// Valid only after bind has stored the pointer, which it does before it registers the first
// native.
HostSurface& surface()
{
    return *gSurface.load();
}

void surfaceCreated(JNIEnv* env, jclass, jint width, jint height, jfloat density, jstring resources, jstring writable)
{
    surface().surfaceCreated(width, height, density,
                             {JniHelper::toString(env, resources), JniHelper::toString(env, writable)});
}

void surfaceChanged(JNIEnv*, jclass, jint width, jint height)
{
    surface().surfaceChanged(width, height);
}

void drawFrame(JNIEnv*, jclass, jfloat seconds)
{
    surface().drawFrame(seconds);
}

void touch(JNIEnv*, jclass, jint action, jint pointerId, jfloat x, jfloat y)
{
    surface().touch(action, pointerId, x, y);
}

void backKey(JNIEnv*, jclass)
{
    surface().backKey();
}

void pause(JNIEnv*, jclass)
{
    surface().pause();
}

void resume(JNIEnv*, jclass)
{
    surface().resume();
}

void lowMemory(JNIEnv*, jclass)
{
    surface().lowMemory();
}

jstring scriptLine(JNIEnv* env, jclass, jstring line)
{
    return JniHelper::newString(env, gScriptLine(JniHelper::toString(env, line)));
}

void repeatableRun(JNIEnv*, jclass, jlong seed, jlong clockStart)
{
    gRepeatableRun(seed, clockStart);
}

// The cast to void* drops the function's type, so the compiler cannot check a signature string
// against the C++ parameters: change the two together.
template <typename Function>
JNINativeMethod method(const char* name, const char* signature, Function* function)
{
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

const std::array<JNINativeMethod, 10> kSurfaceNatives{{
    method("nativeSurfaceCreated", "(IIFLjava/lang/String;Ljava/lang/String;)V", &surfaceCreated),
    method("nativeSurfaceChanged", "(II)V", &surfaceChanged),
    method("nativeDrawFrame", "(F)V", &drawFrame),
    method("nativeTouch", "(IIFF)V", &touch),
    method("nativeBackKey", "()V", &backKey),
    method("nativePause", "()V", &pause),
    method("nativeResume", "()V", &resume),
    method("nativeLowMemory", "()V", &lowMemory),
    method("nativeScriptLine", "(Ljava/lang/String;)Ljava/lang/String;", &scriptLine),
    method("nativeRepeatableRun", "(JJ)V", &repeatableRun),
}};

} // namespace

int SurfaceNatives::bind(const std::string& hostClass, HostSurface& hostSurface, ScriptLine script,
                         RepeatableRun repeatable)
{
    // The globals come before the loop because the host may call a native as soon as it is
    // registered.
    gSurface.store(&hostSurface);
    gScriptLine = std::move(script);
    gRepeatableRun = std::move(repeatable);
    int bound = 0;
    for (const JNINativeMethod& native : kSurfaceNatives) {
        // RegisterNatives fails for a method the class does not declare, so each entry is looked
        // up first and registered alone; one missing native does not stop the rest.
        if (JniHelper::hasStaticMethod(hostClass, native.name, native.signature) &&
            JniHelper::registerNatives(hostClass, std::span<const JNINativeMethod>(&native, 1))) {
            ++bound;
        }
    }
    if (bound > 0) {
        log::info("android: %d surface natives bound to %s", bound, hostClass.c_str());
    }
    return bound;
}

} // namespace zen::android
