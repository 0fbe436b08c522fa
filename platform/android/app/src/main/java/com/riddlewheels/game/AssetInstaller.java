package com.riddlewheels.game;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * The library reads its art from a real directory, and APK assets are not one: this copies
 * them into the files directory once per app version. The copy is made in a folder of its
 * own and renamed into place only when complete, with the version written last, so a copy
 * cut short (the app killed, the storage full) is made again on the next start.
 */
final class AssetInstaller {
    /** Where the art is read from: the APK's assets on a phone. */
    interface Source {
        /** The names in `dir` ("" is the top); none for a file. */
        String[] list(String dir) throws IOException;

        InputStream open(String path) throws IOException;
    }

    /** The folder of the APK's assets that holds the game's art, and its copy's name. */
    static final String FOLDER = "riddle";
    static final String STAMP = ".version";

    private AssetInstaller() {}

    /** The directory holding the art of `version`, copied from `source` unless already there. */
    static File install(Source source, File filesDir, String version) throws IOException {
        final File target = new File(filesDir, FOLDER);
        if (version.equals(installedVersion(target))) return target;
        final File partial = new File(filesDir, FOLDER + ".partial");
        deleteTree(partial);
        copyTree(source, FOLDER, partial);
        Files.write(new File(partial, STAMP).toPath(), version.getBytes(StandardCharsets.UTF_8));
        deleteTree(target);
        if (!partial.renameTo(target)) throw new IOException("cannot rename " + partial + " to " + target);
        return target;
    }

    /** The version whose copy is complete in `dir`, or null. */
    static String installedVersion(File dir) {
        try {
            return new String(Files.readAllBytes(new File(dir, STAMP).toPath()), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return null;
        }
    }

    private static void copyTree(Source source, String path, File to) throws IOException {
        final String[] names = source.list(path);
        if (names.length == 0) {
            copyFile(source, path, to);
            return;
        }
        if (!to.mkdirs() && !to.isDirectory()) throw new IOException("cannot make " + to);
        for (String name : names) copyTree(source, path + "/" + name, new File(to, name));
    }

    private static void copyFile(Source source, String path, File to) throws IOException {
        try (InputStream in = source.open(path); OutputStream out = new FileOutputStream(to)) {
            final byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
        }
    }

    private static void deleteTree(File file) throws IOException {
        final File[] children = file.listFiles();
        if (children != null) for (File child : children) deleteTree(child);
        if (file.exists() && !file.delete()) throw new IOException("cannot delete " + file);
    }
}
