package org.velorine;

/** A host class that declares the natives but not callBackPlayerStatus. */
public final class GameActivity {
    public static native void exitGame();

    public static native void delayMessage(int n);

    public static native int start(String[] args);

    public static native boolean step();

    public static native int shutdown();

    public static native int frame();

    public static void main(String[] args) throws java.io.IOException {
        System.loadLibrary("velorine");
        java.nio.file.Path store = java.nio.file.Files.createTempDirectory("velorine-nocallback");
        String[] options = {"--headless", "--frames", "30", "--assets", args[0], "--data-dir", store.toString()};
        if (start(options) != 0) {
            System.exit(1);
        }
        // The start screen is built and entered here, sending 0 and 10000.
        while (step()) {
            delayMessage(11);
        }
        int frames = frame();
        int rc = shutdown();
        System.out.println("ran " + frames + " frames, status " + rc);
        try (var files = java.nio.file.Files.list(store)) {
            files.forEach(f -> f.toFile().delete());
        }
        store.toFile().delete();
        System.exit(frames == 30 ? rc : 1);
    }
}
