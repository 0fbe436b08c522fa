package com.riddlewheels.game;

import java.util.Arrays;
import java.util.Map;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Supplier;

/** Loads the library on this thread and runs a scenario's game on a thread of its own. */
public final class ScenarioMain {
    static final String GAME_LOOP_THREAD = "game-loop";

    private static final Map<String, Supplier<Scenario>> SCENARIOS = Map.of(
            "load", LoadScenario::new,
            "screen-flow", ScreenFlowScenario::new,
            "level-advance", LevelAdvanceScenario::new,
            "missing-method", MissingMethodScenario::new,
            "missing-class", MissingClassScenario::new,
            "throwing-host", ThrowingHostScenario::new,
            "long-run", LongRunScenario::new,
            "native-thread", NativeThreadScenario::new,
            "lifecycle", LifecycleScenario::new,
            "stale-native-class", StaleNativeClassScenario::new);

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
