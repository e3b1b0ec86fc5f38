/*
 * Runs a level where the heroine gets past a watching sister in a meadow, crosses a mill's floors
 * on two hoisted packages and wins by taking the shoes. Taps and bucket moves arrive as custom
 * events in listenerFunc, which starts transfers, climbs, hoists or the chick's chase as action
 * sequences. Those sequences, and the height tests in update, set the package flags that
 * limitVelorinePosX reads to allow or stop a step. update also runs the losing checks by section:
 * the sister in the meadow, the packages elsewhere. mSister can vanish halfway through, so code
 * using it tests it first.
 */
#include "levels/LevelThree.h"

#include <functional>
#include <string>
#include <utility>

#include "actors/Chick.h"
#include "actors/ThirdSister.h"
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
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "levels/LevelSupport.h"
#include "state/GameData.h"

namespace {

// Where she stands: the meadow and the hayloft outside, the mill's three
// floors inside.
constexpr int kMeadowSection = 1;
constexpr int kHayloftSection = 2;
constexpr int kTopFloorSection = 3;
constexpr int kMiddleFloorSection = 4;
constexpr int kBottomFloorSection = 5;

// The keys the ladders past the first are re-typed with, by their layout
// place ("ladder3.2" ... "ladder3.4").
enum Key {
    // These ladders share one item type, so each needs a key of its own: climbLadder compares the
    // tapped key with its table to find which floors to join.
    kLadder2 = 47,
    kLadder3 = 48,
    kLadder4 = 49,
};

// A name added here needs its own branch in listenerFunc, which treats a name it does not match as
// a tap on an item.
const char* const kListened[] = {"tipClick", "chickMove", "putBucket", "takeBucket"};

const char* const kSounds[] = {
    "sound/open_door.mp3",         "sound/unlock_fail.mp3",       "sound/get_tool.wav",
    "sound/girl_shout1.mp3",       "sound/chicken.mp3",           "sound/birds_sing_2s.mp3",
    "sound/machine1_rotation.mp3", "sound/machine2_rotation.mp3", "sound/buttonSound.wav",
    "sound/victorySound.wav",      "sound/gameover.mp3",
};

// schedule, unschedule and isScheduled meet on this key, so all of them must use the same string.
constexpr const char* kBirdSingKey = "birdSing";

// Walking ranges: whole floors, and the gaps the packages hang in.
constexpr float kLoftEnd = 196.0f;
struct Span {
    float lo;
    float hi;
    // Both ends are left out, so she may stand right at the edge of a gap: with kGap1, x 366 is
    // still floor and x 367 is over the gap.
    bool holds(float x) const { return x > lo && x < hi; }
};
constexpr Span kTopFloor{165.0f, 1464.0f};
constexpr Span kMiddleFloor{165.0f, 1502.0f};
constexpr Span kBottomFloor{211.0f, 1420.0f};
constexpr Span kGap1{366.0f, 660.0f};
constexpr Span kGap2{944.0f, 1255.0f};
constexpr Span kBottomSpan1{384.0f, 657.0f};
constexpr Span kBottomSpan2{968.0f, 1243.0f};

// Off the floor, or over a gap whose package does not bridge it.
bool blocked(float x, const Span& floor, const Span& gap1, bool bridged1, const Span& gap2, bool bridged2) {
    // On the top floor with the first package not raised, x 500 lies inside 366 to 660 and is
    // blocked; once it is raised the same x passes. The floor's own ends stay walkable, since only
    // x below lo or above hi is off it.
    return x < floor.lo || x > floor.hi || (gap1.holds(x) && !bridged1) || (gap2.holds(x) && !bridged2);
}

// The chase: the chick runs off, the sister hops down and runs after it,
// brings it back and walks to her stump.
const engine::Vec2 kChickStop(750, 173);
const engine::Vec2 kChickFar(1380, 173);
const engine::Vec2 kSisterHop(710, 175);
const engine::Vec2 kSisterFar(1320, 175);
const engine::Vec2 kSisterBack(345, 175);
const engine::Vec2 kSisterStump(680, 173);
// At rest on the path the chick is drawn in front of her, so standing on it
// never hides what its hand bubble is for.
constexpr int kChickFront = 3;

// Seconds for one full turn: the RotateBy in initItem covers 360 degrees in this time.
constexpr float kWindmillTurn = 8.0f;

// Her run after the chick, and how long before she turns back at the fence
// her sign warns.
constexpr float kChaseTime = 12.0f;
// Out of a run of 12 seconds this is the last quarter. The sister covers 610 units, from x 710 to
// 1320, so the warning starts once she is past about x 1167.
constexpr float kTurnWarning = 3.0f;

// Every way to lose the level, by the key of the line the fail board
// shows for it.
namespace lost {
constexpr const char* kSister = "lose3.sister";   // the sister saw her
constexpr const char* kPackage = "lose3.package"; // a package came down on her
constexpr const char* kShutIn = "lose3.shutin";   // both packages down around her
constexpr const char* kTouch = "lose3.touch";     // she walked into the sister
} // namespace lost

} // namespace

