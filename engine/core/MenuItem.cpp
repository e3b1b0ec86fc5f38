/*
 * Implements the items a menu presses: a plain one with state flags and a callback, one that shows
 * one of three child images, a variant that builds those images from files or sprite frames, and a
 * toggle that shows one of several sub-items. The overrides of selected, unselected and setEnabled
 * first let the base class record the state and then refresh what is shown from it. Activation
 * ends in the base class, which passes the item itself to the callback.
 */
#include "engine/core/MenuItem.h"

#include "engine/core/Sprite.h"
#include "engine/services/Log.h"

namespace engine {

MenuItem::MenuItem() {
    mAnchorPoint = Vec2::ANCHOR_MIDDLE;
}

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    auto* item = new MenuItem();
    item->mCallback = callback;
    item->autorelease();
    return item;
}

Rect MenuItem::rect() const {
    Rect box = getBoundingBox();
    // Half of the missing width goes on each side: a box 20 wide at x = 100 with a least width of
    // 44 becomes 44 wide at x = 88, and its centre stays at 110.
    if (box.size.width < mTouchSize.width) {
        box.origin.x -= (mTouchSize.width - box.size.width) * 0.5f;
        box.size.width = mTouchSize.width;
    }
    if (box.size.height < mTouchSize.height) {
        box.origin.y -= (mTouchSize.height - box.size.height) * 0.5f;
        box.size.height = mTouchSize.height;
    }
    return box;
}

void MenuItem::setEnabled(bool enabled) {
    mEnabled = enabled;
}

void MenuItem::activate() {
    if (!mEnabled || !mCallback) {
        return;
    }
    // The callback may replace itself or remove this item.
    ccMenuCallback callback = mCallback;
    // Without the copy above, setting a new callback from inside the call would destroy the
    // function while it runs; without this reference, removing the item could free it before the
    // call returns.
    retain();
    callback(this);
    release();
}

void MenuItem::selected() {
    mSelected = true;
}

