#include "app/DesktopKeys.h"

#include "app/play/Inspector.h"

#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "screens/SceneFactory.h"
#include "screens/StoryShow.h"

#include <vector>

namespace velorine {

namespace {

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

bool isStoryPage(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<StoryShow*>(child)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string DesktopKeys::name(engine::Key key) {
    switch (key) {
    case engine::Key::ESCAPE:
        return "escape";
    case engine::Key::M:
        return "m";
    default:
        return "";
    }
}

std::optional<engine::Key> DesktopKeys::fromName(const std::string& word) {
    for (engine::Key key : {engine::Key::ESCAPE, engine::Key::M}) {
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
    const std::vector<const char*>* names = nullptr;
    switch (key) {
    case engine::Key::ESCAPE:
        names = &kEscape;
        break;
    case engine::Key::M:
        names = &kSound;
        break;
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
    if (engine::Node* button = buttonFor(key)) {
        tap(play::Inspector::screenCentre(button));
        return true;
    }
    engine::Scene* scene = shownScene();
    if (key == engine::Key::ESCAPE && storyBack && scene && isStoryPage(scene)) {
        SceneFactory::replaceWithFade(SceneFactory::sceneSelectLevel());
        return true;
    }
    return false;
}

const char* DesktopKeys::help() {
    return "keys:\n"
           "  Escape                  pause a level; close the settings board or an overlay, or resume;\n"
           "                          back from the book and from a story page\n"
           "  M                       the sound switch (where one is shown)\n"
           "  F11, Alt+Enter          full screen on and off\n";
}

} // namespace velorine
