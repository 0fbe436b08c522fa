package com.riddlewheels.game;

import java.util.List;

/**
 * On a surface of another shape than the design (args: width height) the library keeps the
 * design's shape: the margins hold art, touches land where things are drawn (Play, level 1's
 * button, the wheels), a touch in a margin does nothing, and a swipe on the level select that
 * starts 20 surface pixels from the edge turns the page.
 */
final class GlFitScenario implements Scenario {
    @Override
    public void onGameLoop(String[] args) throws Exception {
        final int width = Integer.parseInt(args[0]);
        final int height = Integer.parseInt(args[1]);
        Check.isTrue(TestGl.makeContext(width, height), "a GL context on the game-loop thread");
        try (GameDriver game = new GameDriver(width, height)) {
            game.swapAfterEachFrame();
            RiddleNative.surfaceCreated();
            game.start();
            game.toMainMenu();
            game.frames(30);
            final float[] area = game.designArea();
            Check.isTrue(area[0] > 0 || area[1] > 0, "margins on a " + width + " x " + height + " surface");
            checkMarginsHoldArt(game, area);

            // Level with Play, halfway into the margin before the design area.
            touchAt(game, area[0] > 0 ? area[0] / 2 : game.screenX(360), area[0] > 0 ? game.screenY(192) : area[1] / 2);
            game.frames(70);
            Check.equal("MainMenuScene", RiddleNative.runningScreen(), "the screen after a touch in the margin");
            Check.equal(List.of(), HostCalls.methods(), "host calls after a touch in the margin");

            game.tap(360, 192);
            game.expectScreenAfter("LevelScene", GameDriver.SCREEN_FADE_FRAMES);
            game.frames(10);
            Check.isTrue(isOrange(cellOne(game)), "level 1's button shows on the first page");
            final float y = game.screenY(240);
            swipe(game, width - 20, y, width - 20 - 0.4f * width, y);
            game.frames(80);
            Check.isTrue(!isOrange(cellOne(game)), "the second page, after a swipe from 20 pixels off the edge");
            swipe(game, 20, y, 20 + 0.4f * width, y);
            game.frames(80);
            Check.isTrue(isOrange(cellOne(game)), "the first page again, after a swipe from the other edge");

            game.tap(200, 360);
            game.expectScreenAfter("Level1", GameDriver.SCREEN_FADE_FRAMES);
            game.spellLevelOneAnswer();
            game.tap(160, 240);
            Check.equal(List.of("AppActivity.showIntestial"), HostCalls.methods(), "calls once the wheels spell the answer");
            game.expectScreenAfter("Level2", GameDriver.SCREEN_FADE_FRAMES);
            Check.equal(0, TestGl.glError(), "GL errors");
        } finally {
            TestGl.destroyContext();
        }
    }

    private static void touchAt(GameDriver game, float x, float y) {
        RiddleNative.touchBegan(0, x, y);
        RiddleNative.touchEnded(0, x, y);
        game.frame();
    }

    private static void swipe(GameDriver game, float x0, float y0, float x1, float y1) {
        RiddleNative.touchBegan(0, x0, y0);
        game.frame();
        for (int i = 1; i <= 4; i++) {
            RiddleNative.touchMoved(0, x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
            game.frame();
        }
        RiddleNative.touchEnded(0, x1, y1);
        game.frame();
    }

    // The middle of level 1's cell, a little above its number plate: orange when open.
    private static int cellOne(GameDriver game) {
        return TestGl.pixel(Math.round(game.screenX(200 - 40)), Math.round(game.screenY(360)));
    }

    private static boolean isOrange(int rgb) {
        final int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        return r > 200 && g > 90 && g < 200 && b < 100;
    }

    // Each margin shows many colours over a band 10 to 70 pixels from the design area: art
    // that goes on from the background, not one flat fill.
    private static void checkMarginsHoldArt(GameDriver game, float[] area) {
        final boolean side = area[0] > 0;
        final int steps = 24;
        for (int margin = 0; margin < 2; margin++) {
            final java.util.Set<Integer> colours = new java.util.HashSet<>();
            for (int depth = 10; depth <= 70; depth += 6) {
                for (int i = 0; i < steps; i++) {
                    final float t = (i + 0.5f) / steps;
                    final float across = margin == 0 ? (side ? area[0] : area[1]) - depth
                                                     : (side ? area[0] + area[2] : area[1] + area[3]) + depth;
                    final int x = Math.round(side ? across : area[0] + t * area[2]);
                    final int y = Math.round(side ? area[1] + t * area[3] : across);
                    final int rgb = TestGl.pixel(x, y);
                    Check.isTrue(rgb != 0, "a black margin pixel at " + x + ", " + y);
                    colours.add(rgb);
                }
            }
            Check.isTrue(colours.size() > 20, "margin " + margin + " holds art: " + colours.size() + " colours");
        }
    }
}
