package com.riddlewheels.game;

import android.content.Context;
import android.content.res.AssetManager;
import android.opengl.GLSurfaceView;
import java.io.File;
import java.nio.file.Files;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.TimeUnit;
import java.util.function.Supplier;

/**
 * The phone the template runs on in a test: an APK holding the test's art, a files
 * directory, and a surface of a given size whose GL context is a real EGL one (TestGl).
 * Frames are timed by a test clock that moves 1/60 s a frame (and as far as the app said it
 * would wait, when it asked for a frame later), so a run is the same on any machine; waits are
 * in wall time.
 */
final class TestDevice implements GLSurfaceView.TestSurface {
    static final double FRAME_SEC = 1.0 / 60;

    final File filesDir;
    final AssetManager apk;
    private final int width;
    private final int height;
    private volatile boolean keepsContext;
    private double clockSec = 1000;
    // What the app asked to wait before a frame, taken up by the next frame's clock.
    private double waitedSec = 0;
    final List<Long> delaysMs = new CopyOnWriteArrayList<>();

    TestDevice(int width, int height) throws Exception {
        this.width = width;
        this.height = height;
        filesDir = Files.createTempDirectory("riddle-template-files").toFile();
        apk = new AssetManager(AssetInstaller.FOLDER, new File(assetDir()));
        Context.testFilesDir = filesDir;
        Context.testAssets = apk;
        GLSurfaceView.testSurface = this;
    }

    static String assetDir() {
        final String dir = System.getProperty("riddle.assets");
        Check.isTrue(dir != null && !dir.isEmpty(), "riddle.assets names the asset root");
        return dir;
    }

    /** Whether a pause keeps the GL context (a device that allows it) or drops it. */
    void keepContextOnPause(boolean keep) {
        keepsContext = keep;
    }

    @Override
    public int width() {
        return width;
    }

    @Override
    public int height() {
        return height;
    }

    @Override
    public void makeContext() {
        Check.isTrue(TestGl.makeContext(width, height), "a GL context on the render thread");
    }

    @Override
    public void destroyContext() {
        TestGl.destroyContext();
    }

    @Override
    public boolean keepsContextOnPause() {
        return keepsContext;
    }

    @Override
    public void beforeFrame() {
        synchronized (this) {
            clockSec += FRAME_SEC + waitedSec;
            waitedSec = 0;
        }
        RiddleDiagnostics.setTestClock(clockSec);
    }

    @Override
    public void afterFrame() {
        TestGl.swapBuffers();
    }

    @Override
    public synchronized void postedDelay(long millis) {
        delaysMs.add(millis);
        waitedSec = Math.max(waitedSec, millis / 1000.0);
    }

    /** Runs `call` on the view's render thread, where the game lives, and waits for its answer. */
    static <T> T onRenderThread(GLSurfaceView view, Supplier<T> call) throws Exception {
        final CompletableFuture<T> answer = new CompletableFuture<>();
        view.queueEvent(() -> {
            try {
                answer.complete(call.get());
            } catch (Throwable t) {
                answer.completeExceptionally(t);
            }
        });
        return answer.get(30, TimeUnit.SECONDS);
    }

    static String screen(GLSurfaceView view) throws Exception {
        return onRenderThread(view, RiddleNative::runningScreen);
    }

    /**
     * Waits until the render loop has stopped asking for frames (what was queued before has
     * run, and the last frame asked for none); the frames drawn by then.
     */
    static int awaitRest(GLSurfaceView view, String where) throws InterruptedException {
        final long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(60);
        while (!view.isIdleForTest()) {
            if (System.nanoTime() > deadline) throw new AssertionError("no rest " + where);
            Thread.sleep(20);
        }
        return view.framesDrawn();
    }

    /** The frames drawn over `millis` of rest: none, or the loop keeps running. */
    static void expectNoFramesFor(GLSurfaceView view, long millis, String where) throws InterruptedException {
        final int before = view.framesDrawn();
        Thread.sleep(millis);
        final int during = view.framesDrawn() - before;
        System.out.printf("at rest %s: %d frames in %.1f s%n", where, during, millis / 1000.0);
        Check.equal(0, during, "frames at rest " + where);
    }
}
