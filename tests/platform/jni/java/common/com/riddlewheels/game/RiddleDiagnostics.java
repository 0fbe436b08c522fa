package com.riddlewheels.game;

/** The natives the library binds when this class exists: its counters and a native thread. */
public final class RiddleDiagnostics {
    private RiddleDiagnostics() {}

    /** Threads the library attached to the VM, and those it detached again. */
    public static native int attachCount();

    public static native int detachCount();

    /** Local references the library made and has not deleted. */
    public static native int liveLocalRefs();

    /**
     * Calls className.method (in the host package) `calls` times through the game's bridge
     * from a new native thread and waits for it to end; how many calls found the method.
     */
    public static native int runOnNativeThread(String className, String method, int calls);

    /** From the first call on, frames take their times from this clock (seconds), not the system's. */
    public static native void setTestClock(double seconds);

    /** GL textures the renderer holds for pictures. */
    public static native int liveTextures();

    /**
     * From the next surfaceReady that starts a game on, what it does is written to path as
     * the headless runner prints it: one JSON event a line, frame counting logic steps.
     */
    public static native void printEvents(String path);

    /** The running scene as a dump event among those events. */
    public static native void printDump();
}
