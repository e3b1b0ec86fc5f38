/*
 * Turns the text of a play script into a list of commands, checking each line as it goes and
 * stopping at the first one it can't accept. parseScript cuts comments, splits a line into words
 * and hands them to a LineParser, which fills one Command and returns either an error text or an
 * empty string. The same helpers that check the words report the errors, so a message quotes the
 * offending word. Alongside are the conversions a script needs: dates to seconds and back, the
 * argument line at the top, tool flags by name, and floats as short text.
 */
#include "app/play/Script.h"

#include "app/DesktopKeys.h"
#include "engine/events/KeyCode.h"
#include "engine/services/Decimal.h"
#include "state/GameData.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace velorine::play {

namespace {

// Pairs a script's name for a flag with the getter to call, so the value is read from the game at
// the time of asking, not when the table is built.
struct ToolFlag {
    const char* name;
    bool (*get)();
};

// These names are what a "flag" condition accepts, matched exactly including case. toolFlagNames()
// lists them in this order.
constexpr ToolFlag kToolFlags[] = {
    {"BoxKey", GameData::getHaveBoxKey},
    {"CabinetKey", GameData::getHaveCabinetKey},
    {"FishingRod", GameData::getHaveFishingRod},
    {"Fish", GameData::getHaveFish},
    {"CageKey", GameData::getHaveCageKey},
    {"DoorKey", GameData::getHaveDoorKey},
    {"Bucket", GameData::getHaveBucket},
    {"Orange", GameData::getHaveOrange},
    {"Cheese", GameData::getHaveCheese},
    {"Stool", GameData::getHaveStool},
    {"Pumpkin", GameData::getHavePumpkin},
    {"Candle", GameData::getHaveCandle},
    {"Radish", GameData::getHaveRadish},
    {"Mouse", GameData::getHaveMouse},
    {"Gem", GameData::getHaveGem},
    {"Wand", GameData::getHaveWand},
    {"Cake", GameData::getHaveCake},
    {"Plate", GameData::getHavePlate},
    {"Wood", GameData::getHaveWood},
    {"Bomb", GameData::getHaveBomb},
    {"Sword", GameData::getHaveSword},
};

// The result points into the static table, so it stays valid for the whole run; an unknown name
// gives nullptr.
const ToolFlag* findToolFlag(const std::string& name) {
    for (const ToolFlag& f : kToolFlags) {
        if (name == f.name) {
            return &f;
        }
    }
    return nullptr;
}

// The whole word must be used up: "-5" passes, while "12x", "+5" and an empty word fail. After
// "12x" the value holds 12 all the same, so callers must go by the result.
bool readInt(const std::string& word, int& value) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

bool readFloat(const std::string& word, float& value) {
    // from_chars takes no leading '+'.
    const char* begin = word.data();
    if (!word.empty() && word[0] == '+') {
        ++begin;
    }
    double number = 0;
    const char* end = engine::parseDecimal(begin, word.data() + word.size(), number);
    value = static_cast<float>(number);
    // The second test turns down an empty word or a lone "+", where the start already equals the
    // end and the first test alone would pass.
    return end == word.data() + word.size() && begin != end;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Rounds down for negative years too, since integer division alone would round toward zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days from 1 March to the given date. For 1 April the month index is 1 and (153 + 2) / 5
    // gives the 31 days of March.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 is the distance from 0000-03-01 to
    // 1970-01-01. For 1970-01-01 itself the sum is 4 * 146097 + 135080 = 719468, so the result is
    // 0.
    return era * 146097 + doe - 719468;
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Parses the words of a single line. Word 0 is the command and arguments count from 1; there must
// be at least one word, which parseScript ensures by skipping empty lines.
class LineParser {
public:
    LineParser(std::vector<std::string> words, int line) : mWords(std::move(words)), mLine(line) {}

    // Fills `c`; returns the problem or "".
    std::string parse(Command& c) {
        c.line = mLine;
        const std::string& op = mWords[0];
        if (op == "wait") {
            c.kind = Command::Kind::WAIT;
            // All the arguments of first() are evaluated before it picks one, so framesAt runs
            // even when the count is wrong. That is why the readers check their index themselves;
            // the count error still wins because it stands first.
            return first(needCount(1, 1), framesAt(1, c.count, 0));
        }
        if (op == "tap" || op == "tapworld" || op == "down" || op == "move" || op == "up" || op == "cancel") {
            c.kind = op == "tap"        ? Command::Kind::TAP
                     : op == "tapworld" ? Command::Kind::TAPWORLD
                     : op == "down"     ? Command::Kind::DOWN
                     : op == "move"     ? Command::Kind::MOVE
                     : op == "up"       ? Command::Kind::UP
                                        : Command::Kind::CANCEL;
            return first(needCount(2, 2), floatAt(1, c.x1), floatAt(2, c.y1));
        }
        if (op == "drag") {
            c.kind = Command::Kind::DRAG;
            // Stands unless a fifth argument replaces it, and that one has to be 1 or more.
            c.count = kDefaultDragFrames;
            return first(needCount(4, 5), floatAt(1, c.x1), floatAt(2, c.y1), floatAt(3, c.x2),
                         floatAt(4, c.y2), mWords.size() > 5 ? framesAt(5, c.count, 1) : "");
        }
        if (op == "pan") {
            c.kind = Command::Kind::PAN;
            return first(needCount(2, 2), floatAt(1, c.x1), floatAt(2, c.y1));
        }
        if (op == "tapnode" || op == "shot") {
            c.kind = op == "tapnode" ? Command::Kind::TAPNODE : Command::Kind::SHOT;
            c.count = 1;
            // Only tapnode takes the optional number; a shot with a second argument fails here and
            // never reaches the intAt below.
            std::string e = c.kind == Command::Kind::TAPNODE ? needCount(1, 2) : needCount(1, 1);
            if (e.empty()) {
                c.text = mWords[1];
            }
            if (e.empty() && mWords.size() > 2) {
                e = intAt(2, c.count, 1);
            }
            return e;
        }
        if (op == "key") {
            c.kind = Command::Kind::KEY;
            std::string e = needCount(1, 1);
            if (e.empty()) {
                c.text = mWords[1];
                // A name is good if either the engine's key names or the desktop ones know it.
                if (engine::keycode::fromName(c.text) == engine::keycode::kNone &&
                    !DesktopKeys::fromName(c.text)) {
                    e = "key takes a letter, a digit, escape, tab, shift+tab, up, down, left, right, enter, "
                        "space "
                        "or start, not \"" +
                        c.text + "\"";
                }
            }
            return e;
        }
        if (op == "host") {
            c.kind = Command::Kind::HOST;
            // The lowest int as the limit lets every int through, negative ones included.
            return first(needCount(1, 1), intAt(1, c.count, INT32_MIN));
        }
        if (op == "clock") {
            c.kind = Command::Kind::CLOCK;
            std::string e = needCount(2, 2);
            // Date and time arrive as two words and are joined again for parseClock. The count is
            // tested first, so words 1 and 2 exist when they are read.
            if (e.empty() && !parseClock(mWords[1] + " " + mWords[2], c.seconds)) {
                e = "clock takes YYYY-MM-DD HH:MM:SS";
            }
            return e;
        }
        if (op == "until" || op == "expect") {
            c.kind = op == "until" ? Command::Kind::UNTIL : Command::Kind::EXPECT;
            std::size_t next = 1;
            // condition() moves `next` past the words it uses. In "until visible door 120" it goes
            // from 1 to 3, which leaves 120 to be read as the frame limit.
            std::string e = condition(next, c.condition);
            if (!e.empty()) {
                return e;
            }
            c.count = kDefaultUntilFrames;
            if (c.kind == Command::Kind::UNTIL && next < mWords.size()) {
                e = framesAt(next, c.count, 0);
                ++next;
            }
            // Catches leftovers of both commands. "expect won 10" ends here, since only until
            // reads a frame count.
            if (e.empty() && next < mWords.size()) {
                e = "unexpected \"" + mWords[next] + "\"";
            }
            return e;
        }
        return "unknown command \"" + op + "\"";
    }

private:
    // Returns the first non-empty text, so the order of the arguments decides which problem is
    // reported.
    static std::string first(std::initializer_list<std::string> errors) {
        for (const std::string& e : errors) {
            if (!e.empty()) {
                return e;
            }
        }
        return "";
    }
    template <typename... T> static std::string first(const T&... errors) {
        return first({std::string(errors)...});
    }

    // Counts arguments without the command word: a drag with three gives "drag takes 4 or 5
    // arguments".
    std::string needCount(std::size_t least, std::size_t most) const {
        std::size_t n = mWords.size() - 1;
        if (n < least || n > most) {
            std::string want =
                least == most ? std::to_string(least) : std::to_string(least) + " or " + std::to_string(most);
            return mWords[0] + " takes " + want + (most == 1 ? " argument" : " arguments");
        }
        return "";
    }

    // Frame counts (wait, drag, until) up to kMaxScriptFrames.
    std::string framesAt(std::size_t i, int& value, int least) const {
        std::string e = intAt(i, value, least);
        if (e.empty() && value > kMaxScriptFrames) {
            e = "\"" + mWords[i] + "\" frames is too long (at most " + std::to_string(kMaxScriptFrames) + ")";
        }
        return e;
    }

    std::string intAt(std::size_t i, int& value, int least) const {
        if (i >= mWords.size()) {
            return mWords[0] + " is missing a number";
        }
        // A number too large for an int fails in readInt and gets this same message.
        if (!readInt(mWords[i], value) || value < least) {
            return "\"" + mWords[i] + "\" is not a whole number" +
                   (least == 0   ? " of 0 or more"
                    : least == 1 ? " above 0"
                                 : "");
        }
        return "";
    }

    std::string floatAt(std::size_t i, float& value) const {
        if (i >= mWords.size()) {
            return mWords[0] + " is missing a number";
        }
        if (!readFloat(mWords[i], value)) {
            return "\"" + mWords[i] + "\" is not a number";
        }
        // Points far off any world would never be reached: a pan of them never ends.
        if (!std::isfinite(value) || std::fabs(value) > kMaxScriptPoint) {
            return "\"" + mWords[i] + "\" is out of range (at most " + formatNumber(kMaxScriptPoint) +
                   " either way)";
        }
        return "";
    }

    // Reads one condition starting at word `i` and leaves `i` on the first word after it, so the
    // caller can go on from there.
    std::string condition(std::size_t& i, Condition& cond) const {
        if (i >= mWords.size()) {
            return mWords[0] + " needs a condition";
        }
        const std::string& what = mWords[i++];
        using K = Condition::Kind;
        // These stand alone, so they are handled before the check below that demands a further
        // word.
        if (what == "won" || what == "lost" || what == "onscreen") {
            cond.kind = what == "won" ? K::WON : what == "lost" ? K::LOST : K::ONSCREEN;
            return "";
        }
        if (what == "x") {
            // The sign must be a word of its own: "x > 120" is accepted, "x >120" is not.
            if (i + 1 >= mWords.size() || (mWords[i] != "<" && mWords[i] != ">")) {
                return "x takes < X or > X";
            }
            cond.kind = mWords[i] == "<" ? K::X_BELOW : K::X_ABOVE;
            float x = 0;
            std::string e = floatAt(i + 1, x);
            cond.number = x;
            i += 2;
            return e;
        }
        if (i >= mWords.size()) {
            return what + " needs a name or a number";
        }
        if (what == "visible" || what == "hidden" || what == "scene" || what == "flag" || what == "focus") {
            cond.kind = what == "visible"  ? K::VISIBLE
                        : what == "hidden" ? K::HIDDEN
                        : what == "scene"  ? K::SCENE
                        : what == "focus"  ? K::FOCUS
                                           : K::FLAG;
            cond.name = mWords[i++];
            // Checked while parsing because toolFlag() answers false for an unknown name, which
            // would make a typing error look like a flag that isn't set.
            if (cond.kind == K::FLAG && !findToolFlag(cond.name)) {
                return "no tool flag \"" + cond.name + "\"";
            }
            return "";
        }
        if (what == "status" || what == "state" || what == "section" || what == "scenes") {
            cond.kind = what == "status"   ? K::STATUS
                        : what == "state"  ? K::STATE
                        : what == "scenes" ? K::SCENES
                                           : K::SECTION;
            int n = 0;
            std::string e = intAt(i++, n, INT32_MIN);
            cond.number = n;
            return e;
        }
        return "unknown condition \"" + what + "\"";
    }

    std::vector<std::string> mWords;
    int mLine;
};

} // namespace

// On an error the result keeps the commands read before the bad line, so callers must look at
// `error` first. Text with no commands gives an empty script and no error.
ParseResult parseScript(const std::string& text, const std::string& file) {
    ParseResult result;
    result.script.file = file;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++line;
        // A # cuts the line wherever it stands, even inside a word. The args line starts with one
        // and so vanishes here; scriptArguments() reads it separately.
        if (auto hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        std::istringstream words(raw);
        std::vector<std::string> list;
        for (std::string w; words >> w;) {
            list.push_back(w);
        }
        if (list.empty()) {
            continue;
        }
        Command c;
        // Built before the words are moved into the parser; it holds the line without its comment
        // and with single spaces.
        c.source = list[0];
        for (std::size_t i = 1; i < list.size(); ++i) {
            c.source += " " + list[i];
        }
        std::string error = LineParser(std::move(list), line).parse(c);
        if (!error.empty()) {
            result.error = file + ":" + std::to_string(line) + ": " + error;
            return result;
        }
        result.script.commands.push_back(std::move(c));
    }
    return result;
}

bool parseClock(const std::string& text, int64_t& seconds) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The final %c catches anything after the seconds: "2024-01-02 03:04:05x" converts seven
    // fields instead of six and is refused. `seconds` is left alone on every failure.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
        return false;
    }
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it indexes kDays below. Starting at 1970 keeps the result
    // at 0 or more.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) {
        return false;
    }
    // 2024-02-29 passes with 28 + 1 days, 2023-02-29 doesn't.
    if (d > kDays[mo - 1] + (mo == 2 && isLeap(y) ? 1 : 0)) {
        return false;
    }
    seconds = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

