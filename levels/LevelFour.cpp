#include "levels/LevelFour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "actors/MotherIV.h"
#include "adventure/ItemTypes.h"
#include "bridge/PxAdHandler.h"
#include "engine/actions/Actions.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "levels/LevelSupport.h"
#include "state/GameData.h"

namespace {

// Seconds before the stepmother turns that her sign warns of it.
constexpr float kTurnWarning = 3.0f;

// Her sections: the kitchen's lower and upper floors, and the garden.
constexpr int kLowerSection = 1;
constexpr int kUpperSection = 2;
constexpr int kGardenSection = 3;

// The lower floor has no left end: walking off it leads into the garden.
constexpr float kLowerFloorRight = 1554.0f;
constexpr WalkRange kUpperFloor{202.0f, 1554.0f};

// Points above this line belong to the upper floor.
constexpr float kFloorLine = 504.0f;

// Halfway between where she stands on the lower floor (y 100) and the upper.
constexpr float kHalfWayUp = 300.0f;

// Into the garden at the left end of the kitchen, back in at the garden's right.
constexpr float kWayOut = 50.0f;
// The layout points she arrives at have to lie short of these lines, at 1550 or less in the garden
// and 50 or more in the kitchen, or update would send her straight back.
constexpr float kWayIn = 1550.0f;

// Standing on the stool; stepping beyond its top she hops down to the floor.
constexpr float kStoolTopY = 545.0f;
constexpr float kStoolLeft = 1292.0f;
constexpr float kStoolRight = 1365.0f;
// Each landing spot is 10 beyond its edge of the stool (1292 - 10 and 1365 + 10), so she comes
// down clear of it.
constexpr float kHopDownLeft = 1282.0f;
constexpr float kHopDownRight = 1375.0f;
constexpr float kUpperFloorY = 500.0f;

// With the candle gone from its shelf the far end is dark: carrying it, she is
// not seen there.
constexpr float kDarkFrom = 1350.0f;
constexpr float kDarkEdgeWidth = 4.0f;
constexpr std::uint8_t kDarkEdgeOpacity = 210;

// Where the magic happens and where she climbs into the coach.
const engine::Vec2 kMagicAt(800.0f, 340.0f);
const engine::Vec2 kCoachStep(862.0f, 265.0f);
constexpr float kCarriageScale = 0.9f;
constexpr float kDoorScale = 0.85f;

const char* const kSounds[] = {
    "sound/get_tool.wav", "sound/girl_shout1.mp3", "sound/magic.mp3",        "sound/horse_carriage.mp3",
    "sound/mouse.mp3",    "sound/buttonSound.wav", "sound/victorySound.wav", "sound/gameover.mp3",
};

// Opacity drops to 0 first so the node does not flash up opaque before the fade begins. Visibility
// is not touched, so a hidden node must be shown by the caller.
void fadeInFromClear(engine::Node* node, float duration) {
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(duration));
}

// Every way to lose the level, by the key of the line the fail board
// shows for it.
namespace lost {
constexpr const char* kSeen = "lose4.seen";     // the stepmother saw her
constexpr const char* kCaught = "lose4.caught"; // walked into the stepmother
} // namespace lost

} // namespace

LevelFour* LevelFour::create() {
    return initOrDrop(new LevelFour());
}

LevelFour::LevelFour() {
    setName("LevelFour");
    preloadSound();
    hearOnScreen("tipClick", [this](engine::EventCustom* e) { listenerFunc(e); });
}

// Also runs when create gives up after a failed init, so it must cope with a half-built level.
LevelFour::~LevelFour() {
    unscheduleUpdate();
    // The coach's rumble must not outlive the garden when she leaves mid-ride.
    if (mCarriageRolling) {
        // The sound id means something only while mCarriageRolling is set: radishCallback sets
        // both, and the end of the ride stops the sound and clears the flag.
        AgentCreater::stopEffect(mCarriageSoundId);
    }
    mItems.clear();
    GameData::resetLevelFour();
}

