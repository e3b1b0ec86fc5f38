package org.velorine;

import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.ThreadLocalRandom;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.IntConsumer;

/**
 * A careless host: every way of misusing the natives that a host can reach,
 * one case a row. java org.velorine.HostMisuseTest ASSETS PLAYS [CASE...] runs
 * the named cases, or all of them; exits 0 when every one held.
 */
public final class HostMisuseTest {
    interface Case {
        void run() throws Exception;
    }

    private static String assets;
    private static String plays;
    private static Path stores;
    private static final List<Integer> codes = new CopyOnWriteArrayList<>();
    /** What the current case does with each code, inside the callback. */
    private static volatile IntConsumer onCode;

    private static void check(boolean ok, String what) {
        if (!ok) {
            List<Integer> last = codes.subList(Math.max(0, codes.size() - 40), codes.size());
            throw new AssertionError(what + "; the last codes " + last);
        }
    }

    private static String[] options() throws Exception {
        Path dir = Files.createTempDirectory(stores, "store");
        return new String[] {"--headless", "--frames", "100000", "--assets", assets, "--data-dir", dir.toString()};
    }

    private static void startGame() throws Exception {
        check(GameActivity.start(options()) == 0, "start");
    }

    private static void steps(int n) {
        for (int i = 0; i < n; ++i) {
            check(GameActivity.step(), "step " + i + " of " + n);
        }
    }

    /** A later game in the same process starts and runs as if nothing had happened. */
    private static void laterGameRuns() throws Exception {
        startGame();
        int before = GameActivity.frame();
        steps(5);
        check(GameActivity.frame() == before + 5, "the later game ran 5 frames, not paused or ended");
        check(GameActivity.shutdown() == 0, "the later game's shutdown");
    }

    private static long residentKb() throws Exception {
        for (String line : Files.readAllLines(Path.of("/proc/self/status"))) {
            if (line.startsWith("VmRSS:")) {
                return Long.parseLong(line.replaceAll("[^0-9]", ""));
            }
        }
        return 0;
    }

    /** Threads that call `call` over and over until stopped. */
    private static final class Flood implements AutoCloseable {
        private final AtomicBoolean stop = new AtomicBoolean();
        private final List<Thread> threads = new ArrayList<>();
        private final AtomicReference<Throwable> failed = new AtomicReference<>();
        final AtomicInteger calls = new AtomicInteger();

        Flood(int count, IntConsumer call) {
            for (int t = 0; t < count; ++t) {
                final int index = t;
                Thread thread =
                        new Thread(
                                () -> {
                                    try {
                                        while (!stop.get()) {
                                            call.accept(index);
                                            calls.incrementAndGet();
                                        }
                                    } catch (Throwable e) {
                                        failed.compareAndSet(null, e);
                                    }
                                },
                                "flood-" + t);
                threads.add(thread);
                thread.start();
            }
        }

        @Override
        public void close() throws Exception {
            stop.set(true);
            for (Thread t : threads) {
                t.join();
            }
            if (failed.get() != null) {
                throw new AssertionError("a flooding thread failed", failed.get());
            }
        }
    }

    /** Any touch a finger could make on the design surface. */
    private static void anyTouch(int thread) {
        ThreadLocalRandom r = ThreadLocalRandom.current();
        GameActivity.touch(r.nextInt(4), thread * 4 + r.nextInt(4), r.nextFloat() * 800, r.nextFloat() * 480);
    }

    /** Whatever a host's other threads may call, at random. */
    private static void anyCall(int thread) {
        ThreadLocalRandom r = ThreadLocalRandom.current();
        switch (r.nextInt(6)) {
            case 0 -> GameActivity.pause();
            case 1 -> GameActivity.resume();
            case 2 -> GameActivity.delayMessage(r.nextInt(30));
            case 3 -> GameActivity.frame();
            default -> anyTouch(thread);
        }
    }

    private static final Map<String, Case> cases = new LinkedHashMap<>();

