#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class Menu;
class MenuItem;
class Node;
class Sprite;
} // namespace engine

// What the pause, success and fail overlays share: a still picture of the
// level underneath, a board whose menu moves with it, and the listener for
// the host's delayed answer to the menu button.
class OverlayBoard : public engine::Layer {
public:
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // The answer that leaves the level for the book; any other is ignored.
    void listenFunc(engine::EventCustom* event);

    // A still picture of the running scene, upright, 800 x 480 at the screen
    // centre; null when there is nothing to take.
    static engine::Sprite* snapshotRunningScene();

protected:
    OverlayBoard(int menuAnswer, int enteredStatus);
    ~OverlayBoard() override;

    // Snapshot at the bottom, then the board from its key with an empty menu
    // on it. False only when the layer itself fails; a missing board picture
    // leaves the board an empty node so the buttons still work.
    bool initOverlay(const std::string& boardKey);
    // Adds the button of the key with its tag and the overlay's callback.
    engine::MenuItem* addButton(const std::string& key, int tag);
    virtual void callback(engine::Ref* sender) = 0;
    // The first button that leaves the overlay wins: false for every later
    // one, and for the host's answer once a button is leaving.
    bool startLeaving();
    bool isLeaving() const { return mLeaving; }

    engine::Node* getBoard() const { return mBoardNode; }
    engine::Menu* getMenu() const { return mMenu; }

private:
    void forgetListener();

    int mMenuAnswer;
    int mEnteredStatus;
    bool mLeaving = false;
    engine::Node* mBoardNode = nullptr;
    engine::Menu* mMenu = nullptr;
    engine::RefPtr<engine::EventListenerCustom> mListener;
};
