/*
 * Runs the game from a script or records a played game as one. A ScriptSession reads and parses
 * the script, opens the store, seeds the device and sets the clock, then starts the runner; from
 * there the frame hook drives everything, delivering host answers and then the script's lines.
 * Status codes pass through PlayHost to the Inspector, whose result finish() prints. runScript()
 * drives a session to its end, while runRecord() builds its own runner and host and writes the
 * file after the run. The custom event observer sits on the shared dispatcher, so both kinds of
 * run clear it at the end.
 */
#include "app/play/PlaySession.h"

#include "app/DesktopKeys.h"

#include "app/AppDelegate.h"
#include "app/Launch.h"
#include "app/Options.h"
#include "app/StopSignal.h"
#include "app/play/DrawGate.h"
#include "app/play/Inspector.h"
#include "app/play/PlayHost.h"
#include "app/play/Recorder.h"
#include "app/play/RunSetup.h"
#include "app/play/Script.h"
#include "app/play/ScriptRunner.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Runner.h"
#include "engine/services/Device.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace velorine::play {

namespace fs = std::filesystem;

namespace {

// A payload, when there is one, is read as an int, so events observed here must carry a pointer to
// an int or null.
void printEvents(bool verbose) {
    if (!verbose) {
        return;
    }
    engine::Director::getInstance()->getEventDispatcher()->setCustomEventObserver(
        [](const std::string& name, void* data) {
            engine::Runner* runner = engine::Runner::current();
            const unsigned frame = runner ? runner->getFrame() : 0;
            if (data) {
                std::printf("%u event %s %d\n", frame, name.c_str(), *static_cast<int*>(data));
            } else {
                std::printf("%u event %s\n", frame, name.c_str());
            }
        });
}

// Answers only "zh" or "en": a language given in the options that is not "zh" counts as English,
// and the device is asked only when none was given.
const char* languageWord(const Options& options) {
    if (!options.lang.empty()) {
        return options.lang == "zh" ? "zh" : "en";
    }
    return engine::Device::getLanguage() == engine::LanguageType::CHINESE ? "zh" : "en";
}

} // namespace

bool readScriptArguments(const std::string& file, std::vector<std::string>& args, std::string& error) {
    std::string text, why;
    if (!engine::FileUtils::readPath(file, text, why)) {
        error = file + ": cannot be read (" + why + ")";
        return false;
    }
    std::string problem;
    args = scriptArguments(text, problem);
    if (!problem.empty()) {
        error = file + ":1: " + problem;
        return false;
    }
    // Stopping one short of the end keeps args[i + 1] in range.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--script" || args[i] == "--record") {
            error = file + ":1: " + args[i] + " has no place in a script's args line";
            return false;
        }
        // For a script plays/a.txt, "--data-from ../saves" becomes "saves", whatever folder the
        // program was started in.
        if (args[i] == "--data-from" && fs::path(args[i + 1]).is_relative()) {
            args[i + 1] = (fs::path(file).parent_path() / args[i + 1]).lexically_normal().string();
        }
    }
    return true;
}

// Holds `options` and `app` by reference, so both must outlive the session. The optional members
// are filled by start() and the frame hook. Members are destroyed last to first, so the script
// runner goes before the host and inspector it was given, and the gate before the runner whose
// renderer it wraps.
struct ScriptSession::State {
    const Options& options;
    engine::Application& app;
    SessionHost sessionHost;
    RunStore store;
    std::optional<FrameClock> clock;
    engine::Runner runner;
    Inspector inspector;
    std::optional<PlayHost> host;
    std::optional<DrawGate> gate;
    std::optional<ScriptRunner> script;

    State(const Options& o, engine::Application& a, SessionHost h)
        : options(o), app(a), sessionHost(std::move(h)), runner(runSettings(o)) {}
};

ScriptSession::ScriptSession(const Options& options, engine::Application& app, SessionHost host)
    : m(std::make_unique<State>(options, app, std::move(host))) {}

