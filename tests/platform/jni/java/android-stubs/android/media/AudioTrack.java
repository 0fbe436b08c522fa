package android.media;

/** The part of Android's AudioTrack the sample uses, to compile it here. */
public class AudioTrack {
    public static final int MODE_STREAM = 1;

    public AudioTrack(int streamType, int sampleRateInHz, int channelConfig, int audioFormat, int bufferSizeInBytes,
            int mode) {}

    public static int getMinBufferSize(int sampleRateInHz, int channelConfig, int audioFormat) {
        return 0;
    }

    public void play() {}

    public void pause() {}

    public void flush() {}

    public void release() {}

    public int write(short[] audioData, int offsetInShorts, int sizeInShorts) {
        return sizeInShorts;
    }
}
