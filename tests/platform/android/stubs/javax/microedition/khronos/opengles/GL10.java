package javax.microedition.khronos.opengles;

/** Stands in for Android's type, so that the sample renderer compiles off Android. */
public interface GL10 {}