ScriptSession::~ScriptSession() = default;

engine::Runner& ScriptSession::runner() {
    return m->runner;
}

// The script is read and parsed before anything else, so a bad one returns 2 with no store opened
// and no game launched.
int ScriptSession::start() {
    const Options& options = m->options;
    std::string text, why;
    if (!engine::FileUtils::readPath(options.script, text, why)) {
        std::fprintf(stderr, "%s: cannot be read (%s)\n", options.script.c_str(), why.c_str());
        return 2;
    }
    ParseResult parsed = parseScript(text, options.script);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    std::string error;
    if (!m->store.open(options, error)) {
        std::fprintf(stderr, "velorine: %s\n", error.c_str());
        return 2;
    }
    // Seed and clock are set before runner.start(), so the launch itself already runs under them.
    engine::Device::seed(options.seed);
    m->clock.emplace(options);

    engine::Runner& runner = m->runner;
    Inspector& inspector = m->inspector;
    // Automatic answers need both the session host's consent and a --host other than "manual";
    // either one alone switches them off.
    PlayHost& host = m->host.emplace(
        m->sessionHost.answer, [&runner] { return runner.getFrame(); },
        m->sessionHost.answers && options.host != "manual", m->sessionHost.out);
    // The inspector hears a code first, so the session host's own observer already finds the new
    // level noted.
    host.setStatusObserver([this](int code) {
        m->inspector.noteStatus(code);
        if (m->sessionHost.status) {
            m->sessionHost.status(code);
        }
    });
    printEvents(options.verbose);

    ScriptRunner::Hooks hooks;
    hooks.touch = [](engine::TouchPhase phase, engine::Vec2 p) {
        engine::Director::getInstance()->getEventDispatcher()->handleTouch(phase, 0, p);
    };
    // Frames are normally held back by the gate, so the scene is drawn once more with it open and
    // that picture is saved. Closing it again keeps later frames undrawn. Without a gate there is
    // nothing to open and the shot fails.
    hooks.shot = [this](const std::string& path) {
        if (!m->gate) {
            return false;
        }
        m->gate->setOpen(true);
        engine::Director::getInstance()->drawScene();
        m->gate->setOpen(false);
        return m->runner.saveScreenshot(path);
    };
    hooks.clock = [this](int64_t seconds) { m->clock->set(seconds); };
    ScriptRunner& script =
        m->script.emplace(std::move(parsed.script), inspector, host, std::move(hooks), options.shots);

    // The gate is made here and not in start() because it needs the runner's renderer, and the
    // test on m->gate makes sure it wraps that renderer only once.
    runner.setFrameHook([this, &runner, &host, &script](unsigned) {
        if (!m->gate && runner.getRenderer()) {
            // Frames are not drawn from here on, only pictures asked for.
            m->gate.emplace(*runner.getRenderer());
            engine::Director::getInstance()->setRenderer(&*m->gate);
        }
        // Answers to codes sent before this frame; those the script's lines
        // cause now are answered before the next one.
        host.onFrame();
        // False means the script wants no more frames, so the animation stops and the runner is
        // told to quit.
        if (!script.beforeFrame()) {
            engine::Director::getInstance()->stopAnimation();
            runner.quit();
        }
    });
    // A launch that fails ends the run at once; finish() reports it.
    mLaunchStatus = runner.start(m->app);
    // Set even when the launch failed, since finish() does its reporting only for a started
    // session.
    mStarted = true;
    return 0;
}

bool ScriptSession::step() {
    return mStarted && m->runner.step();
}

