/*
 * Answers questions about what the game shows by walking the node tree of the Director's running
 * scene, telling screens, HUD and buttons apart with dynamic_cast. The anonymous helpers do the
 * recursive walks and the public queries choose the scene or node to start from. Apart from the
 * outcome and level of the last play nothing is kept, so node pointers and positions hold only for
 * the moment they were asked for. noteStatus() opens a new play and observe() then records how it
 * ended, so both must be fed as the game runs.
 */
#include "app/play/Inspector.h"

#include "adventure/GameScene.h"
#include "adventure/GameUI.h"
#include "adventure/Velorine.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "screens/Fail.h"
#include "screens/Success.h"
#include "state/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <vector>

namespace velorine::play {

namespace {

// typeid gives the node's dynamic class, so `node` must not be null. When demangling fails the raw
// name is used. __cxa_demangle allocates its result with malloc, hence the copy into a string
// before free(), which accepts null too.
std::string className(const engine::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    // Only the last part of a qualified name.
    if (auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

// Depth first, a node before its children, so the first match in tree order wins. An invisible
// node hides its whole subtree. A match whose centre is off screen does not end the search: its
// children and later siblings are still tried.
engine::Node* findShown(engine::Node* root, const std::string& name) {
    if (!root || !root->isVisible()) {
        return nullptr;
    }
    if (root->getName() == name && Inspector::onScreen(Inspector::screenCentre(root))) {
        return root;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findShown(child, name)) {
            return found;
        }
    }
    return nullptr;
}

GameScene* levelOf(engine::Scene* scene) {
    if (!scene) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* level = dynamic_cast<GameScene*>(child)) {
            return level;
        }
    }
    return nullptr;
}

// A node's own box in screen points.
engine::Rect screenBox(const engine::Node* node) {
    // Two opposite corners are converted and then sorted, so a mirrored node still gets a positive
    // size: corners at x 300 and 200 give an origin of 200 and a width of 100.
    const engine::Size s = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(s.width, s.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Takes disabled items and those off screen too, unlike collectShownButtons().
void collectButtons(engine::Node* node, std::vector<engine::Rect>& out) {
    if (!node || !node->isVisible()) {
        return;
    }
    if (dynamic_cast<engine::MenuItem*>(node)) {
        out.push_back(screenBox(node));
    }
    for (engine::Node* child : node->getChildren()) {
        collectButtons(child, out);
    }
}

// Climbs from the item's parent, and the first GameUI or GameScene met decides. With neither above
// it, or with no parent at all, the item belongs to SCREEN.
Inspector::Place placeOf(const engine::Node* item) {
    const engine::Node* menu = item->getParent();
    for (const engine::Node* n = menu; n; n = n->getParent()) {
        if (dynamic_cast<const GameUI*>(n)) {
            return Inspector::Place::HUD;
        }
        if (dynamic_cast<const GameScene*>(n)) {
            // The speed buttons' menu sits right on the level layer; item
            // buttons are in the world layers' menus.
            return n == menu->getParent() ? Inspector::Place::LEVEL : Inspector::Place::WORLD;
        }
    }
    return Inspector::Place::SCREEN;
}

// An item that is disabled or off screen is left out, but its children are still visited. Parents
// of the starting node are not checked here; that is up to the caller.
void collectShownButtons(engine::Node* node, std::vector<Inspector::Button>& out) {
    if (!node || !node->isVisible()) {
        return;
    }
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        const engine::Vec2 centre = Inspector::screenCentre(item);
        if (item->isEnabled() && Inspector::onScreen(centre)) {
            out.push_back({item->getName(), centre, screenBox(item), placeOf(item),
                           dynamic_cast<engine::MenuItemToggle*>(item->getParent()) != nullptr});
        }
    }
    for (engine::Node* child : node->getChildren()) {
        collectShownButtons(child, out);
    }
}

} // namespace

std::vector<Inspector::Button> Inspector::shownButtons() const {
    std::vector<Button> out;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && !scene->isTransition()) {
        collectShownButtons(scene, out);
    }
    return out;
}