LevelThree* LevelThree::create() {
    return initOrDrop(new LevelThree());
}

LevelThree::LevelThree() {
    setName("LevelThree");
    // A virtual call from a constructor reaches this class's version, not one of a class derived
    // from it.
    preloadSound();
    hearOnScreen(kListened, [this](engine::EventCustom* e) { listenerFunc(e); });
}

// The looping flags tell whether an effect id still belongs to a running loop. chickMove and
// playMachine set them and the ends of the sequences clear them, so leaving halfway through a
// sequence finds them still set here.
LevelThree::~LevelThree() {
    unscheduleUpdate();
    unschedule(kBirdSingKey);
    // Loops left running would go on into the next scene.
    if (mChickLooping) {
        AgentCreater::stopEffect(mChickEffectId);
    }
    if (mMachine1Looping) {
        AgentCreater::stopEffect(mMachine1EffectId);
    }
    if (mMachine2Looping) {
        AgentCreater::stopEffect(mMachine2EffectId);
    }
    mItems.clear();
    GameData::resetLevelThree();
}

bool LevelThree::init() {
    if (!GameScene::init()) {
        return false;
    }
    scheduleUpdate();
    // Reported only once the base init has succeeded, so a scene that failed to set up announces
    // nothing.
    PxAdHandler::callAndroidFunction(kLevelStatus);
    return true;
}

void LevelThree::preloadSound() {
    preloadSounds(kSounds);
}

void LevelThree::initWorld() {
    GameScene::initWorld();
    // initItem puts ladders, poles and packages into mWorld2 and its menu, so both must exist
    // before it runs.
    addHiddenWorld(mWorld2, mWorld2Menu, AgentCreater::getLayoutPoint("worldpos3.2"));
    setBackdropOf(mWorld2, "backdrop3.2");
}

void LevelThree::initItem() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("level3/level3res.plist");

    addLayoutItem(14, 14, "", nullptr, mWorld, mWorldMenu);

    if (engine::Sprite* windmill = AgentCreater::getSprite("windmill3")) {
        windmill->runAction(engine::RepeatForever::create(engine::RotateBy::create(kWindmillTurn, 360.0f)));
        mWorld->addChild(windmill);
    }
    if (engine::Sprite* fence = AgentCreater::getSpriteByPlist("fence3")) {
        mWorld->addChild(fence, 1);
    }

    addLayoutItem(5, 5, "", "keydoor3", mWorld, mWorldMenu);
    addLayoutItem(15, 15, "", nullptr, mWorld, mWorldMenu);
    addLayoutItem(itemtype::kLadder, itemtype::kLadder, "", "ladder3.1", mWorld, mWorldMenu, 1.7f);
    if (Item* bird = addLayoutItem(20, 20, "", nullptr, mWorld, mWorldMenu)) {
        if (engine::Animation* idle = AgentCreater::getAnimationByPlist("bird.idle")) {
            bird->runAction(engine::RepeatForever::create(engine::Animate::create(idle)));
        }
    }
    addLayoutItem(kLadder2, itemtype::kLadder, "", "ladder3.2", mWorld2, mWorld2Menu, 1.25f);
    addLayoutItem(kLadder3, itemtype::kLadder, "", "ladder3.3", mWorld2, mWorld2Menu, 1.25f);
    addLayoutItem(kLadder4, itemtype::kLadder, "", "ladder3.4", mWorld2, mWorld2Menu, 1.25f);
    addLayoutItem(2, 2, "down", "door.in3", mWorld2, mWorld2Menu);
    addLayoutItem(17, 17, "", nullptr, mWorld2, mWorld2Menu);
    addLayoutItem(16, 16, "", nullptr, mWorld2, mWorld2Menu);

    for (auto [slot, key] : {std::pair{&mPackage1, "package3.1"}, std::pair{&mPackage2, "package3.2"}}) {
        *slot = AgentCreater::getSprite(key);
        // A missing picture leaves the member null. The hoisting code, checkPackages and update
        // each test for that, so the level goes on without the package.
        if (*slot == nullptr) {
            engine::log("Level three: no package picture (%s)", key);
            continue;
        }
        (*slot)->setActionManager(mActionManager);
        mWorld2->addChild(*slot);
    }

    addLayoutItem(18, 18, "", nullptr, mWorld2, mWorld2Menu);
    addLayoutItem(19, 19, "", nullptr, mWorld2, mWorld2Menu);
    addGoneHint();
}

