/*
 * Gives Java one native method that steps the shared Director, offered as a table in the form
 * RegisterNatives takes.
 */
#include "engine/platform/jni/JniFrameLoop.h"

#include <array>

#include "engine/scene/Director.h"

namespace zen::jni {
namespace {

void runFrame(JNIEnv*, jclass, jfloat seconds)
{
    Director::shared().step(seconds);
}

const std::array<JNINativeMethod, 1> kFrameLoopNatives{{
    {const_cast<char*>("nativeRunFrame"), const_cast<char*>("(F)V"), reinterpret_cast<void*>(&runFrame)},
}};

} // namespace

std::span<const JNINativeMethod> frameLoopNatives()
{
    // The span stays valid because the table has static storage.
    return kFrameLoopNatives;
}

} // namespace zen::jni
