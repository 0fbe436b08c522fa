package android.opengl;

import android.content.Context;
import android.view.SurfaceView;
import java.util.ArrayDeque;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * Android's GLSurfaceView as the app template meets it: a render thread of its own that runs
 * queued events first, makes the GL context (onSurfaceCreated, onSurfaceChanged), draws
 * whenever a frame is asked for (or all the time when continuous) and swaps after each; a
 * pause stops it and, unless the device keeps contexts, drops the context with everything
 * in it. The context and the swap are the test's (TestSurface), on a real EGL context.
 */
public class GLSurfaceView extends SurfaceView {
    public static final int RENDERMODE_WHEN_DIRTY = 0;
    public static final int RENDERMODE_CONTINUOUSLY = 1;

    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);

        void onSurfaceChanged(GL10 gl, int width, int height);

        void onDrawFrame(GL10 gl);
    }

    /** The test's side: the surface's size, its GL context and what wraps each frame. */
    public interface TestSurface {
        int width();

        int height();

        void makeContext();

        void destroyContext();

        /** Whether this device keeps the GL context over a pause when asked to. */
        boolean keepsContextOnPause();

        /** Before each onDrawFrame (a test clock may step here). */
        void beforeFrame();

        /** After each onDrawFrame: the swap. */
        void afterFrame();

        /** The app asked for an action `millis` from now (a test clock may move as far). */
        void postedDelay(long millis);
    }

    public static volatile TestSurface testSurface;

    private final Object lock = new Object();
    private final ArrayDeque<Runnable> events = new ArrayDeque<>();
    private Renderer renderer;
    private Thread thread;
    private int renderMode = RENDERMODE_CONTINUOUSLY;
    private boolean preserveContext;
    private boolean renderRequested;
    private boolean pauseRequested;
    private boolean paused;
    private boolean hasContext;
    private boolean surfaceChanged;
    private boolean exit;
    private boolean renderThreadWaiting;
    private int framesDrawn;

    public GLSurfaceView(Context context) {
        super(context);
    }

    public void setEGLContextClientVersion(int version) {
        if (version != 2) throw new IllegalArgumentException("this stand-in makes OpenGL ES 2 contexts only");
    }

    public void setPreserveEGLContextOnPause(boolean preserve) {
        preserveContext = preserve;
    }

    public void setRenderer(Renderer r) {
        if (renderer != null) throw new IllegalStateException("setRenderer has already been called");
        renderer = r;
        thread = new Thread(this::run, "GLThread");
        thread.start();
    }

    public void setRenderMode(int mode) {
        synchronized (lock) {
            renderMode = mode;
            lock.notifyAll();
        }
    }

    public void requestRender() {
        synchronized (lock) {
            renderRequested = true;
            lock.notifyAll();
        }
    }

    public void queueEvent(Runnable event) {
        synchronized (lock) {
            events.add(event);
            lock.notifyAll();
        }
    }

    @Override
    public boolean postDelayed(Runnable action, long delayMillis) {
        testSurface.postedDelay(delayMillis);
        return super.postDelayed(action, delayMillis);
    }

    /** Stops the render thread and waits until it has (queued events run first). */
    public void onPause() {
        synchronized (lock) {
            pauseRequested = true;
            lock.notifyAll();
            while (!paused || !events.isEmpty()) waitOn();
        }
    }

    public void onResume() {
        synchronized (lock) {
            pauseRequested = false;
            surfaceChanged = true;
            renderRequested = true;
            lock.notifyAll();
            while (paused) waitOn();
        }
    }

    /** Test side: onDrawFrame calls so far. */
    public int framesDrawn() {
        synchronized (lock) {
            return framesDrawn;
        }
    }

    /**
     * Test side: whether the render thread sleeps with nothing asked of it (no frame, no event,
     * no frame asked for later).
     */
    public boolean isIdleForTest() {
        synchronized (lock) {
            return renderThreadWaiting && events.isEmpty() && !renderRequested && !surfaceChanged
                    && renderMode == RENDERMODE_WHEN_DIRTY && pendingPostsForTest() == 0;
        }
    }

    /** Test side: ends the render thread once its queued events have run, dropping the context. */
    public void stopForTest() throws InterruptedException {
        synchronized (lock) {
            exit = true;
            lock.notifyAll();
        }
        thread.join();
    }

    private enum Work { EVENT, LOSE_CONTEXT, MAKE_CONTEXT, CHANGE_SURFACE, DRAW, EXIT }

    private void run() {
        while (true) {
            Runnable event = null;
            final Work work;
            synchronized (lock) {
                work = nextWork();
                if (work == Work.EVENT) event = events.poll();
            }
            switch (work) {
                case EVENT:
                    event.run();
                    break;
                case LOSE_CONTEXT:
                    testSurface.destroyContext();
                    break;
                case MAKE_CONTEXT:
                    testSurface.makeContext();
                    renderer.onSurfaceCreated(null, null);
                    renderer.onSurfaceChanged(null, testSurface.width(), testSurface.height());
                    break;
                case CHANGE_SURFACE:
                    renderer.onSurfaceChanged(null, testSurface.width(), testSurface.height());
                    break;
                case DRAW:
                    testSurface.beforeFrame();
                    renderer.onDrawFrame(null);
                    testSurface.afterFrame();
                    synchronized (lock) {
                        framesDrawn++;
                    }
                    break;
                case EXIT:
                    if (hasContext) testSurface.destroyContext();
                    return;
            }
        }
    }

    // Under the lock: what the thread does next, waiting until there is something.
    private Work nextWork() {
        while (true) {
            if (!events.isEmpty()) return Work.EVENT;
            if (exit) return Work.EXIT;
            if (pauseRequested && !paused) {
                paused = true;
                lock.notifyAll();
                if (hasContext && !(preserveContext && testSurface.keepsContextOnPause())) {
                    hasContext = false;
                    return Work.LOSE_CONTEXT;
                }
                continue;
            }
            if (!pauseRequested && paused) {
                paused = false;
                lock.notifyAll();
            }
            if (!paused && !hasContext) {
                hasContext = true;
                surfaceChanged = false;
                renderRequested = true;
                return Work.MAKE_CONTEXT;
            }
            if (!paused && surfaceChanged) {
                surfaceChanged = false;
                return Work.CHANGE_SURFACE;
            }
            if (!paused && (renderRequested || renderMode == RENDERMODE_CONTINUOUSLY)) {
                renderRequested = false;
                return Work.DRAW;
            }
            renderThreadWaiting = true;
            waitOn();
            renderThreadWaiting = false;
        }
    }

    private void waitOn() {
        try {
            lock.wait();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException("interrupted", e);
        }
    }
}