void LevelThree::addGoneHint() {
    mGoneHint = AgentCreater::getSpriteByPlist("gone3.board");
    if (mGoneHint == nullptr) {
        return;
    }
    mGoneHint->setName("gone3");
    mGoneHint->setPosition(AgentCreater::getLayoutPoint("gone3"));
    mGoneHint->setScale(0.5f);
    mGoneHint->setOpacity(0);
    // The words are a child of the board. Without cascading they would not follow its opacity and
    // would show while the board itself is still transparent.
    mGoneHint->setCascadeOpacityEnabled(true);
    mGoneHint->setActionManager(mActionManager);
    mWorld->addChild(mGoneHint, 3);
    const bool english = GameData::IsEnglish;
    if (engine::Label* label = AgentCreater::getLabel(english ? "tips.word" : "tips.word.cn")) {
        label->setPosition(126, 120);
        label->setString(AgentCreater::getLayoutString(english ? "gone3.word" : "gone3.word.cn"));
        mGoneHint->addChild(label);
    }
}

// The orange sent the sister away while she was in the mill: the first time
// she is back outside, a board says the meadow is no longer watched, rather
// than the sister having simply vanished.
void LevelThree::showGoneHint() {
    if (mGoneHintShown || mGoneHint == nullptr) {
        return;
    }
    // update calls this in each frame she spends in the meadow after the orange is taken, so the
    // flag must be set on the first pass or the sequence would be started over and over. The
    // sequence lasts 5.3 seconds in all: 0.5 waiting, 0.3 fading in, 4 showing and 0.5 fading out.
    mGoneHintShown = true;
    mGoneHint->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeIn::create(0.3f),
                                                  engine::DelayTime::create(4.0f), engine::FadeOut::create(0.5f)));
}

void LevelThree::initRole() {
    addHeroine("velorine.pos3.1", 1, kMeadowSection);
    mChick = Chick::create(mActionManager, 1);
    if (mChick) {
        mChick->addToDisplay(mWorld, mWorldMenu);
        mChick->setZOrder(kChickFront);
    } else {
        engine::log("Level three: the chick could not be made");
    }
    mSister = ThirdSister::create(mActionManager, -1);
    if (mSister) {
        mSister->addToDisplay(mWorld, 0);
        // Out in the meadow she sees all the way she faces, even from out of
        // view.
        watchOffScreen(mSister->getSkin(), [this] {
            // The sister can be gone by the time this runs, since takeOrange resets mSister.
            if (!mSister || !mVelorine || mVelorine->getInSceneNum() != kMeadowSection) {
                return WatchMarkers::Cue{};
            }
            const bool looksLeft = mSister->getDir() == 1;
            // Direction 1 is left. With the heroine at x 300 and the sister at 680, a sister
            // looking left faces her (true equals true) and one looking right does not.
            const bool facesHer = looksLeft == (mVelorine->getPostionX() < mSister->getPostionX());
            // Walking into her loses: a walk that will reach her is warned of
            // while she can still be stopped by a tap behind her.
            if (walksIntoSister()) {
                return WatchMarkers::Cue{facesHer ? WatchMarkers::Doing::kWatching : WatchMarkers::Doing::kBusy,
                                         true, "cue.inway", -1.0f, "cue.inway"};
            }
            if (mChickLet) {
                return WatchMarkers::Cue{WatchMarkers::Doing::kComing, true, "cue.chasesoon"};
            }
            if (mChasing) {
                // The share of the run still ahead, from 1 where she landed at x 710 down to 0 at
                // x 1320. At x 1200 it is 120 / 610, about 0.2, which leaves some 2.4 seconds;
                // that is under kTurnWarning, so the sign says she turns soon.
                const float left = (kSisterFar.x - mSister->getPostionX()) / (kSisterFar.x - kSisterHop.x);
                const bool turnsSoon = left * kChaseTime < kTurnWarning;
                return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, turnsSoon,
                                         turnsSoon ? "cue.turnsoon" : "cue.away", left};
            }
            return WatchMarkers::lookout(facesHer);
        });
        // Nor may they cover the mill's door or its button, where she goes in.
        keepSignsClearOf([this]() -> const engine::Node* {
            // Looked up on each call rather than captured, so a door that is not there gives null
            // instead of a stale pointer.
            Item* door = getItem(itemtype::kDoorWood);
            return door != nullptr ? door->getSprite() : nullptr;
        });
        keepSignsClearOf([this]() -> const engine::Node* {
            Item* door = getItem(itemtype::kDoorWood);
            return door != nullptr ? door->getButton() : nullptr;
        });
        addGaze();
    } else {
        engine::log("Level three: the sister could not be made");
    }
}

