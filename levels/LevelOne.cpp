#include "levels/LevelOne.h"

#include <array>
#include <string>

#include "actors/Cat.h"
#include "actors/RedSister.h"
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

// Seconds before the end of the stepsister's shouting that her sign warns.
constexpr float kShoutEndWarning = 1.0f;

// Her sections: the ground floor, the upper floor and the ledge above it.
constexpr int kGroundSection = 1;
constexpr int kUpperSection = 2;
constexpr int kLedgeSection = 3;

// Where she may walk on each floor.
constexpr WalkRange kGroundFloor{299.0f, 1200.0f};
constexpr WalkRange kUpperFloor{104.0f, 1508.0f};
// The rod needs x below kFishingBefore, 150, so just the first 16 units of this range, from 134,
// are of use for fishing.
constexpr WalkRange kLedge{134.0f, 347.0f};

// Everything above this line is the upper floor or the ledge.
constexpr float kFloorLine = 457.0f;

// The snore is heard near the sleeping cat.
constexpr float kSnoreFrom = 1070.0f;
constexpr float kSnoreTo = 1470.0f;
// Hint 4 greets her on the way to the ladder.
constexpr float kHint4Before = 730.0f;
// Only from the far end of the ledge does the rod reach the cloth.
constexpr float kFishingBefore = 150.0f;
// From the door, a second's walk from the sleeping cat, hint 6 says what
// waking it means; it shows as she comes up the stairs.
constexpr float kHint6From = 850.0f;

const char* const kSounds[] = {
    "sound/unlock_fail.mp3",  "sound/cat_meow3.mp3",      "sound/get_tool.wav", "sound/girl_shout1.mp3",
    "sound/open_box1.mp3",    "sound/sleeping_snore.mp3", "sound/open_box.mp3", "sound/buttonSound.wav",
    "sound/victorySound.wav", "sound/gameover.mp3",
};

// Every way to lose the level, by the key of the line the fail board
// shows for it.
namespace lost {
constexpr const char* kSister = "lose1.sister";   // walked into her
constexpr const char* kCat = "lose1.cat";         // the cat woke, she turned round
constexpr const char* kShout = "lose1.shout";     // upstairs while she shouts at the cat
constexpr const char* kFishing = "lose1.fishing"; // fished while she watched
} // namespace lost

} // namespace

LevelOne* LevelOne::create() {
    return initOrDrop(new LevelOne());
}

LevelOne::LevelOne() {
    setName("LevelOne");
    preloadSound();
    hearOnScreen("tipClick", [this](engine::EventCustom* e) { listenerFunc(e); });
    hearOnScreen("miaow", [this](engine::EventCustom* e) { miaowListenFunc(e); });
    hearOnScreen("shoutCat", [this](engine::EventCustom* e) { leaveFunc(e); });
    hearOnScreen("showTips", [this](engine::EventCustom* e) { showTips(e); });
    hearOnScreen("hideTips", [this](engine::EventCustom* e) { hideTips(e); });
}

LevelOne::~LevelOne() {
    unscheduleUpdate();
    // A snore left looping would outlive the house.
    if (mSnoring) {
        AgentCreater::stopEffect(mSnoreId);
    }
    // mItems belongs to a base class, so left alone it would be destroyed after this class's own
    // members; clearing it here lets the items go while the level is still whole.
    mItems.clear();
    GameData::resetLevelOne();
}

bool LevelOne::init() {
    if (!GameScene::init()) {
        return false;
    }
    scheduleUpdate();
    // Reached after a successful base init(), so a level that could not be built does not report
    // its status.
    PxAdHandler::callAndroidFunction(kLevelStatus);
    return true;
}

void LevelOne::preloadSound() {
    preloadSounds(kSounds);
}

