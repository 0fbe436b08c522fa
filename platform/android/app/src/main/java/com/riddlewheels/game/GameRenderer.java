package com.riddlewheels.game;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The game on the view's render thread. Android may drop the GL context while the app is
 * paused; onSurfaceCreated then comes again with a new one and the library makes its GL
 * objects again. A frame that says the game wants more asks for the next one, at once or when
 * the game's next timer is due; at rest the thread sleeps until input asks.
 */
final class GameRenderer implements GLSurfaceView.Renderer {
    private final GLSurfaceView view;
    private final String assetDir;
    private final String dataDir;

    GameRenderer(GLSurfaceView view, String assetDir, String dataDir) {
        this.view = view;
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
        if (!RiddleNative.frame()) return;
        // While only a timer waits nothing changes on screen: the thread sleeps until it is due.
        final long delayMs = RiddleNative.nextFrameDelayMs();
        if (delayMs > 0) view.postDelayed(view::requestRender, delayMs);
        else view.requestRender();
    }
}
