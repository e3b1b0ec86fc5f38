#pragma once

#include "engine/platform/Application.h"

#include <string>
#include <vector>

// The game's application object: sets the engine up and starts on the title
// screen.
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    // Shuts the audio down.
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    // Loads the shared sprite sheet, which only the levels draw from.
    void applicationDidShowFirstFrame() override;
    // Only the frame loop stops; music, actions and the store are left alone.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // In strict runs, prints every missing picture, frame, sound, key and
    // lookup; the exit status is then 1 when there was any. `runStatus` is
    // what the run itself returned and wins when it already failed.
    static int strictExitStatus(int runStatus);

    // The pictures launch, the start screen's first frame and the shared
    // sheet after it read, in that order (asset names), for the language
    // the game starts in: a window has them decoded while it opens.
    static std::vector<std::string> launchPictures();
};
