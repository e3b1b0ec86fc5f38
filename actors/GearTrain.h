#pragma once

#include <map>
#include <vector>

#include "engine/core/Types.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

class Axle;
class Gear;

// The gear hall's machine: twenty axles, five gears and the moving ground, all
// children of the hall's world layer. The level owns one and feeds it touches
// (in the hall layer's coordinates) and frames.
class GearTrain {
public:
    GearTrain() = default;
    ~GearTrain();
    GearTrain(const GearTrain&) = delete;
    GearTrain& operator=(const GearTrain&) = delete;

    // Axles from "axle%d", "axle%d.type", "axle%d.v" (1..20) into `world`.
    void initAxle(engine::Node* world);
    // Gears from "gear%d", "gear%d.type" (1..5), seated on the axles they
    // stand on, then the "ground" sprite over them.
    void initGear(engine::Node* world);

    // Touch began at `point` (hall layer space): picks up the first gear
    // under it within its tip circle. True when a gear was taken.
    bool touchBegan(const engine::Vec2& point);
    // Moves the dragged gear by `delta`. True when there is one.
    bool touchMoved(const engine::Vec2& delta);
    // Drops the dragged gear on the nearest axle with room. True when there
    // was one (the touch is then used up).
    bool touchEnded();
    // Clears canPut on every free axle the dragged gear has no room on.
    void checkAxleCanPut();
    // One frame of the train: the drive pass, then the gear pass.
    void step();
    // The train is not stepped while nobody is in its hall, so the ground
    // stands still and its sound stops.
    void silence();

    const std::map<int, Axle*>& getAxles() const { return mAxles; }
    const std::vector<Gear*>& getGears() const { return mGears; }
    Axle* getAxle(int num) const;
    engine::Sprite* getGround() const { return mGround; }
    Gear* getDragGear() const { return mDragGear; }
    float getNearDistance() const { return mNearDistance; }
    int getNearAxle() const { return mNearAxle; }
    // The peg a gear was just refused on (0 when none), for a short while
    // after the drop, so the hall can show why the gear went back.
    int getRefusedAxle() const { return mRefusedFrames > 0 ? mRefusedAxle : 0; }

private:
    void drivePass();
    void gearPass();

    // Retained; the world layer holds them too.
    std::map<int, Axle*> mAxles;
    std::vector<Gear*> mGears;
    engine::Sprite* mGround = nullptr;
    Gear* mDragGear = nullptr;
    float mNearDistance = 10000.0f;
    int mNearAxle = 0;
    int mRefusedAxle = 0;
    int mRefusedFrames = 0;
};
