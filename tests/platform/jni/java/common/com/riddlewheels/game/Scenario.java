package com.riddlewheels.game;

/** One JNI test: some work on the loading thread, then the game driven from another. */
interface Scenario {
    /** Loads the library on the loading thread, by initialising the class that loads it. */
    default void load() throws Exception {
        Class.forName(RiddleNative.class.getName(), true, Scenario.class.getClassLoader());
    }

    /** Runs on the thread that loaded the library, before the game-loop thread starts. */
    default void onLoadingThread() throws Exception {}

    /** Runs on the game-loop thread, the only one that calls RiddleNative. */
    void onGameLoop(String[] args) throws Exception;
}