std::vector<Inspector::Button> Inspector::shownButtonsUnder(engine::Node* root) const {
    std::vector<Button> out;
    // The walk only looks downwards, so a hidden parent of `root` has to be ruled out first. A
    // null root passes isShown() but yields an empty list from the walk.
    if (isShown(root)) {
        collectShownButtons(root, out);
    }
    return out;
}

// Looks only at direct children of the layer the heroine stands in. Menus are skipped as a whole,
// since their items are reported by shownButtons(). The list is empty without a level, without a
// heroine or while the layer is hidden.
std::vector<engine::Vec2> Inspector::worldThings() const {
    std::vector<engine::Vec2> out;
    GameScene* level = levelOf(engine::Director::getInstance()->getRunningScene());
    Velorine* hero = level ? level->getVelorine() : nullptr;
    engine::Node* world = hero ? hero->getParent() : nullptr;
    if (!world || !isShown(world)) {
        return out;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (engine::Node* child : world->getChildren()) {
        const engine::Size size = child->getContentSize();
        // Backgrounds are as wide as the screen or wider.
        if (child == hero->getSkin() || !child->isVisible() || dynamic_cast<engine::Menu*>(child) ||
            size.width <= 0 || size.width >= win.width) {
            continue;
        }
        const engine::Vec2 centre = screenCentre(child);
        if (onScreen(centre)) {
            out.push_back(centre);
        }
    }
    return out;
}

// Only sprites placed directly on a visible GameUI count; anything nested deeper in the bar is not
// reported.
std::vector<engine::Vec2> Inspector::barTools() const {
    std::vector<engine::Vec2> out;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->isTransition()) {
        return out;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (!dynamic_cast<GameUI*>(child) || !child->isVisible()) {
            continue;
        }
        for (engine::Node* tool : child->getChildren()) {
            if (dynamic_cast<engine::Sprite*>(tool) && tool->isVisible() && onScreen(screenCentre(tool))) {
                out.push_back(screenCentre(tool));
            }
        }
    }
    return out;
}

// The edges count as on screen, so both (0, 0) and (width, height) pass.
bool Inspector::onScreen(engine::Vec2 p) {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

engine::Vec2 Inspector::screenCentre(engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

// A null node counts as shown, because the loop finds nothing hidden.
bool Inspector::isShown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

std::string Inspector::sceneName() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->isTransition()) {
        return "";
    }
    if (GameScene* level = levelOf(scene)) {
        return className(level);
    }
    // Returns on the first child, so without a level the first child names the screen. Only a
    // scene with no children is named by its own class.
    for (engine::Node* child : scene->getChildren()) {
        return className(child);
    }
    return className(scene);
}

engine::Node* Inspector::findShownNode(const std::string& name) const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->isTransition()) {
        return nullptr;
    }
    return findShown(scene, name);
}

bool Inspector::levelRunning() const {
    return levelOf(engine::Director::getInstance()->getRunningScene()) != nullptr;
}

GameScene* Inspector::level() const {
    engine::Director* director = engine::Director::getInstance();
    if (GameScene* level = levelOf(director->getRunningScene())) {
        return level;
    }
    // The running scene has no level, so the scene at the front of the stack is tried, which is
    // where a level covered by an overlay is found.
    const auto& stack = director->getSceneStack();
    return stack.empty() ? nullptr : levelOf(stack.front());
}

Velorine* Inspector::heroine() const {
    GameScene* level = this->level();
    return level ? level->getVelorine() : nullptr;
}

