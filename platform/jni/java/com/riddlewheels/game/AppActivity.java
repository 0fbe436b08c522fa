package com.riddlewheels.game;

import java.util.concurrent.Executor;

/**
 * The activity calls the game makes. The game calls these on its game-loop thread, never
 * on the UI thread, so each one hands its work to the UI thread: a phone shows
 * advertisements and finishes activities only there.
 */
public final class AppActivity {
    /** What the app's activity fills in when it starts. */
    public interface Screen {
        /** Runs work on the UI thread, as an activity's runOnUiThread does. */
        Executor uiThread();

        void showInterstitialAd();

        void finishActivity();
    }

    private static volatile Screen screen;

    private AppActivity() {}

    /** Called by the activity once it exists; calls made before that do nothing. */
    public static void install(Screen activityScreen) {
        screen = activityScreen;
    }

    /** Called as a level is solved and as the player leaves: an interstitial advertisement. */
    public static void showIntestial() {
        final Screen s = screen;
        if (s != null) s.uiThread().execute(s::showInterstitialAd);
    }

    /** Called on the back key on the main menu. */
    public static void closeApp() {
        final Screen s = screen;
        if (s != null) s.uiThread().execute(s::finishActivity);
    }
}
