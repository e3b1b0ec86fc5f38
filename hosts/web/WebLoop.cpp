#include "hosts/web/WebLoop.h"

#include "app/AppDelegate.h"
#include "app/DesktopKeys.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/platform/FixedStep.h"
#include "engine/platform/Runner.h"
#include "hosts/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

namespace velorine::web {

namespace {

// A slow phone runs at most this many game frames per animation frame and
// falls behind rather than spiralling.
constexpr int kMaxStepsPerAnimationFrame = 4;

// The page runs the game on its one thread: no pictures are decoded ahead.
engine::RunConfig webConfig(engine::RunConfig settings) {
    settings.earlyPictures.clear();
    return settings;
}

struct Loop {
    explicit Loop(const engine::RunConfig& settings) : runner(webConfig(settings)) {}
    engine::Runner runner;
    AppDelegate app;
    WebHost host;
    engine::FixedStep fixedStep{1.0 / 60.0, kMaxStepsPerAnimationFrame};
    double last = -1;
    bool hidden = false;
    bool drawn = false;
    // The button the page holds pressed while what it opens is on its way.
    std::string held;
};

Loop* sLoop = nullptr;

engine::MenuItem* findItem(engine::Node* node, const std::string& name) {
    if (!node) {
        return nullptr;
    }
    if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && item->getName() == name) {
        return item;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::MenuItem* found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The menu lets a tapped button go as the finger lifts; while the page waits
// for what it opens, it is pressed again every frame.
void holdPressed(Loop& loop) {
    if (loop.held.empty()) {
        return;
    }
    engine::MenuItem* item = findItem(engine::Director::getInstance()->getRunningScene(), loop.held);
    if (item && !item->isSelected()) {
        item->selected();
    }
}

void pressKey(engine::Key key) {
    DesktopKeys::press(key, [](engine::Vec2 p) {
        sLoop->runner.touch(engine::TouchPhase::BEGAN, 0, p);
        sLoop->runner.touch(engine::TouchPhase::ENDED, 0, p);
    });
}

EM_BOOL onAnimationFrame(double now, void*) {
    Loop& loop = *sLoop;
    int steps = 0;
    if (!loop.hidden) {
        steps = loop.last < 0 ? 1 : loop.fixedStep.advance((now - loop.last) / 1000.0);
        loop.last = now;
    }
    bool going = loop.runner.isRunning();
    for (int i = 0; i < steps && going; ++i) {
        going = loop.runner.step();
    }
    if (!loop.drawn && loop.runner.getFrame() > 0) {
        loop.drawn = true;
        // clang-format off
        EM_ASM({ if (typeof velorine !== 'undefined') velorine.firstFrame(); });
        // clang-format on
    }
    if (!going) {
        loop.runner.finish();
        // clang-format off
        EM_ASM({ if (typeof velorine !== 'undefined') velorine.ended(); });
        // clang-format on
        return EM_FALSE;
    }
    return EM_TRUE;
}

} // namespace

bool startLoop(const engine::RunConfig& settings) {
    sLoop = new Loop(settings);
    sLoop->runner.setFrameHook([](unsigned) {
        sLoop->host.onFrame();
        holdPressed(*sLoop);
        DesktopKeys::showFocus();
    });
    // The page's keys are the desktop's: each taps its button. Full screen
    // and the browser's own uses of Escape are the page's (page.js).
    sLoop->runner.setKeyHook([](engine::Key key) { pressKey(key); });
    // The player's chosen keys are read from the key itself, as on the desktop.
    sLoop->runner.setKeyCodeHook([](int code) {
        DesktopKeys::pressCode(code, [](engine::Vec2 p) {
            sLoop->runner.touch(engine::TouchPhase::BEGAN, 0, p);
            sLoop->runner.touch(engine::TouchPhase::ENDED, 0, p);
        });
    });
    if (sLoop->runner.start(sLoop->app) != 0) {
        return false;
    }
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    return true;
}

} // namespace velorine::web

// Game frames run so far (the browser tests watch it).
extern "C" EMSCRIPTEN_KEEPALIVE unsigned velorine_frame() {
    return velorine::web::sLoop ? velorine::web::sLoop->runner.getFrame() : 0;
}

// The page tells the game when it cannot be played (its tab hidden, or the
// turn-the-phone prompt over it) and when it can again: the game then goes to
// the background as a phone app does, and the time away is not game time.
extern "C" EMSCRIPTEN_KEEPALIVE void velorine_set_hidden(int hidden) {
    using velorine::web::sLoop;
    if (!sLoop || sLoop->hidden == (hidden != 0)) {
        return;
    }
    sLoop->hidden = hidden != 0;
    if (sLoop->hidden) {
        sLoop->runner.pause();
    } else {
        sLoop->fixedStep.reset();
        sLoop->last = -1;
        sLoop->runner.resume();
    }
}

// The browser cancelled the touch in progress (it took the gesture for
// itself, or a call came in): nothing it was on is pressed.
extern "C" EMSCRIPTEN_KEEPALIVE void velorine_cancel_touch() {
    if (velorine::web::sLoop) {
        velorine::web::sLoop->runner.cancelTouch();
    }
}

// A key the page keeps from SDL and gives the game itself: Backspace, the
// page's second Escape, as the browser's full screen takes the first.
extern "C" EMSCRIPTEN_KEEPALIVE void velorine_back() {
    if (velorine::web::sLoop && velorine::web::sLoop->runner.isRunning()) {
        velorine::web::pressKey(engine::Key::ESCAPE);
    }
}

// The page holds the named button pressed (on) or lets it go (off) while the
// data that button opens come down: play tapped before the levels arrived.
extern "C" EMSCRIPTEN_KEEPALIVE void velorine_hold_pressed(const char* name, int on) {
    using velorine::web::sLoop;
    if (!sLoop) {
        return;
    }
    const std::string button = name ? name : "";
    if (on) {
        sLoop->held = button;
        velorine::web::holdPressed(*sLoop);
        return;
    }
    engine::MenuItem* item =
        velorine::web::findItem(engine::Director::getInstance()->getRunningScene(), button);
    if (item && item->isSelected()) {
        item->unselected();
    }
    if (sLoop->held == button) {
        sLoop->held.clear();
    }
}
