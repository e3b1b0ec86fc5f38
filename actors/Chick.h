#pragma once

#include <memory>

#include "adventure/Role.h"

namespace engine {
class ActionManager;
class Menu;
class MenuItemImage;
} // namespace engine

// Level three's chick: paces on the spot; its button shows while the
// heroine stands at it and a tap tells the level to move it.
class Chick : public Role {
public:
    // The number is accepted for the level's sake and not used.
    static std::unique_ptr<Chick> create(engine::ActionManager* actions, int unused);

    ~Chick() override;

    using Role::addToDisplay;
    void addToDisplay(engine::Node* node, engine::Menu* menu);

    void beTouched();
    void noTouched();
    // The button's tap.
    void callBack();

    engine::MenuItemImage* getButton() const { return button; }
    bool getIsButtonShown() const { return isButtonShown; }

protected:
    Chick() = default;
    bool init(engine::ActionManager* actions);

private:
    engine::MenuItemImage* button = nullptr;
    bool isButtonShown = false;
    bool canTouch = true;
};
