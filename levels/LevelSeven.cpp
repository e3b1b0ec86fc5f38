#include "levels/LevelSeven.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <tuple>

#include "actors/Tray.h"
#include "adventure/GameUI.h"
#include "adventure/ItemTypes.h"
#include "bridge/PxAdHandler.h"
#include "engine/actions/Actions.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "levels/LevelSupport.h"
#include "state/GameData.h"

namespace {

// Where she stands: the house's three floors, then the castle's upper and
// lower floors and the bottom room.
constexpr int kGroundFloorSection = 1;
constexpr int kFirstFloorSection = 2;
constexpr int kTopFloorSection = 3;
constexpr int kUpperFloorSection = 4;
constexpr int kLowerFloorSection = 5;
constexpr int kBottomRoomSection = 6;

// The keys a door and two ladders are re-typed with, by their layout place
// ("door7.3", "ladder7.2", "ladder7.3").
enum Key {
    kLadder2 = 47,
    kLadder3 = 48,
    kDoor3 = 56,
};

// Where she may walk: the house's two lower floors, its top floor, the
// castle's upper floor (its left end depends on where the right tray is)
// and its lower floor.
constexpr float kHouseFrom = 123.0f;
constexpr float kHouseTo = 1420.0f;
constexpr float kTopFloorFrom = 589.0f;
constexpr float kUpperTo = 1044.0f;
constexpr float kUpperFromTrayUp = 635.0f;
constexpr float kUpperFromTrayDown = 768.0f;
constexpr float kLowerFrom = 102.0f;
constexpr float kLowerTo = 1130.0f;
constexpr float kBottomRoomFrom = 102.0f;
// The dresser drawn on the ground floor, and how long its answer shows.
const engine::Rect kDresser(420.0f, 110.0f, 160.0f, 90.0f);
constexpr float kDresserSays = 1.6f;
// Come into the lift room's lower floor, the view rises at least this far:
// the right tray at its top and the door switch, which she must watch while
// she works the lever, show below the HUD, and she stays on the screen.
constexpr float kLiftRoomViewY = -352.0f;
// The lower floor of the lift room, where she works the lever. A door
// places her before it names her new section, so the floor is told by her
// feet.
constexpr float kLowerFloorY = 404.0f;

// How the house and the castle split into sections.
constexpr float kHouseFirstFloor = 455.0f;
constexpr float kHouseTopFloor = 696.0f;
// The top floor needs both height and this x: at y 700 she is in section 3 at x 600, but in
// section 2 at x 400.
constexpr float kHouseTopFrom = 506.0f;
constexpr float kBottomRoomBelow = 391.0f;

// Up on the top floor the plate's shelf shows at least this far from the
// view's left edge.
constexpr float kPlateInView = 130.0f;
// Room around a tray's weights on their tag.
constexpr float kLoadPad = 4.0f;

// Over the lower floor's right end the plate can be dropped.
constexpr float kDropFrom = 1110.0f;

// The trays at rest: the left one low, the right one high.
const engine::Vec2 kTrayAStart(398.0f, 500.0f);
const engine::Vec2 kTrayBStart(697.0f, 750.0f);
// The ropes are drawn 307 long hanging from this height.
constexpr float kRopeTop = 812.0f;
constexpr float kRopeLength = 307.0f;

// The watchers' walk over to the plate and back.
constexpr float kWatchWalk = 330.0f;
constexpr float kWatchTime = 20.0f;
constexpr int kWatchTag = 1;
// Seconds before the yellow daughter turns back that her sign warns of it.
constexpr float kTurnWarning = 5.0f;

// The soldier's wait, found by tag on him.
constexpr int kSoldierWaitTag = 7;
// Room around the clock's text on its panel.
constexpr float kClockPad = 6.0f;

// The mouse's ways: along the upper floor, into the tray and off again.
constexpr float kMouseWalk = 260.0f;
constexpr float kMouseIn = 60.0f;
constexpr float kMouseEats = 20.0f;
constexpr float kMouseOut = 50.0f;
constexpr float kMouseFloor = 418.0f;

// One list serves both registering and forgetting, so the two cannot drift apart.
const char* const kListened[] = {"tipClick", "trayReach"};

const char* const kSounds[] = {
    "sound/get_tool.wav", "sound/girl_shout1.mp3", "sound/buttonSound.wav", "sound/victorySound.wav",
    "sound/gameover.mp3", "sound/plateBroke.mp3",  "sound/openDoor.mp3",    "sound/machine1_rotation.mp3",
};

// Stretches a rope from its fixed top down to the tray. At the start the left tray gives (812 -
// 500) / 307, about 1.02, and the right one (812 - 750) / 307, about 0.20.
float ropeScale(const Tray* tray) {
    return (kRopeTop - tray->getPositionY()) / kRopeLength;
}

// Every way to lose the level, by the key of the line the fail board
// shows for it.
namespace lost {
constexpr const char* kSeen = "lose7.seen";   // the yellow daughter saw her
constexpr const char* kTouch = "lose7.touch"; // walked into the yellow daughter
constexpr const char* kTime = "lose7.time";   // the soldier's patience ran out
constexpr const char* kLift = "lose7.lift";   // the lift can never lift her to the switch
constexpr const char* kPlate = "lose7.plate"; // the plate spent before the way down was open
} // namespace lost

} // namespace

LevelSeven* LevelSeven::create() {
    return initOrDrop(new LevelSeven());
}

LevelSeven::LevelSeven() {
    setName("LevelSeven");
    preloadSound();
    hearOnScreen(kListened, [this](engine::EventCustom* e) { listenerFunc(e); });
}

LevelSeven::~LevelSeven() {
    unscheduleUpdate();
    // The looping effect is not a child of this layer, so it has to be stopped by hand.
    stopMachineSound();
    mItems.clear();
    mExitDoor.reset();
    GameData::resetLevelSeven();
}

bool LevelSeven::init() {
    if (!GameScene::init()) {
        return false;
    }
    if (mVelorine) {
        mVelorine->setArrivalCallback([this](bool inSight) {
            followVelorine(inSight);
            showPlate();
            const float fromFloor = mVelorine->getPostionY() - kLowerFloorY;
            if (mVelorine->getParent() == mWorld2 && fromFloor > -1.0f && fromFloor < 1.0f) {
                mWorld2->setPositionY(std::min(mWorld2->getPositionY(), kLiftRoomViewY));
            }
        });
    }
    mPlateBtn = addButton("plateBtn", mWorld2Menu, [this] { plateCallback(); });
    if (mTrayB != nullptr) {
        // The buttons ride with the tray.
        auto* trayMenu = engine::Menu::create();
        trayMenu->setPosition(0, 0);
        mTrayB->addChild(trayMenu, 1);
        mWoodBtn = addButton("woodBtn", trayMenu, [this] { woodCallback(); });
        mCheeseBtn = addButton("cheeseBtn", trayMenu, [this] { cheeseCallback(); });
    }
    scheduleUpdate();
    PxAdHandler::callAndroidFunction(kLevelStatus);
    return true;
}

