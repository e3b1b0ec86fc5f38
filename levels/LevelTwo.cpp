#include "levels/LevelTwo.h"

#include <string>

#include "actors/CatEx.h"
#include "actors/Mother.h"
#include "actors/Mouse.h"
#include "actors/YellowSister.h"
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

// Where she may walk in the room.
constexpr float kRoomLeft = 60.0f;
constexpr float kRoomRight = 1555.0f;

constexpr int kFruits = 4;
// A fallen fruit lies in the lawn.
constexpr float kFruitGround = 137.0f;
// Walking left of this towards the cat on the path, the apple board shows,
// half a second's walk before she would brush the cat.
constexpr float kAppleHintBefore = 760.0f;
// The cat's warning stands this far above its head, ending as far past its
// middle (the door frame beside it is drawn over the world).
constexpr float kCatWarningRise = 22.0f;

// The mouse's run out of the cage, over the stepmother's feet and away.
constexpr float kMouseY = 150.0f;
const engine::Vec2 kMouseAtMother(996, 150);
const engine::Vec2 kMouseOverMother(1058, 224);
const engine::Vec2 kMouseDown(1133, 146);
const engine::Vec2 kMouseGone(1213, 146);

// The stepmother's way to her bath: the cottage door, then across the room.
constexpr float kCottageDoorX = 715.0f;
// How long the stepmother looks round when the cat miaows.
constexpr float kLookRoundTime = 3.0f;
const engine::Vec2 kRoomEntry(141, 143);
const engine::Vec2 kDressingTable(1305, 143);
// An offset for MoveBy, not a point: from the dressing table at x 1305 it leads to 1405.
const engine::Vec2 kBehindScreen(100, 0);

// The stepsister's beat, to the right of her place and back.
const engine::Vec2 kBeat(250, 0);
constexpr float kBeatTime = 9.0f;
// Seconds before she turns back that her sign warns of it.
constexpr float kTurnWarning = 3.0f;

const char* const kSounds[] = {
    "sound/unlock_fail.mp3", "sound/cat_meow3.mp3", "sound/get_tool.wav",     "sound/girl_shout1.mp3",
    "sound/hiding.mp3",      "sound/open_box.mp3",  "sound/female_angry.mp3", "sound/shower.mp3",
    "sound/fell_off.mp3",    "sound/mouse.mp3",     "sound/buttonSound.wav",  "sound/victorySound.wav",
    "sound/gameover.mp3",
};

// The people of this garden stand on their feet like the heroine, so that
// one ground line serves them all.
void standOnFeet(Role* role) {
    if (role != nullptr && role->getSkin() != nullptr) {
        role->getSkin()->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    }
}

// Every way to lose the level, by the key of the line the fail board
// shows for it.
namespace lost {
constexpr const char* kSister = "lose2.sister";            // the stepsister saw her
constexpr const char* kSisterTouch = "lose2.sister.touch"; // walked into the stepsister
constexpr const char* kMother = "lose2.mother";            // the stepmother saw her
constexpr const char* kMotherTouch = "lose2.mother.touch"; // walked into the stepmother
constexpr const char* kCat = "lose2.cat";                  // seen by the stepmother looking round at the cat
} // namespace lost

} // namespace

LevelTwo* LevelTwo::create() {
    return initOrDrop(new LevelTwo());
}

LevelTwo::LevelTwo() {
    setName("LevelTwo");
    preloadSound();
    hearOnScreen("tipClick", [this](engine::EventCustom* e) { listenerFunc(e); });
    hearOnScreen("miaow", [this](engine::EventCustom* e) { listenerFunc(e); });
    hearOnScreen("bathe", [this](engine::EventCustom*) { bathe(); });
}

LevelTwo::~LevelTwo() {
    unscheduleUpdate();
    // Loops left running would go on over the book.
    if (mMouseRunning) {
        AgentCreater::stopEffect(mMouseEffectId);
    }
    if (mShowering) {
        AgentCreater::stopEffect(mShowerEffectId);
    }
    mItems.clear();
    GameData::resetLevelTwo();
}

bool LevelTwo::init() {
    if (!GameScene::init()) {
        return false;
    }
    scheduleUpdate();
    PxAdHandler::callAndroidFunction(kLevelStatus);
    return true;
}

void LevelTwo::preloadSound() {
    preloadSounds(kSounds);
}

void LevelTwo::initWorld() {
    GameScene::initWorld();
    addHiddenWorld(mWorld2, mWorld2Menu, engine::Vec2(0, 0));
    setBackdropOf(mWorld2, "backdrop2.2");
}

