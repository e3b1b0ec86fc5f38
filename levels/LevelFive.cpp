/*
 * Runs a level set in a two-floor hall, a face room and a press room. Taps and used props arrive
 * as events in listenerFunc, which moves the heroine between sections and starts the scripted
 * scenes, while update checks the section she stands in for danger, triggers and the way out.
 * Longer scenes are chains of actions in which each callback starts the next step: the colour
 * riddle yields the gem, the gem opens a fourth door, and the opened cage sends the spirit against
 * the ghost. GameData::LevelOver and mTouchEnabled are shared by these paths and hold back taps,
 * checks and queued turns.
 */
#include "levels/LevelFive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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

// Her sections: the hall's upper and lower floors, the face room and the
// press room.
constexpr int kHallSection = 1;
// These numbers are handed to transfer and come back from getInSceneNum, where update and
// limitVelorinePosX switch on them. Zero is kept free: checkInSceneNum returns it when there is no
// heroine.
constexpr int kLowerHallSection = 2;
constexpr int kFaceRoomSection = 3;
constexpr int kPressRoomSection = 4;

// Below this line of the hall is its lower floor.
constexpr float kHallFloorLine = 490.0f;
constexpr WalkRange kLowerHall{215.0f, 1513.0f};
constexpr WalkRange kFaceRoom{123.0f, 1504.0f};
constexpr WalkRange kPressRoom{125.0f, 1496.0f};
// Once the press is this low nobody gets from the alcove under it, stopped
// or not.
constexpr WalkRange kPressAlcove{1252.0f, 1496.0f};
constexpr float kPressTooLow = 625.0f;
// A wheel's tap turns its ring a twelfth of a round.
constexpr int kTurnsPerRound = 12;
// Past this she is out of the hall.
constexpr float kWayOut = 1500.0f;

// Standing on this point of the face room raises the table.
const engine::Vec2 kTableTrigger(710.0f, 165.0f);
constexpr float kColorButtonY = 80.0f;
constexpr float kHelmY = 190.0f;
// The three helms stand in a row under the press, a hand's width apart.
constexpr float kFirstHelmX = 660.0f;
constexpr float kHelmGap = 100.0f;

// listenerFunc tests for "useProp" and treats any other name as a tip click, so a third name added
// here needs a branch of its own there.
const char* const kListened[] = {"tipClick", "useProp"};

const char* const kSounds[] = {
    "sound/curtain.mp3",     "sound/button.mp3",      "sound/magic.mp3",        "sound/get_tool.wav",
    "sound/girl_shout1.mp3", "sound/buttonSound.wav", "sound/victorySound.wav", "sound/gameover.mp3",
};

// The values have to match the item numbers given as plain literals to addLayoutItem in initItem
// and initPressRoom. 55 has no item there: it is the gem, posted by gemCallback and acted on when
// it is used.
enum Tip {
    kCageOpened = 30,
    kToFaceRoom = 31,
    kFaceRoomGate = 32,
    kWandTaken = 33,
    kFourthDoor = 51,
    kToPressRoom = 52,
    kUpstairs = 53,
    kPressRoomGate = 54,
    kGem = 55,
};

// An index 0 .. n-1 from the game's one generator.
int pick(int n) {
    // The cast cuts off the fraction: 0.62 of 12 is 7.44 and gives 7. The clamp covers a draw of
    // exactly 1.0, which would otherwise give n, one past the end. n must be at least 1.
    const int i = static_cast<int>(engine::Device::random01() * static_cast<float>(n));
    return std::clamp(i, 0, n - 1);
}

// Angles are compared whole and within one turn: 30 and 390 are alike.
int wholeAngle(const engine::Sprite* piece) {
    // The remainder keeps the sign of the angle in C++, so -30 stays -30 here and the next line
    // lifts it to 330. 390 becomes 30 and 360 becomes 0.
    const int a = static_cast<int>(piece->getRotation()) % 360;
    return a < 0 ? a + 360 : a;
}

void setFrames(engine::MenuItemImage* button, const std::string& frameName) {
    // The frame is looked up before either picture is touched, so a missing one leaves the button
    // as it was, never with just one of its two pictures changed.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        engine::log("Level five: no frame \"%s\"", frameName.c_str());
        return;
    }
    button->setNormalSpriteFrame(frame);
    button->setSelectedSpriteFrame(frame);
}

// Every way to lose the level, by the key of the line the fail board
// shows for it.
namespace lost {
constexpr const char* kGhost = "lose5.ghost";   // touched the ghost
constexpr const char* kColour = "lose5.colour"; // pressed a colour the eyes did not show
constexpr const char* kPress = "lose5.press";   // crushed by the wall
} // namespace lost

} // namespace

LevelFive* LevelFive::create() {
    return initOrDrop(new LevelFive());
}

LevelFive::LevelFive() {
    // The scene's setup that needs no layout happens here; what stands in the worlds is built
    // later by initWorld, initItem and initRole. preloadSound is virtual, but called from a
    // constructor it resolves to this class's version.
    setName("LevelFive");
    // The stone room's way out stands by the screen's edge: its button must
    // not slide away under the finger as she arrives.
    mFollowAhead = true;
    preloadSound();
    hearOnScreen(kListened, [this](engine::EventCustom* e) { listenerFunc(e); });
}

