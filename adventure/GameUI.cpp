/*
 * Draws the buttons and the bar of carried tools that lie over a level, and keeps that bar in step
 * with play. The level number picks which tool sprites are created, each tagged with its item
 * type, and every sprite made also gives the bar one place. While the layer is on stage it hears
 * the item events; their type is looked up in the tables of taken, used-up and spent tools, and
 * what is found is shown or hidden through one method that also hands out the places. The pause
 * and guide buttons push overlay scenes, the guide subject to a cooldown. Visible buttons and
 * tools can be asked for as screen rectangles.
 */
#include "adventure/GameUI.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "adventure/GameScene.h"
#include "adventure/Item.h"
#include "adventure/ItemTypes.h"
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
// The button menu gets this name in init; showing and dimming find it again by it, and do nothing
// when there is no such child.
constexpr const char* kButtonsName = "hud.buttons";
// Nor has its needle, found in the cabinet and kept to the end.
constexpr int kNeedleTag = 71;

// N is deduced from the table, so tables of different lengths share this one linear search.
template <std::size_t N> bool isOneOf(int t, const std::array<int, N>& values) {
    return std::find(values.begin(), values.end(), t) != values.end();
}

// Tools whose picture shows in the bar once taken.
constexpr std::array<int, 18> kTakenTools = {
    itemtype::kFishingRod, itemtype::kKeyBronze, itemtype::kKeyGold, itemtype::kOrange, itemtype::kBucket,
    itemtype::kCheese,     itemtype::kStool,     itemtype::kPumpkin, itemtype::kMouse,  itemtype::kRadish,
    itemtype::kCandle,     itemtype::kWand,      itemtype::kCake,    itemtype::kSword,  itemtype::kBomb,
    itemtype::kWood,       itemtype::kPlate,     itemtype::kGemUsed,
};

// Tools a level uses up by "useProp".
constexpr std::array<int, 11> kUsedUpTools = {
    itemtype::kFishingRod, itemtype::kCheese, itemtype::kStool,   itemtype::kPumpkin,
    itemtype::kMouse,      itemtype::kRadish, itemtype::kCandle,  itemtype::kCake,
    itemtype::kWood,       itemtype::kPlate,  itemtype::kGemUsed,
};

// A tool spent on the item it opened, and what that gave in its place, if
// anything.
struct Spent {
    // The type that arrives with "tipClick"; the search stops at its first match, so a second row
    // for the same type would never be reached.
    int item;
    int tool;
    // The tag of the sprite to show instead, or -1 for none. Anything from 0 up counts as a tag.
    int given;
};
// Keys, the orange, the wand and the bomb leave the bar only through these rows, since "useProp"
// does not cover them. The fish both arrives (box) and leaves (cat) here, while the needle has no
// row that takes it away.
constexpr Spent kSpent[] = {
    // The fish takes the place of the key it was traded for.
    {itemtype::kBox, itemtype::kKeyBronze, kFishTag},
    {itemtype::kCage, itemtype::kKeyBronze, -1},
    // The cabinet opened: the key is spent on the needle it held.
    {itemtype::kCabinet, itemtype::kKeyGold, kNeedleTag},
    {itemtype::kDoorWood, itemtype::kKeyGold, -1},
    {itemtype::kBird, itemtype::kOrange, -1},
    {itemtype::kHole, itemtype::kCheese, -1},
    {itemtype::kWandCage, itemtype::kWand, -1},
    {itemtype::kDoorIron, itemtype::kBomb, -1},
    {itemtype::kCat, kFishTag, -1},
};

} // namespace

// Before autorelease the object is owned here alone, so a failed init deletes it directly. On
// success the caller must add it to a parent or retain it to keep it.
GameUI* GameUI::create() {
    auto* ui = new GameUI();
    if (!ui->init()) {
        delete ui;
        return nullptr;
    }
    ui->autorelease();
    return ui;
}

// A button missing from the layout is left out and the rest still works. A level number outside 1
// to 8 gives the buttons with an empty bar.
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
    return buttonRects(false);
}

std::vector<engine::Rect> GameUI::getTouchRects() const {
    return buttonRects(true);
}