void LevelFour::preloadSound() {
    preloadSounds(kSounds);
}

bool LevelFour::init() {
    if (!GameScene::init()) {
        return false;
    }
    // The candle's button sits over the shadows, so it has a menu above them.
    auto* candleMenu = engine::Menu::create();
    candleMenu->setPosition(0, 0);
    mWorld->addChild(candleMenu, 5);

    mStoolPos = AgentCreater::getLayoutPoint("stool.event");
    mStoolBtn = addButton("stool.event.btn", mWorldMenu, [this] { stoolCallback(); });
    mCandlePos = AgentCreater::getLayoutPoint("candle.event");
    mCandleBtn = addButton("candle.event.btn", candleMenu, [this] { candleCallback(); });
    mEndPos = AgentCreater::getLayoutPoint("end.event");
    mEndBtn = addButton("end.event.btn", mWorld2Menu, [this] { endCallback(); });
    mRadishBtn = addButton("radishBtn", mWorld2Menu, [this] { radishCallback(); });

    scheduleUpdate();
    PxAdHandler::callAndroidFunction(kLevelStatus);
    return true;
}

// The garden is a second world with its own menu. It has to exist before initBkg, initItem and
// initRole hang anything in mWorld2.
void LevelFour::initWorld() {
    GameScene::initWorld();
    addHiddenWorld(mWorld2, mWorld2Menu, AgentCreater::getLayoutPoint(numbered("world2.pos%d", mLevel)));
}

// The shadow's soft edge hides where the dark really starts; one step short
// of it she is seen, so the line is drawn on the wall and floor.
void LevelFour::showDarkEdge() {
    const engine::Color3B c = AgentCreater::getLayoutColor3B("dark4.edge");
    const float height = mShadow1->getContentSize().height;
    auto* edge = engine::LayerColor::create(engine::Color4B(c.r, c.g, c.b, 255), kDarkEdgeWidth, height);
    if (edge == nullptr) {
        return;
    }
    edge->setName("dark.edge");
    edge->setPosition(kDarkFrom - kDarkEdgeWidth / 2, kUpperFloorY);
    mWorld->addChild(edge, 3);
    edge->setOpacity(0);
    edge->runAction(engine::FadeTo::create(1.0f, kDarkEdgeOpacity));
}

void LevelFour::initBkg() {
    GameScene::initBkg();
    mShadow1 = AgentCreater::getSprite("shadow1");
    if (mShadow1 != nullptr) {
        mWorld->addChild(mShadow1, 3);
    }
    mShadow2 = AgentCreater::getSprite("shadow2");
    if (mShadow2 != nullptr) {
        mWorld->addChild(mShadow2, 3);
    }
}

// Returns null if the picture is missing. With a null world the sprite comes back without a
// parent.
engine::Sprite* LevelFour::putSprite(const char* key, engine::Node* world) {
    engine::Sprite* sprite = AgentCreater::getSpriteByPlist(key);
    if (sprite != nullptr && world != nullptr) {
        world->addChild(sprite);
    }
    return sprite;
}

