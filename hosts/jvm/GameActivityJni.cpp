// The native side of the host class org.velorine.GameActivity. A host on a
// managed runtime (the JVM here, the phone's runtime on a device) loads
// libvelorine and drives the game through these methods, all static:
//
//   native void exitGame()                  the host's two calls
//   native void delayMessage(int n)
//   native int start(String[] args)         the desktop command's options
//   native boolean step()                   one frame; false once over
//   native int run()                        to the end, paced in a window
//   native void pause(), resume()           background and foreground
//   native void touch(int phase, int id, float x, float y)
//                                           0 down, 1 move, 2 up, 3 cancel;
//                                           design points, origin bottom-left
//   native void key(int code)               a keyboard key, as the desktop's
//                                           (engine/events/KeyCode.h codes)
//   native int shutdown()                   the exit status
//   native int frame()                      the frame in progress
//
// The thread that calls start() is the engine's: start, step, run and
// shutdown belong to it. The other calls may come from any thread; off the
// engine's thread they wait in the bridge's mailbox for the next frame, and
// with no game running they are refused.
//
// The host hears the status codes inside a frame, on the engine's thread. A
// shutdown() asked for there ends the game once that frame is over, and the
// next shutdown() tells its exit status; step() and run() asked for there
// are refused.

#include "app/AppDelegate.h"
#include "app/DesktopKeys.h"
#include "app/Launch.h"
#include "app/play/PlaySession.h"
#include "bridge/HostBridge.h"
#include "engine/core/Director.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"
#include "engine/platform/Runner.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"
#include "hosts/jvm/JavaHost.h"
#include "hosts/jvm/JavaString.h"
#include "hosts/jvm/JvmPlace.h"

#include <jni.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace velorine;

constexpr const char* kHostClass = "org/velorine/GameActivity";

// One game per process, from start() to shutdown().
struct JvmGame {
    Options options;
    AppDelegate app;
    // A scripted run (--script) or a plain one.
    std::unique_ptr<play::ScriptSession> script;
    std::unique_ptr<engine::Runner> runner;
    // Plain runs: the host class hears the codes. Scripted runs hear them
    // from the script's own host, which keeps them for its checks.
    std::optional<jvm::JavaHost> host;
    bool over = false;
    // The data folder this game owns, given up when it goes for the next one.
    std::string lockedStore;

    JvmGame() = default;
    ~JvmGame() {
        if (!lockedStore.empty()) {
            engine::UserDefault::unlockDataDirectory(lockedStore);
        }
    }
    JvmGame(const JvmGame&) = delete;
    JvmGame& operator=(const JvmGame&) = delete;

    engine::Runner& activeRunner() { return script ? script->runner() : *runner; }
    bool step() { return script ? script->step() : runner->step(); }
};

// Only the owner thread touches sGame; the others read the atomics below.
// Never destroyed at exit: a VM that ends without a shutdown() (a kill, a
// host's System.exit) runs the exit handlers while the engine's thread may
// still be inside a frame, and tearing the game down then pulls its scene
// from under that frame. The system takes back what is left.
std::unique_ptr<JvmGame>& sGame = *new std::unique_ptr<JvmGame>();
// The engine's thread while a game exists; nobody's otherwise.
std::atomic<std::thread::id> sOwner{};
// Whether the other threads' calls have a game to go to.
std::atomic<bool> sRunning{false};
// The frame count as the other threads see it, kept after every step.
std::atomic<unsigned> sFrame{0};
// Keeps two threads from starting a game at once.
std::mutex sStarting;

// The exit status of a game ended by a shutdown() asked for inside a frame,
// for the host's next shutdown(); -1 when there is none.
std::atomic<int> sEndedStatus{-1};

// The owner thread's own state of the frame under way.
bool sInFrame = false;
bool sShutdownAsked = false;

bool owns() {
    return sOwner.load() == std::this_thread::get_id();
}

// Whether the lifecycle call `what` may go ahead on this thread now.
bool mayDrive(const char* what) {
    if (sOwner.load() == std::thread::id{}) {
        engine::logLimited("jvm: %s with no game; start() one first", what);
        return false;
    }
    if (!owns()) {
        engine::logLimited("jvm: %s belongs to the thread that called start()", what);
        return false;
    }
    if (sInFrame) {
        engine::logLimited("jvm: %s inside a frame (from callBackPlayerStatus) is refused", what);
        return false;
    }
    return true;
}

