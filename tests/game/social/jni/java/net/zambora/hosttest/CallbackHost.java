package net.zambora.hosttest;

import java.util.ArrayList;
import java.util.List;

// Stands in for the host activity on both sides: the outgoing methods record their texts (RecordingHost), and the
// native callbacks the library binds at load are declared here and fired from threads the VM starts.
public class CallbackHost extends RecordingHost {
    public static native void callNativeMethod50pearls();
    public static native void callNativeMethod130pearls();
    public static native void callNativeMethod275pearls();
    public static native void callNativeMethod625pearls();
    public static native void callNativeMethod1600pearls();
    public static native void callNativeMethod16000coins();
    public static native void callNativeMethod42000coins();
    public static native void callNativeMethod88000coins();
    public static native void callNativeMethod200000coins();
    public static native void callNativeMethod512000coins();
    public static native void callNativeMethodStarterPack();
    public static native void callNativeMethodIABError(String productId);
    public static native void callNativeMethodRedeemCoupon(String code);
    public static native void callNativeMethodAndroidUserRatedApp();
    public static native void callNativeMethodFacebookSessionUpdate(String status, String userId, String userName);
    public static native void callNativeMethodAndroidHandlePriceString(String price, String productId);
    public static native void callNativeMethodAndroidHandleFacebookFriendsImageUrl(String imageUrl, String userId);
    public static native void callNativeMethodAndroidHandleParseUserData(String cloudKey, String value);
    public static native void callNativeMethodAndroidHandleStarCountParseUserData(String[] starKeys, String[] values);
    public static native void callNativeMethodAndroidHandleFacebookFriendsHighestUnlockedLevelsData(
        String[] levelNumbers, String[] userIds, String currentUserId);
    public static native void callNativeMethodAndroidHandleFacebookFriendsScoresData(
        String[] names, String[] scores, String[] userIds, String levelNumber, String currentUserId);
    public static native void callNativeMethodAndroidHandleEnergyGifts(String[] requestIds, String[] senderIds);
    public static native void callNativeMethodAndroidHandleEnergyRequests(String[] requestIds, String[] senderIds);
    public static native void callNativeMethodAndroidHandleMovesGifts(String[] requestIds, String[] senderIds);
    public static native void callNativeMethodAndroidSentEnergyToUserIds(String[] userIds);

    // The engine's frame, as the render thread runs it.
    public static native void nativeRunFrame(float seconds);

    // Thread t buys pack t % 4 (50 gems, 130 gems, 16000 coins, 42000 coins) `perThread` times, each purchase
    // followed by a coupon code "t:i" that shows the order the thread called in.
    public static void firePurchasesFromThreads(int threads, int perThread) throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final int thread = t;
            Thread worker = new Thread(() -> {
                for (int i = 0; i < perThread; ++i) {
                    switch (thread % 4) {
                        case 0: callNativeMethod50pearls(); break;
                        case 1: callNativeMethod130pearls(); break;
                        case 2: callNativeMethod16000coins(); break;
                        default: callNativeMethod42000coins(); break;
                    }
                    callNativeMethodRedeemCoupon(thread + ":" + i);
                }
            });
            started.add(worker);
            worker.start();
        }
        for (Thread worker : started) {
            worker.join();
        }
    }
}
