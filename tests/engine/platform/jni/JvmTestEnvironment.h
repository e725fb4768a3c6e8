// The one Java VM of a test process (a VM cannot be created twice), made by a global test environment with
// JNI checking on, and small calls that let tests read what the Java side recorded.
#pragma once

#include <jni.h>

#include <string>

#include <gtest/gtest.h>

class JvmTestEnvironment : public ::testing::Environment {
public:
    explicit JvmTestEnvironment(std::string classPath) : classPath_(std::move(classPath)) {}
    void SetUp() override;

    static JavaVM* vm();
    // The calling thread's environment (the VM's creating thread is attached).
    static JNIEnv* env();

private:
    std::string classPath_;
};

// Calls a static method "()Ljava/lang/String;" and returns its text ("" when it fails).
std::string callStaticStringMethod(const char* className, const char* methodName);
