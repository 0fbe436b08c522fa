package android.view;

import android.content.Context;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

public class View {
    // Android runs posted actions on the UI thread; here one thread of their own stands in.
    private static final ScheduledExecutorService uiThread = Executors.newSingleThreadScheduledExecutor(run -> {
        final Thread thread = new Thread(run, "UiThread");
        thread.setDaemon(true);
        return thread;
    });

    private final Context context;
    private final AtomicInteger pendingPosts = new AtomicInteger();

    public View(Context context) {
        this.context = context;
    }

    public Context getContext() {
        return context;
    }

    public boolean onTouchEvent(MotionEvent event) {
        return false;
    }

    public boolean postDelayed(Runnable action, long delayMillis) {
        pendingPosts.incrementAndGet();
        uiThread.schedule(() -> {
            try {
                action.run();
            } finally {
                pendingPosts.decrementAndGet();
            }
        }, delayMillis, TimeUnit.MILLISECONDS);
        return true;
    }

    /** Test side: actions posted that have not yet run. */
    public int pendingPostsForTest() {
        return pendingPosts.get();
    }
}
