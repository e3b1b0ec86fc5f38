#include "levels/LevelSix.h"

#include <algorithm>
#include <memory>

#include "adventure/ItemTypes.h"
#include "bridge/PxAdHandler.h"
#include "engine/actions/Actions.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "levels/LevelSupport.h"
#include "state/GameData.h"

namespace {

// Where she stands: the house's ground floor and kitchen, the barracks'
// two floors, the palace hall and its balcony.
constexpr int kGroundFloorSection = 1;
constexpr int kKitchenSection = 2;
constexpr int kBarracksBelowSection = 3;
constexpr int kBarracksAboveSection = 4;
constexpr int kHallSection = 5;
constexpr int kBalconySection = 6;

// The keys the doors and the second ladder are re-typed with, by the
// number of their layout place ("door6.2" ... "door6.6", "ladder6.2").
enum Key {
    kLadder2 = 47,
    kDoor2 = 56,
    kDoor3 = 57,
    kDoor4 = 58,
    kDoor5 = 59,
    kDoor6 = 60,
};

// Where she may walk in each section; the hall is open at its edges, and
// the ground floor at its left one, which lead elsewhere. The shop's right
// wall closes the ground floor on that side.
constexpr WalkRange kKitchen{153.0f, 1220.0f};
constexpr float kShopRightWall = 1240.0f;
constexpr WalkRange kBarracksBelow{88.0f, 1501.0f};
constexpr WalkRange kBarracksAbove{320.0f, 1324.0f};
constexpr float kBalconyFrom = 1280.0f;
// Outside the house's right wall the steps climb to the palace landing.
// They are drawn in reach of both floors but reached from neither.
constexpr float kOutsideStepsFrom = 1280.0f;

// In the house everything above this line is the kitchen.
constexpr float kKitchenLine = 526.0f;

// Off the ground floor's left edge lies the palace hall, off the hall's
// right edge the house again.
constexpr float kHouseLeftEdge = 50.0f;
constexpr float kHallRightEdge = 1550.0f;

// The cake goes over the balustrade only from the left end of the balcony.
constexpr float kBalconyFloor = 400.0f;
// Her walk on the balcony is limited to x 1280 and above, so the cake button shows in a strip of
// ten points, between 1280 and 1290.
constexpr float kDropBefore = 1290.0f;

// The twinkles round the cake on the kitchen table, by one name.
constexpr const char* kTwinkleName = "twinkle6";

// Up in the kitchen, while the cake is on the table, the view shows it at
// least this far inside its left edge, as far as keeps her whole in view.
constexpr float kCakeInView = 40.0f;

// Standing in front of the hall's mirror.
const engine::Vec2 kMirror(550.0f, 150.0f);

// The baker walks 900 points in 25 s each way, from x 170.
constexpr float kBakerWalk = 900.0f;
constexpr float kBakerTime = 25.0f;
constexpr float kBakerHome = 170.0f;
constexpr float kBakerResetFrom = 600.0f;
constexpr int kBakerResetSpread = 300;
// Seconds before a watcher on his round turns that his sign warns of it.
constexpr float kTurnWarning = 3.0f;
// The guard walks 980 points in 20 s each way.
constexpr float kGuardWalk = 980.0f;
constexpr float kGuardTime = 20.0f;

// Where the hall's people leave through the garden door.
constexpr float kHallDoorX = 1550.0f;

const char* const kSounds[] = {
    "sound/magic.mp3",       "sound/get_tool.wav",     "sound/girl_shout1.mp3", "sound/female_angry.mp3",
    "sound/buttonSound.wav", "sound/victorySound.wav", "sound/gameover.mp3",
};

// Moves a character to the hall's door, fades it out and lets `gone` clear
// the level's field before the sprite leaves the scene.
engine::FiniteTimeAction* leaveHall(engine::Sprite* who, float walk, std::function<void()> gone) {
    // `walk` is a duration, not a speed, so a longer way is covered faster. `gone` has to run
    // before RemoveSelf: once the sprite has left its parent it may be freed, and update() would
    // go on using the level's pointer to it.
    return engine::Sequence::create(
        engine::MoveTo::create(walk, engine::Vec2(kHallDoorX, who->getPositionY())),
        engine::FadeOut::create(0.5f), engine::CallFunc::create(std::move(gone)),
        engine::RemoveSelf::create(true));
}

// Every way to lose the level, by the key of the line the fail board
// shows for it.
namespace lost {
constexpr const char* kBaker = "lose6.baker";   // the baker saw her
constexpr const char* kGuard = "lose6.guard";   // the barracks' soldier saw her
constexpr const char* kMother = "lose6.mother"; // walked into the stepfamily in the hall
} // namespace lost

} // namespace

