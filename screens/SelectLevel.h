#pragma once

#include <map>

#include "engine/core/Layer.h"
#include "engine/core/Types.h"

namespace engine {
class Event;
class MenuItem;
class Ref;
class Sprite;
class Touch;
} // namespace engine

// The level book: eight pages, two at a time, turned by swipes or arrows with
// a fold onto the spine and an unfold from it.
class SelectLevel : public engine::Layer {
public:
    static SelectLevel* create();
    bool init() override;

    void onEnterTransitionDidFinish() override;

    // A level button; its tag is the level number.
    void callBack(engine::Ref* sender);
    void backCallback();
    void flipCallback(engine::Ref* sender);
    // Turns forward.
    void flipLeft();
    // Turns back.
    void flipRight();
    void leftCallback();
    void rightCallback();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Pages before the visible pair: 0, 2, 4 or 6.
    int getSpread() const { return mSpread; }
    bool getIsTurning() const { return mIsTurning; }

protected:
    SelectLevel();

private:
    // Null for a level outside the book.
    engine::Sprite* page(int level) const;

    std::map<int, engine::Sprite*> mPages;
    engine::MenuItem* mLeftArrow = nullptr;
    engine::MenuItem* mRightArrow = nullptr;
    bool mIsTurning = false;
    int mSpread = 0;
    engine::Vec2 mTouchStart;
    engine::Vec2 mTouchEnd;
};