// What is kept in GameData belongs to no scene and would outlast this one, so it is reset here for
// the next start of the level.
LevelFive::~LevelFive() {
    unscheduleUpdate();
    mItems.clear();
    GameData::resetLevelFive();
}

bool LevelFive::init() {
    if (!GameScene::init()) {
        return false;
    }
    scheduleUpdate();
    PxAdHandler::callAndroidFunction(kLevelStatus);
    return true;
}

void LevelFive::preloadSound() {
    preloadSounds(kSounds);
}

// Has to run before initItem, which hangs gates, the face and the press on the two worlds and
// menus filled in here.
void LevelFive::initWorld() {
    GameScene::initWorld();
    addHiddenWorld(mWorld2, mWorld2Menu, AgentCreater::getLayoutPoint("worldpos5.2"));
    addHiddenWorld(mWorld3, mWorld3Menu, engine::Vec2(0, 0));
}

// Gives back a sprite even when its loop is missing; it then simply shows no picture. initItem and
// useGem call methods on the fourth door without a null test and rely on this.
engine::Sprite* LevelFive::addDoorAnim(const std::string& pointKey) {
    auto* door = engine::Sprite::create();
    door->setPosition(AgentCreater::getLayoutPoint(pointKey));
    if (engine::Action* loop = loopOrLog("dooranim")) {
        door->runAction(loop);
    }
    mWorld->addChild(door);
    return door;
}

void LevelFive::initItem() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("level5/level5res.plist");

    for (int i = 1; i <= 3; ++i) {
        addDoorAnim(numbered("dooranim%d", i));
    }
    mDoorAnim4 = addDoorAnim("dooranim4");
    // The fourth door stays hidden until useGem fades it in.
    mDoorAnim4->setVisible(false);

    mGemSocket = AgentCreater::getSpriteByPlist("gem.black");
    if (mGemSocket != nullptr) {
        mWorld->addChild(mGemSocket);
    }

    addLayoutItem(30, 30, "", "cage.ex", mWorld, mWorldMenu, 1.0f, 1);
    addLayoutItem(31, 31, "", "transfer", mWorld, mWorldMenu);
    addLayoutItem(51, 31, "doubt", "transfer2", mWorld, mWorldMenu);
    // Its "?" asks for the gem: tapped without it, the gem shows in the
    // socket over the arch, where it goes.
    if (auto arch = mItems.find(51); arch != mItems.end()) {
        arch->second->showWantedAt(AgentCreater::getLayoutPoint("gem.black"));
    }
    addLayoutItem(52, 31, "", "transfer3", mWorld, mWorldMenu);
    addLayoutItem(53, 31, "", "transfer4", mWorld, mWorldMenu);
    // The way back up from the lower hall says so on its button.
    if (auto up = mItems.find(53); up != mItems.end() && up->second->getButton() != nullptr) {
        auto* cache = engine::SpriteFrameCache::getInstance();
        engine::SpriteFrame* normal = cache->getSpriteFrameByName("up.png");
        engine::SpriteFrame* selected = cache->getSpriteFrameByName("up_sel.png");
        // Both frames have to be there before either is set, so that the button does not show one
        // arrow at rest and another when pressed.
        if (normal != nullptr && selected != nullptr) {
            up->second->getButton()->setNormalSpriteFrame(normal);
            up->second->getButton()->setSelectedSpriteFrame(selected);
        }
    }
    addLayoutItem(32, 32, "", "gate", mWorld2, mWorld2Menu);
    addLayoutItem(54, 32, "", "gate2", mWorld3, mWorld3Menu);

    initFace();
    initPressRoom();
}

void LevelFive::initFace() {
    // The face: a chin holding the gem, the table with the colour buttons,
    // the board with its two eyes.
    mChin = AgentCreater::getSpriteByPlist("chin");
    if (mChin != nullptr) {
        mChin->setActionManager(mActionManager);
        mWorld2->addChild(mChin, 2);
        mGem = AgentCreater::getSpriteByPlist("gem.blue");
        if (mGem != nullptr) {
            mGem->setActionManager(mActionManager);
            // The gem is a child of the chin, so it follows each nod and the final drop without
            // actions of its own. Without a chin there is no gem sprite either, and the riddle
            // then ends directly in gemCallback.
            mChin->addChild(mGem);
        }
    }

    addColourButtons();

    if (engine::Sprite* board = AgentCreater::getSprite("board")) {
        mWorld2->addChild(board);
    }
    // The eyes start without a picture; showEyes gives them one when the first colour is asked.
    // closeEyes later sets both fields to null, so code that runs after the riddle must test them.
    mEyeLeft = engine::Sprite::create();
    mEyeLeft->setPosition(AgentCreater::getLayoutPoint("eye.left"));
    mWorld2->addChild(mEyeLeft);
    mEyeRight = engine::Sprite::create();
    mEyeRight->setPosition(AgentCreater::getLayoutPoint("eye.right"));
    mWorld2->addChild(mEyeRight);
    mColoursSaying = addSaying("colours5.say", mWorld2);
    if (mColoursSaying != nullptr) {
        mColoursSaying->setVisible(false);
    }
}