LevelSix* LevelSix::create() {
    return initOrDrop(new LevelSix());
}

LevelSix::LevelSix() {
    setName("LevelSix");
    preloadSound();
    hearOnScreen("tipClick", [this](engine::EventCustom* e) { listenerFunc(e); });
    forgetOnLeaving("useProp");
}

LevelSix::~LevelSix() {
    unscheduleUpdate();
    mItems.clear();
    // GameData is reached through static calls and outlives the level, so its state for this level
    // is reset here rather than dying with the object.
    GameData::resetLevelSix();
}

bool LevelSix::init() {
    if (!GameScene::init()) {
        return false;
    }
    mCakeBtn = addButton("cakebtn", mWorld3Menu, [this] { cakeCallback(); });
    mSwitchBtn = addButton("switchBtn", mWorld3Menu, [this] { switchCallback(); });
    if (mVelorine) {
        mVelorine->setArrivalCallback([this](bool inSight) {
            followVelorine(inSight);
            showCake();
        });
    }
    scheduleUpdate();
    PxAdHandler::callAndroidFunction(kLevelStatus);
    return true;
}

void LevelSix::preloadSound() {
    preloadSounds(kSounds);
}

void LevelSix::initWorld() {
    GameScene::initWorld();
    // The barracks and the palace wait hidden until she goes through.
    addHiddenWorld(mWorld2, mWorld2Menu, engine::Vec2(0, 0));
    // The palace starts shifted to a layout point, unlike the barracks at the origin.
    // switchCallback() later slides it to (0, 0) for the final walk.
    addHiddenWorld(mWorld3, mWorld3Menu, AgentCreater::getLayoutPoint("worldpos6.3"));
}

void LevelSix::addItem(int key, int type, const char* buttonKey, const char* pointKey, engine::Layer* world,
                       engine::Menu* menu, float scale) {
    // Only doors, type 3, get a cover. The null test on pointKey must stay ahead of coverDoor(),
    // whose std::string parameter cannot be built from a null pointer.
    if (addLayoutItem(key, type, buttonKey, pointKey, world, menu, scale) != nullptr && type == 3 &&
        pointKey != nullptr) {
        coverDoor(key, pointKey);
    }
}

// Lays a picture over a door's arch. For "door6.1" the plain picture is found under
// "door6.1.picture" and the lit one under "door6.1.picture.sel". If the door or the picture is
// missing, the arch stays visible as it is.
void LevelSix::coverDoor(int key, const std::string& pointKey) {
    Item* door = getItem(key);
    const std::string pictureKey = pointKey + ".picture";
    engine::Sprite* cover = AgentCreater::getSpriteByPlist(pictureKey);
    if (door == nullptr || door->getSprite() == nullptr || cover == nullptr) {
        return;
    }
    // The cover copies the arch's anchor, position and scale and joins the same parent, since a
    // position only means the same place within the same parent.
    engine::Sprite* arch = door->getSprite();
    cover->setAnchorPoint(arch->getAnchorPoint());
    cover->setPosition(arch->getPosition());
    cover->setScale(arch->getScale());
    arch->getParent()->addChild(cover);
    // The arch keeps its box for the heroine's proximity, unseen.
    door->setOpacity(0);
    // The cover starts unlit, matching the plain picture just created; lightDoors() relies on this
    // flag agreeing with what is shown.
    mDoorCovers.push_back({key, cover, AgentCreater::getLayoutString(pictureKey),
                           AgentCreater::getLayoutString(pictureKey + ".sel"), false});
}

// Shows the lit picture while a door is touched. The frame is set only when the state changes, not
// on every update, and the door is looked up by key each time, so a removed item simply counts as
// unlit.
void LevelSix::lightDoors() {
    for (DoorCover& cover : mDoorCovers) {
        Item* door = getItem(cover.key);
        const bool lit = door != nullptr && door->getIsBeTouched();
        if (lit != cover.isLit) {
            cover.isLit = lit;
            cover.sprite->setSpriteFrame(lit ? cover.lit : cover.plain);
        }
    }
}

