package com.riddlewheels.game;

/** A test host that only records the calls it gets. */
public final class GameInfo {
    private GameInfo() {}

    public static void moreGames() {
        HostCalls.record("GameInfo.moreGames");
    }

    public static void privacyPolicy() {
        HostCalls.record("GameInfo.privacyPolicy");
    }
}