// Expects 0 or more, as parseClock gives: division and remainder round toward zero, so the day and
// the time of day would not fit together below that.
std::string formatClock(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Civil date from days since 1970 (inverse of daysFromCivil).
    days += 719468;
    const int64_t era = days / 146097;
    const int64_t doe = days - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 doesn't run into the next
    // year too early.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the March-based months. 1970-01-01 has day 306 of its year, giving mp 10, day 1 and
    // month 1; the year then goes from 1969 to 1970 because the month is January.
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t y = yoe + era * 400 + (m <= 2);
    // Room for any year an int64 of seconds can reach.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(y), m, d,
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return buffer;
}

// Looks at the first line only. Without "# args:" there, the list is empty and `error` stays
// untouched.
std::vector<std::string> scriptArguments(const std::string& text, std::string& error) {
    std::vector<std::string> args;
    std::string first = text.substr(0, text.find('\n'));
    std::size_t at = first.find_first_not_of(" \t");
    if (at == std::string::npos || first[at] != '#') {
        return args;
    }
    at = first.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || first.compare(at, 5, "args:") != 0) {
        return args;
    }
    std::string word;
    // Kept apart from the word's text so that "" yields an empty argument instead of nothing.
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = at + 5; i < first.size(); ++i) {
        char ch = first[i];
        if (ch == '\r') {
            continue;
        }
        // Quotes are dropped and may open in the middle of a word: --name="a b" becomes the single
        // argument --name=a b. There is no escape for a quote itself.
        if (ch == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (ch == ' ' || ch == '\t')) {
            if (inWord) {
                args.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (quoted) {
        error = "unclosed quote in the args line";
        return {};
    }
    if (inWord) {
        args.push_back(word);
    }
    return args;
}

bool isToolFlag(const std::string& name) {
    return findToolFlag(name) != nullptr;
}

// False means either not set or no such flag; isToolFlag() tells the two apart.
bool toolFlag(const std::string& name) {
    const ToolFlag* f = findToolFlag(name);
    return f && f->get();
}

std::vector<std::string> toolFlagNames() {
    std::vector<std::string> names;
    for (const ToolFlag& f : kToolFlags) {
        names.emplace_back(f.name);
    }
    return names;
}

std::string formatNumber(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f gives "0.1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
#else
    // A C++ library without floating-point to_chars (the browser build's):
    // the fewest digits that read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        // Nine significant digits are enough for any finite float, so the loop needs no more; 0.1f
        // already matches at one.
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
#endif
}

} // namespace velorine::play