void LevelSeven::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // Standing in the left tray, a tap on the lever itself pulls it, as the
    // picture promises, rather than walking her off the tray to it.
    Item* lever = getItem(43);
    engine::MenuItemImage* pull = lever != nullptr ? lever->getButton() : nullptr;
    const engine::Vec2 end = convertToNodeSpace(touch->getLocation());
    if (pull != nullptr && pull->isVisible() && pull->isEnabled() && lever->isParentVisible() &&
        nearTouchBegin(end) && takesWorldTap(pull) &&
        lever->getRect().containsPoint(end - mWorld2->getPosition())) {
        pull->activate();
        return;
    }
    if (mTouchEnabled && nearTouchBegin(end)) {
        answerDresser(end - mWorld->getPosition());
    }
    GameScene::onTouchEnded(touch, event);
}

void LevelSeven::answerDresser(const engine::Vec2& p) {
    if (!mVelorine || mVelorine->getParent() != mWorld || mVelorine->getInSceneNum() != kGroundFloorSection ||
        !kDresser.containsPoint(p) || GameData::LevelOver) {
        return;
    }
    const char* key = GameData::IsEnglish ? "dresser7" : "dresser7.cn";
    mWorld->removeChildByName("dresser7");
    engine::Label* says = AgentCreater::getLabel(key);
    if (says == nullptr) {
        return;
    }
    // Scripts look for it by one name in either language.
    says->setName("dresser7");
    says->setPosition(kDresser.getMidX(), kDresser.getMaxY() + 30.0f);
    says->setActionManager(mActionManager);
    mWorld->addChild(says, 10);
    says->runAction(engine::Sequence::create(engine::DelayTime::create(kDresserSays),
                                             engine::FadeOut::create(0.4f),
                                             engine::RemoveSelf::create(true)));
}

void LevelSeven::preloadSound() {
    preloadSounds(kSounds);
}

void LevelSeven::initWorld() {
    // The second world has to exist before initBkg(), initItem() and initRole() put things into
    // it.
    GameScene::initWorld();
    // The castle waits hidden until she goes through the house door.
    addHiddenWorld(mWorld2, mWorld2Menu, AgentCreater::getLayoutPoint("worldpos7.2"));
}

// May return null when the picture is missing; code that scales a rope or turns a pulley tests for
// it.
engine::Sprite* LevelSeven::addLiftPart(const char* key) {
    engine::Sprite* part = AgentCreater::getSpriteByPlist(key);
    if (part != nullptr) {
        mWorld2->addChild(part);
    }
    return part;
}

void LevelSeven::initItem() {
    // The doors and ladders are level one's, the cheese level four's, the
    // exit door's glow item level two's, the mouse the shared cast's.
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("level1/level1res.plist");
    frames->addSpriteFramesWithFile("level2/level2res.plist");
    frames->addSpriteFramesWithFile("level4/level4res.plist");
    frames->addSpriteFramesWithFile("cast/castres.plist");
    frames->addSpriteFramesWithFile("level7/level7res.plist");

    addLayoutItem(22, 22, "", "cheese7", mWorld, mWorldMenu);
    addLayoutItem(42, 42, "", nullptr, mWorld, mWorldMenu);
    addLayoutItem(41, 41, "", nullptr, mWorld, mWorldMenu);
    addLayoutItem(2, 2, "", "door7.1", mWorld, mWorldMenu);
    // The platform door leads down to the lift's floor, and the left door
    // there back through to the house.
    addLayoutItem(3, 3, "", "door7.2", mWorld2, mWorld2Menu);
    addLayoutItem(kDoor3, itemtype::kDoorArch, "in", "door7.3", mWorld2, mWorld2Menu);
    addLayoutItem(7, 7, "", "ladder7.1", mWorld, mWorldMenu, 1.25f);
    addLayoutItem(kLadder2, itemtype::kLadder, "", "ladder7.2", mWorld, mWorldMenu, 1.42f);
    addLayoutItem(kLadder3, itemtype::kLadder, "", "ladder7.3", mWorld2, mWorld2Menu, 1.25f);

    addLiftPart("ropeFixed");
    mRopeLeft = addLiftPart("rope.left");
    mRopeRight = addLiftPart("rope.right");
    mPulleyLeft = addLiftPart("pulley.left");
    mPulleyRight = addLiftPart("pulley.right");
    // The lift's motor is heard from its wheel.
    captionSource("machine1Sound", mPulleyRight);
    engine::SpriteFrame* trayFrame = frames->getSpriteFrameByName("tray.png");
    mTrayA = Tray::createWithSpriteFrame(trayFrame, 0);
    mTrayB = Tray::createWithSpriteFrame(trayFrame, 1);
    if (mTrayA == nullptr || mTrayB == nullptr) {
        // Without its trays the lift stays still; the level still plays.
        engine::log("Level seven: no frame tray.png, the lift has no trays");
        mTrayA = nullptr;
        mTrayB = nullptr;
    } else {
        for (auto [tray, at] : {std::pair{mTrayA, kTrayAStart}, std::pair{mTrayB, kTrayBStart}}) {
            tray->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
            tray->setPosition(at);
            mWorld2->addChild(tray);
        }
        if (mRopeLeft != nullptr) {
            mRopeLeft->setScaleY(ropeScale(mTrayA));
        }
        if (mRopeRight != nullptr) {
            mRopeRight->setScaleY(ropeScale(mTrayB));
        }
    }

    mWoodDoor = AgentCreater::getSpriteByPlist("wooddoor7");
    if (mWoodDoor != nullptr) {
        mWorld2->addChild(mWoodDoor);
    }
    addLayoutItem(43, 43, "", nullptr, mWorld2, mWorld2Menu);
    addLayoutItem(44, 44, "", nullptr, mWorld2, mWorld2Menu);
    addLayoutItem(45, 45, "", nullptr, mWorld2, mWorld2Menu);
    mShoe = getItem(45);

    mExitDoor = makeItem(10, "down", mWorld2, mWorld2Menu);
    if (mExitDoor) {
        mExitDoor->setPostion(AgentCreater::getLayoutPoint("door.sel7"),
                              AgentCreater::getLayoutPoint("door.sel7.btn"));
        // The shared glow is another house's door; this one shows its own.
        const std::string picture = AgentCreater::getLayoutString("door.sel7.picture");
        if (!picture.empty()) {
            mExitDoor->setSpriteFrame(picture);
        }
    } else {
        engine::log("Level seven: the exit door door.sel could not be made");
    }
}

