#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

using ccMenuCallback = std::function<void(Ref*)>;

// Something a Menu can press. Anchor (0.5, 0.5).
class MenuItem : public Node {
public:
    static MenuItem* create(const ccMenuCallback& callback = nullptr);

    void setCallback(const ccMenuCallback& callback) { mCallback = callback; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    bool isSelected() const { return mSelected; }

    // Runs the callback (when enabled).
    virtual void activate();
    // The finger went down on / left the item.
    virtual void selected();
    virtual void unselected();

    // Touch area, in the parent's (the menu's) space: the bounding box,
    // grown about its centre to the least touch size where it is smaller.
    Rect rect() const;
    // The least width and height a finger gets, in the parent's space,
    // whatever the picture's size; zero leaves the bounding box alone.
    void setTouchSize(const Size& least) { mTouchSize = least; }
    const Size& getTouchSize() const { return mTouchSize; }

protected:
    MenuItem();

    ccMenuCallback mCallback;
    bool mEnabled = true;
    bool mSelected = false;
    Size mTouchSize;
};

// Three looks: normal, selected (while pressed), disabled. Missing selected
// or disabled looks fall back to the normal one. Content size is the normal
// image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const ccMenuCallback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const ccMenuCallback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return mNormal; }
    Node* getSelectedImage() const { return mSelectedImage; }
    Node* getDisabledImage() const { return mDisabled; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemSprite() = default;
    bool initWithImages(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback);
    void updateImages();
    void replaceImage(Node*& slot, Node* image);

    Node* mNormal = nullptr; // children of the item
    Node* mSelectedImage = nullptr;
    Node* mDisabled = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    // Null (with one log line) when the normal picture is missing; a missing
    // selected or disabled picture only logs.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "",
                                 const ccMenuCallback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const ccMenuCallback& callback);
    static MenuItemImage* createWithSpriteFrames(SpriteFrame* normal, SpriteFrame* selected,
                                                 SpriteFrame* disabled = nullptr,
                                                 const ccMenuCallback& callback = nullptr);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

protected:
    MenuItemImage() = default;
};

// Two (or more) items of which one shows; activating flips to the next and
// then runs the callback, so the callback sees the new index.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const ccMenuCallback& callback, MenuItem* first,
                                              MenuItem* second);
    static MenuItemToggle* createWithCallback(const ccMenuCallback& callback,
                                              const std::vector<MenuItem*>& items);
    void addSubItem(MenuItem* item);

    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return mIndex; }
    MenuItem* getSelectedItem() const;
    const std::vector<MenuItem*>& getSubItems() const { return mItems; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;
    ~MenuItemToggle() override;

private:
    std::vector<MenuItem*> mItems; // retained; the selected one is also our child
    unsigned mIndex = 0;
};

} // namespace engine
