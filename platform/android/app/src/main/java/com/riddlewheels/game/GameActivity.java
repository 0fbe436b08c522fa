package com.riddlewheels.game;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import java.io.File;
import java.io.IOException;
import java.util.concurrent.Executor;

/**
 * The game's one activity: a GLSurfaceView whose render thread runs the game, the art copied
 * out of the APK on first start, and the four host calls the game makes.
 */
public class GameActivity extends Activity implements AppActivity.Screen, GameInfo.Pages {
    static final String TAG = "riddle";
    // The publisher's pages behind the main menu's two buttons.
    static final String MORE_GAMES_URL = "https://riddlewheels.example/more-games";
    static final String PRIVACY_POLICY_URL = "https://riddlewheels.example/privacy";

    private GameView view;
    private GameAudio audio;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        AppActivity.install(this);
        GameInfo.install(this);
        final File assets;
        try {
            assets = AssetInstaller.install(new ApkAssets(getAssets()), getFilesDir(), appVersion());
        } catch (IOException e) {
            Log.e(TAG, "cannot copy the game's art out of the app: " + e);
            finish();
            return;
        }
        view = new GameView(this, assets.getPath(), getFilesDir().getPath());
        audio = new GameAudio();
        setContentView(view);
    }

    @Override
    protected void onPause() {
        super.onPause();
        if (view == null) return;
        view.pauseGame();
        try {
            audio.stop();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (view == null) return;
        view.resumeGame();
        audio.start();
    }

    @Override
    protected void onDestroy() {
        if (view != null) {
            view.endGame();
            audio.release();
        }
        super.onDestroy();
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        // The game answers the back key as it is released; the press must not finish the activity.
        if (keyCode == KeyEvent.KEYCODE_BACK) return true;
        return super.onKeyDown(keyCode, event);
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK && view != null) {
            view.backKey();
            return true;
        }
        return super.onKeyUp(keyCode, event);
    }

    @Override
    public Executor uiThread() {
        return this::runOnUiThread;
    }

    @Override
    public void showInterstitialAd() {
        // Where an app shows its advertisements; this template shows none.
        Log.i(TAG, "an interstitial advertisement would show here");
    }

    @Override
    public void finishActivity() {
        finish();
    }

    @Override
    public void openMoreGames() {
        openPage(MORE_GAMES_URL);
    }

    @Override
    public void openPrivacyPolicy() {
        openPage(PRIVACY_POLICY_URL);
    }

    private void openPage(String url) {
        try {
            startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "no browser to open " + url);
        }
    }

    /** Changes with every install of a new build, so each one copies its own art. */
    private String appVersion() {
        try {
            final PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
            return info.versionCode + "-" + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }
}