const engine::Node* LevelThree::getGaze() const {
    return mGaze;
}

void LevelThree::addGaze() {
    mGaze = AgentCreater::getLabel("gaze3.left");
    if (mGaze == nullptr) {
        return;
    }
    // Hidden until showGaze, run from update, finds the sister and the heroine both in the meadow.
    mGaze->setVisible(false);
    mWorld->addChild(mGaze, 3);
}

void LevelThree::showGaze() {
    if (mGaze == nullptr) {
        return;
    }
    engine::Sprite* skin = mSister ? mSister->getSkin() : nullptr;
    if (skin == nullptr || !mVelorine || mVelorine->getInSceneNum() != kMeadowSection || !skin->isVisible()) {
        mGaze->setVisible(false);
        return;
    }
    // Her face is a small profile under a wide hat: marks beside it, at her
    // eyes, show which way she looks, red while that is towards the heroine.
    const bool looksLeft = mSister->getDir() == 1;
    const bool towardsHer = looksLeft == (mVelorine->getPostionX() < mSister->getPostionX());
    const engine::Rect box = skin->getBoundingBox();
    const float gap = AgentCreater::getLayoutValue("gaze3.gap");
    const std::string key = looksLeft ? "gaze3.left" : "gaze3.right";
    mGaze->setString(AgentCreater::getLayoutString(key));
    mGaze->setColor(AgentCreater::getLayoutColor3B(towardsHer ? "gaze3" : "gaze3.away"));
    // The marks are anchored on the side next to her face, so a longer text grows away from her
    // and does not run over the picture.
    mGaze->setAnchorPoint(engine::Vec2(looksLeft ? 1.0f : 0.0f, 0.5f));
    // gaze3.below is a share of the picture's height counted from its top: a value of 0.25 on a
    // picture 200 high would put the marks 50 below the top edge.
    mGaze->setPosition(looksLeft ? box.getMinX() - gap : box.getMaxX() + gap,
                       box.getMaxY() - AgentCreater::getLayoutValue("gaze3.below") * box.size.height);
    mGaze->setVisible(true);
}

bool LevelThree::walksIntoSister() const {
    if (!mSister || !mVelorine || !mVelorine->getIsMoving() || mVelorine->getInSceneNum() != kMeadowSection) {
        return false;
    }
    // Her box meets the sister's once she is within half her width of it.
    const engine::Rect her = mSister->getRect();
    const float half = mVelorine->getRect().size.width / 2.0f;
    const float x = mVelorine->getPostionX();
    const float to = mVelorine->getDesPosX();
    // Judged by where the walk ends, not by where she is now. With the sister's box starting at x
    // 650, a half width of 40 and a walk from 500 to 620, 620 + 40 reaches 650 and the answer is
    // true; a walk ending at 600 stays clear. When her x is already within the box neither side
    // applies and the answer is false.
    return x < her.getMinX() ? to + half >= her.getMinX() : x > her.getMaxX() && to - half <= her.getMaxX();
}

