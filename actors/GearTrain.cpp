/*
 * Seats gears on numbered axles and passes the speed of the turning axles from gear to gear down
 * to the ground. initAxle() has to run before initGear(), which matches gears to axles by
 * position. A drag goes through touchBegan(), touchMoved() and touchEnded(), and the put-gear and
 * can-put flags on the axles carry the result from one drag to the next. Each step() first lets
 * the axles feed the gears standing on them, then lets meshing gears feed each other. Speeds are
 * kept per drive, so the two chains can be told apart where they meet.
 */
#include "actors/GearTrain.h"

#include <cmath>
#include <string>

#include "actors/Axle.h"
#include "actors/Gear.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"

namespace {

// Axles are numbered from 1 to 20 and the number is their key in mAxles, so no axle answers to 0.
constexpr int kAxleCount = 20;
constexpr int kGearCount = 5;
// Drawn above everything else in the hall while it is carried.
constexpr float kDragZ = 2.0f;
// A gear let go this close to a peg was meant for that peg.
constexpr float kOnPeg = 40.0f;
// Height of the lowest point a seated gear may reach.
constexpr float kFloorY = 141.0f;
// A rim below this height (with its margin) can push the ground.
constexpr float kGroundY = 140.0f;
// For a tip radius of 80, a gear pushes the ground when its centre is below 140 + 80 + 20 = 240,
// while the floor rule keeps it off axles below 141 + 80 = 221. Gears seated from 221 up to 240
// are therefore in reach.
constexpr float kGroundReach = 20.0f;
constexpr float kGroundNear = 200.0f;
// How long a refused peg stays marked after the drop.
constexpr int kRefusedFrames = 60;

// Builds a layout key: stem "axle", number 3 and suffix ".type" give "axle3.type".
std::string key(const char* stem, int i, const char* suffix = "") {
    return stem + std::to_string(i) + suffix;
}

} // namespace

// Gives back the one reference taken for each axle, gear and ground when they were made; the world
// layer's own references are separate.
GearTrain::~GearTrain() {
    for (auto& [num, axle] : mAxles) {
        axle->release();
    }
    for (Gear* gear : mGears) {
        gear->release();
    }
    if (mGround != nullptr) {
        mGround->release();
    }
}

void GearTrain::initAxle(engine::Node* world) {
    for (int i = 1; i <= kAxleCount; ++i) {
        const int type = static_cast<int>(AgentCreater::getLayoutValue(key("axle", i, ".type")));
        Axle* axle = Axle::create(type, AgentCreater::getLayoutValue(key("axle", i, ".v")));
        // An axle without a picture is left out, so the numbers in mAxles may have gaps and
        // getAxle() can return null.
        if (axle == nullptr) {
            continue;
        }
        axle->setPosition(AgentCreater::getLayoutPoint(key("axle", i)));
        axle->setAxleNum(i);
        if (world != nullptr) {
            world->addChild(axle);
        }
        axle->retain();
        mAxles[i] = axle;
    }
}

void GearTrain::initGear(engine::Node* world) {
    for (int i = 1; i <= kGearCount; ++i) {
        Gear* gear = Gear::create(static_cast<int>(AgentCreater::getLayoutValue(key("gear", i, ".type"))));
        if (gear == nullptr) {
            continue;
        }
        gear->setPosition(AgentCreater::getLayoutPoint(key("gear", i)));
        // The spokes look the same every sixth of a turn: a mark near the
        // rim is what shows a driven gear turning and an idle one still.
        engine::Label* mark = AgentCreater::mLayout.parse("gear8.mark") ? AgentCreater::getLabel("gear8.mark") : nullptr;
        if (mark != nullptr) {
            const engine::Size size = gear->getContentSize();
            // With an inner radius of 65 the mark sits 39 points to the right of the centre. As a
            // child of the gear it turns with it.
            mark->setPosition(size.width / 2 + gear->getInnerRadius() * 0.6f, size.height / 2);
            gear->addChild(mark, 1);
        }
        if (world != nullptr) {
            world->addChild(gear);
        }
        gear->retain();
        mGears.push_back(gear);
    }
    for (auto& [k, axle] : mAxles) {
        for (Gear* gear : mGears) {
            // Exact comparison: a gear counts as seated only if the layout gives it the very same
            // point as the axle.
            if (gear->getPosition() != axle->getPosition()) {
                continue;
            }
            if (axle->getAngularV() != 0.0f) {
                // Linear speed is angular speed times radius, so 2 at a radius of 65 gives 130. A
                // turning axle is its own source, hence k both as drive and as origin.
                gear->addLinearV(k, k, axle->getAngularV() * gear->getInnerRadius());
            }
            gear->setAxleNum(k);
            axle->setIsPutGear(true);
            axle->setCanPut(false);
            axle->setPutGearType(gear->getGearType());
            break;
        }
    }
    mGround = AgentCreater::getSpriteByPlist("ground");
    if (mGround != nullptr) {
        mGround->retain();
        if (world != nullptr) {
            world->addChild(mGround);
        }
    }
}