// The colour buttons lie on the table in an order of the game's generator.
void LevelFive::addColourButtons() {
    mTable = AgentCreater::getSprite("table");
    if (mTable == nullptr) {
        // The face cannot be won without it; the room still works.
        engine::log("Level five: no table, so no colour buttons");
        mTable = engine::Sprite::create();
    }
    mTable->setActionManager(mActionManager);
    mWorld2->addChild(mTable);
    mColorMenu = engine::Menu::create();
    mColorMenu->setPosition(0, 0);
    mTable->addChild(mColorMenu);
    for (int i = 0; i < 4; ++i) {
        mColors[i] = kColorNames[i];
    }
    // mColors is the pool of colours still to be asked and mColorsLeft its live length:
    // clickCallback draws from the first mColorsLeft entries and moves used ones behind them.
    mColorsLeft = 4;
    std::array<float, 4> places = {90.0f, 250.0f, 410.0f, 570.0f};
    for (int i = 0; i < 4; ++i) {
        const int n = 4 - i;
        // Draws a place without repeats: the last open place is copied over the one taken, and the
        // next round draws from one fewer. If w is 1 at first, the button gets x 250 and 570 moves
        // into slot 1, so the second draw is from 90, 570 and 410.
        const int w = pick(n);
        const float x = places[w];
        places[w] = places[n - 1];
        engine::MenuItemImage* button = AgentCreater::getMenuItemImageByPlist(kColorNames[i]);
        if (button == nullptr) {
            continue;
        }
        // The tag follows the colour's index in kColorNames, not its place on the table.
        // clickCallback builds the expected tag from the same index, so shuffling the places
        // cannot upset the comparison.
        button->setTag(kFirstColorTag + i);
        button->setPosition(x, kColorButtonY);
        button->setCallback([this](engine::Ref* sender) { colorCallback(sender); });
        // Scripts and tests find a button by its shape from here.
        if (auto* mark = engine::Node::create()) {
            mark->setName(std::string("mark.") + kSymbolNames[i]);
            mark->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
            button->addChild(mark);
        }
        mColorMenu->addChild(button);
        mColorButtons[i] = button;
    }
    dimColours(true);
}

void LevelFive::initPressRoom() {
    mWall = AgentCreater::getSprite("wall");
    if (mWall == nullptr) {
        // Without the press the room is harmless, never impassable.
        engine::log("Level five: no wall in the press room");
        mWall = engine::Sprite::create();
    }
    mWall->setActionManager(mActionManager);
    mWorld3->addChild(mWall, 1);
    // Its fall starts while she may stand far from it.
    watchOffScreen(mWall, [this] {
        return mWallMoving ? WatchMarkers::Cue{WatchMarkers::Doing::kComing, true, "cue.dropping"}
                           : WatchMarkers::Cue{};
    });

    addLayoutItem(33, 33, "", "wand", mWorld3, mWorld3Menu);
    addWandWay();

    engine::Sprite** pieces[] = {&mJigsaw1, &mJigsaw2, &mJigsaw3};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* piece = AgentCreater::getSprite(numbered("jigsaw%d", i + 1));
        if (piece == nullptr) {
            engine::log("Level five: no turning piece %d", i + 1);
            // An empty sprite fills the slot because helmCallback and rotateCallback use the three
            // pieces without a null test. It still gets an angle and has to be lined up like the
            // others.
            piece = engine::Sprite::create();
        }
        piece->setActionManager(mActionManager);
        // The start angle is a multiple of 30 from 0 to 330, and each helm turn adds 30, so the
        // pieces can be lined up from any start. With 60, 150 and 300, eight turns of the first
        // and five of the second bring all three to 300.
        piece->setRotation(static_cast<float>(pick(12) * 30));
        mWorld3->addChild(piece);
        *pieces[i] = piece;
    }

    addHelms();
    mDiskSaying = addSaying("disk5.say", mWorld3);
    mDiskDoneSaying = addSaying("disk5.done", mWorld3);
    if (mDiskDoneSaying != nullptr) {
        mDiskDoneSaying->setVisible(false);
    }
}

void LevelFive::addHelms() {
    for (int i = 0; i < 3; ++i) {
        engine::MenuItemImage* helm = AgentCreater::getMenuItemImageByPlist("helm");
        if (helm == nullptr) {
            continue;
        }
        // The tag carries the index: helmCallback subtracts kFirstHelmTag to find the piece and
        // its queue, so tags must stay consecutive and in the order of the pieces.
        const int tag = kFirstHelmTag + i;
        helm->setTag(tag);
        // Three buttons from one key: numbered names tell them apart.
        helm->setName(numbered("helm%d", i + 1));
        helm->setPosition(kFirstHelmX + kHelmGap * static_cast<float>(i), kHelmY);
        helm->setCallback([this](engine::Ref* sender) { helmCallback(sender); });
        mWorld3Menu->addChild(helm);
        mHelms[i] = helm;
        // The wheel's pictures turn about their middle.
        for (engine::Node* image : {helm->getNormalImage(), helm->getSelectedImage()}) {
            if (image != nullptr) {
                const engine::Size size = image->getContentSize();
                image->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                // With the anchor in the middle, the position must be half the size or the picture
                // would be centred on the button's corner. An image 80 by 80 goes to (40, 40).
                image->setPosition(size.width / 2, size.height / 2);
                // The wheel pictures share the action manager of the turning pieces, so a wheel
                // and its piece are driven together through the same half second.
                image->setActionManager(mActionManager);
            }
        }
    }
}

