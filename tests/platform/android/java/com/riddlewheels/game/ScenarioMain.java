package com.riddlewheels.game;

import java.util.Map;

/** The app template's tests on the JVM: GameActivity and its parts against Android stand-ins. */
public final class ScenarioMain {
    interface Scenario {
        void run() throws Exception;
    }

    private static final Map<String, Scenario> SCENARIOS = Map.of(
            "template-assets", new AssetInstallScenario(),
            "template-play", new TemplatePlayScenario());

    private ScenarioMain() {}

    public static void run(String[] args) throws Exception {
        final Scenario scenario = SCENARIOS.get(args[0]);
        if (scenario == null) throw new IllegalArgumentException("no scenario " + args[0]);
        scenario.run();
    }
}