void LevelTwo::initItem() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The bronze key, the arched door and the cat's pictures are level one's.
    frames->addSpriteFramesWithFile("level1/level1res.plist");
    frames->addSpriteFramesWithFile("level2/level2res.plist");

    for (int tag = 1; tag <= kFruits; ++tag) {
        engine::Sprite* fruit = AgentCreater::getSpriteByPlist("fruit");
        if (fruit == nullptr) {
            break;
        }
        fruit->setActionManager(mActionManager);
        fruit->setPosition(AgentCreater::getLayoutPoint(numbered("fruit%d", tag)));
        mWorld->addChild(fruit, 0, tag);
        fruit->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 1.0f))));
    }

    mMouse = Mouse::create(mActionManager);
    if (mMouse) {
        standOnFeet(mMouse.get());
        mMouse->addToDisplay(mWorld, 0);
    } else {
        engine::log("Level two: the mouse could not be made");
    }

    addLayoutItem(8, 8, "", nullptr, mWorld, mWorldMenu);
    addLayoutItem(9, 9, "", nullptr, mWorld, mWorldMenu);
    addLayoutItem(10, 10, "", nullptr, mWorld, mWorldMenu);
    addLayoutItem(11, 11, "", nullptr, mWorld2, mWorld2Menu);
    addLayoutItem(4, 4, "", "keycage", mWorld2, mWorld2Menu);
    addLayoutItem(3, 3, "", "door.indoor", mWorld2, mWorld2Menu);
    // Level one's arched door leads downstairs; here it leads out to the
    // garden, level with the room.
    auto* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* out = cache->getSpriteFrameByName("out.png");
    engine::SpriteFrame* outSel = cache->getSpriteFrameByName("out_sel.png");
    Item* door = getItem(3);
    if (door != nullptr && door->getButton() != nullptr && out != nullptr && outSel != nullptr) {
        door->getButton()->setNormalSpriteFrame(out);
        door->getButton()->setSelectedSpriteFrame(outSel);
    }
    addLayoutItem(12, 12, "", nullptr, mWorld2, mWorld2Menu);

    addHouseSign();
    addAppleHint();

    mScreen = AgentCreater::getSpriteByPlist("screen.open");
    if (mScreen != nullptr) {
        mScreen->setPosition(AgentCreater::getLayoutPoint("screen"));
        mWorld2->addChild(mScreen);
    }
}

void LevelTwo::initRole() {
    mMother = Mother::create(mActionManager);
    if (mMother) {
        standOnFeet(mMother.get());
        mMother->addToDisplay(mWorld, 1);
        captionSource("femaleAngry", mMother->getSkin());
        // Off the garden's right edge, or crossing the room, she is still the
        // one who can end the level.
        watchOffScreen(mMother->getSkin(), [this] {
            if (!mMother || !mVelorine) {
                return WatchMarkers::Cue{};
            }
            const float x = mVelorine->getPostionX();
            const float at = mMother->getPostionX();
            const bool looksRight = mMother->getDir() == 1;
            if ((looksRight && x > at) || (!looksRight && x < at)) {
                return WatchMarkers::Cue{WatchMarkers::Doing::kWatching, false};
            }
            if (mMother->getNumberOfRunningActions() > 0) {
                return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, false, "cue.away"};
            }
            return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, false};
        });
    } else {
        engine::log("Level two: the stepmother could not be made");
    }
    mCat = CatEx::create(mActionManager);
    if (mCat) {
        standOnFeet(mCat.get());
        mCat->addToDisplay(mWorld, 0);
        captionSource("catMiaow", mCat->getSkin());
    } else {
        engine::log("Level two: the cat could not be made");
    }
    addHeroine("velorine.pos2.1", -1, 1);
    mSister = YellowSister::create(mActionManager);
    if (mSister) {
        standOnFeet(mSister.get());
        mSister->addToDisplay(mWorld2, 0);
        // Indoors she turns back towards the door after each beat, often
        // from out of view: her sign warns before she does.
        const float from = mSister->getPostionX();
        watchOffScreen(mSister->getSkin(), [this, from] {
            if (!mSister || !mVelorine) {
                return WatchMarkers::Cue{};
            }
            const float x = mSister->getPostionX();
            if (mSister->getDir() == 1 && x > mVelorine->getPostionX()) {
                // Walking back she looks her way until the door end of her
                // beat, and the sign says when that is near; its bar drains
                // over the whole walk back.
                const float left = (x - from) / kBeat.x;
                const bool turnsAwaySoon = left * kBeatTime < kTurnWarning;
                return WatchMarkers::Cue{WatchMarkers::Doing::kWatching, false,
                                         turnsAwaySoon ? "cue.turnaway" : nullptr, left};
            }
            // Walking right, she turns at the end of her beat.
            const float left = (from + kBeat.x - x) / kBeat.x;
            const bool turnsSoon = mSister->getDir() != 1 && left * kBeatTime < kTurnWarning;
            return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, turnsSoon,
                                     turnsSoon ? "cue.turnsoon" : "cue.away",
                                     mSister->getDir() != 1 ? left : -1.0f};
        });
        captionSource("girlShout", mSister->getSkin());
    } else {
        engine::log("Level two: the stepsister could not be made");
    }
}

