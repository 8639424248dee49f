package skyraidtest;

/** A host that offers the methods but no rtnActivity: nothing may be called. */
public class NoActivityHost {
    public static int calls = 0;

    public boolean isMusicEnable() {
        calls++;
        return false;
    }

    public boolean isExitGame() {
        calls++;
        return false;
    }

    public void moreGame() {
        calls++;
    }
}
