package com.riddlewheels.game;

import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * The game-loop thread: the only thread that calls RiddleNative. Other threads post their
 * input here, so that calls reach the game one at a time. On a phone the surface view's
 * render thread plays this part, and its queueEvent takes the place of post.
 */
public final class GameLoop implements Runnable {
    private static final long FRAME_NANOS = TimeUnit.SECONDS.toNanos(1) / 60;

    private final BlockingQueue<Runnable> events = new LinkedBlockingQueue<>();
    private volatile boolean running = true;

    /** Hands a call (a touch, a key, pause or resume) to the game-loop thread. */
    public void post(Runnable call) {
        events.add(call);
    }

    /** Asks the loop to end after the current frame; it then shuts the game down. */
    public void stop() {
        running = false;
    }

    @Override
    public void run() {
        long next = System.nanoTime();
        while (running) {
            for (Runnable call; (call = events.poll()) != null; ) call.run();
            RiddleNative.frame();
            next += FRAME_NANOS;
            final long wait = next - System.nanoTime();
            if (wait > 0) {
                try {
                    TimeUnit.NANOSECONDS.sleep(wait);
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                    break;
                }
            }
        }
        RiddleNative.shutdown();
    }
}
