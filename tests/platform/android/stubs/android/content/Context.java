package android.content;

import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

/** The part of Android's Context the app template uses; the test sets up the device. */
public class Context {
    /** The device as the test sets it up: the app's files directory, its APK assets, its package. */
    public static volatile File testFilesDir;
    public static volatile AssetManager testAssets;
    public static volatile PackageManager testPackages = new PackageManager();
    /** The activities started, as their intents, in order. */
    public static final List<Intent> startedActivities = new ArrayList<>();

    public AssetManager getAssets() {
        return testAssets;
    }

    public File getFilesDir() {
        return testFilesDir;
    }

    public PackageManager getPackageManager() {
        return testPackages;
    }

    public String getPackageName() {
        return "com.riddlewheels.riddle";
    }

    public void startActivity(Intent intent) {
        synchronized (startedActivities) {
            startedActivities.add(intent);
        }
    }
}
