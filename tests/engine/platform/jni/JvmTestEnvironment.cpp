/*
 * Starts the Java VM of the test process and hands it to JniHelper. SetUp stores it in gVm, from
 * which vm(), env() and callStaticStringMethod work, so these need SetUp to have succeeded.
 */
#include "tests/engine/platform/jni/JvmTestEnvironment.h"

#include <vector>

#include "engine/platform/jni/JniHelper.h"

namespace {
JavaVM* gVm = nullptr;
}

// The VM keeps its allocations until the process ends, so only leaks outside it count in these tests. Read by
// LeakSanitizer at start, in place of LSAN_OPTIONS; meaningless in builds without it.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" ZEN_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

void JvmTestEnvironment::SetUp()
{
    // options[1] points into this string, so it must live until JNI_CreateJavaVM returns.
    std::string classPathOption = "-Djava.class.path=" + classPath_;
    std::vector<JavaVMOption> options(2);
    options[0].optionString = const_cast<char*>("-Xcheck:jni");
    options[1].optionString = classPathOption.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes creation fail instead of being passed over.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&env), &args), JNI_OK);
    zen::JniHelper::setJavaVM(gVm);
}

JavaVM* JvmTestEnvironment::vm()
{
    return gVm;
}

JNIEnv* JvmTestEnvironment::env()
{
    JNIEnv* env = nullptr;
    // Leaves env null on a thread that is not attached to the VM.
    gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

std::string callStaticStringMethod(const char* className, const char* methodName)
{
    JNIEnv* e = JvmTestEnvironment::env();
    jclass target = e->FindClass(className);
    if (!target) {
        // A failed lookup leaves an exception pending, and most JNI calls are not allowed until it
        // is cleared.
        e->ExceptionClear();
        return {};
    }
    jmethodID method = e->GetStaticMethodID(target, methodName, "()Ljava/lang/String;");
    if (!method) {
        e->ExceptionClear();
        e->DeleteLocalRef(target);
        return {};
    }
    auto text = static_cast<jstring>(e->CallStaticObjectMethod(target, method));
    std::string result;
    // After an exception the returned reference means nothing, so the result stays empty.
    if (e->ExceptionCheck()) {
        e->ExceptionClear();
    } else {
        result = zen::JniHelper::toString(e, text);
    }
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(target);
    return result;
}
