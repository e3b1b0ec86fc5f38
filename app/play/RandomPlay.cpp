/*
 * Plays one headless run of the game in this process, with the store, the game's generator, the
 * player's generator and the clock all set from the plan. The script's lines go first, then the
 * `more` hook supplies lines from the random player. In each frame the frame hook updates the
 * inspector, asks the novelty tracker whether anything new was seen, checks the endings and only
 * then lets the script act. Status codes and custom events feed the same tracker. The frame and
 * line of the last new thing decide when a dead end is called and where it is cut.
 */
#include "app/play/RandomPlay.h"

#include "adventure/Velorine.h"
#include "app/Launch.h"
#include "app/play/DrawGate.h"
#include "app/play/Inspector.h"
#include "app/play/Novelty.h"
#include "app/play/PlayHost.h"
#include "app/play/RunSetup.h"
#include "app/play/ScriptRunner.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Runner.h"
#include "engine/services/Device.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velorine::play {

namespace {

// One line of text for people to read, with the position rounded to whole units. Without a heroine
// only the scene name and the tools remain.
std::string describe(const Inspector& inspector) {
    std::string text = inspector.sceneName();
    if (Velorine* hero = inspector.heroine()) {
        text += ", section " + std::to_string(hero->getInSceneNum()) + ", x " +
                std::to_string(static_cast<int>(std::lround(hero->getPostionX()))) + ", y " +
                std::to_string(static_cast<int>(std::lround(hero->getPostionY()))) + ", state " +
                std::to_string(hero->getState());
    }
    std::string tools;
    for (const std::string& tool : toolFlagNames()) {
        if (toolFlag(tool)) {
            tools += (tools.empty() ? "" : " ") + tool;
        }
    }
    return text + ", tools: " + (tools.empty() ? "none" : tools);
}

} // namespace

std::vector<std::string> stateExpects(const Inspector& inspector) {
    std::vector<std::string> lines;
    const std::string scene = inspector.sceneName();
    if (!scene.empty()) {
        lines.push_back("expect scene " + scene);
    }
    if (Velorine* hero = inspector.heroine()) {
        const float x = hero->getPostionX();
        lines.push_back("expect section " + std::to_string(hero->getInSceneNum()));
        lines.push_back("expect state " + std::to_string(hero->getState()));
        // The bounds leave at least one unit on either side, so a replay may differ slightly: x
        // 212.4 gives "x > 211" and "x < 214".
        lines.push_back("expect x > " + formatNumber(std::floor(x) - 1));
        lines.push_back("expect x < " + formatNumber(std::ceil(x) + 1));
    }
    for (const std::string& tool : toolFlagNames()) {
        if (toolFlag(tool)) {
            lines.push_back("expect flag " + tool);
        }
    }
    return lines;
}

// These spellings are also what a child process sends to its driver, which compares "dead-end" and
// "script-failed" literally, so both ends must change together.
const char* endName(RandomPlayResult::End end) {
    using E = RandomPlayResult::End;
    switch (end) {
    case E::EVENTS:
        return "events";
    case E::FRAMES:
        return "frames";
    case E::WON:
        return "won";
    case E::LOST:
        return "lost";
    case E::LEFT:
        return "left";
    case E::DEAD_END:
        return "dead-end";
    case E::SCRIPT_FAILED:
        return "script-failed";
    case E::GAME_ENDED:
        return "game-ended";
    }
    return "?";
}

