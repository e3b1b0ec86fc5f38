package org.velorine;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * The real host class driven as a host would, with calls from other threads:
 * java org.velorine.HostThreadsTest ASSETS (timer|exit|lifecycle|keys|vmexit). Exits 0 when all held.
 */
public final class HostThreadsTest {
    private static final List<int[]> sent = new ArrayList<>();
    private static final List<String> wrongThread = new ArrayList<>();
    private static Thread engine;
    private static final ScheduledExecutorService other = Executors.newSingleThreadScheduledExecutor();

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what + "; codes " + codes());
            System.exit(1);
        }
    }

    private static String codes() {
        StringBuilder b = new StringBuilder();
        for (int[] s : sent) {
            b.append(s[0]).append(':').append(s[1]).append(' ');
        }
        return b.toString();
    }

    private static int frameOf(int code) {
        for (int[] s : sent) {
            if (s[1] == code) {
                return s[0];
            }
        }
        return -1;
    }

    private static int count(int code) {
        int n = 0;
        for (int[] s : sent) {
            n += s[1] == code ? 1 : 0;
        }
        return n;
    }

    /** Runs `call` on the other thread and waits until it has returned. */
    private static void fromOtherThread(Runnable call) throws Exception {
        other.schedule(call, 5, TimeUnit.MILLISECONDS).get();
    }

    private static void stepTo(int frame) {
        while (GameActivity.frame() < frame) {
            check(GameActivity.step(), "the game ran to frame " + frame);
        }
    }

    private static Path store(String name) throws Exception {
        Path dir = Files.createTempDirectory("velorine-jvm-" + name);
        Runtime.getRuntime()
                .addShutdownHook(
                        new Thread(
                                () -> {
                                    java.io.File[] files = dir.toFile().listFiles();
                                    for (java.io.File f : files == null ? new java.io.File[0] : files) {
                                        f.delete();
                                    }
                                    dir.toFile().delete();
                                }));
        return dir;
    }

    public static void main(String[] args) throws Exception {
        String assets = args[0];
        engine = Thread.currentThread();
        GameActivity.listener =
                code -> {
                    sent.add(new int[] {GameActivity.frame(), code});
                    if (Thread.currentThread() != engine) {
                        wrongThread.add(Thread.currentThread().getName());
                    }
                };
        System.loadLibrary("velorine");
        Path dir = store(args[1]);
        String[] options = {"--headless", "--frames", "100000", "--assets", assets, "--data-dir", dir.toString()};

        switch (args[1]) {
            case "timer": {
                check(GameActivity.start(options) == 0, "start");
                stepTo(40);
                check(frameOf(10000) >= 0, "the start screen was entered");
                fromOtherThread(() -> GameActivity.delayMessage(11));
                int next = GameActivity.frame();
                check(frameOf(1) < 0, "nothing happened before the next frame");
                stepTo(next + 40);
                check(frameOf(1) == next, "the book was built on the next frame, " + next);
                check(frameOf(10001) > next, "the book was entered");
                check(GameActivity.shutdown() == 0, "shutdown");
                break;
            }
            case "exit": {
                // A store of an earlier game: the one that is ended must leave it whole.
                String saved = "velorine-store 1\nhaveSound=bool:false\nlimitLevel=int:3\nend\n";
                Path file = dir.resolve("UserDefault.txt");
                Files.writeString(file, saved);
                check(GameActivity.start(options) == 0, "start");
                other.schedule(GameActivity::exitGame, 200, TimeUnit.MILLISECONDS);
                check(GameActivity.run() == 0, "run");
                int ended = GameActivity.frame();
                check(ended > 0 && ended < 100000, "exitGame ended the loop early, at frame " + ended);
                check(!GameActivity.step(), "no frame runs after the end");
                check(GameActivity.frame() == ended, "the frame count stood still");
                check(GameActivity.shutdown() == 0, "shutdown");
                check(Files.readString(file).equals(saved), "the store is as it was");
                try (var files = Files.list(dir)) {
                    check(
                            files.noneMatch(f -> f.getFileName().toString().contains(".tmp")),
                            "no half-written store");
                }
                // The library serves a second game in the same process.
                check(GameActivity.start(options) == 0, "a second start");
                stepTo(3);
                check(GameActivity.shutdown() == 0, "the second shutdown");
                break;
            }
            case "lifecycle": {
                check(GameActivity.start(options) == 0, "start");
                stepTo(10);
                fromOtherThread(GameActivity::pause);
                check(GameActivity.step(), "the step that takes the pause");
                int paused = GameActivity.frame();
                for (int i = 0; i < 5; ++i) {
                    check(GameActivity.step(), "stepping in the background");
                }
                check(GameActivity.frame() == paused, "no frame ran in the background");
                fromOtherThread(GameActivity::resume);
                check(GameActivity.step(), "the step that takes the resume");
                check(GameActivity.frame() == paused + 1, "frames run again");
                // A tap on play from another thread; the host's own timer
                // answers 11 and the book follows on the frame after.
                fromOtherThread(
                        () -> {
                            GameActivity.touch(0, 0, 400, 150);
                            GameActivity.touch(2, 0, 400, 150);
                        });
                int tap = GameActivity.frame();
                check(frameOf(11) < 0, "the tap waits for the next frame");
                check(GameActivity.step(), "the step that takes the tap");
                check(frameOf(11) == tap, "play was pressed on the next frame, " + tap);
                GameActivity.awaitAnswers();
                check(GameActivity.step(), "the step that takes the answer");
                check(frameOf(1) == tap + 1, "the host's answer brought the book");
                check(GameActivity.shutdown() == 0, "shutdown");
                break;
            }
            case "keys": {
                // Keys from the host do what the desktop's do: the tap of the
                // button they stand for, on the next frame, status codes and all.
                check(GameActivity.start(options) == 0, "start");
                stepTo(40);
                GameActivity.key(GameActivity.KEY_M);
                check(GameActivity.step(), "the step that takes M");
                check(frameOf(12) >= 0, "M pressed the sound switch");
                GameActivity.key(GameActivity.KEY_SPACE);
                check(GameActivity.step(), "a step");
                check(count(12) == 1, "Space with nothing focused presses nothing");
                // From another thread too: the keys wait for the next frame.
                fromOtherThread(
                        () -> {
                            GameActivity.key(GameActivity.KEY_TAB);
                            GameActivity.key(GameActivity.KEY_ENTER);
                        });
                int tap = GameActivity.frame();
                check(frameOf(11) < 0, "the keys wait for the next frame");
                check(GameActivity.step(), "the step that takes Tab and Enter");
                check(frameOf(11) == tap, "Tab and Enter pressed play, " + tap);
                GameActivity.awaitAnswers();
                stepTo(GameActivity.frame() + 40);
                check(frameOf(10001) > tap, "the book was entered");
                // In the book the arrows move the focus and Escape goes back.
                GameActivity.key(GameActivity.KEY_RIGHT);
                GameActivity.key(GameActivity.KEY_SHIFT_TAB);
                GameActivity.key(GameActivity.KEY_ESCAPE);
                check(GameActivity.step(), "the step that takes Escape");
                check(frameOf(13) >= 0, "Escape pressed the book's back button");
                GameActivity.key(-5);
                GameActivity.key(0x7fffffff);
                check(GameActivity.step(), "unknown keys are nothing");
                check(GameActivity.shutdown() == 0, "shutdown");
                break;
            }
            case "vmexit": {
                // The VM ends while the game plays, never shut down (a kill, a
                // host's System.exit): the engine's thread is still inside a
                // frame then, and nothing may pull the game from under it.
                check(GameActivity.start(options) == 0, "start");
                stepTo(40);
                other.schedule(() -> System.exit(0), 100, TimeUnit.MILLISECONDS);
                while (GameActivity.step()) {
                    GameActivity.touch(0, 0, 400, 150);
                    GameActivity.touch(2, 0, 400, 150);
                }
                check(false, "the game played on until the VM ended");
                break;
            }
            default:
                check(false, "a case named " + args[1]);
        }
        check(wrongThread.isEmpty(), "every code came on the engine's thread, not " + wrongThread);
        other.shutdownNow();
        System.out.println("passed: " + args[1]);
    }
}
