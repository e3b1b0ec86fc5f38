package org.velorine;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;
import java.util.concurrent.ConcurrentSkipListSet;
import java.util.concurrent.ThreadLocalRandom;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;

/**
 * How the game fares while a host's threads flood it, beside a quiet run:
 * java org.velorine.FloodBench ASSETS (quiet|reads|flood|lifecycle) FRAMES AFTER_SECONDS [LEVELS]. The
 * reads mode floods with frame() alone, which posts nothing: what is left of
 * the slow-down there is the machine's, not the mailbox's. The lifecycle mode
 * floods like flood and also sends the game to the background and back while
 * it plays, as a phone does when the player switches apps.
 * Steps FRAMES headless frames back to back, shuts the game down and lets the
 * host's threads go on for AFTER_SECONDS more; prints one line of figures.
 * With LEVELS the book opens with that many levels unlocked, so the taps
 * reach the later levels too; the line then also names the levels built.
 */
public final class FloodBench {
    private static final int THREADS = 8;

    private static long statusKb(String field) throws Exception {
        for (String line : Files.readAllLines(Path.of("/proc/self/status"))) {
            if (line.startsWith(field + ":")) {
                return Long.parseLong(line.replaceAll("[^0-9]", ""));
            }
        }
        return -1;
    }

    /** Touches everywhere, moves most of all, answers nobody waits for and frame reads; pause and resume too once no game runs. */
    private static void call(int thread, boolean anything) {
        ThreadLocalRandom r = ThreadLocalRandom.current();
        int pick = r.nextInt(10);
        if (pick < 6) {
            GameActivity.touch(pick < 2 ? pick * 2 : 1, thread, r.nextFloat() * 800, r.nextFloat() * 480);
        } else if (pick < 8) {
            GameActivity.delayMessage(1000 + r.nextInt(1000));
        } else if (pick == 8 || !anything) {
            GameActivity.frame();
        } else if (r.nextBoolean()) {
            GameActivity.pause();
        } else {
            GameActivity.resume();
        }
    }

    public static void main(String[] args) throws Exception {
        String assets = args[0];
        boolean flood = !args[1].equals("quiet");
        boolean readsOnly = args[1].equals("reads");
        boolean lifecycle = args[1].equals("lifecycle");
        int frames = Integer.parseInt(args[2]);
        double after = Double.parseDouble(args[3]);
        int levels = args.length > 4 ? Integer.parseInt(args[4]) : 0;
        Path dir = Files.createTempDirectory("velorine-flood");
        if (levels > 0) {
            Files.writeString(dir.resolve("UserDefault.txt"), "velorine-store 1\nlimitLevel=int:" + levels + "\nend\n");
        }
        Set<Integer> built = new ConcurrentSkipListSet<>();
        GameActivity.listener =
                code -> {
                    if (code > 50 && code <= 58) {
                        built.add(code - 50);
                    }
                };
        System.loadLibrary("velorine");
        String[] options = {"--headless", "--frames", "1000000", "--assets", assets, "--data-dir", dir.toString()};
        if (GameActivity.start(options) != 0) {
            System.exit(1);
        }
        AtomicBoolean stop = new AtomicBoolean();
        AtomicBoolean gameOver = new AtomicBoolean();
        AtomicLong calls = new AtomicLong();
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; flood && t < THREADS; ++t) {
            final int index = t;
            Thread thread =
                    new Thread(
                            () -> {
                                while (!stop.get()) {
                                    if (readsOnly) {
                                        GameActivity.frame();
                                    } else {
                                        call(index, lifecycle || gameOver.get());
                                    }
                                    calls.incrementAndGet();
                                }
                            });
            thread.start();
            threads.add(thread);
        }
        long longest = 0;
        long begin = System.nanoTime();
        int ran = 0;
        for (; ran < frames; ++ran) {
            long t0 = System.nanoTime();
            boolean more = GameActivity.step();
            longest = Math.max(longest, System.nanoTime() - t0);
            if (!more) {
                break; // the taps found a way out of the game
            }
        }
        long playing = System.nanoTime() - begin;
        int reached = GameActivity.frame();
        long playKb = statusKb("VmRSS");
        gameOver.set(true);
        GameActivity.shutdown();
        Thread.sleep((long) (after * 1000));
        long afterKb = statusKb("VmRSS");
        stop.set(true);
        for (Thread t : threads) {
            t.join();
        }
        System.out.printf(
                "%s: %d steps (to frame %d) at %.0f steps/s, longest step %.2f ms, resident %d MB in play and %d MB %.0f s"
                        + " after the shutdown (peak %d MB), %d calls from %d threads%n",
                args[1], ran, reached, ran / (playing / 1e9), longest / 1e6, playKb / 1024, afterKb / 1024, after,
                statusKb("VmHWM") / 1024, calls.get(), threads.size());
        if (levels > 0) {
            System.out.println("levels built: " + new TreeSet<>(built));
        }
        Files.deleteIfExists(dir.resolve("velorine.lock"));
        Files.deleteIfExists(dir.resolve("UserDefault.txt"));
        Files.deleteIfExists(dir);
    }
}
