/*
 * Drives the heroine's looping animations and the timed climbs, transfers and hiding that move
 * her. A state number gates the moves: a walk starts only from idle, while climbs and transfers
 * set their own state, run a sequence on the skin and end by calling idle(). Starting a loop
 * replaces whatever the skin is doing, so a climb starts its loop first and adds the movement
 * after it. isSoldier picks between two sets of animations, and inSceneNum holds the section she
 * is in. The scene's arrival callback is run by ladders and transfers, not by the puzzle climbs.
 */
#include "adventure/Velorine.h"

#include <cmath>

#include "engine/actions/TextureCache.h"
#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"
#include "layout/AgentCreater.h"

namespace {

// One block of the sliding puzzle is this tall.
constexpr float kPuzzleBlockHeight = 239.0f;

} // namespace

std::unique_ptr<Velorine> Velorine::create(const engine::Vec2& pos, engine::ActionManager* am, int dir) {
    // Plain new, because the constructor is protected and std::make_unique could not reach it.
    std::unique_ptr<Velorine> heroine(new Velorine());
    if (!heroine->init(pos, am, dir)) {
        return nullptr;
    }
    return heroine;
}

Velorine::~Velorine() {
    // Empties the six slots this class adds; walkAnim and the skin are members of Role.
    for (engine::Animation** slot :
         {&walkSAnim, &climbAnim, &idleAnim, &climbSAnim, &idleSAnim, &princessAnim}) {
        hold(*slot, nullptr);
    }
}

bool Velorine::init(const engine::Vec2& pos, engine::ActionManager* am, int d) {
    state = kStateIdle;
    speedX = AgentCreater::getLayoutValue("velorine.speedx");
    setWalkAnim(AgentCreater::getAnimationByPlist("velorine.walk"));
    setWalkSAnim(AgentCreater::getAnimationByPlist("soldier.walk"));
    setClimbAnim(AgentCreater::getAnimationByPlist("velorine.climb"));
    setIdleAnim(AgentCreater::getAnimationByPlist("velorine.idle"));
    setClimbSAnim(AgentCreater::getAnimationByPlist("soldier.climb"));
    setIdleSAnim(AgentCreater::getAnimationByPlist("soldier.idle"));
    setPrincessAnim(AgentCreater::getAnimationByPlist("velorine.princess"));

    // The skin has to exist before the anchor, the loop and the facing are set, and idleAnim has
    // to be loaded before it can be looped.
    initSkin(engine::Sprite::create(), am, pos);
    // Her position is the middle of her picture's bottom edge, so ladder ends and door places are
    // given at floor height.
    skin->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    loopAnimation(idleAnim);
    setDir(d);
    return true;
}

engine::Animation* Velorine::getWalkSAnim() {
    return walkSAnim;
}
void Velorine::setWalkSAnim(engine::Animation* animation) {
    hold(walkSAnim, animation);
}
engine::Animation* Velorine::getClimbAnim() {
    return climbAnim;
}
void Velorine::setClimbAnim(engine::Animation* animation) {
    hold(climbAnim, animation);
}
engine::Animation* Velorine::getIdleAnim() {
    return idleAnim;
}
void Velorine::setIdleAnim(engine::Animation* animation) {
    hold(idleAnim, animation);
}
engine::Animation* Velorine::getClimbSAnim() {
    return climbSAnim;
}
void Velorine::setClimbSAnim(engine::Animation* animation) {
    hold(climbSAnim, animation);
}
engine::Animation* Velorine::getIdleSAnim() {
    return idleSAnim;
}
void Velorine::setIdleSAnim(engine::Animation* animation) {
    hold(idleSAnim, animation);
}
engine::Animation* Velorine::getPrincessAnim() {
    return princessAnim;
}
void Velorine::setPrincessAnim(engine::Animation* animation) {
    hold(princessAnim, animation);
}
int Velorine::getInSceneNum() {
    return inSceneNum;
}
void Velorine::setInSceneNum(int n) {
    inSceneNum = n;
}
bool Velorine::getIsMoving() {
    return isMoving;
}
void Velorine::setIsMoving(bool moving) {
    isMoving = moving;
}
float Velorine::getDesPosX() {
    return desPosX;
}
void Velorine::setDesPosX(float x) {
    desPosX = x;
}
int Velorine::getState() {
    return state;
}
void Velorine::setState(int s) {
    state = s;
}
float Velorine::getSpeedX() {
    return speedX;
}
bool Velorine::getIsSoldier() {
    return isSoldier;
}

// Does nothing while she climbs, transfers, hides or is in a script. The loop starts only on the
// change from idle, so repeated calls do not restart the stride.
void Velorine::walk(int d) {
    if (state == kStateIdle) {
        state = kStateWalk;
        setDir(d);
        loopAnimation(isSoldier ? walkSAnim : walkAnim);
    } else if (state == kStateWalk) {
        // A second tap only turns her; the stride goes on.
        setDir(d);
    }
}

// Takes her out of any state without checking it, which is how climbs and transfers hand control
// back.
void Velorine::idle() {
    isMoving = false;
    state = kStateIdle;
    loopAnimation(isSoldier ? idleSAnim : idleAnim);
}

void Velorine::changeClimb() {
    isMoving = false;
    state = kStateClimb;
    loopAnimation(isSoldier ? climbSAnim : climbAnim);
}

// 195 points take 1.5 s in either direction, so a ladder of 390 points takes 3 s.
float Velorine::climbDuration(float dy) {
    return std::fabs(dy) / 195.0f * 1.5f;
}

