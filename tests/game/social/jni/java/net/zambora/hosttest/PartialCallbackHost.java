package net.zambora.hosttest;

// A host class of an older or trimmed host: the first and some later callbacks are missing.
public class PartialCallbackHost extends RecordingHost {
    public static native void callNativeMethod130pearls();
    public static native void callNativeMethodAndroidUserRatedApp();
    public static native void callNativeMethodAndroidSentEnergyToUserIds(String[] userIds);
}
