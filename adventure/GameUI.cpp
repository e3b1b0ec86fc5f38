#include "adventure/GameUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "adventure/GameScene.h"
#include "adventure/Item.h"
#include "bridge/PxAdHandler.h"
#include "bridge/StatusCodes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "screens/SceneFactory.h"
#include "state/GameData.h"

namespace {

// The fish of level one has no item type of its own.
constexpr int kFishTag = 70;
constexpr const char* kButtonsName = "hud.buttons";
// Nor has its needle, found in the cabinet and kept to the end.
constexpr int kNeedleTag = 71;

bool isOneOf(int t, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), t) != values.end();
}

} // namespace

GameUI* GameUI::create() {
    auto* ui = new GameUI();
    if (!ui->init()) {
        delete ui;
        return nullptr;
    }
    ui->autorelease();
    return ui;
}

bool GameUI::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setName(kButtonsName);
    addChild(menu, 5);
    if (auto* pause = AgentCreater::getMenuItemImageByPlist("pause.btn")) {
        pause->setCallback([this](engine::Ref*) { callback(); });
        menu->addChild(pause);
    }
    if (auto* guide = AgentCreater::getMenuItemImageByPlist("guideBtn")) {
        guide->setCallback([this](engine::Ref*) { guideCallback(); });
        menu->addChild(guide);
    }
    switch (GameData::getLevelNum()) {
    case 1:
        initOne();
        break;
    case 2:
        initTwo();
        break;
    case 3:
        initThree();
        break;
    case 4:
        initFour();
        break;
    case 5:
        initFive();
        break;
    case 6:
        initSix();
        break;
    case 7:
        initSeven();
        break;
    case 8:
        initEight();
        break;
    default:
        break;
    }
    return true;
}

std::vector<engine::Rect> GameUI::getButtonRects() const {
    std::vector<engine::Rect> rects;
    for (const engine::Node* child : getChildren()) {
        if (dynamic_cast<const engine::Menu*>(child) == nullptr || !child->isVisible()) {
            continue;
        }
        for (const engine::Node* item : child->getChildren()) {
            if (!item->isVisible()) {
                continue;
            }
            rects.push_back(screenRect(item));
        }
    }
    return rects;
}

void GameUI::setButtonsShown(bool shown) {
    if (engine::Node* menu = getChildByName(kButtonsName)) {
        menu->setVisible(shown);
    }
}

std::vector<engine::Rect> GameUI::getPropRects() const {
    std::vector<engine::Rect> rects;
    for (const engine::Node* child : getChildren()) {
        if (dynamic_cast<const engine::Sprite*>(child) != nullptr && child->isVisible()) {
            rects.push_back(screenRect(child));
        }
    }
    return rects;
}

