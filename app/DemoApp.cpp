/*
 * Builds and runs a one-screen demo. Launching prepares the view, the director and the sprite
 * frames, and only then runs the scene from createScene, which looks its pictures up by frame
 * name. Missing pictures give way to rectangles from makeSolidSprite. The play button reports to
 * the host through sendStatus, and delayMessage carries a number the other way, as a custom event.
 */
#include "app/DemoApp.h"

#include "app/HostInterface.h"
#include "engine/Engine.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/actions/Texture2D.h"

#include <vector>

namespace velorine {

using namespace engine;

// Fills a pixel buffer of four bytes per pixel and wraps it in a texture. The cast makes the whole
// product a size_t, so 64 x 128 gives 32768 bytes. Both sides must be positive. Returns null when
// no texture comes back, so callers check the result.
Sprite* makeSolidSprite(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
    Texture2D* texture =
        Texture2D::createWithHandle(renderer, renderer->createTexture(width, height, rgba.data()));
    return texture ? Sprite::createWithTexture(texture) : nullptr;
}

void DemoApp::initGLContextAttrs() {
    setGLContextAttrs(GLContextAttrs{});
}

bool DemoApp::applicationDidFinishLaunching() {
    // A view that already exists is kept.
    if (!getGLView()) {
        createGLView("Velorine");
    }
    Director* director = Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    // The fixed positions in createScene, such as the label heights 400 and 340, are meant for
    // this 800 x 480 space.
    director->setDesignResolutionSize(800, 480, ResolutionPolicy::EXACT_FIT);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("publicres.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/uires.plist");
    AudioEngine::getInstance()->setBackgroundMusicVolume(0.5f);
    AudioEngine::getInstance()->setEffectsVolume(0.5f);
    director->runWithScene(createScene());
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void DemoApp::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

Scene* DemoApp::createScene() {
    Scene* scene = Scene::create();
    Size win = Director::getInstance()->getWinSize();

    Sprite* background = Sprite::create("ui/start_bkg.png");
    if (!background) {
        background = makeSolidSprite(static_cast<int>(win.width), static_cast<int>(win.height), 40, 60, 110);
    }
    if (background) {
        background->setPosition(win.width / 2, win.height / 2);
        Size s = background->getContentSize();
        // An empty picture would make the divisions below divide by zero. A 1600 x 960 picture in
        // an 800 x 480 window gets a scale of 0.5 both ways.
        if (s.width > 0 && s.height > 0) {
            background->setScaleX(win.width / s.width);
            background->setScaleY(win.height / s.height);
        }
        scene->addChild(background, 0);
    }

    Sprite* heroine = Sprite::createWithSpriteFrameName("velorine.idle_1.png");
    if (!heroine) {
        heroine = makeSolidSprite(64, 128, 230, 120, 160);
    }
    if (heroine) {
        heroine->setPosition(200, 160);
        // The two jumps move 120 right and 120 left, so she ends each 1.6 second round where she
        // began and does not drift. The flips sit between them to turn her for the way back.
        heroine->runAction(RepeatForever::create(
            Sequence::create(JumpBy::create(0.8f, Vec2(120, 0), 40, 2), FlipX::create(true),
                             JumpBy::create(0.8f, Vec2(-120, 0), 40, 2), FlipX::create(false))));
        scene->addChild(heroine, 2);
    }

    if (Label* english = Label::createWithSystemFont("Velorine", "DejaVu Sans", 48)) {
        english->setPosition(win.width / 2, 400);
        english->setTextColor(Color4B(255, 240, 200, 255));
        scene->addChild(english, 3);
    }
    if (Label* chinese = Label::createWithSystemFont("维洛琳的冒险", "DejaVu Sans", 36)) {
        chinese->setPosition(win.width / 2, 340);
        chinese->setTextColor(Color4B(255, 220, 120, 255));
        scene->addChild(chinese, 3);
    }

    auto onPlay = [](Ref*) { sendStatus(11); };
    MenuItem* play = nullptr;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // The normal frame alone decides between the pictures and the plain rectangles.
    if (SpriteFrame* normal = frames->getSpriteFrameByName("btn_play.png")) {
        play = MenuItemImage::createWithSpriteFrames(normal, frames->getSpriteFrameByName("btn_play_sel.png"),
                                                     nullptr, onPlay);
    } else {
        play = MenuItemSprite::create(makeSolidSprite(160, 60, 90, 180, 90),
                                      makeSolidSprite(160, 60, 60, 140, 60), onPlay);
    }
    if (play) {
        play->setPosition(win.width / 2, 120);
        // ScaleTo aims at absolute scales, so the pulse does not grow from one round to the next.
        play->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.6f, 1.08f), ScaleTo::create(0.6f, 1.0f))));
        scene->addChild(Menu::create(play), 4);
    }
    return scene;
}

// Without a host the code is dropped silently.
void DemoApp::sendStatus(int code) {
    if (HostInterface* host = HostInterface::host()) {
        host->callBackPlayerStatus(code);
    }
}

void DemoApp::delayMessage(int n) {
    // Listeners get the address of this local, so they must copy the number during the dispatch
    // and not keep the pointer.
    int value = n;
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("delayMessage", &value);
}

} // namespace velorine
