#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "state/KeyMap.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class MenuItemSprite;
class Node;
} // namespace engine

// The settings board, over the start screen or the pause board: sound
// effects, music, captions and reduced motion, each on or off and kept in
// the store, and the keyboard's keys, the main five of which the player
// may choose: a key row, tapped, waits for the next key pressed. It sends no status code, so a host
// sees the same stream whether it was opened or not; everything under it
// waits until it is closed.
class SettingsBoard : public engine::Layer {
public:
    enum class Row { kEffects, kMusic, kCaptions, kMotion };

    static SettingsBoard* create();
    // Opens a board over `parent` unless one is open there already.
    static SettingsBoard* openOver(engine::Node* parent);
    bool init() override;
    void onExit() override;

    // What tapping a row does: flips its setting.
    void flip(Row row);
    void close();
    // Runs once the board has closed: the screen under it shows its switches again.
    void setOnClose(std::function<void()> done) { mOnClose = std::move(done); }

    // What tapping a key row does: waits for the key to give it (a second
    // tap stops waiting).
    void chooseKey(KeyMap::Action action);
    // True while a key row waits; the keyboard's next key then goes to
    // takeKey instead of doing what it does.
    bool isWaitingForKey() const { return mWaiting >= 0; }
    // Gives `code` to the waiting row's action. A key that cannot be chosen
    // (Tab, Up, Down, Space, F11) leaves the row waiting.
    void takeKey(int code);

    // The row's key part ("effects", ...) and its setting now.
    static std::string rowName(Row row);
    static bool isOn(Row row);

private:
    SettingsBoard() = default;
    ~SettingsBoard() override;
    void addRow(engine::Node* menu, Row row, int index);
    void showRow(Row row);
    std::string rowText(Row row) const;
    engine::MenuItemSprite* addItem(engine::Node* menu, const std::string& name, int index,
                                    std::function<void()> tapped, engine::Label*& normal,
                                    engine::Label*& pressed);
    void showKeyRow(KeyMap::Action action);

    engine::MenuItemSprite* mItems[4] = {};
    engine::Label* mNormal[4] = {};
    engine::Label* mPressed[4] = {};
    engine::Label* mKeyNormal[KeyMap::kActions] = {};
    engine::Label* mKeyPressed[KeyMap::kActions] = {};
    int mWaiting = -1;
    engine::EventListenerTouchOneByOne* mBlocker = nullptr;
    std::function<void()> mOnClose;
    bool mClosing = false;
};
