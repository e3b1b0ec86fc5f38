/*
 * Shows the current level's story picture with one button and reports being built, entered and
 * confirmed to the host. The button swaps the page for the level scene.
 */
#include "screens/StoryShow.h"

#include <string>

#include "bridge/PxAdHandler.h"
#include "bridge/StatusCodes.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "screens/SceneFactory.h"
#include "state/GameData.h"

StoryShow* StoryShow::create() {
    auto* layer = new StoryShow();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool StoryShow::init() {
    if (!Layer::init()) {
        return false;
    }
    // Level 3 gives "story3". The number is read once, here, so it must be set before the page is
    // created.
    const std::string key = "story" + std::to_string(GameData::getLevelNum());
    if (auto* story = AgentCreater::getSprite(key)) {
        // Every story picture fills the screen, whatever the layout says.
        story->setPosition(400, 240);
        addChild(story);
    } else {
        engine::log("story page: no picture for \"%s\", the page stays empty", key.c_str());
    }

    auto* menu = engine::Menu::create();
    if (menu == nullptr) {
        return false;
    }
    menu->setPosition(0, 0);
    addChild(menu);
    if (auto* ok = AgentCreater::getMenuItemImageByPlist("ok")) {
        ok->setCallback([this](engine::Ref*) { callback(); });
        menu->addChild(ok);
    }

    // Sent last, so a page whose init fails is not reported as built.
    PxAdHandler::callAndroidFunction(status::kStoryBuilt);
    return true;
}

void StoryShow::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    PxAdHandler::callAndroidFunction(status::kStoryEntered);
}

void StoryShow::callback() {
    AgentCreater::playEffect("buttonSound");
    PxAdHandler::callAndroidFunction(status::kStoryOk);
    // The level scene is made only now, after the host has been told of the tap. If it comes back
    // null, replaceNow leaves this page in place.
    SceneFactory::replaceNow(SceneFactory::sceneGame());
}
