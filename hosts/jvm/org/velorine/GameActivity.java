package org.velorine;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.IntConsumer;

/**
 * The game's host on the JVM, as the phone's activity is on a device: it
 * loads libvelorine, starts the game with the desktop command's options,
 * hears every status code and answers 11, 20, 24 and 27 with delayMessage of
 * the same number after a short delay, from a timer thread.
 *
 * <p>java -Djava.library.path=DIR -cp velorine-host.jar org.velorine.GameActivity [options]
 */
public final class GameActivity {
    private GameActivity() {}

    // Called by the host, as on the phone.
    public static native void exitGame();

    public static native void delayMessage(int n);

    // Driving the game. The thread that calls start() is the engine's.
    public static native int start(String[] args);

    public static native boolean step();

    public static native int run();

    public static native void pause();

    public static native void resume();

    /** phase: 0 down, 1 move, 2 up, 3 cancel; x and y in design points, origin bottom-left. */
    public static native void touch(int phase, int id, float x, float y);

    /**
     * A key pressed, as the desktop's keyboard gives it to the game: the same
     * key does what it does there (the keys the player chose included), a tap
     * on the button it stands for. Codes: a letter or digit is its lowercase
     * character; the others are the KEY_ constants below.
     */
    public static native void key(int code);

    public static final int KEY_TAB = 9;
    public static final int KEY_ENTER = 13;
    public static final int KEY_ESCAPE = 27;
    public static final int KEY_SPACE = 32;
    public static final int KEY_SHIFT_TAB = 0x100;
    public static final int KEY_LEFT = 0x101;
    public static final int KEY_RIGHT = 0x102;
    public static final int KEY_UP = 0x103;
    public static final int KEY_DOWN = 0x104;
    public static final int KEY_M = 'm';

    public static native int shutdown();

    public static native int frame();

    /** How long the host takes before it answers a code. */
    static final long ANSWER_DELAY_MS = 20;

    /** The codes answered with delayMessage of the same number, as the game's table has them. */
    static final int[] ANSWERED = {11, 20, 24, 27};

    static boolean isAnswered(int code) {
        for (int answered : ANSWERED) {
            if (answered == code) {
                return true;
            }
        }
        return false;
    }

    private static volatile boolean verbose;
    /** Hears every code as well; the host's tests listen here. */
    static volatile IntConsumer listener;
    private static final AtomicInteger unanswered = new AtomicInteger();
    private static final ScheduledExecutorService timer =
            Executors.newSingleThreadScheduledExecutor(
                    r -> {
                        Thread t = new Thread(r, "host-timer");
                        t.setDaemon(true);
                        return t;
                    });

    /** The game's one call into the host: synchronous, on the engine's thread. */
    public static void callBackPlayerStatus(int code) {
        IntConsumer l = listener;
        if (l != null) {
            l.accept(code);
        }
        if (verbose) {
            System.out.println(frame() + " status " + code);
            System.out.flush();
        }
        if (isAnswered(code)) {
            unanswered.incrementAndGet();
            timer.schedule(
                    () -> {
                        delayMessage(code);
                        unanswered.decrementAndGet();
                    },
                    ANSWER_DELAY_MS,
                    TimeUnit.MILLISECONDS);
        }
    }

    /** Blocks until every answer asked for so far has been handed to the game. */
    static void awaitAnswers() throws InterruptedException {
        while (unanswered.get() > 0) {
            Thread.sleep(1);
        }
    }

    public static void main(String[] args) throws InterruptedException {
        boolean headless = false;
        // The help and the version are shown by start(), which then starts no game.
        boolean showOnly = false;
        List<String> gameArgs = new ArrayList<>();
        for (String a : args) {
            if (a.equals("--verbose")) {
                verbose = true;
            } else if (a.equals("--headless") || a.equals("--script")) {
                headless = true;
            } else if (a.equals("--help") || a.equals("--version")) {
                showOnly = true;
            }
            gameArgs.add(a);
        }
        System.loadLibrary("velorine");
        int rc = start(gameArgs.toArray(new String[0]));
        if (rc != 0 || showOnly) {
            System.exit(rc);
        }
        // Ctrl-C or a kill ends the VM from another thread: the game is asked
        // to quit and shuts down on its own thread before the VM goes.
        CountDownLatch finished = new CountDownLatch(1);
        Thread quitting =
                new Thread(
                        () -> {
                            if (finished.getCount() > 0) {
                                exitGame();
                                try {
                                    finished.await(2, TimeUnit.SECONDS);
                                } catch (InterruptedException e) {
                                    Thread.currentThread().interrupt();
                                }
                            }
                        });
        Runtime.getRuntime().addShutdownHook(quitting);
        if (headless) {
            // Frames run back to back here, so each waits for the answers
            // asked for before it: they land on the next frame, as the
            // desktop command gives them, and runs replay exactly.
            while (step()) {
                awaitAnswers();
            }
        } else {
            run();
        }
        rc = shutdown();
        timer.shutdownNow();
        System.out.flush();
        finished.countDown();
        try {
            Runtime.getRuntime().removeShutdownHook(quitting);
        } catch (IllegalStateException e) {
            return; // the VM is going already; exiting again would wait for ever
        }
        System.exit(rc);
    }
}