// Uses the running scene and not level(), so it fails under an overlay even though heroine() still
// finds her there. `screen` is left untouched on failure.
bool Inspector::worldToScreen(engine::Vec2 p, engine::Vec2& screen) const {
    GameScene* level = levelOf(engine::Director::getInstance()->getRunningScene());
    Velorine* hero = level ? level->getVelorine() : nullptr;
    engine::Node* world = hero ? hero->getParent() : nullptr;
    if (!world || !isShown(world)) {
        return false;
    }
    screen = world->convertToWorldSpace(p);
    return true;
}

// Tries the points of a 10-point grid and keeps the allowed one nearest the ideal start. On a tie
// the first one stays, the one with the lower y and then the lower x. A drag too long for the
// screen has no start: 400 wide with a delta of 390 would need x to be at least 10 and at most 0.
// `start` is then left as it was.
bool Inspector::panStart(engine::Vec2 delta, engine::Vec2& start) const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!levelOf(scene)) {
        return false;
    }
    std::vector<engine::Rect> buttons;
    collectButtons(scene, buttons);
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    constexpr float kMargin = 10;
    constexpr float kStep = 10;
    // The start nearest to the one that centres the drag on the screen.
    const engine::Vec2 ideal(size.width / 2 - delta.x / 2, size.height / 2 - delta.y / 2);
    bool found = false;
    float best = 0;
    for (float y = kMargin; y <= size.height - kMargin; y += kStep) {
        for (float x = kMargin; x <= size.width - kMargin; x += kStep) {
            const engine::Vec2 p(x, y);
            const engine::Vec2 end = p + delta;
            if (end.x < kMargin || end.y < kMargin || end.x > size.width - kMargin ||
                end.y > size.height - kMargin) {
                continue;
            }
            // Only the start has to be clear of buttons; the end may lie on one.
            if (std::any_of(buttons.begin(), buttons.end(),
                            [&](const engine::Rect& r) { return r.containsPoint(p); })) {
                continue;
            }
            const float d = p.distance(ideal);
            if (!found || d < best) {
                found = true;
                best = d;
                start = p;
            }
        }
    }
    return found;
}

bool Inspector::heroineOnScreen() const {
    const Velorine* hero = heroine();
    if (!hero) {
        return false;
    }
    const engine::Rect box = hero->getRect();
    engine::Vec2 low;
    engine::Vec2 high;
    if (!worldToScreen(engine::Vec2(box.getMinX(), box.getMinY()), low) ||
        !worldToScreen(engine::Vec2(box.getMaxX(), box.getMaxY()), high)) {
        return false;
    }
    // As the camera judges it: 3/4 of her width and all of her height. Her
    // middle alone passes with her head cut off by the top edge.
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // Compares the part inside the screen with the required share. A width from -20 to 80 has 80
    // of 100 inside and passes at 0.75; from -30 to 70 has 70 and fails. The test to > from
    // rejects an empty box, which would otherwise pass as 0 >= 0.
    const auto shown = [](float from, float to, float screen, float share) {
        return to > from && std::min(to, screen) - std::max(from, 0.0f) >= share * (to - from);
    };
    return shown(low.x, high.x, size.width, 0.75f) && shown(low.y, high.y, size.height, 1.0f);
}

void Inspector::noteStatus(int code) {
    // 51 .. 58: a level has been built; a new play starts.
    if (code >= 51 && code <= 58) {
        // Code 53 gives level 3. Clearing the result is what lets observe() record again.
        mLevel = code - 50;
        mResult = Result::NONE;
    }
}

// The first outcome seen sticks until noteStatus() clears it, so frames that still show the same
// overlay change nothing.
void Inspector::observe() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->isTransition() || mResult != Result::NONE) {
        return;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<Success*>(child)) {
            mResult = Result::WON;
        } else if (dynamic_cast<Fail*>(child)) {
            mResult = Result::LOST;
        } else {
            continue;
        }
        // No level build was noted, so the game's own data supplies the number.
        if (mLevel == 0) {
            mLevel = GameData::getLevelNum();
        }
        return;
    }
}

} // namespace velorine::play
