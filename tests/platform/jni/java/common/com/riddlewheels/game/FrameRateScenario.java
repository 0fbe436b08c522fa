package com.riddlewheels.game;

/**
 * Frames at a phone's rate (args: hz): the game advances by the time between them, so the
 * splash hands over to the menu after the same 2.5 s + 1.8 s at any rate.
 */
final class FrameRateScenario implements Scenario {
    static final double SPLASH_TO_MENU_SEC = 2.5 + 1.8;

    @Override
    public void onGameLoop(String[] args) throws Exception {
        final double hz = Double.parseDouble(args[0]);
        try (GameDriver game = new GameDriver(1280, 720)) {
            game.setFrameRate(hz);
            game.start();
            final int frames = game.framesUntil("MainMenuScene", (int) (10 * hz));
            // The first frame, with none before it, advances 1/60 s; each later one 1/hz.
            final double gameSec = 1.0 / 60 + (frames - 1) / hz;
            System.out.printf("%.0f Hz: the menu after %d frames, %.4f s%n", hz, frames, gameSec);
            Check.isTrue(Math.abs(gameSec - SPLASH_TO_MENU_SEC) <= 1 / hz + 1e-6,
                    "the menu after " + SPLASH_TO_MENU_SEC + " s at " + hz + " Hz, not " + gameSec + " s");
        }
    }
}
