/*
 * Turns SDL events into the engine's InputEvents, appended to a list the caller passes in.
 * handle() is the entry point and hands each event to a helper by its type. Mouse and finger share
 * mTouch, so whichever presses first owns the single touch until it ends or is cancelled.
 * mBackground holds back new touches, keys and stick steps while the window is away; since going
 * there cancels the touch, mTouch is NONE for as long as it is set. Finger positions depend on the
 * stored window size, so that has to be current before they are handled.
 */
#include "engine/backend/sdl/SdlInput.h"

#include "engine/events/KeyCode.h"

#include <SDL.h>

namespace engine {

namespace {

// What a key means to a game that was never told otherwise.
Key defaultKey(int code) {
    switch (code) {
    case keycode::kEscape:
        return Key::ESCAPE;
    case keycode::kEnter:
        return Key::ENTER;
    case keycode::kF11:
        return Key::F11;
    // SDL's letter codes are the lower-case ASCII characters and ignore Shift, so a plain literal
    // matches either way.
    case 'm':
        return Key::M;
    case keycode::kTab:
        return Key::TAB;
    case keycode::kBackTab:
        return Key::BACKTAB;
    case keycode::kSpace:
        return Key::SPACE;
    case keycode::kUp:
        return Key::UP;
    case keycode::kDown:
        return Key::DOWN;
    case keycode::kLeft:
        return Key::LEFT;
    case keycode::kRight:
        return Key::RIGHT;
    // A key without a default meaning is still delivered: 'a' goes out from keyDown() with code
    // 'a' and key NONE.
    default:
        return Key::NONE;
    }
}

} // namespace

// Touch events are all built here, which keeps mLast at the latest reported point; a cancel brings
// no position of its own and reuses it.
void SdlInput::touch(std::vector<InputEvent>& out, TouchPhase phase, Vec2 point) {
    InputEvent e;
    e.kind = InputEvent::Kind::TOUCH;
    e.phase = phase;
    e.windowPoint = point;
    mLast = point;
    out.push_back(e);
}

// Clearing mTouch is what makes mouse() and finger() drop the rest of the gesture. mFinger may
// stay stale, as it is read only while mTouch is FINGER.
void SdlInput::cancelTouch(std::vector<InputEvent>& out) {
    if (mTouch != Source::NONE) {
        touch(out, TouchPhase::CANCELLED, mLast);
        mTouch = Source::NONE;
    }
}

// The static registers the type on the first call only, so whoever pushes the event and handle()
// compare the same number.
std::uint32_t SdlInput::touchCancelEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

// Losing focus and being minimised can both report one departure; the flag lets only the first
// through. The list then holds CANCELLED before BACKGROUND.
void SdlInput::toBackground(std::vector<InputEvent>& out) {
    if (mBackground) {
        return;
    }
    // A finger still down when the window goes away will never lift here.
    cancelTouch(out);
    mBackground = true;
    // The braces fill kind, phase, id and windowPoint in declared order, so reordering those
    // fields breaks this. key keeps its default ESCAPE and means something only when kind is KEY.
    out.push_back({InputEvent::Kind::BACKGROUND, TouchPhase::BEGAN, 0, {}});
}

void SdlInput::toForeground(std::vector<InputEvent>& out) {
    if (!mBackground) {
        return;
    }
    mBackground = false;
    out.push_back({InputEvent::Kind::FOREGROUND, TouchPhase::BEGAN, 0, {}});
}

// On false, `key` is left as it was, so callers must check the result before using it.
bool SdlInput::controllerKey(int button, Key& key) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        key = Key::UP;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        key = Key::DOWN;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        key = Key::LEFT;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        key = Key::RIGHT;
        return true;
    case SDL_CONTROLLER_BUTTON_A:
        key = Key::ENTER;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        key = Key::ESCAPE;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        key = Key::PAUSE;
        return true;
    default:
        return false;
    }
}

int SdlInput::keyCode(int sym, bool shift) {
    // Letters and digits of the main keyboard keep SDL's own value; Shift changes nothing here and
    // matters only for Tab below.
    if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) {
        return sym;
    }
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return keycode::kEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return keycode::kEnter;
    case SDLK_F11:
        return keycode::kF11;
    case SDLK_TAB:
        return shift ? keycode::kBackTab : keycode::kTab;
    case SDLK_SPACE:
        return keycode::kSpace;
    case SDLK_UP:
        return keycode::kUp;
    case SDLK_DOWN:
        return keycode::kDown;
    case SDLK_LEFT:
        return keycode::kLeft;
    case SDLK_RIGHT:
        return keycode::kRight;
    default:
        return keycode::kNone;
    }
}

int SdlInput::stickDirection(int value) {
    // Half way over: a stick at rest drifts, and a light touch is no step.
    constexpr int kDeadZone = 16000;
    // Both comparisons are strict: 16000 still counts as rest, 16001 gives 1 and -16001 gives -1.
    return value > kDeadZone ? 1 : value < -kDeadZone ? -1 : 0;
}