Axle* GearTrain::getAxle(int num) const {
    // Looks up with find() because indexing would insert a null axle for an unknown number, and
    // the loops over mAxles use their entries unchecked.
    auto it = mAxles.find(num);
    return it == mAxles.end() ? nullptr : it->second;
}

bool GearTrain::touchBegan(const engine::Vec2& point) {
    bool taken = false;
    if (mDragGear == nullptr) {
        for (Gear* gear : mGears) {
            if (!gear->getBoundingBox().containsPoint(point) ||
                gear->getPosition().distance(point) > gear->getOuterRadius()) {
                continue;
            }
            // Frees the axle but leaves its number on the gear, which is how touchEnded() knows
            // where to send it back.
            if (Axle* axle = getAxle(gear->getAxleNum())) {
                axle->setIsPutGear(false);
                axle->setCanPut(true);
                axle->setPutGearType(-1);
            }
            mDragGear = gear;
            gear->setIsDrag(true);
            gear->backOrig();
            gear->setGlobalZOrder(kDragZ);
            taken = true;
            break;
        }
    }
    // Wipes the marks checkAxleCanPut() left for the previous gear, since another gear may fit
    // where that one did not.
    for (auto& [num, axle] : mAxles) {
        if (!axle->getIsPutGear()) {
            axle->setCanPut(true);
        }
    }
    // touchEnded() only ever lowers this distance, so it has to start high again for each drag.
    mNearDistance = 10000.0f;
    return taken;
}

bool GearTrain::touchMoved(const engine::Vec2& delta) {
    if (mDragGear == nullptr) {
        return false;
    }
    mDragGear->setPosition(mDragGear->getPosition() + delta);
    return true;
}

void GearTrain::checkAxleCanPut() {
    if (mDragGear == nullptr) {
        return;
    }
    const float tip = mDragGear->getOuterRadius();
    for (auto& [a, loaded] : mAxles) {
        if (!loaded->getIsPutGear()) {
            continue;
        }
        // Less than the full tip radius, so that neighbours can mesh. With tips of 80 and a
        // clearance of 65, axles closer than 145 are barred, while gearPass() lets gears mesh
        // below 160; the distances between are the useful ones.
        const float clearance = loaded->getPutGearType() == 0 ? 38.0f : 65.0f;
        for (auto& [b, axle] : mAxles) {
            if (b == a || !axle->getCanPut() || axle->getIsPutGear()) {
                continue;
            }
            const float d = axle->getPosition().distance(loaded->getPosition());
            if (d < tip + clearance) {
                axle->setCanPut(false);
            } else if (axle->getPositionY() - kFloorY < tip) {
                axle->setCanPut(false);
            }
        }
    }
}

bool GearTrain::touchEnded() {
    if (mDragGear == nullptr) {
        return false;
    }
    checkAxleCanPut();
    // Dropped right on a peg that has no room, the gear does not jump to
    // another one the player did not choose: it goes back, with the
    // refusal sound.
    Axle* under = nullptr;
    // Looks at occupied axles too, unlike the search below, to learn which peg was aimed at.
    // Exactly 40 points away no longer counts.
    float underDistance = kOnPeg;
    for (auto& [num, axle] : mAxles) {
        const float d = axle->getPosition().distance(mDragGear->getPosition());
        if (d < underDistance) {
            underDistance = d;
            under = axle;
        }
    }
    const bool refused = under != nullptr && !under->getCanPut();
    Axle* nearest = nullptr;
    for (auto& [num, axle] : mAxles) {
        if (!axle->getCanPut() || refused) {
            continue;
        }
        const float d = axle->getPosition().distance(mDragGear->getPosition());
        if (d < mNearDistance) {
            mNearDistance = d;
            mNearAxle = num;
            nearest = axle;
        }
    }
    if (refused) {
        mRefusedAxle = under->getAxleNum();
        mRefusedFrames = kRefusedFrames;
    }
    const int home = mDragGear->getAxleNum();
    // Looked up and measured before the gear is moved and renumbered below; afterwards the drop
    // point and the old home are lost.
    Axle* homeAxle = getAxle(home);
    // Let go away from the peg it came from and taken back there, the gear
    // was refused as surely as on a full peg, and says so the same way.
    const bool sentHome = (nearest == nullptr || nearest == homeAxle) && homeAxle != nullptr &&
                          homeAxle->getPosition().distance(mDragGear->getPosition()) > kOnPeg;
    if (refused || sentHome) {
        AgentCreater::playEffect("unlock");
    }
    if (nearest == nullptr) {
        // No axle has room: the gear goes back where it was lifted from,
        // rather than being left hanging in the air.
        engine::log("No axle has room for the gear; back to axle %d", mDragGear->getAxleNum());
        // Should there be no such axle either, the gear stays where it was let go.
        nearest = getAxle(mDragGear->getAxleNum());
        mNearAxle = mDragGear->getAxleNum();
    }
    if (nearest != nullptr) {
        // Copies the axle's point exactly, which drivePass() relies on when it finds the seated
        // gear by equal positions.
        mDragGear->setPosition(nearest->getPosition());
        nearest->setIsPutGear(true);
        nearest->setCanPut(false);
        nearest->setPutGearType(mDragGear->getGearType());
        mDragGear->setAxleNum(mNearAxle);
    }
    mDragGear->setIsDrag(false);
    mDragGear->setGlobalZOrder(0.0f);
    mDragGear = nullptr;
    return true;
}

