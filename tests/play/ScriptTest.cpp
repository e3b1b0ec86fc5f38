/*
 * Checks the script language in memory, without starting the game: text goes through parseScript,
 * which gives either commands or an error naming file and line. The clock and the "# args:" line
 * have parsers of their own, tested apart. The last test goes the other way, from recorded touches
 * to script text, and feeds that text back to the parser so that the two sides cannot drift apart.
 */
#include "app/play/Script.h"
#include "app/play/Recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velorine::play {
namespace {

using K = Command::Kind;
using C = Condition::Kind;

// Reads a line that must give exactly one command. Its checks are the non-fatal kind because
// gtest's ASSERT macros need a void function; the empty Command at the end keeps a failed parse
// from indexing an empty list.
Command only(const std::string& line) {
    ParseResult r = parseScript(line, "t.play");
    EXPECT_EQ(r.error, "") << line;
    EXPECT_EQ(r.script.commands.size(), 1u) << line;
    return r.script.commands.empty() ? Command{} : r.script.commands[0];
}

TEST(ScriptTest, CommandsReadWithTheirNumbersAndDefaults) {
    Command c = only("drag 10 20.5 -30 40");
    EXPECT_EQ(c.kind, K::DRAG);
    EXPECT_FLOAT_EQ(c.x1, 10);
    EXPECT_FLOAT_EQ(c.y1, 20.5f);
    EXPECT_FLOAT_EQ(c.x2, -30);
    EXPECT_FLOAT_EQ(c.y2, 40);
    EXPECT_EQ(c.count, kDefaultDragFrames);
    EXPECT_EQ(only("drag 1 2 3 4 25").count, 25);

    EXPECT_EQ(only("wait 0").count, 0);
    EXPECT_EQ(only("host 24").count, 24);
    EXPECT_EQ(only("tapnode start.play").text, "start.play");
    EXPECT_EQ(only("tapnode start.play").count, 1);
    EXPECT_EQ(only("tapnode pause.btn 2").count, 2);
    EXPECT_EQ(only("  tap 1 2   # a comment").kind, K::TAP);
    EXPECT_EQ(only("pan -300 0").kind, K::PAN);
    EXPECT_EQ(only("shot a/b.png").text, "a/b.png");
    EXPECT_EQ(only("up 1 2").kind, K::UP);

    Command u = only("until visible fishingRod.btn");
    EXPECT_EQ(u.condition.kind, C::VISIBLE);
    EXPECT_EQ(u.condition.name, "fishingRod.btn");
    EXPECT_EQ(u.count, kDefaultUntilFrames);
    // The first number is the state waited for, the second the limit in frames that replaces
    // kDefaultUntilFrames.
    EXPECT_EQ(only("until state 100 900").count, 900);

    Command x = only("until x > 345.5 20");
    EXPECT_EQ(x.condition.kind, C::X_ABOVE);
    EXPECT_DOUBLE_EQ(x.condition.number, 345.5);
    EXPECT_EQ(x.count, 20);
    EXPECT_EQ(only("expect x < 3").condition.kind, C::X_BELOW);
    EXPECT_EQ(only("expect flag Fish").condition.name, "Fish");
    EXPECT_EQ(only("until won").condition.kind, C::WON);
    EXPECT_EQ(only("expect status 10051").condition.number, 10051);
    EXPECT_EQ(only("expect onscreen").condition.kind, C::ONSCREEN);
    EXPECT_EQ(only("expect scenes 1").condition.number, 1);

    // The date and the time are two words here but make one value, the same that parseClock gives
    // for the joined text.
    Command clock = only("clock 2026-03-01 15:00:30");
    int64_t s = 0;
    ASSERT_TRUE(parseClock("2026-03-01 15:00:30", s));
    EXPECT_EQ(clock.seconds, s);
}

TEST(ScriptTest, LinesAreNumberedPastCommentsAndBlanks) {
    ParseResult r = parseScript("# title\n\nwait 3\n   \ntap 1 2\n", "t.play");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.script.commands.size(), 2u);
    EXPECT_EQ(r.script.commands[0].line, 3);
    EXPECT_EQ(r.script.commands[1].line, 5);
}

