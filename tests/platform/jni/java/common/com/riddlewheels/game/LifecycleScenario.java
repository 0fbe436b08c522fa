package com.riddlewheels.game;

import java.util.List;

/** Background and foreground, a surface made anew, the end of the game and a new start. */
final class LifecycleScenario implements Scenario {
    static final int BEFORE_PAUSE = 100;

    @Override
    public void onGameLoop(String[] args) throws Exception {
        try (GameDriver game = new GameDriver(1280, 720)) {
            game.start();
            game.frames(BEFORE_PAUSE);
            RiddleNative.pause();
            game.frames(400);
            Check.equal("SplashScene", RiddleNative.runningScreen(), "the screen while in the background");
            RiddleNative.resume();
            game.expectScreenAfter("MainMenuScene", GameDriver.SPLASH_TO_MENU_FRAMES - BEFORE_PAUSE);

            // Touches follow the new size; with the old one this point lies below the screen.
            game.resize(1000, 1200);
            Check.equal("MainMenuScene", RiddleNative.runningScreen(), "the screen after a new surface");
            game.tap(680, 48);
            Check.equal(List.of("GameInfo.privacyPolicy"), HostCalls.methods(), "calls on the new surface");

            RiddleNative.shutdown();
            Check.equal(null, RiddleNative.runningScreen(), "the screen after shutdown");
            game.tap(680, 48);
            game.backKey();
            RiddleNative.pause();
            RiddleNative.resume();
            RiddleNative.shutdown();
            Check.equal(List.of("GameInfo.privacyPolicy"), HostCalls.methods(), "calls after shutdown");

            // A new activity in the same process brings the game up again from its start.
            game.start();
            game.frames(10);
            Check.equal("SplashScene", RiddleNative.runningScreen(), "the screen after surfaceReady past shutdown");
        }
    }
}
