/*
 * Runs a level spread over four world layers: a hall, corridors with two cellars, a gear hall and
 * a block maze. The heroine's section number decides how a tap, a step or a frame is handled. Taps
 * arrive as custom events in listenerFunc(), which turns them into transfers, climbs and pick-ups;
 * limitVelorinePosX() judges each step, and update() watches for losses and for walking out of a
 * room. Gears and maze blocks keep their own rules in mGearTrain and mPuzzleBoard, to which
 * touches are handed on. The dragon scene and the prison break are chains of callbacks, each
 * started by the end of the one before.
 */
#include "levels/LevelEight.h"

#include <array>
#include <functional>
#include <string>

#include "actors/Axle.h"
#include "actors/Gear.h"
#include "actors/Puzzle.h"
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

// Her sections: the hall above and below its gallery line, the corridors,
// the two cellars, the gear hall's gallery and floor, the block maze.
constexpr int kHallTopSection = 1;
constexpr int kHallFloorSection = 2;
constexpr int kCorridorSection = 3;
constexpr int kLeftCellarSection = 4;
constexpr int kRightCellarSection = 5;
constexpr int kGearGallerySection = 6;
constexpr int kGearFloorSection = 7;
constexpr int kMazeSection = 8;

// Heights that split a room into an upper and a lower section. The comparison is strict: in the
// hall a tap at y 403 belongs to the gallery, one at exactly 402 to the floor.
constexpr float kHallGallery = 402.0f;
constexpr float kCorridorUpper = 613.0f;
constexpr float kGearGallery = 642.0f;
// The wall between the two cellars: taps on it walk nobody from above.
constexpr WalkRange kCellarWall{823.0f, 904.0f};
constexpr WalkRange kHallFloor{120.0f, 1517.0f};
// The gallery ends at the hall's left wall, where she still stands in view.
constexpr float kGalleryFrom = 70.0f;
constexpr WalkRange kCorridorFloor{76.0f, 1464.0f};
constexpr WalkRange kLeftCellar{60.0f, 800.0f};
// Only a left bound: the right side must stay open so that she can walk past kToGearHall, where
// update() takes her to the gear hall.
constexpr float kRightCellarFrom = 928.0f;
constexpr WalkRange kGearGalleryRange{100.0f, 1013.0f};
// The right bound of the gear floor until the bomb has gone off; after that kDragonNicheStop takes
// its place. The left side has no bound, since update() carries her off below kToCorridors.
constexpr float kIronDoorStop = 973.0f;
constexpr float kDragonNicheStop = 1435.0f;
constexpr WalkRange kMaze{85.0f, 1440.0f};
// Past these she walks out of the corridors or back out of the gear hall.
constexpr float kToGearHall = 1550.0f;
constexpr float kToCorridors = 50.0f;
// With the ground pushed this far it bridges the fire.
constexpr float kGroundSafe = 520.0f;
const engine::Vec2 kBombBlast(963.0f, 167.0f);
const engine::Vec2 kFireBreath(854.0f, 590.0f);

const char* const kListened[] = {"tipClick", "useProp", "clickPuzzleBtn"};

const char* const kSounds[] = {
    "sound/get_tool.wav",    "sound/girl_shout1.mp3", "sound/buttonSound.wav",   "sound/victorySound.wav",
    "sound/gameover.mp3",    "sound/explosion.mp3",   "sound/dragon_fire.mp3",   "sound/chain_cut.mp3",
    "sound/puzzleSound.wav", "sound/fireSound.wav",   "sound/breakoutSound.wav", "sound/groundSound.wav",
};

// Codes that items are registered under and that a "tipClick" event brings back as its first
// payload. They must stay distinct, because getItem() and removeItem() find an item by them. The
// ten doors share the number 2 as second argument in initItem(), so nine of them need codes of
// their own, 61 to 69.
enum Tip {
    kCirrus = 37,
    kHallDoor = 2,
    kHallToMaze = 61,
    kDownRight = 62,
    kCorridorToHall = 63,
    kDownLeft = 64,
    kUpLeft = 65,
    kUpRight = 66,
    kGalleryToMaze = 67,
    kMazeToHall = 68,
    kMazeToGears = 69,
    kSword = 38,
    kBomb = 39,
    kIronDoor = 40,
    kPrison = 46,
};

engine::Vec2 point(const char* key) {
    return AgentCreater::getLayoutPoint(key);
}

// With "peg8.drive" this gives "peg8.drive.en" in English and "peg8.drive.cn" otherwise, so a key
// used here needs both entries in the layout table.
std::string inLanguage(const std::string& key) {
    return key + (GameData::IsEnglish ? ".en" : ".cn");
}

