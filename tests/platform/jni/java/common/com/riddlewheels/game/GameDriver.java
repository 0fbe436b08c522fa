package com.riddlewheels.game;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;

/**
 * Drives the game through RiddleNative on a surface of a given size, taking points in
 * design pixels (800 x 480, origin bottom-left) and touching the matching screen pixels: those
 * of the design area as the library fits it in, its shape kept and centred, or stretched.
 */
final class GameDriver implements AutoCloseable {
    static final float DESIGN_WIDTH = 800;
    static final float DESIGN_HEIGHT = 480;
    // The timings of the game's screens, in 1/60 s frames.
    static final int SPLASH_TO_MENU_FRAMES = 150 + 108;
    static final int SCREEN_FADE_FRAMES = 60;
    static final String LEVEL_ONE_START = "ABCDEFGH";
    static final String LEVEL_ONE_ANSWER = "SUNSHINE";

    private int width;
    private int height;
    final Path dataDir;
    // The test's clock: each frame starts one period after the previous one.
    private double clockSec = 1000;
    private double framePeriodSec = 1.0 / 60;
    private boolean swapsBuffers = false;
    private boolean dumpsScene = false;
    private boolean stretched = false;

    GameDriver(int width, int height) throws IOException {
        this.width = width;
        this.height = height;
        this.dataDir = Files.createTempDirectory("riddle-jni-data");
    }

    static String assetDir() {
        final String dir = System.getProperty("riddle.assets");
        Check.isTrue(dir != null && !dir.isEmpty(), "riddle.assets names the asset root");
        return dir;
    }

    void start() {
        RiddleDiagnostics.setTestClock(clockSec);
        RiddleNative.surfaceReady(width, height, assetDir(), dataDir.toString());
    }

    /** Frames from now on start `hz` times a second, as on a phone drawing at that rate. */
    void setFrameRate(double hz) {
        framePeriodSec = 1.0 / hz;
    }

    /** Each frame from now on ends with a swap of the test's GL surface, as on a phone. */
    void swapAfterEachFrame() {
        swapsBuffers = true;
    }

    /** Each frame from now on ends with a dump of the scene among the events (printEvents). */
    void dumpAfterEachFrame() {
        dumpsScene = true;
    }

    /** One frame, a frame period after the previous one. */
    void frame() {
        clockSec += framePeriodSec;
        RiddleDiagnostics.setTestClock(clockSec);
        RiddleNative.frame();
        if (swapsBuffers) TestGl.swapBuffers();
        if (dumpsScene) RiddleDiagnostics.printDump();
    }

    /** The surface made anew at another size, as after a rotation. */
    void resize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
        start();
    }

    /** The library's fit from now on: stretched over the surface, or (the default) its shape kept. */
    void setFitStretch(boolean stretch) {
        stretched = stretch;
        RiddleNative.setFitStretch(stretch);
    }

    /**
     * The design area on the surface in pixels, {left, top, width, height}: the largest that
     * fits with the design's shape, its sides rounded to whole pixels, centred.
     */
    float[] designArea() {
        if (stretched) return new float[] {0, 0, width, height};
        final float scale = Math.min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
        final float w = Math.min(Math.max(Math.round(DESIGN_WIDTH * scale), 1), width);
        final float h = Math.min(Math.max(Math.round(DESIGN_HEIGHT * scale), 1), height);
        return new float[] {(float) Math.floor((width - w) / 2), (float) Math.floor((height - h) / 2), w, h};
    }

    int width() {
        return width;
    }

    int height() {
        return height;
    }

    float screenX(float designX) {
        final float[] a = designArea();
        return a[0] + designX * a[2] / DESIGN_WIDTH;
    }

    float screenY(float designY) {
        final float[] a = designArea();
        return a[1] + (DESIGN_HEIGHT - designY) * a[3] / DESIGN_HEIGHT;
    }

    void frames(int n) {
        for (int i = 0; i < n; i++) frame();
    }

    /** A finger down and up at a design point, then the frame that delivers both. */
    void tap(float designX, float designY) {
        RiddleNative.touchBegan(0, screenX(designX), screenY(designY));
        RiddleNative.touchEnded(0, screenX(designX), screenY(designY));
        frame();
    }

    void backKey() {
        RiddleNative.keyReleased(RiddleNative.KEY_BACK);
        frame();
    }

    /** Runs frames until `screen` runs; how many it took. */
    int framesUntil(String screen, int atMost) {
        for (int n = 1; n <= atMost; n++) {
            frame();
            if (screen.equals(RiddleNative.runningScreen())) return n;
        }
        throw new AssertionError(screen + " not running after " + atMost + " frames, but "
                + RiddleNative.runningScreen());
    }

    void expectScreenAfter(String screen, int frames) {
        Check.near(frames, framesUntil(screen, frames + 10), 1, "frames until " + screen);
    }

    void toMainMenu() {
        Check.equal("SplashScene", RiddleNative.runningScreen(), "the first screen");
        expectScreenAfter("MainMenuScene", SPLASH_TO_MENU_FRAMES);
    }

    /** From the main menu through the level select into level 1. */
    void toLevelOne() {
        tap(360, 192);
        expectScreenAfter("LevelScene", SCREEN_FADE_FRAMES);
        tap(200, 360);
        expectScreenAfter("Level1", SCREEN_FADE_FRAMES);
    }

    /** Turns every wheel of level 1 from its first letter to the answer's. */
    void spellLevelOneAnswer() {
        for (int i = 0; i < LEVEL_ONE_ANSWER.length(); i++) {
            final int turns = (LEVEL_ONE_ANSWER.charAt(i) - LEVEL_ONE_START.charAt(i) + 26) % 26;
            for (int t = 0; t < turns; t++) tap(320 + 50 * i, 96);
        }
        frames(2);
    }

    /** The saved progress, or "" before anything was saved. */
    String storeText() throws IOException {
        final Path store = dataDir.resolve("store.json");
        return Files.exists(store) ? new String(Files.readAllBytes(store), StandardCharsets.UTF_8) : "";
    }

    @Override
    public void close() throws IOException {
        RiddleNative.shutdown();
        try (Stream<Path> files = Files.walk(dataDir)) {
            files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }
}