// Looks only at visible menus that are direct children and at their visible items, so a hidden
// menu yields nothing. With `touch` set, a menu item gives its own rect(), which is in the menu's
// space and is therefore converted from there; otherwise the bounding box is used.
std::vector<engine::Rect> GameUI::buttonRects(bool touch) const {
    std::vector<engine::Rect> rects;
    for (const engine::Node* child : getChildren()) {
        if (dynamic_cast<const engine::Menu*>(child) == nullptr || !child->isVisible()) {
            continue;
        }
        for (const engine::Node* item : child->getChildren()) {
            if (!item->isVisible()) {
                continue;
            }
            const auto* button = dynamic_cast<const engine::MenuItem*>(item);
            rects.push_back(touch && button != nullptr ? screenRect(child, button->rect())
                                                       : screenRect(item));
        }
    }
    return rects;
}

void GameUI::setButtonsShown(bool shown) {
    if (engine::Node* menu = getChildByName(kButtonsName)) {
        menu->setVisible(shown);
    }
}

void GameUI::setButtonsDimmed(bool dimmed) {
    if (engine::Node* menu = getChildByName(kButtonsName)) {
        GameScene::dimMenu(menu, dimmed);
    }
}

// Tools are the sprites hanging directly on this layer. Hidden ones are passed over, so an empty
// place in the bar covers nothing.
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
    return screenRect(node->getParent(), node->getBoundingBox());
}

// Converts two opposite corners and sorts them, because a mirrored parent swaps them: x from 10 to
// 30 mirrored about 0 becomes -10 and -30, which gives origin -30 and width 20. Without a parent
// the box is returned as it is.
engine::Rect GameUI::screenRect(const engine::Node* parent, const engine::Rect& box) {
    if (parent == nullptr) {
        return box;
    }
    const engine::Vec2 a = parent->convertToWorldSpace(box.origin);
    const engine::Vec2 b = parent->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// A sprite's layout x becomes a place in the bar, not that tool's own place. Places stay sorted
// whatever the order of the calls: 300, 100, 200 are kept as 100, 200, 300. The tags run parallel
// to them and can simply be appended, as all places are still empty during init. A missing sprite
// adds neither a child nor a place.
void GameUI::addProp(const char* key, int tag) {
    if (engine::Sprite* prop = AgentCreater::getSpriteByPlist(key)) {
        addChild(prop, 0, tag);
        const float x = prop->getPositionX();
        mSlotX.insert(std::upper_bound(mSlotX.begin(), mSlotX.end(), x), x);
        mSlotTag.push_back(engine::INVALID_TAG);
    }
}

// The fish and the needle are added like the others, though no item type shows them: they appear
// when the box and the cabinet are opened.
void GameUI::initOne() {
    addProp("fishingrod.sprite", itemtype::kFishingRod);
    addProp("fish.sprite", kFishTag);
    addProp("bronzekey.sprite", itemtype::kKeyBronze);
    addProp("goldkey.sprite", itemtype::kKeyGold);
    addProp("needle.sprite", kNeedleTag);
}

void GameUI::initTwo() {
    // Level two's only tool, at the bar's first place rather than at the
    // third, where level one keeps it.
    addProp("bronzekey2.sprite", itemtype::kKeyBronze);
}

void GameUI::initThree() {
    // The key has a place of its own here: level one's would leave a gap.
    addProp("goldkey3.sprite", itemtype::kKeyGold);
    addProp("orange.sprite", itemtype::kOrange);
    addProp("bucket.sprite", itemtype::kBucket);
}

void GameUI::initFour() {
    addProp("cheese.sprite", itemtype::kCheese);
    addProp("stool.sprite", itemtype::kStool);
    addProp("pumpkin.sprite", itemtype::kPumpkin);
    addProp("mouse.sprite", itemtype::kMouse);
    addProp("radish.sprite", itemtype::kRadish);
    addProp("candle.sprite", itemtype::kCandle);
}

void GameUI::initFive() {
    addProp("gem.sprite", itemtype::kGemUsed);
    addProp("wand.sprite", itemtype::kWand);
}

void GameUI::initSix() {
    addProp("cake.sprite", itemtype::kCake);
}

void GameUI::initSeven() {
    addProp("cheese.sprite", itemtype::kCheese);
    addProp("wood.sprite", itemtype::kWood);
    addProp("plate.sprite", itemtype::kPlate);
}

// The bomb goes at the iron door; no event handled here takes the sword out of the bar.
void GameUI::initEight() {
    addProp("sword.sprite", itemtype::kSword);
    addProp("bomb.sprite", itemtype::kBomb);
}

// Taking a tool gives it the leftmost free place; losing it frees that place without moving the
// others. With rod and bronze key in places 0 and 1, hiding the key frees 1, and the next tool
// shown lands there. Repeating a call changes nothing, since a tool already held keeps its place.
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
        // There are as many places as sprites, and each tag holds one at most, so a tool not yet
        // held finds one free.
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
    // Played after the pause above, which would otherwise halt the click along with the other
    // effects.
    AgentCreater::playEffect("buttonSound");
    PxAdHandler::callAndroidFunction(status::kHudPause);
    GameScene::showTopButtons(getParent(), false);
    SceneFactory::pushOverlay(SceneFactory::scenePause());
}

