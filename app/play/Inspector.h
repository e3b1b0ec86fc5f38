#pragma once

#include "engine/core/Types.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class GameScene;
class Velorine;

namespace velorine::play {

// What scripted play may look at: the screen shown, named nodes, the
// heroine, the tool flags and how the last level played ended. Reads only.
class Inspector {
public:
    enum class Result { NONE, WON, LOST };

    // The class name of the screen or overlay running, "" during a fade.
    std::string sceneName() const;
    // A node named `name`, shown (it and every parent), its centre on screen,
    // in the running scene; null when there is none.
    engine::Node* findShownNode(const std::string& name) const;
    // The centre of a node in screen (design) points.
    static engine::Vec2 screenCentre(engine::Node* node);
    // It and every parent are visible.
    static bool isShown(const engine::Node* node);

    // True when the running scene is a level's, no overlay over it.
    bool levelRunning() const;
    // The level layer of the running scene, else of the one under an overlay.
    GameScene* level() const;
    Velorine* heroine() const;
    // The screen point showing point `p` of the heroine's world layer; false
    // when there is no heroine or the level is not the running scene.
    bool worldToScreen(engine::Vec2 p, engine::Vec2& screen) const;
    // A point of the running level to start a drag by `delta` from, with no
    // button under it and the drag's end on screen too.
    bool panStart(engine::Vec2 delta, engine::Vec2& start) const;

    // After every frame: notices a level being built (its status code) and
    // the win or loss overlay.
    void noteStatus(int code);
    void observe();
    Result result() const { return mResult; }
    int resultLevel() const { return mLevel; }

    static bool onScreen(engine::Vec2 p);
    // At least 3/4 of the heroine's width and all of her height are on the
    // screen, in the running level.
    bool heroineOnScreen() const;

    // What a random player can aim at. A button's place tells the level's
    // world (item buttons, doors) from the level's own menu (the speed),
    // the HUD and everything else (screens and overlays).
    enum class Place { WORLD, LEVEL, HUD, SCREEN };
    struct Button {
        std::string name;
        engine::Vec2 centre;
        engine::Rect box; // on screen
        Place place;
        // One state of a two-state switch: pressed through the switch, on the same spot.
        bool switchState = false;
    };
    // Enabled menu items of the running scene, shown, their centre on screen.
    std::vector<Button> shownButtons() const;
    // The same, only those within `root` (a board over the screen).
    std::vector<Button> shownButtonsUnder(engine::Node* root) const;
    // Centres on screen of what is drawn in the heroine's world layer, she
    // and the background left out.
    std::vector<engine::Vec2> worldThings() const;
    // Centres of the tools shown in the HUD's bar.
    std::vector<engine::Vec2> barTools() const;

private:
    Result mResult = Result::NONE;
    int mLevel = 0;
};

} // namespace velorine::play
