package skyraidtest;

/** A host that lacks isMusicEnable; it lets the game exit. */
public class NoMusicHost {
    private static NoMusicHost current;

    public NoMusicHost() {
        current = this;
    }

    public static Object rtnActivity() {
        return current;
    }

    public boolean isExitGame() {
        return true;
    }

    public void moreGame() {}
}
