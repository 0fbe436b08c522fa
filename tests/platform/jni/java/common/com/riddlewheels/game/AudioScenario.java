package com.riddlewheels.game;

import java.nio.file.Files;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.regex.Pattern;

/**
 * The sound pulled as a phone's AudioTrack thread pulls it: renderAudio on a thread of its
 * own, between the game thread's frames. With the music off, a tap on a wheel of level 1 is
 * heard in the next pull from its first millisecond; toggled off, the next wheel is not.
 */
final class AudioScenario implements Scenario {
    static final int STEP_FRAMES = 800;
    static final int ONE_MS = 48;
    static final Pattern SOUND_OFF = Pattern.compile("\"SoundOn\"\\s*:\\s*0\\b");

    @Override
    public void onGameLoop(String[] args) throws Exception {
        final ExecutorService audioThread = Executors.newSingleThreadExecutor();
        try (GameDriver game = new GameDriver(800, 480)) {
            Files.writeString(game.dataDir.resolve("store.json"), "{\"MusicOn\": 0}");
            Check.equal(0, peak(pull(audioThread), 0, STEP_FRAMES), "silence before the game starts");
            game.start();
            game.toMainMenu();
            game.toLevelOne();
            game.frames(30);
            // The pulls begin only now, so every sound asked for so far starts together; 2.5 s
            // lets the longest (the splash landing) end.
            for (int i = 0; i < 150; i++) pull(audioThread);
            Check.equal(0, peak(pull(audioThread), 0, STEP_FRAMES), "silence on level 1 before a tap");

            game.tap(320, 96);
            final short[] click = pull(audioThread);
            Check.isTrue(peak(click, 0, ONE_MS) > 0, "the click starts within 1 ms of the pull after the tap");
            Check.isTrue(peak(click, 0, STEP_FRAMES) > 3000, "the click is heard: " + peak(click, 0, STEP_FRAMES));

            RiddleNative.toggleSound();
            game.frame();
            for (int i = 0; i < 10; i++) pull(audioThread);  // the click fades out and ends
            game.tap(370, 96);
            for (int i = 0; i < 5; i++)
                Check.equal(0, peak(pull(audioThread), 0, STEP_FRAMES), "silence once the sound is toggled off");
            Check.isTrue(SOUND_OFF.matcher(game.storeText()).find(), "the store keeps SoundOn 0: " + game.storeText());
            Check.equal(0, RiddleNative.renderAudio(new short[10], 800), "a short array is refused");
            // Closing the driver shuts the game down.
        }
        try {
            Check.equal(0, peak(pull(audioThread), 0, STEP_FRAMES), "silence once the game is shut down");
        } finally {
            audioThread.shutdown();
        }
    }

    private static short[] pull(ExecutorService audioThread) throws Exception {
        final short[] pcm = new short[2 * STEP_FRAMES];
        final int got = audioThread.submit(() -> RiddleNative.renderAudio(pcm, STEP_FRAMES)).get();
        Check.equal(STEP_FRAMES, got, "frames rendered");
        return pcm;
    }

    private static int peak(short[] pcm, int fromFrame, int toFrame) {
        int p = 0;
        for (int i = 2 * fromFrame; i < 2 * toFrame; i++) p = Math.max(p, Math.abs(pcm[i]));
        return p;
    }
}