void LevelOne::addHint(engine::Sprite*& slot, int n) {
    slot = AgentCreater::getSpriteByPlist("tips.board");
    if (slot == nullptr) {
        return;
    }
    slot->setPosition(AgentCreater::getLayoutPoint(numbered("tips%d", n)));
    slot->setOpacity(0);
    slot->setCascadeOpacityEnabled(true);
    mWorld->addChild(slot);

    const bool english = GameData::IsEnglish;
    engine::Label* label = AgentCreater::getLabel(english ? "tips.word" : "tips.word.cn");
    if (label != nullptr) {
        label->setPosition(126, 120);
        label->setString(
            AgentCreater::getLayoutString(numbered(english ? "tips%d.word" : "tips%d.word.cn", n)));
        slot->addChild(label);
    }
}

void LevelOne::initItem() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("level1/level1res.plist");

    addLayoutItem(0, 0, "", nullptr, mWorld, mWorldMenu);
    addLayoutItem(2, 2, "", "doorbelow", mWorld, mWorldMenu);
    addLayoutItem(7, 7, "", "ladder", mWorld, mWorldMenu);
    addLayoutItem(3, 3, "", "doorabove", mWorld, mWorldMenu);
    addLayoutItem(4, 4, "", "keybox", mWorld, mWorldMenu);
    addLayoutItem(5, 5, "", "keycabinet", mWorld, mWorldMenu);
    addLayoutItem(1, 1, "", nullptr, mWorld, mWorldMenu);
    addLayoutItem(6, 6, "", nullptr, mWorld, mWorldMenu);

    mCloth = AgentCreater::getSpriteByPlist("cloth");
    if (mCloth != nullptr) {
        mWorld->addChild(mCloth);
    }

    mFishingBtn = addButton("fishing", mWorldMenu, [this] { fishing(); });

    for (int i = 1; i <= 2; ++i) {
        auto* fire = engine::Sprite::create();
        fire->setPosition(AgentCreater::getLayoutPoint(numbered("level1.fire%d", i)));
        if (engine::Action* loop = loopOf("fire")) {
            fire->runAction(loop);
        }
        mWorld->addChild(fire);
    }

    auto* sleep = engine::Sprite::create();
    sleep->setPosition(AgentCreater::getLayoutPoint("sleep.anim"));
    if (engine::Action* loop = loopOf("sleep.anim")) {
        sleep->runAction(loop);
    }
    mWorld->addChild(sleep);

    addHint(mHint1, 1);
    addHint(mHint2, 2);
    addHint(mHint3, 3);
    addHint(mHint4, 4);
    addHint(mHint5, 5);
    addHint(mHint6, 6);
}

void LevelOne::initRole() {
    mCat = Cat::create(mActionManager);
    if (mCat) {
        mCat->addToDisplay(mWorld, mWorldMenu, 0, 0);
        captionSource("catMiaow", mCat->getSprite());
        captionSource("sleepSnore", mCat->getSprite());
    } else {
        engine::log("Level one: the cat could not be made");
    }
    mSister = RedSister::create(mActionManager);
    if (mSister) {
        mSister->addToDisplay(mWorld, 0);
        captionSource("girlShout", mSister->getSkin());
        // From the ledge she is out of sight, yet her shouting at the cat is
        // the moment to fish: the sign shows it, and blinks as it ends.
        watchOffScreen(mSister->getSkin(), [this] {
            // Downstairs she is no danger yet.
            if (!mSister || mHasCloth || !mVelorine || mVelorine->getInSceneNum() == kGroundSection) {
                return WatchMarkers::Cue{};
            }
            // The fed cat's miaow is the shout on its way: from then on the
            // sign says so, not only the caption. On the ledge that is the
            // moment to make ready; on the upper floor it is a danger.
            if (mShoutComing && mSister->getState() != RedSister::kShouting) {
                return WatchMarkers::Cue{WatchMarkers::Doing::kComing,
                                         mVelorine->getInSceneNum() == kUpperSection, "cue.toshout"};
            }
            // A woken cat left unfed miaows within the second and turns her
            // round: her sign blinks while its bar drains.
            const bool catCounting = mCat && mCat->getIsBeTouched() && !mCat->getIsUsed() && !mCat->getFed();
            if (mSister->getState() != RedSister::kShouting) {
                return WatchMarkers::Cue{WatchMarkers::Doing::kWatching, catCounting};
            }
            return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, mSister->shoutLeft() < kShoutEndWarning,
                                     "cue.shouting"};
        });
    } else {
        engine::log("Level one: the stepsister could not be made");
    }
    addHeroine(numbered("velorine.pos%d", mLevel), -1, kGroundSection);
}

