/*
 * Builds sprites, labels, menu items and animations from keys of layout.ini, and plays sound
 * effects named there. A key's own value gives the picture, text or sound, while suffixes such as
 * .x, .scale or .sel give the rest. A node maker typically checks the key, creates the node, hands
 * it to setNodeBase for anchor, scale and position, and names it through made. The lookups share
 * the static mLayout and a reference size, both filled by initialize, which has to run first. What
 * is absent is reported to Diagnostics or replaced by a default, so callers must expect null from
 * the makers.
 */
#include "layout/AgentCreater.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "state/GameData.h"

namespace {

// A function-local static is constructed on first use, so the hook can be set or tested at any
// point of start-up. It starts empty, and callers test it before calling.
AgentCreater::EffectHook& effectHook() {
    static AgentCreater::EffectHook hook;
    return hook;
}

std::function<void(unsigned)>& effectStopHook() {
    static std::function<void(unsigned)> hook;
    return hook;
}

// Gives a looping effect that makes no sound an id that is not 0 and carries the kSilentLoop bit,
// so stopEffect can tell it from the audio engine's ids. The counter is kept clear of that bit,
// and when it wraps to 0 it moves on to 1.
unsigned silentLoopId() {
    static unsigned next = 0;
    next = (next + 1) & ~AgentCreater::kSilentLoop;
    return AgentCreater::kSilentLoop | (next == 0 ? ++next : next);
}

constexpr float kDesignWidth = 800.0f;
constexpr float kDesignHeight = 480.0f;
// Far more frames than any animation of the game; a bigger ".num" is a typo
// that would otherwise spin through millions of lookups.
constexpr int kMaxAnimationFrames = 1000;

mine::ConfigParser& layout() {
    return AgentCreater::mLayout;
}

bool has(const std::string& key) {
    return layout().parse(key);
}

// Suffix properties have defaults of their own and are never reported missing.
float property(const std::string& key, float fallback) {
    // The fallback doubles as the output variable: it is returned unchanged when parse writes
    // nothing to it.
    layout().parse(key, fallback);
    return fallback;
}

// A layout line is one line of the file, so a text that needs two lines
// writes a backslash and an n where the second begins.
std::string withLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound check lets a backslash that ends the text be copied as it is. A backslash
        // before another character is kept too.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string textOr(const std::string& key, const std::string& fallback) {
    std::string text = fallback;
    layout().parse(key, text);
    return text;
}

// A node maker was asked for a key the layout does not have.
bool requireKey(const std::string& key) {
    if (has(key)) {
        return true;
    }
    engine::Diagnostics::missing("key", key);
    return false;
}

// Last step of the node makers: a null node is reported under its key, any other takes the key as
// its name. That name is how a button is found again later, as the web host does when it holds one
// pressed.
template <typename T> T* made(T* node, const std::string& key) {
    if (node == nullptr) {
        engine::Diagnostics::missing("node", key);
    } else {
        node->setName(key);
    }
    return node;
}

// Lookups whose keys are all absent are silent in play but counted in strict runs.
void reportLookup(const std::string& key, std::initializer_list<const char*> suffixes) {
    // One suffix present is enough: a point with .x alone is not reported, and its .y takes the
    // default.
    for (const char* suffix : suffixes) {
        if (has(key + suffix)) {
            return;
        }
    }
    engine::Diagnostics::missing("lookup", key);
}

engine::SpriteFrame* frameOrReport(const std::string& name) {
    auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        engine::Diagnostics::missing("frame", name);
    }
    return frame;
}

// Reads a coordinate as a fraction of the extent when it lies above -1 and up to 1, otherwise as
// plain units. With an extent of 800, 0.5 gives 400, 1 gives 800 and -0.25 gives -200, while -1
// and 1.5 stay as they are. One unit to the right therefore cannot be written as 1.
float relative(float v, float extent) {
    return (v > -1.0f && v <= 1.0f) ? v * extent : v;
}

