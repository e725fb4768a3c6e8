/*
 * Copies Java string arrays into C++ strings; for parallel arrays, the result of shortestLength
 * can serve as the count for readStrings.
 */
#include "engine/platform/jni/JniStringArrays.h"

#include <algorithm>

#include "engine/platform/jni/JniHelper.h"

namespace zen::jni {

jsize arrayLength(JNIEnv* env, jobjectArray array)
{
    return array ? env->GetArrayLength(array) : 0;
}

std::vector<std::string> readStrings(JNIEnv* env, jobjectArray array, jsize count)
{
    std::vector<std::string> texts;
    const jsize length = std::min(count, arrayLength(env, array));
    // A negative count would turn into a huge size_t without this clamp.
    texts.reserve(static_cast<std::size_t>(std::max<jsize>(length, 0)));
    for (jsize i = 0; i < length; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            // A failed fetch still adds an empty entry, so indices keep matching those of the
            // parallel arrays.
            element = nullptr;
        }
        texts.push_back(JniHelper::toString(env, element));
        // A long array would fill the caller's small table of local references.
        if (element) {
            env->DeleteLocalRef(element);
        }
    }
    return texts;
}

jsize shortestLength(JNIEnv* env, std::initializer_list<jobjectArray> arrays)
{
    // The flag keeps this 0 out of the minimum: lengths 3 and 2 give 2, and no arrays give 0.
    jsize shortest = 0;
    bool first = true;
    for (jobjectArray array : arrays) {
        const jsize length = arrayLength(env, array);
        shortest = first ? length : std::min(shortest, length);
        first = false;
    }
    return shortest;
}

} // namespace zen::jni