void LevelFour::initItem() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("level4/level4res.plist");
    // The arched doors and the fire are level one's pictures.
    frames->addSpriteFramesWithFile("level1/level1res.plist");

    for (int i = 1; i <= 4; ++i) {
        auto* fire = engine::Sprite::create();
        fire->setPosition(AgentCreater::getLayoutPoint(numbered("fire%d", i)));
        if (engine::Action* loop = loopOf("fire")) {
            fire->runAction(loop);
        }
        mWorld->addChild(fire);
    }

    addLayoutItem(22, 22, "", nullptr, mWorld, mWorldMenu);
    addLayoutItem(23, 23, "", nullptr, mWorld, mWorldMenu);
    addLayoutItem(24, 24, "", nullptr, mWorld, mWorldMenu);

    mPumpkin = makeItem(25, "", mWorld, mWorldMenu);

    addLayoutItem(3, 3, "", "doorAbove4", mWorld, mWorldMenu, kDoorScale);
    // The lower door is the same arch, told apart by its type.
    addLayoutItem(2, 3, "up", "doorBelow4", mWorld, mWorldMenu, kDoorScale);

    addLayoutItem(28, 28, "", nullptr, mWorld, mWorldMenu);

    mHole = makeItem(29, "", mWorld, mWorldMenu);

    addLayoutItem(27, 27, "", nullptr, mWorld2, mWorld2Menu);

    mCarriage = engine::Node::create();
    mCarriage->setPosition(0, 0);
    mCarriage->setCascadeOpacityEnabled(true);
    mWorld2->addChild(mCarriage);
    mCarriage->setVisible(false);
    if (engine::Sprite* body = AgentCreater::getSprite("carbody")) {
        mCarriage->addChild(body);
    }
    mWheel1 = putSprite("wheel1", mCarriage);
    mWheel2 = putSprite("wheel2", mCarriage);
    mHorse = engine::Sprite::create();
    mHorse->setPosition(AgentCreater::getLayoutPoint("horse.pos"));
    if (engine::Action* loop = loopOf("horse.idle")) {
        mHorse->runAction(loop);
    }
    mCarriage->addChild(mHorse);
    mCarriage->setScale(kCarriageScale);
}

void LevelFour::initRole() {
    addHeroine(numbered("velorine.pos%d.1", mLevel), 1, kLowerSection);
    mMotherIV = MotherIV::create(mActionManager);
    if (mMotherIV) {
        mMotherIV->addToDisplay(mWorld, 1);
        // Upstairs she sees all the floor ahead of her; from the stairs or
        // along the floor the sign tells which way she faces and when she
        // is about to turn.
        watchOffScreen(mMotherIV->getSkin(), [this] {
            if (!mMotherIV || !mVelorine) {
                return WatchMarkers::Cue{};
            }
            const bool facingRight = mMotherIV->getDir() == 1;
            return WatchMarkers::lookout(facingRight == (mVelorine->getPostionX() > mMotherIV->getPostionX()),
                                         mMotherIV->secondsToTurn() < kTurnWarning);
        });
    } else {
        engine::log("Level four: the stepmother could not be made");
    }
    // The way up lies a screen and more beyond the table: on the lower floor
    // a sign at the edge shows the door to the stairs while it is out of view.
    if (Item* up = getItem(2)) {
        watchOffScreen(up->getSprite(), [this] {
            // Judged by where she stands, not her section: coming up the
            // stairs she is upstairs a moment before her section says so.
            if (!mVelorine || mVelorine->getInSceneNum() != kLowerSection ||
                mVelorine->getPostionY() > kHalfWayUp) {
                return WatchMarkers::Cue{};
            }
            return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, false, "cue.stairs"};
        });
    }
    // And upstairs, from the pot and the cheese, the door back down.
    if (Item* down = getItem(3)) {
        watchOffScreen(down->getSprite(), [this] {
            if (!mVelorine || mVelorine->getInSceneNum() != kUpperSection ||
                mVelorine->getPostionY() < kHalfWayUp) {
                return WatchMarkers::Cue{};
            }
            return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, false, "cue.stairsDown"};
        });
    }
    mSpiritSprite = engine::Sprite::create();
    mSpiritSprite->setPosition(AgentCreater::getLayoutPoint("spirit.pos"));
    if (engine::Action* loop = loopOf("spirit")) {
        mSpiritSprite->runAction(loop);
    }
    mWorld2->addChild(mSpiritSprite);
}

int LevelFour::checkInSceneNum(const engine::Vec2& p) {
    if (mVelorine && mVelorine->getInSceneNum() == kGardenSection) {
        return 3;
    }
    return p.y > kFloorLine ? kUpperSection : kLowerSection;
}

