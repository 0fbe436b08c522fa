package harness;

import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

/**
 * Starts a JNI scenario with the game's classes in a class loader of their own, as on a
 * phone, where the app's classes are not the system class loader's: FindClass from a
 * natively created thread cannot see them there either.
 *
 * <p>Arguments: the class path of the game side, the scenario, and its arguments.
 */
public final class Launcher {
    private Launcher() {}

    public static void main(String[] args) throws Exception {
        final String[] entries = args[0].split(File.pathSeparator);
        final URL[] urls = new URL[entries.length];
        for (int i = 0; i < entries.length; i++) urls[i] = new File(entries[i]).toURI().toURL();
        final ClassLoader game = new URLClassLoader("game", urls, Launcher.class.getClassLoader());
        final String[] scenarioArgs = Arrays.copyOfRange(args, 1, args.length);
        try {
            Class.forName("com.riddlewheels.game.ScenarioMain", true, game)
                    .getMethod("run", String[].class)
                    .invoke(null, (Object) scenarioArgs);
        } catch (InvocationTargetException e) {
            System.out.println("FAIL " + args[1]);
            e.getCause().printStackTrace(System.out);
            System.out.flush();
            System.exit(1);
        }
        System.out.println("PASS " + args[1]);
        System.out.flush();
        System.exit(0);
    }
}