engine::Size referenceSize() {
    return engine::Size(AgentCreater::mSizeX, AgentCreater::mSizeY);
}

// Clamps before the cast, because converting a float outside the byte's range is undefined: 300
// gives 255, -5 gives 0, and 127.9 is cut to 127.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

} // namespace

void AgentCreater::initialize() {
    if (mIsLoaded) {
        return;
    }
    // A failed load is not retried.
    mIsLoaded = true;
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);
    // The size read back here, not the design constants, becomes the extent that fractional
    // coordinates are multiplied by.
    const engine::Size win = director->getWinSize();
    mSizeX = win.width;
    mSizeY = win.height;
    if (mLayout.init("layout.ini")) {
        engine::log("success to load layout data [%d]", mLayout.getSize());
    } else {
        // Name the folder searched: a wrong asset folder otherwise shows only a blank game.
        engine::log("Failed to initialize layout data! layout.ini not read from %s (%s)",
                    engine::FileUtils::getInstance()->getAssetRoot().c_str(), mLayout.readError().c_str());
    }
}

engine::Sprite* AgentCreater::getSprite(const std::string& key) {
    if (!requireKey(key)) {
        return made<engine::Sprite>(nullptr, key);
    }
    const std::string file = textOr(key, "");
    // A texture already loaded under this file name is reused; otherwise the sprite is created
    // from the file itself.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(file);
    engine::Sprite* sprite =
        texture != nullptr ? engine::Sprite::createWithTexture(texture) : engine::Sprite::create(file);
    if (sprite != nullptr) {
        setNodeBase(key, sprite);
    }
    return made(sprite, key);
}

// Takes the picture from the sprite frame cache, so the sheet holding the frame must have been
// added beforehand; this method does not load one.
engine::Sprite* AgentCreater::getSpriteByPlist(const std::string& key) {
    engine::Sprite* sprite = nullptr;
    if (requireKey(key)) {
        if (auto* frame = frameOrReport(textOr(key, ""))) {
            sprite = engine::Sprite::createWithSpriteFrame(frame);
        }
    }
    if (sprite == nullptr) {
        engine::log("Failed to load sprite : %s", key.c_str());
        return made(sprite, key);
    }
    setNodeBase(key, sprite);
    return made(sprite, key);
}

engine::Sprite* AgentCreater::getSpriteByRect(const std::string& key) {
    if (!requireKey(key)) {
        return made<engine::Sprite>(nullptr, key);
    }
    // The overload names the sprite after its file; made renames it to the layout key below.
    engine::Sprite* sprite = getSpriteByRect(textOr(key, ""), getLayoutRect(key));
    if (sprite != nullptr) {
        setNodeBase(key, sprite);
    }
    return made(sprite, key);
}

engine::Sprite* AgentCreater::getSpriteByRect(const std::string& file, const engine::Rect& rect) {
    // A rectangle whose suffixes are missing comes out of getLayoutRect as zeros and is stopped
    // here, before a sprite is created from it.
    if (rect.size.width == 0.0f || rect.size.height == 0.0f) {
        engine::log("Empty rectangle for sprite : %s", file.c_str());
        return made<engine::Sprite>(nullptr, file);
    }
    return made(engine::Sprite::create(file, rect), file);
}

