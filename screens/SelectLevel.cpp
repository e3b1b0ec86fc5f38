/*
 * Lays the level pages out around one spine and turns them by folding one page flat and unfolding
 * its neighbour. Pages mSpread + 1 and mSpread + 2 are the visible pair, and page visibility has
 * to agree with that count between turns. Arrows arrive through flipCallback and swipes through
 * onTouchEnded; both end in flipLeft or flipRight, which move mSpread, set mIsTurning and give two
 * pages to turnPage. Its last step, leftCallback or rightCallback, hides the covered page and
 * allows the next turn. A tap on an open level stores its number and fades to the story page.
 */
#include "screens/SelectLevel.h"

#include <functional>
#include <string>

#include "bridge/PxAdHandler.h"
#include "bridge/StatusCodes.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "screens/SceneFactory.h"
#include "state/GameData.h"

namespace {

constexpr int kLevels = 8;
// With 8 levels this is 6, the spread that shows pages 7 and 8.
constexpr int kLastSpread = kLevels - 2;
// The x where left and right pages meet; onTouchEnded also uses it to tell which page a swipe
// began on.
constexpr float kSpineX = 400.0f;
constexpr float kSpineY = 69.0f;
// Seconds for the fold and again for the unfold, so a full animated turn takes one second.
constexpr float kHalfTurn = 0.5f;
// A touch that moves no further than this is a tap, not a swipe.
constexpr float kSwipeDistance = 5.0f;
constexpr int kBackArrowTag = 1;
constexpr int kForwardArrowTag = 2;
const engine::Color3B kTitleColour{158, 86, 10};

std::string levelKey(int level, const char* suffix) {
    return "level" + std::to_string(level) + suffix;
}

// Left-hand pages stack upwards as the book goes on, right-hand pages
// downwards, so the page that is turning always lies over the one it uncovers.
int pageZOrder(int level) {
    // Pages 1, 3, 5, 7 get 5, 6, 7, 8 and pages 2, 4, 6, 8 get 4, 3, 2, 1. The arrows' menu sits
    // at 10, so it stays above them.
    return level % 2 == 1 ? 5 + (level - 1) / 2 : 5 - level / 2;
}

// One turn: `folding` folds onto the spine and hides, then `unfolding`
// unfolds from it, then `done`. A missing page skips its half of the turn.
void turnPage(engine::Sprite* folding, engine::Sprite* unfolding, const std::function<void()>& done) {
    if (GameData::ReducedMotion) {
        // The turned spread at once, and what follows a turn.
        if (folding != nullptr) {
            folding->setVisible(false);
        }
        if (unfolding != nullptr) {
            unfolding->setVisible(true);
            // An earlier animated fold leaves a page at zero width, so showing it is not enough.
            unfolding->setScale(1.0f);
        }
        // Here `done` runs before turnPage returns, so a caller must have updated mSpread and
        // mIsTurning before the call.
        done();
        return;
    }
    // Both captures are copies: the actions run long after turnPage has returned, when the
    // caller's `done` may be gone.
    auto unfold = [unfolding, done] {
        if (unfolding == nullptr) {
            done();
            return;
        }
        unfolding->setVisible(true);
        // Starts at zero width whatever width the page was left with, so that it opens from the
        // spine.
        unfolding->setScaleX(0.0f);
        unfolding->runAction(engine::Sequence::create(engine::ScaleTo::create(kHalfTurn, 1.0f, 1.0f),
                                                      engine::CallFunc::create(done)));
    };
    if (folding == nullptr) {
        unfold();
        return;
    }
    folding->runAction(engine::Sequence::create(engine::ScaleTo::create(kHalfTurn, 0.0f, 1.0f),
                                                engine::Hide::create(), engine::CallFunc::create(unfold)));
}

} // namespace

SelectLevel::SelectLevel() {
    engine::AudioEngine::getInstance()->preloadEffect("sound/bookSound.wav");
}