void LevelFive::initRole() {
    addHeroine("velorine.pos5.1", 1, kHallSection);

    mSpirit = engine::Sprite::create();
    mSpirit->setActionManager(mActionManager);
    mSpirit->setPosition(AgentCreater::getLayoutPoint("spirit.pos5"));
    if (engine::Action* loop = loopOrLog("spirit.ex")) {
        mSpirit->runAction(loop);
    }
    mWorld->addChild(mSpirit);

    mGhost = engine::Sprite::create();
    mGhost->setPosition(AgentCreater::getLayoutPoint("ghost"));
    if (engine::Action* loop = loopOrLog("ghost")) {
        mGhost->runAction(loop);
    }
    mWorld->addChild(mGhost);
    mGhostSaying = addSaying("ghost5.say", mWorld);
}

engine::Label* LevelFive::addSaying(const std::string& key, engine::Node* world) {
    // The language picks the layout key, so "ghost5.say" is read as "ghost5.say.en" or
    // "ghost5.say.cn". The result may be null when there is no such label, and callers test it
    // before use.
    engine::Label* label = AgentCreater::getLabel(key + (GameData::IsEnglish ? ".en" : ".cn"));
    if (label != nullptr) {
        world->addChild(label, 3);
    }
    return label;
}

int LevelFive::checkInSceneNum(const engine::Vec2& p) {
    if (!mVelorine) {
        return 0;
    }
    // Both floors of the hall share one world, so there the height decides: y 489 is the lower
    // floor, 490 the upper. The other rooms have a world each and keep the number set by the
    // transfer.
    if (mVelorine->getParent() == mWorld) {
        return p.y < kHallFloorLine ? kLowerHallSection : kHallSection;
    }
    return mVelorine->getInSceneNum();
}

float LevelFive::limitVelorinePosX(float dx) {
    if (!mVelorine) {
        return 0.0f;
    }
    const float x = mVelorine->getPostionX() + dx;
    bool inside = true;
    switch (mVelorine->getInSceneNum()) {
    // The upper floor has no range of its own here, since she must be able to walk past kWayOut,
    // which is how updateHall sees that the level is won.
    case kHallSection:
        break;
    case kLowerHallSection:
        inside = kLowerHall.contains(x);
        break;
    case kFaceRoomSection:
        inside = kFaceRoom.contains(x);
        break;
    case kPressRoomSection:
        // Once the press is low it shuts the alcove off from the rest of the
        // room: only the step out of the alcove is refused, so that she can
        // still walk along wherever she stands.
        inside = kPressRoom.contains(x) &&
                 !(mWall->getPositionY() < kPressTooLow && kPressAlcove.contains(mVelorine->getPostionX()) &&
                   !kPressAlcove.contains(x));
        // With the press at 600 and her at 1255, a step of -5 leads to 1250 and is refused, while
        // +5 to 1260 passes. The test looks at both her present and her next position, so a walk
        // elsewhere in the room is not held up.
        break;
    default:
        inside = false;
        break;
    }
    // An unknown section counts as outside, so she stands still there rather than walking without
    // limits.
    return stepOrStop(inside, dx);
}

void LevelFive::scaleCallback() {
    GameScene::scaleCallback();
    // The press starts down once the room has been shown; only then.
    if (!mFirstInWorld3 && heroWorld() == mWorld3 && !mWallMoving &&
        mWall->getNumberOfRunningActions() == 0) {
        // The wall sinks 710 in 30 seconds, a little under 24 a second. The flag and the count of
        // running actions keep a second move from being added to a running one: two relative moves
        // at once would add up and double the speed.
        mWall->runAction(engine::MoveBy::create(30.0f, engine::Vec2(0, -710)));
        // The flag does not follow the action: it stays set when the move runs out by itself, and
        // with it the gate stays shut. rotateCallback clears it once the pieces line up.
        mWallMoving = true;
    }
}

engine::Sprite* LevelFive::getJigsaw(int n) const {
    const std::array<engine::Sprite*, 3> pieces{mJigsaw1, mJigsaw2, mJigsaw3};
    return n >= 1 && n <= static_cast<int>(pieces.size()) ? pieces[static_cast<std::size_t>(n - 1)] : nullptr;
}

engine::MenuItemImage* LevelFive::getButton(int tag) const {
    // Tags are turned back into indexes; one outside both ranges gives null. A tag in range can
    // give null too, when its button could not be made.
    const int colour = tag - kFirstColorTag;
    if (colour >= 0 && colour < 4) {
        return mColorButtons[colour];
    }
    const int helm = tag - kFirstHelmTag;
    if (helm >= 0 && helm < 3) {
        return mHelms[helm];
    }
    return nullptr;
}