// Works once per start: a second call, or one without a start, returns 1 and prints nothing.
int ScriptSession::finish() {
    if (!mStarted) {
        return 1;
    }
    mStarted = false;
    ScriptRunner& script = *m->script;
    Inspector& inspector = m->inspector;
    // A failed launch keeps its own status and the runner is not finished. A failed script line
    // further down replaces either status with 1.
    int rc = mLaunchStatus != 0 ? mLaunchStatus : m->runner.finish();
    if (StopSignal::received()) {
        std::fprintf(stderr, "%s: stopped by signal %d\n", m->options.script.c_str(), StopSignal::signal());
    } else {
        script.gameEnded();
    }
    // Pushes out buffered lines so that the failure on stderr comes after them when both streams
    // go to the same place.
    std::fflush(stdout);
    if (script.failed()) {
        std::fprintf(stderr, "%s\n", script.failure().c_str());
        rc = 1;
    }
    switch (inspector.result()) {
    case Inspector::Result::WON:
        std::printf("result: won %d\n", inspector.resultLevel());
        break;
    case Inspector::Result::LOST:
        std::printf("result: lost %d\n", inspector.resultLevel());
        break;
    case Inspector::Result::NONE:
        std::printf("result: none\n");
        break;
    }
    std::fflush(stdout);
    engine::Director::getInstance()->getEventDispatcher()->setCustomEventObserver(nullptr);
    return AppDelegate::strictExitStatus(rc);
}

int runScript(const Options& options, engine::Application& app, std::function<void(int)> answerHost) {
    StopSignal stop;
    SessionHost host;
    host.answer = std::move(answerHost);
    ScriptSession session(options, app, std::move(host));
    if (int rc = session.start(); rc != 0) {
        return rc;
    }
    // All the work happens in step(); a stop signal ends the loop between two frames, and finish()
    // still reports.
    while (!StopSignal::received() && session.step()) {
    }
    return session.finish();
}

int runRecord(const Options& options, engine::Application& app, std::function<void(int)> answerHost) {
    StopSignal stop;
    RunStore store;
    std::string error;
    if (!store.open(options, error)) {
        std::fprintf(stderr, "velorine: %s\n", error.c_str());
        return 2;
    }
    engine::Device::seed(options.seed);
    FrameClock clock(options);

    engine::Runner runner(runSettings(options));
    // Also in the background, where no frame runs: the recording is kept.
    runner.setQuitCheck(StopSignal::received);

    Recorder recorder;
    PlayHost host(
        std::move(answerHost), [&runner] { return runner.getFrame(); }, true, stdout);
    // Every answer is recorded, the automatic ones included. That is why the script's args line
    // says --host manual: with automatic answers on replay the game would get each of them twice.
    host.setAnswerObserver([&](int n) { recorder.host(runner.getFrame(), n); });
    printEvents(options.verbose);
    runner.setFrameHook([&](unsigned) {
        recorder.listen();
        host.onFrame();
        DesktopKeys::showFocus();
    });
    // Keys tap their buttons, so the recording holds them as taps. Going back
    // from a story page is no tap: it is left out while recording.
    const auto tap = [&runner](engine::Vec2 p) {
        runner.touch(engine::TouchPhase::BEGAN, 0, p);
        runner.touch(engine::TouchPhase::ENDED, 0, p);
    };
    runner.setKeyHook([tap](engine::Key key) { DesktopKeys::press(key, tap, false); });
    runner.setKeyCodeHook([tap](int code) { DesktopKeys::pressCode(code, tap, false); });
    int rc = runner.run(app);

    std::string args = "--host manual --seed " + std::to_string(options.seed) + " --clock \"" +
                       formatClock(clock.launch()) + "\" --lang " + languageWord(options);
    // Written whatever status the run returned, replacing the former contents of the file.
    std::ofstream out(options.record, std::ios::binary | std::ios::trunc);
    out << recorder.script(args, runner.getFrame());
    // Closing before the test flushes the buffer, so a write that fails only then, as on a full
    // disk, is noticed too.
    out.close();
    if (!out) {
        std::fprintf(stderr, "velorine: cannot write %s\n", options.record.c_str());
        rc = 1;
    }
    engine::Director::getInstance()->getEventDispatcher()->setCustomEventObserver(nullptr);
    return AppDelegate::strictExitStatus(rc);
}

} // namespace velorine::play
