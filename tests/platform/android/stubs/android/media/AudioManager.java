package android.media;

/** The constant of Android's AudioManager the sample uses. */
public class AudioManager {
    public static final int STREAM_MUSIC = 3;
}
