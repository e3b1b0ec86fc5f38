/*
 * Builds and runs the things a level places in its world, each one a sprite paired with a menu
 * button and a type number that decides how it behaves. Creation turns the type into a layout
 * name, loads both pictures and starts listening for events. A tap runs callBack, which picks a
 * handler from a table shared by all items; the handler changes the item's own state and usually
 * posts an event carrying its type number. Other items hear that event in listenFunc and change
 * their buttons, so an item needs no pointer to another. An item must outlive its listeners,
 * button callback and running actions, which the destructor ends.
 */
#include "adventure/Item.h"

#include "adventure/GameScene.h"
#include "adventure/ItemTypes.h"

#include <algorithm>
#include <initializer_list>

#include "engine/actions/Actions.h"
#include "engine/actions/SpriteFrame.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "state/GameData.h"

namespace {

// The position in this list is the type number, so a name put in the middle would shift the ones
// after it. Each name is also the stem of layout keys: type 0 gives "fishingRod", and its button
// is looked up as "fishingRod.btn" unless the creator passes another key.
constexpr std::array<const char*, Item::kNamedTypes> kNames = {
    "fishingRod", "box",     "doorSquare", "doorArch",     "keyBronze",  "keyGold", "cabinet",  "ladder",
    "grass",      "cage",    "door.sel",   "chest",        "bed.sel",    "jewelry", "doorWood", "mushroom",
    "orange",     "bucket",  "poleRed",    "poleYellow",   "bird",       "shoes",   "cheese",   "stool",
    "pot",        "pumpkin", "mouse",      "radish",       "candle",     "hole",    "cage.ex",  "transfer",
    "gate",       "wand",    "cake",       "cauldron",     "armour",     "cirrus",  "sword",    "bomb",
    "doorIron",   "wood",    "plate",      "pulleySwitch", "doorSwitch", "shoe",    "prison",
};

// What an item waiting for a tool wants, by the layout key of that tool's
// picture in the inventory bar; null for items that want none.
// What an item that acts only with a tool wants: the tool's picture in the
// bar, and whether it is held now.
struct ToolNeed {
    int type;
    const char* sprite;
    // A function rather than a value, so that each tap asks whether the tool is held at that
    // moment.
    bool (*held)();
};
// Box and cage show the same key picture but ask separate flags, so holding the key for one does
// not open the other. The two bucket poles have no row, as tapBucketPole reads the bucket's flag
// itself.
constexpr ToolNeed kToolNeeds[] = {
    {itemtype::kBox, "bronzekey.sprite", &GameData::getHaveBoxKey},
    {itemtype::kCage, "bronzekey.sprite", &GameData::getHaveCageKey},
    {itemtype::kCabinet, "goldkey.sprite", &GameData::getHaveCabinetKey},
    {itemtype::kDoorWood, "goldkey.sprite", &GameData::getHaveDoorKey},
    {itemtype::kBird, "orange.sprite", &GameData::getHaveOrange},
    {itemtype::kHole, "cheese.sprite", &GameData::getHaveCheese},
    {itemtype::kWandCage, "wand.sprite", &GameData::getHaveWand},
    {itemtype::kDoorIron, "bomb.sprite", &GameData::getHaveBomb},
    {itemtype::kGemPlace, "gem.sprite", &GameData::getHaveGem},
};

// The result points into the static table and stays valid; it is null for a type that needs no
// tool.
const ToolNeed* toolNeedOf(int type) {
    for (const ToolNeed& need : kToolNeeds) {
        if (need.type == type) {
            return &need;
        }
    }
    return nullptr;
}

const char* neededTool(int type) {
    const ToolNeed* need = toolNeedOf(type);
    return need != nullptr ? need->sprite : nullptr;
}

// False has two meanings here: the tool is not held, or the type has no row in kToolNeeds. A
// handler that asks this for a type without a row would therefore refuse every tap.
bool holdsToolFor(int type) {
    const ToolNeed* need = toolNeedOf(type);
    return need != nullptr && need->held();
}

// How the wanted tool shows: dimmed, as a thing not yet held.
const engine::Color3B kWantedTint(150, 150, 150);
// Added to the button's height once its position is in the space of the sprite's parent.
constexpr float kWantedRise = 50.0f;
constexpr float kWantedShown = 1.2f;
// In a place of its own the tool is drawn where it will go, so it may take
// the time to be found there: larger, and a while longer.
constexpr float kWantedPlacedScale = 1.3f;
// With the fades of 0.2 and 0.4 seconds added in refuse, a placed picture lasts 3.2 seconds in
// all, against 1.8 for one above the button.
constexpr float kWantedPlacedShown = 2.6f;

bool isOneOf(int type, std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Glows: the picture itself shows only while the heroine is near.
bool isGlow(int type) {
    return isOneOf(type, {itemtype::kDoorGlow, itemtype::kBedGlow, itemtype::kTransfer, itemtype::kGate, itemtype::kGemPlace, itemtype::kTransferTwo, itemtype::kTransferThree, itemtype::kGateTwo});
}

// Items that tell level one to show a hint.
bool givesTips(int type) {
    return type == itemtype::kFishingRod || type == itemtype::kDoorSquare || type == itemtype::kKeyBronze;
}

// The types whose tap sends them flying to the bar. taps() reads this list before it sets its
// single rows, so a row of its own for a type wins over being listed here.
bool isPickUp(int type) {
    return isOneOf(type, {itemtype::kFishingRod, itemtype::kKeyBronze, itemtype::kKeyGold, itemtype::kJewelry, itemtype::kOrange, itemtype::kBucket, itemtype::kShoes, itemtype::kCheese, itemtype::kStool, itemtype::kPumpkin, itemtype::kMouse, itemtype::kRadish, itemtype::kCandle, itemtype::kWand, itemtype::kCake, itemtype::kArmour, itemtype::kSword, itemtype::kBomb, itemtype::kWood, itemtype::kPlate});
}

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

} // namespace

// A number outside the table gives an empty string instead of a read past its end.
const char* Item::nameOfType(int type) {
    if (type < 0 || type >= kNamedTypes) {
        return "";
    }
    return kNames[static_cast<std::size_t>(type)];
}

// The caller owns the item and must be ready for null. When init fails, the half-made item is
// destroyed here, and the destructor copes with a missing sprite or button.
std::unique_ptr<Item> Item::create(int type, const std::string& buttonKey) {
    std::unique_ptr<Item> item(new Item());
    if (!item->init(type, buttonKey)) {
        return nullptr;
    }
    return item;
}

// The sprite is required, the button is not: without one the item still works, and the other
// methods check for null before they use it. Listeners come last, so an item that fails for want
// of a picture has never registered any.
bool Item::init(int type, const std::string& buttonKey) {
    itemType = type;
    name = nameOfType(type);
    sprite = AgentCreater::getSpriteByPlist(name);
    if (sprite == nullptr) {
        engine::log("Item of type %d has no picture", type);
        return false;
    }
    // The item keeps a reference of its own, as the sprite leaves its parent at the end of
    // flyToInventory while the item goes on using it.
    sprite->retain();
    button = AgentCreater::getMenuItemImageByPlist(buttonKey.empty() ? name + ".btn" : buttonKey);
    if (button != nullptr) {
        button->retain();
        button->setCallback([this](engine::Ref*) { callBack(); });
    }
    resumeListener();
    return true;
}

// Listeners go first, since their callbacks hold a bare pointer to this item.
Item::~Item() {
    removeListeners();
    if (button != nullptr) {
        // The button may outlive us in the world's menu.
        button->setCallback(nullptr);
        button->release();
    }
    if (sprite != nullptr) {
        // The sequences of flyToInventory and tapChest call back into this item, so none may still
        // be running once it is gone.
        sprite->stopAllActions();
        sprite->release();
    }
    forgetFrames();
}

void Item::resumeListener() {
    // Never twice: a level entering for the first time still has the
    // listeners of the item's creation.
    removeListeners();
    // Slot i of mListeners belongs to name i of kEventNames, and all the names lead to the same
    // listenFunc, which tells them apart by the event's name.
    for (std::size_t i = 0; i < mListeners.size(); ++i) {
        mListeners[i] = dispatcher()->addCustomEventListener(
            kEventNames[i], [this](engine::EventCustom* event) { listenFunc(event); });
        if (mListeners[i] != nullptr) {
            mListeners[i]->retain();
        }
    }
}

// The loop takes each slot by reference so that it can be set to null; a second call then finds
// nothing to do.
void Item::removeListeners() {
    for (engine::EventListenerCustom*& listener : mListeners) {
        if (listener != nullptr) {
            dispatcher()->removeEventListener(listener);
            listener->release();
            listener = nullptr;
        }
    }
}

// Sends a pointer to this item's own type number, so a listener that wants the number later has to
// copy it. Taking the gold key, for example, posts "tipClick" with kKeyGold, and the cabinet and
// the wooden door answer by changing their buttons.
void Item::post(const char* event) {
    dispatcher()->dispatchCustomEvent(event, &itemType);
}

void Item::showButton(bool shown) {
    if (button != nullptr) {
        button->setVisible(shown);
    }
}

// Takes frame names, not layout keys. The two frames are set independently: if one is missing,
// that state keeps its old picture and the other still changes.
void Item::setButtonFrames(const char* normal, const char* selected) {
    if (button == nullptr) {
        return;
    }
    auto* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* n = cache->getSpriteFrameByName(normal);
    engine::SpriteFrame* s = cache->getSpriteFrameByName(selected);
    if (n == nullptr || s == nullptr) {
        engine::log("Item %s: button frame %s or %s not in cache", name.c_str(), normal, selected);
    }
    if (n != nullptr) {
        button->setNormalSpriteFrame(n);
    }
    if (s != nullptr) {
        button->setSelectedSpriteFrame(s);
    }
}

void Item::showLayoutFrame(const std::string& key) {
    setSpriteFrame(AgentCreater::getLayoutString(key));
}

// Changes the stem that later layout lookups build on, while the type number stays. The cached
// frames belong to the old stem and must go with it, or setBeTouched and setNoTouched would bring
// back the old picture.
void Item::renameTo(const std::string& stem) {
    name = stem;
    forgetFrames();
}

// Also resets the known flag, so the next showCached looks its frame up again under the current
// name.
void Item::forgetFrames() {
    for (CachedFrame* cached : {&mPlainFrame, &mSelFrame}) {
        if (cached->frame != nullptr) {
            cached->frame->release();
        }
        *cached = CachedFrame{};
    }
}

// A failed lookup is remembered too, as known with a null frame, and from then on each call takes
// the fallback below.
void Item::showCached(CachedFrame& cached, const char* suffix) {
    if (!cached.known) {
        // Looked up on first use, as the layout is read for any picture.
        cached.known = true;
        cached.frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            AgentCreater::getLayoutString(name + suffix));
        if (cached.frame != nullptr) {
            cached.frame->retain();
        }
    }
    if (cached.frame != nullptr) {
        sprite->setSpriteFrame(cached.frame);
    } else {
        // Not in the sheet: the lookup says which picture is missing.
        showLayoutFrame(name + suffix);
    }
}

