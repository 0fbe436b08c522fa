package com.riddlewheels.game;

import java.util.List;

/**
 * A host whose GameInfo lacks privacyPolicy: the button does nothing, and no exception is
 * left pending, or frame() would throw it here as it returns.
 */
final class MissingMethodScenario implements Scenario {
    @Override
    public void onGameLoop(String[] args) throws Exception {
        try (GameDriver game = new GameDriver(1280, 720)) {
            game.start();
            game.toMainMenu();

            game.tap(680, 48);
            Check.equal(List.of(), HostCalls.methods(), "calls after the privacy button");
            Check.equal("MainMenuScene", RiddleNative.runningScreen(), "the screen after the privacy button");
            game.tap(680, 110.4f);
            Check.equal(List.of("GameInfo.moreGames"), HostCalls.methods(), "calls after more games");
            for (int i = 0; i < 3; i++) game.tap(680, 48);
            game.backKey();
            Check.equal(List.of("GameInfo.moreGames", "AppActivity.closeApp", "AppActivity.showIntestial"),
                    HostCalls.methods(), "calls at the end");
            Check.equal(0, RiddleDiagnostics.liveLocalRefs(), "local references left");
        }
    }
}
