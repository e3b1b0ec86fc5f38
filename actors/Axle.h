#pragma once

#include "engine/core/Sprite.h"

namespace engine {
class EventCustom;
}

// A fixed axle of the gear hall. Axles 10 and 11 are the drives: they turn by
// themselves and hand their speed to the gear sitting on them.
class Axle : public engine::Sprite {
public:
    // Shows "axle<type>.png" from the frame cache; null when the frame is missing.
    static Axle* create(int type, float angularV);

    virtual bool getIsPutGear();
    virtual void setIsPutGear(bool put);
    virtual bool getCanPut();
    virtual void setCanPut(bool can);
    virtual int getPutGearType();
    virtual void setPutGearType(int type);
    virtual int getAxleNum();
    virtual void setAxleNum(int num);

    // One frame of turning; frames are not scaled by the game speed.
    using engine::Sprite::update;
    void update();
    // The base speed plus whatever the other drive's chain imposes.
    float getAngularV() const;
    void setAngularVEx(float v);
    void backOrig();
    // "beDrag": the gear on this axle was lifted, so nothing pushes it any more.
    void listenFunc(engine::EventCustom* event);

    int getPictureNum() const { return pictureNum; }

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

protected:
    Axle() = default;
    bool initWith(int type, float v);

private:
    bool isPutGear = false;
    bool canPut = true;
    int putGearType = -1;
    int axleNum = 0;
    int pictureNum = 0;
    float angularV = 0.0f;
    float angularVEx = 0.0f;
};