// Glow types return early: their one picture is merely shown, and they have no ".sel" frame to
// change to here.
void Item::setBeTouched() {
    isBeTouched = true;
    showButton(true);
    if (isGlow(itemType)) {
        sprite->setVisible(true);
        return;
    }
    if (givesTips(itemType)) {
        post("showTips");
    }
    showCached(mSelFrame, ".sel");
}

// Like setBeTouched, but leaves the picture alone and posts no hint.
void Item::keepTouched() {
    isBeTouched = true;
    showButton(true);
}

// A used item keeps the picture useUp gave it. Without the first check, a box shown as
// "box_open.png" would go back to its plain frame here.
void Item::setNoTouched() {
    if (isUsed) {
        return;
    }
    isBeTouched = false;
    showButton(false);
    if (isGlow(itemType)) {
        sprite->setVisible(false);
        return;
    }
    if (givesTips(itemType)) {
        post("hideTips");
    }
    showCached(mPlainFrame, "");
}

int Item::getItemType() {
    return itemType;
}
// Changes the tap handler and the number sent with events, but not the name or either picture.
void Item::setItemType(int type) {
    itemType = type;
}
bool Item::getIsBeTouched() {
    return isBeTouched;
}
void Item::setScale(float scale) {
    sprite->setScale(scale);
}
void Item::setFlipX(bool flipped) {
    sprite->setFlippedX(flipped);
}

