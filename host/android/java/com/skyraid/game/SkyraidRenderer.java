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

    /** Called once per display frame: runs one game frame. */
    public static native void nativeRender();

    /** Back key of the device. */
    public static native void nativeKeyBack();
}
