package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.util.Arrays;

/**
 * An APK's assets, read from a folder: the folder's contents appear under `prefix`. The test
 * can make it fail after some files, as a copy cut short would.
 */
public class AssetManager {
    private final String prefix;
    private final File folder;
    private int opens;
    private int failAfterOpens = -1;

    public AssetManager(String prefix, File folder) {
        this.prefix = prefix;
        this.folder = folder;
    }

    public String[] list(String path) throws IOException {
        if (path.isEmpty()) return new String[] {prefix};
        final String[] names = fileOf(path).list();
        if (names == null) return new String[0];
        Arrays.sort(names);
        return names;
    }

    public InputStream open(String path) throws IOException {
        if (failAfterOpens >= 0 && opens >= failAfterOpens) throw new IOException("no space left on device");
        opens++;
        return new FileInputStream(fileOf(path));
    }

    /** Files opened so far. */
    public int opens() {
        return opens;
    }

    /** From now on, opening a file fails once `n` more have been opened; -1 never. */
    public void failAfter(int n) {
        failAfterOpens = n < 0 ? -1 : opens + n;
    }

    private File fileOf(String path) throws FileNotFoundException {
        if (path.equals(prefix)) return folder;
        if (!path.startsWith(prefix + "/")) throw new FileNotFoundException(path);
        return new File(folder, path.substring(prefix.length() + 1));
    }
}