// Tests where the step would land, so she stops before an edge instead of after it. A package
// opens its gap differently on each floor: on the top floor once it is up and staying there, on
// the middle floor once it is fully down, on the bottom floor while it is high enough. Sections
// without a case, such as the meadow, set no limit here.
float LevelThree::limitVelorinePosX(float dx) {
    if (!mVelorine) {
        return 0.0f;
    }
    const float nx = mVelorine->getPostionX() + dx;
    bool stop = false;
    switch (mVelorine->getInSceneNum()) {
    case kHayloftSection:
        stop = nx > kLoftEnd;
        break;
    case kTopFloorSection:
        stop = blocked(nx, kTopFloor, kGap1, mPackage1Raised, kGap2, mPackage2Raised);
        break;
    case kMiddleFloorSection:
        stop = blocked(nx, kMiddleFloor, kGap1, mPackage1Lowered, kGap2, mPackage2Lowered);
        break;
    case kBottomFloorSection:
        stop = blocked(nx, kBottomFloor, kBottomSpan1, mPackage1High, kBottomSpan2, mPackage2High);
        break;
    default:
        break;
    }
    return stepOrStop(!stop, dx);
}

void LevelThree::birdSing(float) {
    AgentCreater::playEffect("birdSing");
}

void LevelThree::scheduleBirdSing() {
    schedule([this](float dt) { birdSing(dt); }, kBirdSingInterval, kBirdSingKey);
}

bool LevelThree::isBirdSinging() const {
    return isScheduled(kBirdSingKey);
}

void LevelThree::scaleCallback() {
    GameScene::scaleCallback();
    // Still set: the zoom that ended was the opening one outside.
    if (mFirstInWorld2) {
        AgentCreater::playEffect("birdSing");
        scheduleBirdSing();
    }
}

// Gathers one package with its flags and its sound, so that the same hoisting code serves both.
// Pole 18 gives the first package and any other number the second.
LevelThree::Hoist LevelThree::hoist(int pole) {
    if (pole == 18) {
        return {mPackage1,         mPackage1Raised,  mPackage1Lowered,
                mMachine1EffectId, mMachine1Looping, "machine1Sound"};
    }
    return {mPackage2,         mPackage2Raised,  mPackage2Lowered,
            mMachine2EffectId, mMachine2Looping, "machine2Sound"};
}

void LevelThree::playMachine(Hoist& h, bool loop) {
    // The old effect goes first: the next line overwrites its id, and a loop whose id is lost
    // could no longer be stopped.
    stopMachine(h);
    h.effectId = AgentCreater::playEffect(h.soundKey, loop);
    h.effectLooping = loop;
}

void LevelThree::stopMachine(Hoist& h) {
    AgentCreater::stopEffect(h.effectId);
    h.effectLooping = false;
}

// Up at the hoisting speed; then either it stays up (the bucket hangs on
// its pole) or it is let down again after a pause.
void LevelThree::hoistUp(int pole, bool thenLetDown) {
    Hoist h = hoist(pole);
    if (h.package == nullptr) {
        return;
    }
    // The middle floor loses its bridge as soon as the package starts to rise, while raised is set
    // only on arrival, so she cannot step onto it in between.
    h.lowered = false;
    // Drops whatever the package was doing, including a let-down still waiting out its delay, so
    // that two moves do not pull at it together.
    h.package->stopAllActions();
    playMachine(h, false);
    const engine::Vec2 up(h.package->getPositionX(), kPackageUpY);
    // Only the distance left counts, so the speed is the same from any height: a package caught
    // halfway up needs half the time.
    const float time = (kPackageUpY - h.package->getPositionY()) / kHoistSpeed;
    h.package->runAction(engine::Sequence::create(engine::MoveTo::create(time, up),
                                                  engine::CallFunc::create([this, pole, thenLetDown] {
                                                      // On this path raised is not set, so a package that
                                                      // is only tapped up does not bridge the top floor
                                                      // during its short stay there.
                                                      if (thenLetDown) {
                                                          packageDown(pole);
                                                          return;
                                                      }
                                                      // Looked up again by pole, because the h above is a
                                                      // local that is gone when this callback runs.
                                                      Hoist arrived = hoist(pole);
                                                      arrived.raised = true;
                                                      stopMachine(arrived);
                                                  })));
}

// lowered becomes true only when the package arrives, which is also when the machine falls silent.
// With a delay the sound waits along with the package; without one it starts at once.
void LevelThree::letDown(int pole, float duration, float delay) {
    Hoist h = hoist(pole);
    if (h.package == nullptr) {
        return;
    }
    const engine::Vec2 down(h.package->getPositionX(), kPackageDownY);
    auto* start = engine::CallFunc::create([this, pole] {
        Hoist started = hoist(pole);
        playMachine(started, true);
    });
    auto* lower = engine::MoveTo::create(duration, down);
    auto* arrive = engine::CallFunc::create([this, pole] {
        Hoist arrived = hoist(pole);
        arrived.lowered = true;
        stopMachine(arrived);
    });
    if (delay > 0.0f) {
        h.package->runAction(
            engine::Sequence::create(engine::DelayTime::create(delay), start, lower, arrive));
    } else {
        playMachine(h, true);
        h.package->runAction(engine::Sequence::create(lower, arrive));
    }
}