void LevelSeven::initRole() {
    addHeroine("velorine.pos7.1", 1, kGroundFloorSection);

    // The horse only stands and waits; it keeps the engine's own pace.
    auto* horse = engine::Sprite::create();
    horse->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    horse->setPosition(AgentCreater::getLayoutPoint("horse.pos7"));
    runLoop(horse, "horse.idle");
    mWorld2->addChild(horse, 1);

    mSoldier = addPerson("soldier.pos7", mWorld2, 1, "soldier.idle", true);
    addClock();
    mMother = addPerson("mother.pos7", mWorld2, 1, "mother.walk", false);
    mRedSister = addPerson("redsister.pos7", mWorld2, 1, "redsister.walk", true);
    mYellowSister = addPerson("yellowsister.pos7", mWorld2, 1, "sister.walk", true);
    // She alone watches the way down to the shoe; her sign blinks before she
    // turns back from the broken plate.
    watchOffScreen(mYellowSister, [this] {
        if (mYellowSister == nullptr || !mVelorine) {
            return WatchMarkers::Cue{};
        }
        if (mYellowSister->isFlippedX()) {
            return mVelorine->getPostionX() < mYellowSister->getPositionX()
                       ? WatchMarkers::Cue{WatchMarkers::Doing::kWatching, false}
                       : WatchMarkers::Cue{};
        }
        const auto* walk = dynamic_cast<engine::ActionInterval*>(mYellowSister->getActionByTag(kWatchTag));
        const float away = 2 * kWatchTime - (walk != nullptr ? static_cast<float>(walk->getElapsed()) : 0.0f);
        return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, away < kTurnWarning, "cue.plate"};
    });
    keepSignsClearOf(mMother);
    keepSignsClearOf(mRedSister);
    // The trays carry the mouse, its meal's bar and their weights: no sign
    // may hide them while the lift is being ridden.
    keepSignsClearOf(mTrayA);
    keepSignsClearOf(mTrayB);
    keepSignsClearOf([this]() -> const engine::Node* { return mMouse; });
    keepSignsClearOf([this]() -> const engine::Node* { return mMealBar; });
    addMouseWish();
    mLoadTagA = addLoadTag(mTrayA);
    mLoadTagB = addLoadTag(mTrayB);
    showLoads();
}

void LevelSeven::addMouseWish() {
    mMousePeek = AgentCreater::getSpriteByPlist("mouse7");
    if (mMousePeek != nullptr) {
        mMousePeek->setActionManager(mActionManager);
        mMousePeek->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        mMousePeek->setPosition(AgentCreater::getLayoutPoint("mousepeek7"));
        runLoop(mMousePeek, "mouse.idle");
        mWorld2->addChild(mMousePeek, 1);
    }
    mMouseWish = AgentCreater::getSpriteByPlist("mousewish7");
    if (mMouseWish != nullptr) {
        mMouseWish->setActionManager(mActionManager);
        mMouseWish->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.8f, engine::Vec2(0, 4.0f)),
                                     engine::MoveBy::create(0.8f, engine::Vec2(0, -4.0f)))));
        mWorld2->addChild(mMouseWish, 1);
    }
}

engine::Node* LevelSeven::addLoadTag(Tray* tray) {
    if (tray == nullptr) {
        return nullptr;
    }
    const auto alpha =
        static_cast<std::uint8_t>(std::clamp(AgentCreater::getLayoutValue("load7.panel.a"), 0.0f, 255.0f));
    auto* tag =
        engine::LayerColor::create(engine::Color4B(AgentCreater::getLayoutColor3B("load7.panel"), alpha));
    engine::Label* weights = AgentCreater::getLabel("load7");
    if (tag == nullptr || weights == nullptr) {
        return nullptr;
    }
    weights->setName("weights");
    weights->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    tag->addChild(weights);
    tag->setVisible(false);
    tray->addChild(tag, 2);
    return tag;
}

void LevelSeven::showLoads() {
    const std::tuple<engine::Node*, int, int*, Tray*> tags[] = {{mLoadTagA, mWeightA, &mLoadShownA, mTrayA},
                                                                {mLoadTagB, mWeightB, &mLoadShownB, mTrayB}};
    for (const auto& [tag, load, shown, tray] : tags) {
        if (tag == nullptr || load == *shown) {
            continue;
        }
        *shown = load;
        tag->setVisible(load > 0);
        auto* weights = dynamic_cast<engine::Label*>(tag->getChildByName("weights"));
        if (weights == nullptr || load <= 0) {
            continue;
        }
        std::string text;
        for (int i = 0; i < load; ++i) {
            text += AgentCreater::getLayoutString("load7");
        }
        weights->setString(text);
        const engine::Size size = weights->getContentSize();
        const engine::Size box(size.width + 2 * kLoadPad, size.height + 2 * kLoadPad);
        tag->setContentSize(box);
        weights->setPosition(box.width / 2, box.height / 2);
        tag->setPosition(tray->getContentSize().width / 2 - box.width / 2,
                         AgentCreater::getLayoutValue("load7.y") - box.height / 2);
    }
}

void LevelSeven::showPlate() {
    Item* plate = getItem(itemtype::kPlate);
    if (!mVelorine || plate == nullptr || mVelorine->getParent() != mWorld ||
        mVelorine->getInSceneNum() != kTopFloorSection) {
        return;
    }
    const float win = engine::Director::getInstance()->getWinSize().width;
    const float shelf = plate->getRect().getMinX();
    const engine::Vec2 at = mWorld->getPosition();
    // As far as keeps her whole in view.
    const float most = win - mVelorine->getRect().getMaxX();
    const float x = std::min(std::max(at.x, kPlateInView - shelf), most);
    mWorld->setPosition(std::min(x, 0.0f), at.y);
}

int LevelSeven::checkInSceneNum(const engine::Vec2& p) {
    if (!mVelorine) {
        return 0;
    }
    if (mVelorine->getParent() == mWorld) {
        if (p.y > kHouseTopFloor && p.x > kHouseTopFrom) {
            return kTopFloorSection;
        }
        return p.y < kHouseFirstFloor ? kGroundFloorSection : kFirstFloorSection;
    }
    if (mVelorine->getParent() == mWorld2) {
        if (p.y < kBottomRoomBelow) {
            return kBottomRoomSection;
        }
        return mVelorine->getInSceneNum() == kBottomRoomSection ? 0 : mVelorine->getInSceneNum();
    }
    return 0;
}