engine::Label* AgentCreater::getLabel(const std::string& key) {
    // The result is ignored on purpose: a missing key is reported, yet a label reading "NA" is
    // still built, so the gap shows on screen.
    requireKey(key);
    const std::string text = withLineBreaks(textOr(key, "NA"));
    int size = 12;
    mLayout.parse(key + ".size", size);
    const std::string font = textOr(key + ".font", "Arial");

    engine::Size box(0.0f, 0.0f);
    auto alignment = engine::TextHAlignment::LEFT;
    // Both sides are needed for a text box. With one missing the box stays 0 by 0, and .alignment
    // is not even read.
    if (has(key + ".width") && has(key + ".height")) {
        box = engine::Size(property(key + ".width", 0.0f), property(key + ".height", 0.0f));
        short align = 0;
        mLayout.parse(key + ".alignment", align);
        if (align == 1) {
            alignment = engine::TextHAlignment::CENTER;
        } else if (align == 2) {
            alignment = engine::TextHAlignment::RIGHT;
        }
    }
    const auto fontSize = static_cast<float>(size);
    engine::Label* label =
        engine::FileUtils::getInstance()->isFileExist(font)
            ? engine::Label::createWithTTF(text, font, fontSize, box, alignment, engine::TextVAlignment::TOP)
            : engine::Label::createWithSystemFont(text, font, fontSize, box, alignment,
                                                  engine::TextVAlignment::TOP);
    if (label == nullptr) {
        engine::log("getLabelTTF error, NULL Pointer!");
        return made(label, key);
    }
    // A channel the layout leaves out stays at 255, so a label without colour keys is white.
    short r = 255;
    short g = 255;
    short b = 255;
    mLayout.parse(key + ".r", r);
    mLayout.parse(key + ".g", g);
    mLayout.parse(key + ".b", b);
    label->setColor(engine::Color3B(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                    static_cast<std::uint8_t>(b)));
    setNodeBase(key, label);
    return made(label, key);
}

engine::MenuItemImage* AgentCreater::getMenuItemImage(const std::string& key) {
    return getMenuItemImage(key, referenceSize());
}

// The size is the extent that a fractional .x or .y is measured against, not the size of the
// button: with a width of 200, an .x of 0.5 puts the item at 100. The shorter overload passes the
// whole reference size.
engine::MenuItemImage* AgentCreater::getMenuItemImage(const std::string& key, const engine::Size& size) {
    engine::MenuItemImage* item = nullptr;
    if (requireKey(key)) {
        const std::string normal = textOr(key, "");
        // Without a .sel the button shows its normal picture while pressed.
        item = engine::MenuItemImage::create(normal, textOr(key + ".sel", normal));
    }
    if (item == nullptr) {
        engine::log("Failed to load menu item image : %s", key.c_str());
        return made(item, key);
    }
    setNodeBase(key, item, size);
    return made(item, key);
}

engine::MenuItemImage* AgentCreater::getMenuItemImageByPlist(const std::string& key) {
    return getMenuItemImageByPlist(key, referenceSize());
}

engine::MenuItemImage* AgentCreater::getMenuItemImageByPlist(const std::string& key,
                                                             const engine::Size& size) {
    engine::MenuItemImage* item = nullptr;
    if (requireKey(key)) {
        const std::string normalName = textOr(key, "");
        engine::SpriteFrame* normal = frameOrReport(normalName);
        if (normal != nullptr) {
            // A missing pressed frame falls back to the normal one rather than
            // leaving the button blank while it is held.
            engine::SpriteFrame* selected = normal;
            if (has(key + ".sel")) {
                if (auto* frame = frameOrReport(textOr(key + ".sel", normalName))) {
                    selected = frame;
                }
            }
            // The disabled frame is optional: null is passed on when .dis is absent or its frame
            // is not found, and the item is still made.
            engine::SpriteFrame* disabled =
                has(key + ".dis") ? frameOrReport(textOr(key + ".dis", "")) : nullptr;
            item = engine::MenuItemImage::createWithSpriteFrames(normal, selected, disabled);
        }
    }
    if (item == nullptr) {
        engine::log("Failed to load menu item image : %s", key.c_str());
        return made(item, key);
    }
    setNodeBase(key, item, size);
    // A small picture may still take a whole finger.
    if (has(key + ".touch")) {
        const float least = property(key + ".touch", 0.0f);
        item->setTouchSize(engine::Size(least, least));
    }
    return made(item, key);
}

