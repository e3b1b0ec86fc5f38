// The play-script parser. Oracle: an accepted script is written back out
// command by command and parsed again; both parses must agree field by
// field. A refused one names the file and a line of it.
#include "app/play/Script.h"
#include "tests/fuzz/FuzzTree.h"

#include <cmath>
#include <cstring>
#include <string>

using velorine::play::Command;
using velorine::play::Condition;
using velorine::play::formatNumber;

namespace {

// Writes a condition in the script's syntax so that parseScript can read it back. The numbers of
// status, state, section and scenes are cut to whole ones: if 2.5 were ever stored it would be
// written as 2, and same() would then report the command as changed.
std::string conditionText(const Condition& c) {
    using K = Condition::Kind;
    switch (c.kind) {
    case K::VISIBLE:
        return "visible " + c.name;
    case K::HIDDEN:
        return "hidden " + c.name;
    case K::SCENE:
        return "scene " + c.name;
    case K::FOCUS:
        return "focus " + c.name;
    case K::FLAG:
        return "flag " + c.name;
    case K::STATUS:
        return "status " + std::to_string(static_cast<long long>(c.number));
    case K::STATE:
        return "state " + std::to_string(static_cast<long long>(c.number));
    case K::SECTION:
        return "section " + std::to_string(static_cast<long long>(c.number));
    // An x limit is narrowed to float before it is printed, while same() compares it with ==, so
    // the parsed number must be one that a float can carry.
    case K::X_BELOW:
        return "x < " + formatNumber(static_cast<float>(c.number));
    case K::X_ABOVE:
        return "x > " + formatNumber(static_cast<float>(c.number));
    case K::SCENES:
        return "scenes " + std::to_string(static_cast<long long>(c.number));
    case K::ONSCREEN:
        return "onscreen";
    case K::WON:
        return "won";
    case K::LOST:
        return "lost";
    }
    // The switch has no default: a kind without a case ends up here, and its command is written
    // without a condition.
    return "";
}

// Puts one command on one line, which parseScript must read back to the same fields. The count of
// tapnode and until is written even though a script may leave it out, as in "tapnode ok", so a
// default has to parse back the same when it is spelled out.
std::string commandText(const Command& c) {
    using K = Command::Kind;
    auto xy = [](float x, float y) { return formatNumber(x) + " " + formatNumber(y); };
    switch (c.kind) {
    case K::WAIT:
        return "wait " + std::to_string(c.count);
    case K::TAP:
        return "tap " + xy(c.x1, c.y1);
    case K::TAPWORLD:
        return "tapworld " + xy(c.x1, c.y1);
    case K::DOWN:
        return "down " + xy(c.x1, c.y1);
    case K::MOVE:
        return "move " + xy(c.x1, c.y1);
    case K::UP:
        return "up " + xy(c.x1, c.y1);
    case K::CANCEL:
        return "cancel " + xy(c.x1, c.y1);
    case K::PAN:
        return "pan " + xy(c.x1, c.y1);
    case K::DRAG:
        return "drag " + xy(c.x1, c.y1) + " " + xy(c.x2, c.y2) + " " + std::to_string(c.count);
    case K::KEY:
        return "key " + c.text;
    case K::TAPNODE:
        return "tapnode " + c.text + " " + std::to_string(c.count);
    case K::SHOT:
        return "shot " + c.text;
    case K::HOST:
        return "host " + std::to_string(c.count);
    case K::CLOCK:
        return "clock " + velorine::play::formatClock(c.seconds);
    case K::UNTIL:
        return "until " + conditionText(c.condition) + " " + std::to_string(c.count);
    case K::EXPECT:
        return "expect " + conditionText(c.condition);
    }
    return "";
}

// Compares bits, not values: 0.0 and -0.0 differ here, so a coordinate must come through
// formatNumber and the parser with its sign and last bit intact.
bool same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Fields that a kind does not use are compared too, so the parser must fill them alike in both
// parses. The source text is left out; here it only serves the failure messages.
bool same(const Command& a, const Command& b) {
    return a.kind == b.kind && same(a.x1, b.x1) && same(a.y1, b.y1) && same(a.x2, b.x2) && same(a.y2, b.y2) &&
           a.count == b.count && a.seconds == b.seconds && a.text == b.text &&
           a.condition.kind == b.condition.kind && a.condition.name == b.condition.name &&
           a.condition.number == b.condition.number;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string argsError;
    // Run only to see that it copes with any bytes: neither its result nor argsError is looked at.
    velorine::play::scriptArguments(text, argsError);

    const auto first = velorine::play::parseScript(text, "f.play");
    if (!first.error.empty()) {
        // "f.play:" is 7 characters, so index 7 must hold the first digit of the line number, and
        // a length of 9 leaves at least one character after that digit. The length is tested
        // first, so the index is in range.
        if (first.error.rfind("f.play:", 0) != 0 || first.error.size() < 9 ||
            !std::isdigit(static_cast<unsigned char>(first.error[7]))) {
            fuzz::fail("a refusal that names no file and line", first.error);
        }
        return 0;
    }
    std::string written;
    for (const Command& c : first.script.commands) {
        // Checked before anything is compared, because same() would accept two NaNs with equal
        // bits. All four are tested, whatever the kind.
        for (float v : {c.x1, c.y1, c.x2, c.y2}) {
            if (!std::isfinite(v)) {
                fuzz::fail("a script number that is not finite was accepted", c.source);
            }
        }
        written += commandText(c) + "\n";
    }
    const auto second = velorine::play::parseScript(written, "f.play");
    if (!second.error.empty()) {
        fuzz::fail("a script written from an accepted one is refused", second.error + "\n" + written);
    }
    // fail() does not return, so past this point the loop can index both lists by the size of the
    // first.
    if (second.script.commands.size() != first.script.commands.size()) {
        fuzz::fail("written script has another number of commands", written);
    }
    for (std::size_t i = 0; i < first.script.commands.size(); ++i) {
        if (!same(first.script.commands[i], second.script.commands[i])) {
            fuzz::fail("a command changed when written and parsed again",
                       first.script.commands[i].source + " -> " + commandText(second.script.commands[i]));
        }
    }
    return 0;
}
