package com.riddlewheels.game;

import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * frame() draws into the framebuffer of the GL context current on the game-loop thread
 * (args: width height, then "loss" to drop the context after the menu, "stretch" for the
 * library's exact fit): after the splash and on level 1 the framebuffer shows the software
 * frame of the same moment, stretched over a surface of any size; after a lost context and surfaceCreated() the menu
 * draws the same again and level 1 still matches, with no GL error.
 */
final class GlDrawScenario implements Scenario {
    // As the reference script: the menu settled, then into level 1 and its fade done.
    static final int MENU_FRAMES = 288;
    static final int FADE_FRAMES = 90;

    @Override
    public void onGameLoop(String[] args) throws Exception {
        final int width = Integer.parseInt(args[0]);
        final int height = Integer.parseInt(args[1]);
        final java.util.List<String> flags = java.util.Arrays.asList(args).subList(2, args.length);
        final boolean loseContext = flags.contains("loss");
        Check.isTrue(TestGl.makeContext(width, height), "a GL context on the game-loop thread");
        try (GameDriver game = new GameDriver(width, height)) {
            game.swapAfterEachFrame();
            if (flags.contains("stretch")) game.setFitStretch(true);
            RiddleNative.surfaceCreated();
            game.start();
            game.frames(MENU_FRAMES);
            expectPicture("menu.png");
            if (loseContext) {
                TestGl.destroyContext();
                Check.isTrue(TestGl.makeContext(width, height), "a new GL context");
                Check.equal(0, TestGl.liveTextureNames(4096), "textures in the new context before surfaceCreated");
                RiddleNative.surfaceCreated();
                Check.equal(0, RiddleDiagnostics.liveTextures(), "textures kept from the lost context");
                game.frame();
                Check.isTrue(RiddleDiagnostics.liveTextures() > 0, "textures made again");
                Check.equal(RiddleDiagnostics.liveTextures() + 1, TestGl.liveTextureNames(4096),
                        "textures in the new context: the pictures' and the fade's");
                // The pictures let their pixels go once uploaded: they are decoded again, the same.
                expectPicture("menu.png");
            }
            game.tap(360, 192);
            game.frames(FADE_FRAMES);
            game.tap(200, 360);
            game.frames(FADE_FRAMES);
            Check.equal("Level1", RiddleNative.runningScreen(), "the screen");
            expectPicture("level1.png");
        } finally {
            TestGl.destroyContext();
        }
    }

    private static void expectPicture(String name) {
        final Path reference = Paths.get(System.getProperty("riddle.references"), name);
        Check.equal("", TestGl.compareWithPicture(reference.toString()), "the framebuffer against " + name);
        Check.equal(0, TestGl.glError(), "GL errors");
    }
}
