#pragma once

#include <map>

#include "engine/core/Sprite.h"

namespace engine {
class EventCustom;
}

// A gear the player drags between axles. Its speed is kept per drive (axles
// 10 and 11) so lifting one gear can take away exactly what it passed on.
class Gear : public engine::Sprite {
public:
    // A linear speed at the pitch circle, in points per frame, and the axle
    // whose gear or drive handed it on (-1 when none).
    struct LinearVType {
        int fromAxle = -1;
        float v = 0.0f;
    };

    static constexpr int kDriveA = 10;
    static constexpr int kDriveB = 11;

    // Shows "gear<type>.png"; type 0 is the small gear. Null when the frame is missing.
    static Gear* create(int type);

    virtual float getOuterRadius();
    virtual float getInnerRadius();
    virtual bool getIsDrag();
    virtual void setIsDrag(bool drag);
    virtual int getAxleNum();
    virtual void setAxleNum(int num);
    virtual int getGearType();
    virtual void setGearType(int type);

    // One frame of turning; frames are not scaled by the game speed.
    using engine::Sprite::update;
    void update();
    float getLinearV() const;
    // An absent key is created empty.
    float getLinearV(int key);
    // Replaces the entry for key.
    void addLinearV(int key, int fromAxle, float v);
    const std::map<int, LinearVType>& getSpeedTable() const { return speedTable; }

    // Pushes the ground by this gear's speed, with the ground sound looping.
    void driveGround(engine::Sprite* ground);
    // Stops the ground sound if it plays; the argument is not used.
    void setGearSound(bool on);
    bool getGearSoundOn() const { return groundSoundOn; }
    // Lifted off its axle: forgets its speeds and tells the gears it fed ("beDrag").
    void backOrig();
    // "beDrag": drops what came through the lifted gear and passes the news on.
    void listenFunc(engine::EventCustom* event);

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

protected:
    Gear() = default;
    ~Gear() override;
    bool initWith(int type);

private:
    float outerRadius = 80.0f;
    float innerRadius = 65.0f;
    bool isDrag = false;
    int axleNum = 0;
    int gearType = 0;
    std::map<int, LinearVType> speedTable;
    bool groundSoundOn = false;
    unsigned groundSoundId = 0;
};
