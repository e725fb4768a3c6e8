/*
 * Receives the calls the Java host makes and turns them into game operations. Callbacks with
 * arguments first copy the Java texts or text arrays into C++ strings, while the gem and coin
 * callbacks carry their amount in the function itself. One table at the end ties each Java method
 * name and signature to its function, and hostCallbacks() lends that table to the code that
 * registers it. After that the JVM calls the functions by address, and no state is kept here
 * between calls.
 */
#include "game/social/jni/HostCallbacks.h"

#include <array>
#include <string>
#include <vector>

#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/JniStringArrays.h"
#include "game/social/HostEvents.h"
#include "game/social/Purchases.h"

// Each callback converts its Java arguments here, on the thread the host called from, and hands them to
// HostEvents, which runs the game's operation on the main thread. Parallel arrays are read as far as the shortest
// goes and null texts read as "", so no host mistake reaches the game as an exception or a null string.
namespace {

using Strings = std::vector<std::string>;

std::string text(JNIEnv* env, jstring value)
{
    return zen::JniHelper::toString(env, value);
}

// The amount is a template argument because these Java methods pass no parameters that could tell
// the packs apart. Each amount becomes a function of its own, with its own address for the table:
// gems<50> and gems<130> are two separate callbacks. They call the currency function directly
// instead of going through HostEvents.
template <int Count>
void gems(JNIEnv*, jobject)
{
    giveUserHardCurrencyFromAndroidIAB(Count);
}

template <int Count>
void coins(JNIEnv*, jobject)
{
    giveUserSoftCurrencyFromAndroidIAB(Count);
}

void starterPack(JNIEnv*, jobject)
{
    HostEvents::starterPackPurchased();
}

void iabError(JNIEnv* env, jobject, jstring productId)
{
    HostEvents::purchaseFailed(text(env, productId));
}

void redeemCoupon(JNIEnv* env, jobject, jstring code)
{
    HostEvents::couponCodeEntered(text(env, code));
}

void userRatedApp(JNIEnv*, jobject)
{
    HostEvents::userRatedApp();
}

void facebookSessionUpdate(JNIEnv* env, jobject, jstring status, jstring userId, jstring userName)
{
    HostEvents::facebookSessionUpdate(text(env, status), text(env, userId), text(env, userName));
}

// The price comes first and the product id second. Both are strings, so neither compiler would
// notice a swap; the order has to agree with the Java declaration.
void priceString(JNIEnv* env, jobject, jstring price, jstring productId)
{
    HostEvents::priceString(text(env, price), text(env, productId));
}

void friendImageUrl(JNIEnv* env, jobject, jstring imageUrl, jstring userId)
{
    HostEvents::friendImageUrl(text(env, imageUrl), text(env, userId));
}

void parseUserData(JNIEnv* env, jobject, jstring cloudKey, jstring value)
{
    HostEvents::parseUserData(text(env, cloudKey), text(env, value));
}

// Two parallel arrays, each read up to the shorter.
struct Pair {
    Strings first;
    Strings second;
};
Pair readPair(JNIEnv* env, jobjectArray first, jobjectArray second)
{
    // The common length is taken before either array is read, so index i exists in both results.
    // With 3 keys and 2 values, both lists hold 2 entries and the third key is dropped.
    const jsize count = zen::jni::shortestLength(env, {first, second});
    return {zen::jni::readStrings(env, first, count), zen::jni::readStrings(env, second, count)};
}

void starCountParseUserData(JNIEnv* env, jobject, jobjectArray starKeys, jobjectArray values)
{
    Pair read = readPair(env, starKeys, values);
    HostEvents::starCountParseUserData(std::move(read.first), std::move(read.second));
}

void friendsHighestUnlockedLevels(JNIEnv* env, jobject, jobjectArray levels, jobjectArray userIds,
                                  jstring currentUserId)
{
    // The levels are the first array and the user ids the second, the same order in which
    // HostEvents takes them. Read is not used after the moves.
    Pair read = readPair(env, levels, userIds);
    HostEvents::friendsHighestUnlockedLevels(std::move(read.first), std::move(read.second), text(env, currentUserId));
}

void friendsScores(JNIEnv* env, jobject, jobjectArray names, jobjectArray scores, jobjectArray userIds, jstring level,
                   jstring currentUserId)
{
    // All three arrays are cut to one length so that index i means the same friend in each: 5
    // names, 4 scores and 5 ids give 4 friends.
    const jsize count = zen::jni::shortestLength(env, {names, scores, userIds});
    HostEvents::friendsScores(zen::jni::readStrings(env, names, count), zen::jni::readStrings(env, scores, count),
                              zen::jni::readStrings(env, userIds, count), text(env, level), text(env, currentUserId));
}

void energyGifts(JNIEnv* env, jobject, jobjectArray requestIds, jobjectArray senderIds)
{
    Pair read = readPair(env, requestIds, senderIds);
    HostEvents::energyGifts(std::move(read.first), std::move(read.second));
}

void energyRequests(JNIEnv* env, jobject, jobjectArray requestIds, jobjectArray senderIds)
{
    Pair read = readPair(env, requestIds, senderIds);
    HostEvents::energyRequests(std::move(read.first), std::move(read.second));
}

void movesGifts(JNIEnv* env, jobject, jobjectArray requestIds, jobjectArray senderIds)
{
    Pair read = readPair(env, requestIds, senderIds);
    HostEvents::movesGifts(std::move(read.first), std::move(read.second));
}

void sentEnergyToUserIds(JNIEnv* env, jobject, jobjectArray userIds)
{
    // With no partner array to match, the list is read to its own full length.
    HostEvents::sentEnergyToUserIds(zen::jni::readStrings(env, userIds, zen::jni::arrayLength(env, userIds)));
}

// JNI type descriptors for a String and a String array. Adjacent literals are joined by the
// compiler, so "(" ZAMBORA_S ZAMBORA_S ")V" becomes "(Ljava/lang/String;Ljava/lang/String;)V", a
// void method taking two strings.
#define ZAMBORA_S "Ljava/lang/String;"
#define ZAMBORA_A "[Ljava/lang/String;"

// Some jni.h headers declare the name and signature fields as char*, others as const char*; the
// casts let the literals fit both. The entry keeps only the pointers, so the texts must outlive
// it, as string literals do.
JNINativeMethod method(const char* name, const char* signature, void* function)
{
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

// Turning a function into void* drops its parameter types. The compiler therefore cannot check a
// table entry's signature against its function.
template <typename Function>
void* address(Function* function)
{
    return reinterpret_cast<void*>(function);
}

// To add a callback, raise the array size along with the list: too many entries do not compile,
// but too few leave null ones at the end. Each signature must list exactly the parameters that
// follow JNIEnv* and jobject in the C++ function, in the same order. Since method() is not
// constexpr, do not count on the table being filled while another file's static objects are still
// being constructed.
const std::array<JNINativeMethod, 25> kHostCallbacks{{
    method("callNativeMethod50pearls", "()V", address(&gems<50>)),
    method("callNativeMethod130pearls", "()V", address(&gems<130>)),
    method("callNativeMethod275pearls", "()V", address(&gems<275>)),
    method("callNativeMethod625pearls", "()V", address(&gems<625>)),
    method("callNativeMethod1600pearls", "()V", address(&gems<1600>)),
    method("callNativeMethod16000coins", "()V", address(&coins<16000>)),
    method("callNativeMethod42000coins", "()V", address(&coins<42000>)),
    method("callNativeMethod88000coins", "()V", address(&coins<88000>)),
    method("callNativeMethod200000coins", "()V", address(&coins<200000>)),
    method("callNativeMethod512000coins", "()V", address(&coins<512000>)),
    method("callNativeMethodStarterPack", "()V", address(&starterPack)),
    method("callNativeMethodIABError", "(" ZAMBORA_S ")V", address(&iabError)),
    method("callNativeMethodRedeemCoupon", "(" ZAMBORA_S ")V", address(&redeemCoupon)),
    method("callNativeMethodAndroidUserRatedApp", "()V", address(&userRatedApp)),
    method("callNativeMethodFacebookSessionUpdate", "(" ZAMBORA_S ZAMBORA_S ZAMBORA_S ")V",
           address(&facebookSessionUpdate)),
    method("callNativeMethodAndroidHandlePriceString", "(" ZAMBORA_S ZAMBORA_S ")V", address(&priceString)),
    method("callNativeMethodAndroidHandleFacebookFriendsImageUrl", "(" ZAMBORA_S ZAMBORA_S ")V",
           address(&friendImageUrl)),
    method("callNativeMethodAndroidHandleParseUserData", "(" ZAMBORA_S ZAMBORA_S ")V", address(&parseUserData)),
    method("callNativeMethodAndroidHandleStarCountParseUserData", "(" ZAMBORA_A ZAMBORA_A ")V",
           address(&starCountParseUserData)),
    method("callNativeMethodAndroidHandleFacebookFriendsHighestUnlockedLevelsData",
           "(" ZAMBORA_A ZAMBORA_A ZAMBORA_S ")V", address(&friendsHighestUnlockedLevels)),
    method("callNativeMethodAndroidHandleFacebookFriendsScoresData",
           "(" ZAMBORA_A ZAMBORA_A ZAMBORA_A ZAMBORA_S ZAMBORA_S ")V", address(&friendsScores)),
    method("callNativeMethodAndroidHandleEnergyGifts", "(" ZAMBORA_A ZAMBORA_A ")V", address(&energyGifts)),
    method("callNativeMethodAndroidHandleEnergyRequests", "(" ZAMBORA_A ZAMBORA_A ")V", address(&energyRequests)),
    method("callNativeMethodAndroidHandleMovesGifts", "(" ZAMBORA_A ZAMBORA_A ")V", address(&movesGifts)),
    method("callNativeMethodAndroidSentEnergyToUserIds", "(" ZAMBORA_A ")V", address(&sentEnergyToUserIds)),
}};

#undef ZAMBORA_S
#undef ZAMBORA_A

} // namespace

std::span<const JNINativeMethod> hostCallbacks()
{
    // The span points into the static table, so it stays valid after the call and the caller owns
    // nothing.
    return kHostCallbacks;
}
