package com.riddlewheels.game;

import java.nio.file.Files;
import java.nio.file.Path;

/**
 * What the library says on the host log when it is misused or meets trouble (the test's
 * expectations hold the lines): calls before the game started and after shutdown, null
 * paths, a surface with no surfaceCreated, an unreadable store, a GL error, progress that
 * cannot be saved; and shutdown() in a context it was not told of frees none of that
 * context's textures.
 */
final class MisuseScenario implements Scenario {
    static final int PROBE_TEXTURES = 40;

    private static void everyCall() {
        RiddleNative.frame();
        RiddleNative.touchBegan(0, 10, 10);
        RiddleNative.touchMoved(0, 12, 10);
        RiddleNative.touchEnded(0, 12, 10);
        RiddleNative.keyReleased(RiddleNative.KEY_BACK);
        RiddleNative.pause();
        RiddleNative.resume();
        Check.equal(false, RiddleNative.frame(), "frame() when the game does not run");
    }

    @Override
    public void onGameLoop(String[] args) throws Exception {
        everyCall();
        everyCall();
        RiddleNative.surfaceReady(800, 480, null, Files.createTempDirectory("riddle-misuse").toString());
        RiddleNative.surfaceReady(800, 480, GameDriver.assetDir(), null);
        Check.equal(null, RiddleNative.runningScreen(), "the screen after null paths");

        try (GameDriver game = new GameDriver(800, 480)) {
            // A store that is a folder cannot be read: the game plays, keeping progress in memory.
            Files.createDirectory(game.dataDir.resolve("store.json"));
            game.start();
            game.frames(3);
            Check.equal("SplashScene", RiddleNative.runningScreen(), "the screen with no GL context");
        }

        Check.isTrue(TestGl.makeContext(800, 480), "a GL context");
        try (GameDriver game = new GameDriver(800, 480)) {
            game.swapAfterEachFrame();
            RiddleNative.surfaceCreated();
            game.start();
            game.toMainMenu();
            TestGl.raiseGlError();
            game.frame();
            Check.equal(0, TestGl.glError(), "the GL error left after the library reported it");

            // Progress with nowhere to go: a file stands where the data directory was.
            deleteTree(game.dataDir);
            Files.writeString(game.dataDir, "not a directory");
            game.toLevelOne();
            game.spellLevelOneAnswer();
            game.frames(70);
            game.tap(160, 240);  // on through the open door: the progress is saved
            game.frames(10);
            Files.delete(game.dataDir);
            Files.createDirectories(game.dataDir);

            Check.isTrue(RiddleDiagnostics.liveTextures() > 0, "the game's textures");
            TestGl.destroyContext();
            Check.isTrue(TestGl.makeContext(800, 480), "a new GL context, not yet told of");
            Check.equal(PROBE_TEXTURES, TestGl.makeTextures(PROBE_TEXTURES), "the probe's own textures");
            RiddleNative.shutdown();
            Check.equal(PROBE_TEXTURES, TestGl.liveTextureNames(4096), "the probe's textures after shutdown()");
            everyCall();
            everyCall();
        } finally {
            TestGl.destroyContext();
        }
    }

    private static void deleteTree(Path root) throws Exception {
        try (var files = Files.walk(root)) {
            files.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }
}
