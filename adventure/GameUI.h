#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"

namespace engine {
class EventCustom;
class Label;
} // namespace engine

// The HUD above every level: the pause button, the walkthrough button with
// its five-hour cool-down, and the inventory bar, which follows the same
// events that items and level scripts post.
class GameUI : public engine::Layer {
public:
    // Seconds between two walkthroughs outside level one.
    static constexpr int kGuideCoolDown = 18000;

    static GameUI* create();
    bool init() override;

    void callback();
    void guideCallback();
    void listenFunc(engine::EventCustom* event);

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    void initOne();
    void initTwo();
    void initThree();
    void initFour();
    void initFive();
    void initSix();
    void initSeven();
    void initEight();

    // The warning text for r seconds left, in the current language.
    static std::string guideWarning(int remaining, bool english);
    // Where the shown buttons are on screen; they take taps before the world.
    std::vector<engine::Rect> getButtonRects() const;
    // Where they take a finger, which may be more than their pictures.
    std::vector<engine::Rect> getTouchRects() const;
    // The pause and guide buttons shown or hidden, the bar untouched.
    void setButtonsShown(bool shown);
    // Faint but still there to tap, while a board that leaves them usable is up.
    void setButtonsDimmed(bool dimmed);
    // Where the tools shown in the bar are on screen.
    std::vector<engine::Rect> getPropRects() const;
    // A node's box in screen points.
    static engine::Rect screenRect(const engine::Node* node);
    // A box in parent's space, in screen points.
    static engine::Rect screenRect(const engine::Node* parent, const engine::Rect& box);

protected:
    GameUI() = default;

private:
    std::vector<engine::Rect> buttonRects(bool touch) const;
    void addProp(const char* key, int tag);
    // The bar after item t was acted on: a tool taken shows, a tool spent goes.
    void tipClicked(int t);
    // A tool coming into the bar takes its leftmost free place and keeps it
    // until it goes, so the bar fills from one end and nothing jumps.
    void showProp(int tag, bool shown);

    // The level's places along the bar, left to right, and the tag of the
    // tool in each (none: INVALID_TAG).
    std::vector<float> mSlotX;
    std::vector<int> mSlotTag;
};
