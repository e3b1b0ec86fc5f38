#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Types.h"

namespace engine {
class Action;
class ActionManager;
class EventCustom;
class EventListenerCustom;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
class SpriteFrame;
} // namespace engine

// One interactive thing of a level's world: a picture, and a button that
// shows while the heroine stands at it. Its item type decides what a tap
// does; the level script hears about it through custom events.
class Item {
public:
    static constexpr int kLastType = 69;
    static constexpr int kNamedTypes = 47;
    // The events items post and listen to; the HUD follows the same four.
    static constexpr std::array<const char*, 4> kEventNames = {"tipClick", "putBucket", "takeBucket",
                                                               "useProp"};

    // The name of a named type (0 .. 46), else "".
    static const char* nameOfType(int type);

    // Null when the type's picture is missing. An empty button key uses the
    // type's name + ".btn".
    static std::unique_ptr<Item> create(int type, const std::string& buttonKey);

    virtual void setBeTouched();
    virtual void setNoTouched();
    // Touched again with its button shown, its picture left as it is (a
    // hiding place keeps its "hide" picture while she is inside).
    void keepTouched();
    virtual int getItemType();
    virtual void setItemType(int type);
    virtual bool getIsBeTouched();
    virtual void setScale(float scale);
    virtual void setFlipX(bool flipped);
    virtual void callBack();
    virtual void listenFunc(engine::EventCustom* event);

    // After the operations above so they keep their places.
    virtual ~Item();

    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    void addToDisplay(engine::Node* world, engine::Menu* menu, int spriteZ, int buttonZ);
    void setPostion(const engine::Vec2& spritePos, const engine::Vec2& buttonPos);
    void setVisible(bool visible);
    bool isVisible() const;
    engine::Action* runAction(engine::Action* action);
    float getPostionX() const;
    void setOpacity(uint8_t opacity);
    void setSpriteFrame(const std::string& frameName);
    void setActionManager(engine::ActionManager* manager);
    // Items of a hidden room take no part in the heroine's proximity.
    bool isParentVisible() const;
    engine::Rect getRect() const;
    // A point of the layer that holds n's parent, in that parent's own
    // points (the parent is only ever moved, never scaled): where a picked-up
    // tool flies to the bar.
    static engine::Vec2 covertPos(engine::Node* n, const engine::Vec2& p);
    // The HUD drops every listener of our four names whenever the level is
    // covered; the level calls this again each time it is back.
    void resumeListener();

    // Shows the tool it wants at `at` (in the item's world), such as the
    // socket the tool goes in, instead of above its button; larger there,
    // and long enough to read.
    void showWantedAt(const engine::Vec2& at);

    engine::Sprite* getSprite() const { return sprite; }
    engine::MenuItemImage* getButton() const { return button; }
    const std::string& getName() const { return name; }
    bool getIsUsed() const { return isUsed; }
    bool getIsOpen() const { return isOpen; }

protected:
    Item() = default;
    bool init(int type, const std::string& buttonKey);

    void post(const char* event);
    void showButton(bool shown);
    void setButtonFrames(const char* normal, const char* selected);
    // The picture whose frame name is the layout value of `key`.
    void showLayoutFrame(const std::string& key);
    void removeListeners();

    int itemType = 0;
    bool isBeTouched = false;
    engine::Sprite* sprite = nullptr;
    engine::MenuItemImage* button = nullptr;
    std::string name;
    bool isUsed = false;
    bool isOpen = false;

private:
    bool mHasWantedPlace = false;
    engine::Vec2 mWantedPlace;
    // What a tap does, by item type.
    using Tap = void (Item::*)();
    using TapTable = std::array<Tap, kLastType + 1>;
    static const TapTable& taps();
    // Only tells the level it was tapped.
    void tapReported();
    void tapNothing();
    void tapBoxOrCabinet();
    void tapCage();
    void tapDoorWood();
    void tapHidingPlace();
    void tapChest();
    void tapToggle();
    void tapBucketPole();
    // Used up by the tool it waits for.
    void tapTakesTool();
    void tapWandCage();
    // Up and down the climbing plant.
    void tapCirrus();
    void tapPulleySwitch();
    void tapDoorSwitch();
    void tapGemPlace();

    void flyToInventory();
    // Out while the item is open, in while it is shut.
    void showOpenButton();
    // Done with for good: the button goes, the picture changes to
    // `frameName` when there is one, and the level hears of it.
    void useUp(const char* frameName);
    // Tapped without the tool it waits for: its refusal sound, and that
    // tool's picture, dimmed, a moment above its button.
    void refuse();
    // The plain and highlighted pictures are looked up once per name, so
    // the heroine coming and going costs no lookups.
    struct CachedFrame {
        bool known = false;
        engine::SpriteFrame* frame = nullptr; // retained
    };
    void renameTo(const std::string& stem);
    void forgetFrames();
    void showCached(CachedFrame& cached, const char* suffix);

    CachedFrame mPlainFrame;
    CachedFrame mSelFrame;
    std::array<engine::EventListenerCustom*, kEventNames.size()> mListeners{};
};
