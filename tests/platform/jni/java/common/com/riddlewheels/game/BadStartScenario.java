package com.riddlewheels.game;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.stream.Stream;

/**
 * A surface made over assets or a data directory the game cannot use leaves it not started,
 * with one log line saying why; the same host then starts it over good ones.
 */
final class BadStartScenario implements Scenario {
    private static Path copyOfAssets(Path to) throws IOException {
        final Path from = Path.of(GameDriver.assetDir());
        try (Stream<Path> files = Files.walk(from)) {
            for (Path file : (Iterable<Path>) files::iterator) {
                final Path target = to.resolve(from.relativize(file).toString());
                if (Files.isDirectory(file)) Files.createDirectories(target);
                else Files.copy(file, target);
            }
        }
        return to;
    }

    /** Points every character map record of the font at `file` past the end of the file. */
    private static void sendCharacterMapsOutside(Path file) throws IOException {
        final java.nio.ByteBuffer font = java.nio.ByteBuffer.wrap(Files.readAllBytes(file));
        for (int i = 0; i < font.getShort(4); ++i) {
            final int entry = 12 + 16 * i;
            if (font.getInt(entry) != 0x636d6170) continue; // 'cmap'
            final int cmap = font.getInt(entry + 8);
            for (int r = 0; r < font.getShort(cmap + 2); ++r) font.putInt(cmap + 4 + 8 * r + 4, 0xFFFFFF00);
        }
        Files.write(file, font.array());
    }

    private static void expectNotStarted(String assetDir, String dataDir, String what) {
        RiddleNative.surfaceReady(1280, 720, assetDir, dataDir);
        RiddleNative.frame();
        RiddleNative.touchBegan(0, 100, 100);
        RiddleNative.touchEnded(0, 100, 100);
        // The splash runs while the rest of the files are checked; the library takes the
        // check's verdict within its first dozen frames.
        for (int i = 0; i < 20 && RiddleNative.frame(); ++i) {}
        Check.equal(null, RiddleNative.runningScreen(), "the screen after a start over " + what);
        Check.equal(0, HostCalls.methods().size(), "host calls after a start over " + what);
    }

    @Override
    public void onGameLoop(String[] args) throws Exception {
        try (GameDriver game = new GameDriver(1280, 720)) {
            final Path scratch = Files.createTempDirectory("riddle-jni-bad");
            final Path plainFile = Files.writeString(scratch.resolve("plain.txt"), "x");
            final Path damaged = copyOfAssets(scratch.resolve("damaged"));
            final Path play = damaged.resolve("Image/play1.png");
            Files.write(play, java.util.Arrays.copyOf(Files.readAllBytes(play), 60));
            final Path damagedFont = copyOfAssets(scratch.resolve("damaged-font"));
            sendCharacterMapsOutside(damagedFont.resolve("arial.ttf"));
            final String data = game.dataDir.toString();

            expectNotStarted(plainFile.toString(), data, "a file as asset directory");
            expectNotStarted(damaged.toString(), data, "a damaged picture");
            expectNotStarted(damagedFont.toString(), data, "a damaged font");
            expectNotStarted(GameDriver.assetDir(), null, "no data directory");
            expectNotStarted(GameDriver.assetDir(), plainFile.resolve("data").toString(), "a data directory under a file");

            game.start();
            Check.equal("SplashScene", RiddleNative.runningScreen(), "the screen over good assets");
            game.frames(5);
        }
    }
}