float LevelTwo::limitVelorinePosX(float dx) {
    if (!mVelorine) {
        return 0.0f;
    }
    // The garden is open; the room ends at its walls.
    const float x = mVelorine->getPostionX() + dx;
    return stepOrStop(mVelorine->getInSceneNum() != 2 || (x <= kRoomRight && x >= kRoomLeft), dx);
}

// The point must be in mWorld's coordinates, as the bounding boxes are. Tags without a sprite,
// such as a fruit already removed, are skipped, and where two fruits overlap the lower tag wins.
engine::Sprite* LevelTwo::fruitAt(const engine::Vec2& p) const {
    for (int tag = 1; tag <= kFruits; ++tag) {
        auto* fruit = dynamic_cast<engine::Sprite*>(mWorld->getChildByTag(tag));
        if (fruit != nullptr && fruit->getBoundingBox().containsPoint(p)) {
            return fruit;
        }
    }
    return nullptr;
}

void LevelTwo::dropFruit(engine::Sprite* fruit) {
    mFruitX = static_cast<int>(fruit->getPositionX());
    fruit->stopAllActions();
    fruit->setRotation(0.0f);
    fruit->runAction(engine::Sequence::create(
        engine::EaseIn::create(
            engine::MoveTo::create(1.0f, engine::Vec2(fruit->getPositionX(), kFruitGround)), 4.0f),
        engine::CallFunc::create([this] {
            if (mCat) {
                mCat->runTo(engine::Vec2(static_cast<float>(mFruitX), mCat->getPostionY()));
            }
        }),
        engine::DelayTime::create(2.0f), engine::RemoveSelf::create(true)));
    mFruitDropped = true;
    // Only one ever falls: the others no longer beckon.
    for (int tag = 1; tag <= kFruits; ++tag) {
        engine::Node* other = mWorld->getChildByTag(tag);
        if (other != nullptr && other != fruit) {
            other->stopAllActions();
            other->setScale(1.0f);
            other->setRotation(0.0f);
        }
    }
}

void LevelTwo::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!mTouchEnabled) {
        return;
    }
    if (mVelorine && mVelorine->getInSceneNum() == 1 && !mFruitDropped) {
        const engine::Vec2 end = convertToNodeSpace(touch->getLocation());
        // A pan that happens to end on the tree drops nothing.
        if (nearTouchBegin(end)) {
            const engine::Vec2 p = end - mWorld->getPosition();
            if (engine::Sprite* fruit = fruitAt(p)) {
                dropFruit(fruit);
                return;
            }
            // The tree itself answers with its apples, and she walks on.
            if (AgentCreater::getLayoutRect("tree2").containsPoint(p)) {
                showAppleHint();
            }
        }
    }
    GameScene::onTouchEnded(touch, event);
}

void LevelTwo::scaleCallback() {
    GameScene::scaleCallback();
    // After the garden's opening overview: the first thing to know there.
    if (mVelorine && mVelorine->getInSceneNum() == 1 && catOnPath()) {
        showAppleHint();
    }
    if (mFirstInWorld2 || !mSister) {
        return;
    }
    mSister->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kBeatTime, kBeat), engine::CallFunc::create([this] {
                                     if (mSister) {
                                         mSister->setDir(1);
                                     }
                                 }),
                                 engine::MoveBy::create(kBeatTime, -kBeat), engine::CallFunc::create([this] {
                                     if (mSister) {
                                         mSister->setDir(-1);
                                     }
                                 }))));
}

