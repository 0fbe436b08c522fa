package com.riddlewheels.game;

/** An older host that never had a privacy page. */
public final class GameInfo {
    private GameInfo() {}

    public static void moreGames() {
        HostCalls.record("GameInfo.moreGames");
    }
}
