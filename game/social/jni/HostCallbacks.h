// The native methods through which the host activity class reports back to the game. They are bound to the
// configured class at load (RegisterNatives), so the class name is not part of any symbol name.
#pragma once

#include <jni.h>

#include <span>

std::span<const JNINativeMethod> hostCallbacks();
