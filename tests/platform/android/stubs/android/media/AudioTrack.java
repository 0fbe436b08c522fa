package android.media;

/** The part of Android's AudioTrack the template uses; a write takes as long as its sound lasts, as on a device. */
public class AudioTrack {
    public static final int MODE_STREAM = 1;

    public AudioTrack(int streamType, int sampleRateInHz, int channelConfig, int audioFormat, int bufferSizeInBytes,
            int mode) {
        rate = sampleRateInHz;
    }

    private final int rate;

    public static int getMinBufferSize(int sampleRateInHz, int channelConfig, int audioFormat) {
        return 0;
    }

    public void play() {}

    public void pause() {}

    public void flush() {}

    public void release() {}

    public int write(short[] audioData, int offsetInShorts, int sizeInShorts) {
        try {
            Thread.sleep(sizeInShorts / 2 * 1000L / rate);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        return sizeInShorts;
    }
}