void LevelSix::initItem() {
    // The doors and the ladders are level one's pictures under their shared
    // keys, so its sheet is needed even when level one was never played.
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("level1/level1res.plist");
    frames->addSpriteFramesWithFile("level6/level6res.plist");

    addItem(3, 3, "up", "door6.1", mWorld, mWorldMenu);
    // The barracks are level with the shop, and the crown door joins the
    // kitchen to the hall's balcony on the same floor: those buttons say
    // "through", not up or down.
    addItem(kDoor2, itemtype::kDoorArch, "in", "door6.2", mWorld, mWorldMenu);
    addItem(kDoor3, itemtype::kDoorArch, "", "door6.3", mWorld, mWorldMenu);
    addItem(kDoor4, itemtype::kDoorArch, "in", "door6.4", mWorld, mWorldMenu);
    addItem(kDoor5, itemtype::kDoorArch, "in", "door6.5", mWorld2, mWorld2Menu, 1.3f);
    addItem(kDoor6, itemtype::kDoorArch, "in", "door6.6", mWorld3, mWorld3Menu);
    addItem(35, 35, "", nullptr, mWorld, mWorldMenu);
    addItem(34, 34, "", nullptr, mWorld, mWorldMenu);
    addCakeTwinkles();
    addItem(7, 7, "", "ladder6.1", mWorld2, mWorld2Menu, 2.1f);
    addItem(kLadder2, itemtype::kLadder, "", "ladder6.2", mWorld2, mWorld2Menu, 2.1f);
    addItem(36, 36, "", nullptr, mWorld2, mWorld2Menu);

    mForbid = AgentCreater::getSpriteByPlist("forbid");
    if (mForbid != nullptr) {
        mWorld->addChild(mForbid);
    }
}

void LevelSix::addCakeTwinkles() {
    Item* cake = getItem(itemtype::kCake);
    if (cake == nullptr || cake->getSprite() == nullptr) {
        return;
    }
    const engine::Rect box = cake->getSprite()->getBoundingBox();
    const engine::Vec2 spots[] = {{box.getMinX() - 4.0f, box.getMaxY() - 6.0f},
                                  {box.getMaxX() + 6.0f, box.getMidY()},
                                  {box.getMidX() + 10.0f, box.getMaxY() + 14.0f}};
    float delay = 0.0f;
    for (const engine::Vec2& at : spots) {
        engine::Label* twinkle = AgentCreater::getLabel("twinkle6");
        if (twinkle == nullptr) {
            return;
        }
        twinkle->setName(kTwinkleName);
        twinkle->setPosition(at);
        twinkle->setActionManager(mActionManager);
        twinkle->setOpacity(0);
        mWorld->addChild(twinkle, 3);
        // Each in its turn, every 2.5 s.
        twinkle->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::FadeIn::create(0.35f), engine::DelayTime::create(0.3f),
            engine::FadeOut::create(0.35f), engine::DelayTime::create(1.5f - delay))));
        delay += 0.5f;
    }
}

void LevelSix::showCake() {
    Item* cake = getItem(itemtype::kCake);
    // Called as she arrives, before her section is set: her feet say where.
    if (!mVelorine || cake == nullptr || cake->getSprite() == nullptr || mVelorine->getParent() != mWorld ||
        mVelorine->getPostionY() < kKitchenLine) {
        return;
    }
    const float win = engine::Director::getInstance()->getWinSize().width;
    const float table = cake->getSprite()->getBoundingBox().getMinX();
    const engine::Vec2 at = mWorld->getPosition();
    const float most = win - mVelorine->getRect().getMaxX();
    const float x = std::min(std::max(at.x, kCakeInView - table), most);
    mWorld->setPosition(std::min(x, 0.0f), at.y);
}

void LevelSix::addHallWay() {
    // Invisible itself: it only gives the sign its face and its place.
    engine::Sprite* way = AgentCreater::getSpriteByPlist("hallway6");
    if (way == nullptr) {
        return;
    }
    way->setOpacity(0);
    mWorld->addChild(way, 0);
    watchOffScreen(way, [this] {
        if (!mVelorine || mVelorine->getInSceneNum() != kGroundFloorSection) {
            return WatchMarkers::Cue{};
        }
        return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, false, "cue.hall"};
    });
}