// Returns an animation shared through the cache, so changing the result changes it for the other
// users of the same name. It does not pass through made, which is why the missing node is reported
// by hand on each failing path.
engine::Animation* AgentCreater::getAnimationByPlist(const std::string& key) {
    if (!requireKey(key)) {
        engine::Diagnostics::missing("node", key);
        return nullptr;
    }
    const std::string name = textOr(key, "");
    auto* cache = engine::AnimationCache::getInstance();
    // The cache is keyed by the animation's name, not the layout key. Two keys with the same name
    // share whichever was built first, and the second one's .plist, .num and .delay are not read.
    if (engine::Animation* shared = cache->getAnimation(name)) {
        return shared;
    }
    std::string sheet;
    if (!mLayout.parse(key + ".plist", sheet)) {
        engine::Diagnostics::missing("key", key + ".plist");
        engine::Diagnostics::missing("node", key);
        return nullptr;
    }
    int num = 1;
    mLayout.parse(key + ".num", num);
    if (num < 0 || num > kMaxAnimationFrames) {
        engine::log("Animation %s: frame count %d out of range", key.c_str(), num);
        // A count of 5000 becomes 1000 and -2 becomes 0, which leaves the frame list empty.
        num = std::clamp(num, 0, kMaxAnimationFrames);
    }
    // The sheet has to be added before the loop, as the frames are looked up by name in the cache
    // it fills.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);

    // A frame missing from the sheet is skipped, so the animation plays what it has.
    std::vector<engine::SpriteFrame*> frames;
    // Frames are numbered from 1: the name "run" with a .num of 3 asks for run_1.png, run_2.png
    // and run_3.png.
    for (int i = 1; i <= num; ++i) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "_%d.png", i);
        if (engine::SpriteFrame* frame = frameOrReport(name + suffix)) {
            frames.push_back(frame);
        }
    }
    const float delay = property(key + ".delay", 0.3f);
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay, 1);
    if (animation == nullptr) {
        engine::log("Failed to load animation : %s", key.c_str());
        engine::Diagnostics::missing("node", key);
        return nullptr;
    }
    cache->addAnimation(animation, name);
    return animation;
}

engine::Vec2 AgentCreater::getLayoutPoint(const std::string& key) {
    reportLookup(key, {".x", ".y"});
    // Unlike setNodeBase, -1 itself counts as relative here.
    auto scaled = [](float v, float extent) { return (v >= -1.0f && v <= 1.0f) ? v * extent : v; };
    // With a width of 800, an .x of 0.5 gives 400 and -1 gives -800.
    return engine::Vec2(scaled(property(key + ".x", 0.0f), mSizeX),
                        scaled(property(key + ".y", 0.0f), mSizeY));
}

// Unlike a point, a size is not scaled: a .w of 0.5 stays 0.5.
engine::Size AgentCreater::getLayoutSize(const std::string& key) {
    reportLookup(key, {".w", ".h"});
    return engine::Size(property(key + ".w", 0.0f), property(key + ".h", 0.0f));
}

engine::Rect AgentCreater::getLayoutRect(const std::string& key) {
    // The presence of .left selects the form given by edges, and .x, .y, .w and .h are then
    // ignored. Left 10, right 110, bottom 20 and top 70 give a rectangle at (10, 20) of 100 by 50.
    // An absent edge counts as 0 and is not reported. Neither form scales fractions.
    if (has(key + ".left")) {
        const float left = property(key + ".left", 0.0f);
        const float bottom = property(key + ".bottom", 0.0f);
        return engine::Rect(left, bottom, property(key + ".right", 0.0f) - left,
                            property(key + ".top", 0.0f) - bottom);
    }
    reportLookup(key, {".x", ".y", ".w", ".h"});
    return engine::Rect(property(key + ".x", 0.0f), property(key + ".y", 0.0f), property(key + ".w", 0.0f),
                        property(key + ".h", 0.0f));
}

