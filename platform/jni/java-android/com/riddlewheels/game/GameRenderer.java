package com.riddlewheels.game;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The game on an Android GLSurfaceView: its render thread is the game-loop thread, and the
 * game draws with OpenGL ES 2 into the view's surface. In the activity:
 *
 * <pre>
 * view.setEGLContextClientVersion(2);
 * view.setRenderer(new GameRenderer(assetDir, dataDir));
 * // input, pause and resume go to the render thread:
 * view.queueEvent(() -> RiddleNative.touchBegan(id, x, y));
 * onPause:  view.queueEvent(RiddleNative::pause); view.onPause();
 * onResume: view.onResume(); view.queueEvent(RiddleNative::resume);
 * onDestroy: view.queueEvent(RiddleNative::shutdown);
 * </pre>
 *
 * Android drops the GL context while the app is paused, and onSurfaceCreated comes again
 * with a new one: surfaceCreated() tells the library, which makes its GL objects again.
 */
public final class GameRenderer implements GLSurfaceView.Renderer {
    private final String assetDir;
    private final String dataDir;

    public GameRenderer(String assetDir, String dataDir) {
        this.assetDir = assetDir;
        this.dataDir = dataDir;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        RiddleNative.surfaceCreated();
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        RiddleNative.surfaceReady(width, height, assetDir, dataDir);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        RiddleNative.frame();
    }
}
