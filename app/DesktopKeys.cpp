#include "app/DesktopKeys.h"

#include "app/play/Inspector.h"

#include "adventure/Velorine.h"
#include "engine/core/Director.h"
#include "engine/core/FocusRing.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "screens/SceneFactory.h"
#include "screens/SettingsBoard.h"
#include "screens/StoryShow.h"
#include "state/KeyMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velorine {

namespace {

// Searches depth first and skips hidden branches whole. A node with the right name ends the search
// of its own branch: it is returned if it is an enabled, shown menu item, otherwise the search
// goes on with its siblings.
engine::Node* findButton(engine::Node* root, const std::string& name) {
    if (!root || !root->isVisible()) {
        return nullptr;
    }
    if (root->getName() == name) {
        auto* item = dynamic_cast<engine::MenuItem*>(root);
        return item && item->isEnabled() && play::Inspector::isShown(item) ? item : nullptr;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findButton(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The screen shown now; none while a fade runs, as taps reach nobody then.
engine::Scene* shownScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->isTransition() ? scene : nullptr;
}

// Looks at the scene's direct children only, not deeper.
bool isStoryPage(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<StoryShow*>(child)) {
            return true;
        }
    }
    return false;
}

// What the focus may rest on: the shown buttons and the tools in the bar, in
// reading order (rows from the top, then left to right) so that a player, and
// a script, can tell how many steps lie between two buttons.
struct Target {
    std::string id;
    engine::Vec2 centre;
    engine::Rect box;
};

SettingsBoard* openBoard(engine::Node* root) {
    if (!root || !root->isVisible()) {
        return nullptr;
    }
    if (auto* board = dynamic_cast<SettingsBoard*>(root)) {
        return board;
    }
    for (engine::Node* child : root->getChildren()) {
        if (SettingsBoard* found = openBoard(child)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<Target> focusTargets() {
    play::Inspector inspector;
    std::vector<Target> out;
    // The settings board takes every tap while it is open: the buttons
    // under it cannot be pressed, so the focus does not stop on them.
    SettingsBoard* board = openBoard(shownScene());
    for (const play::Inspector::Button& b :
         board ? inspector.shownButtonsUnder(board) : inspector.shownButtons()) {
        // A switch is one stop, not one for it and one for the state it shows.
        if (play::Inspector::onScreen(b.centre) && !b.switchState) {
            out.push_back({b.name, b.centre, b.box});
        }
    }
    int tool = 0;
    for (engine::Vec2 c : board ? std::vector<engine::Vec2>{} : inspector.barTools()) {
        constexpr float kHalf = 34.0f;
        out.push_back({"tool" + std::to_string(tool++), c,
                       engine::Rect(c.x - kHalf, c.y - kHalf, 2 * kHalf, 2 * kHalf)});
    }
    // A row is what lies within a little of its highest centre: the bar's
    // tools and the HUD's buttons sit a few points apart and read as one.
    constexpr float kRow = 24.0f;
    std::stable_sort(out.begin(), out.end(),
                     [](const Target& a, const Target& b) { return a.centre.y > b.centre.y; });
    std::vector<int> row(out.size());
    float top = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == 0 || out[i].centre.y < top - kRow) {
            top = out[i].centre.y;
            row[i] = i == 0 ? 0 : row[i - 1] + 1;
        } else {
            row[i] = row[i - 1];
        }
    }
    std::vector<std::size_t> order(out.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return row[a] != row[b] ? row[a] < row[b] : out[a].centre.x < out[b].centre.x;
    });
    std::vector<Target> sorted;
    sorted.reserve(out.size());
    for (std::size_t i : order) {
        sorted.push_back(out[i]);
    }
    return sorted;
}

// The focus is kept by id and screen: buttons come and go as she walks, and
// a new screen starts with none.
struct Focus {
    engine::Scene* scene = nullptr;
    std::string id;
};

constexpr const char* kRingName = "focus.ring";

Focus& focus() {
    static Focus f;
    return f;
}

const Target* focused(const std::vector<Target>& targets, engine::Scene* scene) {
    const Focus& f = focus();
    if (f.scene != scene || f.id.empty()) {
        return nullptr;
    }
    for (const Target& t : targets) {
        if (t.id == f.id) {
            return &t;
        }
    }
    return nullptr;
}

void moveFocus(engine::Scene* scene, int step) {
    const std::vector<Target> targets = focusTargets();
    Focus& f = focus();
    if (targets.empty()) {
        f.id.clear();
        return;
    }
    const Target* now = focused(targets, scene);
    const int n = static_cast<int>(targets.size());
    int next = step > 0 ? 0 : n - 1;
    if (now) {
        next = ((static_cast<int>(now - targets.data()) + step) % n + n) % n;
    }
    f.scene = scene;
    f.id = targets[static_cast<std::size_t>(next)].id;
}

// A walk is a tap this far to her side, on the screen.
constexpr float kStride = 160.0f;
// ... and a little above her feet: a floor may count a point at her very
// feet as the floor below (level four's upper floor does).
constexpr float kAboveFeet = 24.0f;

bool walk(int side, const std::function<void(engine::Vec2)>& tap) {
    play::Inspector inspector;
    if (!inspector.levelRunning() || !inspector.heroine()) {
        return false;
    }
    engine::Sprite* skin = inspector.heroine()->getSkin();
    engine::Vec2 at;
    if (!skin || !inspector.worldToScreen(skin->getPosition(), at)) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    at.x = std::clamp(at.x + side * kStride, 1.0f, win.width - 1.0f);
    at.y = std::min(at.y + kAboveFeet, win.height - 1.0f);
    tap(at);
    return true;
}

} // namespace

