package com.riddlewheels.game;

/**
 * A measurement for bench/phone_measure.py, not a test of its own: the time from surfaceReady
 * to the end of the first frame drawn on an EGL surface (args: width height), as a phone's
 * first frame after its surface is made, and a second frame's for comparison.
 */
final class FirstFrameScenario implements Scenario {
    @Override
    public void onGameLoop(String[] args) throws Exception {
        final int width = Integer.parseInt(args[0]);
        final int height = Integer.parseInt(args[1]);
        Check.isTrue(TestGl.makeContext(width, height), "a GL context on the game-loop thread");
        try (GameDriver game = new GameDriver(width, height)) {
            RiddleNative.surfaceCreated();
            final long start = System.nanoTime();
            RiddleNative.surfaceReady(width, height, GameDriver.assetDir(), game.dataDir.toString());
            RiddleNative.frame();
            TestGl.finish();
            final long first = System.nanoTime();
            RiddleNative.frame();
            TestGl.finish();
            final long second = System.nanoTime();
            Check.equal("SplashScene", RiddleNative.runningScreen(), "the screen drawn");
            Check.equal(0, TestGl.glError(), "GL errors");
            System.out.printf("first-frame: surfaceReady to first drawn frame %.2f ms, second frame %.2f ms%n",
                    (first - start) / 1e6, (second - first) / 1e6);
        } finally {
            TestGl.destroyContext();
        }
    }
}
