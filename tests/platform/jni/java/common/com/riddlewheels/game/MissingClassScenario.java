package com.riddlewheels.game;

import java.util.List;

/** A host with no GameInfo class at all: its buttons do nothing and the game goes on. */
final class MissingClassScenario implements Scenario {
    @Override
    public void onGameLoop(String[] args) throws Exception {
        try (GameDriver game = new GameDriver(1280, 720)) {
            game.start();
            game.toMainMenu();

            game.tap(680, 110.4f);
            game.tap(680, 48);
            Check.equal(List.of(), HostCalls.methods(), "calls after the GameInfo buttons");
            game.backKey();
            Check.equal(List.of("AppActivity.closeApp", "AppActivity.showIntestial"), HostCalls.methods(),
                    "calls after the back key");
            game.toLevelOne();
            Check.equal(0, RiddleDiagnostics.liveLocalRefs(), "local references left");
        }
    }
}
