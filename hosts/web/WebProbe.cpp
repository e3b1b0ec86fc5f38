// What the browser tests may ask the running game: the buttons of the screen
// shown, where they are drawn and which one a finger holds pressed, and a
// way to end the level played so that its overlays can be reached by touch.
// Reads only, apart from that end.
#include "adventure/GameScene.h"
#include "adventure/Velorine.h"
#include "app/DesktopKeys.h"
#include "app/play/Inspector.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
}

void collect(engine::Node* node, std::string& out) {
    if (!node || !node->isVisible()) {
        return;
    }
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        const engine::Vec2 centre = velorine::play::Inspector::screenCentre(item);
        if (item->isEnabled() && velorine::play::Inspector::onScreen(centre)) {
            // From the picture's top-left corner, as a page measures.
            const float top = engine::Director::getInstance()->getWinSize().height;
            char place[96];
            std::snprintf(place, sizeof place, "\",\"x\":%.2f,\"y\":%.2f,\"selected\":%s}", centre.x,
                          top - centre.y, item->isSelected() ? "true" : "false");
            out += out.back() == '[' ? "{\"name\":\"" : ",{\"name\":\"";
            appendEscaped(out, item->getName());
            out += place;
        }
        // A switch's two faces are items too, pressed with it.
        return;
    }
    for (engine::Node* child : node->getChildren()) {
        collect(child, out);
    }
}

} // namespace

// {"scene":"GameStart","buttons":[{"name":"start.play","x":400,"y":330,"selected":false},...]}
// with the points in the 800 x 480 design picture; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velorine_buttons() {
    static std::string out;
    velorine::play::Inspector inspector;
    out = "{\"scene\":\"";
    appendEscaped(out, inspector.sceneName());
    out += "\",\"buttons\":[";
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && !scene->isTransition()) {
        collect(scene, out);
    }
    out += "]}";
    return out.c_str();
}

// Wins (1) or loses (0) the level running, as its script would; false when
// no level is running without an overlay.
extern "C" EMSCRIPTEN_KEEPALIVE int velorine_end_level(int won) {
    velorine::play::Inspector inspector;
    GameScene* level = inspector.levelRunning() ? inspector.level() : nullptr;
    if (!level) {
        return 0;
    }
    if (won) {
        level->success();
    } else {
        level->fail();
    }
    return 1;
}

// {"focus":"start.play","state":100,"section":1}: the focused button ("" for
// none) and, in a level, her state and the section she is in (-1 outside).
extern "C" EMSCRIPTEN_KEEPALIVE const char* velorine_focus() {
    static std::string out;
    velorine::play::Inspector inspector;
    Velorine* hero = inspector.heroine();
    out = "{\"focus\":\"";
    appendEscaped(out, velorine::DesktopKeys::focusedName());
    char rest[64];
    std::snprintf(rest, sizeof rest, "\",\"state\":%d,\"section\":%d}", hero ? hero->getState() : -1,
                  hero ? hero->getInSceneNum() : -1);
    out += rest;
    return out.c_str();
}