// Every way to lose the level, by the key of the line the fail board
// shows for it.
namespace lost {
constexpr const char* kGhost = "lose8.ghost"; // touched the first ghost
constexpr const char* kFall = "lose8.fall";   // walked off the ground
constexpr const char* kMaze = "lose8.maze";   // stood in a deadly maze block
} // namespace lost

} // namespace

LevelEight* LevelEight::create() {
    return initOrDrop(new LevelEight());
}

// Listening starts before there is a heroine, which is why listenerFunc() drops events while
// mVelorine is null.
LevelEight::LevelEight() {
    setName("LevelEight");
    preloadSound();
    hearOnScreen(kListened, [this](engine::EventCustom* e) { listenerFunc(e); });
}

// The looping sounds are known only by their ids and hang on no node, so they would play on after
// the level is gone, for instance when it is left in the middle of the dragon scene. The flags,
// not the ids, tell whether a loop is running.
LevelEight::~LevelEight() {
    unscheduleUpdate();
    if (mFireSoundOn) {
        AgentCreater::stopEffect(mFireSoundId);
    }
    stopDragonFly();
    mGearTrain.silence();
    mItems.clear();
    GameData::resetLevelEight();
}

// The order matters: the base class comes first because the button needs mWorld3Menu, and
// labelDrives() comes after initAxle() because it places its words beside the pegs. A missing
// sword button does not stop the level from loading; update() checks for it before showing it.
bool LevelEight::init() {
    if (!GameScene::init()) {
        return false;
    }
    mSwordBtn = addButton("swordBtn", mWorld3Menu, [this] { swordCallback(); });
    if (mSwordBtn == nullptr) {
        engine::log("Level eight: no sword button, the dragon stays chained");
    }
    initAxle();
    initGear();
    labelDrives();
    initPuzzle();
    scheduleUpdate();
    PxAdHandler::callAndroidFunction(kLevelStatus);
    return true;
}

void LevelEight::preloadSound() {
    preloadSounds(kSounds);
}

void LevelEight::initWorld() {
    GameScene::initWorld();
    addHiddenWorld(mWorld2, mWorld2Menu, point("worldpos8.2"));
    // This layout point has a second use: panForTranslation() takes its y as the highest position
    // the gear hall may be dragged to, so changing it also moves that limit.
    addHiddenWorld(mWorld3, mWorld3Menu, point("worldpos8.3"));
    addHiddenWorld(mWorld4, mWorld4Menu, point("worldpos8.4"));
}

void LevelEight::initBkg() {
    GameScene::initBkg();
    addRoomBackground("bkg8.4", mWorld4);
}

void LevelEight::initItem() {
    // The doors are level one's square door under its shared key.
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Both sheets go into the frame cache before the items and the fire are made, so that frame
    // names can be found when the pictures below ask for them.
    frames->addSpriteFramesWithFile("level1/level1res.plist");
    frames->addSpriteFramesWithFile("level8/level8res.plist");

    addLayoutItem(kCirrus, 37, "", nullptr, mWorld, mWorldMenu);
    addLayoutItem(kHallDoor, 2, "in", "door8.1", mWorld, mWorldMenu);
    addLayoutItem(kHallToMaze, 2, "in", "door8.2", mWorld, mWorldMenu);
    addLayoutItem(kDownRight, 2, "down", "door8.3", mWorld2, mWorld2Menu);
    addLayoutItem(kCorridorToHall, 2, "in", "door8.4", mWorld2, mWorld2Menu);
    addLayoutItem(kDownLeft, 2, "down", "door8.5", mWorld2, mWorld2Menu);
    addLayoutItem(kUpLeft, 2, "", "door8.6", mWorld2, mWorld2Menu);
    addLayoutItem(kUpRight, 2, "", "door8.7", mWorld2, mWorld2Menu);
    addLayoutItem(kGalleryToMaze, 2, "in", "door8.8", mWorld3, mWorld3Menu);
    addLayoutItem(kMazeToHall, 2, "in", "door8.9", mWorld4, mWorld4Menu);
    addLayoutItem(kMazeToGears, 2, "in", "door8.10", mWorld4, mWorld4Menu);
    addLayoutItem(kSword, 38, "", nullptr, mWorld2, mWorld2Menu);
    addLayoutItem(kBomb, 39, "", nullptr, mWorld3, mWorld3Menu);
    addLayoutItem(kIronDoor, 40, "", nullptr, mWorld3, mWorld3Menu);
    addLayoutItem(kPrison, 46, "", nullptr, mWorld, mWorldMenu, 1.0f, 1);
    // Kept for breakOut(), which swaps the picture for the open cage and skips that step when this
    // is null.
    mPrison = getItem(kPrison);
    signDoors();

    auto* fire = engine::Sprite::create();
    fire->setPosition(point("effect4"));
    if (engine::Action* loop = loopOrLog("effect4")) {
        fire->runAction(loop);
    }
    mWorld3->addChild(fire);
}