bool LevelSeven::mayWalkUpperFloor(const engine::Vec2& at, const engine::Vec2& next) const {
    auto inTray = [&at](const Tray* tray) {
        return tray != nullptr && tray->getBoundingBox().containsPoint(at);
    };
    auto stillIn = [&next](const Tray* tray) { return tray->getBoundingBox().containsPoint(next); };
    const float nx = next.x;
    if (mTrayMoving && inTray(mTrayB)) {
        return stillIn(mTrayB);
    }
    if (mTrayMoving) {
        // Neither tray is parked at the floor's left end while one travels.
        return nx <= kUpperTo && nx >= kUpperFromTrayDown;
    }
    const bool allowed = nx <= kUpperTo && nx >= (mTrayADown ? kUpperFromTrayUp : kUpperFromTrayDown);
    if (allowed && mTrayBDown && inTray(mTrayA)) {
        return stillIn(mTrayA);
    }
    return allowed;
}

float LevelSeven::limitVelorinePosX(float dx) {
    if (!mVelorine) {
        return 0.0f;
    }
    const engine::Vec2 at = mVelorine->getPosition();
    const engine::Vec2 next(at.x + dx, at.y);
    const float nx = next.x;
    auto inTray = [&at](const Tray* tray) {
        return tray != nullptr && tray->getBoundingBox().containsPoint(at);
    };
    auto stillIn = [&next](const Tray* tray) { return tray->getBoundingBox().containsPoint(next); };
    bool allowed = true;
    switch (mVelorine->getInSceneNum()) {
    case kGroundFloorSection:
    case kFirstFloorSection:
        allowed = nx >= kHouseFrom && nx <= kHouseTo;
        break;
    case kTopFloorSection:
        allowed = nx >= kTopFloorFrom && nx <= kHouseTo;
        break;
    case kUpperFloorSection:
        allowed = mayWalkUpperFloor(at, next);
        break;
    case kLowerFloorSection:
        if ((mTrayMoving || mTrayBDown) && inTray(mTrayA)) {
            allowed = stillIn(mTrayA);
        }
        allowed = allowed && nx >= kLowerFrom && nx <= kLowerTo;
        break;
    default:
        allowed = nx >= kBottomRoomFrom;
        break;
    }
    return stepOrStop(allowed, dx);
}

void LevelSeven::intoSecondWorld(Velorine& heroine) {
    heroine.transfer(kUpperFloorSection, mWorld2, AgentCreater::getLayoutPoint("velorine.door7.2"), 0,
                     firstVisitZoom(mFirstInWorld2));
}

void LevelSeven::openWoodDoor() {
    mWoodDoorOpen = true;
    AgentCreater::playEffect("openDoor2");
    if (mWoodDoor != nullptr) {
        mWoodDoor->setSpriteFrame("wooddoor_open.png");
    }
}

void LevelSeven::listenerFunc(engine::EventCustom* event) {
    if (GameData::LevelOver || !mVelorine || event == nullptr) {
        return;
    }
    if (event->getEventName() == "trayReach") {
        trayReach(payload(event, 0));
        return;
    }
    Velorine& heroine = *mVelorine;
    switch (payload(event, -1)) {
    case itemtype::kDoorSquare:
        if (mTouchEnabled) {
            intoSecondWorld(heroine);
        }
        break;
    case itemtype::kDoorArch:
        heroine.transfer(kLowerFloorSection, AgentCreater::getLayoutPoint("velorine.door7.3"));
        break;
    case itemtype::kLadder:
        heroine.climb(kFirstFloorSection, kTopFloorSection, AgentCreater::getLayoutPoint("velorine.down7.1"),
                      AgentCreater::getLayoutPoint("velorine.up7.1"));
        break;
    case kLadder2:
        heroine.climb(kGroundFloorSection, kFirstFloorSection,
                      AgentCreater::getLayoutPoint("velorine.down7.2"),
                      AgentCreater::getLayoutPoint("velorine.up7.2"));
        break;
    case kLadder3:
        heroine.climb(kUpperFloorSection, kLowerFloorSection, AgentCreater::getLayoutPoint("velorine.up7.3"),
                      AgentCreater::getLayoutPoint("velorine.down7.3"));
        break;
    case itemtype::kDoorGlow:
        heroine.transfer(kBottomRoomSection, AgentCreater::getLayoutPoint("velorine.door7.4"));
        break;
    case kDoor3:
        if (mTouchEnabled) {
            heroine.transfer(kGroundFloorSection, mWorld, AgentCreater::getLayoutPoint("velorine.door7.1"), 0,
                             nullptr);
        }
        break;
    case itemtype::kCheese:
        GameData::setHaveCheese(true);
        removeItem(itemtype::kCheese);
        break;
    case itemtype::kWood:
        GameData::setHaveWood(true);
        removeItem(itemtype::kWood);
        break;
    case itemtype::kPlate:
        GameData::setHavePlate(true);
        removeItem(itemtype::kPlate);
        break;
    case itemtype::kPulleySwitch:
        switchMachine();
        break;
    case itemtype::kDoorSwitch:
        openWoodDoor();
        break;
    case itemtype::kShoe:
        success();
        break;
    default:
        break;
    }
}

void LevelSeven::showTrayButton(bool shown) {
    // The wood has precedence: while she holds it the cheese button is left alone, and
    // woodCallback() offers the cheese afterwards. With neither in hand nothing changes.
    if (GameData::getHaveWood()) {
        if (mWoodBtn != nullptr) {
            mWoodBtn->setVisible(shown);
        }
    } else if (GameData::getHaveCheese()) {
        if (mCheeseBtn != nullptr) {
            mCheeseBtn->setVisible(shown);
        }
    }
}

void LevelSeven::woodCallback() {
    if (!GameData::getHaveWood() || GameData::LevelOver || mTrayB == nullptr) {
        return;
    }
    if (mWoodBtn != nullptr) {
        mWoodBtn->setVisible(false);
    }
    GameData::setHaveWood(false);
    post("useProp", 41);
    engine::Sprite* wood = AgentCreater::getSpriteByPlist("wood.ex");
    if (wood == nullptr) {
        // An empty sprite takes the place of a missing picture, because the weight is added by an
        // action that needs a sprite to run on.
        wood = engine::Sprite::create();
    }
    wood->setActionManager(mActionManager);
    wood->setOpacity(0);
    mTrayB->addChild(wood);
    wood->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f), engine::CallFunc::create([this] {
                                                 // The wood starts to count after the half-second
                                                 // fade, not at the click.
                                                 mWeightB += kWoodLoad;
                                                 // She may have stepped off during the fade, so the
                                                 // cheese is offered only if she is still on the
                                                 // tray.
                                                 if (GameData::getHaveCheese() && mCheeseBtn != nullptr &&
                                                     mTrayB->getHeroineOn()) {
                                                     mCheeseBtn->setVisible(true);
                                                 }
                                             })));
}

