package com.riddlewheels.game;

/**
 * The GL context a phone's surface view gives its render thread, made by a test-only native
 * helper on a display-less EGL: current on the calling thread, with a framebuffer of the
 * surface's size bound. Every call comes from the game-loop thread.
 */
final class TestGl {
    static {
        System.loadLibrary("riddle_test_gl");
    }

    private TestGl() {}

    /** Makes a new context current (dropping any old one) with a width x height framebuffer. */
    static native boolean makeContext(int width, int height);

    /** Drops the context as Android does when the app is paused: everything in it is gone. */
    static native void destroyContext();

    /** Ends a drawn frame as a surface view's swap does after onDrawFrame. */
    static native void swapBuffers();

    /** Returns once everything drawn so far is in the framebuffer. */
    static native void finish();

    static native int glError();

    /** How many of the texture names 1..upTo are textures in the current context. */
    static native int liveTextureNames(int upTo);

    /** Makes that many textures of the caller's own in the current context; how many it made. */
    static native int makeTextures(int count);

    /** Leaves a GL error pending in the current context. */
    static native void raiseGlError();

    /**
     * The art set (1 or 2) whose marked full-screen picture the framebuffer shows, 0 for
     * neither (tests/support/ArtSetMarks.h).
     */
    static native int artSetShown();

    /** The surface's pixel at (x, y), top-left origin, as 0xRRGGBB; -1 off the surface. */
    static native int pixel(int x, int y);

    /** "" when the framebuffer shows the software frame in png (stretched or not), else why not. */
    static native String compareWithPicture(String png);
}
