package android.util;

/** Log lines on standard error in logcat's brief form, "I/tag: text". */
public final class Log {
    private Log() {}

    private static int write(char priority, String tag, String text) {
        System.err.println(priority + "/" + tag + ": " + text);
        return 0;
    }

    public static int i(String tag, String text) {
        return write('I', tag, text);
    }

    public static int w(String tag, String text) {
        return write('W', tag, text);
    }

    public static int e(String tag, String text) {
        return write('E', tag, text);
    }
}
