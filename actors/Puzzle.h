#pragma once

#include "engine/core/Sprite.h"

namespace engine {
class MenuItemImage;
}

// A sliding block of the maze: a piece of corridor with openings on some
// sides; types 4 and 8 carry a ladder with a climb button, type 5 is deadly.
class Puzzle : public engine::Sprite {
public:
    // Direction codes of slides and swipes.
    static constexpr int kDirNone = 0;
    static constexpr int kDirUp = 1;
    static constexpr int kDirRight = 2;
    static constexpr int kDirDown = 3;
    static constexpr int kDirLeft = 4;
    static constexpr int kDeadlyType = 5;
    // One cell of the board, and one slide.
    static constexpr float kCellSize = 239.0f;

    // The frame named by the layout string "puzzle<type>"; null when it is missing.
    static Puzzle* create(int type);

    virtual int getCanDragDir();
    virtual void setCanDragDir(int dir);
    virtual bool getCanDragUp();
    virtual void setCanDragUp(bool can);
    virtual bool getCanDragDown();
    virtual void setCanDragDown(bool can);
    virtual bool getCanDragLeft();
    virtual void setCanDragLeft(bool can);
    virtual bool getCanDragRight();
    virtual void setCanDragRight(bool can);
    virtual bool getIsMoving();
    virtual void setIsMoving(bool moving);
    virtual int getPuzzleType();
    virtual bool getUpCross();
    virtual bool getDownCross();
    virtual bool getRightCross();
    virtual bool getLeftCross();
    virtual engine::Sprite* getLadder();
    virtual engine::MenuItemImage* getLadderBtn();

    // The ladder button's tap: "clickPuzzleBtn" with the climb code (1 up, -1 down).
    void callback();
    void setMoveDir(int dir);
    int getMoveDir() const { return moveDir; }

    // Points just outside each side, 10 beyond the box.
    engine::Vec2 getUpPos() const;
    engine::Vec2 getDownPos() const;
    engine::Vec2 getLeftPos() const;
    engine::Vec2 getRightPos() const;

protected:
    Puzzle() = default;
    ~Puzzle() override;
    bool initWith(int type);

private:
    int canDragDir = kDirNone;
    bool canDragUp = true;
    bool canDragDown = true;
    bool canDragLeft = true;
    bool canDragRight = true;
    bool isMoving = false;
    int puzzleType = 0;
    bool upCross = false;
    bool downCross = false;
    bool rightCross = false;
    bool leftCross = false;
    engine::Sprite* ladder = nullptr;
    engine::MenuItemImage* ladderBtn = nullptr;
    int moveDir = 1;
};
