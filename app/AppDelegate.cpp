#include "app/AppDelegate.h"

#include "app/GlyphCheck.h"

#include <cstdio>

#include "bridge/HostBridge.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "levels/LevelSceneMaker.h"
#include "screens/SceneFactory.h"

namespace {

constexpr float kVolume = 0.5f;

// Loading it again does nothing.
void addSharedSheet() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("publicres.plist");
}

} // namespace

AppDelegate::~AppDelegate() {
    velorine::HostBridge::unbindEngineThread();
    engine::AudioEngine::getInstance()->end();
}

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The host's calls from its other threads wait for this one's frames.
    velorine::HostBridge::bindEngineThread();
    // A surface the host made already is kept as it is.
    if (getGLView() == nullptr) {
        createGLView("Velorine");
    }
    auto* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);

    // Every layout lookup after this depends on it.
    AgentCreater::initialize();
    // Fontconfig answers a font that is not installed with another, whose
    // boxes no other check would see.
    if (engine::Diagnostics::isStrict()) {
        if (engine::Renderer* renderer = director->getRenderer()) {
            velorine::checkLayoutGlyphs(*renderer);
        }
    }

    auto* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(kVolume);
    audio->setEffectsVolume(kVolume);

    SceneFactory::setGameSceneMaker([] {
        // A host that never showed a first frame still gets its levels drawn.
        addSharedSheet();
        return LevelSceneMaker::makeScene();
    });
    engine::Scene* start = SceneFactory::sceneGameStart();
    if (start == nullptr) {
        engine::log("could not build the start screen");
        return false;
    }
    director->runWithScene(start);
    return true;
}

// Half the pictures launch would read, and the start screen shows none of
// them: they wait until it is on screen.
void AppDelegate::applicationDidShowFirstFrame() {
    addSharedSheet();
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

std::vector<std::string> AppDelegate::launchPictures() {
    const bool english = engine::Device::getLanguage() != engine::LanguageType::CHINESE;
    return {"ui/uires.png", "ui/start_bkg.png", english ? "ui/title_en.png" : "ui/title_cn.png",
            "publicres.png"};
}

int AppDelegate::strictExitStatus(int runStatus) {
    if (!engine::Diagnostics::isStrict()) {
        return runStatus;
    }
    const int missing = engine::Diagnostics::count();
    if (missing == 0) {
        std::fprintf(stderr, "strict: nothing missing\n");
        return runStatus;
    }
    std::fprintf(stderr, "strict: %d missing\n%s", missing, engine::Diagnostics::report().c_str());
    return runStatus != 0 ? runStatus : 1;
}
