package com.riddlewheels.game;

/** An app's copy of RiddleNative from before frame() existed: the library must refuse it. */
public final class RiddleNative {
    public static final int KEY_BACK = 6;

    static {
        System.loadLibrary("riddle");
    }

    private RiddleNative() {}

    public static native void surfaceReady(int width, int height, String assetDir, String dataDir);

    public static native void touchBegan(int id, float x, float y);

    public static native void touchMoved(int id, float x, float y);

    public static native void touchEnded(int id, float x, float y);

    public static native void keyReleased(int keyCode);

    public static native void pause();

    public static native void resume();

    public static native void shutdown();

    public static native String runningScreen();
}
