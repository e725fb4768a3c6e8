package net.zambora.game;

import java.io.File;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

// A stand-in for the host activity, under the class name the library binds to by default: it loads libzambora.so
// with System.loadLibrary as the activity would, fires the native callbacks (some from threads of its own), runs
// the engine's frames, and checks what the library calls back into Java. Exits non-zero on the first failure.
public final class ZamboraActivity {
    private static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    private static void record(String call) { calls.add(call); }

    // The host methods the library calls.
    public static void androidIAB(String a) { record("androidIAB(" + a + ")"); }
    public static void androidSupportEmail(String a) { record("androidSupportEmail(" + a + ")"); }
    public static void androidShare(String a) { record("androidShare(" + a + ")"); }
    public static void androidCoupon(String a) { record("androidCoupon(" + a + ")"); }
    public static void androidLoadMopubAds(String a) { record("androidLoadMopubAds(" + a + ")"); }
    public static void androidShowMopubAds(String a) { record("androidShowMopubAds(" + a + ")"); }
    public static void androidShowUpdatePrompt(String a) { record("androidShowUpdatePrompt(" + a + ")"); }
    public static void androidFlurryEvent(String a, String b) { record("androidFlurryEvent(" + a + "|" + b + ")"); }
    public static void androidTapBackButton(String a) { record("androidTapBackButton(" + a + ")"); }
    public static void androidAttemptFacebookLogin(String a) { record("androidAttemptFacebookLogin(" + a + ")"); }
    public static void androidFacebookLogout(String a) { record("androidFacebookLogout(" + a + ")"); }
    public static void androidShowRatePrompt(String a, String b, String c, String d) {
        record("androidShowRatePrompt(" + a + "|" + b + "|" + c + "|" + d + ")");
    }
    public static void androidSendDataToParse(String a, String b) { record("androidSendDataToParse(" + a + "|" + b + ")"); }
    public static void androidGrabDataFromParse(String a) { record("androidGrabDataFromParse(" + a + ")"); }
    public static void androidSendScoreToParse(String a, String b) { record("androidSendScoreToParse(" + a + "|" + b + ")"); }
    public static void androidSendHighestUnlockedLevelToParse(String a) {
        record("androidSendHighestUnlockedLevelToParse(" + a + ")");
    }
    public static void androidRetryFacebookImageDownload(String a) { record("androidRetryFacebookImageDownload(" + a + ")"); }
    public static void androidRequestFriendsData(String a) { record("androidRequestFriendsData(" + a + ")"); }
    public static void androidSendEnergyToUserIds(String a) { record("androidSendEnergyToUserIds(" + a + ")"); }
    public static void androidSendMovesToUserIds(String a) { record("androidSendMovesToUserIds(" + a + ")"); }
    public static void androidRequestEnergyFromUserIds(String a) { record("androidRequestEnergyFromUserIds(" + a + ")"); }
    public static void androidUseEnergyGift(String a) { record("androidUseEnergyGift(" + a + ")"); }
    public static void androidUseMovesGift(String a) { record("androidUseMovesGift(" + a + ")"); }
    public static void androidAcceptEnergyRequest(String a, String b) { record("androidAcceptEnergyRequest(" + a + "|" + b + ")"); }

    // The callbacks the library binds at load.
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
    public static native void nativeRunFrame(float seconds);

    private static final float FRAME = 1.0f / 60;

    private static void check(boolean condition, String what) {
        if (!condition) {
            System.err.println("libzambora: FAILED: " + what);
            System.exit(1);
        }
    }

    private static long count(String call) {
        synchronized (calls) {
            return calls.stream().filter(call::equals).count();
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) {
                deleteTree(child);
            }
        }
        file.delete();
    }

    public static void main(String[] arguments) throws Exception {
        String dataHome = System.getenv("XDG_DATA_HOME");
        check(dataHome != null && dataHome.startsWith("/"), "XDG_DATA_HOME names the test's data folder");
        deleteTree(new File(dataHome, "zambora"));

        System.loadLibrary("zambora");

        // Purchases from four threads of our own: nothing is credited before the engine's frame runs.
        final int threads = 4;
        final int perThread = 50;
        List<Thread> workers = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            Thread worker = new Thread(() -> {
                for (int i = 0; i < perThread; ++i) {
                    callNativeMethod275pearls();
                }
            });
            workers.add(worker);
            worker.start();
        }
        for (Thread worker : workers) {
            worker.join();
        }
        check(calls.isEmpty(), "no callback is applied before a frame runs");
        nativeRunFrame(FRAME);
        check(count("androidFlurryEvent(in app purchase completed|currency count,275,currency type,gems)")
                  == threads * perThread, "every purchase is reported once");
        check(count("androidFlurryEvent(dollar spent|)") == 10L * threads * perThread,
              "ten dollars per 275-gem pack");
        calls.clear();

        // The cloud's highest level is taken over and mirrored back, and the friends' data asked for.
        callNativeMethodAndroidHandleParseUserData("highestUnlockedLevelKey", "12");
        nativeRunFrame(FRAME);
        check(count("androidSendHighestUnlockedLevelToParse(12)") == 1, "the taken-over level goes back as a number");
        check(count("androidSendDataToParse(highestUnlockedLevelKey|12)") == 1, "and as the cloud value");
        check(count("androidRequestFriendsData()") == 1, "the friends' data is asked for");
        calls.clear();

        // A friend's picture that cannot be downloaded is asked for again, through a frame that delivers the
        // failed download.
        int closedPort;
        try (ServerSocket probe = new ServerSocket(0, 1, InetAddress.getLoopbackAddress())) {
            closedPort = probe.getLocalPort();
        }
        callNativeMethodAndroidHandleFacebookFriendsImageUrl("http://127.0.0.1:" + closedPort + "/ana.png", "ana");
        for (int frame = 0; frame < 2000 && count("androidRetryFacebookImageDownload(ana)") == 0; ++frame) {
            nativeRunFrame(FRAME);
            Thread.sleep(5);
        }
        check(count("androidRetryFacebookImageDownload(ana)") == 1, "a failed picture asks the host again");
        calls.clear();

        // Host mistakes never come back as exceptions.
        callNativeMethodAndroidHandleEnergyGifts(null, new String[] {"ana"});
        callNativeMethodAndroidHandleEnergyRequests(new String[] {"q1", null}, new String[] {null});
        callNativeMethodAndroidHandleMovesGifts(new String[] {}, new String[] {});
        callNativeMethodAndroidHandleFacebookFriendsScoresData(new String[] {"Ana"}, null, new String[] {"ana"},
                                                               "4", null);
        callNativeMethodAndroidHandleFacebookFriendsHighestUnlockedLevelsData(null, null, null);
        callNativeMethodAndroidHandleStarCountParseUserData(new String[] {"gokgvitqzch86"}, new String[] {"3", "1"});
        callNativeMethodAndroidSentEnergyToUserIds(new String[] {null});
        callNativeMethodIABError(null);
        callNativeMethodRedeemCoupon(null);
        callNativeMethodFacebookSessionUpdate("OPENED", "me", "J\u00f6rg \ud83d\ude00");
        callNativeMethodAndroidHandlePriceString(null, "dadaza50gems");
        callNativeMethodAndroidUserRatedApp();
        callNativeMethodStarterPack();
        nativeRunFrame(FRAME);
        check(count("androidFlurryEvent(in app purchase completed|currency count,25000,currency type,coins)") == 1,
              "the starter pack's coins are reported");
        System.out.println("libzambora: all checks passed");
    }
}
