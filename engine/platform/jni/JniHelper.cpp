/*
 * Reaches Java from native threads through two process-wide atomics, the VM and an optional class
 * loader. A typical call gets the thread's environment from env(), opens a LocalFrame, resolves
 * the class with findClass and then looks up or invokes a method, turning a failed step into
 * false. setJavaVM has to come first, because env() returns null without a VM. useClassLoaderOf
 * then changes how later lookups find classes, until reset.
 */
#include "engine/platform/jni/JniHelper.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/platform/jni/ModifiedUtf8.h"

namespace zen {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
// Local references one call needs besides its texts: the class, the loader's class and the class name, and
// the exception, its class and its description when the method throws.
constexpr jint kLocalReferencesPerCall = 8;

std::atomic<JavaVM*> gVm{nullptr};
// A global reference to the application's class loader, or null to use FindClass.
std::atomic<jobject> gClassLoader{nullptr};

// Detaches a thread that env() attached, when the thread ends.
struct AttachedThread {
    // Stays null on threads the VM already knew, which must not be detached here because they may
    // still have Java frames running.
    JavaVM* vm = nullptr;
    ~AttachedThread()
    {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local AttachedThread tAttached;

// Every call pushes a frame of local references and pops it, so that native threads, which have no Java
// frame to return to, do not pile up references.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0)
    {
        // A failed push leaves an OutOfMemoryError pending, and most JNI calls are not allowed
        // until it is cleared.
        if (!pushed_) {
            env_->ExceptionClear();
        }
    }
    ~LocalFrame()
    {
        if (pushed_) {
            // Frees the local references made since the push, so a class or string found inside
            // the frame must not be used after it; what has to last needs a global reference
            // first.
            env_->PopLocalFrame(nullptr);
        }
    }
    // A copy would pop the same frame twice.
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// Asks the exception object for its toString text. The caller must have cleared the exception
// already, since JNI does not allow these calls while one is pending. If toString itself throws, a
// fixed text stands in.
std::string describe(JNIEnv* env, jthrowable error)
{
    jclass errorClass = env->GetObjectClass(error);
    jmethodID toStringMethod = env->GetMethodID(errorClass, "toString", "()Ljava/lang/String;");
    if (!toStringMethod) {
        env->ExceptionClear();
        return "unknown exception";
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(error, toStringMethod));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "unknown exception";
    }
    return JniHelper::toString(env, text);
}

// Clears a pending exception; logs it unless it is only the sign of a missing class or method.
bool clearException(JNIEnv* env, const std::string& context, bool report)
{
    if (!env->ExceptionCheck()) {
        return false;
    }
    // The reference is fetched before clearing, because afterwards the VM no longer hands it out.
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    if (report) {
        log::warning("JniHelper: %s threw %s; cleared", context.c_str(), describe(env, error).c_str());
    }
    return true;
}

// FindClass takes names with slashes but ClassLoader.loadClass wants dots: java/lang/String
// becomes java.lang.String.
std::string dotted(std::string name)
{
    for (char& c : name) {
        if (c == '/') {
            c = '.';
        }
    }
    return name;
}

// A local reference to the class, or null (nothing pending) when there is none.
jclass findClass(JNIEnv* env, const std::string& className)
{
    jobject loader = gClassLoader.load();
    if (!loader) {
        jclass found = env->FindClass(className.c_str());
        clearException(env, className, false);
        return found;
    }
    jclass loaderClass = env->GetObjectClass(loader);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = JniHelper::newString(env, dotted(className));
    if (!loadClass || !name) {
        clearException(env, "ClassLoader.loadClass", true);
        return nullptr;
    }
    auto found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
    if (clearException(env, className, false)) {
        return nullptr;
    }
    return found;
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm)
{
    gVm.store(vm);
}

JavaVM* JniHelper::javaVM()
{
    return gVm.load();
}

JNIEnv* JniHelper::env()
{
    JavaVM* vm = gVm.load();
    if (!vm) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) {
        return env;
    }
    // Only a detached thread is worth attaching; another GetEnv result, such as an unsupported JNI
    // version, is a failure.
    if (state != JNI_EDETACHED || vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log::error("JniHelper: cannot attach this thread to the Java VM");
        return nullptr;
    }
    // Arms the thread_local destructor, so the thread detaches once at its end and later calls on
    // it find the environment through GetEnv.
    tAttached.vm = vm;
    return env;
}

bool JniHelper::useClassLoaderOf(const std::string& className)
{
    JNIEnv* e = env();
    if (!e) {
        return false;
    }
    LocalFrame frame(e, kLocalReferencesPerCall);
    jclass anchor = findClass(e, className);
    if (!anchor) {
        log::error("JniHelper: class %s not found; classes are looked up with FindClass", className.c_str());
        return false;
    }
    // The class of a jclass object is java.lang.Class, which is where getClassLoader is declared.
    jclass classClass = e->GetObjectClass(anchor);
    jmethodID getClassLoader = e->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getClassLoader ? e->CallObjectMethod(anchor, getClassLoader) : nullptr;
    // getClassLoader may return null for classes of the bootstrap loader; the lookup then stays as
    // it was.
    if (clearException(e, "Class.getClassLoader", true) || !loader) {
        return false;
    }
    // The local reference dies with the frame and belongs to this thread, while a global one can
    // be kept and used from other threads.
    jobject global = e->NewGlobalRef(loader);
    if (jobject previous = gClassLoader.exchange(global)) {
        e->DeleteGlobalRef(previous);
    }
    return global != nullptr;
}

bool JniHelper::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                     const std::vector<std::string>& texts)
{
    JNIEnv* e = env();
    if (!e) {
        return false;
    }
    // One slot per text on top of the fixed need: three texts ask for 3 + 8 = 11.
    LocalFrame frame(e, static_cast<jint>(texts.size()) + kLocalReferencesPerCall);
    if (!frame.pushed()) {
        return false;
    }
    jclass target = findClass(e, className);
    if (!target) {
        return false;
    }
    // The signature follows from the number of texts alone, so two texts match only a method
    // declared with (Ljava/lang/String;Ljava/lang/String;)V.
    jmethodID method = e->GetStaticMethodID(target, methodName.c_str(), stringsSignature(texts.size()).c_str());
    if (!method) {
        e->ExceptionClear();
        return false;
    }
    std::vector<jvalue> arguments(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        arguments[i].l = newString(e, texts[i]);
        if (!arguments[i].l) {
            // One failed conversion gives up before Java runs, so the method is not called with a
            // missing argument.
            clearException(e, "NewStringUTF for " + methodName, true);
            return false;
        }
    }
    e->CallStaticVoidMethodA(target, method, arguments.data());
    return !clearException(e, className + "." + methodName, true);
}

