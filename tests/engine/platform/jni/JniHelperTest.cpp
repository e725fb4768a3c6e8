/*
 * Runs JniHelper against a real Java VM: static calls, text conversion, native registration and
 * the state without a VM. The Java probe records its calls as text, and takeCalls() reads that
 * record, so a test makes its calls first and compares afterwards. The VM is shared by the whole
 * process, while the log capture is new for each test.
 */
#include "engine/platform/jni/JniHelper.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/base/LogCapture.h"
#include "tests/engine/platform/jni/JvmTestEnvironment.h"

using zen::JniHelper;

namespace {

// Registered during static initialisation, so the VM is up before the first test runs. GoogleTest
// owns the environment and deletes it.
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new JvmTestEnvironment(ZEN_TEST_CLASS_PATH));

constexpr const char* kProbe = "net/zambora/jnitest/JniProbe";

// Gets its JNI environment from the test VM and not from JniHelper, so it still works after
// JniHelper::reset(). Reading also empties the record, which SetUp relies on to drop leftovers.
std::string takeCalls()
{
    return callStaticStringMethod(kProbe, "takeCalls");
}

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override { takeCalls(); }
    void TearDown() override
    {
        // Gives back the VM that a test may have taken away, so test order does not matter. An
        // exception left pending would disturb the next test's JNI calls on this thread.
        JniHelper::reset();
        JniHelper::setJavaVM(JvmTestEnvironment::vm());
        EXPECT_FALSE(JvmTestEnvironment::env()->ExceptionCheck());
    }
    zen::testing::LogCapture log;
    // Must stay below log, because members are initialised in declaration order.
    std::vector<std::string>& lines = log.lines;
};

// JNI passes the environment and the class before the two Java ints that "(II)I" declares.
jint nativeSum(JNIEnv*, jclass, jint a, jint b)
{
    return a + b;
}

} // namespace

TEST_F(JniHelperTest, CallsReachStaticMethodsWithTheirTexts)
{
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(kProbe, "noTexts", {}));
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(kProbe, "twoTexts", {"first", "second"}));
    EXPECT_EQ(takeCalls(), "noTexts()\ntwoTexts(first|second)");
}

TEST_F(JniHelperTest, MissingClassOrMethodIsSkippedWithoutReport)
{
    EXPECT_FALSE(JniHelper::callStaticVoidMethod("net/zambora/jnitest/Absent", "noTexts", {}));
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(kProbe, "absent", {"x"}));
    // The method exists, but not with one text.
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(kProbe, "twoTexts", {"only"}));
    EXPECT_TRUE(lines.empty());
    // A failed lookup leaves a Java exception pending, so this call also shows that the earlier
    // ones were cleared.
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(kProbe, "noTexts", {}));
    EXPECT_EQ(takeCalls(), "noTexts()");
}

TEST_F(JniHelperTest, ThrowingMethodIsClearedAndLoggedAndTheNextCallWorks)
{
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(kProbe, "fails", {"disk full"}));
    EXPECT_FALSE(JvmTestEnvironment::env()->ExceptionCheck());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("JniProbe.fails"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("probe failure: disk full"), std::string::npos) << lines[0];
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(kProbe, "twoTexts", {"a", "b"}));
    EXPECT_EQ(takeCalls(), "twoTexts(a|b)");
}

TEST_F(JniHelperTest, AThreadTheVmDidNotStartIsAttached)
{
    // On a thread attached from native code, FindClass has no Java caller whose class loader it
    // could use, so the helper is given the probe's loader first.
    ASSERT_TRUE(JniHelper::useClassLoaderOf(kProbe));
    bool called = false;
    std::thread worker([&] { called = JniHelper::callStaticVoidMethod(kProbe, "twoTexts", {"from", "worker"}); });
    // The join also makes the worker's write to called visible here.
    worker.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(takeCalls(), "twoTexts(from|worker)");
}

TEST_F(JniHelperTest, TextsArriveAsTheirCharacters)
{
    struct Case {
        std::string text;
        std::string seen;
    };
    // An empty text still makes a call. The emoji needs two UTF-16 units in Java yet must read as
    // one code point, 1f600; the explicit length 3 keeps the zero byte inside the string.
    const Case cases[] = {
        {"", "codePoints()"},
        {"Like Zambora?", "codePoints(4c 69 6b 65 20 5a 61 6d 62 6f 72 61 3f)"},
        {"\xC3\xA9\xF0\x9F\x98\x80", "codePoints(e9 1f600)"},
        {std::string("a\0b", 3), "codePoints(61 0 62)"},
        {"\xFFok", "codePoints(fffd 6f 6b)"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(JniHelper::callStaticVoidMethod(kProbe, "codePoints", {c.text}));
        EXPECT_EQ(takeCalls(), c.seen);
    }
}

TEST_F(JniHelperTest, StringsConvertBothWays)
{
    JNIEnv* env = JvmTestEnvironment::env();
    const std::string text = "Rate It! \xC3\xA9\xF0\x9F\x98\x80";
    jstring java = JniHelper::newString(env, text);
    ASSERT_NE(java, nullptr);
    EXPECT_EQ(JniHelper::toString(env, java), text);
    EXPECT_EQ(JniHelper::toString(env, nullptr), "");
    // This thread does not return to Java, which would otherwise free the local reference.
    env->DeleteLocalRef(java);
}

TEST_F(JniHelperTest, RegisteredNativeMethodIsCalledFromJava)
{
    // JNINativeMethod holds plain char pointers, hence the casts.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeSum"), const_cast<char*>("(II)I"), reinterpret_cast<void*>(&nativeSum)}};
    ASSERT_TRUE(JniHelper::registerNatives(kProbe, methods));
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(kProbe, "callNativeSum", {}));
    EXPECT_EQ(takeCalls(), "nativeSum=5");
}

TEST_F(JniHelperTest, RegisteringAMethodTheClassLacksFailsWithALogLine)
{
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeProduct"), const_cast<char*>("(II)I"), reinterpret_cast<void*>(&nativeSum)}};
    EXPECT_FALSE(JniHelper::registerNatives(kProbe, methods));
    EXPECT_FALSE(JniHelper::registerNatives("net/zambora/jnitest/Absent", methods));
    // One line for the missing method and one for the missing class; callStaticVoidMethod skips
    // both silently.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(JniHelperTest, WithoutAVmNothingIsCalled)
{
    JniHelper::reset();
    EXPECT_EQ(JniHelper::env(), nullptr);
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(kProbe, "noTexts", {}));
    // TearDown sets the VM again after this test.
    EXPECT_EQ(takeCalls(), "");
}

TEST(JniHelperSignature, OneStringPerText)
{
    EXPECT_EQ(JniHelper::stringsSignature(0), "()V");
    EXPECT_EQ(JniHelper::stringsSignature(2), "(Ljava/lang/String;Ljava/lang/String;)V");
}
