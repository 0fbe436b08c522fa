package com.riddlewheels.game;

import java.util.concurrent.Executor;

/**
 * The page calls the game makes from its main menu. They arrive on the game-loop thread, so
 * each one hands its work to the UI thread, where a phone opens pages.
 */
public final class GameInfo {
    /** What the app fills in: where its pages open, and its UI thread. */
    public interface Pages {
        /** Runs work on the UI thread, as an activity's runOnUiThread does. */
        Executor uiThread();

        void openMoreGames();

        void openPrivacyPolicy();
    }

    private static volatile Pages pages;

    private GameInfo() {}

    /** Called by the app at start; calls made before that do nothing. */
    public static void install(Pages appPages) {
        pages = appPages;
    }

    /** The "more games" button: the publisher's page of games. */
    public static void moreGames() {
        final Pages p = pages;
        if (p != null) p.uiThread().execute(p::openMoreGames);
    }

    /** The privacy button: the privacy policy page. */
    public static void privacyPolicy() {
        final Pages p = pages;
        if (p != null) p.uiThread().execute(p::openPrivacyPolicy);
    }
}
