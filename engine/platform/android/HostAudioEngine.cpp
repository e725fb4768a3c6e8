/*
 * Turns the engine's sound calls into static Java calls on a host class. The constructor looks up
 * the class and its methods once, and a null method ID afterwards marks a sound that stays silent.
 * Playing or preloading resolves the file to a full path, wraps it in a Java string and goes
 * through call, which clears any Java exception. Two flags remember the state of the music, so
 * pause, resume and stop reach the host only when they apply.
 */
#include "engine/platform/android/HostAudioEngine.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/jni/JniHelper.h"

namespace zen::android {
namespace {

struct MethodName {
    const char* name;
    const char* signature;
};

// The order must be that of the Method enum, because one index serves both this table and
// methods_. A signature lists the argument types, then the result: (Ljava/lang/String;FFF)V takes
// a string and three floats and returns nothing.
constexpr MethodName kMethodNames[] = {
    {"androidPreloadEffect", "(Ljava/lang/String;)V"},
    {"androidPlayEffect", "(Ljava/lang/String;FFF)V"},
    {"androidStopAllEffects", "()V"},
    {"androidPlayMusic", "(Ljava/lang/String;Z)V"},
    {"androidPauseMusic", "()V"},
    {"androidResumeMusic", "()V"},
    {"androidStopMusic", "()V"},
};

// A Java string for the call, deleted when the call returns.
class LocalString {
public:
    LocalString(JNIEnv* env, const std::string& text) : env_(env), value_(JniHelper::newString(env, text)) {}
    ~LocalString()
    {
        // Local references are otherwise freed only when native code returns to Java, so they
        // could pile up on a thread that stays native for long.
        if (value_) {
            env_->DeleteLocalRef(value_);
        }
    }
    LocalString(const LocalString&) = delete;
    LocalString& operator=(const LocalString&) = delete;
    jstring get() const { return value_; }

private:
    JNIEnv* env_;
    jstring value_;
};

} // namespace

HostAudioEngine::HostAudioEngine(const std::string& hostClass)
{
    JNIEnv* env = JniHelper::env();
    jclass found = env ? env->FindClass(hostClass.c_str()) : nullptr;
    if (!found) {
        if (env) {
            // A failed FindClass leaves a Java exception pending, and most JNI calls are not
            // allowed until it is cleared. hostClass_ and the method IDs stay null, so later calls
            // do nothing.
            env->ExceptionClear();
        }
        log::warning("android: no host class %s for the sound; the game stays silent", hostClass.c_str());
        return;
    }
    // The local reference does not outlast this native call. The global one does, and it keeps the
    // class loaded, which the method IDs need to stay valid.
    hostClass_ = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    for (int i = 0; i < kMethods; ++i) {
        methods_[i] = env->GetStaticMethodID(hostClass_, kMethodNames[i].name, kMethodNames[i].signature);
        if (!methods_[i]) {
            // Cleared at once, so that the next lookup in the loop does not run with an exception
            // pending.
            env->ExceptionClear();
            log::warning("android: the host class has no %s%s; that sound stays silent", kMethodNames[i].name,
                         kMethodNames[i].signature);
        }
    }
}

HostAudioEngine::~HostAudioEngine()
{
    // Only on a thread the VM knows: at exit the VM may be going away and refuse to attach another.
    JavaVM* vm = JniHelper::javaVM();
    JNIEnv* env = nullptr;
    if (hostClass_ && vm && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        env->DeleteGlobalRef(hostClass_);
    }
}

template <typename... Arguments>
bool HostAudioEngine::call(Method method, Arguments... arguments)
{
    if (!methods_[method]) {
        return false;
    }
    JNIEnv* env = JniHelper::env();
    if (!env) {
        return false;
    }
    // The arguments pass through C varargs without conversion to the Java signature, which is why
    // the callers cast to jfloat and jboolean first.
    env->CallStaticVoidMethod(hostClass_, methods_[method], arguments...);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        log::warning("android: the host's %s threw; cleared", kMethodNames[method].name);
        return false;
    }
    return true;
}

std::string HostAudioEngine::pathFor(const std::string& file) const
{
    const std::string path = FileUtils::shared().fullPathForName(file);
    if (path.empty()) {
        log::warning("android: no sound file %s", file.c_str());
    }
    return path;
}

void HostAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    const std::string path = pathFor(file);
    JNIEnv* env = JniHelper::env();
    // An early return leaves the flags alone, so music started before still counts as playing.
    if (path.empty() || !env || !methods_[PlayMusic]) {
        return;
    }
    LocalString text(env, path);
    // If the host method throws, call returns false and the music counts as not playing.
    musicPlaying_ = call(PlayMusic, text.get(), static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE));
    musicPaused_ = false;
}

void HostAudioEngine::stopBackgroundMusic()
{
    if (musicPlaying_) {
        call(StopMusic);
    }
    musicPlaying_ = false;
    musicPaused_ = false;
}

void HostAudioEngine::pauseBackgroundMusic()
{
    // A second pause sends nothing, and neither does a pause without music.
    if (musicPlaying_ && !musicPaused_) {
        call(PauseMusic);
        musicPaused_ = true;
    }
}

void HostAudioEngine::resumeBackgroundMusic()
{
    if (musicPlaying_ && musicPaused_) {
        call(ResumeMusic);
        musicPaused_ = false;
    }
}

void HostAudioEngine::preloadEffect(const std::string& file)
{
    const std::string path = pathFor(file);
    JNIEnv* env = JniHelper::env();
    if (path.empty() || !env || !methods_[PreloadEffect]) {
        return;
    }
    LocalString text(env, path);
    call(PreloadEffect, text.get());
}

void HostAudioEngine::playEffect(const std::string& file, float pitch, float pan, float gain)
{
    const std::string path = pathFor(file);
    JNIEnv* env = JniHelper::env();
    if (path.empty() || !env || !methods_[PlayEffect]) {
        return;
    }
    LocalString text(env, path);
    call(PlayEffect, text.get(), static_cast<jfloat>(pitch), static_cast<jfloat>(pan), static_cast<jfloat>(gain));
}

void HostAudioEngine::stopAllEffects()
{
    call(StopAllEffects);
}

} // namespace zen::android
