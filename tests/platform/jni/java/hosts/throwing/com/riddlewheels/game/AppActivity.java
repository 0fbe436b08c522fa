package com.riddlewheels.game;

/** A host whose activity calls fail after they are recorded, as a broken ad library would. */
public final class AppActivity {
    private AppActivity() {}

    public static void showIntestial() {
        HostCalls.record("AppActivity.showIntestial");
        throw new IllegalStateException("no advertisement loaded");
    }

    public static void closeApp() {
        HostCalls.record("AppActivity.closeApp");
        throw new IllegalStateException("activity already finishing");
    }
}