void LevelTwo::listenerFunc(engine::EventCustom* event) {
    if (GameData::LevelOver || event == nullptr) {
        return;
    }
    if (event->getEventName() == "miaow") {
        if (mMother) {
            mMother->setDir(-1);
            mLookingRound = true;
            // She only looks round at the noise; watching the garden for good
            // would keep the heroine from the cage once she is indoors. Her
            // trip stops this along with the rest of her actions.
            mMother->runAction(engine::Sequence::create(engine::DelayTime::create(kLookRoundTime),
                                                        engine::CallFunc::create([this] {
                                                            if (mMother && !GameData::LevelOver) {
                                                                mMother->setDir(1);
                                                                mLookingRound = false;
                                                            }
                                                        })));
        }
        return;
    }
    const int type = payload(event, -1);
    switch (type) {
    case itemtype::kGrass:
    case itemtype::kChest:
    case itemtype::kBedGlow:
        if (Item* hiding = getItem(type)) {
            hideOrComeOut(*hiding);
        }
        break;
    case itemtype::kKeyBronze:
        removeItem(itemtype::kKeyBronze);
        GameData::setHaveCageKey(true);
        break;
    case itemtype::kCage:
        runMouse();
        break;
    case itemtype::kDoorGlow:
        if (mVelorine) {
            mVelorine->transfer(2, mWorld2, AgentCreater::getLayoutPoint("velorine.pos2.2"), 1,
                                firstVisitZoom(mFirstInWorld2));
        }
        break;
    case itemtype::kDoorArch:
        if (mTouchEnabled && mVelorine) {
            // Back in the garden, most likely with the cage's key: the
            // apple board shows before she sets off past the cat.
            mVelorine->transfer(1, mWorld, AgentCreater::getLayoutPoint("velorine.pos2.1"), 0, [this] {
                if (catOnPath()) {
                    showAppleHint();
                }
            });
        }
        break;
    case itemtype::kJewelry:
        removeItem(itemtype::kJewelry);
        mGotJewelry = true;
        break;
    default:
        break;
    }
}

void LevelTwo::runMouse() {
    if (!mMouse || mMouseRunning) {
        return;
    }
    mMouseEffectId = AgentCreater::playEffect("mouseSound", true);
    mMouseRunning = true;
    mMouse->setZOrder(1);
    mMouse->run();
    mMouse->runAction(engine::Sequence::create(
        engine::Place::create(engine::Vec2(mMouse->getPostionX(), kMouseY)),
        engine::MoveTo::create(10.0f, kMouseAtMother), engine::JumpTo::create(0.5f, kMouseOverMother, 50, 1),
        engine::CallFunc::create([this] {
            if (mMother) {
                mMother->trip();
                mLookingRound = false;
            }
        }),
        engine::JumpTo::create(0.5f, kMouseDown, 50, 1), engine::MoveTo::create(1.0f, kMouseGone),
        engine::FadeOut::create(0.5f), engine::CallFunc::create([this] { removeMouse(); })));
}

void LevelTwo::removeMouse() {
    if (mMouseRunning) {
        AgentCreater::stopEffect(mMouseEffectId);
        mMouseRunning = false;
    }
    if (mMouse) {
        mMouse->removeFromParentAndCleanup(true);
        // This is called from the mouse's own action, so the object must outlive the callback;
        // retire keeps it until a later update.
        retire(std::move(mMouse));
    }
}

// Answers the "bathe" event: she turns left, walks to the cottage door in three seconds and fades
// out before changing worlds.
void LevelTwo::bathe() {
    if (GameData::LevelOver || !mMother) {
        return;
    }
    mMother->setDir(-1);
    mMother->runAction(engine::Sequence::create(
        engine::MoveTo::create(3.0f, engine::Vec2(kCottageDoorX, mMother->getPostionY())),
        engine::FadeOut::create(0.5f), engine::CallFunc::create([this] { switchMother(); })));
}

void LevelTwo::switchMother() {
    // From here on the stepmother is the one watcher in the room. The other methods test mSister
    // for null because of this.
    if (mSister) {
        mSister->removeFromParentAndCleanup(true);
        retire(std::move(mSister));
    }
    if (!mMother) {
        return;
    }
    // Changing her parent is what makes update compare her with a heroine in the room. She enters
    // at x 141 facing right, so a heroine who is visible anywhere to her right is caught.
    mMother->switchDisplay(mWorld2);
    mMother->setPostion(kRoomEntry);
    mMother->setDir(1);
    mMother->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f),
                                                engine::MoveTo::create(12.0f, kDressingTable),
                                                engine::CallFunc::create([this] { offJewelry(); })));
}