int LevelOne::checkInSceneNum(const engine::Vec2& p) {
    if (p.y <= kFloorLine) {
        return kGroundSection;
    }
    const int own = mVelorine ? mVelorine->getInSceneNum() : 0;
    return own == kGroundSection ? 0 : own;
}

float LevelOne::limitVelorinePosX(float dx) {
    if (!mVelorine) {
        return 0.0f;
    }
    WalkRange range{0.0f, -1.0f};
    switch (mVelorine->getInSceneNum()) {
    case kGroundSection:
        range = kGroundFloor;
        break;
    case kUpperSection:
        range = kUpperFloor;
        break;
    case kLedgeSection:
        range = kLedge;
        break;
    default:
        break;
    }
    return stepOrStop(range.contains(mVelorine->getPostionX() + dx), dx);
}

engine::Sprite* LevelOne::getHint(int n) const {
    const std::array<engine::Sprite*, 6> hints{mHint1, mHint2, mHint3, mHint4, mHint5, mHint6};
    return n >= 1 && n <= static_cast<int>(hints.size()) ? hints[static_cast<std::size_t>(n - 1)] : nullptr;
}

void LevelOne::dismissHint(engine::Sprite*& slot) {
    if (slot == nullptr) {
        return;
    }
    // A flash or a showTips() fade still running would fight this fade over the board's opacity.
    slot->stopAllActions();
    slot->runAction(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create(true)));
    // The board stays a child of the world until RemoveSelf runs; what is dropped here is this
    // class's pointer to it.
    slot = nullptr;
}

// Shows a board for 4 seconds in all: 0.5 in, 3 standing, 0.5 out. A repeated call starts the
// count afresh.
void LevelOne::flashHint(engine::Sprite* hint) {
    if (hint == nullptr) {
        return;
    }
    hint->stopAllActions();
    hint->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(3.0f),
                                             engine::FadeOut::create(0.5f)));
}

void LevelOne::flyToBar(engine::Sprite* sprite, float delay, std::function<void()> done) {
    const engine::Vec2 bar = Item::covertPos(sprite, AgentCreater::getLayoutPoint("ui.pos"));
    // The callback comes before the removal: removing the sprite ends its
    // actions, this sequence included.
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::ScaleBy::create(0.5f, 0.1f), engine::MoveTo::create(0.5f, bar)),
        engine::CallFunc::create(std::move(done)), engine::RemoveSelf::create(true)));
}

void LevelOne::listenerFunc(engine::EventCustom* event) {
    if (GameData::LevelOver) {
        return;
    }
    switch (payload(event, -1)) {
    case itemtype::kFishingRod:
        dismissHint(mHint1);
        removeItem(itemtype::kFishingRod);
        GameData::setHaveFishingRod(true);
        break;
    case itemtype::kBox:
        if (engine::Sprite* fish = AgentCreater::getSpriteByPlist("fish")) {
            mWorld->addChild(fish);
            flyToBar(fish, 0.8f, [] { GameData::setHaveFish(true); });
        } else {
            GameData::setHaveFish(true);
        }
        break;
    case itemtype::kDoorSquare:
        dismissHint(mHint2);
        if (mVelorine) {
            mVelorine->transfer(kUpperSection, AgentCreater::getLayoutPoint("velorine.above"));
        }
        break;
    case itemtype::kDoorArch:
        if (mVelorine) {
            mVelorine->transfer(kGroundSection, AgentCreater::getLayoutPoint("velorine.below"));
        }
        break;
    case itemtype::kKeyBronze:
        dismissHint(mHint3);
        removeItem(itemtype::kKeyBronze);
        GameData::setHaveBoxKey(true);
        break;
    case itemtype::kKeyGold:
        removeItem(itemtype::kKeyGold);
        GameData::setHaveCabinetKey(true);
        break;
    case itemtype::kCabinet:
        if (engine::Sprite* needle = AgentCreater::getSpriteByPlist("needle")) {
            mWorld->addChild(needle);
            flyToBar(needle, 0.8f, [this] { mHasNeedle = true; });
        } else {
            mHasNeedle = true;
        }
        break;
    case itemtype::kLadder:
        if (mVelorine) {
            mVelorine->climb(kLedgeSection, kUpperSection, AgentCreater::getLayoutPoint("velorine.up"),
                             AgentCreater::getLayoutPoint("velorine.down"));
        }
        break;
    default:
        break;
    }
}

