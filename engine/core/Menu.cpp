/*
 * Turns touches into presses of child menu items. The listener set up in initWithArray feeds four
 * touch handlers that share mSelectedItem: a touch beginning on an item sets it, moving switches
 * it to the item now under the finger or to null, ending clears it and activates the item, and
 * cancelling clears it without activating. The align methods only position children and take no
 * part in touch handling.
 */
#include "engine/core/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/events/EventDispatcher.h"

#include <algorithm>

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

Menu::~Menu() {
    if (mListener) {
        mListener->release();
    }
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    for (MenuItem* item : items) {
        if (item) {
            addChild(item);
        }
    }
    mListener = EventListenerTouchOneByOne::create();
    // The menu keeps its own reference to the listener and gives it back in the destructor.
    mListener->retain();
    mListener->setSwallowTouches(true);
    mListener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    mListener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    mListener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    mListener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(mListener, this);
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
}

void Menu::onExit() {
    if (mSelectedItem) {
        // A press in progress is dropped, so the item does not come back still marked as selected.
        mSelectedItem->unselected();
        mSelectedItem = nullptr;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // mSelectedItem holds no reference of its own, so it is cleared before the removal can free
    // the item.
    if (child == mSelectedItem) {
        mSelectedItem = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    Vec2 p = convertToNodeSpace(touch->getLocation());
    // The reverse walk below relies on draw order, but adding a child only appends it and marks
    // the order dirty.
    sortAllChildren();
    // The item drawn on top wins.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(p)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A non-null mSelectedItem means a touch is already holding an item, so another one is
    // refused.
    if (!mEnabled || !mVisible || mSelectedItem) {
        return false;
    }
    mSelectedItem = itemForTouch(touch);
    if (!mSelectedItem) {
        return false;
    }
    mSelectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* item = itemForTouch(touch);
    if (item == mSelectedItem) {
        return;
    }
    if (mSelectedItem) {
        mSelectedItem->unselected();
    }
    mSelectedItem = item;
    if (item) {
        item->selected();
    }
}

void Menu::onTouchEnded(Touch*) {
    MenuItem* item = mSelectedItem;
    mSelectedItem = nullptr;
    if (item) {
        // The callback may remove the item from the menu, so a reference keeps it alive until
        // activate returns. mSelectedItem is already null by then, so the callback finds no press
        // in progress.
        item->retain();
        item->unselected();
        item->activate();
        item->release();
    }
}

void Menu::onTouchCancelled(Touch*) {
    if (mSelectedItem) {
        mSelectedItem->unselected();
        mSelectedItem = nullptr;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starts one padding short because the loop adds one per child. Widths 40 and 60 with padding
    // 10 give -10 + 50 + 70 = 110, so the children go to x = -35 and x = 25.
    float width = -padding;
    for (Node* child : mChildren) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    float x = -width / 2;
    for (Node* child : mChildren) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* child : mChildren) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    // y grows upwards, so the column starts at its top edge and steps down; the first child ends
    // up highest.
    float y = height / 2;
    for (Node* child : mChildren) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

} // namespace engine
