package javax.microedition.khronos.egl;

/** Stands in for Android's type, so that the sample renderer compiles off Android. */
public abstract class EGLConfig {}