SelectLevel* SelectLevel::create() {
    auto* layer = new SelectLevel();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool SelectLevel::init() {
    if (!Layer::init()) {
        return false;
    }
    if (auto* bkg = AgentCreater::getSprite("select.bkg")) {
        addChild(bkg);
    }
    auto* menu = engine::Menu::create();
    if (menu == nullptr) {
        return false;
    }
    menu->setPosition(0, 0);
    addChild(menu, 10);

    if (auto* back = AgentCreater::getMenuItemImageByPlist("select.back")) {
        back->setCallback([this](engine::Ref*) { backCallback(); });
        menu->addChild(back);
    }
    if (auto* left = AgentCreater::getMenuItemImageByPlist("flip.left")) {
        left->setCallback([this](engine::Ref* sender) { flipCallback(sender); });
        left->setScaleX(-1.0f);
        // The book opens at spread 0, where there is nothing to turn back to; flipLeft shows this
        // arrow after the first turn.
        left->setVisible(false);
        left->setTag(kBackArrowTag);
        menu->addChild(left);
        mLeftArrow = left;
    }
    if (auto* right = AgentCreater::getMenuItemImageByPlist("flip.right")) {
        right->setCallback([this](engine::Ref* sender) { flipCallback(sender); });
        right->setTag(kForwardArrowTag);
        menu->addChild(right);
        mRightArrow = right;
    }

    for (int n = 1; n <= kLevels; ++n) {
        engine::Sprite* page = AgentCreater::getSprite("page");
        if (page == nullptr) {
            // Without its picture a page still carries its button and title.
            engine::log("level book: no picture for \"page\", page %d left bare", n);
            page = engine::Sprite::create();
            if (page == nullptr) {
                return false;
            }
        }
        page->setName("page" + std::to_string(n));
        addChild(page, pageZOrder(n));
        // Odd pages are anchored at their right edge and even pages at their left, so both meet at
        // the spine and scaling x to 0 folds them onto it.
        page->setAnchorPoint(engine::Vec2(static_cast<float>(n % 2), 0.0f));
        page->setPosition(kSpineX, kSpineY);

        auto* pageMenu = engine::Menu::create();
        if (pageMenu != nullptr) {
            pageMenu->setPosition(0, 0);
            pageMenu->setAnchorPoint(engine::Vec2(0, 0));
            page->addChild(pageMenu);
            // Read once, while the book is built: with LimitLevel 3, pages 1 to 3 get open
            // buttons, 4 to 8 locked ones, and pages 1 and 2 the won mark. A later unlock shows
            // only in a newly created book.
            const bool locked = GameData::LimitLevel < n;
            if (auto* button = AgentCreater::getMenuItemImage(levelKey(n, locked ? ".btn.lock" : ".btn"))) {
                button->setCallback([this](engine::Ref* sender) { callBack(sender); });
                button->setTag(n);
                pageMenu->addChild(button);
            }
        }
        if (auto* title = AgentCreater::getLabel(levelKey(n, GameData::IsEnglish ? ".label" : ".label.cn"))) {
            title->setColor(kTitleColour);
            title->setPosition(138, 40);
            page->addChild(title);
        }
        // Winning a level opens the next, so every level before the frontier is won.
        if (n < GameData::LimitLevel) {
            if (auto* won = AgentCreater::getLabel(GameData::IsEnglish ? "book.won" : "book.won.cn")) {
                won->setName(levelKey(n, ".won"));
                page->addChild(won);
            }
        }
        // Leaves pages 1 and 2 showing, which matches the initial mSpread of 0.
        if (n > 2) {
            page->setVisible(false);
        }
        mPages[n] = page;
    }

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);

    PxAdHandler::callAndroidFunction(status::kBookBuilt);
    return true;
}

void SelectLevel::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    PxAdHandler::callAndroidFunction(status::kBookEntered);
}

engine::Sprite* SelectLevel::page(int level) const {
    auto it = mPages.find(level);
    return it == mPages.end() ? nullptr : it->second;
}

bool SelectLevel::onTouchBegan(engine::Touch* touch, engine::Event*) {
    mTouchStart = convertToNodeSpace(touch->getLocation());
    return true;
}

// Only the direction along x decides the turn, though the distance counts both axes. A touch from
// x 500 to 480 turns forward; one from 500 to 600 does nothing, because it starts on the right
// page and moves away from the spine.
void SelectLevel::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (mIsTurning) {
        return;
    }
    mTouchEnd = convertToNodeSpace(touch->getLocation());
    if (mTouchStart.distance(mTouchEnd) <= kSwipeDistance) {
        return;
    }
    // Only a page can be swiped over: leftwards from the right page turns
    // forward, rightwards from the left page turns back.
    if (mTouchStart.x >= kSpineX && mTouchStart.x > mTouchEnd.x) {
        // Checked here as well as in flipLeft, which sends its status code before its own check; a
        // swipe at the end of the book therefore sends none.
        if (mSpread < kLastSpread) {
            flipLeft();
        }
    } else if (mTouchStart.x < kSpineX && mTouchStart.x < mTouchEnd.x) {
        if (mSpread > 0) {
            flipRight();
        }
    }
}

