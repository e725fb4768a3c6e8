package net.zambora.androidtest;

import java.awt.image.BufferedImage;
import java.io.File;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;

// The stand-in for the activity and its GL surface view: it loads libzambora.so as the activity does, drives the
// surface from a render thread of its own (created, frames at 60 a second of frame time, pause and resume, the
// surface made again), sends touches and the back key from its main thread as the UI thread would, answers the
// host calls by recording them, and plays a first run: the splash, level 1 won by the script native's autoplay,
// the after-win dialogs passed by touches, the map, a purchase. It writes what it did as a desktop script, so the
// desktop program can reach the same state, and its last frame as a picture. Exits non-zero on the first failure.
//
// Arguments: resource folder, fresh writable folder, the mirror script to write, the picture to write, and the
// surface's width and height in pixels (a phone's when left out).
public final class SurfaceHost {
    private static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    private static void record(String call) { calls.add(call); }

    // The host calls of the game.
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

    // The host's sound: the sound pool and the media player on Android. No androidStopAllEffects: a host may lack
    // a method, and the game stays silent there.
    public static void androidPreloadEffect(String path) { record("androidPreloadEffect(" + path + ")"); }
    public static void androidPlayEffect(String path, float pitch, float pan, float gain) {
        record("androidPlayEffect(" + path + ")");
    }
    public static void androidPlayMusic(String path, boolean loop) { record("androidPlayMusic(" + path + "|" + loop + ")"); }
    public static void androidPauseMusic() { record("androidPauseMusic()"); }
    public static void androidResumeMusic() { record("androidResumeMusic()"); }
    public static void androidStopMusic() { record("androidStopMusic()"); }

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

    // The surface's natives.
    public static native void nativeSurfaceCreated(int width, int height, float density, String resourceDir,
                                                   String writableDir);
    public static native void nativeSurfaceChanged(int width, int height);
    public static native void nativeDrawFrame(float seconds);
    public static native void nativeTouch(int action, int pointerId, float x, float y);
    public static native void nativeBackKey();
    public static native void nativePause();
    public static native void nativeResume();
    public static native void nativeLowMemory();
    public static native String nativeScriptLine(String line);
    public static native void nativeRepeatableRun(long seed, long clockStart);

    private static final float FRAME = 1.0f / 60;
    // The surface in pixels: a phone unless the arguments say otherwise.
    private static int WIDTH = 640;
    private static int HEIGHT = 960;
    private static final int ACTION_DOWN = 0;
    private static final int ACTION_UP = 1;
    // Seed and clock of the first run, as the desktop's --seed and --clock.
    static final long SEED = 14;
    static final long CLOCK_START = 1700000000L;

    // The render thread of the surface view: every surface call runs on it.
    private static final ExecutorService renderThread = Executors.newSingleThreadExecutor(work -> {
        Thread thread = new Thread(work, "render");
        thread.setDaemon(true);
        return thread;
    });
    // What the desktop program does to reach the same state: frames drawn here become "frames N".
    private static final StringBuilder mirror = new StringBuilder();
    private static int framesNotMirrored = 0;

    static void check(boolean condition, String what) {
        if (!condition) {
            System.err.println("surfacehost: FAILED: " + what);
            System.exit(1);
        }
    }

    private static <T> T onRenderThread(Callable<T> work) throws Exception {
        return renderThread.submit(work).get();
    }

    private static void drawFrames(int count) throws Exception {
        onRenderThread(() -> {
            for (int i = 0; i < count; ++i) {
                nativeDrawFrame(FRAME);
            }
            return null;
        });
        framesNotMirrored += count;
    }

    private static void mirrorLine(String line) {
        if (framesNotMirrored > 0) {
            mirror.append("frames ").append(framesNotMirrored).append('\n');
            framesNotMirrored = 0;
        }
        mirror.append(line).append('\n');
    }

    private static String script(String line) throws Exception {
        mirrorLine(line);
        return onRenderThread(() -> nativeScriptLine(line));
    }

    // The state line, read without mirroring (asking changes nothing).
    private static String state() throws Exception {
        String printed = onRenderThread(() -> nativeScriptLine("state"));
        check(printed.startsWith("{\"op\":\"state\""), "the script native prints the state line: " + printed);
        return printed;
    }