// The button goes at once, so a second tap cannot start a second flight, while "tipClick" waits
// until the sprite arrives half a second later. The post stands before RemoveSelf in the sequence,
// so listeners run while the sprite is still in its parent.
void Item::flyToInventory() {
    AgentCreater::playEffect("getTool");
    if (button != nullptr) {
        button->setVisible(false);
        button->setEnabled(false);
    }
    const engine::Vec2 target = covertPos(sprite, AgentCreater::getLayoutPoint("ui.pos"));
    sprite->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleBy::create(0.5f, 0.1f), engine::MoveTo::create(0.5f, target)),
        engine::CallFunc::create([this] { post("tipClick"); }), engine::RemoveSelf::create(true)));
}

// Reads isOpen, so call it after the state has changed. The item's own marks count only if both
// keys are in the layout; with one missing, the common in and out arrows are used.
void Item::showOpenButton() {
    // A hiding place may carry marks of its own ("NAME.btn.out" for coming
    // out), so that it does not read as a door.
    std::string out;
    std::string outSel;
    if (AgentCreater::mLayout.parse(name + ".btn.out", out) &&
        AgentCreater::mLayout.parse(name + ".btn.out.sel", outSel)) {
        if (isOpen) {
            setButtonFrames(out.c_str(), outSel.c_str());
        } else {
            setButtonFrames(AgentCreater::getLayoutString(name + ".btn").c_str(),
                            AgentCreater::getLayoutString(name + ".btn.sel").c_str());
        }
        return;
    }
    if (isOpen) {
        setButtonFrames("out.png", "out_sel.png");
    } else {
        setButtonFrames("in.png", "in_sel.png");
    }
}