float LevelFour::limitVelorinePosX(float dx) {
    if (!mVelorine) {
        return 0.0f;
    }
    const float x = mVelorine->getPostionX() + dx;
    bool allowed = false;
    switch (mVelorine->getInSceneNum()) {
    case kLowerSection:
        allowed = x <= kLowerFloorRight;
        break;
    case kUpperSection:
        allowed = kUpperFloor.contains(x);
        break;
    case kGardenSection:
        allowed = true;
        break;
    default:
        break;
    }
    return stepOrStop(allowed, dx);
}

void LevelFour::onEnterTransitionDidFinish() {
    if (mHole) {
        mHole->resumeListener();
    }
    GameScene::onEnterTransitionDidFinish();
}

void LevelFour::listenerFunc(engine::EventCustom* event) {
    if (GameData::LevelOver) {
        return;
    }
    switch (payload(event, -1)) {
    case itemtype::kDoorSquare:
        if (mVelorine) {
            mVelorine->transfer(kUpperSection, AgentCreater::getLayoutPoint("velorine.pos4.4"));
        }
        break;
    case itemtype::kDoorArch:
        if (mVelorine) {
            mVelorine->transfer(kLowerSection, AgentCreater::getLayoutPoint("velorine.pos4.3"));
        }
        break;
    case itemtype::kCheese:
        removeItem(itemtype::kCheese);
        GameData::setHaveCheese(true);
        break;
    case itemtype::kStool:
        removeItem(itemtype::kStool);
        GameData::setHaveStool(true);
        break;
    case itemtype::kPot:
        if (Item* pot = getItem(24)) {
            hideOrComeOut(*pot);
        }
        break;
    case itemtype::kPumpkin:
        mTakenPumpkin = std::move(mPumpkin);
        GameData::setHavePumpkin(true);
        break;
    case itemtype::kMouse:
        removeItem(itemtype::kMouse);
        GameData::setHaveMouse(true);
        break;
    case itemtype::kRadish:
        removeItem(itemtype::kRadish);
        GameData::setHaveRadish(true);
        break;
    case itemtype::kCandle:
        if (mShadow1 != nullptr) {
            mShadow1->setVisible(true);
            fadeInFromClear(mShadow1, 1.0f);
            showDarkEdge();
        }
        GameData::setHaveCandle(true);
        removeItem(itemtype::kCandle);
        break;
    case itemtype::kHole: {
        putSprite("cheese2", mWorld);
        // Out of the hole comes the mouse.
        if (Item* mouse = addLayoutItem(26, 26, "", nullptr, mWorld, mWorldMenu)) {
            mouse->setOpacity(0);
            mouse->runAction(engine::FadeIn::create(1.0f));
        }
        AgentCreater::playEffect("mouseSound");
        break;
    }
    default:
        break;
    }
}

// The button hides even when the press does nothing; update shows it again while she still stands
// at the stool's point.
void LevelFour::stoolCallback() {
    AgentCreater::playEffect("buttonSound");
    if (mStoolBtn != nullptr) {
        mStoolBtn->setVisible(false);
    }
    if (GameData::LevelOver || !mVelorine || (!mStoolUsed && !GameData::getHaveStool())) {
        return;
    }
    // Once set down the stool stays, so she can climb it again after
    // hopping off too early.
    if (!mStoolUsed) {
        // 23 is the stool's item type, and it is spent only on the first climb.
        post("useProp", 23);
        mStoolUsed = true;
        putSprite("stool2", mWorld);
    }
    // She stops where she is and climbs onto the stool.
    mVelorine->idle();
    // This point's height must be within half a unit of kStoolTopY, or onStool would not recognise
    // her up there.
    const engine::Vec2 top = AgentCreater::getLayoutPoint("velorine.up4.1");
    const float x = mVelorine->getPostionX();
    // Within 5 units of the top she keeps her present facing, so a tiny offset does not turn her
    // round.
    if (x > top.x + 5) {
        mVelorine->setDir(-1);
    } else if (x < top.x - 5) {
        mVelorine->setDir(1);
    }
    // The script state holds off update's stool button, and stepOffStool as well, which acts only
    // on a walking heroine. The last action gives control back.
    mVelorine->setState(Velorine::kStateScript);
    mVelorine->runAction(
        engine::Sequence::create(engine::JumpTo::create(0.5f, top, 10, 1), engine::CallFunc::create([this] {
                                     if (mVelorine) {
                                         mVelorine->setState(Velorine::kStateIdle);
                                     }
                                 })));
}