void SelectLevel::flipCallback(engine::Ref* sender) {
    AgentCreater::playEffect("buttonSound");
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item != nullptr && item->getTag() == kBackArrowTag) {
        flipRight();
    } else {
        flipLeft();
    }
}

// From spread 0, page 4 appears beneath page 2, page 2 folds away, page 3 unfolds over page 1, and
// leftCallback hides page 1.
void SelectLevel::flipLeft() {
    PxAdHandler::callAndroidFunction(status::kFlipLeft);
    // Past the last spread there is no page to turn to.
    if (mIsTurning || mSpread >= kLastSpread) {
        return;
    }
    AgentCreater::playEffect("bookSound");
    const int s = mSpread;
    // Changed before the turn ends, so getSpread already gives the new pair during the animation,
    // and leftCallback counts from the new value.
    mSpread = s + 2;
    mIsTurning = true;
    // True for spread 4 only: this turn reaches the last pair, so the forward arrow goes.
    if (s == kLastSpread - 2 && mRightArrow != nullptr) {
        mRightArrow->setVisible(false);
    }
    if (mLeftArrow != nullptr && !mLeftArrow->isVisible()) {
        mLeftArrow->setVisible(true);
    }
    // Must be visible before the fold starts, or the shrinking page would uncover the bare
    // background.
    if (auto* under = page(s + 4)) {
        under->setVisible(true);
    }
    turnPage(page(s + 2), page(s + 3), [this] { leftCallback(); });
}

// The mirror of flipLeft: from spread 2, page 1 appears beneath page 3, page 3 folds, page 2
// unfolds over page 4, and rightCallback hides page 4.
void SelectLevel::flipRight() {
    AgentCreater::playEffect("buttonSound");
    PxAdHandler::callAndroidFunction(status::kFlipRight);
    if (mIsTurning || mSpread <= 0) {
        return;
    }
    AgentCreater::playEffect("bookSound");
    const int s = mSpread;
    mSpread = s - 2;
    mIsTurning = true;
    if (s == 2 && mLeftArrow != nullptr) {
        mLeftArrow->setVisible(false);
    }
    if (mRightArrow != nullptr && !mRightArrow->isVisible()) {
        mRightArrow->setVisible(true);
    }
    if (auto* under = page(s - 1)) {
        under->setVisible(true);
    }
    turnPage(page(s + 1), page(s), [this] { rightCallback(); });
}

void SelectLevel::leftCallback() {
    mIsTurning = false;
    // The old left page, now covered by the new one.
    if (auto* old = page(mSpread - 1)) {
        old->setVisible(false);
    }
}

void SelectLevel::rightCallback() {
    mIsTurning = false;
    // The old right page, now covered by the new one.
    if (auto* old = page(mSpread + 4)) {
        old->setVisible(false);
    }
}

void SelectLevel::callBack(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) {
        return;
    }
    const int n = button->getTag();
    // Locked buttons carry this same callback, so this check is what keeps a locked level closed.
    if (n > GameData::LimitLevel) {
        return;
    }
    PxAdHandler::callAndroidFunction(status::levelChosen(n));
    // Has to be stored before the story scene is made, since StoryShow::init picks its picture by
    // this number.
    GameData::setLevelNum(n);
    // A second tap during the bounce must not start a second fade.
    if (button->getNumberOfRunningActions() > 0) {
        return;
    }
    // The story scene is built only when the 0.2 second bounce is over, inside the last step.
    button->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.0f),
        engine::CallFunc::create([] { SceneFactory::replaceWithFade(SceneFactory::sceneStoryShow()); })));
}

void SelectLevel::backCallback() {
    AgentCreater::playEffect("buttonSound");
    PxAdHandler::callAndroidFunction(status::kBookBack);
    SceneFactory::replaceWithFade(SceneFactory::sceneGameStart());
}