// Works both ways: her current section tells which end she starts from, and the other end's
// section becomes the arrival.
void Velorine::climb(int sceneA, int sceneB, const engine::Vec2& a, const engine::Vec2& b) {
    // Her looping animation is the only action while she is free to climb.
    if (getNumberOfRunningActions() != 1) {
        return;
    }
    // Before the move is added, since starting the loop would otherwise throw the move away.
    changeClimb();
    const float duration = climbDuration(a.y - b.y);
    engine::Vec2 from;
    engine::Vec2 to;
    int arrival = 0;
    if (inSceneNum == sceneA) {
        from = a;
        to = b;
        arrival = sceneB;
    } else if (inSceneNum == sceneB) {
        from = b;
        to = a;
        arrival = sceneA;
    } else {
        return;
    }
    skin->setPosition(from);
    skin->runAction(
        engine::Sequence::create(engine::MoveTo::create(duration, to),
                                 engine::CallFunc::create([this, arrival] { climbCallback(arrival); })));
}

// The section is updated before the scene is told, so the arrival callback already sees the new
// one.
void Velorine::climbCallback(int n) {
    idle();
    inSceneNum = n;
    // A long ladder can carry her out of the view the player left her in.
    arrived(true);
}

// Half a second out, half a second in; a second call during that time is ignored. Here the arrival
// callback still sees the old section, which changes only after the fade-in.
void Velorine::transfer(int scene, const engine::Vec2& pos) {
    if (state == kStateTransfer || skin == nullptr) {
        return;
    }
    state = kStateTransfer;
    isMoving = false;
    skin->runAction(engine::Sequence::create(
        engine::FadeOut::create(0.5f), engine::Place::create(pos),
        engine::CallFunc::create([this] { arrived(false); }), engine::FadeIn::create(0.5f),
        engine::CallFunc::create([this, scene] { transferCallback2(scene); })));
}

void Velorine::arrived(bool inSight) {
    if (mArrival) {
        mArrival(inSight);
    }
}

void Velorine::transferCallback2(int scene) {
    idle();
    inSceneNum = scene;
}

void Velorine::transfer(int scene, engine::Node* world, const engine::Vec2& pos, int d,
                        std::function<void()> callback) {
    if (skin == nullptr) {
        return;
    }
    state = kStateTransfer;
    isMoving = false;
    engine::TextureCache::getInstance()->prefetchPicturesUnder(world);
    skin->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f),
                                             engine::CallFunc::create([this, scene, world, pos, d, callback] {
                                                 transferCallback(scene, world, pos, d, callback);
                                             })));
}

// Runs once she has faded out. The old layer is hidden first, because switchDisplay() changes
// which layer is her parent, and the new one is shown last, so it ends up visible even if both are
// the same.
void Velorine::transferCallback(int scene, engine::Node* world, const engine::Vec2& pos, int d,
                                const std::function<void()>& callback) {
    if (parent != nullptr) {
        parent->setVisible(false);
    }
    switchDisplay(world);
    setPostion(pos);
    // Zero keeps the side she already faces.
    if (d != 0) {
        setDir(d);
    }
    // Before the level's own callback, so that a room's overview zoom
    // returns to where she is.
    arrived(false);
    if (callback) {
        callback();
    }
    // Set after the level's callback, which therefore still reads the section she left.
    inSceneNum = scene;
    if (world != nullptr) {
        world->setVisible(true);
    }
    skin->runAction(
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::CallFunc::create([this] { idle(); })));
}

// Climbs n blocks in 1.8 s whatever n is: two blocks are 478 points, and a negative n takes her
// down. Her section number stays as it was.
void Velorine::puzzleClimb(float x, int n) {
    if (state == kStateClimb || skin == nullptr) {
        return;
    }
    changeClimb();
    skin->setPositionX(x);
    skin->runAction(engine::Sequence::create(
        engine::MoveBy::create(1.8f, engine::Vec2(0.0f, static_cast<float>(n) * kPuzzleBlockHeight)),
        engine::CallFunc::create([this] { idle(); })));
}

// Goes up 150 points and back down, so after 2 s she is at the height she started from.
void Velorine::puzzleFailClimb(float x) {
    if (state == kStateClimb || skin == nullptr) {
        return;
    }
    changeClimb();
    skin->setPositionX(x);
    skin->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(0.0f, 150.0f)),
                                             engine::MoveBy::create(1.0f, engine::Vec2(0.0f, -150.0f)),
                                             engine::CallFunc::create([this] { idle(); })));
}

// From here on walk(), idle() and changeClimb() pick the soldier set; her state is left alone.
void Velorine::changeSoldier() {
    isSoldier = true;
    loopAnimation(idleSAnim);
}

// Lasts until the next loop starts, since neither isSoldier nor her state changes.
void Velorine::changePrincess() {
    isMoving = false;
    loopAnimation(princessAnim);
}

void Velorine::fish() {
    setDir(-1);
    if (skin == nullptr) {
        return;
    }
    // Leaves no action running, so climb() refuses her until some animation loops again.
    skin->stopAllActions();
    skin->setSpriteFrame("velorine_fish.png");
}

// One call hides her and the next brings her out at pos; her visibility decides which. The hidden
// state also keeps walk() from moving her.
void Velorine::grass(const engine::Vec2& pos) {
    AgentCreater::playEffect("hideSound");
    if (skin == nullptr) {
        return;
    }
    if (skin->isVisible()) {
        isMoving = false;
        state = kStateHidden;
        skin->setVisible(false);
    } else {
        skin->setPosition(pos);
        state = kStateIdle;
        skin->setVisible(true);
    }
}

engine::Vec2 Velorine::getBelowPos() const {
    const engine::Vec2 pos = getPosition();
    return engine::Vec2(pos.x, pos.y - 20.0f);
}
