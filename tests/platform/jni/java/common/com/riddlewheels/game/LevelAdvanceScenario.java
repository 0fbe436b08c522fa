package com.riddlewheels.game;

import java.util.List;
import java.util.regex.Pattern;

/** Level 1 solved: one advertisement, the progress saved, and level 2 opens. */
final class LevelAdvanceScenario implements Scenario {
    static final Pattern BEST_LEVEL_2 = Pattern.compile("\"BestLevel\"\\s*:\\s*2\\b");

    @Override
    public void onGameLoop(String[] args) throws Exception {
        try (GameDriver game = new GameDriver(Integer.parseInt(args[0]), Integer.parseInt(args[1]))) {
            game.start();
            game.toMainMenu();
            game.toLevelOne();

            game.tap(160, 240);
            game.frames(2);
            Check.equal(List.of(), HostCalls.methods(), "calls after a tap on the closed door");
            Check.equal("Level1", RiddleNative.runningScreen(), "the screen after a tap on the closed door");
            Check.isTrue(!BEST_LEVEL_2.matcher(game.storeText()).find(), "no progress saved before solving");

            game.spellLevelOneAnswer();
            Check.equal(List.of(), HostCalls.methods(), "calls while turning the wheels");
            game.tap(160, 240);
            Check.equal(List.of("AppActivity.showIntestial"), HostCalls.methods(), "calls after the solved tap");
            Check.isTrue(BEST_LEVEL_2.matcher(game.storeText()).find(), "store.json holds BestLevel 2: "
                    + game.storeText());
            game.expectScreenAfter("Level2", GameDriver.SCREEN_FADE_FRAMES);
            Check.equal(List.of("AppActivity.showIntestial"), HostCalls.methods(), "calls once level 2 runs");
        }
    }
}
