package com.riddlewheels.game;

import java.util.List;

/**
 * A host whose AppActivity methods throw: each throw is cleared and counts as a call that
 * returned, so the back key still reaches showIntestial and a solved level still advances.
 */
final class ThrowingHostScenario implements Scenario {
    @Override
    public void onGameLoop(String[] args) throws Exception {
        try (GameDriver game = new GameDriver(1280, 720)) {
            game.start();
            game.toMainMenu();

            game.backKey();
            Check.equal(List.of("AppActivity.closeApp", "AppActivity.showIntestial"), HostCalls.methods(),
                    "calls after the back key");
            game.tap(680, 110.4f);
            Check.equal(1, HostCalls.count("GameInfo.moreGames"), "more games calls after the throws");

            game.toLevelOne();
            game.spellLevelOneAnswer();
            game.tap(160, 240);
            Check.equal(2, HostCalls.count("AppActivity.showIntestial"), "advertisements asked for");
            game.expectScreenAfter("Level2", GameDriver.SCREEN_FADE_FRAMES);
            Check.isTrue(LevelAdvanceScenario.BEST_LEVEL_2.matcher(game.storeText()).find(),
                    "store.json holds BestLevel 2: " + game.storeText());
            Check.equal(0, RiddleDiagnostics.liveLocalRefs(), "local references left");
        }
    }
}