bool LevelFour::onStool() const {
    return mVelorine && std::fabs(mVelorine->getPostionY() - kStoolTopY) < 0.5f;
}

// Needs a heroine; update checks for her before calling. Walking right to x = 1366 passes the edge
// at 1365, so she hops to (1375, 500), and at that height onStool is false again.
void LevelFour::stepOffStool() {
    Velorine& heroine = *mVelorine;
    const float x = heroine.getPostionX();
    const bool onStool = this->onStool();
    if (!onStool || (x >= kStoolLeft && x <= kStoolRight) || heroine.getState() != Velorine::kStateWalk) {
        return;
    }
    // The walk is ended before the jump so that the two do not both move her.
    heroine.setIsMoving(false);
    heroine.setState(Velorine::kStateScript);
    const engine::Vec2 landing(heroine.getDir() == 1 ? kHopDownRight : kHopDownLeft, kUpperFloorY);
    heroine.runAction(engine::Sequence::create(engine::JumpTo::create(0.5f, landing, 5, 1),
                                               engine::CallFunc::create([this] {
                                                   if (mVelorine) {
                                                       mVelorine->idle();
                                                   }
                                               })));
}

// Works once: mCandleUsed blocks a second press here and stops update from showing the button
// again.
void LevelFour::candleCallback() {
    AgentCreater::playEffect("buttonSound");
    if (mCandleBtn != nullptr) {
        mCandleBtn->setVisible(false);
    }
    if (!GameData::getHaveCandle() || GameData::LevelOver || mCandleUsed) {
        return;
    }
    post("useProp", 28);
    putSprite("candle2", mWorld);
    if (mShadow2 != nullptr) {
        // Fading alone would leave the shadow visible as far as isVisible is concerned. The Hide
        // after one second is what opens the mouse hole to update's touch test.
        mShadow2->runAction(engine::Sequence::create(engine::FadeOut::create(1.0f), engine::Hide::create()));
    }
    mCandleUsed = true;
}

void LevelFour::endCallback() {
    AgentCreater::playEffect("buttonSound");
    // The horse is fed from the carriage, so the radish must be in hand
    // before she boards it.
    if (GameData::getHavePumpkin() && GameData::getHaveMouse() && GameData::getHaveRadish() &&
        !GameData::LevelOver && !mEndDone && mVelorine) {
        post("useProp", 25);
        post("useProp", 26);
        // Set before any animation starts, so a second press cannot begin the ending twice and
        // update stops offering the button.
        mEndDone = true;
        mVelorine->idle();
        mVelorine->setState(Velorine::kStateTransfer);
        if (engine::Sprite* mouse = putSprite("mouse2", mWorld2)) {
            mouse->setOpacity(0);
            mouse->runAction(
                engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(0.3f),
                                         engine::FadeOut::create(0.5f), engine::RemoveSelf::create(true)));
        }
        // The magic starts once the pumpkin is fully shown, after 0.5 s, and the pumpkin fades
        // away under it. If its picture is missing, magic is called directly so the ending still
        // goes on.
        if (engine::Sprite* pumpkin = putSprite("pumpkin2", mWorld2)) {
            pumpkin->setOpacity(0);
            pumpkin->runAction(engine::Sequence::create(
                engine::FadeIn::create(0.5f), engine::CallFunc::create([this] { magic(); }),
                engine::FadeOut::create(0.5f), engine::RemoveSelf::create(true)));
        } else {
            magic();
        }
    }
    if (mEndBtn != nullptr) {
        mEndBtn->setVisible(false);
    }
}

