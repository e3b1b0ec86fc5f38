#pragma once

#include "engine/core/Layer.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// Holds menu items and presses them. Positioned like a layer, at (0, 0).
// It claims (and swallows) a touch that begins on an enabled, visible item
// of its own (the item's bounding box in the menu's space, edges included),
// shows that item selected while the finger is on it and activates it when
// the touch ends on it. Touches elsewhere pass to what lies below.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... Items> static Menu* create(MenuItem* first, Items... rest) {
        std::vector<MenuItem*> items{first};
        (appendItem(items, rest), ...);
        return createWithArray(items);
    }

    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }

    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    using Node::removeChild;

    // Lays the items out in a row / column, centred on the menu's origin.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

protected:
    Menu() = default;
    ~Menu() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

private:
    template <class T> static void appendItem(std::vector<MenuItem*>& items, T item) {
        if constexpr (!std::is_same_v<T, std::nullptr_t>) {
            if (item) {
                items.push_back(item);
            }
        }
    }
    MenuItem* itemForTouch(Touch* touch);
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    bool mEnabled = true;
    MenuItem* mSelectedItem = nullptr;
    EventListenerTouchOneByOne* mListener = nullptr;
};

} // namespace engine