void LevelSeven::cheeseCallback() {
    if (!GameData::getHaveCheese() || GameData::LevelOver || mTrayB == nullptr) {
        return;
    }
    if (mCheeseBtn != nullptr) {
        mCheeseBtn->setVisible(false);
    }
    GameData::setHaveCheese(false);
    // Tells giveUpIfStranded() that the one visit of the mouse has been used up.
    mCheeseSpent = true;
    post("useProp", 22);
    mCheese = AgentCreater::getSpriteByPlist("cheese.ex");
    if (mCheese == nullptr) {
        mCheese = engine::Sprite::create();
    }
    mCheese->setActionManager(mActionManager);
    mCheese->setOpacity(0);
    mTrayB->addChild(mCheese);
    // First link of the mouse's visit: 0.5 seconds for the cheese to appear, 0.5 for the mouse, 5
    // for its walk, and then mouse3Callback() looks at where the trays are.
    mCheese->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f),
                                                engine::CallFunc::create([this] { mouseCallback(); })));
}

void LevelSeven::cheese2Callback() {
    // Runs just before RemoveSelf takes the sprite away, so that no pointer to it is left behind.
    mCheese = nullptr;
}

void LevelSeven::mouseCallback() {
    // The mouse at its hole comes out for the cheese it thought of.
    for (engine::Sprite* waiting : {mMousePeek, mMouseWish}) {
        if (waiting != nullptr) {
            waiting->runAction(
                engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create(true)));
        }
    }
    mMousePeek = nullptr;
    mMouseWish = nullptr;
    mMouse = AgentCreater::getSpriteByPlist("mouse7");
    if (mMouse == nullptr) {
        engine::log("Level seven: no mouse7, the mouse stays away");
        return;
    }
    mMouse->setActionManager(mActionManager);
    mMouse->setOpacity(0);
    mWorld2->addChild(mMouse, 1);
    mMouse->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f),
                                               engine::CallFunc::create([this] { mouse2Callback(); })));
}

void LevelSeven::mouse2Callback() {
    if (mMouse == nullptr) {
        return;
    }
    runLoop(mMouse, "mouse.walk");
    mMouse->runAction(engine::Sequence::create(engine::MoveBy::create(5.0f, engine::Vec2(-kMouseWalk, 0)),
                                               engine::CallFunc::create([this] { mouse3Callback(); })));
}

void LevelSeven::mouse3Callback() {
    if (mMouse == nullptr) {
        return;
    }
    auto gone = engine::CallFunc::create([this] {
        mMouse = nullptr;
        giveUpIfStranded();
    });
    if (!mTrayADown) {
        // The tray with the cheese is down out of reach: it goes home.
        mMouse->setFlippedX(true);
        mMouse->runAction(engine::Sequence::create(engine::MoveBy::create(5.0f, engine::Vec2(kMouseWalk, 0)),
                                                   engine::FadeOut::create(0.5f), gone,
                                                   engine::RemoveSelf::create(true)));
        return;
    }
    showMeal();
    mMouse->runAction(engine::Sequence::create(
        engine::MoveBy::create(1.0f, engine::Vec2(-kMouseIn, 0)), engine::DelayTime::create(kMouseEats),
        engine::CallFunc::create([this] {
            if (mCheese != nullptr) {
                mCheese->runAction(engine::Sequence::create(
                    engine::FadeOut::create(0.5f), engine::CallFunc::create([this] { cheese2Callback(); }),
                    engine::RemoveSelf::create(true)));
            }
        }),
        engine::FlipX::create(true), engine::MoveBy::create(1.0f, engine::Vec2(kMouseOut, 0)),
        engine::CallFunc::create([this] { mouse4Callback(); })));
}

void LevelSeven::showMeal() {
    if (mTrayB == nullptr) {
        return;
    }
    const auto alpha =
        static_cast<std::uint8_t>(std::clamp(AgentCreater::getLayoutValue("meal7.panel.a"), 0.0f, 255.0f));
    const float width = AgentCreater::getLayoutValue("meal7.width");
    const float height = AgentCreater::getLayoutValue("meal7.height");
    const float pad = AgentCreater::getLayoutValue("meal7.pad");
    auto* bar = engine::LayerColor::create(engine::Color4B(AgentCreater::getLayoutColor3B("meal7.panel"), alpha),
                                           width + 2 * pad, height + 2 * pad);
    auto* left = engine::LayerColor::create(engine::Color4B(AgentCreater::getLayoutColor3B("meal7"), 255),
                                            width, height);
    if (bar == nullptr || left == nullptr) {
        return;
    }
    left->setName("left");
    left->setAnchorPoint(engine::Vec2(0, 0));
    left->setPosition(pad, pad);
    left->setActionManager(mActionManager);
    bar->addChild(left);
    bar->setAnchorPoint(engine::Vec2(0, 0));
    bar->setPosition(mTrayB->getContentSize().width / 2 - (width + 2 * pad) / 2,
                     mTrayB->getContentSize().height + AgentCreater::getLayoutValue("meal7.y"));
    bar->setActionManager(mActionManager);
    bar->setVisible(false);
    mTrayB->addChild(bar, 2);
    mMealBar = bar;
    // Shown from when the mouse sits down by the cheese until it has eaten
    // it: the bar empties as the cheese goes.
    bar->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::Show::create(),
                                            engine::DelayTime::create(kMouseEats),
                                            engine::CallFunc::create([this] { mMealBar = nullptr; }),
                                            engine::RemoveSelf::create(true)));
    left->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                             engine::ScaleTo::create(kMouseEats, 0.0f, 1.0f)));
}

void LevelSeven::mouse4Callback() {
    if (mMouse == nullptr) {
        return;
    }
    auto gone = engine::CallFunc::create([this] {
        mMouse = nullptr;
        giveUpIfStranded();
    });
    // The mouse may have ridden the tray down while eating; then it is on the lower floor already
    // and simply walks off.
    if (mTrayBDown) {
        mMouse->runAction(engine::Sequence::create(engine::MoveBy::create(5.0f, engine::Vec2(230.0f, 0)),
                                                   engine::FadeOut::create(0.5f), gone,
                                                   engine::RemoveSelf::create(true)));
        return;
    }
    // Still up: it jumps down to the lower floor.
    const float y = mMouse->getPositionY();
    // Makes the fall last as long as its height asks: from y 718 it is (718 - 418) / 150 = 2
    // seconds. At 418 or below the result is held at 0, as a duration cannot be negative.
    const float fall = std::max(0.0f, (y - kMouseFloor) / 150.0f);
    // The jump's 10 and the walk's 220 add up to the 230 of the other way, so both exits end at
    // the same x relative to the tray.
    mMouse->runAction(
        engine::Sequence::create(engine::JumpBy::create(fall, engine::Vec2(10.0f, kMouseFloor - y), 5.0f, 1),
                                 engine::MoveBy::create(5.0f, engine::Vec2(220.0f, 0)),
                                 engine::FadeOut::create(0.5f), gone, engine::RemoveSelf::create(true)));
}

