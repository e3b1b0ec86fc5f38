#include "hosts/web/WebLoop.h"

#include "app/AppDelegate.h"
#include "engine/platform/FixedStep.h"
#include "engine/platform/Runner.h"
#include "hosts/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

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
};

Loop* sLoop = nullptr;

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
    sLoop->runner.setFrameHook([](unsigned) { sLoop->host.onFrame(); });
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
