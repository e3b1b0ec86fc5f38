#include "screens/Success.h"

#include "bridge/PxAdHandler.h"
#include "bridge/StatusCodes.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "layout/AgentCreater.h"
#include "screens/SceneFactory.h"
#include "state/GameData.h"

namespace {

constexpr int kReplay = 1;
constexpr int kMenu = 2;
constexpr int kNext = 3;

} // namespace

Success::Success() : OverlayBoard(status::kSuccessMenu, status::kBoardEntered) {}

Success* Success::create() {
    auto* layer = new Success();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool Success::init() {
    if (!initOverlay("vic.bkg")) {
        return false;
    }
    addButton("vic.replay", kReplay);
    addButton("vic.menu", kMenu);
    addButton("vic.next", kNext);
    // The board drops from above the screen and settles with a little bounce.
    getBoard()->runAction(engine::EaseBackOut::create(engine::MoveBy::create(0.8f, engine::Vec2(0, -480))));
    PxAdHandler::callAndroidFunction(status::kSuccessBuilt);
    return true;
}

void Success::callback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    const int tag = item != nullptr ? item->getTag() : engine::INVALID_TAG;
    // Once on the way out, a second "next" would skip a level.
    if (tag == kMenu ? isLeaving() : !startLeaving()) {
        return;
    }
    AgentCreater::playEffect("buttonSound");
    if (tag == kReplay) {
        PxAdHandler::callAndroidFunction(status::kSuccessReplay);
        SceneFactory::popThenReplace(SceneFactory::sceneGame());
    } else if (tag == kMenu) {
        // The book follows the host's answer.
        PxAdHandler::callAndroidFunction(status::kSuccessMenu);
    } else {
        PxAdHandler::callAndroidFunction(status::kSuccessNext);
        // Winning has already unlocked the next level, if there is one.
        if (GameData::getLevelNum() < GameData::LimitLevel) {
            GameData::setLevelNum(GameData::getLevelNum() + 1);
            SceneFactory::popThenReplace(SceneFactory::sceneGame());
        } else {
            SceneFactory::popThenReplace(SceneFactory::sceneSelectLevel());
        }
    }
}