void LevelFive::listenerFunc(engine::EventCustom* event) {
    // Once the level is lost or won, late taps must not start a transfer or a scene.
    if (GameData::LevelOver || !mVelorine) {
        return;
    }
    const bool useProp = event != nullptr && event->getEventName() == "useProp";
    // An event without a number yields -1, which matches no tip and falls through to the default.
    const int what = payload(event, -1);
    if (useProp) {
        if (what == kGem) {
            useGem();
        }
        return;
    }
    Velorine& heroine = *mVelorine;
    switch (what) {
    case kCageOpened:
        driveGhostAway();
        break;
    case kToFaceRoom: {
        heroine.transfer(kFaceRoomSection, mWorld2, AgentCreater::getLayoutPoint("velorine.pos5.2"), -1,
                         firstVisitZoom(mFirstInWorld2));
        break;
    }
    case kFaceRoomGate:
        // The gate is refused while a scripted scene has taken touch away, since a transfer would
        // pull her out of the world that scene is moving.
        if (mTouchEnabled) {
            heroine.transfer(kHallSection, mWorld, AgentCreater::getLayoutPoint("velorine.trans1"), 0,
                             nullptr);
        }
        break;
    case kWandTaken:
        if (mWandWay != nullptr) {
            mWandWay->setVisible(false);
        }
        removeItem(kWandTaken);
        GameData::setHaveWand(true);
        break;
    case kFourthDoor:
        heroine.transfer(kLowerHallSection, AgentCreater::getLayoutPoint("velorine.trans4"));
        break;
    case kToPressRoom: {
        engine::Vec2 entry = AgentCreater::getLayoutPoint("velorine.pos5.3");
        // The press, once down, fills the way in by the door: she comes in by
        // the gate of the alcove instead, as she went out.
        if (mWall->getPositionY() < kPressTooLow) {
            entry.x = AgentCreater::getLayoutPoint("gate2").x;
        }
        heroine.transfer(kPressRoomSection, mWorld3, entry, 1, firstVisitZoom(mFirstInWorld3));
        break;
    }
    case kUpstairs:
        heroine.transfer(kHallSection, AgentCreater::getLayoutPoint("velorine.trans2"));
        break;
    case kPressRoomGate:
        // While the press moves the only way to get out is to line up the pieces, which clears
        // mWallMoving; updatePressRoom greys the gate by the same flag.
        if (!mWallMoving && mTouchEnabled) {
            heroine.transfer(kHallSection, mWorld, AgentCreater::getLayoutPoint("velorine.trans3"), 0,
                             nullptr);
        }
        break;
    default:
        break;
    }
}

void LevelFive::useGem() {
    if (mGemSocket != nullptr) {
        // The picture is swapped between the two fades, when the socket is invisible, so the
        // change from empty to filled is not seen as a jump.
        mGemSocket->runAction(engine::Sequence::create(
            engine::FadeOut::create(0.5f),
            engine::CallFunc::create([this] { mGemSocket->setSpriteFrame("gem_blue.png"); }),
            engine::FadeIn::create(0.5f)));
    }
    mDoorAnim4->setVisible(true);
    // Opacity goes to zero before the fade starts, or the door could flash at full strength for a
    // frame.
    mDoorAnim4->setOpacity(0);
    mDoorAnim4->runAction(engine::FadeIn::create(0.5f));
}

// Nods three times and then calls done, 0.6 seconds later. Each nod goes 10 down and 10 up, so the
// chin ends where it began. With no chin, done runs at once and the riddle goes on without the
// pause.
void LevelFive::shakeChin(std::function<void()> done) {
    if (mChin == nullptr) {
        done();
        return;
    }
    auto* nod = engine::Sequence::create(engine::MoveBy::create(0.1f, engine::Vec2(0, -10)),
                                         engine::MoveBy::create(0.1f, engine::Vec2(0, 10)));
    mChin->runAction(
        engine::Sequence::create(engine::Repeat::create(nod, 3), engine::CallFunc::create(std::move(done))));
}

void LevelFive::showEyes(const std::string& color) {
    // The colour name is part of the frame's file name, so the entries of kColorNames have to
    // match the eye pictures as well as the button pictures.
    const std::string frame = "eye_" + color + ".png";
    for (engine::Sprite* eye : {mEyeLeft, mEyeRight}) {
        if (eye != nullptr) {
            eye->setSpriteFrame(frame);
            // Scripts and tests read the asked colour from here.
            eye->setName("eye_" + color);
        }
    }
    // ... and the asked shape from the left eye.
    const auto place = std::find(kColorNames.begin(), kColorNames.end(), color);
    if (mEyeLeft != nullptr && place != kColorNames.end()) {
        // The mark of the colour asked before is taken away first, so the left eye carries one
        // shape at a time.
        mEyeLeft->removeAllChildren();
        if (auto* mark = engine::Node::create()) {
            mark->setName(std::string("eye.") +
                          kSymbolNames[static_cast<std::size_t>(place - kColorNames.begin())]);
            mEyeLeft->addChild(mark);
        }
    }
}

void LevelFive::closeEyes() {
    // The fields are cleared at once: nothing may reach an eye on its way out.
    for (engine::Sprite** eye : {&mEyeLeft, &mEyeRight}) {
        if (*eye != nullptr) {
            (*eye)->runAction(
                engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create(true)));
            *eye = nullptr;
        }
    }
}

void LevelFive::triggerCallback() {
    // The buttons keep their colours and shapes: the riddle is matching the
    // eyes, not remembering which blank disc was which.
    dimColours(true);
    shakeChin([this] { clickCallback(); });
}

