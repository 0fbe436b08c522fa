package com.riddlewheels.game;

import android.media.AudioFormat;
import android.media.AudioManager;
import android.media.AudioTrack;

/**
 * The game's sound on Android: an AudioTrack fed from a thread of its own, which pulls the mix
 * with RiddleNative.renderAudio. In the activity, beside the GameRenderer:
 *
 * <pre>
 * onResume: audio = new GameAudio(); audio.start();
 * onPause:  audio.stop();   // after view.queueEvent(RiddleNative::pause)
 * </pre>
 *
 * Threads: this thread is the only one here that waits (in AudioTrack.write, for room in the
 * device's buffer); renderAudio never makes the GL thread wait on it, as the game thread only
 * hands the mixer its requests. Never call renderAudio from the GL thread.
 */
public final class GameAudio implements Runnable {
    static final int RATE = 48000;
    // 10 ms a pull: a click is heard within a frame or so of its tap.
    static final int FRAMES_PER_PULL = 480;

    private final AudioTrack track;
    private Thread thread;
    private volatile boolean running;

    public GameAudio() {
        final int minBytes = AudioTrack.getMinBufferSize(RATE, AudioFormat.CHANNEL_OUT_STEREO,
                AudioFormat.ENCODING_PCM_16BIT);
        track = new AudioTrack(AudioManager.STREAM_MUSIC, RATE, AudioFormat.CHANNEL_OUT_STEREO,
                AudioFormat.ENCODING_PCM_16BIT, Math.max(minBytes, 4 * FRAMES_PER_PULL * 2), AudioTrack.MODE_STREAM);
    }

    public void start() {
        running = true;
        track.play();
        thread = new Thread(this, "riddle-audio");
        thread.start();
    }

    /** Stops pulling and playing; the game keeps its place for the next start. */
    public void stop() throws InterruptedException {
        running = false;
        if (thread != null) thread.join();
        track.pause();
        track.flush();
    }

    public void release() {
        track.release();
    }

    @Override
    public void run() {
        final short[] pcm = new short[2 * FRAMES_PER_PULL];
        while (running) {
            final int frames = RiddleNative.renderAudio(pcm, FRAMES_PER_PULL);
            if (frames <= 0) break;
            track.write(pcm, 0, 2 * frames);
        }
    }
}
