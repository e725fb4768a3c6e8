package net.zambora.jnitest;

import java.util.ArrayList;
import java.util.List;

// Static methods the JNI helper's tests call; each records how it was called.
public final class JniProbe {
    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String call) { calls.add(call); }

    public static synchronized String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }

    public static void noTexts() { record("noTexts()"); }

    public static void twoTexts(String first, String second) { record("twoTexts(" + first + "|" + second + ")"); }

    // Lets a test check what Java saw, character by character.
    public static void codePoints(String text) {
        StringBuilder points = new StringBuilder("codePoints(");
        text.codePoints().forEach(p -> points.append(Integer.toHexString(p)).append(' '));
        record(points.toString().trim() + ")");
    }

    public static void fails(String reason) { throw new IllegalStateException("probe failure: " + reason); }

    public static String echo(String text) { return text; }

    public static native int nativeSum(int a, int b);

    public static void callNativeSum() { record("nativeSum=" + nativeSum(2, 3)); }
}