// The arguments as UTF-8; false, with a line on stderr, for a null array,
// a null element or a NUL inside one, none of which the options can mean.
bool strings(JNIEnv* env, jobjectArray array, std::vector<std::string>& out) {
    if (!array) {
        std::fprintf(stderr, "velorine: start() needs an array of options, not null\n");
        return false;
    }
    const jsize n = env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (!s) {
            std::fprintf(stderr, "velorine: option %d of start() is null\n", static_cast<int>(i));
            return false;
        }
        const jsize length = env->GetStringLength(s);
        const jchar* units = env->GetStringChars(s, nullptr);
        if (!units) {
            env->ExceptionClear();
            env->DeleteLocalRef(s);
            std::fprintf(stderr, "velorine: option %d of start() cannot be read\n", static_cast<int>(i));
            return false;
        }
        static_assert(sizeof(jchar) == sizeof(char16_t));
        out.push_back(
            jvm::utf8FromUtf16(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length)));
        env->ReleaseStringChars(s, units);
        env->DeleteLocalRef(s);
        if (out.back().find('\0') != std::string::npos) {
            std::fprintf(stderr, "velorine: option %d of start() holds a NUL\n", static_cast<int>(i));
            return false;
        }
    }
    return true;
}

// A key's tap, as the desktop's: through the runner's touches, on the next frame.
void tapFor(engine::Runner& runner, engine::Vec2 p) {
    runner.touch(engine::TouchPhase::BEGAN, 0, p);
    runner.touch(engine::TouchPhase::ENDED, 0, p);
}

void noteFrame() {
    sFrame = sGame ? sGame->activeRunner().getFrame() : 0;
}

int startGame(const std::vector<std::string>& args) {
    HostBridge::bindEngineThread();
    Launch launch = prepareLaunch(args, jvm::jvmPlace());
    if (launch.exitStatus >= 0) {
        return launch.exitStatus;
    }
    auto game = std::make_unique<JvmGame>();
    game->options = launch.options;
    game->lockedStore = launch.lockedStore;
    const Options& options = game->options;

    if (!options.script.empty()) {
        play::SessionHost host;
        host.answer = delayMessage;
        host.status = jvm::JavaHost::send;
        // The host class answers 11, 20, 24 and 27 itself.
        host.answers = false;
        host.out = nullptr;
        game->script = std::make_unique<play::ScriptSession>(game->options, game->app, std::move(host));
        sGame = std::move(game);
        return sGame->script->start();
    }

    // The seam of the drawing surface: on the desktop the runner opens its
    // own SDL window (or the headless picture); a phone host would hand over
    // its surface here instead and the runner would draw into that.
    game->runner = std::make_unique<engine::Runner>(launch.settings);
    game->host.emplace();
    game->runner->setFrameHook([](unsigned frame) {
        // A windowed run() keeps the other threads' view of the frame too.
        sFrame = frame;
        HostBridge::runMailbox();
        DesktopKeys::showFocus();
    });
    // The window's own keys, where the runner opened one, do what the desktop's do.
    engine::Runner* runner = game->runner.get();
    runner->setKeyHook([runner](engine::Key key) {
        DesktopKeys::press(key, [runner](engine::Vec2 p) { tapFor(*runner, p); });
    });
    runner->setKeyCodeHook([runner](int code) {
        DesktopKeys::pressCode(code, [runner](engine::Vec2 p) { tapFor(*runner, p); });
    });
    sGame = std::move(game);
    return AppDelegate::strictExitStatus(sGame->runner->start(sGame->app));
}

// On the owner thread, outside any frame.
int finishGame() {
    sRunning = false;
    // From here on the other threads' calls are refused instead of piling up
    // for a game that is gone.
    HostBridge::closeMailbox();
    int rc = 0;
    // Codes sent while the game ends may ask for a shutdown again: it is
    // under way already.
    sInFrame = true;
    if (sGame->script) {
        rc = sGame->script->finish();
    } else {
        rc = AppDelegate::strictExitStatus(sGame->runner->finish());
    }
    sGame.reset();
    sInFrame = false;
    sShutdownAsked = false;
    sFrame = 0;
    sOwner = std::thread::id{};
    return rc;
}

// The end of a frame: a shutdown asked for inside it happens now.
bool endFrame() {
    sInFrame = false;
    noteFrame();
    if (sShutdownAsked) {
        sEndedStatus = finishGame();
        return false;
    }
    return true;
}

