package net.zambora.hosttest;

import java.util.ArrayList;
import java.util.List;

// Stands in for the host activity: one static method per outgoing call, each recording its texts.
public class RecordingHost {
    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String call) { calls.add(call); }

    public static synchronized String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }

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
    public static void androidShowRatePrompt(String a, String b, String c, String d) { record("androidShowRatePrompt(" + a + "|" + b + "|" + c + "|" + d + ")"); }
    public static void androidSendDataToParse(String a, String b) { record("androidSendDataToParse(" + a + "|" + b + ")"); }
    public static void androidGrabDataFromParse(String a) { record("androidGrabDataFromParse(" + a + ")"); }
    public static void androidSendScoreToParse(String a, String b) { record("androidSendScoreToParse(" + a + "|" + b + ")"); }
    public static void androidSendHighestUnlockedLevelToParse(String a) { record("androidSendHighestUnlockedLevelToParse(" + a + ")"); }
    public static void androidRetryFacebookImageDownload(String a) { record("androidRetryFacebookImageDownload(" + a + ")"); }
    public static void androidRequestFriendsData(String a) { record("androidRequestFriendsData(" + a + ")"); }
    public static void androidSendEnergyToUserIds(String a) { record("androidSendEnergyToUserIds(" + a + ")"); }
    public static void androidSendMovesToUserIds(String a) { record("androidSendMovesToUserIds(" + a + ")"); }
    public static void androidRequestEnergyFromUserIds(String a) { record("androidRequestEnergyFromUserIds(" + a + ")"); }
    public static void androidUseEnergyGift(String a) { record("androidUseEnergyGift(" + a + ")"); }
    public static void androidUseMovesGift(String a) { record("androidUseMovesGift(" + a + ")"); }
    public static void androidAcceptEnergyRequest(String a, String b) { record("androidAcceptEnergyRequest(" + a + "|" + b + ")"); }

    // The native side of the callback mechanism: bound by the library at load.
    public static native void nativeEcho(String text);

    public static void callNativeEcho(String text) { nativeEcho(text); }
}