void LevelSeven::plateCallback() {
    if (!GameData::getHavePlate() || GameData::LevelOver) {
        return;
    }
    if (mVelorine && mVelorine->getPostionX() <= kDropFrom) {
        mPlateWalk = true;
        mVelorine->walk(1);
        mVelorine->setIsMoving(true);
        mVelorine->setDesPosX(kDropFrom + 15.0f);
        return;
    }
    GameData::setHavePlate(false);
    post("useProp", 42);
    if (mPlateBtn != nullptr) {
        mPlateBtn->setVisible(false);
    }
    mPlate = AgentCreater::getSpriteByPlist("plate.ex");
    if (mPlate == nullptr) {
        mPlate = engine::Sprite::create();
        mPlate->setPosition(AgentCreater::getLayoutPoint("plate.ex"));
    }
    mPlate->setActionManager(mActionManager);
    mWorld2->addChild(mPlate, 1);
    mPlate->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseIn::create(engine::MoveBy::create(1.0f, engine::Vec2(0, -352.0f)), 4.0f),
            engine::MoveBy::create(1.0f, engine::Vec2(166.0f, 0))),
        engine::CallFunc::create([this] { plate2Callback(); })));
}

void LevelSeven::plate2Callback() {
    AgentCreater::playEffect("plateBroke");
    if (mPlate != nullptr) {
        mPlate->setSpriteFrame("plate_broke.png");
    }
    // Pairs each watcher with the walk to start when her mark has played; both run on from here
    // without further events.
    const std::pair<engine::Sprite*, void (LevelSeven::*)()> watchers[] = {
        {mMother, &LevelSeven::motherCallback},
        {mRedSister, &LevelSeven::redSisterCallback},
        {mYellowSister, &LevelSeven::yellowSisterCallback}};
    for (const auto& watcher : watchers) {
        engine::Sprite* who = watcher.first;
        // The callback runs long after this local table is gone, so the lambda takes its own copy
        // of the member pointer.
        auto then = watcher.second;
        const engine::Rect box = who->getBoundingBox();
        playEffectRepeat("mark", engine::Vec2(who->getPositionX(), box.getMaxY() + 20), mWorld2, 5,
                         [this, then] { (this->*then)(); });
    }
    // All three turn to the noise.
    mMother->setFlippedX(true);
    mRedSister->setFlippedX(false);
    mYellowSister->setFlippedX(false);
}

// Sends a watcher 330 to the right, lets her wait, turns her and brings her back to where she
// started. The function turned is called at the turn, 40 seconds in, before the way back; it may
// be empty.
void LevelSeven::walkToPlate(engine::Sprite* who, bool mirroredBack, std::function<void()> turned) {
    auto* walk =
        engine::Sequence::create(engine::MoveBy::create(kWatchTime, engine::Vec2(kWatchWalk, 0)),
                                 engine::DelayTime::create(kWatchTime), engine::FlipX::create(mirroredBack),
                                 engine::CallFunc::create([turned] {
                                     if (turned) {
                                         turned();
                                     }
                                 }),
                                 engine::MoveBy::create(kWatchTime, engine::Vec2(-kWatchWalk, 0)));
    walk->setTag(kWatchTag);
    who->runAction(walk);
}

void LevelSeven::motherCallback() {
    walkToPlate(mMother, false);
}
void LevelSeven::redSisterCallback() {
    walkToPlate(mRedSister, true);
}
void LevelSeven::yellowSisterCallback() {
    // She alone gets a callback at the turn, because she is the one whose look checkBottomRoom()
    // tests.
    walkToPlate(mYellowSister, true, [this] { giveUpIfWatched(); });
}

void LevelSeven::giveUpIfWatched() {
    // In the bottom room her own step decides: seen, or the shoe first.
    if (GameData::LevelOver || !mVelorine || mVelorine->getInSceneNum() == kBottomRoomSection) {
        return;
    }
    // The yellow daughter looks up the stairs again and the plate lies
    // broken: the shoe can no longer be reached unseen. Rather than minutes
    // of nothing, the level ends at once, with the mark on her.
    playMarkAbove(mYellowSister);
    loseInCastle(lost::kPlate, false);
}

void LevelSeven::timeCallback() {
    loseInCastle(lost::kTime, true);
}

void LevelSeven::loseInCastle(const char* cause, bool soldierLeaves) {
    // Won or lost already: the soldier's leaving changes nothing.
    if (GameData::LevelOver) {
        return;
    }
    setLossCause(cause);
    mTouchEnabled = false;
    GameData::LevelOver = true;
    if (mVelorine) {
        mVelorine->setIsMoving(false);
    }
    // The shoe stays drawn where it lay: the overview showed it there, and
    // the level's end already keeps it from being taken.
    showTimeLeft();
    if (soldierLeaves) {
        mSoldier->stopAllActions();
        runLoop(mSoldier, "soldier.walk");
        mSoldier->runAction(engine::MoveBy::create(10.0f, engine::Vec2(950.0f, 0)));
    }
    mWorld->setVisible(false);
    mWorld2->setVisible(true);
    mWorld2->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(1.0f, 0.5f),
                              engine::MoveTo::create(1.0f, engine::Vec2(0, 0))),
        engine::DelayTime::create(1.5f), engine::CallFunc::create([this] { fail(); })));
}

std::string LevelSeven::clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void LevelSeven::addClock() {
    const char* key = GameData::IsEnglish ? "clock7.en" : "clock7.cn";
    mClock = AgentCreater::getLabel(key);
    if (mClock == nullptr) {
        return;
    }
    const auto alpha =
        static_cast<std::uint8_t>(std::clamp(AgentCreater::getLayoutValue("clock7.panel.a"), 0.0f, 255.0f));
    mClockPanel =
        engine::LayerColor::create(engine::Color4B(AgentCreater::getLayoutColor3B("clock7.panel"), alpha));
    if (mClockPanel != nullptr) {
        addChild(mClockPanel, 4);
    }
    addChild(mClock, 4);
    // Under the goal board, not over its edge: it shows when his wait starts.
    mClock->setVisible(false);
    if (mClockPanel != nullptr) {
        mClockPanel->setVisible(false);
    }
    showTimeLeft();
}

