#pragma once

#include "engine/core/Types.h"

#include <string>

namespace engine {

// What the game asks of its drawing surface before it exists. The SDL back
// end draws through SDL's renderer and takes them as a wish, not a demand.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The drawing surface the game runs on: a window, or the headless picture.
class GLView {
public:
    GLView(std::string name, Size frameSize, bool headless)
        : mName(std::move(name)), mFrameSize(frameSize), mHeadless(headless) {}

    const std::string& getViewName() const { return mName; }
    Size getFrameSize() const { return mFrameSize; }
    bool isHeadless() const { return mHeadless; }

    void setViewName(const std::string& name) { mName = name; }
    void setFrameSize(Size size) { mFrameSize = size; }

private:
    std::string mName;
    Size mFrameSize;
    bool mHeadless;
};

// The game's application object. The Runner calls these four; the game
// never calls them itself.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one living application, or null.
    static Application* getInstance();

    // Before the drawing surface is made: set the wished attributes here.
    virtual void initGLContextAttrs() {}
    // Once, with the surface made; false ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    // Once, right after the first frame is shown, or before the first
    // touch when one comes sooner: for what launch can leave until the
    // player sees the game.
    virtual void applicationDidShowFirstFrame() {}
    // The window lost focus or was minimised.
    virtual void applicationDidEnterBackground() {}
    // ... and came back.
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The surface the runner made, or null outside a run.
    GLView* getGLView() const;
    // Gives the surface its name (the window title) when there is one
    // already, as the runner makes it before launching; null outside a run.
    GLView* createGLView(const std::string& name);
};

} // namespace engine