void LevelFour::magic() {
    AgentCreater::playEffect("magicSound");
    // The effect's completion callback is what brings in the coach.
    playEffect("effect1", kMagicAt, mWorld2, [this] { effectCallback(); });
}

void LevelFour::effectCallback() {
    if (mCarriage == nullptr) {
        return;
    }
    mCarriage->setVisible(true);
    mCarriage->setOpacity(0);
    showCarriage();
    // Once the coach stands there she climbs in.
    mCarriage->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5f), engine::CallFunc::create([this] {
            if (!mVelorine) {
                return;
            }
            mVelorine->setDir(1);
            mVelorine->runAction(engine::Sequence::create(
                engine::MoveTo::create(1.0f, kCoachStep), engine::FadeOut::create(0.5f),
                engine::CallFunc::create([this] { riseCallback(); })));
        })));
}

// The horse stands left of the coach, off screen from where the magic is
// done: the garden glides until the two are in view together.
void LevelFour::showCarriage() {
    float left = 0.0f;
    float right = 0.0f;
    bool any = false;
    for (engine::Node* part : mCarriage->getChildren()) {
        const engine::Rect box = part->getBoundingBox();
        left = any ? std::min(left, box.getMinX()) : box.getMinX();
        right = any ? std::max(right, box.getMaxX()) : box.getMaxX();
        any = true;
    }
    if (!any || mWorld2 == nullptr || mBkgSize.width <= 0) {
        return;
    }
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    const float middle = (left + right) / 2 * mCarriage->getScaleX() + mCarriage->getPositionX();
    const float x = std::clamp(winWidth / 2 - middle, winWidth - mBkgSize.width, 0.0f);
    mWorld2->runAction(engine::MoveTo::create(0.5f, engine::Vec2(x, mWorld2->getPositionY())));
}

void LevelFour::riseCallback() {
    if (mRadishBtn != nullptr) {
        mRadishBtn->setVisible(true);
    }
}

// Needs the radish, and ignores presses during the ride so that the looping rumble and the
// movement start only once.
void LevelFour::radishCallback() {
    AgentCreater::playEffect("buttonSound");
    if (!GameData::getHaveRadish() || GameData::LevelOver || mCarriageRolling) {
        return;
    }
    mCarriageSoundId = AgentCreater::playEffect("carriageSound", true);
    mCarriageRolling = true;
    post("useProp", 27);
    if (mRadishBtn != nullptr) {
        mRadishBtn->setVisible(false);
    }
    for (engine::Sprite* wheel : {mWheel1, mWheel2}) {
        if (wheel != nullptr) {
            wheel->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, -360.0f)));
        }
    }
    if (mHorse != nullptr) {
        // The idle loop has to end first, or two animations would be changing the horse's picture
        // at once.
        mHorse->stopAllActions();
        if (engine::Action* loop = loopOf("horse")) {
            mHorse->runAction(loop);
        }
    }
    if (mCarriage == nullptr) {
        return;
    }
    // 1000 units to the left in 8 s, or 125 a second.
    mCarriage->runAction(engine::Sequence::create(engine::MoveBy::create(8.0f, engine::Vec2(-1000.0f, 0.0f)),
                                                  engine::CallFunc::create([this] {
                                                      // If the level has ended meanwhile, the ride neither
                                                      // counts as a win nor clears mCarriageRolling, which
                                                      // leaves the rumble for the destructor to stop.
                                                      if (GameData::LevelOver) {
                                                          return;
                                                      }
                                                      AgentCreater::stopEffect(mCarriageSoundId);
                                                      mCarriageRolling = false;
                                                      // Set before success so that update and the button
                                                      // handlers are already shut off when it runs.
                                                      GameData::LevelOver = true;
                                                      success();
                                                  })));
}

