package com.riddlewheels.game;

/** A test host that only records the calls it gets. */
public final class AppActivity {
    private AppActivity() {}

    public static void showIntestial() {
        HostCalls.record("AppActivity.showIntestial");
    }

    public static void closeApp() {
        HostCalls.record("AppActivity.closeApp");
    }
}
