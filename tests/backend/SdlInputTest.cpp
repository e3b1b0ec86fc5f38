/*
 * Feeds hand-built SDL events to SdlInput::handle and checks the InputEvents it appends to a
 * vector. Small builders make one zeroed SDL_Event each, trace flattens the resulting vector into
 * a single string, and the tests compare that string with the expected one. Most scenarios sit in
 * one table, each run against its own SdlInput, because touches, focus and stick positions carry
 * over from one event to the next. The window size is set before the events are handled, since
 * finger positions are scaled by it.
 */
#include "engine/backend/sdl/SdlInput.h"
#include "engine/events/KeyCode.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The default which of 0 stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID marks the event
// as one SDL made up from a touch screen.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window, as SDL reports fingers, not pixels: 0.5, 0.25 in an 800x480
// window should come out as 400,120.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only presses are built, no releases. A non-zero repeat marks the event as the keyboard's
// auto-repeat of a held key, which must yield no further KEY event.
SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event pad(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
}

// value spans the whole Sint16 range, -32768 to 32767, with 0 at rest; negative is left on the X
// axis and up on the Y axis.
SDL_Event stick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// data1 and data2 stay zero here, so a size change has to fill them in afterwards.
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The type is asked of SdlInput at run time because it is not one of SDL's own constants; the
// event carries nothing else.
SDL_Event touchCancel() {
    SDL_Event e{};
    e.type = SdlInput::touchCancelEventType();
    return e;
}

// Compact trace: "began 10,20" / "background" ...
std::string trace(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& e : events) {
        if (!out.empty()) {
            out += "; ";
        }
        switch (e.kind) {
        case InputEvent::Kind::TOUCH: {
            // Indexed by the numeric value of the phase, so the order must match the enum's;
            // reordering the phases without this table would print wrong words.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            out += names[static_cast<int>(e.phase)];
            // The casts drop any fraction, so expected strings hold whole pixels.
            out += " " + std::to_string(int(e.windowPoint.x)) + "," + std::to_string(int(e.windowPoint.y));
            break;
        }
        case InputEvent::Kind::BACKGROUND:
            out += "background";
            break;
        case InputEvent::Kind::FOREGROUND:
            out += "foreground";
            break;
        case InputEvent::Kind::RESIZED:
            out += "resized " + std::to_string(int(e.windowPoint.x)) + "x" +
                   std::to_string(int(e.windowPoint.y));
            break;
        case InputEvent::Kind::QUIT:
            out += "quit";
            break;
        case InputEvent::Kind::EXPOSED:
            out += "exposed";
            break;
        case InputEvent::Kind::KEY: {
            // Also indexed by enum value, with "none" last for keys that have a code but no
            // meaning of their own. A new key needs its word at the matching place, or the lookup
            // reads the wrong entry or runs past the end.
            static const char* keys[] = {"escape", "enter", "f11",  "m",     "tab",   "backtab", "space",
                                         "up",     "down",  "left", "right", "pause", "none"};
            out += std::string(e.alt ? "key alt+" : "key ") + keys[static_cast<int>(e.key)];
            // The keyboard's key itself, where its word is not its meaning's.
            const std::string code = engine::keycode::name(e.code);
            // Escape's two words agree, so it prints "key escape"; the letter a has no meaning and
            // prints "key none (a)"; Shift+Tab prints "key backtab (shift+tab)".
            if (!code.empty() && code != keys[static_cast<int>(e.key)]) {
                out += " (" + code + ")";
            }
            break;
        }
        }
    }
    return out;
}

// One scenario: name is shown when it fails, and an empty expected string means that the events
// must produce nothing at all.
struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    const char* expected;
};