void LevelFour::transferCallback() {
    // The garden is shown from afar once, on the first arrival there.
    if (mFirstInWorld2 && heroWorld() == mWorld2) {
        scaleWorld();
    }
    // Shared by both directions, so both latches are released and either way can be taken again.
    mGoingOut = false;
    mGoingIn = false;
}

void LevelFour::watchUpperFloor(const engine::Rect& hero) {
    if (!mMotherIV || !mVelorine->isVisible()) {
        return;
    }
    MotherIV& mother = *mMotherIV;
    const float x = mVelorine->getPostionX();
    const float mx = mother.getPostionX();
    // She starts out drawn facing left before her first turn, so only 1 means right.
    bool seen = false;
    if (mother.getDir() == 1) {
        const bool inTheDark = GameData::getHaveCandle() && x >= kDarkFrom;
        seen = x > mx && !inTheDark;
    } else {
        seen = mx > x;
    }
    const engine::Rect box = mother.getRect();
    const bool caught = hero.intersectsRect(box);
    if (caught) {
        mother.setDir(x < mx ? -1 : 1);
    }
    if ((seen || caught) && !GameData::LevelOver) {
        AgentCreater::playEffect("girlShout");
        mother.stop();
        playMarkAbove(mother.getRect(), mWorld);
        setLossCause(caught ? lost::kCaught : lost::kSeen);
        failScaleWorld();
    }
}

// The pumpkin and the hole are not in the item map, so their proximity is
// ours to test.
void LevelFour::nearPumpkinAndHole(const engine::Rect& hero) {
    // The pumpkin can still be found in the dark, or taking the candle
    // first would leave it behind for good.
    if (mPumpkin && mPumpkin->isParentVisible()) {
        touchTest(*mPumpkin, hero);
    }
    if (mHole && mHole->isParentVisible() && (mShadow2 == nullptr || !mShadow2->isVisible())) {
        touchTest(*mHole, hero);
    }
}

void LevelFour::update(float dt) {
    GameScene::update(dt);
    mTakenPumpkin.reset();
    if (GameData::LevelOver || !mVelorine) {
        return;
    }
    Velorine& heroine = *mVelorine;
    const engine::Rect hero = heroine.getRect();
    const int section = heroine.getInSceneNum();

    if (section == kUpperSection) {
        watchUpperFloor(hero);
        if (GameData::LevelOver) {
            return;
        }
        if (mStoolBtn != nullptr && heroine.getState() != Velorine::kStateScript) {
            mStoolBtn->setVisible(hero.containsPoint(mStoolPos) && !onStool());
        }
        stepOffStool();
    } else if (section == kLowerSection) {
        if (!mCandleUsed && mCandleBtn != nullptr) {
            mCandleBtn->setVisible(hero.containsPoint(mCandlePos));
        }
        if (!mGoingOut && heroine.getPostionX() < kWayOut) {
            mGoingOut = true;
            heroine.transfer(kGardenSection, mWorld2, AgentCreater::getLayoutPoint("velorine.pos4.2"),
                             heroine.getDir(), [this] { transferCallback(); });
        }
    }

    nearPumpkinAndHole(hero);

    if (heroine.getInSceneNum() == kGardenSection) {
        if (!mEndDone && mEndBtn != nullptr) {
            mEndBtn->setVisible(hero.containsPoint(mEndPos));
        }
        if (!mGoingIn && heroine.getPostionX() > kWayIn) {
            mGoingIn = true;
            heroine.transfer(kLowerSection, mWorld, AgentCreater::getLayoutPoint("velorine.pos4.1"),
                             heroine.getDir(), [this] { transferCallback(); });
        }
    }
}
