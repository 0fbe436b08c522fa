package com.riddlewheels.game;

import java.util.Arrays;
import java.util.Map;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Supplier;

/** Loads the library on this thread and runs a scenario's game on a thread of its own. */
public final class ScenarioMain {
    static final String GAME_LOOP_THREAD = "game-loop";

    private static final Map<String, Supplier<Scenario>> SCENARIOS = Map.ofEntries(
            Map.entry("load", LoadScenario::new),
            Map.entry("screen-flow", ScreenFlowScenario::new),
            Map.entry("level-advance", LevelAdvanceScenario::new),
            Map.entry("missing-method", MissingMethodScenario::new),
            Map.entry("missing-class", MissingClassScenario::new),
            Map.entry("throwing-host", ThrowingHostScenario::new),
            Map.entry("long-run", LongRunScenario::new),
            Map.entry("native-thread", NativeThreadScenario::new),
            Map.entry("lifecycle", LifecycleScenario::new),
            Map.entry("bad-start", BadStartScenario::new),
            Map.entry("stale-native-class", StaleNativeClassScenario::new),
            Map.entry("frame-rate", FrameRateScenario::new),
            Map.entry("misuse", MisuseScenario::new),
            Map.entry("gl-draw", GlDrawScenario::new),
            Map.entry("gl-art-set", GlArtSetScenario::new),
            Map.entry("gl-fit", GlFitScenario::new),
            Map.entry("gl-soak", GlSoakScenario::new),
            Map.entry("first-frame", FirstFrameScenario::new),
            Map.entry("audio", AudioScenario::new),
            Map.entry("record-replay", RecordReplayScenario::new));

    private ScenarioMain() {}

    public static void run(String[] args) throws Throwable {
        final Supplier<Scenario> make = SCENARIOS.get(args[0]);
        if (make == null) throw new IllegalArgumentException("no scenario " + args[0]);
        final Scenario scenario = make.get();
        scenario.load();
        scenario.onLoadingThread();
        final String[] rest = Arrays.copyOfRange(args, 1, args.length);
        final AtomicReference<Throwable> failure = new AtomicReference<>();
        final Thread loop = new Thread(() -> {
            try {
                scenario.onGameLoop(rest);
            } catch (Throwable t) {
                failure.set(t);
            }
        }, GAME_LOOP_THREAD);
        loop.start();
        loop.join();
        if (failure.get() != null) throw failure.get();
    }
}