// `remaining` is in seconds, and leftover seconds are dropped: 3725 gives 1 hour and 125 seconds,
// hence 2 minutes.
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

// Level one opens the guide at any time and leaves the stamp alone, so reading it there does not
// start the cooldown. Elsewhere opening stamps the time, and a tap too early only floats up a
// warning.
void GameUI::guideCallback() {
    AgentCreater::playEffect("buttonSound");
    PxAdHandler::callAndroidFunction(status::kHudGuide);
    const int now = GameData::getTimeNow();
    const bool levelOne = GameData::getLevelNum() == 1;
    // Unsigned, so a clock set back before the stamp lets the guide open.
    const std::uint32_t passed = static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(GameData::Time);
    // With the clock at 100 and the stamp at 160 the difference wraps to 4294967236, far beyond
    // the cooldown. Past this test `passed` is below kGuideCoolDown, so the remaining time is at
    // least 1.
    if (passed > static_cast<std::uint32_t>(kGuideCoolDown - 1) || levelOne) {
        if (!levelOne) {
            GameData::storeTime(now);
        }
        // The walkthrough's close button stands where the speed button is.
        GameScene::showTopButtons(getParent(), false);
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
    // The text sinks 40 points while fading in, then rises 200 while fading out, and removes
    // itself after 1.5 seconds. Each refused tap adds a label of its own.
    label->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::FadeIn::create(0.5f),
                                                       engine::MoveBy::create(0.5f, engine::Vec2(0, -40))),
                                 engine::Spawn::create(engine::FadeOut::create(1.0f),
                                                       engine::MoveBy::create(1.0f, engine::Vec2(0, 200))),
                                 engine::RemoveSelf::create(true)));
}

// The user data must point to an int, the item type. The bucket events ignore its value but are
// still dropped when the pointer is null.
void GameUI::listenFunc(engine::EventCustom* event) {
    if (event == nullptr || event->getUserData() == nullptr) {
        return;
    }
    const std::string& name = event->getEventName();
    const int t = *static_cast<const int*>(event->getUserData());
    if (name == "tipClick") {
        tipClicked(t);
    } else if (name == "putBucket") {
        showProp(itemtype::kBucket, false);
    } else if (name == "takeBucket") {
        showProp(itemtype::kBucket, true);
    } else if (name == "useProp" && isOneOf(t, kUsedUpTools)) {
        showProp(t, false);
    }
}

void GameUI::tipClicked(int t) {
    if (isOneOf(t, kTakenTools)) {
        showProp(t, true);
        return;
    }
    for (const Spent& spent : kSpent) {
        if (spent.item == t) {
            // The tool goes first, so that its place is free when the thing given looks for one.
            showProp(spent.tool, false);
            if (spent.given >= 0) {
                showProp(spent.given, true);
            }
            return;
        }
    }
}

// The listeners hold a bare `this`, so they must be gone before the layer is. Removing them on
// leaving also keeps a return to the stage from registering them twice, which would handle each
// event twice.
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