bool JniHelper::registerNatives(const std::string& className, std::span<const JNINativeMethod> methods)
{
    JNIEnv* e = env();
    if (!e) {
        return false;
    }
    LocalFrame frame(e, kLocalReferencesPerCall);
    jclass target = findClass(e, className);
    if (!target) {
        log::error("JniHelper: cannot register native methods: class %s not found", className.c_str());
        return false;
    }
    if (e->RegisterNatives(target, methods.data(), static_cast<jint>(methods.size())) != JNI_OK) {
        clearException(e, "RegisterNatives on " + className, true);
        return false;
    }
    return true;
}

bool JniHelper::hasStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature)
{
    JNIEnv* e = env();
    if (!e) {
        return false;
    }
    LocalFrame frame(e, kLocalReferencesPerCall);
    jclass target = findClass(e, className);
    if (!target) {
        return false;
    }
    // Looking up a static method also initialises the class, so its static initialiser may run
    // here.
    if (!e->GetStaticMethodID(target, methodName.c_str(), signature.c_str())) {
        e->ExceptionClear();
        return false;
    }
    return true;
}

std::string JniHelper::toString(JNIEnv* env, jstring text)
{
    if (!text) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    // The text is copied into a string of its own before the VM gets its buffer back.
    std::string result = jni::fromModifiedUtf8(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& text)
{
    return env->NewStringUTF(jni::toModifiedUtf8(text).c_str());
}

std::string JniHelper::stringsSignature(size_t count)
{
    std::string signature = "(";
    for (size_t i = 0; i < count; ++i) {
        signature += "Ljava/lang/String;";
    }
    return signature + ")V";
}

void JniHelper::reset()
{
    // The loader goes before the VM, because deleting its global reference needs env(), which
    // needs gVm still set.
    jobject loader = gClassLoader.exchange(nullptr);
    if (loader) {
        if (JNIEnv* e = env()) {
            e->DeleteGlobalRef(loader);
        }
    }
    gVm.store(nullptr);
}

} // namespace zen
