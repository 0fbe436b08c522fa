package com.riddlewheels.game;

import android.content.Context;
import android.content.Intent;
import android.view.KeyEvent;
import android.view.MotionEvent;
import java.util.List;
import java.util.stream.Collectors;

/**
 * GameActivity on a stand-in phone, driving the real library on a real GL context: the
 * WHEN_DIRTY loop comes to rest on the menu, the level select and a level and input starts
 * it again; touches of two pointers reach the game by pointer id; the back key goes to the
 * game, and finishes the activity only when the game closes the app; a pause with and without
 * the loss of the GL context comes back to the same screen.
 */
final class TemplatePlayScenario implements ScenarioMain.Scenario {
    // The design's own shape, so that every fit maps a design point to the same pixel.
    static final int WIDTH = 1200;
    static final int HEIGHT = 720;
    static final long REST_CHECK_MS = 5000;

    private GameView view;

    @Override
    public void run() throws Exception {
        final TestDevice device = new TestDevice(WIDTH, HEIGHT);
        final GameActivity activity = new GameActivity();
        activity.onCreate(null);
        activity.onResume();
        view = (GameView) activity.contentView();
        Check.isTrue(view != null, "the activity shows the game's view");
        try {
            restsOn("MainMenuScene", "on the main menu");
            splashSleptThroughItsTimer(device);
            twoPointersOpenTheLevelSelect();
            restsOn("LevelScene", "on the level select");
            tap(200, 360);
            restsOn("Level1", "on level 1");
            aTapStartsTheLoopAgain();
            pauseAndResume(activity, device, false);
            pauseAndResume(activity, device, true);
            backKeys(activity);
        } finally {
            activity.onDestroy();
            view.stopForTest();
            AssetInstallScenario.deleteTree(device.filesDir.toPath());
        }
    }

    /**
     * Once the splash's letters land, only its timer to the menu waits, half a second: the
     * renderer asks for that frame as late as that, once, instead of drawing frames that show
     * nothing new.
     */
    private static void splashSleptThroughItsTimer(TestDevice device) {
        System.out.printf("frames asked for later: %s ms%n", device.delaysMs);
        Check.equal(1, device.delaysMs.size(), "frames asked for later on the way to the menu");
        final long delayMs = device.delaysMs.get(0);
        Check.isTrue(delayMs > 400 && delayMs <= 500, "the splash's timer is " + delayMs + " ms away, not half a second");
    }

    private void restsOn(String screen, String where) throws Exception {
        settlesOn(screen, where);
        TestDevice.expectNoFramesFor(view, REST_CHECK_MS, where);
    }

    private void settlesOn(String screen, String where) throws Exception {
        TestDevice.awaitRest(view, where);
        Check.equal(screen, TestDevice.screen(view), "the screen " + where);
    }

    /**
     * Pointer 5 goes down on nothing, pointer 9 on the play button; 5 lifts first, and only
     * 9's lifting on the button opens the level select. Mapped by index instead of by id, or
     * with the wrong pointer's position, the button would not open, or open early.
     */
    private void twoPointersOpenTheLevelSelect() throws Exception {
        final float[] nothing = {x(100), y(420)};
        final float[] play = {x(360), y(192)};
        final int[] ids = {5, 9};
        touch(MotionEvent.ACTION_DOWN, 0, new int[] {5}, nothing);
        touch(MotionEvent.ACTION_POINTER_DOWN, 1, ids, nothing[0], nothing[1], play[0], play[1]);
        touch(MotionEvent.ACTION_MOVE, 0, ids, nothing[0] + 4, nothing[1], play[0] + 2, play[1] + 1);
        touch(MotionEvent.ACTION_POINTER_UP, 0, ids, nothing[0] + 4, nothing[1], play[0] + 2, play[1] + 1);
        TestDevice.awaitRest(view, "after the first pointer lifted");
        Check.equal("MainMenuScene", TestDevice.screen(view), "the screen while pointer 9 is still down");
        touch(MotionEvent.ACTION_UP, 0, new int[] {9}, play[0] + 2, play[1] + 1);
    }

