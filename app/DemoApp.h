#pragma once

#include "engine/platform/Application.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

namespace velorine {

// Stands in for the game's application object until that exists: a scene
// with the start picture, the heroine idling, her name in English and
// Chinese and a play button.
class DemoApp : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static engine::Scene* createScene();
    // The host's answers arrive here as they would in the game.
    static void delayMessage(int n);
    // Sends a status code to the host, as the game's buttons do.
    static void sendStatus(int code);
};

// A plain coloured rectangle, for when a picture is missing.
engine::Sprite* makeSolidSprite(int width, int height, uint8_t r, uint8_t g, uint8_t b);

} // namespace velorine
