package com.riddlewheels.game;

/**
 * The library draws from the art set its surface calls for (args: width height, and the set
 * expected, 1 or 2): over assets whose splash background is marked in each set, the
 * framebuffer's first frames show the mark of that set, laid out at the design size.
 */
final class GlArtSetScenario implements Scenario {
    // Enough for the splash to be drawn a few times; its background covers the screen from the first frame.
    static final int SPLASH_FRAMES = 3;

    @Override
    public void onGameLoop(String[] args) throws Exception {
        final int width = Integer.parseInt(args[0]);
        final int height = Integer.parseInt(args[1]);
        final int expectedSet = Integer.parseInt(args[2]);
        Check.isTrue(TestGl.makeContext(width, height), "a GL context on the game-loop thread");
        try (GameDriver game = new GameDriver(width, height)) {
            game.swapAfterEachFrame();
            RiddleNative.surfaceCreated();
            game.start();
            game.frames(SPLASH_FRAMES);
            Check.equal(expectedSet, TestGl.artSetShown(), "the art set of the splash on a " + width + " x " + height + " surface");
            Check.equal(0, TestGl.glError(), "GL errors");
        } finally {
            TestGl.destroyContext();
        }
    }
}