    static {
        cases.put(
                "natives_before_start",
                () -> {
                    check(!GameActivity.step(), "step() with no game");
                    check(GameActivity.run() == 1, "run() with no game");
                    check(GameActivity.shutdown() == 1, "shutdown() with no game");
                    check(GameActivity.frame() == 0, "frame() with no game");
                    GameActivity.touch(0, 0, 400, 150);
                    GameActivity.touch(2, 0, 400, 150);
                    GameActivity.key(GameActivity.KEY_M);
                    GameActivity.pause();
                    GameActivity.delayMessage(11);
                    GameActivity.exitGame();
                    // None of them waits for the game that comes next.
                    laterGameRuns();
                    check(
                            !codes.contains(11) && !codes.contains(1) && !codes.contains(12),
                            "the early tap, key and answer did nothing");
                });
        cases.put(
                "start_twice",
                () -> {
                    startGame();
                    check(GameActivity.start(options()) == 1, "a second start() on the engine's thread");
                    AtomicInteger other = new AtomicInteger(-1);
                    String[] more = options();
                    Thread t = new Thread(() -> other.set(GameActivity.start(more)));
                    t.start();
                    t.join();
                    check(other.get() == 1, "a start() from another thread while a game runs");
                    List<Object> driven = new CopyOnWriteArrayList<>();
                    Thread driver =
                            new Thread(
                                    () -> {
                                        driven.add(GameActivity.step());
                                        driven.add(GameActivity.run());
                                        driven.add(GameActivity.shutdown());
                                    });
                    driver.start();
                    driver.join();
                    check(driven.equals(List.of(false, 1, 1)), "step, run and shutdown from another thread: " + driven);
                    steps(3);
                    check(GameActivity.frame() == 3, "the first game runs on");
                    check(GameActivity.shutdown() == 0, "shutdown");
                });
        cases.put(
                "step_after_shutdown",
                () -> {
                    startGame();
                    steps(5);
                    check(GameActivity.shutdown() == 0, "shutdown");
                    check(!GameActivity.step(), "step() after shutdown");
                    check(GameActivity.run() == 1, "run() after shutdown");
                    check(GameActivity.frame() == 0, "frame() after shutdown");
                    laterGameRuns();
                });
        cases.put(
                "shutdown_twice",
                () -> {
                    startGame();
                    steps(2);
                    check(GameActivity.shutdown() == 0, "the first shutdown");
                    check(GameActivity.shutdown() == 1, "the second shutdown");
                    laterGameRuns();
                });
        cases.put(
                "shutdown_inside_the_callback",
                () -> {
                    List<Integer> answers = new ArrayList<>();
                    onCode =
                            code -> {
                                if (code == 10000) {
                                    answers.add(GameActivity.shutdown());
                                    answers.add(GameActivity.shutdown());
                                    answers.add(GameActivity.frame());
                                }
                            };
                    startGame();
                    int frames = 0;
                    while (GameActivity.step()) {
                        check(++frames < 600, "the start screen was entered");
                    }
                    onCode = null;
                    check(answers.size() == 3, "the start screen was entered once");
                    check(answers.get(0) == 0, "the shutdown asked for inside the frame");
                    check(answers.get(1) == 1, "a second one inside the same frame");
                    check(answers.get(2) == frames, "the callback came in the last step");
                    check(GameActivity.frame() == 0 && !GameActivity.step(), "the game ended with the frame");
                    check(GameActivity.shutdown() == 0, "the next shutdown tells the ended game's status");
                    check(GameActivity.shutdown() == 1, "nothing left to shut down");
                    laterGameRuns();
                });
        cases.put(
                "shutdown_inside_the_callback_of_start",
                () -> {
                    // The start screen says 0 while start() builds it.
                    onCode =
                            code -> {
                                if (code == 0) {
                                    GameActivity.shutdown();
                                }
                            };
                    startGame();
                    onCode = null;
                    check(!GameActivity.step(), "no game after a shutdown during start()");
                    laterGameRuns();
                });
        cases.put(
                "shutdown_inside_the_callback_of_run",
                () -> {
                    onCode =
                            code -> {
                                if (code == 10000) {
                                    GameActivity.shutdown();
                                }
                            };
                    startGame();
                    check(GameActivity.run() == 0, "run() ends with the frame that asked");
                    onCode = null;
                    check(GameActivity.frame() == 0 && !GameActivity.step(), "the game is over");
                    laterGameRuns();
                });
        cases.put(
                "a_script_cut_short_inside_the_callback_tells_its_failure",
                () -> {
                    onCode =
                            code -> {
                                if (code == 10000) {
                                    GameActivity.shutdown();
                                }
                            };
                    String[] opts = {
                        "--headless", "--strict", "--assets", assets, "--data-dir", options()[6],
                        "--script", plays + "/level1_win.play"
                    };
                    check(GameActivity.start(opts) == 0, "start");
                    while (GameActivity.step()) {}
                    onCode = null;
                    check(GameActivity.shutdown() != 0, "the unfinished script's status");
                    check(GameActivity.shutdown() == 1, "told once");
                    laterGameRuns();
                });
        cases.put(
                "nested_stepping_inside_the_callback",
                () -> {
                    List<Object> nested = new ArrayList<>();
                    onCode =
                            code -> {
                                if (code == 10000) {
                                    int frame = GameActivity.frame();
                                    nested.add(GameActivity.step());
                                    nested.add(GameActivity.run());
                                    nested.add(GameActivity.frame() - frame);
                                }
                            };
                    startGame();
                    int frames = 0;
                    while (nested.isEmpty()) {
                        int before = GameActivity.frame();
                        check(GameActivity.step(), "stepping to the start screen's entry");
                        check(GameActivity.frame() == before + 1, "one frame a step");
                        check(++frames < 600, "the start screen was entered");
                    }
                    onCode = null;
                    check(nested.get(0).equals(false), "step() inside the callback is refused");
                    check(nested.get(1).equals(1), "run() inside the callback is refused");
                    check(nested.get(2).equals(0), "no frame ran inside the frame");
                    steps(10);
                    check(GameActivity.shutdown() == 0, "shutdown");
                });
        cases.put(
                "eight_threads_flood_touches_across_a_shutdown",
                () -> {
                    startGame();
                    try (Flood flood = new Flood(8, HostMisuseTest::anyTouch)) {
                        steps(200);
                    }
                    long grown;
                    try (Flood flood = new Flood(8, HostMisuseTest::anyCall)) {
                        steps(100);
                        GameActivity.resume();
                        steps(1);
                        check(GameActivity.shutdown() == 0, "shutdown while the flood goes on");
                        // Measured from the shutdown on: what the game used
                        // before it, and a sanitizer's quarantine, count not.
                        long before = residentKb();
                        int calls = flood.calls.get();
                        Thread.sleep(1000);
                        grown = residentKb() - before;
                        check(flood.calls.get() - calls > 10000, "the flood flooded: " + (flood.calls.get() - calls));
                    }
                    check(grown < 32 * 1024, "calls with no game piled up: " + grown + " kB");
                    laterGameRuns();
                });
        cases.put(
                "delay_message_and_frame_during_play_and_across_a_shutdown",
                () -> {
                    startGame();
                    AtomicInteger shutDown = new AtomicInteger();
                    AtomicReference<String> wrong = new AtomicReference<>();
                    IntConsumer call =
                            t -> {
                                if (t % 2 == 0) {
                                    GameActivity.delayMessage(
                                            new int[] {11, 20, 24, 27, -1}[ThreadLocalRandom.current().nextInt(5)]);
                                    return;
                                }
                                // The phase first: once the shutdown has
                                // returned, no frame but 0 may show.
                                int phase = shutDown.get();
                                int frame = GameActivity.frame();
                                if (frame < 0 || frame > 100000 || (phase == 1 && frame != 0)) {
                                    wrong.compareAndSet(null, "frame() read " + frame);
                                }
                            };
                    try (Flood flood = new Flood(8, call)) {
                        steps(200);
                        check(GameActivity.shutdown() == 0, "shutdown while the flood goes on");
                        shutDown.set(1);
                        Thread.sleep(500);
                        shutDown.set(2);
                        laterGameRuns();
                    }
                    check(wrong.get() == null, wrong.get());
                });
        cases.put(
                "absurd_arguments",
                () -> {
                    check(GameActivity.start(null) == 2, "start(null)");
                    check(GameActivity.start(new String[] {"--headless", null}) == 2, "a null option");
                    check(GameActivity.start(new String[] {"--assets", "a\0b"}) == 2, "an option with a NUL");
                    startGame();
                    steps(2);
                    float nan = Float.NaN;
                    float inf = Float.POSITIVE_INFINITY;
                    GameActivity.touch(7, 0, 400, 150);
                    GameActivity.touch(-1, 0, 400, 150);
                    GameActivity.touch(Integer.MIN_VALUE, Integer.MIN_VALUE, nan, nan);
                    GameActivity.touch(0, 1, inf, -inf);
                    GameActivity.touch(0, Integer.MAX_VALUE, 1e30f, -1e30f);
                    GameActivity.touch(1, Integer.MAX_VALUE, -1e30f, 1e30f);
                    GameActivity.touch(2, Integer.MAX_VALUE, Float.MAX_VALUE, -Float.MAX_VALUE);
                    GameActivity.touch(2, Integer.MIN_VALUE, -0f, Float.MIN_VALUE);
                    GameActivity.touch(3, -5, 400, 150);
                    GameActivity.key(Integer.MIN_VALUE);
                    GameActivity.key(-1);
                    GameActivity.delayMessage(Integer.MIN_VALUE);
                    GameActivity.delayMessage(Integer.MAX_VALUE);
                    steps(10);
                    check(GameActivity.frame() == 12, "the game runs on");
                    check(GameActivity.shutdown() == 0, "shutdown");
                });
        cases.put(
                "a_data_folder_named_beyond_the_first_plane",
                () -> {
                    Path parent = Files.createTempDirectory(stores, "named");
                    String name = "saves-\uD83D\uDE00-\u00e9";
                    Path dir = parent.resolve(name);
                    String[] opts = {"--headless", "--frames", "100000", "--assets", assets, "--data-dir", dir.toString()};
                    check(GameActivity.start(opts) == 0, "start");
                    steps(3);
                    check(GameActivity.shutdown() == 0, "shutdown");
                    List<String> names = new ArrayList<>();
                    try (var files = Files.list(parent)) {
                        files.forEach(f -> names.add(f.getFileName().toString()));
                    }
                    check(names.equals(List.of(name)), "the data folder's name, not " + names);
                });
    }

