// Calls into Java for the engine and the game: finds classes and static methods, converts texts, attaches
// the calling thread to the VM when needed, and never leaves a Java exception pending. Thread-safe once
// the VM is set (at load).
#pragma once

#include <jni.h>

#include <span>
#include <string>
#include <vector>

namespace zen {

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    // The calling thread's environment; a thread the VM did not start is attached and detached again when it
    // ends. Null without a VM or when attaching fails (logged).
    static JNIEnv* env();

    // Looks classes up through the loader of `className` from now on: threads attached from native code
    // only see the system loader, which cannot find the application's classes. Call it at load.
    static bool useClassLoaderOf(const std::string& className);

    // Looks the static void method up anew and calls it with one java.lang.String per text. False, without
    // a report, when the class or the method is missing; false with a log line when the method throws (the
    // exception is cleared).
    static bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                     const std::vector<std::string>& texts);

    // Binds native methods of `className`; false with a log line when the class or a method is missing.
    static bool registerNatives(const std::string& className, std::span<const JNINativeMethod> methods);
    // The class declares a static method (native or not) with this name and signature; false, without a
    // report, when it or the class is missing.
    static bool hasStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature);

    // A Java string as UTF-8 (null gives ""); and back, as a new local reference (null when out of memory).
    static std::string toString(JNIEnv* env, jstring text);
    static jstring newString(JNIEnv* env, const std::string& text);

    // "(Ljava/lang/String;…)V" with `count` string parameters.
    static std::string stringsSignature(size_t count);

    // Forgets the VM and the class loader (tests).
    static void reset();
};

} // namespace zen
