package com.riddlewheels.game;

import java.util.Set;

/**
 * Host calls from threads the VM did not start: each is attached once, finds the host's
 * classes through the cached class loader, and is detached as it ends.
 */
final class NativeThreadScenario implements Scenario {
    static final String ATTACHED_THREAD = "riddle-native";
    static final int CALLS = 2000;

    @Override
    public void onLoadingThread() {
        // Otherwise a plain FindClass on the native thread would pass the test as well.
        try {
            ClassLoader.getSystemClassLoader().loadClass("com.riddlewheels.game.GameInfo");
            throw new AssertionError("the host classes must not be on the system class path");
        } catch (ClassNotFoundException expected) {
            // the host classes are only the game loader's, as an app's are on a phone
        }
    }

    @Override
    public void onGameLoop(String[] args) throws Exception {
        Check.equal(-1, RiddleDiagnostics.runOnNativeThread("GameInfo", "moreGames", 1), "calls before the engine");
        try (GameDriver game = new GameDriver(1280, 720)) {
            game.start();
            game.frames(1);

            Check.equal(CALLS, RiddleDiagnostics.runOnNativeThread("GameInfo", "moreGames", CALLS), "calls found");
            Check.equal(CALLS, HostCalls.count("GameInfo.moreGames"), "more games calls");
            Check.equal(Set.of(ATTACHED_THREAD), HostCalls.threads(), "the threads of the calls");
            expectAttachedAndDetached(1);
            Check.equal(0, RiddleDiagnostics.liveLocalRefs(), "local references left");

            Check.equal(5, RiddleDiagnostics.runOnNativeThread("AppActivity", "closeApp", 5), "closeApp calls found");
            expectAttachedAndDetached(2);
            Check.equal(0, RiddleDiagnostics.runOnNativeThread("NoSuchHost", "moreGames", 3), "a missing class");
            Check.equal(0, RiddleDiagnostics.runOnNativeThread("GameInfo", "noSuchMethod", 3), "a missing method");
            expectAttachedAndDetached(4);
            Check.equal(0, RiddleDiagnostics.liveLocalRefs(), "local references left after failed lookups");

            game.frames(1);
            Check.equal("SplashScene", RiddleNative.runningScreen(), "the game after the native threads");
        }
    }

    private static void expectAttachedAndDetached(int threads) {
        Check.equal(threads, RiddleDiagnostics.attachCount(), "threads attached");
        Check.equal(threads, RiddleDiagnostics.detachCount(), "threads detached");
        for (Thread t : Thread.getAllStackTraces().keySet())
            Check.isTrue(!t.getName().equals(ATTACHED_THREAD), "a native thread still known to the VM");
    }
}