// Both ends of a passage carry the same sign, so that they can be matched: kHallDoor leads to the
// corridors and kCorridorToHall leads back, and both show "doorsign8.hall". The doors are looked
// up by code, so this has to run after they are added. A door without a picture or a label simply
// goes unsigned.
void LevelEight::signDoors() {
    struct Sign {
        int door;
        const char* key;
    };
    const Sign signs[] = {
        {kHallDoor, "doorsign8.hall"},     {kCorridorToHall, "doorsign8.hall"},
        {kDownLeft, "doorsign8.left"},     {kUpLeft, "doorsign8.left"},
        {kDownRight, "doorsign8.right"},   {kUpRight, "doorsign8.right"},
        {kHallToMaze, "doorsign8.maze"},   {kMazeToHall, "doorsign8.maze"},
        {kMazeToGears, "doorsign8.gears"}, {kGalleryToMaze, "doorsign8.gears"},
    };
    for (const Sign& sign : signs) {
        Item* door = getItem(sign.door);
        engine::Sprite* picture = door != nullptr ? door->getSprite() : nullptr;
        engine::Label* mark = picture != nullptr ? AgentCreater::getLabel(sign.key) : nullptr;
        if (mark == nullptr) {
            continue;
        }
        // On the door's upper panel, where it stays clear of its button.
        const engine::Size size = picture->getContentSize();
        mark->setPosition(size.width / 2, size.height * 0.72f);
        picture->addChild(mark, 1);
    }
}

void LevelEight::initRole() {
    addHeroine("velorine.pos8.1", 1, kHallTopSection);

    // Pointers to the members, so that the loop fills the fields themselves: i = 0 reads the
    // layout key "ghost1" and sets mGhost1.
    engine::Sprite** ghosts[] = {&mGhost1, &mGhost2, &mGhost3};
    for (int i = 0; i < 3; ++i) {
        auto* ghost = engine::Sprite::create();
        ghost->setActionManager(mActionManager);
        ghost->setPosition(AgentCreater::getLayoutPoint(numbered("ghost%d", i + 1)));
        if (engine::Action* loop = loopOrLog("ghost")) {
            ghost->runAction(loop);
        }
        mWorld->addChild(ghost);
        *ghosts[i] = ghost;
    }

    // Without its picture an empty sprite takes the dragon's place, because the scene after the
    // chain is cut runs as actions on this node and could not go on without one.
    mDragon = AgentCreater::getSprite("dragon");
    if (mDragon == nullptr) {
        engine::log("Level eight: no dragon picture");
        mDragon = engine::Sprite::create();
    }
    mDragon->setActionManager(mActionManager);
    mDragon->setScale(0.7f);
    mWorld3->addChild(mDragon);

    mPrince = engine::Sprite::create();
    mPrince->setActionManager(mActionManager);
    mPrince->setPosition(point("prince.pos2"));
    if (engine::Action* loop = loopOrLog("prince.idle")) {
        mPrince->runAction(loop);
    }
    mWorld->addChild(mPrince);
}

void LevelEight::initAxle() {
    mGearTrain.initAxle(mWorld3);
}

void LevelEight::initGear() {
    mGearTrain.initGear(mWorld3);
}

void LevelEight::checkAxleCanPut() {
    mGearTrain.checkAxleCanPut();
}

// Called on each frame, it repaints all the pegs from their present state, so no colour ever has
// to be undone. The refused peg is painted last, otherwise the white or lit pass would cover its
// red. The mNoRoom word follows that peg and hides again once getRefusedAxle() names no peg.
void LevelEight::showFreePegs() {
    // While a gear is carried, the pegs it would stay on if dropped now
    // light up: where a gear may go is seen, not found by dropping it.
    const bool carried = mGearTrain.getDragGear() != nullptr;
    if (carried) {
        mGearTrain.checkAxleCanPut();
    }
    const engine::Color3B lit = AgentCreater::getLayoutColor3B("peg8.free");
    for (const auto& [num, axle] : mGearTrain.getAxles()) {
        // getCanPut() is refreshed above only while a gear is carried, so it is not trusted
        // otherwise. A peg that already holds a gear stays white.
        const bool free = carried && axle->getCanPut() && !axle->getIsPutGear();
        axle->setColor(free ? lit : engine::Color3B::WHITE);
    }
    // A gear refused on a peg went back home: the peg shows red for a
    // moment with a word on why, beside the refusal sound.
    const int refused = mGearTrain.getRefusedAxle();
    Axle* peg = mGearTrain.getAxle(refused);
    if (peg != nullptr) {
        peg->setColor(AgentCreater::getLayoutColor3B("peg8.refused"));
    }
    if (mNoRoom != nullptr) {
        mNoRoom->setVisible(peg != nullptr);
        if (peg != nullptr) {
            mNoRoom->setPosition(peg->getPosition() + point("peg8.noroom.offset"));
        }
    }
}