// Ends an item's working life: isUsed is set before the event goes out and from then on blocks
// setNoTouched. A null frame name leaves the picture as it is.
void Item::useUp(const char* frameName) {
    isUsed = true;
    showButton(false);
    if (frameName != nullptr) {
        setSpriteFrame(frameName);
    }
    post("tipClick");
}

// The sound plays in any case; the picture needs a tool in kToolNeeds, a button that is in a menu
// and a sprite that has a parent.
void Item::refuse() {
    AgentCreater::playEffect("unlock");
    const char* tool = neededTool(itemType);
    engine::Node* holder = sprite->getParent();
    if (tool == nullptr || button == nullptr || button->getParent() == nullptr || holder == nullptr) {
        return;
    }
    // The tool it wants shows a moment above its button, so a tap that
    // cannot act yet still says what it needs.
    const std::string name = std::string("needs.") + tool;
    // Tapping again replaces the picture still showing instead of stacking another on it. The name
    // is made from the tool, so two items under one parent that want the same tool share a single
    // picture.
    holder->removeChildByName(name);
    engine::Sprite* wanted = AgentCreater::getSpriteByPlist(tool);
    if (wanted == nullptr) {
        return;
    }
    // Button and sprite hang under different parents, so the position goes through world space on
    // its way from one to the other.
    const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    wanted->setName(name);
    // A place set by showWantedAt is used as it stands, without the rise.
    wanted->setPosition(mHasWantedPlace ? mWantedPlace
                                        : holder->convertToNodeSpace(at) + engine::Vec2(0, kWantedRise));
    if (mHasWantedPlace) {
        wanted->setScale(kWantedPlacedScale);
    }
    wanted->setColor(kWantedTint);
    wanted->setVisible(true);
    // Starts unseen, for FadeIn to bring up.
    wanted->setOpacity(0);
    holder->addChild(wanted, 20);
    wanted->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.2f),
        engine::DelayTime::create(mHasWantedPlace ? kWantedPlacedShown : kWantedShown),
        engine::FadeOut::create(0.4f), engine::RemoveSelf::create(true)));
}

// The point is in the space of the sprite's parent. It is only stored here and takes effect from
// the next refused tap.
void Item::showWantedAt(const engine::Vec2& at) {
    mHasWantedPlace = true;
    mWantedPlace = at;
}