void SdlInput::handle(const SDL_Event& event, std::vector<InputEvent>& out) {
    // The cancel type is known only at run time, so it cannot be a case label below. Registered
    // types start at SDL_USEREVENT, so ordinary events fail the first test.
    if (event.type >= SDL_USEREVENT && event.type == touchCancelEventType()) {
        cancelTouch(out);
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        out.push_back({InputEvent::Kind::QUIT, TouchPhase::BEGAN, 0, {}});
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        toBackground(out);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        toForeground(out);
        break;
    case SDL_WINDOWEVENT:
        window(event.window, out);
        break;
    case SDL_KEYDOWN:
        keyDown(event.key, out);
        break;
    // SDL sends button and axis events only for controllers that have been opened.
    case SDL_CONTROLLERDEVICEADDED:
        // Opened for good: SDL closes it when it is unplugged.
        SDL_GameControllerOpen(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN: {
        InputEvent e;
        e.kind = InputEvent::Kind::KEY;
        if (!mBackground && controllerKey(event.cbutton.button, e.key)) {
            out.push_back(e);
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        stick(event.caxis, out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
        mouse(event, out);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(event.tfinger, out);
        break;
    default:
        break;
    }
}

void SdlInput::window(const SDL_WindowEvent& event, std::vector<InputEvent>& out) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        toBackground(out);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        toForeground(out);
        break;
    // The size is stored as well as reported, because finger() scales by it.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        mWidth = event.data1;
        mHeight = event.data2;
        out.push_back({InputEvent::Kind::RESIZED, TouchPhase::BEGAN, 0,
                       Vec2(static_cast<float>(mWidth), static_cast<float>(mHeight))});
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        out.push_back({InputEvent::Kind::EXPOSED, TouchPhase::BEGAN, 0, {}});
        break;
    // Closing the last window can make SDL send SDL_QUIT too, so QUIT may arrive twice.
    case SDL_WINDOWEVENT_CLOSE:
        out.push_back({InputEvent::Kind::QUIT, TouchPhase::BEGAN, 0, {}});
        break;
    default:
        break;
    }
}

// Auto-repeat is dropped, so a held key gives one event. Keys that keyCode() does not know produce
// nothing.
void SdlInput::keyDown(const SDL_KeyboardEvent& event, std::vector<InputEvent>& out) {
    if (event.repeat != 0 || mBackground) {
        return;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::KEY;
    e.alt = (event.keysym.mod & KMOD_ALT) != 0;
    e.code = keyCode(event.keysym.sym, (event.keysym.mod & KMOD_SHIFT) != 0);
    if (e.code == keycode::kNone) {
        return;
    }
    e.key = defaultKey(e.code);
    out.push_back(e);
}

void SdlInput::stick(const SDL_ControllerAxisEvent& event, std::vector<InputEvent>& out) {
    // A stick tipped over is one step, as a d-pad press; it steps again
    // only after coming back to rest.
    const bool across = event.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!across && event.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return;
    }
    const int dir = stickDirection(event.value);
    // Each axis remembers its own direction, so a diagonal tip gives two steps, one per axis.
    int& held = across ? mStickX : mStickY;
    if (dir == held) {
        return;
    }
    // Stored even in the background, so a stick already tipped on return gives no step. Readings
    // 0, 20000, 25000, 10000, 20000 step twice, at each 20000; a jump from 20000 to -20000 steps
    // at once, as the direction changed.
    held = dir;
    if (dir != 0 && !mBackground) {
        InputEvent e;
        e.kind = InputEvent::Kind::KEY;
        // SDL's vertical axis is negative upwards.
        e.key = across ? (dir < 0 ? Key::LEFT : Key::RIGHT) : (dir < 0 ? Key::UP : Key::DOWN);
        out.push_back(e);
    }
}

void SdlInput::mouse(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also send made-up mouse events; the finger events count.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            mTouch != Source::NONE || mBackground) {
            break;
        }
        mTouch = Source::MOUSE;
        touch(out, TouchPhase::BEGAN,
              Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // Hovering without a touch begun by the mouse reports nothing.
        if (mTouch == Source::MOUSE && event.motion.which != SDL_TOUCH_MOUSEID) {
            touch(out, TouchPhase::MOVED,
                  Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    // handle() sends only three types here, so this is the button coming up. The release counts
    // only if the mouse owns the touch.
    default:
        if (mTouch == Source::MOUSE && event.button.button == SDL_BUTTON_LEFT &&
            event.button.which != SDL_TOUCH_MOUSEID) {
            mTouch = Source::NONE;
            touch(out, TouchPhase::ENDED,
                  Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    }
}

void SdlInput::finger(const SDL_TouchFingerEvent& event, std::vector<InputEvent>& out) {
    // SDL gives finger positions as fractions of the window: (0.5, 0.25) in 800 by 480 becomes
    // (400, 120), the same pixels the mouse uses.
    const Vec2 point(event.x * mWidth, event.y * mHeight);
    if (event.type == SDL_FINGERDOWN) {
        if (mTouch != Source::NONE || mBackground) {
            return;
        }
        mTouch = Source::FINGER;
        mFinger = static_cast<long long>(event.fingerId);
        touch(out, TouchPhase::BEGAN, point);
        return;
    }
    // Only the finger that began the touch moves or ends it.
    if (mTouch != Source::FINGER || static_cast<long long>(event.fingerId) != mFinger) {
        return;
    }
    if (event.type == SDL_FINGERUP) {
        mTouch = Source::NONE;
        touch(out, TouchPhase::ENDED, point);
    } else {
        touch(out, TouchPhase::MOVED, point);
    }
}

} // namespace engine