void LevelTwo::offJewelry() {
    if (!mMother) {
        return;
    }
    // For this second she looks left, back over the way she came, so standing behind her is no
    // longer enough.
    mMother->setDir(-1);
    mMother->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                engine::CallFunc::create([this] { removeMother(); })));
}

void LevelTwo::removeMother() {
    addLayoutItem(13, 13, "", nullptr, mWorld2, mWorld2Menu);
    if (!mMother) {
        return;
    }
    mMother->setDir(1);
    // Her removal ends this sequence, so it is the last thing the callback does
    // to her.
    mMother->runAction(
        engine::Sequence::create(engine::MoveBy::create(1.0f, kBehindScreen), engine::FadeOut::create(0.5f),
                                 engine::CallFunc::create([this] {
                                     if (mMother) {
                                         mMother->removeFromParentAndCleanup(true);
                                         retire(std::move(mMother));
                                     }
                                     mShowerEffectId = AgentCreater::playEffect("shower", true);
                                     mShowering = true;
                                     if (mScreen != nullptr) {
                                         mScreen->setSpriteFrame("screen.png");
                                     }
                                 })));
}

void LevelTwo::addHouseSign() {
    const bool english = GameData::IsEnglish;
    const engine::Vec2 at = AgentCreater::getLayoutPoint("house2.sign");
    for (const char* key : {"house2.inside", "house2.bathing"}) {
        engine::Label* line = AgentCreater::getLabel(english ? std::string(key) : std::string(key) + ".cn");
        if (line == nullptr) {
            continue;
        }
        line->setName(key);
        line->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        line->setPosition(at);
        const engine::Size size = line->getContentSize();
        const bool inside = std::string(key) == "house2.inside";
        // Red while she is in there, green once she is behind the screen.
        auto* panel = engine::LayerColor::create(inside ? engine::Color4B(190, 50, 40, 225)
                                                        : engine::Color4B(40, 140, 60, 225),
                                                 size.width + 12, size.height + 8);
        if (panel != nullptr) {
            panel->setPosition(-6, -4);
            line->addChild(panel, -1);
        }
        line->setVisible(false);
        mWorld->addChild(line, 3);
        (inside ? mMotherInside : mMotherBathing) = line;
    }
}

void LevelTwo::addAppleHint() {
    // The wooden board of level one's hints, whose sheet this level loads.
    mAppleHint = AgentCreater::getSpriteByPlist("tips.board");
    if (mAppleHint == nullptr) {
        return;
    }
    mAppleHint->setName("apple2.hint");
    mAppleHint->setPosition(AgentCreater::getLayoutPoint("apple2.hint"));
    mAppleHint->setOpacity(0);
    mAppleHint->setCascadeOpacityEnabled(true);
    mAppleHint->setActionManager(mActionManager);
    mWorld->addChild(mAppleHint, 3);
    const bool english = GameData::IsEnglish;
    if (engine::Label* label = AgentCreater::getLabel(english ? "tips.word" : "tips.word.cn")) {
        label->setPosition(126, 120);
        label->setString(AgentCreater::getLayoutString(english ? "apple2.hint.word" : "apple2.hint.word.cn"));
        mAppleHint->addChild(label);
    }
}

void LevelTwo::showAppleHint() {
    if (mFruitDropped) {
        return;
    }
    if (mAppleHint != nullptr) {
        mAppleHint->stopAllActions();
        mAppleHint->runAction(engine::Sequence::create(
            engine::FadeIn::create(0.3f), engine::DelayTime::create(3.0f), engine::FadeOut::create(0.5f)));
    }
    for (int tag = 1; tag <= kFruits; ++tag) {
        if (engine::Node* fruit = mWorld->getChildByTag(tag)) {
            fruit->runAction(engine::Sequence::create(
                engine::RotateTo::create(0.1f, 12.0f), engine::RotateTo::create(0.2f, -12.0f),
                engine::RotateTo::create(0.2f, 8.0f), engine::RotateTo::create(0.1f, 0.0f)));
        }
    }
}

bool LevelTwo::catOnPath() const {
    return mCat && mCat->getCanTouch() && !mCat->getIsBusy() && !mFruitDropped;
}