// Built once, at the first tap, and shared by all items. It is filled in three passes, each
// overriding the one before: every type reports its tap, pick-ups fly to the bar, then single
// types get handlers of their own.
const Item::TapTable& Item::taps() {
    static const TapTable table = [] {
        TapTable t;
        t.fill(&Item::tapReported);
        for (int type = 0; type <= kLastType; ++type) {
            if (isPickUp(type)) {
                t[static_cast<std::size_t>(type)] = &Item::flyToInventory;
            }
        }
        t[itemtype::kBox] = &Item::tapBoxOrCabinet;
        t[itemtype::kCabinet] = &Item::tapBoxOrCabinet;
        t[itemtype::kCage] = &Item::tapCage;
        t[itemtype::kDoorWood] = &Item::tapDoorWood;
        t[itemtype::kGrass] = &Item::tapHidingPlace;
        t[itemtype::kMushroom] = &Item::tapHidingPlace;
        t[itemtype::kPot] = &Item::tapHidingPlace;
        t[itemtype::kChest] = &Item::tapChest;
        t[itemtype::kBedGlow] = &Item::tapToggle;
        t[itemtype::kCauldron] = &Item::tapToggle;
        t[itemtype::kPoleRed] = &Item::tapBucketPole;
        t[itemtype::kPoleYellow] = &Item::tapBucketPole;
        t[itemtype::kBird] = &Item::tapTakesTool;
        t[itemtype::kHole] = &Item::tapTakesTool;
        t[itemtype::kDoorIron] = &Item::tapTakesTool;
        t[itemtype::kWandCage] = &Item::tapWandCage;
        t[itemtype::kCirrus] = &Item::tapCirrus;
        t[itemtype::kPulleySwitch] = &Item::tapPulleySwitch;
        t[itemtype::kDoorSwitch] = &Item::tapDoorSwitch;
        t[itemtype::kGemPlace] = &Item::tapGemPlace;
        t[itemtype::kCat] = &Item::tapNothing;
        t[itemtype::kGemUsed] = &Item::tapNothing;
        return t;
    }();
    return table;
}

// The check against kLastType also keeps the table index in range.
void Item::callBack() {
    // A door tapped twice within its fade would send her through twice.
    if (GameData::LevelOver || itemType > kLastType || !GameScene::takesWorldTap(button)) {
        return;
    }
    // A negative type cannot index the table, so it gets the default handler directly.
    if (itemType < 0) {
        tapReported();
        return;
    }
    (this->*taps()[static_cast<std::size_t>(itemType)])();
}

void Item::tapReported() {
    post("tipClick");
}

// Takes the place of the default handler, so a tap on these types posts no "tipClick".
void Item::tapNothing() {}

// Anything that is not the box is treated as the cabinet, so only these two types may be mapped
// here.
void Item::tapBoxOrCabinet() {
    if (!holdsToolFor(itemType)) {
        refuse();
        return;
    }
    const bool box = itemType == itemtype::kBox;
    useUp(box ? "box_open.png" : "cabinet_open.png");
    AgentCreater::playEffect(box ? "openBox" : "openCabinet");
    AgentCreater::playEffect("getTool");
}

void Item::tapCage() {
    if (!holdsToolFor(itemType)) {
        refuse();
        return;
    }
    AgentCreater::playEffect("openCabinet");
    useUp("cage_open.png");
}

// Opening takes two taps. The first unlocks the door, changes it to "doorWood.open" and posts
// nothing; the second posts "tipClick". The key is checked before either, so it has to be still
// held at the second tap.
void Item::tapDoorWood() {
    if (!holdsToolFor(itemType)) {
        refuse();
    } else if (isOpen) {
        post("tipClick");
    } else {
        AgentCreater::playEffect("openDoor");
        renameTo(name + ".open");
        showLayoutFrame(name);
        setButtonFrames("up.png", "up_sel.png");
        isOpen = true;
    }
}

// The state and both pictures change before the event goes out, so listeners find the item already
// in its new state.
void Item::tapHidingPlace() {
    isOpen = !isOpen;
    showLayoutFrame(name + (isOpen ? ".hide" : ".sel"));
    showOpenButton();
    post("tipClick");
}

// The button changes at once, but the chest stands open for half a second before "tipClick" is
// posted and it shuts again.
void Item::tapChest() {
    AgentCreater::playEffect("openCabinet");
    isOpen = !isOpen;
    showOpenButton();
    setSpriteFrame("chest_open.png");
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                                   post("tipClick");
                                                   setSpriteFrame("chest_sel.png");
                                               })));
}

void Item::tapToggle() {
    isOpen = !isOpen;
    showOpenButton();
    post("tipClick");
}