std::string DesktopKeys::name(engine::Key key) {
    switch (key) {
    case engine::Key::ESCAPE:
        return "escape";
    case engine::Key::M:
        return "m";
    case engine::Key::ENTER:
        return "enter";
    case engine::Key::SPACE:
        return "space";
    case engine::Key::TAB:
        return "tab";
    case engine::Key::BACKTAB:
        return "shift+tab";
    case engine::Key::UP:
        return "up";
    case engine::Key::DOWN:
        return "down";
    case engine::Key::LEFT:
        return "left";
    case engine::Key::RIGHT:
        return "right";
    case engine::Key::PAUSE:
        return "start";
    default:
        return "";
    }
}

std::optional<engine::Key> DesktopKeys::fromName(const std::string& word) {
    for (engine::Key key : {engine::Key::ESCAPE, engine::Key::M, engine::Key::ENTER, engine::Key::SPACE,
                            engine::Key::TAB, engine::Key::BACKTAB, engine::Key::UP, engine::Key::DOWN,
                            engine::Key::LEFT, engine::Key::RIGHT, engine::Key::PAUSE}) {
        if (word == name(key)) {
            return key;
        }
    }
    return std::nullopt;
}

engine::Node* DesktopKeys::buttonFor(engine::Key key) {
    engine::Scene* scene = shownScene();
    if (!scene) {
        return nullptr;
    }
    // Overlays are scenes of their own, so only the topmost screen's buttons count.
    // The settings board lies over its screen's buttons and closes first.
    static const std::vector<const char*> kEscape = {"settings.close", "close", "pause.play", "select.back",
                                                     "pause.btn"};
    static const std::vector<const char*> kSound = {"start.sound", "pause.sound"};
    // Start pauses a level and, pressed again, plays on.
    static const std::vector<const char*> kPause = {"pause.play", "pause.btn"};
    const std::vector<const char*>* names = nullptr;
    switch (key) {
    case engine::Key::ESCAPE:
        names = &kEscape;
        break;
    case engine::Key::M:
        names = &kSound;
        break;
    case engine::Key::PAUSE:
        names = &kPause;
        break;
    case engine::Key::ENTER:
    case engine::Key::SPACE: {
        const std::vector<Target> targets = focusTargets();
        const Target* t = focused(targets, scene);
        if (!t) {
            return nullptr;
        }
        // A tool of the bar is no menu item: only a button is returned here.
        return findButton(scene, t->id);
    }
    default:
        return nullptr;
    }
    for (const char* n : *names) {
        if (engine::Node* button = findButton(scene, n)) {
            return button;
        }
    }
    return nullptr;
}

