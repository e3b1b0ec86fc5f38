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
//   native int shutdown()                   the exit status
//   native int frame()                      the frame in progress
//
// The thread that calls start() is the engine's: start, step, run and
// shutdown belong to it. The other calls may come from any thread; off the
// engine's thread they wait in the bridge's mailbox for the next frame.

#include "app/AppDelegate.h"
#include "app/Launch.h"
#include "app/play/PlaySession.h"
#include "bridge/HostBridge.h"
#include "engine/events/Touch.h"
#include "engine/platform/Runner.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"
#include "hosts/jvm/JavaHost.h"
#include "hosts/jvm/JvmPlace.h"

#include <jni.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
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

std::unique_ptr<JvmGame> sGame;
// Read by the host's other threads: whether their calls have a game to go to.
std::atomic<bool> sRunning{false};

bool onEngineThread(const char* what) {
    if (!sGame) {
        engine::log("jvm: %s before start()", what);
        return false;
    }
    if (!HostBridge::onEngineThread()) {
        engine::log("jvm: %s belongs to the thread that called start()", what);
        return false;
    }
    return true;
}

std::vector<std::string> strings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> out;
    const jsize n = array ? env->GetArrayLength(array) : 0;
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (!s) {
            continue;
        }
        const char* chars = env->GetStringUTFChars(s, nullptr);
        if (chars) {
            out.emplace_back(chars);
            env->ReleaseStringUTFChars(s, chars);
        }
        env->DeleteLocalRef(s);
    }
    return out;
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
        int rc = sGame->script->start();
        if (rc != 0) {
            sGame.reset();
        }
        sRunning = rc == 0;
        return rc;
    }

    // The seam of the drawing surface: on the desktop the runner opens its
    // own SDL window (or the headless picture); a phone host would hand over
    // its surface here instead and the runner would draw into that.
    game->runner = std::make_unique<engine::Runner>(launch.settings);
    game->host.emplace();
    game->runner->setFrameHook([](unsigned) { HostBridge::runMailbox(); });
    sGame = std::move(game);
    if (int rc = sGame->runner->start(sGame->app); rc != 0) {
        sGame.reset();
        return AppDelegate::strictExitStatus(rc);
    }
    sRunning = true;
    return 0;
}

int finishGame() {
    sRunning = false;
    int rc = 0;
    if (sGame->script) {
        rc = sGame->script->finish();
    } else {
        rc = AppDelegate::strictExitStatus(sGame->runner->finish());
    }
    sGame.reset();
    // Still this thread's: calls that other threads make late wait in the
    // mailbox, and the next start() drops them.
    HostBridge::bindEngineThread();
    return rc;
}

bool running(const char* what) {
    if (!sRunning) {
        engine::log("jvm: %s with no game running is ignored", what);
    }
    return sRunning;
}

// Runs `call` on the engine's thread: now, or at the start of the next frame.
template <typename Call> void onGame(Call call) {
    HostBridge::post([call] {
        if (sGame && !sGame->over) {
            call(sGame->activeRunner());
        }
    });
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
    if (sGame) {
        engine::log("jvm: start() while a game runs; shut it down first");
        return 1;
    }
    return startGame(strings(env, args));
}

JNIEXPORT jboolean JNICALL Java_org_velorine_GameActivity_step(JNIEnv*, jclass) {
    if (!onEngineThread("step()") || sGame->over) {
        return JNI_FALSE;
    }
    // Also while in the background, when no frame runs: an exitGame() from
    // another thread still ends the game.
    HostBridge::runMailbox();
    if (!sGame->step()) {
        sGame->over = true;
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

JNIEXPORT jint JNICALL Java_org_velorine_GameActivity_run(JNIEnv*, jclass) {
    if (!onEngineThread("run()")) {
        return 1;
    }
    if (!sGame->over) {
        if (sGame->script) {
            while (sGame->script->step()) {
            }
        } else {
            sGame->runner->loop();
        }
        sGame->over = true;
    }
    return 0;
}

JNIEXPORT jint JNICALL Java_org_velorine_GameActivity_shutdown(JNIEnv*, jclass) {
    if (!onEngineThread("shutdown()")) {
        return 1;
    }
    return finishGame();
}

JNIEXPORT void JNICALL Java_org_velorine_GameActivity_pause(JNIEnv*, jclass) {
    onGame([](engine::Runner& runner) { runner.pause(); });
}

JNIEXPORT void JNICALL Java_org_velorine_GameActivity_resume(JNIEnv*, jclass) {
    onGame([](engine::Runner& runner) { runner.resume(); });
}

JNIEXPORT void JNICALL Java_org_velorine_GameActivity_touch(JNIEnv*, jclass, jint phase, jint id, jfloat x,
                                                            jfloat y) {
    if (phase < 0 || phase > 3) {
        engine::log("jvm: touch phase %d is none of 0 to 3", static_cast<int>(phase));
        return;
    }
    const auto p = static_cast<engine::TouchPhase>(phase);
    const engine::Vec2 point(x, y);
    onGame([p, id, point](engine::Runner& runner) { runner.touch(p, static_cast<int>(id), point); });
}

JNIEXPORT jint JNICALL Java_org_velorine_GameActivity_frame(JNIEnv*, jclass) {
    return sGame ? static_cast<jint>(sGame->activeRunner().getFrame()) : 0;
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
