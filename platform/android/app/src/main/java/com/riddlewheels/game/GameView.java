package com.riddlewheels.game;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

/**
 * The surface the game draws on. Its render thread is the game-loop thread: every call into
 * RiddleNative goes there through queueEvent, and it draws only while the game wants frames
 * (RENDERMODE_WHEN_DIRTY, a frame asked for after each input and each frame that wants more).
 */
final class GameView extends GLSurfaceView {
    // Where a cancelled touch ends: off the surface, so no button takes it for a tap.
    private static final float OFF_SURFACE = -1e6f;

    GameView(Context context, String assetDir, String dataDir) {
        super(context);
        setEGLContextClientVersion(2);
        // Where the device allows, the GL context and the textures in it survive a pause.
        setPreserveEGLContextOnPause(true);
        setRenderer(new GameRenderer(this, assetDir, dataDir));
        setRenderMode(RENDERMODE_WHEN_DIRTY);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int index = event.getActionIndex();
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                touch(Phase.BEGAN, event.getPointerId(index), event.getX(index), event.getY(index));
                break;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < event.getPointerCount(); i++)
                    touch(Phase.MOVED, event.getPointerId(i), event.getX(i), event.getY(i));
                break;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                touch(Phase.ENDED, event.getPointerId(index), event.getX(index), event.getY(index));
                break;
            case MotionEvent.ACTION_CANCEL:
                for (int i = 0; i < event.getPointerCount(); i++)
                    touch(Phase.ENDED, event.getPointerId(i), OFF_SURFACE, OFF_SURFACE);
                break;
            default:
                return false;
        }
        requestRender();
        return true;
    }

    void backKey() {
        send(() -> RiddleNative.keyReleased(RiddleNative.KEY_BACK));
    }

    /** The activity's onPause: the game goes to the background, then the render thread stops. */
    void pauseGame() {
        queueEvent(RiddleNative::pause);
        onPause();
    }

    void resumeGame() {
        onResume();
        send(RiddleNative::resume);
    }

    void endGame() {
        queueEvent(RiddleNative::shutdown);
    }

    private enum Phase { BEGAN, MOVED, ENDED }

    private void touch(Phase phase, int id, float x, float y) {
        switch (phase) {
            case BEGAN:
                queueEvent(() -> RiddleNative.touchBegan(id, x, y));
                break;
            case MOVED:
                queueEvent(() -> RiddleNative.touchMoved(id, x, y));
                break;
            case ENDED:
                queueEvent(() -> RiddleNative.touchEnded(id, x, y));
                break;
        }
    }

    private void send(Runnable call) {
        queueEvent(call);
        requestRender();
    }
}