void LevelSix::initRole() {
    addHeroine("velorine.pos6.1", -1, kGroundFloorSection);

    mBaker = addPerson("baker.pos", mWorld, 1, "baker", false);
    patrolBaker();
    // Upstairs cannot be seen from downstairs: his sign says which way he
    // faces and blinks before he turns.
    if (mBaker != nullptr) {
        watchOffScreen(mBaker, [this] {
            if (mBaker == nullptr || !mVelorine) {
                return WatchMarkers::Cue{};
            }
            WatchMarkers::Cue cue = patrolCue(*mBaker, !mBaker->isFlippedX(), kBakerHome,
                                              kBakerHome + kBakerWalk, kBakerWalk / kBakerTime);
            // From the shop, his looking her way means he looks at the top of
            // the stairs: going up now is being seen, and his sign says so.
            if (cue.doing == WatchMarkers::Doing::kWatching && mVelorine->getInSceneNum() == kGroundFloorSection) {
                cue.word = "cue.seesStairs";
            }
            return cue;
        });
    }
    // The palace guard only holds up his sign; he never raises the alarm.
    // He stands on the landing in the kitchen's view, where the baker's
    // sign must not cover him.
    keepSignsClearOf(addPerson("soldier.pos6", mWorld, 1, "soldier.idle", true));
    // The barracks guard starts his round when she first sees the barracks.
    mGuard = addPerson("soldier2", mWorld2, 1, "soldier.walk", true);
    if (mGuard != nullptr) {
        const float from = mGuard->getPositionX();
        watchOffScreen(mGuard, [this, from] {
            // In the armour she passes for one of his own.
            if (mGuard == nullptr || !mVelorine || mVelorine->getIsSoldier()) {
                return WatchMarkers::Cue{};
            }
            return patrolCue(*mGuard, mGuard->isFlippedX(), from, from + kGuardWalk, kGuardWalk / kGuardTime);
        });
    }

    mMother = addPerson("mother.pos6", mWorld3, 1, "mother.walk", false);
    mRedSister = addPerson("redsister.pos6", mWorld3, 1, "redsister.walk", true);
    mYellowSister = addPerson("yellowsister.pos6", mWorld3, 1, "sister.walk", true);
    addPerson("person.pos", mWorld3, 1, "person", false);
    addPerson("prince.pos", mWorld3, 1, "prince.idle", true);
    addHallWay();
}

WatchMarkers::Cue LevelSix::patrolCue(const engine::Sprite& who, bool facingRight, float left, float right,
                                      float speed) const {
    const float x = who.getPositionX();
    const float toTurn = (facingRight ? right - x : x - left) / speed;
    if (facingRight == (mVelorine->getPostionX() > x)) {
        return WatchMarkers::Cue{WatchMarkers::Doing::kWatching, false};
    }
    return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, toTurn < kTurnWarning, "cue.away", -1.0f,
                             "cue.comingBack"};
}

void LevelSix::patrolBaker() {
    // He walks right unmirrored, then left mirrored. The flips are what checkBaker() reads to know
    // which way he looks, so they must stay in step with the moves.
    mBaker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(kBakerTime, engine::Vec2(kBakerWalk, 0)), engine::FlipX::create(true),
        engine::MoveBy::create(kBakerTime, engine::Vec2(-kBakerWalk, 0)), engine::FlipX::create(false))));
}

void LevelSix::moveBaker() {
    // Back from the balcony she finds him further along, walking home.
    const int r = engine::Device::randomInt(0, kBakerResetSpread);
    const float y = mBaker->getPositionY();
    mBaker->stopAllActions();
    mBaker->setPositionX(kBakerResetFrom + static_cast<float>(r));
    mBaker->setFlippedX(true);
    runLoop(mBaker, "baker");
    const float walk = (kBakerResetFrom - kBakerHome + static_cast<float>(r)) / kBakerWalk * kBakerTime;
    mBaker->runAction(engine::Sequence::create(engine::MoveTo::create(walk, engine::Vec2(kBakerHome, y)),
                                               engine::CallFunc::create([this] {
                                                   mBaker->setFlippedX(false);
                                                   patrolBaker();
                                               })));
}