void LevelSeven::startSoldierWait() {
    // His five minutes are the player's: none of them go on reading the
    // goal board.
    if (mSoldierWaiting || mSoldier == nullptr || getTipsBoard() != nullptr) {
        return;
    }
    mSoldierWaiting = true;
    if (mClock != nullptr) {
        mClock->setVisible(true);
    }
    if (mClockPanel != nullptr) {
        mClockPanel->setVisible(true);
    }
    auto* wait = engine::Sequence::create(engine::DelayTime::create(kTimeLimit),
                                          engine::CallFunc::create([this] { timeCallback(); }));
    wait->setTag(kSoldierWaitTag);
    mSoldier->runAction(wait);
}

void LevelSeven::showTimeLeft() {
    if (mClock == nullptr || mSoldier == nullptr) {
        return;
    }
    if (!mSoldierWaiting) {
        return;
    }
    // Once over, the clock stays as the end left it.
    if (mClockStopped) {
        return;
    }
    mClockStopped = GameData::LevelOver;
    const auto* wait = dynamic_cast<engine::ActionInterval*>(mSoldier->getActionByTag(kSoldierWaitTag));
    mTimeLeft = wait != nullptr ? std::max(0.0f, kTimeLimit - static_cast<float>(wait->getElapsed())) : 0.0f;
    if (GameData::LevelOver && mTimeLeft > 0.0f) {
        // Lost some other way: the clock must not read as the cause.
        mClock->setVisible(false);
        if (mClockPanel != nullptr) {
            mClockPanel->setVisible(false);
        }
        return;
    }
    const int seconds = static_cast<int>(std::ceil(mTimeLeft));
    if (seconds == mClockShown) {
        return;
    }
    mClockShown = seconds;
    const std::string key = GameData::IsEnglish ? "clock7.en" : "clock7.cn";
    if (!mClockWarns && mTimeLeft <= kTimeWarning) {
        mClockWarns = true;
        mClock->setColor(AgentCreater::getLayoutColor3B("clock7.warn"));
        mClock->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.4f, 1.15f), engine::ScaleTo::create(0.4f, 1.0f))));
    }
    mClock->setString(AgentCreater::getLayoutString(mClockWarns ? key + ".warn" : key) + " " +
                      clockText(seconds));
    if (mClockPanel != nullptr) {
        const engine::Size size = mClock->getContentSize();
        mClockPanel->setContentSize(engine::Size(size.width + 2 * kClockPad, size.height + 2 * kClockPad));
        const engine::Vec2 anchor = mClock->getAnchorPoint();
        mClockPanel->setPosition(mClock->getPosition() - engine::Vec2(size.width * anchor.x + kClockPad,
                                                                      size.height * anchor.y + kClockPad));
    }
}

void LevelSeven::fadeClockUnderButtons() {
    if (mClock == nullptr || mClockPanel == nullptr || !mClock->isVisible()) {
        return;
    }
    // A button of the world under the clock shows through it: the clock
    // goes faint rather than hide what she can tap.
    const engine::Rect clock = GameUI::screenRect(mClockPanel);
    bool covers = false;
    for (const engine::Menu* menu : {mWorldMenu, mWorld2Menu}) {
        if (menu == nullptr || !menu->getParent()->isVisible()) {
            continue;
        }
        for (const engine::Node* button : menu->getChildren()) {
            covers = covers || (button->isVisible() && GameUI::screenRect(button).intersectsRect(clock));
        }
    }
    const std::uint8_t alpha = covers ? 70 : 255;
    mClock->setOpacity(alpha);
    mClockPanel->setOpacity(static_cast<std::uint8_t>(
        covers ? 60 : std::clamp(AgentCreater::getLayoutValue("clock7.panel.a"), 0.0f, 255.0f)));
}

void LevelSeven::checkLowerFloor(float x) {
    if (mPlateBtn != nullptr && GameData::getHavePlate()) {
        // Its place is off screen from the lift, so anywhere on this floor
        // the plate's bubble rides over her and a tap on it takes her there.
        const bool there = x > kDropFrom;
        const bool onFloor = !(mTrayA != nullptr && mTrayA->getHeroineOn()) &&
                             !(mTrayB != nullptr && mTrayB->getHeroineOn());
        const engine::Vec2 place = AgentCreater::getLayoutPoint("plateBtn");
        mPlateBtn->setVisible(there || onFloor);
        mPlateBtn->setPosition(there ? place : engine::Vec2(x, place.y));
        if (mPlateWalk && there) {
            mPlateWalk = false;
            plateCallback();
        } else if (mPlateWalk && mVelorine->getState() != Velorine::kStateWalk) {
            mPlateWalk = false;
        }
    }
    if (mWoodDoorOpen && mExitDoor) {
        if (mVelorine->getRect().intersectsRect(mExitDoor->getRect())) {
            mExitDoor->setBeTouched();
        } else {
            mExitDoor->setNoTouched();
        }
    }
}

void LevelSeven::checkBottomRoom(float x) {
    const bool looking = mYellowSister->isFlippedX() && x < mYellowSister->getPositionX();
    const bool touched = !looking && mVelorine->getRect().intersectsRect(mYellowSister->getBoundingBox());
    const bool seen = looking || touched;
    if (!seen || GameData::LevelOver) {
        return;
    }
    AgentCreater::playEffect("girlShout");
    for (engine::Sprite* watcher : {mYellowSister, mRedSister, mMother}) {
        playMarkAbove(watcher);
        watcher->stopAllActionsByTag(kWatchTag);
    }
    mMother->setFlippedX(false);
    mRedSister->setFlippedX(true);
    mYellowSister->setFlippedX(true);
    setLossCause(touched ? lost::kTouch : lost::kSeen);
    failScaleWorld();
}

void LevelSeven::update(float dt) {
    GameScene::update(dt);
    startSoldierWait();
    showTimeLeft();
    fadeClockUnderButtons();
    if (GameData::LevelOver || !mVelorine) {
        return;
    }
    const float x = mVelorine->getPostionX();
    switch (mVelorine->getInSceneNum()) {
    case kLowerFloorSection:
        checkLowerFloor(x);
        break;
    case kBottomRoomSection:
        checkBottomRoom(x);
        break;
    default:
        break;
    }
    if (GameData::LevelOver) {
        return;
    }
    countLoads();
    runMachine();
    showLoads();
    reachLeverFromTray();
}

void LevelSeven::reachLeverFromTray() {
    // The lever is worked from the left tray: anywhere in it at the bottom,
    // not only on the rim beside it, its button answers.
    Item* lever = getItem(43);
    if (lever == nullptr || mTrayA == nullptr || !mTrayA->getHeroineOn() || !mTrayADown || mTrayMoving ||
        lever->getIsBeTouched() ||
        (mVelorine->getState() != Velorine::kStateIdle && mVelorine->getState() != Velorine::kStateWalk)) {
        return;
    }
    lever->keepTouched();
    keepClearOfHud(lever->getButton());
}

