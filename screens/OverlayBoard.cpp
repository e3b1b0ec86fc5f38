/*
 * Carries what the level overlays have in common: the backdrop, the board with its menu, the host
 * listener and the rule that an overlay is left once. A subclass calls initOverlay first, then
 * addButton, then moves the board; presses arrive in its callback. After the enter transition the
 * listener waits for the number given to the constructor and opens the book on it. Buttons that
 * leave directly and the listener both go through startLeaving, whose flag mLeaving is set once
 * and not cleared again.
 */
#include "screens/OverlayBoard.h"

#include "bridge/PxAdHandler.h"
#include "engine/actions/ActionInstant.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "screens/SceneFactory.h"

namespace {

constexpr const char* kDelayMessage = "delayMessage";
constexpr int kShotWidth = 800;
constexpr int kShotHeight = 480;

} // namespace

OverlayBoard::OverlayBoard(int menuAnswer, int enteredStatus)
    : mMenuAnswer(menuAnswer), mEnteredStatus(enteredStatus) {}

OverlayBoard::~OverlayBoard() {
    forgetListener();
}

// Takes whatever scene is running at the time of the call, so overlays call it from init, before
// they are pushed themselves. Callers go on without a backdrop when it returns null.
engine::Sprite* OverlayBoard::snapshotRunningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        engine::log("overlay: no running scene to take a picture of");
        return nullptr;
    }
    auto* target = engine::RenderTexture::create(kShotWidth, kShotHeight);
    if (target == nullptr || target->getTexture() == nullptr) {
        engine::log("overlay: could not make the %dx%d picture of the level", kShotWidth, kShotHeight);
        return nullptr;
    }
    target->renderScene(scene);
    // Our off-screen pictures come out upright, so the picture is shown as
    // taken; turning it over would stand the level on its head.
    auto* shot = engine::Sprite::createWithTexture(target->getTexture());
    if (shot != nullptr) {
        shot->setName("overlay.snapshot");
        shot->setPosition(kShotWidth / 2.0f, kShotHeight / 2.0f);
    }
    return shot;
}

bool OverlayBoard::initOverlay(const std::string& boardKey) {
    if (!Layer::init()) {
        return false;
    }
    if (auto* shot = snapshotRunningScene()) {
        addChild(shot);
    }
    engine::Node* board = AgentCreater::getSprite(boardKey);
    if (board == nullptr) {
        // The buttons still slide in where the board would have been, so the
        // player is never shut in.
        engine::log("overlay: no picture for \"%s\", buttons shown without their board", boardKey.c_str());
        board = engine::Node::create();
        if (board == nullptr) {
            return false;
        }
        AgentCreater::setNodeBase(boardKey, board);
        board->setName(boardKey);
    }
    addChild(board);
    mBoardNode = board;

    mMenu = engine::Menu::create();
    if (mMenu == nullptr) {
        return false;
    }
    mMenu->setPosition(0, 0);
    board->addChild(mMenu);
    return true;
}

// Works only after initOverlay has made mMenu. A button that cannot be made is left out and gives
// null, so the result needs a test before use.
engine::MenuItem* OverlayBoard::addButton(const std::string& key, int tag) {
    auto* item = AgentCreater::getMenuItemImageByPlist(key);
    if (item == nullptr || mMenu == nullptr) {
        return nullptr;
    }
    item->setTag(tag);
    item->setCallback([this](engine::Ref* sender) { callback(sender); });
    mMenu->addChild(item);
    return item;
}

void OverlayBoard::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Keeps the layer at one listener if it enters again: overwriting a live mListener would leave
    // the old lambda registered with no handle to remove it by.
    forgetListener();
    mListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kDelayMessage, [this](engine::EventCustom* event) { listenFunc(event); });
    PxAdHandler::callAndroidFunction(mEnteredStatus);
}

void OverlayBoard::onExitTransitionDidStart() {
    Layer::onExitTransitionDidStart();
    engine::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(kDelayMessage);
    mListener.reset();
}

// The lambda captures a bare this, so it has to be unregistered before the layer is gone. This
// covers a departure without an exit transition, and the destructor is the last chance.
void OverlayBoard::onExit() {
    forgetListener();
    Layer::onExit();
}

void OverlayBoard::forgetListener() {
    if (mListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(mListener.get());
        mListener.reset();
    }
}

bool OverlayBoard::startLeaving() {
    if (mLeaving) {
        return false;
    }
    mLeaving = true;
    return true;
}

void OverlayBoard::listenFunc(engine::EventCustom* event) {
    if (event == nullptr || event->getEventName() != kDelayMessage) {
        return;
    }
    const auto* number = static_cast<const int*>(event->getUserData());
    // Fail passes 27 and Pause 20, so a 27 arriving while the pause board is up ends here.
    if (number == nullptr || *number != mMenuAnswer) {
        return;
    }
    // One way out: a repeated answer must not build a second book.
    if (!startLeaving()) {
        return;
    }
    runAction(
        engine::CallFunc::create([] { SceneFactory::popThenReplace(SceneFactory::sceneSelectLevel()); }));
}