// The drives go first, so a gear just dropped on one has its speed in time to hand it on in the
// same frame. The refused mark also counts down here and lasts 60 steps.
void GearTrain::step() {
    if (mRefusedFrames > 0) {
        --mRefusedFrames;
    }
    drivePass();
    gearPass();
}

void GearTrain::drivePass() {
    for (auto& [k, axle] : mAxles) {
        axle->update();
        const float w = axle->getAngularV();
        if (w == 0.0f) {
            continue;
        }
        Gear* gear = nullptr;
        for (Gear* g : mGears) {
            if (!g->getIsDrag() && g->getPosition() == axle->getPosition()) {
                gear = g;
                break;
            }
        }
        if (gear == nullptr) {
            continue;
        }
        const float r = gear->getInnerRadius();
        // The gear already runs at the axle's speed, so there is nothing to hand over.
        if (gear->getLinearV() / r == w) {
            continue;
        }
        // An empty entry for this drive means the gear has just arrived. Once it is filled, a
        // remaining difference is put down to the other drive: 130 from that one at a radius of 65
        // gives an extra angular speed of 2.
        if (gear->getLinearV(k) == 0.0f) {
            gear->addLinearV(k, k, w * r);
        } else if (k == Gear::kDriveA && gear->getLinearV(Gear::kDriveB) != 0.0f) {
            // The other drive's chain reaches this gear too: the drive gives way.
            axle->setAngularVEx(gear->getLinearV(Gear::kDriveB) / r);
        } else if (k == Gear::kDriveB && gear->getLinearV(Gear::kDriveA) != 0.0f) {
            axle->setAngularVEx(gear->getLinearV(Gear::kDriveA) / r);
        }
    }
}

void GearTrain::silence() {
    for (Gear* gear : mGears) {
        gear->setGearSound(false);
    }
}

void GearTrain::gearPass() {
    for (Gear* p : mGears) {
        p->update();
        // A still gear hands nothing on. A moving neighbour gives it speed on its own turn, so a
        // chain may need several frames to start, depending on the order in mGears.
        if (p->getLinearV() == 0.0f) {
            p->setGearSound(false);
            continue;
        }
        for (Gear* q : mGears) {
            if (q == p || q->getIsDrag()) {
                continue;
            }
            const bool mesh =
                p->getPosition().distance(q->getPosition()) < p->getOuterRadius() + q->getOuterRadius();
            if (!mesh || p->getLinearV() == q->getLinearV()) {
                continue;
            }
            for (int drive : {Gear::kDriveA, Gear::kDriveB}) {
                const float pv = p->getLinearV(drive);
                const float qv = q->getLinearV(drive);
                // Meshing gears run at opposite speeds of equal size, so equal magnitudes mean
                // this drive has already been passed on. With 130 against 0 the neighbour gets
                // -130, and the next pass leaves the pair alone.
                if (std::fabs(pv) == std::fabs(qv)) {
                    continue;
                }
                if (pv != 0.0f) {
                    // The giver's axle is stored with the speed, so that lifting the giver can
                    // take this entry away again.
                    q->addLinearV(drive, p->getAxleNum(), -pv);
                } else {
                    p->addLinearV(drive, q->getAxleNum(), -qv);
                }
            }
        }
        if (p->getPositionY() - kGroundY < p->getOuterRadius() + kGroundReach) {
            if (mGround != nullptr && p->getPosition().distance(mGround->getPosition()) < kGroundNear) {
                p->driveGround(mGround);
            } else {
                p->setGearSound(false);
            }
        }
    }
}