bool running(const char* what) {
    if (!sRunning) {
        engine::logLimited("jvm: %s with no game running is ignored", what);
    }
    return sRunning;
}

// Runs `call` on the engine's thread: now, or at the start of the next frame.
template <typename Call> void onGame(Call call, Mail kind = Mail::Call, int key = 0) {
    HostBridge::post(
        [call] {
            if (sGame && !sGame->over) {
                call(sGame->activeRunner());
            }
        },
        kind, key);
}

Mail touchMail(engine::TouchPhase phase) {
    switch (phase) {
    case engine::TouchPhase::BEGAN:
        return Mail::TouchBegin;
    case engine::TouchPhase::MOVED:
        return Mail::TouchMove;
    default:
        return Mail::TouchEnd;
    }
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_velorine_GameActivity_exitGame(JNIEnv*, jclass) {
    if (running("exitGame()")) {
        exitGame();
    }
}

JNIEXPORT void JNICALL Java_org_velorine_GameActivity_delayMessage(JNIEnv*, jclass, jint n) {
    if (running("delayMessage()")) {
        delayMessage(static_cast<int>(n));
    }
}

JNIEXPORT jint JNICALL Java_org_velorine_GameActivity_start(JNIEnv* env, jclass, jobjectArray args) {
    // Checked before the lock: a start() from inside this thread's own
    // game would otherwise wait for itself.
    if (sOwner.load() != std::thread::id{}) {
        engine::logLimited("jvm: start() while a game runs; shut it down first");
        return 1;
    }
    std::unique_lock<std::mutex> starting(sStarting, std::try_to_lock);
    if (!starting.owns_lock() || sOwner.load() != std::thread::id{}) {
        engine::logLimited("jvm: start() while a game runs; shut it down first");
        return 1;
    }
    sEndedStatus = -1;
    std::vector<std::string> options;
    if (!strings(env, args, options)) {
        return 2;
    }
    sOwner = std::this_thread::get_id();
    // The start screen's codes come during the start: a shutdown asked for
    // then waits for the start to end.
    sInFrame = true;
    const int rc = startGame(options);
    sInFrame = false;
    if (rc != 0) {
        // A game that did not start has nothing to finish.
        HostBridge::closeMailbox();
        sGame.reset();
        sShutdownAsked = false;
        sOwner = std::thread::id{};
        return rc;
    }
    if (sShutdownAsked) {
        sEndedStatus = finishGame();
        return 0;
    }
    noteFrame();
    sRunning = true;
    return 0;
}

JNIEXPORT jboolean JNICALL Java_org_velorine_GameActivity_step(JNIEnv*, jclass) {
    if (!mayDrive("step()") || sGame->over) {
        return JNI_FALSE;
    }
    sInFrame = true;
    // Also while in the background, when no frame runs: an exitGame() from
    // another thread still ends the game.
    HostBridge::runMailbox();
    const bool more = sGame->step();
    if (!endFrame()) {
        return JNI_FALSE;
    }
    if (!more) {
        sGame->over = true;
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

JNIEXPORT jint JNICALL Java_org_velorine_GameActivity_run(JNIEnv*, jclass) {
    if (!mayDrive("run()")) {
        return 1;
    }
    if (sGame->over) {
        return 0;
    }
    sInFrame = true;
    if (sGame->script) {
        while (!sShutdownAsked && sGame->script->step()) {
            noteFrame();
        }
    } else {
        sGame->runner->loop();
    }
    if (endFrame()) {
        sGame->over = true;
    }
    return 0;
}

JNIEXPORT jint JNICALL Java_org_velorine_GameActivity_shutdown(JNIEnv*, jclass) {
    if (owns() && sInFrame && sGame && !sShutdownAsked) {
        // The frame under way still uses what a shutdown frees: it ends the
        // game when the frame is over, and the loop of a run() stops there.
        sShutdownAsked = true;
        engine::Director::getInstance()->end();
        return 0;
    }
    // The game is gone already; its status is still to be told, once.
    if (sOwner.load() == std::thread::id{}) {
        if (int ended = sEndedStatus.exchange(-1); ended >= 0) {
            return ended;
        }
    }
    if (!mayDrive("shutdown()")) {
        return 1;
    }
    return finishGame();
}

JNIEXPORT void JNICALL Java_org_velorine_GameActivity_pause(JNIEnv*, jclass) {
    if (running("pause()")) {
        onGame([](engine::Runner& runner) { runner.pause(); });
    }
}

JNIEXPORT void JNICALL Java_org_velorine_GameActivity_resume(JNIEnv*, jclass) {
    if (running("resume()")) {
        onGame([](engine::Runner& runner) { runner.resume(); });
    }
}

JNIEXPORT void JNICALL Java_org_velorine_GameActivity_touch(JNIEnv*, jclass, jint phase, jint id, jfloat x,
                                                            jfloat y) {
    if (phase < 0 || phase > 3) {
        engine::logLimited("jvm: touch phase %d is none of 0 to 3", static_cast<int>(phase));
        return;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        engine::logLimited("jvm: a touch at (%g, %g) is nowhere", static_cast<double>(x),
                           static_cast<double>(y));
        return;
    }
    if (!running("touch()")) {
        return;
    }
    const auto p = static_cast<engine::TouchPhase>(phase);
    const engine::Vec2 point(x, y);
    onGame([p, id, point](engine::Runner& runner) { runner.touch(p, static_cast<int>(id), point); },
           touchMail(p), static_cast<int>(id));
}

JNIEXPORT void JNICALL Java_org_velorine_GameActivity_key(JNIEnv*, jclass, jint code) {
    if (engine::keycode::name(static_cast<int>(code)).empty()) {
        engine::logLimited("jvm: key %d is no key the game knows", static_cast<int>(code));
        return;
    }
    if (!running("key()")) {
        return;
    }
    const int c = static_cast<int>(code);
    onGame([c](engine::Runner& runner) {
        DesktopKeys::pressCode(c, [&runner](engine::Vec2 p) { tapFor(runner, p); });
        DesktopKeys::showFocus();
    });
}

JNIEXPORT jint JNICALL Java_org_velorine_GameActivity_frame(JNIEnv*, jclass) {
    // The owner sees the frame in progress; the others the last one done.
    if (owns() && sGame) {
        return static_cast<jint>(sGame->activeRunner().getFrame());
    }
    return static_cast<jint>(sFrame.load());
}

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* raw = nullptr;
    if (vm->GetEnv(&raw, JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    auto* env = static_cast<JNIEnv*>(raw);
    jclass hostClass = env->FindClass(kHostClass);
    if (!hostClass) {
        // Loaded by some other class: nothing to register, nobody to tell.
        env->ExceptionClear();
        jvm::JavaHost::bind(vm, env, nullptr);
        return JNI_VERSION_1_6;
    }
    // One by one, so that a host class declaring only some of them still
    // gets those.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("exitGame"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_org_velorine_GameActivity_exitGame)},
        {const_cast<char*>("delayMessage"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(Java_org_velorine_GameActivity_delayMessage)},
        {const_cast<char*>("start"), const_cast<char*>("([Ljava/lang/String;)I"),
         reinterpret_cast<void*>(Java_org_velorine_GameActivity_start)},
        {const_cast<char*>("step"), const_cast<char*>("()Z"),
         reinterpret_cast<void*>(Java_org_velorine_GameActivity_step)},
        {const_cast<char*>("run"), const_cast<char*>("()I"),
         reinterpret_cast<void*>(Java_org_velorine_GameActivity_run)},
        {const_cast<char*>("shutdown"), const_cast<char*>("()I"),
         reinterpret_cast<void*>(Java_org_velorine_GameActivity_shutdown)},
        {const_cast<char*>("pause"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_org_velorine_GameActivity_pause)},
        {const_cast<char*>("resume"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_org_velorine_GameActivity_resume)},
        {const_cast<char*>("touch"), const_cast<char*>("(IIFF)V"),
         reinterpret_cast<void*>(Java_org_velorine_GameActivity_touch)},
        {const_cast<char*>("key"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(Java_org_velorine_GameActivity_key)},
        {const_cast<char*>("frame"), const_cast<char*>("()I"),
         reinterpret_cast<void*>(Java_org_velorine_GameActivity_frame)},
    };
    for (const JNINativeMethod& method : methods) {
        if (env->RegisterNatives(hostClass, &method, 1) != JNI_OK) {
            env->ExceptionClear();
        }
    }
    jvm::JavaHost::bind(vm, env, hostClass);
    env->DeleteLocalRef(hostClass);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    void* env = nullptr;
    vm->GetEnv(&env, JNI_VERSION_1_6);
    jvm::JavaHost::unbind(static_cast<JNIEnv*>(env));
}

} // extern "C"