void MenuItem::unselected() {
    mSelected = false;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const ccMenuCallback& callback) {
    auto* item = new MenuItemSprite();
    if (!item->initWithImages(normal, selected, disabled, callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const ccMenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled,
                                    const ccMenuCallback& callback) {
    // The normal image is the one look that must exist: it gives the item its size and stands in
    // for the other two.
    if (!normal) {
        log("menu item: no normal image");
        return false;
    }
    mCallback = callback;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Swaps the node in one of the three image slots, taken by reference so that the member itself
// changes. A null image empties the slot, and passing the node already there does nothing.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) {
        return;
    }
    if (slot) {
        removeChild(slot, true);
    }
    slot = image;
    if (image) {
        // Anchor and position both at the corner line the image up with the item's content box,
        // which starts at (0, 0).
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    // Null is ignored here, while in the other two setters it clears the look.
    if (!image) {
        return;
    }
    replaceImage(mNormal, image);
    // Only the normal image sets the size, so the touch area does not change when another look is
    // shown.
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(mSelectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(mDisabled, image);
}

// Picks one image and hides the others. Disabled wins over selected: an item disabled while
// pressed shows its disabled image, or the normal one if it has none.
void MenuItemSprite::updateImages() {
    Node* shown = mNormal;
    if (!mEnabled) {
        shown = mDisabled ? mDisabled : mNormal;
    } else if (mSelected && mSelectedImage) {
        shown = mSelectedImage;
    }
    for (Node* image : {mNormal, mSelectedImage, mDisabled}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const ccMenuCallback& callback) {
    Sprite* normal = Sprite::create(normalFile);
    if (!normal) {
        return nullptr;
    }
    // An empty name skips the load. A null sprite leaves its slot empty, and the normal look is
    // used instead.
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    auto* item = new MenuItemImage();
    // The result needs no check: initialisation fails only on a null normal image, which was ruled
    // out above.
    item->initWithImages(normal, selected, disabled, callback);
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const ccMenuCallback& callback) {
    return create(normalFile, selectedFile, "", callback);
}

MenuItemImage* MenuItemImage::createWithSpriteFrames(SpriteFrame* normal, SpriteFrame* selected,
                                                     SpriteFrame* disabled, const ccMenuCallback& callback) {
    if (!normal) {
        log("MenuItemImage::createWithSpriteFrames: no normal frame");
        return nullptr;
    }
    auto* item = new MenuItemImage();
    item->initWithImages(Sprite::createWithSpriteFrame(normal),
                         selected ? Sprite::createWithSpriteFrame(selected) : nullptr,
                         disabled ? Sprite::createWithSpriteFrame(disabled) : nullptr, callback);
    item->autorelease();
    return item;
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    if (frame) {
        setNormalImage(Sprite::createWithSpriteFrame(frame));
    }
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(frame ? Sprite::createWithSpriteFrame(frame) : nullptr);
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(frame ? Sprite::createWithSpriteFrame(frame) : nullptr);
}

MenuItemToggle* MenuItemToggle::createWithCallback(const ccMenuCallback& callback, MenuItem* first,
                                                   MenuItem* second) {
    return createWithCallback(callback, std::vector<MenuItem*>{first, second});
}

MenuItemToggle* MenuItemToggle::createWithCallback(const ccMenuCallback& callback,
                                                   const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    toggle->mCallback = callback;
    for (MenuItem* item : items) {
        toggle->addSubItem(item);
    }
    // addSubItem drops nulls, so a list of nulls also ends here. activate divides by the number of
    // items, so a toggle must have at least one.
    if (toggle->mItems.empty()) {
        log("MenuItemToggle: no items");
        delete toggle;
        return nullptr;
    }
    // The index is 0 already, but no sub-item is a child yet; this call attaches the first one and
    // sizes the toggle to it.
    toggle->setSelectedIndex(0);
    toggle->autorelease();
    return toggle;
}

MenuItemToggle::~MenuItemToggle() {
    // Gives back the references from addSubItem. The shown item is also held as a child, and the
    // Node destructor gives back that reference afterwards.
    for (MenuItem* item : mItems) {
        item->release();
    }
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item) {
        // Sub-items that are not showing have no parent to keep them alive, so the toggle holds a
        // reference to each.
        item->retain();
        mItems.push_back(item);
    }
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return mIndex < mItems.size() ? mItems[mIndex] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= mItems.size()) {
        log("MenuItemToggle: index %u out of range", index);
        return;
    }
    // The old item may be shown again, so it is removed without cleanup, which keeps its actions
    // and schedules. The parent test covers the first call, when nothing is attached yet.
    if (MenuItem* old = getSelectedItem(); old && old->getParent() == this) {
        removeChild(old, false);
    }
    mIndex = index;
    MenuItem* item = mItems[index];
    Size size = item->getContentSize();
    setContentSize(size);
    // Puts the sub-item's lower-left corner at (0, 0) whatever its anchor: at scale 1, a size of
    // 80 by 30 with anchor (0.5, 0.5) goes to (40, 15).
    item->setPosition(size.width * item->getAnchorPoint().x, size.height * item->getAnchorPoint().y);
    addChild(item);
}

void MenuItemToggle::activate() {
    if (!mEnabled) {
        return;
    }
    // Wraps at the end: with three items, index 2 goes to (2 + 1) % 3 = 0. The index moves even
    // when no callback is set, and the sub-items' own callbacks are not run.
    setSelectedIndex((mIndex + 1) % static_cast<unsigned>(mItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) {
        item->selected();
    }
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // Menu calls this before activate, so the sub-item that was pressed is reset before the index
    // moves to the next one.
    if (MenuItem* item = getSelectedItem()) {
        item->unselected();
    }
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so the right look is ready whichever one shows next.
    for (MenuItem* item : mItems) {
        item->setEnabled(enabled);
    }
}

} // namespace engine
