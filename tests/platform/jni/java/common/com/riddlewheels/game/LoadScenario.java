package com.riddlewheels.game;

import java.util.List;

/** Loading the library starts the game once; calls before the surface exists do nothing. */
final class LoadScenario implements Scenario {
    @Override
    public void onLoadingThread() {
        // A second load of a loaded library is the VM's no-op: no second start hook.
        System.loadLibrary("riddle");
        Check.equal(null, RiddleNative.runningScreen(), "the screen before surfaceReady");
    }

    @Override
    public void onGameLoop(String[] args) throws Exception {
        try (GameDriver game = new GameDriver(1280, 720)) {
            RiddleNative.frame();
            RiddleNative.touchBegan(0, 100, 100);
            RiddleNative.touchEnded(0, 100, 100);
            RiddleNative.keyReleased(RiddleNative.KEY_BACK);
            RiddleNative.pause();
            RiddleNative.resume();
            RiddleNative.shutdown();
            RiddleNative.frame();
            Check.equal(null, RiddleNative.runningScreen(), "the screen before surfaceReady");
            Check.equal(List.of(), HostCalls.methods(), "host calls before surfaceReady");

            game.start();
            Check.equal("SplashScene", RiddleNative.runningScreen(), "the first screen");
            game.frames(10);
            Check.equal("SplashScene", RiddleNative.runningScreen(), "the screen after 10 frames");
        }
    }
}