float AgentCreater::getLayoutValue(const std::string& key) {
    float value = 0.0f;
    if (!mLayout.parse(key, value)) {
        engine::Diagnostics::missing("lookup", key);
    }
    return value;
}

std::string AgentCreater::getLayoutString(const std::string& key) {
    std::string text;
    if (!mLayout.parse(key, text)) {
        engine::Diagnostics::missing("lookup", key);
    }
    return text;
}

// An absent flag is simply false and, unlike a missing value or string, is not reported.
bool AgentCreater::getLayoutBool(const std::string& key) {
    bool value = false;
    mLayout.parse(key, value);
    return value;
}

// Channels left out default to 0, so a key with no colour gives black, where getLabel would give
// white. Nothing is reported.
engine::Color3B AgentCreater::getLayoutColor3B(const std::string& key) {
    return engine::Color3B(toByte(property(key + ".r", 0.0f)), toByte(property(key + ".g", 0.0f)),
                           toByte(property(key + ".b", 0.0f)));
}

void AgentCreater::setNodeBase(const std::string& key, engine::Node* node) {
    setNodeBase(key, node, referenceSize());
}

// Applies the placement shared by the node makers. Without suffixes a node is anchored at its
// centre and put at (0, 0).
void AgentCreater::setNodeBase(const std::string& key, engine::Node* node, const engine::Size& size) {
    if (node == nullptr) {
        return;
    }
    // Presence alone hides, whatever the value; the factory never shows a node.
    if (has(key + ".invisible")) {
        node->setVisible(false);
    }
    node->setAnchorPoint(engine::Vec2(property(key + ".anchor.x", 0.5f), property(key + ".anchor.y", 0.5f)));
    const engine::Vec2 position(relative(property(key + ".x", 0.0f), size.width),
                                relative(property(key + ".y", 0.0f), size.height));
    const float scale = property(key + ".scale", 1.0f);
    // A scale of 1, which is also the default, is not written, so a scale the node already has is
    // kept.
    if (scale != 1.0f) {
        node->setScale(scale);
    }
    node->setPosition(position);
}

// Replaces the hook set before; an empty function turns it off.
void AgentCreater::setEffectHook(EffectHook hook) {
    effectHook() = std::move(hook);
}

void AgentCreater::setEffectStopHook(std::function<void(unsigned id)> hook) {
    effectStopHook() = std::move(hook);
}

namespace {

unsigned playFile(mine::ConfigParser& layout, const std::string& key, bool loop) {
    // With effects off, a loop still gets an id its caller can hold and later stop, while a
    // one-shot gets 0. The key is not looked up in that case, so a missing one goes unreported.
    if (!GameData::effectsOn()) {
        return loop ? silentLoopId() : 0;
    }
    std::string file;
    if (!layout.parse(key, file)) {
        // Playing an empty name would only earn an anonymous error from the audio back end.
        engine::Diagnostics::missing("key", key);
        return 0;
    }
    return engine::AudioEngine::getInstance()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

} // namespace

unsigned AgentCreater::playEffect(const std::string& key, bool loop) {
    const unsigned id = playFile(mLayout, key, loop);
    // The hook is told of the request even when nothing sounded; the id is then 0 or a silent
    // loop's.
    if (effectHook()) {
        effectHook()(key, id, loop);
    }
    return id;
}

void AgentCreater::stopEffect(unsigned id) {
    // The hook also hears of silent loops being stopped, so a listener can match the stop to the
    // id it got from playEffect.
    if (id != 0 && effectStopHook()) {
        effectStopHook()(id);
    }
    // Ids start at 1; 0 is what playEffect hands out when nothing played,
    // and a silent loop's id was never the audio engine's.
    if (GameData::HaveSound && id != 0 && (id & kSilentLoop) == 0) {
        engine::AudioEngine::getInstance()->stopEffect(id);
    }
}