// Also makes the one mNoRoom word, hidden at first; showFreePegs() moves it to whichever peg has
// refused a gear. It lies at order 3, above the drive words at order 1.
void LevelEight::labelDrives() {
    // The two pegs that turn by themselves say so, under their picture.
    for (int drive : {Gear::kDriveA, Gear::kDriveB}) {
        Axle* axle = mGearTrain.getAxle(drive);
        engine::Label* word = axle != nullptr ? AgentCreater::getLabel(inLanguage("peg8.drive")) : nullptr;
        if (word == nullptr) {
            continue;
        }
        word->setPosition(axle->getPosition() + point("peg8.drive.offset"));
        mWorld3->addChild(word, 1);
    }
    mNoRoom = AgentCreater::getLabel(inLanguage("peg8.noroom"));
    if (mNoRoom != nullptr) {
        mNoRoom->setName("peg8.noroom");
        mNoRoom->setVisible(false);
        mWorld3->addChild(mNoRoom, 3);
    }
}

void LevelEight::initPuzzle() {
    mPuzzleBoard.initPuzzle(mWorld4, mActionManager);
}

void LevelEight::checkPuzzleCanDrag() {
    mPuzzleBoard.checkPuzzleCanDrag();
}

float LevelEight::limitVelorineInPuzzle(float dx) {
    return mVelorine ? mPuzzleBoard.limitVelorineInPuzzle(*mVelorine, dx) : 0.0f;
}

// Counts from 1. The result is null for a number outside 1 to 3, and also for a ghost that has
// faded out in fireCallback().
engine::Sprite* LevelEight::getGhost(int n) const {
    const std::array<engine::Sprite*, 3> ghosts{mGhost1, mGhost2, mGhost3};
    return n >= 1 && n <= static_cast<int>(ghosts.size()) ? ghosts[static_cast<std::size_t>(n - 1)] : nullptr;
}

// Tells which section a point belongs to, within the room she is in; 0 means none. In the
// corridors' world the answer also depends on where she stands: from the corridor a tap at (500,
// 300) gives the left cellar, (950, 300) the right one and (850, 300), on the wall, gives 0. From
// a cellar, any of these gives the cellar she is in.
int LevelEight::checkInSceneNum(const engine::Vec2& p) {
    if (!mVelorine) {
        return 0;
    }
    engine::Node* world = mVelorine->getParent();
    if (world == mWorld) {
        return p.y > kHallGallery ? kHallTopSection : kHallFloorSection;
    }
    if (world == mWorld2) {
        if (p.y > kCorridorUpper) {
            return kCorridorSection;
        }
        const int here = mVelorine->getInSceneNum();
        // From either cellar a tap on the wall or beyond it walks her up to
        // the wall, where the way-shut sign says she cannot pass.
        if (here == kLeftCellarSection || here == kRightCellarSection) {
            return here;
        }
        if (kCellarWall.contains(p.x)) {
            return here == kCorridorSection ? 0 : here;
        }
        return p.x < kCellarWall.lo ? kLeftCellarSection : kRightCellarSection;
    }
    if (world == mWorld3) {
        return p.y > kGearGallery ? kGearGallerySection : kGearFloorSection;
    }
    if (world == mWorld4) {
        return kMazeSection;
    }
    return 0;
}

