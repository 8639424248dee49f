package skyraidtest;

/** A host whose exit question always answers no. */
public class RefusingHost {
    private static RefusingHost current;
    public static int exitAsked = 0;

    public RefusingHost() {
        current = this;
    }

    public static Object rtnActivity() {
        return current;
    }

    public boolean isMusicEnable() {
        return false;
    }

    public boolean isExitGame() {
        exitAsked++;
        return false;
    }

    public void moreGame() {}
}
