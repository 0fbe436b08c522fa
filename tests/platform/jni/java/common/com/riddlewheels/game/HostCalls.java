package com.riddlewheels.game;

import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;

/** What the test hosts were asked to do, in order, with the thread each call came on. */
public final class HostCalls {
    private static final class Call {
        final String method;
        final String thread;

        Call(String method, String thread) {
            this.method = method;
            this.thread = thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    private HostCalls() {}

    /** Called by a test host method, as "Class.method". */
    public static synchronized void record(String method) {
        calls.add(new Call(method, Thread.currentThread().getName()));
    }

    public static synchronized List<String> methods() {
        final List<String> names = new ArrayList<>();
        for (Call c : calls) names.add(c.method);
        return names;
    }

    public static synchronized int count(String method) {
        int n = 0;
        for (Call c : calls) if (c.method.equals(method)) n++;
        return n;
    }

    /** The names of the threads that made any call. */
    public static synchronized Set<String> threads() {
        final Set<String> names = new TreeSet<>();
        for (Call c : calls) names.add(c.thread);
        return names;
    }

    public static synchronized void clear() {
        calls.clear();
    }
}