engine::Sprite* LevelOne::hintForItem(engine::EventCustom* event) const {
    // An event without a number counts as item 2. The chosen board may have been dismissed
    // already, so the callers test for null.
    const int type = payload(event, 2);
    return type == 0 ? mHint1 : type == 4 ? mHint3 : mHint2;
}

// Unlike flashHint(), this leaves the board standing until hideTips() or a dismissal takes it
// away.
void LevelOne::showTips(engine::EventCustom* event) {
    if (engine::Sprite* hint = hintForItem(event)) {
        hint->stopAllActions();
        hint->runAction(engine::FadeIn::create(0.5f));
    }
}

void LevelOne::hideTips(engine::EventCustom* event) {
    if (engine::Sprite* hint = hintForItem(event)) {
        hint->stopAllActions();
        hint->runAction(engine::FadeOut::create(0.5f));
    }
}

void LevelOne::miaowListenFunc(engine::EventCustom* event) {
    if (!mSister) {
        return;
    }
    switch (payload(event, 0)) {
    case Cat::kMiaowWoken:
        // Woken without a reason, the cat makes her turn round.
        mSister->back();
        break;
    case Cat::kMiaowFed:
        if (mCat && mCat->getSprite() != nullptr) {
            mShoutComing = true;
            mCat->getSprite()->runAction(
                engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                             mShoutComing = false;
                                             if (mSister) {
                                                 mSister->shout();
                                             }
                                         })));
        }
        break;
    default:
        break;
    }
}

void LevelOne::leaveFunc(engine::EventCustom*) {
    if (!mCat || mCat->getSprite() == nullptr) {
        return;
    }
    // With the cloth still up there the cat stays and dozes off, so that she
    // can feed it again and have the stepsister shout once more.
    if (!mHasCloth) {
        mCat->doze();
        return;
    }
    mCat->leave();
    engine::Sprite* cat = mCat->getSprite();
    // The length of the slide is fixed while the sequence is built, before the jump moves the cat.
    // With getPostionX() at 1200 it is 700 - 1200 = -500, which takes the cat from 628 to 128
    // during the fading exit.
    cat->runAction(
        engine::Sequence::create(engine::JumpTo::create(0.5f, engine::Vec2(628, 460), 10, 1),
                                 engine::MoveBy::create(2.0f, engine::Vec2(700 - mCat->getPostionX(), 0)),
                                 engine::FadeOut::create(1.0f), engine::CallFunc::create([this] {
                                     if (mCat) {
                                         mCat->removeFromParentAndCleanup(true);
                                         // The move empties mCat, so update() and leaveFunc() skip
                                         // the cat from now on.
                                         mGoneCat = std::move(mCat);
                                     }
                                     if (mHint4 != nullptr) {
                                         mHint4->stopAllActions();
                                         mHint4->runAction(engine::FadeOut::create(0.5f));
                                     }
                                 })));
}

void LevelOne::markSister(const engine::Vec2& at) {
    playEffectRepeat("mark", at, 5);
}

