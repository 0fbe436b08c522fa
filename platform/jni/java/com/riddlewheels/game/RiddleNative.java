package com.riddlewheels.game;

/**
 * The game's native side. Every method but renderAudio is called on the game-loop thread (on a phone, the
 * surface view's render thread), one call at a time; the UI thread hands its input to that
 * thread rather than calling here itself. Calls before surfaceReady, and any after shutdown,
 * do nothing.
 */
public final class RiddleNative {
    /** The key code of the back key, for keyReleased. */
    public static final int KEY_BACK = 6;

    static {
        System.loadLibrary("riddle");
    }

    private RiddleNative() {}

    /**
     * Starts the game on a surface of width x height pixels, reading its art from assetDir
     * and keeping progress in dataDir (GLSurfaceView.Renderer.onSurfaceChanged). Called again
     * once it runs, it only takes the new size. The 800 x 480 design keeps its shape: it is
     * scaled uniformly to the largest size that fits and centred, the margins around it showing
     * art that continues the screen's background (a portrait surface shows it letterboxed).
     * Touches map through the same fit; one in a margin hits nothing.
     */
    public static native void surfaceReady(int width, int height, String assetDir, String dataDir);

    /**
     * With true, the design area is stretched over the whole surface, each axis on its own
     * (the exact fit of 800 x 480 phones); false (the default) keeps its shape. Taken at once,
     * before or while the game runs.
     */
    public static native void setFitStretch(boolean stretch);

    /**
     * The GL context current on this thread is new (GLSurfaceView.Renderer.onSurfaceCreated):
     * everything the library made in the old one is gone, and it makes it again before the
     * next draw. Frames draw only once this has been called.
     */
    public static native void surfaceCreated();

    /**
     * Runs the game's fixed 1/60 s steps that the real time since the previous frame calls for
     * (at most a quarter second's worth), then draws into the framebuffer of the GL context
     * current on this thread (GLSurfaceView.Renderer.onDrawFrame). Returns true while the game
     * wants another frame; false once nothing on screen would change until the next input, so
     * a renderer in RENDERMODE_WHEN_DIRTY asks for one only after a true frame or on input.
     */
    public static native boolean frame();

    /**
     * After a frame that returned true, the milliseconds the app may wait before the next: 0
     * while anything moves (ask for it at once); more while only a timer waits (the splash's
     * pause before the menu), so the renderer may sleep until then, as with
     * view.postDelayed(view::requestRender, delay). The time waited is run as the game's on
     * the frame that comes, and the timer fires on its step. -1 once no frame is wanted until
     * input. An app that asks for the next frame at once whenever frame() is true plays the
     * same, at the cost of frames that draw nothing new.
     */
    public static native long nextFrameDelayMs();

    /** Touches in surface pixels, origin top-left; they take effect on the next frame. */
    public static native void touchBegan(int id, float x, float y);

    public static native void touchMoved(int id, float x, float y);

    public static native void touchEnded(int id, float x, float y);

    public static native void keyReleased(int keyCode);

    /** The app goes to the background: frames do nothing until resume. */
    public static native void pause();

    public static native void resume();

    /** Ends the game for good; safe to call more than once. */
    public static native void shutdown();

    /**
     * Sound and music off when either is on, else both on, remembered in store.json as the
     * main menu's speaker button does.
     */
    public static native void toggleSound();

    /**
     * Fills pcm with the next frames of the game's sound: 48 kHz, interleaved 16-bit stereo
     * (2 * frames shorts; the array may be longer). Returns frames, or 0 when the arguments
     * do not fit. The one method called from another thread: the app's audio thread (an
     * AudioTrack writer) pulls the mix here at its own pace. It never makes the game-loop
     * thread wait on a mix: the game thread only hands the mixer its requests, and waits here
     * only while the game starts or shuts down. Silence before the game runs, in the
     * background and once muted.
     */
    public static native int renderAudio(short[] pcm, int frames);

    /** The screen showing now (such as "MainMenuScene" or "Level3"), or null while none runs. */
    public static native String runningScreen();

    /**
     * Records the next game that surfaceReady starts, from its start, as a script for the
     * riddle program: {@code riddle --headless --screen WxH --script path} replays it step for
     * step to the same screens, events and store.json. Call it before surfaceReady (after
     * shutdown for a new game). While recording the game hears one finger, as a script has one:
     * a second finger down while the first is held is not given to the game. The file is written
     * whole and atomically when the game starts, each time it pauses and when the recording
     * ends; an app killed meanwhile leaves it as of its last pause. A bad path is said on the
     * log and records nothing.
     */
    public static native void startRecording(String path);

    /** Ends the recording (shutdown ends it too) and writes it out; the game goes on. */
    public static native void stopRecording();
}
