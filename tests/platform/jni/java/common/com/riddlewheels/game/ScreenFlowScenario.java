package com.riddlewheels.game;

import java.util.List;
import java.util.Set;

/** Splash to main menu, and the main menu's three host calls, on a surface of any shape. */
final class ScreenFlowScenario implements Scenario {
    @Override
    public void onGameLoop(String[] args) throws Exception {
        try (GameDriver game = new GameDriver(Integer.parseInt(args[0]), Integer.parseInt(args[1]))) {
            game.start();
            game.toMainMenu();

            game.tap(400, 460);
            Check.equal(List.of(), HostCalls.methods(), "calls after a tap beside the buttons");
            game.tap(680, 110.4f);
            Check.equal(List.of("GameInfo.moreGames"), HostCalls.methods(), "calls after the more games button");
            game.tap(680, 48);
            Check.equal(List.of("GameInfo.moreGames", "GameInfo.privacyPolicy"), HostCalls.methods(),
                    "calls after the privacy button");
            game.backKey();
            Check.equal(List.of("GameInfo.moreGames", "GameInfo.privacyPolicy", "AppActivity.closeApp",
                    "AppActivity.showIntestial"), HostCalls.methods(), "calls after the back key");
            Check.equal(Set.of(ScenarioMain.GAME_LOOP_THREAD), HostCalls.threads(), "the threads of the calls");
            Check.equal("MainMenuScene", RiddleNative.runningScreen(), "the screen at the end");
            Check.equal(0, RiddleDiagnostics.liveLocalRefs(), "local references left");
        }
    }
}
