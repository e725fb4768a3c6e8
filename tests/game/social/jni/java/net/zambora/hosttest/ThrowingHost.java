package net.zambora.hosttest;

// A host class whose methods fail.
public final class ThrowingHost {
    public static void androidShare(String placeholder) { throw new IllegalStateException("no share sheet"); }

    public static void androidSendDataToParse(String key, String value) {
        throw new RuntimeException("cloud store offline");
    }
}