RandomPlayResult
runRandomPlay(const RandomPlayPlan& plan, engine::Application& app, std::function<void(int)> answerHost,
              const std::function<void(const std::string& line, const Inspector& before)>& line) {
    using End = RandomPlayResult::End;
    RandomPlayResult result;
    RunStore store;
    // A store that cannot be opened ends the play before the engine starts, with no frames and no
    // events.
    if (!store.open("", plan.dataFrom, result.failure)) {
        result.end = End::SCRIPT_FAILED;
        return result;
    }
    engine::Device::seed(plan.seed);
    FrameClock clock(plan.clock);

    Options options;
    options.headless = true;
    // A script whose lines are made as it goes: the play says when it ends.
    options.script = "random play";
    engine::Runner runner(runSettings(options));

    Inspector inspector;
    Novelty novelty;
    unsigned lastNewFrame = 0;
    std::size_t lastNewLine = 0;
    std::optional<ScriptRunner> script;
    // Notes the frame and the line of something new. The observers below are set before the script
    // exists, hence the test; until then the line counts as 0.
    const auto fresh = [&] {
        lastNewFrame = runner.getFrame();
        lastNewLine = script ? script->started() : 0;
    };
    PlayHost host(
        std::move(answerHost), [&runner] { return runner.getFrame(); }, true, nullptr);
    host.setStatusObserver([&](int code) {
        inspector.noteStatus(code);
        if (novelty.status(code)) {
            fresh();
        }
    });
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->setCustomEventObserver([&](const std::string& name, void* data) {
        if (novelty.event(name, static_cast<const int*>(data))) {
            fresh();
        }
    });

    RandomPlayer player(plan.playerSeed, plan.bias, inspector);
    const std::size_t prefixLines = plan.prefix.commands.size();
    std::optional<unsigned> randomFrom; // the frame random play began
    std::optional<DrawGate> gate;
    ScriptRunner::Hooks hooks;
    hooks.touch = [](engine::TouchPhase phase, engine::Vec2 p) {
        engine::Director::getInstance()->getEventDispatcher()->handleTouch(phase, 0, p);
    };
    // A random play takes no pictures.
    hooks.shot = [](const std::string&) { return true; };
    hooks.clock = [&clock](int64_t seconds) { clock.set(seconds); };
    std::string cutState;
    std::vector<std::string> cutExpects;
    hooks.more = [&](Command& next) {
        // The first call marks the end of the prefix. The level endings and the quiet stretch
        // count only from this frame.
        if (!randomFrom) {
            randomFrom = runner.getFrame();
        }
        // Where the lines up to the last new thing leave her.
        if (script && script->started() == std::max(lastNewLine, prefixLines)) {
            cutState = describe(inspector);
            cutExpects = stateExpects(inspector);
        }
        // Tested before a line is drawn, so with a limit of 1000 the call after the thousandth
        // line ends the play.
        if (plan.events > 0 && result.events >= plan.events) {
            result.end = End::EVENTS;
            return false;
        }
        next = player.next();
        ++result.events;
        if (line) {
            line(scriptLine(next), inspector);
        }
        return true;
    };
    script.emplace(plan.prefix, inspector, host, std::move(hooks), "");

    // Stands unless the hooks below set another ending before the runner returns.
    result.end = End::GAME_ENDED;
    bool over = false;
    const auto finish = [&](End end) {
        result.end = end;
        over = true;
    };
    runner.setFrameHook([&](unsigned frame) {
        // The renderer may not exist in the first frames, so the gate is put in front of it once,
        // when it does.
        if (!gate && runner.getRenderer()) {
            gate.emplace(*runner.getRenderer());
            engine::Director::getInstance()->setRenderer(&*gate);
        }
        inspector.observe();
        if (novelty.look(inspector)) {
            fresh();
        }
        // While the prefix walks through the menus there is no level, which would otherwise count
        // as having left it.
        if (randomFrom && plan.level > 0) {
            if (inspector.result() == Inspector::Result::WON) {
                finish(End::WON);
            } else if (inspector.result() == Inspector::Result::LOST) {
                finish(End::LOST);
            } else if (!inspector.level() || (!inspector.levelRunning() && !inspector.sceneName().empty())) {
                // Out of the level, or an overlay over it that the level
                // player did not mean to open.
                finish(End::LEFT);
            } else if (plan.quietFrames > 0 &&
                       frame - std::max(lastNewFrame, *randomFrom) >= plan.quietFrames) {
                // The cut counts prefix and random lines together. With random play from frame
                // 900, the last new thing at 1200 and 3600 quiet frames, this is reached at frame
                // 4800.
                result.cut = std::max(lastNewLine, prefixLines);
                result.state = cutState;
                result.expects = cutExpects;
                result.lastNew = novelty.last();
                result.stateAfter = describe(inspector);
                finish(End::DEAD_END);
            }
        }
        // Comes after the level endings and yields to them, so a level won in the last allowed
        // frame is still reported as won.
        if (!over && plan.maxFrames > 0 && frame >= plan.maxFrames) {
            finish(End::FRAMES);
        }
        if (!over) {
            host.onFrame();
            if (!script->beforeFrame()) {
                // The script also stops when `more` has no further line; the ending set there is
                // kept unless the script failed.
                over = true;
                if (script->failed()) {
                    result.end = End::SCRIPT_FAILED;
                    result.failure = script->failure();
                }
            }
        }
        if (over) {
            engine::Director::getInstance()->stopAnimation();
            runner.quit();
        }
    });
    runner.run(app);
    result.frames = runner.getFrame();
    dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The observer refers to locals of this function, so it must be gone before they are.
    dispatcher->setCustomEventObserver(nullptr);
    return result;
}

} // namespace velorine::play
