#pragma once

#include "engine/core/Sprite.h"

class Velorine;

// One tray of level seven's pulley lift. It travels a set distance per
// journey, carries whoever stands in it, and remembers whether the heroine
// and the mouse are counted in its load. Only the tray numbered 1 (the
// right one) tells the level when a journey ends, with "trayReach".
class Tray : public engine::Sprite {
public:
    static constexpr int kReporter = 1;
    // Riders are never carried below this height.
    static constexpr float kLowestRider = 392.0f;

    // Null when the frame is missing.
    static Tray* createWithSpriteFrame(engine::SpriteFrame* frame, int trayNum);
    bool initWithSpriteFrame(engine::SpriteFrame* frame, int trayNum);

    virtual int getSpeedY();
    virtual void setSpeedY(int speed);
    virtual int getDirY();
    virtual void setDirY(int dir);
    virtual int getDistance();
    virtual void setDistance(int distance);

    // One frame of travel at the current game speed.
    using engine::Sprite::update;
    void update();
    // Moves a rider along with this frame's step.
    void driveRole(engine::Sprite* rider);
    // The whole of rect lies in the tray (edges may touch).
    bool containRect(const engine::Rect& rect) const;

    // Each is true once, at the moment the count changes.
    bool velorineFirstEnter(Velorine* heroine);
    bool velorineFirstOut(Velorine* heroine);
    bool mouseFirstEnter(engine::Sprite* mouse);
    bool mouseFirstOut(engine::Sprite* mouse);

    bool getHeroineOn() const { return heroineOn; }
    bool getMouseOn() const { return mouseOn; }
    int getTrayNum() const { return trayNum; }

private:
    float step() const;

    int speedY = 1;
    int dirY = 0;
    int distance = 0;
    bool heroineOn = false;
    bool mouseOn = false;
    int trayNum = 0;
};