// Judges the place a step would lead to, not the one she is at: on the hall floor at x 1510, a dx
// of 10 leads to 1520, beyond the bound of 1517, and counts as outside. A section not listed
// counts as outside too. On the gear floor the check can also lose the level, through fall().
float LevelEight::limitVelorinePosX(float dx) {
    if (!mVelorine) {
        return 0.0f;
    }
    Velorine& heroine = *mVelorine;
    const float x = heroine.getPostionX() + dx;
    bool inside = true;
    switch (heroine.getInSceneNum()) {
    case kHallTopSection:
        inside = x >= kGalleryFrom;
        break;
    case kHallFloorSection:
        inside = kHallFloor.contains(x);
        break;
    case kCorridorSection:
        inside = kCorridorFloor.contains(x);
        break;
    case kLeftCellarSection:
        inside = kLeftCellar.contains(x);
        break;
    case kRightCellarSection:
        inside = x >= kRightCellarFrom;
        break;
    case kGearGallerySection:
        inside = kGearGalleryRange.contains(x);
        break;
    case kGearFloorSection:
        inside = x <= (mBombUsed ? kDragonNicheStop : kIronDoorStop);
        if (inside && !GameData::LevelOver) {
            engine::Sprite* ground = mGearTrain.getGround();
            // She falls once her left edge, after the step, lies beyond the ground's right edge,
            // so her whole width must be past it. With that edge at 700 and her left side at 695,
            // a dx of 8 gives 703 and she falls. Ground pushed to kGroundSafe or further switches
            // the check off.
            if (ground != nullptr && ground->getPositionX() < kGroundSafe &&
                heroine.getRect().getMinX() + dx > ground->getBoundingBox().getMaxX()) {
                fall();
            }
        }
        break;
    case kMazeSection:
        // The outer walls are tested first; inside them the blocks of the puzzle decide how far
        // she may go.
        if (!kMaze.contains(x)) {
            inside = false;
            break;
        }
        return limitVelorineInPuzzle(dx);
    default:
        inside = false;
        break;
    }
    return stepOrStop(inside, dx);
}

// Needs a heroine, which limitVelorinePosX() has checked. LevelOver is set before the drop starts,
// because that flag keeps later steps from starting a second fall during the second it takes; only
// then does the failure follow.
void LevelEight::fall() {
    setLossCause(lost::kFall);
    GameData::LevelOver = true;
    mTouchEnabled = false;
    mVelorine->idle();
    AgentCreater::playEffect("girlShout");
    mVelorine->getSkin()->runAction(
        engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(0, -140)),
                                 engine::CallFunc::create([this] { failScaleWorld(); })));
}

// Clearing the flag of the room she is in is what makes the zoom a first-visit affair:
// listenerFunc() and transferCallback() look at these flags when she enters. Touch comes back on
// here as well.
void LevelEight::scaleCallback() {
    mTouchEnabled = true;
    engine::Node* world = heroWorld();
    if (world == mWorld2) {
        mFirstInWorld2 = false;
    } else if (world == mWorld3) {
        mFirstInWorld3 = false;
    } else if (world == mWorld4) {
        mFirstInWorld4 = false;
    }
}

// True means that the code is one of the doors listed here, even if no transfer was started. A
// change of world is dropped while touch is off, and the tap still counts as handled, so
// listenerFunc() does not look further. Doors that may open with a first-visit zoom are not in
// this table but in listenerFunc().
bool LevelEight::goThroughDoor(Velorine& heroine, int what) {
    struct Door {
        int key;
        int section;
        const char* point;
        // Null: a door within the room she is in.
        engine::Layer* world;
    };
    // The landing points are numbered after the door at the far end: kDownRight is placed by
    // "door8.3" and sets her down at "velorine.door8.7", the point of kUpRight, which leads back
    // up.
    const Door doors[] = {
        {kDownRight, kRightCellarSection, "velorine.door8.7", nullptr},
        {kDownLeft, kLeftCellarSection, "velorine.door8.6", nullptr},
        {kUpLeft, kCorridorSection, "velorine.door8.5", nullptr},
        {kUpRight, kCorridorSection, "velorine.door8.3", nullptr},
        {kCorridorToHall, kHallFloorSection, "velorine.door8.1", mWorld},
        {kGalleryToMaze, kMazeSection, "velorine.door8.10", mWorld4},
        {kMazeToHall, kHallFloorSection, "velorine.door8.2", mWorld},
    };
    for (const Door& door : doors) {
        if (door.key != what) {
            continue;
        }
        if (door.world == nullptr) {
            heroine.transfer(door.section, point(door.point));
        } else if (mTouchEnabled) {
            heroine.transfer(door.section, door.world, point(door.point), 0, nullptr);
        }
        return true;
    }
    return false;
}

void LevelEight::listenerFunc(engine::EventCustom* event) {
    if (!mVelorine || event == nullptr) {
        return;
    }
    const std::string& name = event->getEventName();
    const int what = payload(event, 0);
    Velorine& heroine = *mVelorine;
    if (name == "clickPuzzleBtn") {
        mPuzzleBoard.climb(heroine, what);
        return;
    }
    if (name != "tipClick") {
        return;
    }
    if (goThroughDoor(heroine, what)) {
        return;
    }
    switch (what) {
    case kCirrus:
        heroine.climb(kHallTopSection, kHallFloorSection, point("velorine.up8"), point("velorine.down8"));
        break;
    case kHallDoor:
        heroine.transfer(kCorridorSection, mWorld2, point("velorine.door8.4"), 0,
                         firstVisitZoom(mFirstInWorld2));
        break;
    case kHallToMaze:
        heroine.transfer(kMazeSection, mWorld4, point("velorine.door8.9"), 1, firstVisitZoom(mFirstInWorld4));
        break;
    case kMazeToGears:
        heroine.transfer(kGearGallerySection, mWorld3, point("velorine.door8.8"), 1,
                         firstVisitZoom(mFirstInWorld3));
        break;
    case kSword:
        removeItem(kSword);
        GameData::setHaveSword(true);
        break;
    case kBomb:
        removeItem(kBomb);
        GameData::setHaveBomb(true);
        break;
    case kIronDoor:
        blowIronDoor();
        break;
    case kPrison:
        breakOut();
        break;
    default:
        break;
    }
}