void LevelOne::fishing() {
    AgentCreater::playEffect("buttonSound");
    if (!GameData::getHaveFishingRod() || GameData::LevelOver) {
        return;
    }
    if (mFishingBtn != nullptr) {
        mFishingBtn->setVisible(false);
    }
    if (mVelorine) {
        mVelorine->fish();
    }
    if (mSister && mSister->getState() == RedSister::kIdle) {
        GameData::LevelOver = true;
        AgentCreater::playEffect("girlShout");
        mSister->back();
        const engine::Rect box = mSister->getRect();
        markSister(engine::Vec2(box.getMaxX() + 10, box.getMaxY() + 20));
        setLossCause(lost::kFishing);
        failScaleWorld();
    } else {
        if (mCloth != nullptr) {
            flyToBar(mCloth, 1.0f, [this] {
                if (mVelorine) {
                    mVelorine->idle();
                }
                mCloth = nullptr;
            });
        }
        mHasCloth = true;
        post("useProp", 0);
    }
    dismissHint(mHint5);
}

bool LevelOne::catAsleep() const {
    return mCat && mCat->getSleepBubble() != nullptr && mCat->getSleepBubble()->isVisible() &&
           !mCat->getIsUsed();
}

void LevelOne::warnOfCat(float x) {
    if (x > kHint6From && x < kSnoreFrom && catAsleep() && !mCat->getFed()) {
        if (!mHint6Shown) {
            flashHint(mHint6);
            mHint6Shown = true;
        }
    } else if (x <= kHint6From) {
        mHint6Shown = false;
    }
}

void LevelOne::updateSnore(float x) {
    // Only a sleeping cat snores, and its caption goes with the sound.
    const bool near = x > kSnoreFrom && x < kSnoreTo && catAsleep();
    if (near && !mSnoring) {
        mSnoreId = AgentCreater::playEffect("sleepSnore", true);
        mSnoring = true;
    } else if (!near && mSnoring) {
        AgentCreater::stopEffect(mSnoreId);
        mSnoring = false;
        hushCaption("sleepSnore");
    }
}

// The bubble is to be hit within the second: it stays where the player saw
// it appear, though she walks on towards the screen's edge.
bool LevelOne::holdsView() const {
    return mCat && mCat->getButton() != nullptr && mCat->getButton()->isVisible();
}

void LevelOne::update(float dt) {
    GameScene::update(dt);
    mGoneCat.reset();
    if (GameData::LevelOver || !mVelorine) {
        return;
    }
    Velorine& heroine = *mVelorine;
    const engine::Rect hero = heroine.getRect();

    // The cat is not in the item map, so its proximity is ours to test.
    if (mCat) {
        touchTest(*mCat, hero);
    }

    if (mHasCloth && mHasNeedle) {
        success();
        return;
    }

    const float x = heroine.getPostionX();
    const int section = heroine.getInSceneNum();
    if (section == kUpperSection) {
        updateSnore(x);
        warnOfCat(x);
        if (x < kHint4Before) {
            if (!mHint4Shown) {
                flashHint(mHint4);
                mHint4Shown = true;
            }
        } else {
            mHint4Shown = false;
        }
        if (mSister) {
            const engine::Rect sister = mSister->getRect();
            if (hero.intersectsRect(sister)) {
                AgentCreater::playEffect("girlShout");
                mSister->back();
                playMarkAbove(sister, mWorld);
                setLossCause(lost::kSister);
                failScaleWorld();
            }
            // Her back turned or shouting at the cat: the upper floor is no
            // place to be.
            if (mSister->getDir() == 1) {
                AgentCreater::playEffect("girlShout");
                if (!GameData::LevelOver) {
                    playMarkAbove(sister, mWorld);
                    setLossCause(mSister->getState() == RedSister::kShouting ? lost::kShout : lost::kCat);
                    failScaleWorld();
                }
            }
        }
    } else {
        updateSnore(-1.0f);
        if (section == kLedgeSection && !mHasCloth && mFishingBtn != nullptr) {
            if (x < kFishingBefore) {
                if (!mFishingBtn->isVisible()) {
                    mFishingBtn->setVisible(true);
                    flashHint(mHint5);
                }
            } else {
                mFishingBtn->setVisible(false);
            }
        }
    }
}
