package com.riddlewheels.game;

/**
 * Frames at phone rates (args: one or more rates in Hz), each rate a fresh game: the game's
 * clock is the wall clock, so the splash hands over to the menu 2.5 s + 1.8 s after the first
 * frame at any rate, within one logic step of 1/60 s.
 */
final class FrameRateScenario implements Scenario {
    static final double SPLASH_TO_MENU_SEC = 2.5 + 1.8;

    @Override
    public void onGameLoop(String[] args) throws Exception {
        for (String rate : args) {
            final double hz = Double.parseDouble(rate);
            try (GameDriver game = new GameDriver(1280, 720)) {
                game.setFrameRate(hz);
                game.start();
                final int frames = game.framesUntil("MainMenuScene", (int) (10 * hz));
                // The first frame stands for the 1/60 s before it; each later one for 1/hz.
                final double wallSec = 1.0 / 60 + (frames - 1) / hz;
                System.out.printf("%.0f Hz: the menu after %d frames, %.4f s%n", hz, frames, wallSec);
                Check.isTrue(Math.abs(wallSec - SPLASH_TO_MENU_SEC) <= 1.0 / 60 + 1e-6,
                        "the menu after " + SPLASH_TO_MENU_SEC + " s at " + hz + " Hz, not " + wallSec + " s");
            }
        }
    }
}
