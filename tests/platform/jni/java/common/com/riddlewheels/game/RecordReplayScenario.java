package com.riddlewheels.game;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;

/**
 * A session on a surface of args width x height, recorded with startRecording, replays in the
 * riddle program's headless runner at the same --screen to the same events (screens, fades,
 * store writes, host calls, each at the same logic step), the same final scene dump and the
 * same store.json. The session has taps, swipes from a margin, a second finger, the back key
 * (once with a touch behind it in the same step), pauses with input waiting, toggleSound, and frames at
 * 37 Hz, 144 Hz and a stall, so that frames run two steps, none, or many. The phone dumps the
 * scene after every frame and the replay at the same steps, so an input the recording drops or
 * writes a step off shows in the first dump after it. Misuse of the two calls is said on the
 * log (the test's EXPECT lines) and changes nothing.
 */
final class RecordReplayScenario implements Scenario {
    // The events that say what the game did, each with its logic step.
    private static final List<String> COMPARED = List.of("transition", "scene", "store", "flush", "dump");

    @Override
    public void onGameLoop(String[] args) throws Exception {
        final int width = Integer.parseInt(args[0]);
        final int height = Integer.parseInt(args[1]);
        final Path work = Files.createTempDirectory("riddle-record");
        Check.isTrue(TestGl.makeContext(width, height), "a GL context on the game-loop thread");
        try (GameDriver game = new GameDriver(width, height)) {
            final Path recording = work.resolve("session.script");
            final Path phoneEvents = work.resolve("phone-events.jsonl");
            misuseBeforeTheGame(game, work);

            RiddleDiagnostics.printEvents(phoneEvents.toString());
            RiddleNative.startRecording(recording.toString());
            RiddleNative.startRecording(work.resolve("second.script").toString());
            RiddleNative.surfaceCreated();
            game.swapAfterEachFrame();
            game.start();
            Check.isTrue(read(recording).contains("--screen " + width + "x" + height),
                    "the recording is on disk from the start, naming the screen:\n" + read(recording));
            play(game);
            final String store = game.storeText();
            Check.isTrue(store.replace(" ", "").contains("\"BestLevel\":2"), "level 1 solved on the phone: " + store);
            Check.isTrue(store.replace(" ", "").contains("\"SoundOn\":0"), "sound off on the phone: " + store);
            // Shutting down while recording writes the recording out whole.
            RiddleNative.shutdown();
            RiddleNative.stopRecording();
            Check.equal(List.of("phone-events.jsonl", "session.script"), namesIn(work), "files of the recording");
            final String script = read(recording);
            Check.isTrue(script.endsWith("# The end of the recording.\n"), "a whole recording:\n" + script);
            for (String command : List.of("down ", "move ", "up ", "key back", "background", "foreground", "sound"))
                Check.isTrue(script.contains("\n" + command), "the recording holds " + command + ":\n" + script);
            Check.equal(store, game.storeText(), "store.json after the recording ended");

            final Path replayData = Files.createDirectories(work.resolve("replay-data"));
            final Path replayScript = work.resolve("replay.script");
            final List<String> phone = Files.readAllLines(phoneEvents, StandardCharsets.UTF_8);
            Files.write(replayScript, withDumps(script, dumpSteps(phone)).getBytes(StandardCharsets.UTF_8));
            final List<String> replayed = replay(replayScript, replayData, width, height);
            sameEvents(compared(phone), compared(replayed));
            Check.equal(HostCalls.methods(), hostCalls(replayed), "host calls, phone and replay");
            Check.equal(store, read(replayData.resolve("store.json")), "store.json, phone and replay");
            System.out.println("recorded " + script.split("\n").length + " lines; " + compared(phone).size()
                    + " events alike; host calls " + HostCalls.methods());
        } finally {
            TestGl.destroyContext();
            try (Stream<Path> files = Files.walk(work)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
    }

    // Each is said on the log and leaves nothing behind.
    private static void misuseBeforeTheGame(GameDriver game, Path work) throws IOException {
        RiddleNative.stopRecording();
        RiddleNative.startRecording(null);
        RiddleNative.startRecording(work.resolve("no such folder").resolve("x.script").toString());
        RiddleNative.startRecording(game.dataDir.resolve("store.json").toString());
        RiddleNative.stopRecording();
        Check.equal(List.of(), namesIn(work), "files after the refused recordings");
        Check.equal(List.of(), namesIn(game.dataDir), "the data directory after the refused recordings");
    }

    private static void play(GameDriver game) {
        // The splash at 12 Hz: five steps a frame.
        game.setFrameRate(12);
        game.framesUntil("MainMenuScene", 100);
        game.setFrameRate(37);
        game.dumpAfterEachFrame();
        game.frames(20);
        // A touch in the margin, then a second finger on Play while the first is held: while
        // recording the game hears one finger, so Play is not pressed.
        final float marginX = game.designArea()[0] / 2;
        RiddleNative.touchBegan(3, marginX, game.screenY(240));
        game.frame();
        RiddleNative.touchBegan(7, game.screenX(360), game.screenY(192));
        game.frame();
        RiddleNative.touchEnded(7, game.screenX(360), game.screenY(192));
        game.frames(3);
        RiddleNative.touchEnded(3, marginX, game.screenY(240));
        game.frames(40);
        Check.equal("MainMenuScene", RiddleNative.runningScreen(), "the screen after a second finger on Play");
        // Play tapped while paused: it waits for the first step after resume.
        RiddleNative.pause();
        RiddleNative.touchBegan(0, game.screenX(360), game.screenY(192));
        RiddleNative.touchEnded(0, game.screenX(360), game.screenY(192));
        game.frames(5);
        RiddleNative.resume();
        game.framesUntil("LevelScene", 60);
        game.frames(10);
        swipe(game, game.width() - 20, game.width() - 20 - 0.4f * game.width());
        game.frames(50);
        swipe(game, 20, 20 + 0.4f * game.width());
        game.frames(50);

        game.tap(200, 360);
        game.framesUntil("Level1", 60);
        // At 144 Hz most frames run no step: taps wait for one, some two to a step.
        game.setFrameRate(144);
        game.frames(8);
        game.tap(320, 96);
        game.tap(370, 96);
        // Back with a wheel's tap behind it before the next step.
        RiddleNative.keyReleased(RiddleNative.KEY_BACK);
        RiddleNative.touchBegan(0, game.screenX(420), game.screenY(96));
        RiddleNative.touchEnded(0, game.screenX(420), game.screenY(96));
        game.frame();
        game.setFrameRate(37);
        game.framesUntil("LevelScene", 60);
        game.frames(6);
        game.tap(200, 360);
        game.framesUntil("Level1", 60);
        spellLevelOneAnswerAWheelAStep(game);
        // A stall of half a second: the steps it calls for, a quarter second at most.
        game.setFrameRate(2);
        game.frame();
        game.setFrameRate(37);
        game.frames(40);
        game.tap(160, 240);
        game.framesUntil("Level2", 60);
        game.frames(5);
        game.backKey();
        game.framesUntil("LevelScene", 60);
        RiddleNative.pause();
        game.frames(3);
        RiddleNative.resume();
        game.frames(10);
        // Sound off between two frames: the script's sound command does it at the same step.
        RiddleNative.toggleSound();
        game.frames(30);
    }

    // Every turn of a wheel tapped before one frame: many taps in one step.
    private static void spellLevelOneAnswerAWheelAStep(GameDriver game) {
        for (int i = 0; i < GameDriver.LEVEL_ONE_ANSWER.length(); i++) {
            final int turns = (GameDriver.LEVEL_ONE_ANSWER.charAt(i) - GameDriver.LEVEL_ONE_START.charAt(i) + 26) % 26;
            final float x = game.screenX(320 + 50 * i), y = game.screenY(96);
            for (int t = 0; t < turns; t++) {
                RiddleNative.touchBegan(0, x, y);
                RiddleNative.touchEnded(0, x, y);
            }
            game.frame();
        }
        game.frames(2);
    }

    // A finger from x0 to x1 across the middle of the surface in four moves, a frame each.
    private static void swipe(GameDriver game, float x0, float x1) {
        final float y = game.screenY(240);
        RiddleNative.touchBegan(0, x0, y);
        game.frame();
        for (int i = 1; i <= 4; i++) {
            RiddleNative.touchMoved(0, x0 + (x1 - x0) * i / 4, y);
            game.frame();
        }
        RiddleNative.touchEnded(0, x1, y);
        game.frame();
    }

    // The logic step of each dump the phone printed.
    private static List<Long> dumpSteps(List<String> events) {
        final List<Long> steps = new ArrayList<>();
        for (String e : events) {
            if (!kind(e).equals("dump")) continue;
            final String lead = "\"frame\":";
            final int at = e.indexOf(lead) + lead.length();
            int end = at;
            while (Character.isDigit(e.charAt(end))) end++;
            steps.add(Long.parseLong(e.substring(at, end)));
        }
        return steps;
    }

    // The script with a dump after the step of each of `steps` (ascending): its frames lines
    // cut where a dump goes. A recording's only commands that run steps are frames and key.
    private static String withDumps(String script, List<Long> steps) {
        final StringBuilder out = new StringBuilder();
        long ran = 0;
        int next = 0;
        for (String line : script.split("\n")) {
            while (next < steps.size() && steps.get(next) <= ran) {
                out.append("dump\n");
                next++;
            }
            if (line.startsWith("frames ")) {
                long left = Long.parseLong(line.substring("frames ".length()).trim());
                while (next < steps.size() && steps.get(next) <= ran + left) {
                    final long part = steps.get(next) - ran;
                    if (part > 0) out.append("frames ").append(part).append('\n');
                    ran += part;
                    left -= part;
                    out.append("dump\n");
                    next++;
                }
                if (left > 0) out.append("frames ").append(left).append('\n');
                ran += left;
                continue;
            }
            out.append(line).append('\n');
            if (line.startsWith("key ")) ran++;
        }
        for (; next < steps.size(); next++) out.append("dump\n");
        return out.toString();
    }

    private static void sameEvents(List<String> phone, List<String> replayed) {
        for (int i = 0; i < Math.min(phone.size(), replayed.size()); i++) {
            if (!phone.get(i).equals(replayed.get(i)))
                throw new AssertionError("event " + i + " of the phone and of the replay differ:\n  phone:  "
                        + phone.get(i) + "\n  replay: " + replayed.get(i));
        }
        Check.equal(phone.size(), replayed.size(), "events of the phone and of the replay");
        Check.isTrue(phone.size() > 500, "events compared: " + phone.size());
    }

    private static List<String> replay(Path script, Path dataDir, int width, int height) throws Exception {
        final String riddle = System.getProperty("riddle.program");
        Check.isTrue(riddle != null && !riddle.isEmpty(), "riddle.program names the riddle program");
        final Process run = new ProcessBuilder(riddle, "--headless", "--assets", GameDriver.assetDir(), "--data-dir",
                dataDir.toString(), "--screen", width + "x" + height, "--script", script.toString())
                .redirectError(ProcessBuilder.Redirect.INHERIT)
                .start();
        final List<String> lines = new ArrayList<>();
        try (java.io.BufferedReader out = run.inputReader(StandardCharsets.UTF_8)) {
            for (String line; (line = out.readLine()) != null;) lines.add(line);
        }
        Check.isTrue(run.waitFor(120, TimeUnit.SECONDS), "the replay ends");
        Check.equal(0, run.exitValue(), "the replay's exit status");
        return lines;
    }

    private static String kind(String event) {
        return event.contains("\"event\":\"") ? field(event, "event") : "";
    }

    private static List<String> compared(List<String> events) {
        final List<String> kept = new ArrayList<>();
        for (String e : events) if (COMPARED.contains(kind(e))) kept.add(e);
        return kept;
    }

    // The replay's host events as the test hosts name their calls: "Class.method".
    private static List<String> hostCalls(List<String> events) {
        final List<String> calls = new ArrayList<>();
        for (String e : events) {
            if (!kind(e).equals("host")) continue;
            calls.add(field(e, "class") + "." + field(e, "method"));
        }
        return calls;
    }

    private static String field(String event, String name) {
        final String lead = "\"" + name + "\":\"";
        final int at = event.indexOf(lead) + lead.length();
        return event.substring(at, event.indexOf('"', at));
    }

    private static List<String> namesIn(Path dir) throws IOException {
        try (Stream<Path> files = Files.list(dir)) {
            return files.map(p -> p.getFileName().toString()).sorted().toList();
        }
    }

    private static String read(Path file) {
        try {
            return new String(Files.readAllBytes(file), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "";
        }
    }
}