void LevelFive::clickCallback() {
    // Guards the draw below, which needs at least one colour in the pool.
    if (mColorsLeft <= 0) {
        return;
    }
    mColorsEnabled = true;
    dimColours(false);
    if (mColoursSaying != nullptr) {
        mColoursSaying->setVisible(true);
    }
    const int idx = pick(mColorsLeft);
    // The name is copied out before the swap below moves the pool's entries.
    const std::string color = mColors[idx];
    showEyes(color);
    const auto place = std::find(kColorNames.begin(), kColorNames.end(), color);
    mExpectedTag = kFirstColorTag + static_cast<int>(place - kColorNames.begin());
    // With four left and idx 1, the count drops to 3 and entries 1 and 3 change places; the next
    // draw covers entries 0 to 2, which no longer hold the colour just asked.
    --mColorsLeft;
    // The colour just asked leaves the pool: each is asked once.
    std::swap(mColors[idx], mColors[mColorsLeft]);
}

void LevelFive::colorCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItemImage*>(sender);
    if (!mColorsEnabled || button == nullptr) {
        return;
    }
    AgentCreater::playEffect("btnSound");
    // Answers are closed at the first tap and opened again by clickCallback after the nod, so a
    // quick second tap is not judged against a colour already answered. Dimming shows this but
    // does not itself block taps.
    mColorsEnabled = false;
    dimColours(true);
    const int tag = button->getTag();
    // A wrong colour loses the level. The flag goes up before fail, so update and listenerFunc do
    // nothing further while the loss is shown.
    if (tag != mExpectedTag) {
        if (!GameData::LevelOver) {
            GameData::LevelOver = true;
            setLossCause(lost::kColour);
            fail();
        }
        return;
    }
    // A colour already found takes no more taps, which leaves the open ones to choose from when
    // the next is asked.
    button->setEnabled(false);
    setFrames(button, std::string(kColorNames[tag - kFirstColorTag]) + ".png");
    ++mColorsFound;
    // Three right answers each lead to a new question; the fourth goes on to close the eyes and
    // let the gem go.
    if (mColorsFound < 4) {
        shakeChin([this] { clickCallback(); });
        return;
    }
    if (mColoursSaying != nullptr) {
        mColoursSaying->setVisible(false);
    }
    closeEyes();
    if (mChin == nullptr) {
        gemCallback();
        return;
    }
    // The chin drops by 20 and takes the gem along, then the gem sinks another 205 while it fades
    // over four seconds. gemCallback therefore comes about 4.1 seconds after the last right tap.
    mChin->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.1f, engine::Vec2(0, -20)), engine::CallFunc::create([this] {
            if (mGem == nullptr) {
                gemCallback();
                return;
            }
            // The callback comes before the removal: removing the gem ends
            // its actions, this sequence included.
            mGem->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::MoveBy::create(4.0f, engine::Vec2(0, -205)),
                                      engine::FadeOut::create(4.0f)),
                engine::CallFunc::create([this] { gemCallback(); }), engine::RemoveSelf::create(true)));
        })));
}

// Ends the riddle and sets her state back to idle, which updateFaceRoom had changed to
// kStateScript; without this she would stay in the scripted state.
void LevelFive::gemCallback() {
    GameData::setHaveGem(true);
    if (mVelorine) {
        mVelorine->setState(Velorine::kStateIdle);
    }
    // The sprite is removed right after this call, so the pointer is dropped while it is still
    // good.
    mGem = nullptr;
    // This level's own listener lets this click pass, because it acts on kGem only when the event
    // is "useProp".
    post("tipClick", kGem);
}

void LevelFive::helmCallback(engine::Ref* sender) {
    auto* helm = dynamic_cast<engine::MenuItem*>(sender);
    if (helm == nullptr) {
        return;
    }
    engine::Sprite* piece = helm->getTag() == kFirstHelmTag       ? mJigsaw1
                            : helm->getTag() == kFirstHelmTag + 1 ? mJigsaw2
                                                                  : mJigsaw3;
    const int i = helm->getTag() - kFirstHelmTag;
    if (piece->getNumberOfRunningActions() > 0) {
        // Quick taps are not lost: each waits for the turns before it, up
        // to a whole round.
        int& queued = mHelmQueued[static_cast<std::size_t>(i)];
        // One turn is running and at most eleven wait, together twelve turns of 30 degrees, a full
        // round. A thirteenth quick tap is dropped, as a further round would bring the piece back
        // to the same angles.
        queued = std::min(queued + 1, kTurnsPerRound - 1);
        return;
    }
    startTurn(helm, piece, i);
}

void LevelFive::startTurn(engine::MenuItem* helm, engine::Sprite* piece, int i) {
    turnWheel(dynamic_cast<engine::MenuItemImage*>(helm));
    // Order matters at the end of a turn: rotateCallback compares the angles first and may switch
    // the helms off, and takeQueuedTurn then sees that and drops the waiting turns. The other way
    // round, a queued turn would spoil a solution just reached.
    piece->runAction(
        engine::Sequence::create(engine::RotateBy::create(0.5f, 30.0f), engine::CallFunc::create([this, i] {
                                     rotateCallback();
                                     takeQueuedTurn(i);
                                 })));
}