    static String field(String json, String key) {
        Matcher m = Pattern.compile("\"" + key + "\":(\"[^\"]*\"|[-0-9.]+|null|\\[[^\\]]*\\])").matcher(json);
        return m.find() ? m.group(1).replace("\"", "") : "";
    }

    // A target's centre as fractions of the screen, or null when it is not on screen.
    private static float[] target(String state, String id) {
        Matcher m = Pattern.compile("\\{\"id\":\"" + Pattern.quote(id) + "\",\"x\":([-0-9.e]+),\"y\":([-0-9.e]+)")
                        .matcher(state);
        return m.find() ? new float[] {Float.parseFloat(m.group(1)), Float.parseFloat(m.group(2))} : null;
    }

    // The presented dialogs, bottom first, joined by commas; empty without one.
    private static String dialogs(String state) {
        return field(state, "dialogs").replace("[", "").replace("]", "");
    }

    private static String targetText(String state, String id) {
        Matcher m = Pattern.compile("\\{\"id\":\"" + Pattern.quote(id) + "\"[^}]*\"text\":\"([^\"]*)\"").matcher(state);
        return m.find() ? m.group(1) : "";
    }

    // A finger tapped on the UI thread: down, a frame, up, a frame; as the desktop's tap.
    private static void tap(float[] at) throws Exception {
        mirrorLine(String.format("tap %.6f %.6f", at[0], at[1]));
        final float x = at[0] * WIDTH;
        final float y = at[1] * HEIGHT;
        nativeTouch(ACTION_DOWN, 0, x, y);
        onRenderThread(() -> { nativeDrawFrame(FRAME); return null; });
        nativeTouch(ACTION_UP, 0, x, y);
        onRenderThread(() -> { nativeDrawFrame(FRAME); return null; });
    }

    private static long count(String prefix) {
        synchronized (calls) {
            return calls.stream().filter(c -> c.startsWith(prefix)).count();
        }
    }

    public static void main(String[] arguments) {
        try {
            play(arguments);
        } catch (Throwable error) {
            error.printStackTrace();
            check(false, "the run threw " + error);
        }
    }