void LevelSeven::countLoads() {
    if (mTrayA == nullptr || mTrayB == nullptr) {
        return;
    }
    // Her position means something to the trays only in the castle.
    Velorine* heroine = mVelorine->getParent() == mWorld2 ? mVelorine.get() : nullptr;
    if (heroine != nullptr) {
        // The chain lets her change one load per frame at most, and the same amount that was added
        // on entering is taken off on leaving.
        if (mTrayA->velorineFirstEnter(heroine)) {
            mWeightA += kHeroineLoad;
        } else if (mTrayB->velorineFirstEnter(heroine)) {
            mWeightB += kHeroineLoad;
            showTrayButton(true);
        } else if (mTrayA->velorineFirstOut(heroine)) {
            mWeightA -= kHeroineLoad;
        } else if (mTrayB->velorineFirstOut(heroine)) {
            mWeightB -= kHeroineLoad;
            showTrayButton(false);
        }
    }
    if (mMouse != nullptr) {
        if (mTrayA->mouseFirstEnter(mMouse)) {
            mWeightA += kMouseLoad;
        } else if (mTrayB->mouseFirstEnter(mMouse)) {
            mWeightB += kMouseLoad;
        } else if (mTrayA->mouseFirstOut(mMouse)) {
            mWeightA -= kMouseLoad;
        } else if (mTrayB->mouseFirstOut(mMouse)) {
            mWeightB -= kMouseLoad;
        }
    }
}

// Starts both trays over the same distance in opposite directions. With dirA at -1 the left one
// sinks and the right one rises; mTrayMoving then stays set until trayReach().
void LevelSeven::startJourney(int dirA) {
    mTrayMoving = true;
    startMachineSound();
    mTrayA->setDirY(dirA);
    mTrayB->setDirY(-dirA);
    mPulleyDir = dirA;
    mTrayA->setDistance(kJourney);
    mTrayB->setDistance(kJourney);
}

void LevelSeven::runMachine() {
    // Nothing below runs while the machine is off, so the trays, ropes and pulleys stand still
    // even in the middle of a journey.
    if (mMachineOff || mTrayA == nullptr || mTrayB == nullptr) {
        return;
    }
    // Weights that change during a ride have no effect until it has ended. Equal weights start
    // nothing, and neither does a heavier side that is already down.
    if (!mTrayMoving) {
        if (mWeightA > mWeightB && !mTrayADown) {
            // The other flag is false already, so both are false during the ride; trayReach() sets
            // the one that applies on arrival.
            mTrayBDown = false;
            startJourney(-1);
        } else if (mWeightA < mWeightB && !mTrayBDown) {
            mTrayADown = false;
            startJourney(+1);
        }
    }
    if (mRopeLeft != nullptr) {
        mRopeLeft->setScaleY(ropeScale(mTrayA));
    }
    if (mRopeRight != nullptr) {
        mRopeRight->setScaleY(ropeScale(mTrayB));
    }
    mTrayA->update();
    mTrayB->update();
    // mPulleyDir is 0 between journeys, so the wheels stand still with the trays.
    const float turn = static_cast<float>(mPulleyDir) * mPulleyStep * GameData::GameSpeed;
    for (engine::Sprite* wheel : {mPulleyLeft, mPulleyRight}) {
        if (wheel != nullptr) {
            wheel->setRotation(wheel->getRotation() + turn);
        }
    }
    if (mVelorine->getParent() == mWorld2) {
        const engine::Vec2 at = mVelorine->getPosition();
        // She is tested by the point she stands on, the mouse below by its whole box, and the
        // mouse is carried by the right tray alone.
        if (mTrayA->getBoundingBox().containsPoint(at)) {
            mTrayA->driveRole(mVelorine->getSkin());
        } else if (mTrayB->getBoundingBox().containsPoint(at)) {
            mTrayB->driveRole(mVelorine->getSkin());
        }
    }
    if (mMouse != nullptr && mTrayB->containRect(mMouse->getBoundingBox())) {
        mTrayB->driveRole(mMouse);
    }
}

void LevelSeven::switchMachine() {
    // Directions and distances are left as they are, so a journey cut short goes on from the same
    // spot when the machine is switched on again.
    mMachineOff = !mMachineOff;
    if (mMachineOff) {
        stopMachineSound();
    } else {
        startMachineSound();
    }
}

void LevelSeven::trayReach(int dir) {
    stopMachineSound();
    mTrayMoving = false;
    mPulleyDir = 0;
    // A ride can carry her out of view as a ladder can.
    if (mVelorine) {
        for (const Tray* tray : {mTrayA, mTrayB}) {
            if (tray != nullptr && tray->getBoundingBox().containsPoint(mVelorine->getPosition())) {
                followVelorine(true);
            }
        }
    }
    if (dir != -1) {
        mTrayADown = true;
        giveUpIfStranded();
        return;
    }
    mTrayBDown = true;
    if (mTrayB != nullptr && mVelorine && mTrayB->getBoundingBox().containsPoint(mVelorine->getPosition())) {
        mVelorine->setInSceneNum(kLowerFloorSection);
    }
    giveUpIfStranded();
}

void LevelSeven::giveUpIfStranded() {
    if (mWoodDoorOpen || GameData::LevelOver) {
        return;
    }
    // Only the mouse's weight beside the wood lifts her to the door switch,
    // and it comes once, for the cheese. An empty left tray sent up stays up
    // for good; with the mouse gone the left tray never rises again. Rather
    // than five minutes of nothing, the soldier rides off at once.
    const bool emptyTrayUp = mTrayBDown && mWeightA == 0;
    const bool noMouseToCome = mCheeseSpent && mMouse == nullptr && mTrayADown;
    if (emptyTrayUp || noMouseToCome) {
        if (mTrayA != nullptr) {
            playMarkAbove(mTrayA->getBoundingBox(), mWorld2);
        }
        loseInCastle(lost::kLift, false);
    }
}

void LevelSeven::startMachineSound() {
    // One loop of the machine at a time: a second would outlive its id.
    stopMachineSound();
    mMachineSoundId = AgentCreater::playEffect("machine1Sound", true);
    mMachineSoundOn = true;
}

void LevelSeven::stopMachineSound() {
    // The flag, not the id, says whether a loop is running, so this may be called at rest, as
    // startMachineSound() and the destructor do.
    if (mMachineSoundOn) {
        AgentCreater::stopEffect(mMachineSoundId);
        mMachineSoundOn = false;
    }
}
