#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velorine::play {

// What `until` and `expect` wait for.
struct Condition {
    enum class Kind {
        VISIBLE,
        HIDDEN,
        STATUS,
        SCENE,
        STATE,
        SECTION,
        X_BELOW,
        X_ABOVE,
        WON,
        LOST,
        FLAG,
        // The heroine's middle is on the screen.
        ONSCREEN,
        // How many scenes the stack holds.
        SCENES,
        // The button the keys' focus rests on.
        FOCUS,
    };
    Kind kind = Kind::WON;
    std::string name;  // node, scene, flag or focused button's name
    double number = 0; // status code, state, section or x
};

// One line of a play script.
struct Command {
    enum class Kind {
        WAIT,
        TAP,
        DRAG,
        TAPNODE,
        KEY,
        TAPWORLD,
        PAN,
        HOST,
        UNTIL,
        EXPECT,
        SHOT,
        // Raw touch phases, taking no frame: what a recorded session needs
        // where a tap or a drag would not reproduce it exactly.
        DOWN,
        MOVE,
        UP,
        CANCEL,
        // Sets the local calendar time from this frame on.
        CLOCK,
    };
    Kind kind = Kind::WAIT;
    int line = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // frames of wait / drag, until's limit, host's number, taps of a tapnode
    int count = 0;
    int64_t seconds = 0; // clock
    std::string text;    // node name, shot file
    std::string source;  // the line as written, for messages
    Condition condition;
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

struct ParseResult {
    Script script;
    // Empty when the script was good; else "FILE:LINE: what is wrong".
    std::string error;
};

ParseResult parseScript(const std::string& text, const std::string& file);

// Frames an `until` waits when it names no limit.
constexpr int kDefaultUntilFrames = 600;
constexpr int kDefaultDragFrames = 10;
// The longest wait, drag or until: about 46 hours of play.
constexpr int kMaxScriptFrames = 10'000'000;
// Points and pan distances beyond this, either way, are no place in any level.
constexpr float kMaxScriptPoint = 100'000;

// "YYYY-MM-DD HH:MM:SS" as local seconds since 1970-01-01 00:00; false when
// it is not a real date and time.
bool parseClock(const std::string& text, int64_t& seconds);
std::string formatClock(int64_t seconds);

// The flags a script carries on its first line, "# args: --clock "..." ...":
// the words after "args:", double quotes grouping. Empty when the first line
// carries none. `error` is set for an unclosed quote.
std::vector<std::string> scriptArguments(const std::string& text, std::string& error);

// A name after GameData's getHave ("Fish", "BoxKey" ...); false for none.
bool isToolFlag(const std::string& name);
bool toolFlag(const std::string& name);
// Every name toolFlag knows, in a fixed order.
std::vector<std::string> toolFlagNames();

// Shortest text that reads back as the same float.
std::string formatNumber(float value);

} // namespace velorine::play
