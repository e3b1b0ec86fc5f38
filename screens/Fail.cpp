/*
 * Builds the lost-level board on OverlayBoard, drops it into view and routes its two buttons:
 * replay changes scenes at once, while menu only tells the host and leaves the change to the
 * inherited listener.
 */
#include "screens/Fail.h"

#include "bridge/PxAdHandler.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "layout/AgentCreater.h"
#include "screens/SceneFactory.h"

namespace {

constexpr int kReplay = 1;
constexpr int kMenu = 2;

} // namespace

Fail::Fail() : OverlayBoard(27, 10006) {}

Fail* Fail::create() {
    auto* layer = new Fail();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool Fail::init() {
    if (!initOverlay("fail.bkg")) {
        return false;
    }
    addButton("fail.replay", kReplay);
    addButton("fail.menu", kMenu);
    getBoard()->runAction(engine::EaseBackOut::create(engine::MoveBy::create(0.8f, engine::Vec2(0, -480))));
    PxAdHandler::callAndroidFunction(6);
    return true;
}

void Fail::callback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    const bool replay = item != nullptr && item->getTag() == kReplay;
    // Replay claims the exit through startLeaving, so a second press returns here. Menu claims
    // nothing and stops only once the exit is taken; its claim is made when answer 27 arrives.
    if (replay ? !startLeaving() : isLeaving()) {
        return;
    }
    AgentCreater::playEffect("buttonSound");
    if (replay) {
        PxAdHandler::callAndroidFunction(26);
        SceneFactory::popThenReplace(SceneFactory::sceneGame());
    } else {
        // The book follows the host's answer.
        PxAdHandler::callAndroidFunction(27);
    }
}