void LevelThree::packageDown(int pole) {
    Hoist h = hoist(pole);
    stopMachine(h);
    // Cleared before the one-second pause in letDown, so the top floor's gap is shut to her before
    // the package begins to sink.
    h.raised = false;
    letDown(pole, kLowerTime, 1.0f);
}

void LevelThree::package1Down() {
    packageDown(18);
}

void LevelThree::package2Down() {
    packageDown(19);
}

void LevelThree::chickMove() {
    if (!mChick) {
        return;
    }
    mChickEffectId = AgentCreater::playEffect("chickSound", true);
    mChickLooping = true;
    mChickLet = true;
    mChick->runAction(engine::Sequence::create(
        engine::MoveTo::create(5.0f, kChickStop), engine::CallFunc::create([this] {
            // takeOrange may have removed her since the chick set off; it then runs on alone.
            if (!mSister) {
                return;
            }
            mSister->setZOrder(1);
            mSister->runAction(engine::Sequence::create(engine::JumpTo::create(0.5f, kSisterHop, 20.0f, 1),
                                                        engine::CallFunc::create([this] { runAfter(); })));
        }),
        engine::MoveTo::create(10.0f, kChickFar), engine::CallFunc::create([this] {
            AgentCreater::stopEffect(mChickEffectId);
            // Must go together with the stop above: the destructor would otherwise stop an effect
            // that has already ended.
            mChickLooping = false;
        })));
}

void LevelThree::runAfter() {
    if (!mSister) {
        return;
    }
    mChickLet = false;
    mChasing = true;
    mSister->walk();
    mSister->runAction(engine::Sequence::create(engine::MoveTo::create(kChaseTime, kSisterFar),
                                                engine::CallFunc::create([this] { backChick(); })));
}

// The chick's own sprite is hidden while she carries it, until backSit sets it down again.
// Direction 1 turns her left, so during the 18 seconds from x 1320 back to 345 she sees a heroine
// anywhere to her left.
void LevelThree::backChick() {
    if (!mSister) {
        return;
    }
    mChasing = false;
    if (mChick) {
        mChick->setVisible(false);
    }
    mSister->walkwithchick();
    mSister->setDir(1);
    mSister->runAction(engine::Sequence::create(engine::MoveTo::create(18.0f, kSisterBack),
                                                engine::CallFunc::create([this] { backSit(); })));
}

void LevelThree::backSit() {
    if (mChick) {
        mChick->setPostion(AgentCreater::getLayoutPoint("chick.pos3"));
        mChick->setVisible(true);
        mChick->setZOrder(kChickFront);
    }
    if (!mSister) {
        return;
    }
    mSister->walk();
    // Turned right for the last stretch, from x 345 to the stump at 680, so a heroine to the left
    // of her is now behind her back.
    mSister->setDir(-1);
    mSister->runAction(
        engine::Sequence::create(engine::MoveTo::create(5.0f, kSisterStump), engine::CallFunc::create([this] {
                                     if (mSister) {
                                         mSister->sit();
                                     }
                                 })));
}

void LevelThree::listenerFunc(engine::EventCustom* event) {
    if (GameData::LevelOver || event == nullptr) {
        return;
    }
    const std::string& name = event->getEventName();
    if (name == "chickMove") {
        chickMove();
    } else if (name == "putBucket" || name == "takeBucket") {
        // An event without a number falls back to 19, and any number but 18 is taken as 19 too, so
        // one of the two poles is always meant.
        bucketMoved(name == "putBucket", payload(event, 19) == 18 ? 18 : 19);
    } else {
        // tipClick ends up here, and its number is the key of the tapped item.
        itemTapped(payload(event, -1));
    }
}

void LevelThree::bucketMoved(bool put, int pole) {
    if (put) {
        hoistUp(pole, false);
        return;
    }
    Hoist h = hoist(pole);
    // The top floor loses its bridge at once, before the package starts to sink.
    h.raised = false;
    if (h.package != nullptr) {
        h.package->stopAllActions();
        // The time grows with the height left, so a package stopped halfway comes down in half the
        // time of one at the top, and one already at the bottom takes none.
        const float time = (h.package->getPositionY() - kPackageDownY) / kHoistSpeed * kLowerTime;
        letDown(pole, time, 0.0f);
    }
}