// Ends the walk between right cellar and gear floor, in either direction. The two flags were set
// by update() so that the transfer is asked for once and not again on each frame; if they stayed
// set, she could not make the same crossing a second time.
void LevelEight::transferCallback() {
    if (mFirstInWorld3) {
        scaleWorld();
    }
    mLeavingHall = false;
    mLeavingGears = false;
}

// Half a second after the bomb appears, the sound and the blast start together, and the blast is
// handed bombCallback(), which opens the way. If the picture is missing, an empty sprite still
// carries the sequence, so the door can be blown up all the same.
void LevelEight::blowIronDoor() {
    engine::Sprite* bomb = AgentCreater::getSpriteByPlist("bomb2");
    if (bomb == nullptr) {
        engine::log("Level eight: no lit bomb picture");
        bomb = engine::Sprite::create();
    }
    bomb->setActionManager(mActionManager);
    mWorld3->addChild(bomb);
    bomb->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
            AgentCreater::playEffect("explosion");
            playEffect("bombEffect", kBombBlast, mWorld3, [this] { bombCallback(); });
        }),
        engine::RemoveSelf::create(true)));
}

void LevelEight::bombCallback() {
    post("useProp", kBomb);
    // From now on limitVelorinePosX() lets her walk to 1435 on the gear floor instead of 973.
    mBombUsed = true;
}

// Starts the dragon scene, which then runs through dragonCallback(), dragon2Callback(),
// fireCallback() and fire2Callback(). mChainCut lets it happen only once and also stops update()
// from showing the button again.
void LevelEight::swordCallback() {
    if (mChainCut || mDragon == nullptr) {
        return;
    }
    AgentCreater::playEffect("chutChain");
    mChainCut = true;
    mSwordBtn->setVisible(false);
    mDragon->setPositionY(mDragon->getPositionY() + 12.0f);
    mDragon->setFlippedX(true);
    stopDragonFly();
    mDragonFlyId = AgentCreater::playEffect("dragonFly", true);
    mDragonFlyOn = true;
    if (engine::Action* loop = loopOrLog("dragon.idle")) {
        mDragon->runAction(loop);
    }
    // One wing beat is a wait of half a second and a rise of 50 in another half. Five of them take
    // 5 seconds and lift the dragon by 250, before it fades out and is placed anew.
    auto* rise = engine::Sequence::create(engine::DelayTime::create(0.5f),
                                          engine::MoveBy::create(0.5f, engine::Vec2(0, 50)));
    mDragon->runAction(engine::Sequence::create(
        engine::Repeat::create(rise, 5), engine::FadeOut::create(0.5f),
        engine::Place::create(point("dragon.pos")), engine::CallFunc::create([this] { dragonCallback(); })));
}

void LevelEight::dragonCallback() {
    mTouchEnabled = false;
    mWorld3->setVisible(false);
    mWorld->setVisible(true);
    // Saved before the move to (0, 0) begins, since fire2Callback() needs it to put the hall back.
    // Only the view changes to the hall; the heroine stays in her own room, with touch off until
    // the scene is over.
    mSavedWorldPos = mWorld->getPosition();
    mWorld->runAction(engine::Spawn::create(engine::ScaleTo::create(1.0f, 0.5f),
                                            engine::MoveTo::create(1.0f, engine::Vec2(0, 0))));
    // Held across the move so that taking it out does not free it; its
    // actions go on on the level's manager.
    mDragon->retain();
    mDragon->removeFromParentAndCleanup(false);
    mWorld->addChild(mDragon, 3);
    mDragon->release();
    mDragon->setFlippedX(false);
    mDragon->runAction(engine::Sequence::create(engine::FadeIn::create(1.0f), engine::DelayTime::create(1.0f),
                                                engine::CallFunc::create([this] { dragon2Callback(); })));
}

void LevelEight::dragon2Callback() {
    AgentCreater::playEffect("dragonSound");
    playEffect("fireEffect", kFireBreath, mWorld, [this] { fireCallback(); });
}

