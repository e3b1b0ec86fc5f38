/*
 * Checks the key and value table behind the layout: how a line is cut up, how typed lookups follow
 * aliases and convert text, and how files include each other. Most tests fill a table with
 * add_line or set and read it back through the parse overloads, whose output argument starts with
 * a marker value so that an unwanted or missing write shows. The file tests read from the fixture
 * folder or a scratch folder, with the asset root set beforehand. Numeric lookups rewrite alias
 * entries, so the order of lookups within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "layout/ConfigParser.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The key is looked up even when the line defines nothing, to show that no entry was made under
// the name a reader might expect.
struct LineCase {
    std::string line;
    std::string key;
    std::optional<std::string> value; // nullopt: the line defines nothing
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.line);
}

class LineRules : public testing::TestWithParam<LineCase> {};

TEST_P(LineRules, StoresWhatTheLineDefines) {
    const LineCase& c = GetParam();
    mine::ConfigParser table;
    EXPECT_EQ(table.add_line(c.line), c.value.has_value());
    // Must survive a failed lookup, which is how the test sees that parse leaves its output alone.
    std::string value = "untouched";
    EXPECT_EQ(table.parse(c.key, value), c.value.has_value());
    EXPECT_EQ(value, c.value.value_or("untouched"));
    EXPECT_EQ(table.getSize(), c.value ? 1 : 0);
}

// The key ends at the first blank, tab or equals sign, and text before the equals sign is dropped,
// so "alpha junk = 3" stores "3" under "alpha". Any run of blanks, tabs and equals signs is then
// skipped, which makes "k= =v" give "v". The value ends at a tab, an equals sign or a carriage
// return but keeps its spaces: "w = x=y" gives "x". A leading blank, a leading # or an empty value
// defines nothing, while a # inside a value is ordinary text.
INSTANTIATE_TEST_SUITE_P(
    ConfigParser, LineRules,
    testing::Values(LineCase{"speed=2", "speed", "2"},
                    LineCase{"title = Hello World", "title", "Hello World"}, LineCase{"a == b", "a", "b"},
                    LineCase{"alpha junk = 3", "alpha", "3"}, LineCase{"key\t=\tv", "key", "v"},
                    LineCase{"k= =v", "k", "v"}, LineCase{"c = some text # note", "c", "some text # note"},
                    LineCase{"t = trailing  ", "t", "trailing  "}, LineCase{"t = left\tright", "t", "left"},
                    LineCase{"w = x=y", "w", "x"}, LineCase{"cr = v\r", "cr", "v"},
                    LineCase{"cr = two words \r", "cr", "two words "}, LineCase{"", "", std::nullopt},
                    LineCase{"# x = 1", "#", std::nullopt}, LineCase{"#x=1", "#x", std::nullopt},
                    LineCase{" \t ", "", std::nullopt}, LineCase{"  b = 1", "b", std::nullopt},
                    LineCase{"\tb = 1", "b", std::nullopt}, LineCase{"=1", "", std::nullopt},
                    LineCase{"= 1", "", std::nullopt}, LineCase{"novalue", "novalue", std::nullopt},
                    LineCase{"key value", "key", std::nullopt}, LineCase{"d =", "d", std::nullopt},
                    LineCase{"d = ", "d", std::nullopt}, LineCase{"d = \t= ", "d", std::nullopt},
                    LineCase{"d = \r", "d", std::nullopt}, LineCase{"d=\t", "d", std::nullopt},
                    LineCase{"@include more.ini", "@include", std::nullopt}));

// Typed lookups follow aliases; `text` is the stored text of `key` afterwards.
struct AliasCase {
    std::vector<std::string> lines;
    std::string key;
    int asInt;
    std::string text;
};

void PrintTo(const AliasCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.lines) << " " << c.key;
}

class Aliases : public testing::TestWithParam<AliasCase> {};

TEST_P(Aliases, ResolveAndCompress) {
    const AliasCase& c = GetParam();
    mine::ConfigParser table;
    for (const auto& line : c.lines) {
        table.add_line(line);
    }
    // A number no case expects, so an output left unwritten cannot pass.
    int value = -12345;
    ASSERT_TRUE(table.parse(c.key, value));
    EXPECT_EQ(value, c.asInt);
    std::string text;
    // Read after the int lookup on purpose: text lookups do not follow aliases, so this shows what
    // the int lookup wrote back into the entry.
    ASSERT_TRUE(table.parse(c.key, text));
    EXPECT_EQ(text, c.text);
    // A second lookup of the compressed chain gives the same answer.
    value = -12345;
    ASSERT_TRUE(table.parse(c.key, value));
    EXPECT_EQ(value, c.asInt);
}

// A value that names another key is followed until it names none. From "x" the third case goes
// through "y" to "z", reads 3 from "3 apples", and leaves that whole text under "x". In the last
// case the walk goes a, b, c and comes back to b, so the text held by c, "b", converts to 0 and is
// stored under "a".
INSTANTIATE_TEST_SUITE_P(
    ConfigParser, Aliases,
    testing::Values(AliasCase{{"p = q", "q = 7"}, "p", 7, "7"},
                    AliasCase{{"x = base.x", "base.x = 120"}, "x", 120, "120"},
                    AliasCase{{"x = y", "y = z", "z = 3 apples"}, "x", 3, "3 apples"},
                    AliasCase{{"r = r"}, "r", 0, "r"}, AliasCase{{"n = nowhere"}, "n", 0, "nowhere"},
                    // Cycles end: the lookup converts the text it stands on when it comes round.
                    AliasCase{{"a = b", "b = a"}, "a", 0, "a"},
                    AliasCase{{"a = b", "b = c", "c = a"}, "a", 0, "a"},
                    AliasCase{{"a = b", "b = c", "c = b"}, "a", 0, "b"}));

TEST(ConfigParser, CompressionRewritesEveryLinkOfTheChain) {
    mine::ConfigParser table;
    for (const char* line : {"x = y", "y = z", "z = 42"}) {
        table.add_line(line);
    }
    std::string text;
    ASSERT_TRUE(table.parse("x", text));
    EXPECT_EQ(text, "y") << "text lookups do not follow aliases";
    float f = 0.0f;
    // This float lookup does the rewriting. Before it "x" still reads "y"; after it all three keys
    // hold "42", so the following text lookups no longer see the chain.
    ASSERT_TRUE(table.parse("x", f));
    EXPECT_FLOAT_EQ(f, 42.0f);
    for (const char* key : {"x", "y", "z"}) {
        ASSERT_TRUE(table.parse(key, text));
        EXPECT_EQ(text, "42") << key;
    }
}

TEST(ConfigParser, AliasSeesKeysAddedAfterAnEarlierLookup) {
    mine::ConfigParser table;
    table.add_line("x = later");
    int value = -1;
    ASSERT_TRUE(table.parse("x", value));
    // The name of a key that does not exist yet converts to 0, but the entry keeps its text
    // instead of becoming "0". That is why the lookup after the key is added can still find 9.
    EXPECT_EQ(value, 0);
    table.add_line("later = 9");
    ASSERT_TRUE(table.parse("x", value));
    EXPECT_EQ(value, 9);
    table.add_line("later = 10");
    // The previous lookup replaced the alias with "9", so changing "later" alone would no longer
    // reach "x"; the alias has to be set again.
    table.add_line("x = later");
    ASSERT_TRUE(table.parse("x", value));
    EXPECT_EQ(value, 10);
}

struct NumberCase {
    std::string text;
    int asInt;
    short asShort;
    float asFloat;
    bool asBool;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
}

class Numbers : public testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, ConvertText) {
    const NumberCase& c = GetParam();
    mine::ConfigParser table;
    // Uses set instead of add_line, so the text is stored without being cut up by the line rules.
    table.set("k", c.text);
    int i = -1;
    short s = -1;
    float f = -1.0f;
    // Starts as the opposite of the expected value, so the lookup has to write it.
    bool b = !c.asBool;
    ASSERT_TRUE(table.parse("k", i));
    ASSERT_TRUE(table.parse("k", s));
    ASSERT_TRUE(table.parse("k", f));
    ASSERT_TRUE(table.parse("k", b));
    EXPECT_EQ(i, c.asInt);
    EXPECT_EQ(s, c.asShort);
    EXPECT_FLOAT_EQ(f, c.asFloat);
    EXPECT_EQ(b, c.asBool);
}

// The short is the int cut to 16 bits: 70000 - 65536 = 4464, and the clamped INT_MAX and INT_MIN
// leave -1 and 0. The bool follows the int, so "0.5" and even "true" are false. For "-2.5e1x" the
// int stops at the point with -2, while the float takes the exponent and gives -25. "inf" and
// "0x10" read as 0, which strtof would not do, so it cannot simply replace the float conversion.
INSTANTIATE_TEST_SUITE_P(
    ConfigParser, Numbers,
    testing::Values(NumberCase{"42", 42, 42, 42.0f, true}, NumberCase{" -7px", -7, -7, -7.0f, true},
                    NumberCase{"+3", 3, 3, 3.0f, true}, NumberCase{"1.5", 1, 1, 1.5f, true},
                    NumberCase{"0.5", 0, 0, 0.5f, false}, NumberCase{".25", 0, 0, 0.25f, false},
                    NumberCase{"-2.5e1x", -2, -2, -25.0f, true}, NumberCase{"true", 0, 0, 0.0f, false},
                    NumberCase{"inf", 0, 0, 0.0f, false}, NumberCase{"0x10", 0, 0, 0.0f, false},
                    NumberCase{"70000", 70000, 4464, 70000.0f, true},
                    NumberCase{"99999999999", INT_MAX, -1, 1e11f, true},
                    NumberCase{"-99999999999", INT_MIN, 0, -1e11f, true}));

TEST(ConfigParser, MissingKeysLeaveOutputsUntouched) {
    mine::ConfigParser table;
    std::string s = "keep";
    short h = 5;
    int i = 6;
    float f = 7.5f;
    bool b = true;
    // Without an output argument parse only tells whether the key exists.
    EXPECT_FALSE(table.parse("absent"));
    EXPECT_FALSE(table.parse("absent", s));
    EXPECT_FALSE(table.parse("absent", h));
    EXPECT_FALSE(table.parse("absent", i));
    EXPECT_FALSE(table.parse("absent", f));
    EXPECT_FALSE(table.parse("absent", b));
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(h, 5);
    EXPECT_EQ(i, 6);
    EXPECT_EQ(f, 7.5f);
    EXPECT_TRUE(b);
}

TEST(ConfigParser, SetFormatsAndRefusesEmpty) {
    mine::ConfigParser table;
    table.set("i", 12);
    table.set("s", static_cast<short>(-3));
    // Floats are stored with six decimals, so 1.5 reads back as "1.500000".
    table.set("f", 1.5f);
    table.set("b", true);
    table.set("t", std::string("text"));
    table.set("t", std::string("replaced"));
    table.set("", 1);
    table.set("", std::string("x"));
    table.set("empty", std::string());
    const std::vector<std::pair<std::string, std::string>> expected{
        {"i", "12"}, {"s", "-3"}, {"f", "1.500000"}, {"b", "1"}, {"t", "replaced"}};
    for (const auto& [key, text] : expected) {
        std::string value;
        ASSERT_TRUE(table.parse(key, value)) << key;
        EXPECT_EQ(value, text) << key;
    }
    EXPECT_FALSE(table.parse("empty"));
    // Nine calls leave five entries: the second "t" replaces the first, and the three with an
    // empty key or an empty text are ignored.
    EXPECT_EQ(table.getSize(), 5);
}

class ConfigFiles : public testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setAssetRoot(VELORINE_LAYOUT_FIXTURES); }

    // Returns a marker for an absent key, relying on parse not touching its output. It uses the
    // text overload, so calling it rewrites no aliases.
    static std::string text(const mine::ConfigParser& table, const std::string& key) {
        std::string value = "<missing>";
        table.parse(key, value);
        return value;
    }
};

TEST_F(ConfigFiles, ReadsIncludesInOrder) {
    mine::ConfigParser table("main.ini");
    EXPECT_EQ(text(table, "a"), "2") << "the include is read after the first definition";
    EXPECT_EQ(text(table, "b"), "main") << "the definition after the include wins";
    EXPECT_EQ(text(table, "deep"), "1") << "includes resolve against the including file's folder";
    EXPECT_EQ(text(table, "crlf"), "value");
    EXPECT_EQ(text(table, "after"), "yes") << "a missing include does not stop reading";
    EXPECT_EQ(text(table, "lost"), "<missing>") << "text after the last line feed is not a line";
    // The five are a, b, deep, crlf and after; redefining a key replaces its value and adds no
    // entry.
    EXPECT_EQ(table.getSize(), 5);
}

TEST_F(ConfigFiles, IncludePathFollowsTheCurrentFile) {
    mine::ConfigParser table("conf/layout.ini");
    EXPECT_EQ(text(table, "where"), "conf/sub");
    EXPECT_EQ(text(table, "a"), "<missing>");
}

TEST_F(ConfigFiles, InitAddsWithoutClearing) {
    mine::ConfigParser table;
    table.set("kept", std::string("yes"));
    EXPECT_FALSE(table.init("no-such-file.ini"));
    // A file that cannot be read makes init return false and leaves the existing entries as they
    // were.
    EXPECT_EQ(table.getSize(), 1);
    EXPECT_TRUE(table.init("sub/deeper.ini"));
    EXPECT_EQ(text(table, "kept"), "yes");
    EXPECT_EQ(text(table, "deep"), "1");
}

TEST_F(ConfigFiles, IncludeCyclesEnd) {
    mine::ConfigParser self("cycle/self.ini");
    EXPECT_EQ(text(self, "self"), "1");
    EXPECT_EQ(self.getSize(), 1);

    // ping includes sub/pong, which names ping again through "..".
    mine::ConfigParser ping("cycle/ping.ini");
    EXPECT_EQ(text(ping, "ping"), "1");
    EXPECT_EQ(text(ping, "pong"), "1");
    EXPECT_EQ(ping.getSize(), 2);

    // The reading stack is empty again: a later init of the same file works.
    EXPECT_TRUE(ping.add_line("extra = 1"));
    EXPECT_TRUE(ping.init("cycle/self.ini"));
    // Two keys from the ping files, "extra", and "self" from the file just read make four.
    EXPECT_EQ(ping.getSize(), 4);
}

// Fan-outs that used to read about 2^32 files: each file includes itself
// twice, through a name cut at a NUL byte or through a link to its folder.
TEST_F(ConfigFiles, IncludeFanOutsEndQuicklyWithALogLine) {
    std::vector<std::string> lines;
    // The sink refers to the local vector, so it has to be removed before this test returns.
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    const auto loggedOnce = [&lines](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&text](const std::string& line) {
                   return line.find(text) != std::string::npos;
               }) == 1;
    };

    mine::ConfigParser nul("fanout/nul.ini");
    EXPECT_EQ(text(nul, "nul"), "1");
    // The file has two such includes and each is reported, so a cut name is refused instead of
    // being opened under its shorter form.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("NUL byte") != std::string::npos; }),
              2);

    // A folder named as an include is skipped with its reason; reading goes on.
    lines.clear();
    mine::ConfigParser folder("fanout/folder.ini");
    EXPECT_EQ(text(folder, "before"), "1");
    EXPECT_EQ(text(folder, "after"), "1");
    EXPECT_TRUE(loggedOnce("fanout/sub not read (is a folder"));

    // Links cannot live in the tree.
    testsupport::ScratchFolder tree("velorine-layout");
    // The link leads back to its own folder, so loop/fan.ini is fan.ini again under a new and
    // longer path. Comparing path text alone would not recognise the cycle.
    std::filesystem::create_directory_symlink(".", tree.file("loop"));
    tree.write("fan.ini", "@include = loop/fan.ini\n@include = loop/fan.ini\nfan = 1\n");
    // No cycle, yet 2^13 reads: f0 includes f1 twice, f1 includes f2 twice ...
    for (int i = 0; i < 13; ++i) {
        const std::string next = "f" + std::to_string(i + 1) + ".ini";
        tree.write("f" + std::to_string(i) + ".ini", "@include = " + next + "\n@include = " + next + "\n");
    }
    // Ends the chain of f0 to f12. Each level doubles the reads, so this file alone would be read
    // 2^13 = 8192 times without a limit.
    tree.write("f13.ini", "leaf = 1\n");
    engine::FileUtils::getInstance()->setAssetRoot(tree.path());

    lines.clear();
    mine::ConfigParser loop("fan.ini");
    EXPECT_EQ(text(loop, "fan"), "1");
    EXPECT_EQ(lines.size(), 2u) << "each include of itself is one cycle";

    lines.clear();
    mine::ConfigParser doubling("f0.ini");
    // Includes are read where they stand, so the first way down reaches the leaf after 14 files,
    // long before the limit of 1000.
    EXPECT_EQ(text(doubling, "leaf"), "1");
    // The limit is reported once for the whole load, not once for each include it then refuses.
    EXPECT_TRUE(loggedOnce("read 1000 files already"));
    engine::setLogSink(nullptr);
}

// The only test that touches the process-wide cursor.
TEST(ConfigParser, CursorWalksKeysInByteOrderOnceForTheProcess) {
    mine::ConfigParser table;
    for (const char* line : {"b = 2", "ab = 3", "a = 1", "B = 0"}) {
        table.add_line(line);
    }
    std::vector<std::string> keys;
    std::string key;
    std::string value;
    // The guard ends the loop after ten steps should the cursor fail to reach an end.
    for (int guard = 0; guard < 10 && table.getNext(key, value); ++guard) {
        keys.push_back(key + "=" + value);
    }
    // Order follows byte values, not insertion: "B" is 66 and comes before "a" at 97, and "a"
    // comes before the longer "ab".
    EXPECT_EQ(keys, (std::vector<std::string>{"B=0", "a=1", "ab=3", "b=2"}));
    // Never rewound, not even for a fresh table.
    mine::ConfigParser other;
    other.add_line("c = 1");
    // The cursor has already reached its end in the first table, so code that needs a second walk
    // in the same process cannot get one from getNext.
    EXPECT_FALSE(other.getNext(key, value));
    EXPECT_FALSE(table.getNext(key, value));
}

} // namespace
