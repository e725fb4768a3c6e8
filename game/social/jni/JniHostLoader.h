// What the library does when the host loads it: keep the VM, find classes through the host class's loader,
// bind the host callbacks to the host class (and the engine's frame method, when the class declares it) and
// install the JNI bridge.
#pragma once

#include <jni.h>

#include <span>
#include <string>

class JniHostLoader {
public:
    // The JNI version the library needs; the library keeps working (calls are skipped) when the host class is
    // missing, which is logged.
    static jint load(JavaVM* vm, const std::string& hostClass, std::span<const JNINativeMethod> callbacks);
};