// The ghosts fade side by side, and the third one's sequence also sends the dragon away, so the
// rest of the scene hangs on mGhost3.
void LevelEight::fireCallback() {
    engine::Sprite** ghosts[] = {&mGhost1, &mGhost2, &mGhost3};
    for (int i = 0; i < 3; ++i) {
        // This is the address of the member, not of a slot in the local array, so the callback can
        // still use it a second later, when this method has long returned.
        engine::Sprite** field = ghosts[i];
        if (*field == nullptr) {
            continue;
        }
        const bool last = i == 2;
        (*field)->runAction(engine::Sequence::create(
            engine::FadeOut::create(1.0f), engine::CallFunc::create([this, field, last] {
                // Cleared before the removal, which ends this very sequence.
                *field = nullptr;
                if (last && mDragon != nullptr) {
                    mDragon->setFlippedX(true);
                    mDragon->runAction(engine::Sequence::create(
                        engine::DelayTime::create(0.5f),
                        engine::Spawn::create(engine::MoveBy::create(1.0f, engine::Vec2(-400, 300)),
                                              engine::ScaleTo::create(1.0f, 0.05f)),
                        engine::CallFunc::create([this] { fire2Callback(); }),
                        engine::RemoveSelf::create(true)));
                }
            }),
            engine::RemoveSelf::create(true)));
    }
}

// Can be called again without effect, as the flag is cleared with the sound; the destructor relies
// on this when the scene is already over.
void LevelEight::stopDragonFly() {
    if (mDragonFlyOn) {
        AgentCreater::stopEffect(mDragonFlyId);
        mDragonFlyOn = false;
    }
}

void LevelEight::fire2Callback() {
    // The dragon has flown off: its wings fall silent.
    stopDragonFly();
    mDragon = nullptr;
    // Undoes dragonCallback(): the hall grows back to full scale and returns to its saved
    // position, and only then are the gear hall and touch brought back.
    mWorld->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(1.0f, 1.0f),
                                                       engine::MoveTo::create(1.0f, mSavedWorldPos)),
                                 engine::CallFunc::create([this] {
                                     mWorld->setVisible(false);
                                     mWorld3->setVisible(true);
                                     mTouchEnabled = true;
                                 })));
}

// Attack, open cage, two seconds of walking, then success(). mBreakingOut ignores further taps on
// the prison, which would otherwise start the sequence again.
void LevelEight::breakOut() {
    if (mBreakingOut || mPrince == nullptr) {
        return;
    }
    mBreakingOut = true;
    mPrince->stopAllActions();
    engine::Animation* attack = AgentCreater::getAnimationByPlist("prince.attack");
    // If the attack animation is missing, a delay of zero takes its place, so that the cage still
    // opens and the level can be won.
    engine::FiniteTimeAction* shake =
        attack != nullptr ? static_cast<engine::FiniteTimeAction*>(engine::Animate::create(attack))
                          : static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(0.0f));
    mPrince->runAction(
        engine::Sequence::create(shake, engine::CallFunc::create([this] {
                                     if (mPrison != nullptr) {
                                         mPrison->setSpriteFrame("cage2_open.png");
                                     }
                                     if (engine::Action* loop = loopOrLog("prince.idle")) {
                                         mPrince->runAction(loop);
                                     }
                                     mPrince->runAction(engine::Sequence::create(
                                         engine::MoveBy::create(2.0f, engine::Vec2(0, -70)),
                                         engine::CallFunc::create([this] { princeCallback(); })));
                                 })));
}

void LevelEight::princeCallback() {
    success();
}

// With the world at (-200, 50), a touch at (500, 300) in the scene becomes (700, 250) in that
// world. Scale is not taken into account, so the result holds for a world at scale 1.
engine::Vec2 LevelEight::inWorld(engine::Touch* touch, engine::Node* world) const {
    return convertToNodeSpace(touch->getLocation()) - world->getPosition();
}

bool LevelEight::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    GameScene::onTouchBegan(touch, event);
    if (!mTouchEnabled || !mVelorine) {
        return true;
    }
    const int section = mVelorine->getInSceneNum();
    if (section == kGearFloorSection) {
        mGearTrain.touchBegan(inWorld(touch, mWorld3));
    } else if (section == kMazeSection && mPuzzleBoard.getDragPuzzle() == nullptr) {
        mPuzzleBoard.selectPuzzle(inWorld(touch, mWorld4), mVelorine->getRect());
    }
    return true;
}

