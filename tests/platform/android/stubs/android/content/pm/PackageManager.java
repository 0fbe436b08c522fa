package android.content.pm;

/** Answers for the one package installed, whose version the test sets. */
public class PackageManager {
    public static class NameNotFoundException extends Exception {
        private static final long serialVersionUID = 1L;
    }

    public volatile int testVersionCode = 1;
    public volatile long testUpdateTime = 1000;

    public PackageInfo getPackageInfo(String packageName, int flags) throws NameNotFoundException {
        if (!packageName.equals("com.riddlewheels.riddle")) throw new NameNotFoundException();
        final PackageInfo info = new PackageInfo();
        info.versionCode = testVersionCode;
        info.lastUpdateTime = testUpdateTime;
        return info;
    }
}
