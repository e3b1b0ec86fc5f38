#include "screens/Fail.h"

#include <utility>

#include "bridge/PxAdHandler.h"
#include "bridge/StatusCodes.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Label.h"
#include "layout/AgentCreater.h"
#include "screens/SceneFactory.h"
#include "state/GameData.h"

namespace {

constexpr int kReplay = 1;
constexpr int kMenu = 2;

} // namespace

Fail::Fail(std::string causeKey) : OverlayBoard(status::kFailMenu, status::kBoardEntered), mCauseKey(std::move(causeKey)) {}

Fail* Fail::create(const std::string& causeKey) {
    auto* layer = new Fail(causeKey);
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
    addCauseLine();
    getBoard()->runAction(engine::EaseBackOut::create(engine::MoveBy::create(0.8f, engine::Vec2(0, -480))));
    PxAdHandler::callAndroidFunction(status::kFailBuilt);
    return true;
}

void Fail::addCauseLine() {
    if (mCauseKey.empty() || getBoard() == nullptr) {
        return;
    }
    const bool english = GameData::IsEnglish;
    // The player's own language, and under it the other one, as the title
    // and the button line are written.
    addLine(english ? mCauseKey : mCauseKey + ".cn", english ? "fail.cause" : "fail.cause.cn", mCauseKey);
    addLine(english ? mCauseKey + ".cn" : mCauseKey, english ? "fail.cause.under.cn" : "fail.cause.under",
            mCauseKey + ".under");
}

void Fail::addLine(const std::string& textKey, const std::string& labelKey, const std::string& name) {
    const std::string text = AgentCreater::getLayoutString(textKey);
    engine::Label* line = text.empty() ? nullptr : AgentCreater::getLabel(labelKey);
    if (line == nullptr) {
        return;
    }
    line->setString(text);
    // Scripts ask for the cause by its key, whatever the language.
    line->setName(name);
    // A long line in a big font is shrunk to the room between the girl and
    // the cloud rather than cut off at the board's edge.
    const float room = AgentCreater::getLayoutValue("fail.cause.room");
    const float width = line->getContentSize().width;
    if (room > 0 && width > room) {
        line->setScale(line->getScale() * room / width);
    }
    getBoard()->addChild(line);
}

void Fail::callback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    const bool replay = item != nullptr && item->getTag() == kReplay;
    if (replay ? !startLeaving() : isLeaving()) {
        return;
    }
    AgentCreater::playEffect("buttonSound");
    if (replay) {
        PxAdHandler::callAndroidFunction(status::kFailReplay);
        SceneFactory::popThenReplace(SceneFactory::sceneGame());
    } else {
        // The book follows the host's answer.
        PxAdHandler::callAndroidFunction(status::kFailMenu);
    }
}