int LevelSix::checkInSceneNum(const engine::Vec2& p) {
    if (!mVelorine) {
        return 0;
    }
    if (mVelorine->getParent() == mWorld) {
        // A tap on the outside steps walks her to her own floor's wall,
        // where the way-shut sign answers it, whichever floor it is.
        const int floor = mVelorine->getInSceneNum();
        if (p.x > kOutsideStepsFrom && (floor == kGroundFloorSection || floor == kKitchenSection)) {
            return floor;
        }
        return p.y > kKitchenLine ? kKitchenSection : kGroundFloorSection;
    }
    return mVelorine->getInSceneNum();
}

float LevelSix::limitVelorinePosX(float dx) {
    if (!mVelorine) {
        return 0.0f;
    }
    WalkRange range{-1e9f, 1e9f};
    switch (mVelorine->getInSceneNum()) {
    case kGroundFloorSection:
        range.hi = kShopRightWall;
        break;
    case kKitchenSection:
        range = kKitchen;
        break;
    case kBarracksBelowSection:
        range = kBarracksBelow;
        break;
    case kBarracksAboveSection:
        range = kBarracksAbove;
        break;
    case kBalconySection:
        range.lo = kBalconyFrom;
        break;
    default:
        break;
    }
    return stepOrStop(range.contains(mVelorine->getPostionX() + dx), dx);
}

void LevelSix::scaleCallback() {
    // Sets the guard walking during her first view of the barracks. This must happen once: a
    // second RepeatForever would add its steps to the first. He starts out mirrored, facing right,
    // and each flip matches the leg that follows.
    if (mFirstInWorld2 && mVelorine && mVelorine->getParent() == mWorld2 && mGuard != nullptr) {
        mGuard->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(kGuardTime, engine::Vec2(kGuardWalk, 0)), engine::FlipX::create(false),
            engine::MoveBy::create(kGuardTime, engine::Vec2(-kGuardWalk, 0)), engine::FlipX::create(true))));
    }
    GameScene::scaleCallback();
}

void LevelSix::transferCallback() {
    if (mFirstInWorld3) {
        scaleWorld();
    }
    // Releases the latches set at the two edges, once the transfer has taken her away from them.
    mLeavingLeft = false;
    mLeavingRight = false;
}

void LevelSix::showForbid() {
    if (mForbid == nullptr) {
        return;
    }
    // A tap while the sign is still showing starts it afresh. Visibility and opacity are restored
    // because the previous run ended faded out and hidden.
    mForbid->stopAllActions();
    mForbid->setVisible(true);
    mForbid->setOpacity(255);
    mForbid->setScale(0.0f);
    mForbid->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.0f),
                                                engine::DelayTime::create(1.0f),
                                                engine::FadeOut::create(0.5f), engine::Hide::create()));
}

void LevelSix::throughGuardedDoor(Velorine& heroine) {
    if (!heroine.getIsSoldier()) {
        showForbid();
        return;
    }
    heroine.transfer(kBalconySection, mWorld3, AgentCreater::getLayoutPoint("velorine.door6"), 0,
                     firstVisitZoom(mFirstInWorld3));
}

void LevelSix::putOnArmour(Velorine& heroine) {
    heroine.idle();
    heroine.setState(Velorine::kStateTransfer);
    AgentCreater::playEffect("magicSound");
    playEffect("effect1", heroine.getPosition(), mWorld2, [this] {
        if (mVelorine) {
            mVelorine->changeSoldier();
            mVelorine->setState(Velorine::kStateIdle);
        }
    });
    removeItem(itemtype::kArmour);
}

