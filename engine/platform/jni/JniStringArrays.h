// Java string arrays as UTF-8 texts, for callbacks whose arguments are parallel arrays. A null array has no
// elements and a null element reads as "", and no Java exception is left pending. Thread-safe: the caller's
// environment is used.
#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace zen::jni {

// 0 for a null array.
jsize arrayLength(JNIEnv* env, jobjectArray array);
// The first `count` elements (fewer when the array is shorter).
std::vector<std::string> readStrings(JNIEnv* env, jobjectArray array, jsize count);
// The length of the shortest of the arrays: parallel arrays are read only as far as all of them go.
jsize shortestLength(JNIEnv* env, std::initializer_list<jobjectArray> arrays);

} // namespace zen::jni