bool LevelThree::climbLadder(int t) {
    struct Ladder {
        int key;
        int from;
        int to;
        const char* up;
        const char* down;
    };
    // In each row from is the upper section and to the lower one, with the landing point for the
    // upper end before that for the lower.
    static const Ladder kLadders[] = {
        {itemtype::kLadder, kHayloftSection, kMeadowSection, "velorine.up3.1", "velorine.down3.1"},
        {kLadder2, kMiddleFloorSection, kBottomFloorSection, "velorine.up3.2", "velorine.down3.2"},
        {kLadder3, kTopFloorSection, kMiddleFloorSection, "velorine.up3.3", "velorine.down3.3"},
        {kLadder4, kMiddleFloorSection, kBottomFloorSection, "velorine.up3.4", "velorine.down3.4"},
    };
    for (const Ladder& ladder : kLadders) {
        if (ladder.key == t) {
            if (mVelorine) {
                mVelorine->climb(ladder.from, ladder.to, AgentCreater::getLayoutPoint(ladder.up),
                                 AgentCreater::getLayoutPoint(ladder.down));
            }
            // True even when there is no heroine to climb: the key was a ladder's, and itemTapped
            // must not go on to its switch.
            return true;
        }
    }
    return false;
}

void LevelThree::takeOrange() {
    removeItem(itemtype::kOrange);
    GameData::setHaveOrange(true);
    if (mSister) {
        // Gone with the chick in her arms, she would take it with her.
        if (mSister->getIsWithChick() && mChick) {
            mChick->setPostion(AgentCreater::getLayoutPoint("chick.pos3"));
            mChick->setVisible(true);
            mChick->setZOrder(kChickFront);
        }
        mSister->removeFromParentAndCleanup(true);
        // With the pointer empty the chase callbacks, showGaze and checkSister return early, and
        // showGoneHint gets its turn in update.
        mSister.reset();
    }
}

void LevelThree::itemTapped(int t) {
    if (climbLadder(t)) {
        return;
    }
    switch (t) {
    case itemtype::kDoorSquare:
        scheduleBirdSing();
        if (mTouchEnabled && mVelorine) {
            mVelorine->transfer(kMeadowSection, mWorld, AgentCreater::getLayoutPoint("velorine.pos3.3"), 0,
                                nullptr);
        }
        break;
    case itemtype::kKeyGold:
        removeItem(itemtype::kKeyGold);
        GameData::setHaveDoorKey(true);
        break;
    case itemtype::kDoorWood:
        // The birds are heard outdoors only; the way out through kDoorSquare starts them again.
        unschedule(kBirdSingKey);
        if (mVelorine) {
            mVelorine->transfer(kMiddleFloorSection, mWorld2, AgentCreater::getLayoutPoint("velorine.pos3.2"),
                                1, firstVisitZoom(mFirstInWorld2));
        }
        break;
    case itemtype::kMushroom:
        if (Item* mushroom = getItem(itemtype::kMushroom)) {
            hideOrComeOut(*mushroom);
        }
        break;
    case itemtype::kOrange:
        takeOrange();
        break;
    case itemtype::kBucket:
        removeItem(itemtype::kBucket);
        GameData::setHaveBucket(true);
        break;
    case itemtype::kPoleRed:
    case itemtype::kPoleYellow:
        // The tapped key doubles as the pole number, and true makes the package come down again by
        // itself.
        hoistUp(t, true);
        break;
    case itemtype::kBird:
        // Without the orange a tap on the bird does nothing; the shoes, which win the level, come
        // only after it.
        if (GameData::getHaveOrange()) {
            addLayoutItem(itemtype::kShoes, itemtype::kShoes, "", nullptr, mWorld, mWorldMenu);
        }
        break;
    case itemtype::kShoes:
        removeItem(itemtype::kShoes);
        // Set before success, so that update stops testing for a loss and listenerFunc ignores
        // further taps.
        GameData::LevelOver = true;
        success();
        break;
    default:
        break;
    }
}

void LevelThree::seen() {
    if (GameData::LevelOver || !mSister) {
        return;
    }
    AgentCreater::playEffect("girlShout");
    mSister->stop();
    playMarkAbove(mSister->getRect(), mWorld);
    setLossCause(lost::kSister);
    failScaleWorld();
}

