/*
 * Shows the help page of the current level above a snapshot of the scene it was opened from. init
 * picks the page by level number and lets it drop into view; callback plays the same move
 * backwards and pops the scene when it ends. The level underneath is not touched: it stays on the
 * director's stack and comes back with the pop.
 */
#include "screens/Guide.h"

#include <string>

#include "bridge/PxAdHandler.h"
#include "bridge/StatusCodes.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "screens/OverlayBoard.h"
#include "screens/SceneFactory.h"
#include "state/GameData.h"

namespace {

// The page waits above the screen and comes down to its middle.
constexpr float kPageX = 400.0f;
constexpr float kPageY = 770.0f;
// From 770 down by 530 the page comes to rest at 240, half the 480 screen height. callback moves
// it up by the same amount, so both slides must share this value.
constexpr float kDrop = 530.0f;

} // namespace

Guide* Guide::create() {
    auto* layer = new Guide();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool Guide::init() {
    if (!Layer::init()) {
        return false;
    }
    PxAdHandler::callAndroidFunction(status::kGuideBuilding);
    // Taken during init, when this layer is not yet in any scene, so the running scene is still
    // the one to be pictured. Without a shot the page simply has no backdrop.
    if (auto* shot = OverlayBoard::snapshotRunningScene()) {
        addChild(shot);
    }

    // Level 2 looks for the layout key "guide2".
    const std::string key = "guide" + std::to_string(GameData::getLevelNum());
    mGuidePage = AgentCreater::getSprite(key);
    if (mGuidePage == nullptr) {
        // The close button rides on the page: without one the player could
        // never leave, so an empty page carries it.
        engine::log("guide: no picture for \"%s\", showing the close button alone", key.c_str());
        mGuidePage = engine::Sprite::create();
        if (mGuidePage == nullptr) {
            return false;
        }
        mGuidePage->setName(key);
    }
    mGuidePage->setPosition(kPageX, kPageY);
    addChild(mGuidePage);

    auto* menu = engine::Menu::create();
    if (menu == nullptr) {
        return false;
    }
    menu->setPosition(0, 0);
    // The menu is a child of the page, so the button's place is relative to the page and one
    // action moves both.
    mGuidePage->addChild(menu);
    if (auto* close = AgentCreater::getMenuItemImageByPlist("close")) {
        close->setCallback([this](engine::Ref*) { callback(); });
        menu->addChild(close);
    }

    mGuidePage->runAction(engine::EaseBackOut::create(engine::MoveBy::create(1.0f, engine::Vec2(0, -kDrop))));
    PxAdHandler::callAndroidFunction(status::kFailBuilt);
    return true;
}

void Guide::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    PxAdHandler::callAndroidFunction(status::kGuideEntered);
}

void Guide::callback() {
    // One slide out; a second press while the page leaves changes nothing.
    if (mClosing) {
        return;
    }
    // Set before the slide starts and not cleared again, so a single pop is queued. A second one
    // could take the level off the stack too.
    mClosing = true;
    AgentCreater::playEffect("buttonSound");
    PxAdHandler::callAndroidFunction(status::kGuideClosed);
    // The sequence holds back the pop until the one second slide is over; popping at once would
    // cut the slide off.
    mGuidePage->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::MoveBy::create(1.0f, engine::Vec2(0, kDrop))),
        engine::CallFunc::create([] { SceneFactory::popOverlay(); })));
}
