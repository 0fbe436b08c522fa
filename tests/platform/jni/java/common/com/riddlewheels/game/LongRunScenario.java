package com.riddlewheels.game;

/**
 * Thousands of frames and host calls from the game-loop thread: every class reference is
 * deleted, and the thread, which the VM started, is never attached by the library.
 */
final class LongRunScenario implements Scenario {
    static final int FRAMES = 5000;

    @Override
    public void onGameLoop(String[] args) throws Exception {
        try (GameDriver game = new GameDriver(1280, 720)) {
            game.start();
            game.toMainMenu();

            int moreTaps = 0;
            int privacyTaps = 0;
            for (int frame = 0; frame < FRAMES; frame++) {
                if (frame % 10 == 0) {
                    touch(game, 680, 110.4f);
                    moreTaps++;
                } else if (frame % 50 == 25) {
                    touch(game, 680, 48);
                    privacyTaps++;
                }
                game.frame();
            }
            Check.equal(moreTaps, HostCalls.count("GameInfo.moreGames"), "more games calls");
            Check.equal(privacyTaps, HostCalls.count("GameInfo.privacyPolicy"), "privacy calls");
            Check.equal(0, RiddleDiagnostics.liveLocalRefs(), "local references left");
            Check.equal(0, RiddleDiagnostics.attachCount(), "threads attached");
            Check.equal("MainMenuScene", RiddleNative.runningScreen(), "the screen at the end");
        }
    }

    private static void touch(GameDriver game, float designX, float designY) {
        RiddleNative.touchBegan(1, game.screenX(designX), game.screenY(designY));
        RiddleNative.touchEnded(1, game.screenX(designX), game.screenY(designY));
    }
}