engine::Rect GameUI::screenRect(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (parent == nullptr) {
        return box;
    }
    const engine::Vec2 a = parent->convertToWorldSpace(box.origin);
    const engine::Vec2 b = parent->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

void GameUI::addProp(const char* key, int tag) {
    if (engine::Sprite* prop = AgentCreater::getSpriteByPlist(key)) {
        addChild(prop, 0, tag);
        const float x = prop->getPositionX();
        mSlotX.insert(std::upper_bound(mSlotX.begin(), mSlotX.end(), x), x);
        mSlotTag.push_back(engine::INVALID_TAG);
    }
}

void GameUI::initOne() {
    addProp("fishingrod.sprite", 0);
    addProp("fish.sprite", kFishTag);
    addProp("bronzekey.sprite", 4);
    addProp("goldkey.sprite", 5);
    addProp("needle.sprite", kNeedleTag);
}

void GameUI::initTwo() {
    addProp("bronzekey.sprite", 4);
}

void GameUI::initThree() {
    addProp("goldkey.sprite", 5);
    addProp("orange.sprite", 16);
    addProp("bucket.sprite", 17);
}

void GameUI::initFour() {
    addProp("cheese.sprite", 22);
    addProp("stool.sprite", 23);
    addProp("pumpkin.sprite", 25);
    addProp("mouse.sprite", 26);
    addProp("radish.sprite", 27);
    addProp("candle.sprite", 28);
}

void GameUI::initFive() {
    addProp("gem.sprite", 55);
    addProp("wand.sprite", 33);
}

void GameUI::initSix() {
    addProp("cake.sprite", 34);
}

void GameUI::initSeven() {
    addProp("cheese.sprite", 22);
    addProp("wood.sprite", 41);
    addProp("plate.sprite", 42);
}

void GameUI::initEight() {
    addProp("sword.sprite", 38);
    addProp("bomb.sprite", 39);
}

void GameUI::showProp(int tag, bool shown) {
    // Tags of other levels find nothing.
    engine::Node* prop = getChildByTag(tag);
    if (prop == nullptr) {
        return;
    }
    const auto held = std::find(mSlotTag.begin(), mSlotTag.end(), tag);
    if (!shown && held != mSlotTag.end()) {
        *held = engine::INVALID_TAG;
    } else if (shown && held == mSlotTag.end()) {
        const auto free = std::find(mSlotTag.begin(), mSlotTag.end(), engine::INVALID_TAG);
        if (free != mSlotTag.end()) {
            *free = tag;
            prop->setPositionX(mSlotX[static_cast<std::size_t>(free - mSlotTag.begin())]);
        }
    }
    prop->setVisible(shown);
}

void GameUI::callback() {
    if (GameData::HaveSound) {
        auto* audio = engine::AudioEngine::getInstance();
        audio->pauseBackgroundMusic();
        audio->pauseAllEffects();
    }
    AgentCreater::playEffect("buttonSound");
    PxAdHandler::callAndroidFunction(status::kHudPause);
    GameScene::showTopButtons(getParent(), false);
    SceneFactory::pushOverlay(SceneFactory::scenePause());
}

std::string GameUI::guideWarning(int remaining, bool english) {
    const int h = remaining / 3600;
    const int s = remaining % 3600;
    // Less than a minute still reads as one.
    const int m = s >= 60 ? s / 60 : 1;
    if (english) {
        char text[48];
        std::snprintf(text, sizeof text, "%d hr. %d min. ", h, m);
        return text + AgentCreater::getLayoutString("guide.warn.en");
    }
    return std::to_string(h) + AgentCreater::getLayoutString("guide.warn.cn.h") + std::to_string(m) +
           AgentCreater::getLayoutString("guide.warn.cn.m") + AgentCreater::getLayoutString("guide.warn.cn");
}

void GameUI::guideCallback() {
    AgentCreater::playEffect("buttonSound");
    PxAdHandler::callAndroidFunction(status::kHudGuide);
    const int now = GameData::getTimeNow();
    const bool levelOne = GameData::getLevelNum() == 1;
    // Unsigned, so a clock set back before the stamp lets the guide open.
    const std::uint32_t passed = static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(GameData::Time);
    if (passed > static_cast<std::uint32_t>(kGuideCoolDown - 1) || levelOne) {
        if (!levelOne) {
            GameData::storeTime(now);
        }
        SceneFactory::pushOverlay(SceneFactory::sceneGuide());
        return;
    }
    const int remaining = kGuideCoolDown - static_cast<int>(passed);
    const bool english = GameData::IsEnglish;
    engine::Label* label = AgentCreater::getLabel(english ? "guide.warn.en" : "guide.warn.cn");
    if (label == nullptr) {
        engine::log("guide refused, %d s left, and no warning label", remaining);
        return;
    }
    label->setString(guideWarning(remaining, english));
    label->setOpacity(0);
    addChild(label, 5);
    label->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::FadeIn::create(0.5f),
                                                       engine::MoveBy::create(0.5f, engine::Vec2(0, -40))),
                                 engine::Spawn::create(engine::FadeOut::create(1.0f),
                                                       engine::MoveBy::create(1.0f, engine::Vec2(0, 200))),
                                 engine::RemoveSelf::create(true)));
}

void GameUI::listenFunc(engine::EventCustom* event) {
    if (event == nullptr || event->getUserData() == nullptr) {
        return;
    }
    const std::string& name = event->getEventName();
    const int t = *static_cast<const int*>(event->getUserData());
    if (name == "tipClick") {
        if (isOneOf(t, {0, 4, 5, 16, 17, 22, 23, 25, 26, 27, 28, 33, 34, 38, 39, 41, 42, 55})) {
            showProp(t, true);
            return;
        }
        switch (t) {
        case 1:
            // The fish takes the place of the key it was traded for.
            showProp(4, false);
            showProp(kFishTag, true);
            break;
        case 9:
            showProp(4, false);
            break;
        case 6:
            // The cabinet opened: the key is spent on the needle it held.
            showProp(5, false);
            showProp(kNeedleTag, true);
            break;
        case 14:
            showProp(5, false);
            break;
        case 20:
            showProp(16, false);
            break;
        case 29:
            showProp(22, false);
            break;
        case 30:
            showProp(33, false);
            break;
        case 40:
            showProp(39, false);
            break;
        case 50:
            showProp(kFishTag, false);
            break;
        default:
            break;
        }
    } else if (name == "putBucket") {
        showProp(17, false);
    } else if (name == "takeBucket") {
        showProp(17, true);
    } else if (name == "useProp") {
        if (isOneOf(t, {0, 22, 23, 25, 26, 27, 28, 34, 41, 42, 55})) {
            showProp(t, false);
        }
    }
}

void GameUI::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* event : Item::kEventNames) {
        dispatcher->addCustomEventListener(event, [this](engine::EventCustom* e) { listenFunc(e); });
    }
}

void GameUI::onExitTransitionDidStart() {
    engine::Layer::onExitTransitionDidStart();
    // Everybody's: items and levels register theirs again when they are back.
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* event : Item::kEventNames) {
        dispatcher->removeCustomEventListeners(event);
    }
}
