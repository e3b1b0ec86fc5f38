#pragma once

#include <functional>
#include <memory>

#include "adventure/Role.h"

namespace engine {
class ActionManager;
}

// The heroine. The scene base walks her each frame; scripts and mechanisms
// climb, transfer, hide and dress her.
class Velorine : public Role {
public:
    static constexpr int kStateIdle = 100;
    static constexpr int kStateClimb = 101;
    static constexpr int kStateTransfer = 102;
    static constexpr int kStateScript = 103;
    static constexpr int kStateWalk = 104;
    static constexpr int kStateHidden = 105;

    // Her actions run on `am`, the level's, so she follows the game speed.
    static std::unique_ptr<Velorine> create(const engine::Vec2& pos, engine::ActionManager* am, int dir);

    ~Velorine() override;

    virtual engine::Animation* getWalkSAnim();
    virtual void setWalkSAnim(engine::Animation* animation);
    virtual engine::Animation* getClimbAnim();
    virtual void setClimbAnim(engine::Animation* animation);
    virtual engine::Animation* getIdleAnim();
    virtual void setIdleAnim(engine::Animation* animation);
    virtual engine::Animation* getClimbSAnim();
    virtual void setClimbSAnim(engine::Animation* animation);
    virtual engine::Animation* getIdleSAnim();
    virtual void setIdleSAnim(engine::Animation* animation);
    virtual engine::Animation* getPrincessAnim();
    virtual void setPrincessAnim(engine::Animation* animation);
    virtual int getInSceneNum();
    virtual void setInSceneNum(int n);
    virtual bool getIsMoving();
    virtual void setIsMoving(bool moving);
    virtual float getDesPosX();
    virtual void setDesPosX(float x);
    virtual int getState();
    virtual void setState(int s);
    virtual float getSpeedX();
    virtual bool getIsSoldier();

    void walk(int d);
    void idle();
    void changeClimb();
    // A ladder from a (in section sceneA) to b (in section sceneB).
    void climb(int sceneA, int sceneB, const engine::Vec2& a, const engine::Vec2& b);
    void climbCallback(int n);
    // Through a door of the same world layer.
    void transfer(int scene, const engine::Vec2& pos);
    // Into another world layer; `callback` runs while she is unseen.
    void transfer(int scene, engine::Node* world, const engine::Vec2& pos, int d,
                  std::function<void()> callback);
    void transferCallback(int scene, engine::Node* world, const engine::Vec2& pos, int d,
                          const std::function<void()>& callback);
    void transferCallback2(int scene);
    void puzzleClimb(float x, int n);
    void puzzleFailClimb(float x);
    void changeSoldier();
    void changePrincess();
    void fish();
    void grass(const engine::Vec2& pos);
    engine::Vec2 getBelowPos() const;

    // |dy| / 195 * 1.5 s of game time.
    static float climbDuration(float dy);

    // Runs in the middle of every transfer, while she is unseen at her new
    // place (and in her new world layer), and at the top or foot of every
    // ladder, where she was in sight all the way: the scene brings her into
    // view.
    void setArrivalCallback(std::function<void(bool inSight)> callback) { mArrival = std::move(callback); }

protected:
    Velorine() = default;
    bool init(const engine::Vec2& pos, engine::ActionManager* am, int d);

    engine::Animation* walkSAnim = nullptr;
    engine::Animation* climbAnim = nullptr;
    engine::Animation* idleAnim = nullptr;
    engine::Animation* climbSAnim = nullptr;
    engine::Animation* idleSAnim = nullptr;
    engine::Animation* princessAnim = nullptr;
    int inSceneNum = 0;
    bool isMoving = false;
    float desPosX = 0.0f;
    int state = kStateIdle;
    float speedX = 0.0f;
    bool isSoldier = false;

private:
    void arrived(bool inSight);

    std::function<void(bool inSight)> mArrival;
};
