#pragma once

#include <functional>
#include <string>

#include "engine/core/Types.h"
#include "layout/ConfigParser.h"

namespace engine {
class Animation;
class Label;
class MenuItemImage;
class Node;
class Sprite;
} // namespace engine

// Makes every node of the game from the layout table. A node's key names its
// picture, frame, text, animation or sound; the key plus a suffix (".x",
// ".scale", ...) names each further property. Every node made carries its key
// as its node name, which is how tests and scripted play find it.
class AgentCreater {
public:
    // Once per process: design resolution, reference size, "layout.ini".
    static void initialize();

    static engine::Sprite* getSprite(const std::string& key);
    static engine::Sprite* getSpriteByPlist(const std::string& key);
    static engine::Sprite* getSpriteByRect(const std::string& key);
    // A file name, not a key; the sprite is not placed.
    static engine::Sprite* getSpriteByRect(const std::string& file, const engine::Rect& rect);
    static engine::Label* getLabel(const std::string& key);
    static engine::MenuItemImage* getMenuItemImage(const std::string& key);
    static engine::MenuItemImage* getMenuItemImage(const std::string& key, const engine::Size& size);
    static engine::MenuItemImage* getMenuItemImageByPlist(const std::string& key);
    static engine::MenuItemImage* getMenuItemImageByPlist(const std::string& key, const engine::Size& size);
    // Frames "<name>_1.png" .. "<name>_<num>.png"; shared by every key with the same name.
    static engine::Animation* getAnimationByPlist(const std::string& key);

    static engine::Vec2 getLayoutPoint(const std::string& key);
    static engine::Size getLayoutSize(const std::string& key);
    static engine::Rect getLayoutRect(const std::string& key);
    static float getLayoutValue(const std::string& key);
    static std::string getLayoutString(const std::string& key);
    static bool getLayoutBool(const std::string& key);
    static engine::Color3B getLayoutColor3B(const std::string& key);

    static void setNodeBase(const std::string& key, engine::Node* node);
    static void setNodeBase(const std::string& key, engine::Node* node, const engine::Size& size);

    // Both do nothing while the sound switch is off; playEffect then returns
    // 0 for a sound played once, and for a loop an id of its own (with
    // kSilentLoop set) that stopEffect takes as the loop's end, so that what
    // follows the loop (its caption) knows when it would have stopped.
    static unsigned playEffect(const std::string& key, bool loop = false);
    static constexpr unsigned kSilentLoop = 0x80000000u;
    // Told of every effect asked for, played or not, with the id playEffect
    // hands out (the captions follow it), and of every id stopped.
    using EffectHook = std::function<void(const std::string& key, unsigned id, bool loop)>;
    static void setEffectHook(EffectHook hook);
    static void setEffectStopHook(std::function<void(unsigned id)> hook);
    static void stopEffect(unsigned id);

    static inline mine::ConfigParser mLayout{""};
    static inline bool mIsLoaded = false;
    static inline float mSizeX = 0.0f;
    static inline float mSizeY = 0.0f;
};
