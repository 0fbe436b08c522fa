package android.view;

/**
 * A touch event as Android reports it: the action (with the index of the pointer it concerns
 * in its upper byte) and every pointer down, each with its id and position in view pixels.
 */
public final class MotionEvent {
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;
    public static final int ACTION_HOVER_MOVE = 7;
    public static final int ACTION_POINTER_INDEX_SHIFT = 8;
    public static final int ACTION_MASK = 0xff;

    private final int action;
    private final int[] ids;
    private final float[] xs;
    private final float[] ys;

    private MotionEvent(int action, int[] ids, float[] xs, float[] ys) {
        this.action = action;
        this.ids = ids;
        this.xs = xs;
        this.ys = ys;
    }

    /** Test side: an event whose action concerns the pointer at `index`. */
    public static MotionEvent forTest(int maskedAction, int index, int[] ids, float[] xs, float[] ys) {
        return new MotionEvent(maskedAction | (index << ACTION_POINTER_INDEX_SHIFT), ids, xs, ys);
    }

    public int getActionMasked() {
        return action & ACTION_MASK;
    }

    public int getActionIndex() {
        return (action >> ACTION_POINTER_INDEX_SHIFT) & 0xff;
    }

    public int getPointerCount() {
        return ids.length;
    }

    public int getPointerId(int index) {
        return ids[index];
    }

    public float getX(int index) {
        return xs[index];
    }

    public float getY(int index) {
        return ys[index];
    }
}