    private static void play(String[] arguments) throws Exception {
        check(arguments.length == 4 || arguments.length == 6,
              "arguments: resources, writable folder, mirror script, picture [, width, height]");
        if (arguments.length == 6) {
            WIDTH = Integer.parseInt(arguments[4]);
            HEIGHT = Integer.parseInt(arguments[5]);
        }
        final String resources = arguments[0];
        final String writable = arguments[1];
        final String mirrorFile = arguments[2];
        final String picture = arguments[3];

        System.loadLibrary("zambora");
        onRenderThread(() -> {
            check(TestSurface.makeCurrent(WIDTH, HEIGHT), "an offscreen GL surface is current on the render thread");
            nativeRepeatableRun(SEED, CLOCK_START);
            nativeSurfaceCreated(WIDTH, HEIGHT, 2.0f, resources, writable);
            nativeDrawFrame(FRAME);
            return null;
        });
        // As the activity does at its start, on its UI thread: the social session is reported (the player is
        // not logged in).
        callNativeMethodFacebookSessionUpdate("CLOSED", "", "");
        String state = state();
        check(field(state, "scene").equals("loading"), "the splash shows first: " + state);

        // The sheets load one a frame; a first run goes straight into level 1.
        for (int frame = 0; frame < 600 && !field(state, "scene").equals("level"); frame += 10) {
            drawFrames(10);
            state = state();
        }
        check(field(state, "scene").equals("level") && field(state, "level").equals("1"),
              "a first run reaches level 1: " + state);
        check(count("androidPreloadEffect(" + resources) > 0, "the effects are preloaded through the host by path");
        check(count("androidGrabDataFromParse(") == 1, "the activation asks the host for the cloud copy");

        // Background and foreground in the middle of the level: the surface is made again as a GL surface view
        // does after a pause, and the level goes on as it was.
        drawFrames(30);
        final String before = state();
        mirrorLine("background");
        onRenderThread(() -> { nativePause(); return null; });
        mirrorLine("foreground");
        onRenderThread(() -> {
            nativeResume();
            check(TestSurface.recreate(), "the GL surface is made again");
            nativeSurfaceCreated(WIDTH, HEIGHT, 2.0f, resources, writable);
            return null;
        });
        final String after = state();
        for (String key : new String[] {"scene", "level", "score", "shots", "loaded", "levelState", "goalsLeft"}) {
            check(field(before, key).equals(field(after, key)), "pause and resume keep the level's " + key + ": "
                                                                     + before + " / " + after);
        }

        String played = script("autoplay level");
        check(!played.contains("\"op\":\"error\""), "autoplay plays on: " + played);
        state = state();
        check(field(state, "levelState").equals("won"), "the bot wins level 1: " + state);

        // The after-win dialogs, closed one by one with taps, then the map.
        for (int round = 0; round < 12 && !(field(state, "scene").equals("map") && dialogs(state).isEmpty());
             ++round) {
            drawFrames(90);
            state = state();
            String shown = dialogs(state);
            if (shown.isEmpty()) {
                continue;
            }
            String top = shown.substring(shown.lastIndexOf(',') + 1);
            float[] close = target(state, top + "/close");
            float[] ok = target(state, top + "/ok");
            float[] at = close != null ? close : ok;
            check(at != null, "the top dialog " + top + " can be closed: " + state);
            tap(at);
        }
        drawFrames(60);
        state = state();
        check(field(state, "scene").equals("map") && dialogs(state).isEmpty(), "the map is reached: " + state);
        check(target(state, "level-2") != null, "level 2 is on the map: " + state);
        check(count("androidSendScoreToParse(1|") == 1, "the win's score goes to the cloud once");

        // The last frame read back from the GL surface, as the desktop's screenshot of the same state is compared
        // with it.
        mirrorLine("# the last frame: the desktop's screenshot of it follows");
        final int[] pixels = onRenderThread(TestSurface::readPixels);
        check(pixels != null && pixels.length == WIDTH * HEIGHT, "the GL surface is read back");
        BufferedImage last = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        last.setRGB(0, 0, WIDTH, HEIGHT, pixels, 0, WIDTH);
        check(ImageIO.write(last, "png", new File(picture)), "the last frame is written");
        java.nio.file.Files.writeString(java.nio.file.Path.of(mirrorFile), mirror.toString());

        // A purchase the store confirms on a thread of its own is credited once, on the render thread.
        final String gems = targetText(state, "EconomyHUD/gems");
        check(!gems.isEmpty(), "the map shows the gems: " + state);
        Thread store = new Thread(SurfaceHost::callNativeMethod275pearls);
        store.start();
        store.join();
        float[] okay = null;
        for (int frame = 0; frame < 600 && okay == null; frame += 10) {
            drawFrames(10);
            state = state();
            okay = target(state, "PurchaseCompleteDialog/okay");
        }
        check(okay != null, "the purchase is confirmed to the player: " + state);
        drawFrames(60); // the dialog settles where it takes the tap
        tap(target(state(), "PurchaseCompleteDialog/okay"));
        String credited = "";
        for (int frame = 0; frame < 600 && credited.isEmpty(); frame += 10) {
            drawFrames(10);
            credited = targetText(state(), "EconomyHUD/gems");
        }
        check(!credited.isEmpty(), "the map shows the gems again: " + state());
        drawFrames(120);
        final String later = targetText(state(), "EconomyHUD/gems");
        check(credited.equals(later), "the purchase is credited once: " + gems + " -> " + credited + " -> " + later);
        check(Integer.parseInt(credited.replace(",", "")) == Integer.parseInt(gems.replace(",", "")) + 275,
              "275 gems are credited: " + gems + " -> " + credited);

        // Low memory drops what loads again, and the map goes on drawing; the back key on the map goes to the host.
        onRenderThread(() -> { nativeLowMemory(); return null; });
        drawFrames(30);
        check(field(state(), "scene").equals("map"), "the map goes on after low memory");
        nativeBackKey();
        drawFrames(2);
        check(count("androidTapBackButton(") == 1, "the back key on the map goes to the host");

        renderThread.shutdown();
        System.out.println("surfacehost: all checks passed");
    }
}