void LevelThree::checkSister(const engine::Rect& hero) {
    // While the heroine is not visible she can be neither bumped into nor seen.
    if (!mSister || !mVelorine->isVisible()) {
        return;
    }
    const float x = mVelorine->getPostionX();
    const float sx = mSister->getPostionX();
    if (hero.intersectsRect(mSister->getRect()) && !GameData::LevelOver) {
        // Turns the sister towards the heroine: left when the heroine is at the smaller x, right
        // when at the larger. At equal x she keeps her direction.
        if (sx > x) {
            mSister->setDir(1);
        } else if (sx < x) {
            mSister->setDir(-1);
        }
        // Bumped into from behind she turns round: the board says so, not
        // that she was seen from afar.
        setLossCause(lost::kTouch);
        seen();
    }
    const bool looksLeft = mSister->getDir() == 1;
    // Distance plays no part, only the side she looks to. At exactly equal x neither half holds.
    if ((looksLeft && x < sx) || (!looksLeft && x > sx)) {
        seen();
    }
}

void LevelThree::checkPackages(const engine::Rect& hero) {
    if (mPackage1 == nullptr || mPackage2 == nullptr) {
        return;
    }
    const float x = mVelorine->getPostionX();
    const float top = hero.getMaxY();
    auto under = [&](const engine::Rect& box) {
        // Her x itself must be within the package's width; brushing its side with the edge of her
        // box is not enough.
        return x > box.getMinX() && x < box.getMaxX() && hero.intersectsRect(box);
    };

    const engine::Rect p1 = mPackage1->getBoundingBox();
    const engine::Rect p2 = mPackage2->getBoundingBox();
    engine::Sprite* crushing = nullptr;
    // Looks for the moment the package's underside is just below the top of her box. With an
    // underside at y 200 the first package matches a top from 205 to 210, the second one from 200
    // to 205. A top far above the underside, as when she stands on the package, does not match.
    if (p1.getMinY() + 5 <= top && top <= p1.getMinY() + 10) {
        if (under(p1)) {
            crushing = mPackage1;
        }
    } else if (p2.getMinY() <= top && top <= p2.getMinY() + 5) {
        if (under(p2)) {
            crushing = mPackage2;
        }
    }
    if (crushing != nullptr && !GameData::LevelOver) {
        // Halts the package where it hit her, so it does not sink on through her while the level
        // is being lost.
        crushing->stopAllActions();
        setLossCause(lost::kPackage);
        failScaleWorld();
    }
}

void LevelThree::checkShutIn() {
    // No ladder comes down between the two packages on the bottom floor, and
    // nothing there can lift them: once both are down she is shut in for
    // good, so the level is lost at once.
    const float x = mVelorine->getPostionX();
    // Both ends count, in step with Span::holds, which leaves x 657 and 968 outside the gaps and
    // so open to her.
    if (mVelorine->getInSceneNum() == kBottomFloorSection && x >= kBottomSpan1.hi && x <= kBottomSpan2.lo &&
        !mPackage1High && !mPackage2High && !GameData::LevelOver) {
        setLossCause(lost::kShutIn);
        failScaleWorld();
    }
}

void LevelThree::update(float dt) {
    GameScene::update(dt);
    showGaze();
    // Taken from the present height, so it holds during a move as well, unlike raised and lowered,
    // which wait for an arrival. checkShutIn below reads both values, so they must be fresh by
    // then.
    mPackage1High = mPackage1 != nullptr && mPackage1->getPositionY() > kPackageHighY;
    mPackage2High = mPackage2 != nullptr && mPackage2->getPositionY() > kPackageHighY;
    if (GameData::LevelOver || !mVelorine) {
        return;
    }
    const engine::Rect hero = mVelorine->getRect();
    if (mVelorine->getInSceneNum() == kMeadowSection) {
        // Both conditions are needed: the sister is also null when she could not be made, and then
        // nobody has been sent away.
        if (!mSister && GameData::getHaveOrange()) {
            showGoneHint();
        }
        if (mChick && mChick->isVisible()) {
            if (hero.intersectsRect(mChick->getRect())) {
                mChick->beTouched();
            } else {
                mChick->noTouched();
            }
        }
        checkSister(hero);
    } else {
        checkPackages(hero);
        checkShutIn();
    }
}