TEST(ScriptTest, BadLinesNameFileAndLine) {
    // Counts may not be negative or fractional, and a drag or tapnode count must be at least 1,
    // though "wait 0" is fine. Trailing extra words are refused too: expect takes no frame limit,
    // so "expect won 3" fails where "until won 3" would not.
    const std::vector<std::string> bad = {
        "jump 3",
        "wait",
        "wait -1",
        "wait 2.5",
        "wait 3 4",
        "tap 1",
        "tap one 2",
        "drag 1 2 3",
        "drag 1 2 3 4 0",
        "tapnode",
        "tapnode pause.btn 0",
        "host",
        "until",
        "until visible",
        "until x = 3",
        "until x > ",
        "until won 2.5",
        "expect won 3",
        "until frog 1",
        "expect flag Frog",
        "clock 2026-02-29 10:00:00",
        "clock 10:00:00",
        "until state a",
        "shot",
        "pan 1",
        "expect status",
        "expect scenes",
        // Numbers no run could ever finish: a pan towards them never ended,
        // a wait of them ran out of memory.
        "pan inf 0",
        "pan nan 0",
        "pan 0 -inf",
        "pan 1e30 0",
        "tap 100001 0",
        "until x > 1e39",
        "wait 2000000000",
        "drag 0 0 1 1 2000000000",
        "until won 10000001",
    };
    for (const std::string& line : bad) {
        ParseResult r = parseScript("wait 1\n" + line + "\n", "dir/t.play");
        EXPECT_EQ(r.error.rfind("dir/t.play:2: ", 0), 0u) << line << " -> " << r.error;
    }
}

// The limits themselves are allowed and one more is not: 10000000 frames read here while 10000001
// is refused above, and likewise 100000 against 100001 for a point.
TEST(ScriptTest, LongestCountsAndFarthestPointsStillRead) {
    EXPECT_EQ(only("wait 10000000").count, kMaxScriptFrames);
    EXPECT_FLOAT_EQ(only("pan -100000 100000").y1, kMaxScriptPoint);
}

TEST(ScriptTest, ClockReadsRealDatesOnly) {
    int64_t s = 0;
    ASSERT_TRUE(parseClock("1970-01-01 00:00:00", s));
    EXPECT_EQ(s, 0);
    ASSERT_TRUE(parseClock("2024-02-29 23:59:59", s));
    EXPECT_EQ(formatClock(s), "2024-02-29 23:59:59");
    ASSERT_TRUE(parseClock("2026-01-01 10:00:00", s));
    // No time zone is applied: 20454 days of 86400 s since 1970 plus 10 hours of 3600 s make
    // 1767261600.
    EXPECT_EQ(s, 1767261600);
    for (const char* bad : {"2025-02-29 00:00:00", "2026-13-01 00:00:00", "2026-01-01 24:00:00",
                            "2026-01-01 10:00", "2026-01-01 10:00:00x", "1969-12-31 23:59:59", ""}) {
        EXPECT_FALSE(parseClock(bad, s)) << bad;
    }
}

TEST(ScriptTest, ArgsLineGroupsQuotedWords) {
    std::string error;
    auto args = scriptArguments("# args: --clock \"2026-01-01 10:00:00\" --host manual\nwait 1\n", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(args, (std::vector<std::string>{"--clock", "2026-01-01 10:00:00", "--host", "manual"}));
    // Only the first line is looked at for arguments, so a title above them turns them into a
    // plain comment.
    EXPECT_TRUE(scriptArguments("# a title\n# args: --strict\n", error).empty());
    EXPECT_TRUE(scriptArguments("wait 1\n", error).empty());
    scriptArguments("# args: --clock \"2026-01-01\n", error);
    EXPECT_NE(error, "");
}

TEST(ScriptTest, RecordedTouchesBecomeTapsOnlyWhereATapReplaysThemExactly) {
    Recorder r;
    using P = engine::TouchPhase;
    // A tap: began and ended one frame apart at one point.
    r.touch(5, P::BEGAN, {400, 150});
    r.touch(6, P::ENDED, {400, 150});
    r.host(7, 11);
    // A click inside one frame, then a drag along a curve: raw touches.
    r.touch(20, P::BEGAN, {10.25f, 20});
    r.touch(20, P::ENDED, {10.25f, 20});
    r.touch(30, P::BEGAN, {100, 100});
    // Both moves of frame 31 must survive in order, or the replayed drag would cut the corner.
    r.touch(31, P::MOVED, {110, 103});
    r.touch(31, P::MOVED, {130, 103});
    r.touch(35, P::ENDED, {130, 103});
    // The waits fill the gaps between frames: 5, then 2 for the tap, brings the host line to 7,
    // and 13 more reach 20. Adding 10, 1 and 4 gives 30, 31 and 35, and the closing wait of 5 runs
    // on to the end frame, 40.
    EXPECT_EQ(r.script("--host manual", 40),
              "# args: --host manual\n"
              "# Recorded in a window; replays headless with the same seed and clock.\n"
              "wait 5\n"
              "tap 400 150\n"
              "host 11\n"
              "wait 13\n"
              "down 10.25 20\n"
              "up 10.25 20\n"
              "wait 10\n"
              "down 100 100\n"
              "wait 1\n"
              "move 110 103\n"
              "move 130 103\n"
              "wait 4\n"
              "up 130 103\n"
              "wait 5\n");
    // Its own lines read back.
    EXPECT_EQ(parseScript(r.script("--host manual", 40), "r.play").error, "");
}

} // namespace
} // namespace velorine::play
