// The engine's frame as the host runs it: the host's render thread calls the native method nativeRunFrame(float
// seconds) of the host class once per frame, and that thread is the engine's main thread from then on (the
// main-thread queue, with the host's callbacks, is drained there). Registered at load when the host class
// declares the method.
#pragma once

#include <jni.h>

#include <span>

namespace zen::jni {

std::span<const JNINativeMethod> frameLoopNatives();

} // namespace zen::jni