// One flag in GameData stands for the bucket, so it is either held or hanging on a pole. The flag
// is changed before the event, and the other pole follows by that event. With no bucket here and
// none in hand, the tap is only reported.
void Item::tapBucketPole() {
    if (isOpen) {
        // Cuts the name at its first dot, which undoes the renaming below: "poleRed.bucket"
        // becomes "poleRed" again.
        renameTo(name.substr(0, name.find('.')));
        showLayoutFrame(name + ".sel");
        isOpen = false;
        GameData::setHaveBucket(true);
        setButtonFrames("bucket_btn.png", "bucket_btn_sel.png");
        post("takeBucket");
    } else if (GameData::getHaveBucket()) {
        renameTo(name + ".bucket");
        showLayoutFrame(name + ".sel");
        isOpen = true;
        GameData::setHaveBucket(false);
        setButtonFrames("hand.png", "hand_sel.png");
        post("putBucket");
    } else {
        post("tipClick");
    }
}

// The picture stays as it was; the iron door turns to its broken frame only when listenFunc hears
// "useProp" with the bomb.
void Item::tapTakesTool() {
    if (holdsToolFor(itemType)) {
        useUp(nullptr);
    } else {
        refuse();
    }
}

void Item::tapWandCage() {
    if (holdsToolFor(itemType)) {
        useUp("cage_ex_open.png");
    } else {
        refuse();
    }
}

void Item::tapCirrus() {
    if (button != nullptr) {
        // Must run before isOpen flips, as the old state gives the direction. A button at height
        // 500 goes to 170 on the first tap and back to 500 on the second.
        button->setPositionY(button->getPositionY() + (isOpen ? 330.0f : -330.0f));
    }
    isOpen = !isOpen;
    if (isOpen) {
        setButtonFrames("up.png", "up_sel.png");
    } else {
        setButtonFrames("down.png", "down_sel.png");
    }
    post("tipClick");
}

// Sets one of two whole names instead of adding to the present one, so repeated taps cannot
// lengthen it. The ".sel" frame is shown because the item is still the one being touched.
void Item::tapPulleySwitch() {
    isOpen = !isOpen;
    renameTo(isOpen ? "pulleySwitch.ex" : "pulleySwitch");
    showLayoutFrame(name + ".sel");
    post("tipClick");
}

void Item::tapDoorSwitch() {
    useUp("doorSwitchLeft.png");
}

// The first tap with the gem opens the place and posts "useProp"; later ones post "tipClick", as
// long as the gem still counts as held.
void Item::tapGemPlace() {
    if (!holdsToolFor(itemType)) {
        refuse();
    } else if (isOpen) {
        post("tipClick");
    } else {
        isOpen = true;
        // The gem opens the way down to the hall below.
        setButtonFrames("down.png", "down_sel.png");
        // Listeners read the number during the dispatch.
        int gem = itemtype::kGemUsed;
        // Sent directly because post would carry this item's own type, and listeners are to get
        // kGemUsed.
        dispatcher()->dispatchCustomEvent("useProp", &gem);
    }
}

