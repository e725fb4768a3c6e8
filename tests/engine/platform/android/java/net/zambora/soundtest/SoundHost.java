package net.zambora.soundtest;

// A host class whose sound methods record their calls; it has no androidStopAllEffects, and its
// androidResumeMusic throws, as a broken host might.
public final class SoundHost {
    private static final StringBuilder calls = new StringBuilder();

    private static synchronized void record(String call) {
        calls.append(calls.length() == 0 ? "" : ";").append(call);
    }

    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    public static void androidPreloadEffect(String path) { record("preload " + path); }
    public static void androidPlayEffect(String path, float pitch, float pan, float gain) {
        record("play " + path + " " + pitch + " " + pan + " " + gain);
    }
    public static void androidPlayMusic(String path, boolean loop) { record("music " + path + " " + loop); }
    public static void androidPauseMusic() { record("pause"); }
    public static void androidResumeMusic() { throw new IllegalStateException("no media player"); }
    public static void androidStopMusic() { record("stop"); }
}
