#pragma once

#include "engine/core/Types.h"
#include "engine/events/Key.h"
#include "engine/events/Touch.h"

#include <cstdint>
#include <vector>

union SDL_Event;
struct SDL_ControllerAxisEvent;
struct SDL_KeyboardEvent;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;

namespace engine {

// What the frame loop needs to know about one window event.
struct InputEvent {
    enum class Kind { TOUCH, BACKGROUND, FOREGROUND, RESIZED, QUIT, KEY, EXPOSED };
    Kind kind = Kind::TOUCH;
    TouchPhase phase = TouchPhase::BEGAN;
    int id = 0;
    Vec2 windowPoint;      // pixels, origin top-left (touches); new size (RESIZED)
    Key key = Key::ESCAPE; // KEY: pressed (not repeated), with or without Alt
    // KEY from the keyboard: the key itself (engine/events/KeyCode.h), which
    // the player may have given another meaning than `key`; 0 from a controller.
    int code = 0;
    bool alt = false;
};

// Turns mouse, finger and window events into single touches and life-cycle
// changes. The game knows one finger: the left mouse button or the first
// finger down; others are ignored until it lifts.
class SdlInput {
public:
    void setWindowSize(int width, int height) {
        mWidth = width;
        mHeight = height;
    }
    void handle(const SDL_Event& event, std::vector<InputEvent>& out);
    // Ends the touch in progress, if any, as cancelled; its finger's later
    // moves and lifting are nobody's.
    void cancelTouch(std::vector<InputEvent>& out);
    // The event that asks for that cancel from within the window's queue, so
    // that it comes after the touch's start and before its lifting (SDL
    // reports a browser's touchcancel as a finger lifting). Pushed by
    // SdlWindow::queueTouchCancel.
    static std::uint32_t touchCancelEventType();
    // What a controller's button stands for: the d-pad moves the focus, A
    // presses, B goes back, Start pauses. False for buttons the game ignores.
    static bool controllerKey(int button, Key& key);
    // The direction a stick's axis tips to, past a dead zone: 0 at rest,
    // else -1 or +1.
    static int stickDirection(int value);
    // The keyboard key an SDL key stands for, Shift+Tab apart; 0 for keys
    // the game cannot use.
    static int keyCode(int sym, bool shift);
    bool isInBackground() const { return mBackground; }
    bool isTouching() const { return mTouch != Source::NONE; }

private:
    enum class Source { NONE, MOUSE, FINGER };

    void touch(std::vector<InputEvent>& out, TouchPhase phase, Vec2 point);
    void toBackground(std::vector<InputEvent>& out);
    void toForeground(std::vector<InputEvent>& out);
    // One kind of event each, for handle().
    void window(const SDL_WindowEvent& event, std::vector<InputEvent>& out);
    void keyDown(const SDL_KeyboardEvent& event, std::vector<InputEvent>& out);
    void stick(const SDL_ControllerAxisEvent& event, std::vector<InputEvent>& out);
    void mouse(const SDL_Event& event, std::vector<InputEvent>& out);
    void finger(const SDL_TouchFingerEvent& event, std::vector<InputEvent>& out);

    int mWidth = 800;
    int mHeight = 480;
    Source mTouch = Source::NONE;
    long long mFinger = 0;
    Vec2 mLast;
    bool mBackground = false;
    int mStickX = 0;
    int mStickY = 0;
};

} // namespace engine