bool DesktopKeys::press(engine::Key key, const std::function<void(engine::Vec2)>& tap, bool storyBack) {
    engine::Scene* scene = shownScene();
    switch (key) {
    case engine::Key::TAB:
    case engine::Key::DOWN:
    case engine::Key::BACKTAB:
    case engine::Key::UP:
        if (!scene) {
            return false;
        }
        moveFocus(scene, key == engine::Key::TAB || key == engine::Key::DOWN ? 1 : -1);
        showFocus();
        return !focus().id.empty();
    case engine::Key::LEFT:
    case engine::Key::RIGHT: {
        const int side = key == engine::Key::LEFT ? -1 : 1;
        if (!scene) {
            return false;
        }
        if (walk(side, tap)) {
            return true;
        }
        moveFocus(scene, side);
        showFocus();
        return !focus().id.empty();
    }
    case engine::Key::ENTER:
    case engine::Key::SPACE: {
        // The focused target's centre is tapped, whether a button or a tool.
        const std::vector<Target> targets = focusTargets();
        if (const Target* t = scene ? focused(targets, scene) : nullptr) {
            tap(t->centre);
            return true;
        }
        return false;
    }
    default:
        break;
    }
    if (engine::Node* button = buttonFor(key)) {
        tap(play::Inspector::screenCentre(button));
        return true;
    }
    if (key == engine::Key::ESCAPE && storyBack && scene && isStoryPage(scene)) {
        SceneFactory::replaceWithFade(SceneFactory::sceneSelectLevel());
        return true;
    }
    return false;
}

bool DesktopKeys::pressCode(int code, const std::function<void(engine::Vec2)>& tap, bool storyBack) {
    SettingsBoard* board = openBoard(shownScene());
    if (board && board->isWaitingForKey()) {
        board->takeKey(code);
        return true;
    }
    const engine::Key key = KeyMap::meaning(code);
    return key != engine::Key::NONE && press(key, tap, storyBack);
}

void DesktopKeys::showFocus() {
    Focus& f = focus();
    engine::Scene* scene = shownScene();
    const Target* t = nullptr;
    std::vector<Target> targets;
    if (scene && scene == f.scene) {
        targets = focusTargets();
        t = focused(targets, scene);
    }
    // Each screen draws its own ring, found by name: nothing is held past
    // the screen's life.
    if (!scene) {
        return;
    }
    auto* ring = dynamic_cast<engine::FocusRing*>(scene->getChildByName(kRingName));
    if (!t) {
        if (ring) {
            ring->setVisible(false);
        }
        return;
    }
    if (!ring) {
        ring = engine::FocusRing::create();
        ring->setName(kRingName);
        scene->addChild(ring, engine::FocusRing::kZOrder);
    }
    ring->setBox(t->box);
}

std::string DesktopKeys::focusedName() {
    engine::Scene* scene = shownScene();
    const std::vector<Target> targets = scene ? focusTargets() : std::vector<Target>{};
    const Target* t = scene ? focused(targets, scene) : nullptr;
    return t ? t->id : "";
}

const char* DesktopKeys::help() {
    return "keys (the settings board lets you choose the keys for walking, pause, sound and\n"
           "pressing; these are the defaults):\n"
           "  Escape                  pause a level; close the settings board or an overlay, or resume;\n"
           "                          back from the book and from a story page\n"
           "  M                       the sound switch (where one is shown)\n"
           "  Tab, Down               move the focus (a white ring) to the next button or tool of\n"
           "                          the bar, in reading order\n"
           "  Shift+Tab, Up           move it to the previous one\n"
           "  Enter, Space            press the focused button, as a tap on it (Space always)\n"
           "  Left, Right             in a level she walks that way; elsewhere they move the focus\n"
           "  F11, Alt+Enter          full screen on and off\n"
           "  Tab, Up, Down, Space and F11 keep their meaning whatever keys are chosen.\n"
           "game controller:\n"
           "  d-pad, left stick       as the arrow keys\n"
           "  A                       as Enter\n"
           "  B                       as Escape\n"
           "  Start                   pause a level, and play on\n";
}

} // namespace velorine
