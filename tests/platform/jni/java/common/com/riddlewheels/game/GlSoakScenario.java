package com.riddlewheels.game;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Random;

/**
 * 10,000 drawn frames with random touches over every screen they lead to: the renderer's GL
 * objects and the process's resident memory stay flat (args: "rss" to check the memory,
 * which the sanitizers' quarantine makes grow). The surface is small, since what is measured
 * is the renderer's objects, not the rasteriser's fill.
 */
final class GlSoakScenario implements Scenario {
    static final int FRAMES = 10_000;
    static final int WARM_UP_FRAMES = 2_000;
    static final long RSS_GROWTH_ALLOWED_KB = 8 * 1024;
    static final int WIDTH = 320;
    static final int HEIGHT = 192;

    @Override
    public void onGameLoop(String[] args) throws Exception {
        final boolean checkRss = args.length > 0 && args[0].equals("rss");
        Check.isTrue(TestGl.makeContext(WIDTH, HEIGHT), "a GL context on the game-loop thread");
        try (GameDriver game = new GameDriver(WIDTH, HEIGHT)) {
            game.swapAfterEachFrame();
            RiddleNative.surfaceCreated();
            game.start();
            final Random random = new Random(20261223);
            int texturesAfterWarmUp = 0;
            int namesAfterWarmUp = 0;
            long rssAfterWarmUp = 0;
            int mostTextures = 0;
            for (int frame = 0; frame < FRAMES; frame++) {
                if (random.nextInt(8) == 0) {
                    final float x = random.nextFloat() * WIDTH;
                    final float y = random.nextFloat() * HEIGHT;
                    RiddleNative.touchBegan(0, x, y);
                    RiddleNative.touchEnded(0, x, y);
                }
                game.frame();
                if (frame == WARM_UP_FRAMES) {
                    texturesAfterWarmUp = RiddleDiagnostics.liveTextures();
                    namesAfterWarmUp = TestGl.liveTextureNames(8192);
                    rssAfterWarmUp = residentKb();
                }
                if (frame > WARM_UP_FRAMES) mostTextures = Math.max(mostTextures, RiddleDiagnostics.liveTextures());
            }
            final int names = TestGl.liveTextureNames(8192);
            final long rss = residentKb();
            System.out.printf("textures %d after warm-up, at most %d, %d names in GL at the end (%d after warm-up); "
                    + "resident %d kB after warm-up, %d kB at the end%n", texturesAfterWarmUp, mostTextures, names,
                    namesAfterWarmUp, rssAfterWarmUp, rss);
            // Screens differ in how many pictures they show; a leak grows past any of them.
            Check.isTrue(mostTextures <= 64, "textures stay within one screen's pictures: " + mostTextures);
            Check.equal(RiddleDiagnostics.liveTextures() + 1, names, "GL textures: the pictures' and the fade's");
            Check.equal(0, TestGl.glError(), "GL errors");
            if (checkRss)
                Check.isTrue(rss - rssAfterWarmUp <= RSS_GROWTH_ALLOWED_KB,
                        "resident memory grew by " + (rss - rssAfterWarmUp) + " kB");
        } finally {
            TestGl.destroyContext();
        }
    }

    private static long residentKb() throws IOException {
        for (String line : Files.readAllLines(Paths.get("/proc/self/status")))
            if (line.startsWith("VmRSS:")) return Long.parseLong(line.replaceAll("[^0-9]", ""));
        throw new IOException("no VmRSS in /proc/self/status");
    }
}
