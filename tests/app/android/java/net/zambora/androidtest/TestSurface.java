package net.zambora.androidtest;

// The offscreen GL surface the stand-in's render thread draws on (a test-only native helper).
final class TestSurface {
    static {
        System.loadLibrary("zamboratestsurface");
    }

    private TestSurface() {}

    // Makes a GL ES 2 context with a width x height surface current on the calling thread.
    static native boolean makeCurrent(int width, int height);
    // Destroys the context and makes a new one current, as after the host's surface was destroyed.
    static native boolean recreate();
    // The surface's pixels as ARGB, rows top first; the frame drawn so far, before it is shown.
    static native int[] readPixels();
}