// Every listening item hears every one of these events, so each branch compares the number sent,
// t, with this item's own type. An event without data is ignored.
void Item::listenFunc(engine::EventCustom* event) {
    if (event == nullptr || event->getUserData() == nullptr) {
        return;
    }
    const std::string& eventName = event->getEventName();
    const int t = *static_cast<const int*>(event->getUserData());
    if (eventName == "tipClick") {
        // Links a tool to the items whose buttons show it once it is taken; -1 fills the second
        // place where only one type wants the tool.
        struct Accept {
            int tool;
            std::array<int, 2> types;
            const char* normal;
            const char* selected;
        };
        static const Accept kAccepts[] = {
            {itemtype::kKeyBronze, {{itemtype::kBox, itemtype::kCage}}, "bronzekey_btn.png", "bronzekey_btn_sel.png"},
            {itemtype::kKeyGold, {{itemtype::kCabinet, itemtype::kDoorWood}}, "goldkey_btn.png", "goldkey_btn_sel.png"},
            {itemtype::kOrange, {{itemtype::kBird, -1}}, "orange_btn.png", "orange_btn_sel.png"},
            {itemtype::kBucket, {{itemtype::kPoleRed, itemtype::kPoleYellow}}, "bucket_btn.png", "bucket_btn_sel.png"},
            {itemtype::kCheese, {{itemtype::kHole, -1}}, "cheese_btn.png", "cheese_btn_sel.png"},
            {itemtype::kWand, {{itemtype::kWandCage, -1}}, "wand_btn.png", "wand_btn_sel.png"},
            {itemtype::kBomb, {{itemtype::kDoorIron, -1}}, "bomb_btn.png", "bomb_btn_sel.png"},
            {itemtype::kGemUsed, {{itemtype::kGemPlace, -1}}, "gem_btn.png", "gem_btn_sel.png"},
        };
        if (t == itemtype::kBird && itemType == itemtype::kShoes) {
            // The bird is fed: the shoes drop.
            sprite->setVisible(true);
            return;
        }
        for (const Accept& accept : kAccepts) {
            if (accept.tool == t && (itemType == accept.types[0] || itemType == accept.types[1])) {
                setButtonFrames(accept.normal, accept.selected);
            }
        }
    } else if (eventName == "putBucket" || eventName == "takeBucket") {
        // Only the pole that was not tapped acts here; the tapped one has set its own frames in
        // tapBucketPole. While the bucket hangs on either pole both show the hand, and once it is
        // taken both show the bucket.
        if ((t == itemtype::kPoleRed && itemType == itemtype::kPoleYellow) || (t == itemtype::kPoleYellow && itemType == itemtype::kPoleRed)) {
            if (eventName == "putBucket") {
                setButtonFrames("hand.png", "hand_sel.png");
            } else {
                setButtonFrames("bucket_btn.png", "bucket_btn_sel.png");
            }
        }
    } else if (eventName == "useProp") {
        if (t == itemtype::kBomb && itemType == itemtype::kDoorIron) {
            setSpriteFrame("doorIron_broken.png");
        }
    }
}

// An order below 1 means none was chosen, and the node is added without one. Either parent may be
// null, which skips that half.
void Item::addToDisplay(engine::Node* world, engine::Menu* menu, int spriteZ, int buttonZ) {
    if (world != nullptr) {
        if (spriteZ < 1) {
            world->addChild(sprite);
        } else {
            world->addChild(sprite, spriteZ);
        }
    }
    if (menu != nullptr && button != nullptr) {
        if (buttonZ < 1) {
            menu->addChild(button);
        } else {
            menu->addChild(button, buttonZ);
        }
    }
}

// The two points are in different spaces: the sprite's in its parent, the button's in the menu.
void Item::setPostion(const engine::Vec2& spritePos, const engine::Vec2& buttonPos) {
    sprite->setPosition(spritePos);
    if (button != nullptr) {
        button->setPosition(buttonPos);
    }
}

void Item::setVisible(bool visible) {
    sprite->setVisible(visible);
}
bool Item::isVisible() const {
    return sprite->isVisible();
}
engine::Action* Item::runAction(engine::Action* action) {
    return sprite->runAction(action);
}
float Item::getPostionX() const {
    return sprite->getPositionX();
}
void Item::setOpacity(uint8_t opacity) {
    sprite->setOpacity(opacity);
}
void Item::setSpriteFrame(const std::string& frameName) {
    sprite->setSpriteFrame(frameName);
}
void Item::setActionManager(engine::ActionManager* manager) {
    sprite->setActionManager(manager);
}

// Looks only at the direct parent, not further up, and is false for a sprite that has none, as
// after its flight to the bar.
bool Item::isParentVisible() const {
    const engine::Node* holder = sprite->getParent();
    return holder != nullptr && holder->isVisible();
}

engine::Rect Item::getRect() const {
    return sprite->getBoundingBox();
}

// Moves a point into the space of n's parent by subtracting the parent's position: with the parent
// at (-200, 0), the point (600, 300) becomes (800, 300). Scale, rotation and the position of nodes
// further up are not counted, so it fits a parent that is only shifted. Without a parent the point
// comes back unchanged.
engine::Vec2 Item::covertPos(engine::Node* n, const engine::Vec2& p) {
    if (n == nullptr || n->getParent() == nullptr) {
        return p;
    }
    const engine::Vec2 origin = n->getParent()->getPosition();
    return engine::Vec2(p.x - origin.x, p.y - origin.y);
}
