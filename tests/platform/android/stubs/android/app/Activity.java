package android.app;

import android.content.Context;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import java.util.concurrent.LinkedBlockingQueue;

/**
 * The part of Android's Activity the app template uses. runOnUiThread queues its work for
 * the test, which plays the UI thread; the back key finishes the activity unless overridden,
 * as on a phone.
 */
public class Activity extends Context {
    private final LinkedBlockingQueue<Runnable> uiWork = new LinkedBlockingQueue<>();
    private volatile boolean finishing;
    private View content;

    protected void onCreate(Bundle savedInstanceState) {}

    protected void onResume() {}

    protected void onPause() {}

    protected void onDestroy() {}

    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return keyCode == KeyEvent.KEYCODE_BACK;
    }

    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return false;
        onBackPressed();
        return true;
    }

    public void onBackPressed() {
        finish();
    }

    public void setContentView(View view) {
        content = view;
    }

    public void finish() {
        finishing = true;
    }

    public boolean isFinishing() {
        return finishing;
    }

    public final void runOnUiThread(Runnable action) {
        uiWork.add(action);
    }

    /** Test side: the view set as content. */
    public View contentView() {
        return content;
    }

    /** Test side: runs the work posted to the UI thread so far, on the calling thread. */
    public void runUiWork() {
        for (Runnable r; (r = uiWork.poll()) != null; ) r.run();
    }
}