    private static void removeAll(File f) {
        File[] inside = f.listFiles();
        for (File g : inside == null ? new File[0] : inside) {
            removeAll(g);
        }
        f.delete();
    }

    public static void main(String[] args) throws Exception {
        assets = args[0];
        plays = args[1];
        stores = Files.createTempDirectory("velorine-misuse");
        Runtime.getRuntime().addShutdownHook(new Thread(() -> removeAll(stores.toFile())));
        GameActivity.listener =
                code -> {
                    codes.add(code);
                    IntConsumer c = onCode;
                    if (c != null) {
                        c.accept(code);
                    }
                };
        System.loadLibrary("velorine");
        List<String> names = args.length > 2 ? List.of(args).subList(2, args.length) : List.copyOf(cases.keySet());
        int failed = 0;
        for (String name : names) {
            Case c = cases.get(name);
            codes.clear();
            onCode = null;
            try {
                if (c == null) {
                    throw new AssertionError("no such case");
                }
                c.run();
                System.out.println("passed: " + name);
            } catch (Throwable e) {
                ++failed;
                System.out.println("FAILED: " + name + ": " + e);
                e.printStackTrace();
                // Whatever the case left running goes before the next one.
                onCode = null;
                GameActivity.shutdown();
            }
        }
        System.out.flush();
        System.exit(failed == 0 ? 0 : 1);
    }
}