    private void aTapStartsTheLoopAgain() throws Exception {
        final int before = view.framesDrawn();
        tap(320, 96);  // the first wheel turns on
        final int after = TestDevice.awaitRest(view, "after a wheel turned");
        Check.isTrue(after > before, "a tap at rest runs frames again");
        System.out.printf("a tap at rest: %d frames, then rest%n", after - before);
    }

    private void pauseAndResume(GameActivity activity, TestDevice device, boolean keepsContext) throws Exception {
        device.keepContextOnPause(keepsContext);
        final String what = keepsContext ? "kept" : "lost";
        final int texturesBefore = TestDevice.onRenderThread(view, RiddleDiagnostics::liveTextures);
        activity.onPause();
        activity.onResume();
        TestDevice.awaitRest(view, "after a pause with the context " + what);
        Check.equal("Level1", TestDevice.screen(view), "the screen after a pause with the context " + what);
        final int textures = TestDevice.onRenderThread(view, RiddleDiagnostics::liveTextures);
        final int namesInContext = TestDevice.onRenderThread(view, () -> TestGl.liveTextureNames(4096));
        final int glError = TestDevice.onRenderThread(view, TestGl::glError);
        Check.equal(0, glError, "GL errors after a pause with the context " + what);
        Check.equal(texturesBefore, textures, "the renderer's textures after a pause with the context " + what);
        Check.isTrue(textures > 0 && namesInContext >= textures,
                "the textures are in the current context (" + namesInContext + " of " + textures + ")");
    }

    private void backKeys(GameActivity activity) throws Exception {
        back(activity);
        settlesOn("LevelScene", "after the back key on level 1");
        back(activity);
        settlesOn("MainMenuScene", "after the back key on the level select");
        tap(680, 110);  // more games
        TestDevice.awaitRest(view, "after more games");
        activity.runUiWork();
        Check.isTrue(!activity.isFinishing(), "the back key alone finishes nothing");
        synchronized (Context.startedActivities) {
            final List<String> pages = Context.startedActivities.stream()
                    .map(Intent::getData).map(Object::toString).collect(Collectors.toList());
            Check.equal(List.of(GameActivity.MORE_GAMES_URL), pages, "pages opened in the browser");
        }
        back(activity);
        TestDevice.awaitRest(view, "after the back key on the main menu");
        activity.runUiWork();
        Check.isTrue(activity.isFinishing(), "closeApp finishes the activity");
    }

    private void back(GameActivity activity) {
        Check.isTrue(activity.onKeyDown(KeyEvent.KEYCODE_BACK, new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK)),
                "the activity takes the back key's press");
        Check.isTrue(activity.onKeyUp(KeyEvent.KEYCODE_BACK, new KeyEvent(KeyEvent.ACTION_UP, KeyEvent.KEYCODE_BACK)),
                "the activity takes the back key's release");
    }

    private void tap(float designX, float designY) {
        touch(MotionEvent.ACTION_DOWN, 0, new int[] {0}, x(designX), y(designY));
        touch(MotionEvent.ACTION_UP, 0, new int[] {0}, x(designX), y(designY));
    }

    private void touch(int action, int index, int[] ids, float... xy) {
        final float[] xs = new float[ids.length];
        final float[] ys = new float[ids.length];
        for (int i = 0; i < ids.length; i++) {
            xs[i] = xy[2 * i];
            ys[i] = xy[2 * i + 1];
        }
        Check.isTrue(view.onTouchEvent(MotionEvent.forTest(action, index, ids, xs, ys)), "the view takes the touch");
    }

    private static float x(float designX) {
        return designX * WIDTH / 800f;
    }

    private static float y(float designY) {
        return (480 - designY) * HEIGHT / 480f;
    }
}
