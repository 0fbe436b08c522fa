package com.riddlewheels.game;

import java.util.List;

/**
 * An app whose RiddleNative lacks a native the library binds: loading fails with a Java
 * error the app can catch, the game never starts, and nothing crashes.
 */
final class StaleNativeClassScenario implements Scenario {
    @Override
    public void load() throws Exception {
        try {
            Scenario.super.load();
            throw new AssertionError("a stale RiddleNative loaded the library");
        } catch (UnsatisfiedLinkError expected) {
            // JNI_OnLoad refused the class
        }
        try {
            Scenario.super.load();
            throw new AssertionError("a RiddleNative that failed to load became usable");
        } catch (NoClassDefFoundError expected) {
            // the VM does not initialise a class twice
        }
    }

    @Override
    public void onGameLoop(String[] args) {
        Check.equal(List.of(), HostCalls.methods(), "host calls");
    }
}