void LevelSix::listenerFunc(engine::EventCustom* event) {
    if (GameData::LevelOver || !mVelorine) {
        return;
    }
    Velorine& heroine = *mVelorine;
    switch (payload(event, -1)) {
    case itemtype::kDoorArch:
        heroine.transfer(kKitchenSection, AgentCreater::getLayoutPoint("velorine.door3"));
        break;
    case kDoor3:
        heroine.transfer(kGroundFloorSection, AgentCreater::getLayoutPoint("velorine.door1"));
        break;
    case itemtype::kLadder:
        heroine.climb(kBarracksAboveSection, kBarracksBelowSection,
                      AgentCreater::getLayoutPoint("velorine.up6.1"),
                      AgentCreater::getLayoutPoint("velorine.down6.1"));
        break;
    case kLadder2:
        heroine.climb(kBarracksAboveSection, kBarracksBelowSection,
                      AgentCreater::getLayoutPoint("velorine.up6.2"),
                      AgentCreater::getLayoutPoint("velorine.down6.2"));
        break;
    case kDoor2: {
        heroine.transfer(kBarracksBelowSection, mWorld2, AgentCreater::getLayoutPoint("velorine.door5"), 1,
                         firstVisitZoom(mFirstInWorld2));
        break;
    }
    case kDoor4:
        throughGuardedDoor(heroine);
        break;
    case kDoor5:
        if (mTouchEnabled) {
            heroine.transfer(kGroundFloorSection, mWorld, AgentCreater::getLayoutPoint("velorine.door2"), 0,
                             nullptr);
        }
        break;
    case kDoor6:
        if (mTouchEnabled) {
            if (mResetBaker) {
                mResetBaker = false;
                moveBaker();
            }
            heroine.transfer(kKitchenSection, mWorld, AgentCreater::getLayoutPoint("velorine.door4"), 0,
                             nullptr);
        }
        break;
    case itemtype::kCake:
        removeItem(itemtype::kCake);
        while (mWorld->getChildByName(kTwinkleName) != nullptr) {
            mWorld->removeChildByName(kTwinkleName);
        }
        GameData::setHaveCake(true);
        break;
    case itemtype::kCauldron:
        if (Item* cauldron = getItem(35); cauldron != nullptr && cauldron->getSprite() != nullptr) {
            hideOrComeOut(*cauldron);
        }
        break;
    case itemtype::kArmour:
        putOnArmour(heroine);
        break;
    default:
        break;
    }
}

// Sends one daughter off after a second's pause. With walks of 6 and 7 s plus half a second of
// fading, they are gone 7.5 and 8.5 s after the cake lands. The one that calls her mother does so
// as the pause ends.
void LevelSix::daughterLeaves(engine::Sprite* daughter, float walk, bool callsMother) {
    daughter->setFlippedX(false);
    engine::FiniteTimeAction* away = leaveHall(daughter, walk, [this] {
        mRedSister = nullptr;
        mYellowSister = nullptr;
    });
    if (callsMother) {
        daughter->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { leaveCallback(); }), away));
    } else {
        daughter->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), away));
    }
}

void LevelSix::cakeCallback() {
    if (!GameData::getHaveCake() || mCakeDropped || GameData::LevelOver) {
        return;
    }
    post("useProp", 34);
    mCakeDropped = true;
    mResetBaker = true;
    if (mCakeBtn != nullptr) {
        mCakeBtn->setVisible(false);
    }

    engine::Sprite* falling = AgentCreater::getSpriteByPlist("cake2");
    if (falling == nullptr) {
        falling = engine::Sprite::create();
        falling->setPosition(AgentCreater::getLayoutPoint("cake2"));
    }
    falling->setActionManager(mActionManager);
    mWorld3->addChild(falling, 1);
    falling->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(1.5f, engine::Vec2(0, -340)), 4.0f),
        engine::CallFunc::create([this] {
            AgentCreater::playEffect("girlShout");
            if (mRedSister != nullptr) {
                daughterLeaves(mRedSister, 6.0f, true);
            }
            if (mYellowSister != nullptr) {
                daughterLeaves(mYellowSister, 7.0f, false);
            }
            if (mMother != nullptr) {
                mMother->stopAllActions();
                runLoop(mMother, "mother.cake");
            }
        }),
        engine::RemoveSelf::create(true)));
}

void LevelSix::leaveCallback() {
    AgentCreater::playEffect("femaleAngry");
    if (mMother == nullptr) {
        return;
    }
    mMother->setFlippedX(true);
    // The field is cleared only after 5 s of walking and half a second of fading, so until then
    // checkHall() still ends the level if the heroine touches her.
    mMother->runAction(leaveHall(mMother, 5.0f, [this] { mMother = nullptr; }));
}

void LevelSix::switchCallback() {
    // One gown is enough: a second tap would send her off twice.
    if (mSwitched || GameData::LevelOver || !mVelorine) {
        return;
    }
    mSwitched = true;
    AgentCreater::playEffect("buttonSound");
    // With touch off, door 60 no longer lets her back to the kitchen.
    mTouchEnabled = false;
    if (mSwitchBtn != nullptr) {
        mSwitchBtn->setVisible(false);
    }
    mVelorine->changePrincess();
    mVelorine->setDir(-1);
    // Touch is off from here, so the hall pans along with her to the prince.
    mWorld3->runAction(engine::MoveTo::create(10.0f, engine::Vec2(0, 0)));
    // The walk lasts as long as the hall's slide, so both stop together. From the mirror at x 550
    // it is about 350 points in 10 s.
    mVelorine->runAction(engine::Sequence::create(engine::MoveTo::create(10.0f, engine::Vec2(200, 110)),
                                                  engine::CallFunc::create([this] { success(); })));
}