void LevelFive::turnWheel(engine::MenuItemImage* helm) {
    if (helm == nullptr) {
        return;
    }
    // Both pictures turn, so the wheel stands at the same angle whether it is shown at rest or
    // pressed.
    for (engine::Node* image : {helm->getNormalImage(), helm->getSelectedImage()}) {
        if (image != nullptr) {
            image->runAction(engine::RotateBy::create(0.5f, 30.0f));
        }
    }
}

void LevelFive::takeQueuedTurn(int helm) {
    const auto i = static_cast<std::size_t>(helm);
    if (mHelmQueued[i] <= 0) {
        return;
    }
    --mHelmQueued[i];
    // Called from the end of the turn before, so the piece counts as still
    // turning: the next turn starts without asking.
    engine::Sprite* pieces[] = {mJigsaw1, mJigsaw2, mJigsaw3};
    // A helm switched off by the solved lock, a scripted scene or the end of the level discards
    // what is waiting, so no old taps come to life later.
    if (mHelms[i] != nullptr && mHelms[i]->isEnabled() && mTouchEnabled && !GameData::LevelOver) {
        startTurn(mHelms[i], pieces[i], helm);
    } else {
        mHelmQueued[i] = 0;
    }
}

void LevelFive::dimColours(bool dim) {
    // White leaves a picture's own colours unchanged, so it undoes the shade. Found colours are
    // shaded and cleared along with the rest.
    const engine::Color3B shade =
        dim ? AgentCreater::getLayoutColor3B("colours5.busy") : engine::Color3B(255, 255, 255);
    for (engine::MenuItemImage* button : mColorButtons) {
        if (button == nullptr) {
            continue;
        }
        for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
            if (image != nullptr) {
                image->setColor(shade);
            }
        }
    }
}

void LevelFive::rotateCallback() {
    if (!mTouchEnabled) {
        return;
    }
    AgentCreater::playEffect("curtainSound");
    // The angles grow with each turn, so they are compared through wholeAngle: a piece at 360 and
    // one at 720 both count as 0. It is enough to hold the other two against the first.
    const int a = wholeAngle(mJigsaw1);
    if (a != wholeAngle(mJigsaw2) || a != wholeAngle(mJigsaw3)) {
        return;
    }
    // The helms go off before anything else, so the pieces cannot be turned out of line again.
    for (engine::MenuItemImage* helm : mHelms) {
        if (helm != nullptr) {
            helm->setEnabled(false);
        }
    }
    mWallMoving = false;
    // Stops the wall where it is; it does not go back up. If it is already below kPressTooLow, the
    // alcove stays closed off.
    mWall->stopAllActions();
    if (mDiskSaying != nullptr && mDiskDoneSaying != nullptr) {
        mDiskSaying->setVisible(false);
        mDiskDoneSaying->setVisible(true);
    }
}

void LevelFive::driveGhostAway() {
    mTouchEnabled = false;
    // Saved before the zoom starts, because the move to (0, 0) overwrites it; magicCallback brings
    // the world back to this place.
    mSavedWorldPos = mWorld->getPosition();
    mWorld->runAction(engine::Spawn::create(engine::ScaleTo::create(1.0f, 0.5f),
                                            engine::MoveTo::create(1.0f, engine::Vec2(0, 0))));

    mWorld->reorderChild(mSpirit, 3);
    // The caged loop is ended first, or it would go on running beside the new loop and the flight.
    mSpirit->stopAllActions();
    if (engine::Action* loop = loopOrLog("spirit")) {
        mSpirit->runAction(loop);
    }
    mSpirit->setScale(0.7f);
    engine::ccBezierConfig flight;
    flight.endPosition = AgentCreater::getLayoutPoint("spirit.flight5");
    flight.controlPoint_1 = AgentCreater::getLayoutPoint("spirit.flight5.c1");
    flight.controlPoint_2 = AgentCreater::getLayoutPoint("spirit.flight5.c2");
    // The flight takes 3.5 seconds: two along the curve, half to fade, half to reappear at the new
    // place and half to rise. The jump by Place happens while the spirit is invisible.
    mSpirit->runAction(engine::Sequence::create(
        engine::BezierTo::create(2.0f, flight), engine::FadeOut::create(0.5f),
        engine::Place::create(AgentCreater::getLayoutPoint("spirit.back5")), engine::FadeIn::create(0.5f),
        engine::MoveTo::create(0.5f, AgentCreater::getLayoutPoint("spirit.rise5")),
        engine::CallFunc::create([this] { magic(); })));
}

void LevelFive::magic() {
    AgentCreater::playEffect("magicSound");
    // Hands over to magicCallback as the closing step of the effect, so the ghost does not fade
    // before the spell.
    playEffect("effect1", AgentCreater::getLayoutPoint("spell5"), mWorld, [this] { magicCallback(); });
}

