package com.riddlewheels.game;

import android.content.res.AssetManager;
import java.io.IOException;
import java.io.InputStream;

/** The art packed in the APK, as the asset installer reads it. */
final class ApkAssets implements AssetInstaller.Source {
    private final AssetManager assets;

    ApkAssets(AssetManager assets) {
        this.assets = assets;
    }

    @Override
    public String[] list(String dir) throws IOException {
        final String[] names = assets.list(dir);
        return names == null ? new String[0] : names;
    }

    @Override
    public InputStream open(String path) throws IOException {
        return assets.open(path);
    }
}