TEST(SdlInputTest, EventsBecomeOneTouchAndLifeCycleChanges) {
    // In the stick case, 30000 steps right; 32000 and 8000 add nothing because the stick has not
    // come back to rest; 2000 counts as rest, so 20000 steps right again. A swing straight to
    // -32768 steps left without a stop at rest, and the Y axis is tracked separately from X.
    const Case cases[] = {
        {"mouse press, drag, release",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(15, 25),
          mouseButton(SDL_MOUSEBUTTONUP, 30, 40)},
         "began 10,20; moved 15,25; ended 30,40"},
        {"motion without a press and other buttons are no touch",
         {mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT)},
         ""},
        {"mouse events made up from a touch screen are ignored",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         ""},
        {"fingers in window pixels; a second finger is ignored",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
          finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), finger(SDL_FINGERMOTION, 1, 0.75f, 0.5f),
          finger(SDL_FINGERUP, 2, 0.2f, 0.2f), finger(SDL_FINGERUP, 1, 1.0f, 1.0f)},
         "began 400,120; moved 600,240; ended 800,480"},
        {"mouse does not interrupt a finger",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 3, 3),
          finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
         "began 400,240; ended 400,240"},
        {"focus lost while pressed cancels the touch, once",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(12, 22), window(SDL_WINDOWEVENT_FOCUS_LOST),
          window(SDL_WINDOWEVENT_MINIMIZED), mouseButton(SDL_MOUSEBUTTONUP, 12, 22),
          window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         "began 10,20; moved 12,22; cancelled 12,22; background; foreground"},
        {"a queued cancel ends the finger, whose lifting then presses nothing; the next finger plays",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f), touchCancel(),
          finger(SDL_FINGERUP, 1, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
          finger(SDL_FINGERUP, 2, 0.5f, 0.5f)},
         "began 400,240; moved 200,240; cancelled 200,240; began 400,240; ended 400,240"},
        {"a queued cancel with no touch in progress is nothing",
         {touchCancel(), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
         "began 400,240; ended 400,240"},
        {"no touches begin in the background",
         {window(SDL_WINDOWEVENT_MINIMIZED), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1),
          finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)},
         "background"},
        {"focus gained without having lost it is nothing", {window(SDL_WINDOWEVENT_FOCUS_GAINED)}, ""},
        {"closing the window quits", {window(SDL_WINDOWEVENT_CLOSE)}, "quit"},
        {"the game's keys, once each however long they are held; letters and digits a player may choose "
         "have no meaning of their own; others are nothing",
         {key(SDLK_ESCAPE), key(SDLK_ESCAPE, KMOD_NONE, 1), key(SDLK_F11), key(SDLK_RETURN, KMOD_LALT),
          key(SDLK_RETURN), key(SDLK_m), key(SDLK_a), key(SDLK_7), key(SDLK_F1), key(SDLK_LCTRL),
          key(SDLK_SPACE)},
         "key escape; key f11; key alt+enter; key enter; key m; key none (a); key none (7); key space"},
        {"arrows and Tab move the focus, Shift+Tab backwards",
         {key(SDLK_TAB), key(SDLK_TAB, KMOD_LSHIFT), key(SDLK_UP), key(SDLK_DOWN), key(SDLK_LEFT),
          key(SDLK_RIGHT), key(SDLK_KP_ENTER)},
         "key tab; key backtab (shift+tab); key up; key down; key left; key right; key enter"},
        {"a controller's buttons are the keys they stand for; the others are nothing",
         {pad(SDL_CONTROLLER_BUTTON_DPAD_UP), pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
          pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
          pad(SDL_CONTROLLER_BUTTON_A), pad(SDL_CONTROLLER_BUTTON_B), pad(SDL_CONTROLLER_BUTTON_START),
          pad(SDL_CONTROLLER_BUTTON_X), pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)},
         "key up; key down; key left; key right; key enter; key escape; key pause"},
        {"a stick steps once as it tips over, again only after coming back to rest",
         {stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), stick(SDL_CONTROLLER_AXIS_LEFTX, 32000),
          stick(SDL_CONTROLLER_AXIS_LEFTX, 8000), stick(SDL_CONTROLLER_AXIS_LEFTX, 2000),
          stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), stick(SDL_CONTROLLER_AXIS_LEFTX, -32768),
          stick(SDL_CONTROLLER_AXIS_LEFTY, -20000), stick(SDL_CONTROLLER_AXIS_LEFTY, 20000),
          stick(SDL_CONTROLLER_AXIS_RIGHTX, 32000), stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32000)},
         "key right; key right; key left; key up; key down"},
        {"no controller presses in the background",
         {window(SDL_WINDOWEVENT_MINIMIZED), pad(SDL_CONTROLLER_BUTTON_A),
          stick(SDL_CONTROLLER_AXIS_LEFTX, 30000)},
         "background"},
        {"no keys in the background", {window(SDL_WINDOWEVENT_MINIMIZED), key(SDLK_ESCAPE)}, "background"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps a finger still down, a background state or a tipped
        // stick from leaking into the next one.
        SdlInput input;
        // The expected finger positions depend on this size: 0.75, 0.5 becomes 600,240.
        input.setWindowSize(800, 480);
        std::vector<InputEvent> out;
        for (const SDL_Event& e : c.events) {
            input.handle(e, out);
        }
        // The whole trace is compared, so an extra, missing or reordered event fails the case as
        // much as a wrong one.
        EXPECT_EQ(trace(out), c.expected) << c.name;
    }
}

// The size reported by a resize event must replace the one set earlier: a finger at 0.5, 0.5 lands
// on 800,480, where the old size would give 400,240.
TEST(SdlInputTest, ResizeChangesHowFingersMap) {
    SdlInput input;
    input.setWindowSize(800, 480);
    std::vector<InputEvent> out;
    SDL_Event resize = window(SDL_WINDOWEVENT_SIZE_CHANGED);
    // For a size change SDL puts the new width in data1 and the new height in data2.
    resize.window.data1 = 1600;
    resize.window.data2 = 960;
    input.handle(resize, out);
    input.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), out);
    EXPECT_EQ(trace(out), "resized 1600x960; began 800,480");
}

} // namespace
} // namespace engine