void LevelFive::magicCallback() {
    if (mGhost == nullptr) {
        killCallback();
        return;
    }
    // The field is cleared and the zoom back started before RemoveSelf, because removal with
    // cleanup ends the sequence. With mGhost null, updateHall no longer tests for contact. Touch
    // comes back through killCallback after the one second return.
    mGhost->runAction(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::CallFunc::create([this] {
                                     mGhost = nullptr;
                                     if (mGhostSaying != nullptr) {
                                         mGhostSaying->removeFromParentAndCleanup(true);
                                         mGhostSaying = nullptr;
                                     }
                                     mWorld->runAction(engine::Sequence::create(
                                         engine::Spawn::create(engine::ScaleTo::create(1.0f, 1.0f),
                                                               engine::MoveTo::create(1.0f, mSavedWorldPos)),
                                         engine::CallFunc::create([this] { killCallback(); })));
                                 }),
                                 engine::RemoveSelf::create(true)));
}

// Gives back the touch that driveGhostAway took; gates, queued turns and the check of the pieces
// depend on it.
void LevelFive::killCallback() {
    mTouchEnabled = true;
}

void LevelFive::caughtByGhost() {
    AgentCreater::playEffect("girlShout");
    mGhost->setFlippedX(!mGhost->isFlippedX());
    GameData::LevelOver = true;
    playMarkAbove(mGhost->getBoundingBox(), mWorld);
    // The cause is set before the loss is shown, as at the other losses, because the fail board
    // picks its line by it.
    setLossCause(lost::kGhost);
    failScaleWorld();
}

void LevelFive::addWandWay() {
    mWandWay = AgentCreater::getSpriteByPlist("wandway5");
    if (mWandWay == nullptr) {
        return;
    }
    mWandWay->setColor(AgentCreater::getLayoutColor3B("wandway5"));
    // Limits the layout's number before the cast, since a float outside 0 to 255 has no defined
    // value as an 8-bit integer; 300 becomes 255.
    mWandWay->setOpacity(static_cast<std::uint8_t>(
        std::clamp(AgentCreater::getLayoutValue("wandway5.a"), 0.0f, 255.0f)));
    mWorld->addChild(mWandWay, 1);
    // The cage wants the wand, which lies in the press room: until she has
    // it, its picture shows dimmed in that room's doorway, and a sign at the
    // lower hall's edge points there while the door is out of view.
    watchOffScreen(mWandWay, [this] {
        if (!mVelorine || mVelorine->getInSceneNum() != kLowerHallSection) {
            return WatchMarkers::Cue{};
        }
        return WatchMarkers::Cue{WatchMarkers::Doing::kBusy, false, "cue.wand"};
    });
}

void LevelFive::updateHall(const engine::Rect& hero) {
    // The ghost is tested before the way out. Contact sets LevelOver, so the test below cannot
    // declare a win in the same frame.
    if (mGhost != nullptr && !GameData::LevelOver && hero.intersectsRect(mGhost->getBoundingBox())) {
        caughtByGhost();
    }
    if (mVelorine->getPostionX() > kWayOut && !GameData::LevelOver) {
        success();
    }
}

void LevelFive::updateFaceRoom(const engine::Rect& hero) {
    if (mTableTriggered || !hero.containsPoint(kTableTrigger)) {
        return;
    }
    // Set at once, since the point stays inside her rectangle for many frames and the table must
    // rise just once.
    mTableTriggered = true;
    mVelorine->idle();
    mVelorine->setState(Velorine::kStateScript);
    // The table takes five seconds to rise by 150, then waits three; with the nod that follows,
    // the buttons open about 8.6 seconds after she steps on the point.
    mTable->runAction(engine::Sequence::create(engine::MoveBy::create(5.0f, engine::Vec2(0, 150)),
                                               engine::DelayTime::create(3.0f),
                                               engine::CallFunc::create([this] { triggerCallback(); })));
}

void LevelFive::updatePressRoom(const engine::Rect& hero) {
    // The way out takes no tap while the press moves: it looks it.
    if (Item* gate = getItem(kPressRoomGate); gate != nullptr && gate->getButton() != nullptr) {
        // Set anew in each frame, so the gate brightens by itself as soon as the pieces stop the
        // press.
        const engine::Color3B shade =
            mWallMoving ? AgentCreater::getLayoutColor3B("colours5.busy") : engine::Color3B(255, 255, 255);
        for (engine::Node* image :
             {gate->getButton()->getNormalImage(), gate->getButton()->getSelectedImage()}) {
            if (image != nullptr) {
                image->setColor(shade);
            }
        }
    }
    const engine::Rect wall = mWall->getBoundingBox();
    // Contact counts whether or not the wall is moving, so walking into a stopped press loses too.
    // LevelOver keeps the loss from being started again after it is set.
    if (wall.getMinY() - hero.getMaxY() <= 5.0f && hero.intersectsRect(wall) && !GameData::LevelOver) {
        mWall->stopAllActions();
        setLossCause(lost::kPress);
        failScaleWorld();
    }
}

void LevelFive::update(float dt) {
    GameScene::update(dt);
    if (GameData::LevelOver || !mVelorine) {
        return;
    }
    // Taken after the base class's update, so the checks see where she stands in this frame. The
    // lower hall has no checks of its own and falls to the default.
    const engine::Rect hero = mVelorine->getRect();
    switch (mVelorine->getInSceneNum()) {
    case kHallSection:
        updateHall(hero);
        break;
    case kFaceRoomSection:
        updateFaceRoom(hero);
        break;
    case kPressRoomSection:
        updatePressRoom(hero);
        break;
    default:
        break;
    }
}