void LevelSix::seenBy(engine::Sprite* watcher, const char* cause) {
    AgentCreater::playEffect("girlShout");
    setLossCause(cause);
    playMarkAbove(watcher);
    failScaleWorld();
}

void LevelSix::checkBaker(const engine::Rect& hero, float x) {
    if (mBaker == nullptr || mVelorine->getInSceneNum() != kKitchenSection || !mVelorine->isVisible()) {
        return;
    }
    const float bx = mBaker->getPositionX();
    const bool facingLeft = mBaker->isFlippedX();
    bool seen = (facingLeft && x < bx) || (!facingLeft && x > bx);
    if (hero.intersectsRect(mBaker->getBoundingBox())) {
        mBaker->setFlippedX(bx > x);
        seen = true;
    }
    if (seen) {
        mBaker->stopAllActions();
        runLoop(mBaker, "baker");
        seenBy(mBaker, lost::kBaker);
    }
}

void LevelSix::checkHall(const engine::Rect& hero, float x) {
    if (mVelorine->getInSceneNum() != kHallSection || mLeavingRight) {
        return;
    }
    if (x > kHallRightEdge) {
        mLeavingRight = true;
        mVelorine->transfer(kGroundFloorSection, mWorld, AgentCreater::getLayoutPoint("velorine.pos6.3"), 0,
                            [this] { transferCallback(); });
        return;
    }
    if (mMother != nullptr && mMother->getBoundingBox().intersectsRect(hero)) {
        AgentCreater::playEffect("girlShout");
        mMother->setFlippedX(true);
        playMarkAbove(mMother);
        for (engine::Sprite* daughter : {mRedSister, mYellowSister}) {
            if (daughter != nullptr) {
                daughter->setFlippedX(false);
                playMarkAbove(daughter);
            }
        }
        setLossCause(lost::kMother);
        failScaleWorld();
        return;
    }
    if (mSwitchBtn != nullptr && !mSwitched) {
        mSwitchBtn->setVisible(hero.containsPoint(kMirror));
    }
}

void LevelSix::checkBalcony(float x, float y) {
    if (mCakeDropped || mCakeBtn == nullptr || mVelorine->getInSceneNum() != kBalconySection ||
        y <= kBalconyFloor) {
        return;
    }
    mCakeBtn->setVisible(x < kDropBefore);
}

void LevelSix::checkGuard(const engine::Rect& hero, float x) {
    if (mGuard == nullptr || mVelorine->getInSceneNum() != kBarracksBelowSection ||
        mVelorine->getIsSoldier()) {
        return;
    }
    const float gx = mGuard->getPositionX();
    const bool facingRight = mGuard->isFlippedX();
    bool seen = (facingRight && x > gx) || (!facingRight && x < gx);
    if (hero.intersectsRect(mGuard->getBoundingBox())) {
        mGuard->setFlippedX(!(x < gx));
        seen = true;
    }
    if (seen) {
        mGuard->stopAllActions();
        runLoop(mGuard, "soldier.walk");
        seenBy(mGuard, lost::kGuard);
    }
}

void LevelSix::update(float dt) {
    GameScene::update(dt);
    lightDoors();
    if (GameData::LevelOver || !mVelorine) {
        return;
    }
    Velorine& heroine = *mVelorine;
    const engine::Rect hero = heroine.getRect();
    const float x = heroine.getPostionX();
    const float y = heroine.getPostionY();

    checkBaker(hero, x);
    if (GameData::LevelOver) {
        return;
    }
    if (!mLeavingLeft && heroine.getInSceneNum() == kGroundFloorSection && x < kHouseLeftEdge) {
        mLeavingLeft = true;
        heroine.transfer(kHallSection, mWorld3, AgentCreater::getLayoutPoint("velorine.pos6.2"), 0,
                         [this] { transferCallback(); });
    }
    checkHall(hero, x);
    if (GameData::LevelOver) {
        return;
    }
    checkBalcony(x, y);
    checkGuard(hero, x);
}
