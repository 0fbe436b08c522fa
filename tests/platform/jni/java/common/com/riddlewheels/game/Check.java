package com.riddlewheels.game;

import java.util.Objects;

/** Assertions that hold in every run (the JVM's -ea is not needed). */
final class Check {
    private Check() {}

    static void equal(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual))
            throw new AssertionError(what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    static void isTrue(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    static void near(int expected, int actual, int tolerance, String what) {
        if (Math.abs(expected - actual) > tolerance)
            throw new AssertionError(what + ": expected " + expected + " +/- " + tolerance + " but was " + actual);
    }
}
