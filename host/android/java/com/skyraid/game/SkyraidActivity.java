package com.skyraid.game;

/**
 * The phone host's bridge class. The game's library looks up the static method rtnActivity()
 * and the instance methods below on this class and calls them on the object rtnActivity()
 * returns. In the phone build this class is the running activity; the plain Java form here lets
 * the bridge be exercised on a desktop JVM.
 */
public class SkyraidActivity {
    private static SkyraidActivity current;
    private boolean musicEnabled = true;
    private boolean exitAllowed = true;
    private int moreGamesShown = 0;
    private boolean finished = false;

    public SkyraidActivity() {
        current = this;
    }

    public static Object rtnActivity() {
        return current;
    }

    public boolean isMusicEnable() {
        return musicEnabled;
    }

    public boolean isExitGame() {
        return exitAllowed;
    }

    public void moreGame() {
        moreGamesShown++;
    }

    public void setMusicEnabled(boolean on) {
        musicEnabled = on;
    }

    public void setExitAllowed(boolean allowed) {
        exitAllowed = allowed;
    }

    public int moreGamesShown() {
        return moreGamesShown;
    }

    /** The activity leaves the screen: the game stops its frames and pauses its music. */
    public void onPause() {
        SkyraidRenderer.nativeEnterBackground();
    }

    /** The activity is shown again: the game's frames and music go on. */
    public void onResume() {
        SkyraidRenderer.nativeEnterForeground();
    }

    /** Ends the activity (the phone build's Activity.finish()). */
    public void finish() {
        finished = true;
    }

    public boolean isFinishing() {
        return finished;
    }

    /** The game has ended: the running activity finishes instead of drawing an empty screen. */
    static void gameEnded() {
        if (current != null) current.finish();
    }

    static boolean hasFinished() {
        return current != null && current.finished;
    }

    /** Asks the game to end; only 1 ends it. */
    public static native void nativeExitToCPP(int code);
}
