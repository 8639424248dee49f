package com.skyraid.game;

/** The host renderer's calls into the game's library. */
public class SkyraidRenderer {
    static {
        String path = System.getProperty("skyraid.library");
        if (path != null) {
            System.load(path);
        } else {
            System.loadLibrary("skyraid");
        }
    }

    /** Called when the GL surface is created (again after a lost context). */
    public static native void nativeInit(int width, int height);

    /** Runs one game frame. */
    public static native void nativeRender();

    /** Back key of the device. */
    public static native void nativeKeyBack();

    /** The activity went to the background: the frame loop stops and the music pauses. */
    public static native void nativeEnterBackground();

    /** The activity is back: the frame loop runs again and the music resumes (when sound is on). */
    public static native void nativeEnterForeground();

    /** True once the game has ended (the exit question was answered yes, or the host asked). */
    public static native boolean nativeHasEnded();

    /**
     * Called once per display frame: runs one game frame, then finishes the activity when the
     * game has ended, so that nothing is drawn after the end.
     */
    public static void drawFrame() {
        if (SkyraidActivity.hasFinished()) return;
        nativeRender();
        if (nativeHasEnded()) SkyraidActivity.gameEnded();
    }
}
