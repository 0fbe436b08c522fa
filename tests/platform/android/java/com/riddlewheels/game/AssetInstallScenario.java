package com.riddlewheels.game;

import android.content.res.AssetManager;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/**
 * The art is copied out of the APK once per app version: fresh, left alone on the next start,
 * copied anew (and nothing of the old copy kept) for a new version, and an interrupted copy
 * leaves the complete one in place and is made again on the next start.
 */
final class AssetInstallScenario implements ScenarioMain.Scenario {
    @Override
    public void run() throws Exception {
        final Path art = Path.of(TestDevice.assetDir());
        final Path filesDir = Files.createTempDirectory("riddle-template-files");
        final AssetManager apk = new AssetManager(AssetInstaller.FOLDER, art.toFile());
        final ApkAssets source = new ApkAssets(apk);
        final List<String> expected = relativeFiles(art);
        Check.isTrue(expected.size() > 50, "the art has its pictures");

        final File installed = AssetInstaller.install(source, filesDir.toFile(), "1-100");
        Check.equal(filesDir.resolve(AssetInstaller.FOLDER).toFile(), installed, "where the art goes");
        expectCopyOf(art, installed.toPath(), expected, "1-100");
        Check.equal(expected.size(), apk.opens(), "files read from the APK on the first start");

        AssetInstaller.install(source, filesDir.toFile(), "1-100");
        Check.equal(expected.size(), apk.opens(), "files read again by a second start of the same version");

        // A new version: nothing of the old copy survives, not even a file the new one lacks.
        Files.writeString(installed.toPath().resolve("Image/left-over.png"), "old");
        AssetInstaller.install(source, filesDir.toFile(), "2-200");
        expectCopyOf(art, installed.toPath(), expected, "2-200");

        // Cut short: the previous copy stays whole and in use until the new one is complete.
        apk.failAfter(expected.size() / 2);
        try {
            AssetInstaller.install(source, filesDir.toFile(), "3-300");
            throw new AssertionError("the interrupted copy reported success");
        } catch (IOException e) {
            Check.isTrue(e.getMessage().contains("no space left"), "the copy's failure: " + e.getMessage());
        }
        expectCopyOf(art, installed.toPath(), expected, "2-200");
        apk.failAfter(-1);
        AssetInstaller.install(source, filesDir.toFile(), "3-300");
        expectCopyOf(art, installed.toPath(), expected, "3-300");
        Check.equal(List.of(AssetInstaller.FOLDER), Arrays.asList(filesDir.toFile().list()),
                "what the files directory holds after the copy made anew");
        deleteTree(filesDir);
    }

    static List<String> relativeFiles(Path root) throws IOException {
        try (Stream<Path> files = Files.walk(root)) {
            return files.filter(Files::isRegularFile)
                    .map(p -> root.relativize(p).toString())
                    .filter(name -> !name.equals(AssetInstaller.STAMP))
                    .sorted()
                    .collect(Collectors.toList());
        }
    }

    private static void expectCopyOf(Path art, Path copy, List<String> expected, String version) throws IOException {
        Check.equal(version, AssetInstaller.installedVersion(copy.toFile()), "the version installed");
        Check.equal(expected, relativeFiles(copy), "the files of the copy");
        for (String name : expected) {
            if (!Arrays.equals(Files.readAllBytes(art.resolve(name)), Files.readAllBytes(copy.resolve(name))))
                throw new AssertionError(name + " differs from the APK's");
        }
    }

    static void deleteTree(Path root) throws IOException {
        try (Stream<Path> files = Files.walk(root)) {
            files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }
}