// A carried gear follows the finger by the distance moved since the last event. A chosen maze
// block does not follow it, since it slides on release, but it does keep the base class from
// handling the move.
void LevelEight::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (!mTouchEnabled) {
        return;
    }
    if (mGearTrain.getDragGear() != nullptr) {
        const engine::Vec2 now = convertToNodeSpace(touch->getLocation());
        const engine::Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
        mGearTrain.touchMoved(now - before);
        return;
    }
    if (mPuzzleBoard.getDragPuzzle() == nullptr) {
        GameScene::onTouchMoved(touch, event);
    }
}

// A gear in hand takes the release first. A block that is not already moving is then offered the
// stroke from where the touch began to where it ended; if it does not slide, the release goes on
// to the base class like any other.
void LevelEight::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!mTouchEnabled) {
        return;
    }
    if (mGearTrain.touchEnded()) {
        return;
    }
    Puzzle* selected = mPuzzleBoard.getDragPuzzle();
    if (selected != nullptr && !selected->getIsMoving()) {
        if (mPuzzleBoard.slidePuzzle(mTouchBegin, convertToNodeSpace(touch->getLocation()),
                                     mVelorine ? mVelorine->getRect() : engine::Rect())) {
            return;
        }
    }
    GameScene::onTouchEnded(touch, event);
}

void LevelEight::panForTranslation(const engine::Vec2& delta) {
    engine::Vec2 step = delta;
    // The gear hall is not dragged lower than it opens: below that the
    // right motor slides under the inventory bar, and only the pit's
    // depths come into view.
    if (mVelorine && mVelorine->getParent() == mWorld3 && step.y > 0.0f &&
        mWorld3->getPositionY() + step.y > point("worldpos8.3").y) {
        step.y = 0.0f;
    }
    GameScene::panForTranslation(step);
}

// Only the first ghost is tested in update(), but all those still present turn round and get a
// mark.
void LevelEight::caughtByGhosts() {
    AgentCreater::playEffect("girlShout");
    for (engine::Sprite* ghost : {mGhost1, mGhost2, mGhost3}) {
        if (ghost == nullptr) {
            continue;
        }
        ghost->setFlippedX(!ghost->isFlippedX());
        playMarkAbove(ghost->getBoundingBox(), mWorld);
    }
    setLossCause(lost::kGhost);
    failScaleWorld();
}

// Takes the wanted state on each frame and acts only when it changes; without the flag a new loop
// would start every frame and the earlier ids would be lost.
void LevelEight::keepFireSound(bool heard) {
    if (!heard) {
        if (mFireSoundOn) {
            AgentCreater::stopEffect(mFireSoundId);
        }
        mFireSoundOn = false;
    } else if (!mFireSoundOn) {
        mFireSoundId = AgentCreater::playEffect("fireSound", true);
        mFireSoundOn = true;
    }
}

void LevelEight::update(float dt) {
    GameScene::update(dt);
    if (!mVelorine) {
        return;
    }
    Velorine& heroine = *mVelorine;
    const int section = heroine.getInSceneNum();

    keepFireSound(section == kGearFloorSection);
    showFreePegs();

    const engine::Rect hero = heroine.getRect();
    switch (section) {
    case kHallTopSection:
        if (mGhost1 != nullptr && hero.intersectsRect(mGhost1->getBoundingBox()) && !GameData::LevelOver) {
            caughtByGhosts();
        }
        break;
    case kRightCellarSection:
        if (!mLeavingHall && heroine.getPostionX() > kToGearHall) {
            mLeavingHall = true;
            heroine.transfer(kGearFloorSection, mWorld3, point("velorine.pos8.3"), 0,
                             [this] { transferCallback(); });
        }
        break;
    case kGearFloorSection:
        if (!mLeavingGears && heroine.getPostionX() < kToCorridors) {
            mLeavingGears = true;
            heroine.transfer(kRightCellarSection, mWorld2, point("velorine.pos8.2"), 0,
                             [this] { transferCallback(); });
        }
        // The button shows only while she overlaps the dragon. After the cut this is skipped, so
        // the button stays hidden as swordCallback() left it.
        if (!mChainCut && mSwordBtn != nullptr && mDragon != nullptr) {
            mSwordBtn->setVisible(hero.intersectsRect(mDragon->getBoundingBox()));
        }
        break;
    case kMazeSection:
        // Once the level is lost the blocks are no longer checked, so the failure is not started
        // again on the following frames.
        if (GameData::LevelOver) {
            return;
        }
        if (mPuzzleBoard.checkPuzzle(heroine)) {
            setLossCause(lost::kMaze);
            failScaleWorld();
            return;
        }
        break;
    default:
        break;
    }

    // Goes by the world and not the section, so the gears keep turning while she is up on the
    // gallery and fall silent when she is in another room.
    if (heroine.getParent() == mWorld3) {
        mGearTrain.step();
    } else {
        mGearTrain.silence();
    }
}