void LevelTwo::showCatWarning(bool shown) {
    if (mCatWarning == nullptr && shown && mCat) {
        mCatWarning = AgentCreater::getLabel(GameData::IsEnglish ? "cat2.warn" : "cat2.warn.cn");
        if (mCatWarning != nullptr) {
            mCatWarning->setName("cat2.warn");
            mWorld->addChild(mCatWarning, 10);
        }
    }
    if (mCatWarning == nullptr) {
        return;
    }
    if (shown && mCat) {
        const engine::Rect cat = mCat->getRect();
        mCatWarning->setPosition(cat.getMidX() + kCatWarningRise, cat.getMaxY() + kCatWarningRise);
    }
    mCatWarning->setVisible(shown);
}

void LevelTwo::warnOfCatOnPath(float x) {
    // Sent past the cat, she will brush it: the board shows as she sets off,
    // while another tap can still turn her, not only in the last half second.
    const bool sentPast = mVelorine && mCat && mVelorine->getIsMoving() && mVelorine->getDir() == -1 &&
                          mVelorine->getDesPosX() < mCat->getRect().getMaxX();
    const bool near = (x < kAppleHintBefore || sentPast) && catOnPath();
    showCatWarning(near);
    if (near) {
        if (!mAppleHintShown) {
            showAppleHint();
            mAppleHintShown = true;
        }
    } else {
        mAppleHintShown = false;
    }
}

void LevelTwo::updateHouseSign() {
    const bool inside = mMother && mMother->getParent() == mWorld2;
    if (mMotherInside != nullptr) {
        mMotherInside->setVisible(inside && !GameData::LevelOver);
    }
    if (mMotherBathing != nullptr) {
        mMotherBathing->setVisible(mShowering && !GameData::LevelOver);
    }
}

// Takes over a role that has left the display and holds it until the next update clears mGone.
// That lets an action callback give up the very role it is running on.
void LevelTwo::retire(std::unique_ptr<Role> role) {
    mGone.push_back(std::move(role));
}

void LevelTwo::seenBy(Role& watcher, engine::Node* layer, const std::function<void()>& stop,
                      const char* cause) {
    if (GameData::LevelOver) {
        return;
    }
    setLossCause(cause);
    AgentCreater::playEffect("girlShout");
    // The shout's caption names the stepsister: it would blame her for
    // what the stepmother saw. Her mark and the fail board say who it was.
    if (&watcher != mSister.get()) {
        hushCaption("girlShout");
    }
    stop();
    playMarkAbove(watcher.getRect(), layer);
    failScaleWorld();
}

// The stepmother sees her when they touch, or when she is on the side the
// stepmother looks to.
void LevelTwo::watchedByMother(Velorine& heroine, const engine::Rect& hero, float x) {
    if (mMother && mMother->getParent() == heroine.getParent() && heroine.isVisible() &&
        mMother->isVisible()) {
        Mother& mother = *mMother;
        if (hero.intersectsRect(mother.getRect())) {
            seenBy(
                mother, mother.getParent(),
                [&mother, x] {
                    mother.stop();
                    if (mother.getPostionX() < x) {
                        mother.setDir(1);
                    } else if (mother.getPostionX() > x) {
                        mother.setDir(-1);
                    }
                },
                lost::kMotherTouch);
        }
        const bool looksRight = mother.getDir() == 1;
        if ((looksRight && x > mother.getPostionX()) || (!looksRight && x < mother.getPostionX())) {
            seenBy(
                mother, mother.getParent(), [&mother] { mother.stop(); },
                mLookingRound ? lost::kCat : lost::kMother);
        }
    }
}

void LevelTwo::update(float dt) {
    GameScene::update(dt);
    mGone.clear();
    updateHouseSign();
    if (!mVelorine) {
        return;
    }
    Velorine& heroine = *mVelorine;
    const engine::Rect hero = heroine.getRect();
    const float x = heroine.getPostionX();

    if (heroine.getInSceneNum() == 1) {
        warnOfCatOnPath(x);
        if (mCat && hero.intersectsRect(mCat->getRect())) {
            mCat->beTouched();
        }
    } else if (mSister && heroine.isVisible()) {
        YellowSister& sister = *mSister;
        if (sister.getDir() == 1 && sister.getPostionX() > x) {
            seenBy(
                sister, mWorld2, [&sister] { sister.stop(); }, lost::kSister);
        }
        if (mSister && hero.intersectsRect(sister.getRect())) {
            seenBy(
                sister, mWorld2,
                [&sister] {
                    sister.stop();
                    sister.setDir(1);
                },
                lost::kSisterTouch);
        }
    }

    watchedByMother(heroine, hero, x);

    if (!GameData::LevelOver && mGotJewelry) {
        success();
    }
}
