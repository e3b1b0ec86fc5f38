/*
 * Builds the title screen and runs it until the host lets the player go on. Pressing play sends a
 * status out, and the reply comes back as a delayMessage event, on which listenFunc fades to the
 * level selection. The listener is added when the enter transition has finished and removed when
 * the exit transition starts, or in onExit at the latest. The sound switch, the settings board and
 * the music all work from GameData, so the switch is set again from it when the board closes.
 */
#include "screens/GameStart.h"

#include "bridge/PxAdHandler.h"
#include "bridge/StatusCodes.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "screens/SceneFactory.h"
#include "screens/SettingsBoard.h"
#include "state/GameData.h"

namespace {

constexpr const char* kMusic = "sound/background.mp3";
constexpr const char* kDelayMessage = "delayMessage";
// The number callBack sends for play is also the number listenFunc waits for.
constexpr int kPlayAnswer = status::kPlay;
// The switch sits in the corner whatever the layout says.
constexpr float kSoundX = 751.0f;
constexpr float kSoundY = 88.0f;

void startMusic() {
    engine::AudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
}

} // namespace

// Runs before init, so the click sound and the track startMusic plays are already requested by the
// time init may start the music.
GameStart::GameStart() {
    auto* audio = engine::AudioEngine::getInstance();
    audio->preloadEffect("sound/buttonSound.wav");
    audio->preloadEffect("sound/gameover.mp3");
    audio->preloadBackgroundMusic(kMusic);
}

// The listener's lambda holds its own share of the mSelf cell, so the cell outlives the layer, and
// the null written here is what a late event finds.
GameStart::~GameStart() {
    *mSelf = nullptr;
}

GameStart* GameStart::create() {
    auto* layer = new GameStart();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // A layer whose init failed was not handed to the autorelease pool, so its one reference is
    // dropped by hand.
    layer->release();
    return nullptr;
}

bool GameStart::init() {
    if (!Layer::init()) {
        return false;
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/uires.plist");
    // Has to come before the title, the switch and the music below, which are chosen from
    // GameData.
    GameData::refreshFromStore();

    auto* menu = engine::Menu::create();
    // Without a menu there is no way to press anything, so init fails. A missing picture further
    // down only leaves out its own item.
    if (menu == nullptr) {
        return false;
    }
    menu->setPosition(0, 0);
    addChild(menu, 1);

    if (auto* bkg = AgentCreater::getSprite("start.bkg")) {
        addChild(bkg, 0);
    }
    if (auto* title = AgentCreater::getSprite(GameData::IsEnglish ? "start.title" : "start.title.cn")) {
        addChild(title, 0);
    }

    if (auto* play = AgentCreater::getMenuItemImageByPlist("start.play")) {
        play->setCallback([this](engine::Ref*) { callBack(); });
        menu->addChild(play);
    }

    auto* on = AgentCreater::getMenuItemImageByPlist("start.soundyes");
    auto* off = AgentCreater::getMenuItemImageByPlist("start.soundno");
    if (on != nullptr && off != nullptr) {
        auto* toggle = engine::MenuItemToggle::createWithCallback(
            [this](engine::Ref* sender) { soundCallback(sender); }, on, off);
        if (toggle != nullptr) {
            toggle->setName("start.sound");
            toggle->setPosition(kSoundX, kSoundY);
            menu->addChild(toggle);
            // Index 0 is the first item given to the toggle, the picture for sound on, and 1 is
            // the one for sound off. soundCallback reads the index the same way.
            toggle->setSelectedIndex(GameData::HaveSound ? 0 : 1);
        }
    } else {
        // Half a switch would show a state it cannot change.
        engine::log("start screen: sound switch left out, a picture is missing");
    }

    // The settings board sends nothing to the host.
    if (auto* settings = AgentCreater::getMenuItemImageByPlist("start.settings")) {
        settings->setCallback([this, menu](engine::Ref*) {
            AgentCreater::playEffect("buttonSound");
            if (auto* board = SettingsBoard::openOver(this)) {
                board->setOnClose([menu] {
                    // The switch is looked up by name at closing time because it may have been
                    // left out above; the cast then gives null and nothing is set.
                    if (auto* toggle =
                            dynamic_cast<engine::MenuItemToggle*>(menu->getChildByName("start.sound"))) {
                        toggle->setSelectedIndex(GameData::HaveSound ? 0 : 1);
                    }
                });
            }
        });
        menu->addChild(settings);
    }

    auto* audio = engine::AudioEngine::getInstance();
    // Music that is already playing when this screen is built goes on from where it is instead of
    // starting over.
    if (GameData::musicOn() && !audio->isBackgroundMusicPlaying()) {
        startMusic();
    }

    PxAdHandler::callAndroidFunction(status::kStartBuilt);
    return true;
}

void GameStart::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Entering again without an exit in between would otherwise leave two listeners, and one
    // answer would be handled twice.
    forgetListener();
    mListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kDelayMessage, [self = mSelf](engine::EventCustom* event) {
            if (*self != nullptr) {
                (*self)->listenFunc(event);
            }
        });
    // Sent after the listener is in place, so an answer to this status cannot arrive unheard.
    PxAdHandler::callAndroidFunction(status::kStartEntered);
}

void GameStart::onExitTransitionDidStart() {
    Layer::onExitTransitionDidStart();
    // Removal goes by name, so it takes whatever listens for delayMessage and not just mListener.
    // A listener for the next screen must therefore be added after this point, as
    // onEnterTransitionDidFinish does.
    engine::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(kDelayMessage);
    mListener.reset();
}

// After a normal exit transition mListener is already empty and the first call does nothing;
// otherwise the listener is still registered and is taken out here.
void GameStart::onExit() {
    forgetListener();
    Layer::onExit();
}

void GameStart::forgetListener() {
    if (mListener) {
        // The dispatcher needs the pointer, so it is told before our reference is dropped.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(mListener.get());
        mListener.reset();
    }
}

void GameStart::callBack() {
    AgentCreater::playEffect("buttonSound");
    PxAdHandler::callAndroidFunction(status::kPlay);
}

void GameStart::listenFunc(engine::EventCustom* event) {
    if (event == nullptr || event->getEventName() != kDelayMessage) {
        return;
    }
    // A message without a number is not an answer.
    const auto* number = static_cast<const int*>(event->getUserData());
    // The sender has to pass the address of an int as user data. Other numbers may travel under
    // the same event name and are passed over.
    if (number == nullptr || *number != kPlayAnswer || mAnswered) {
        return;
    }
    mAnswered = true;
    // The level selection is built when the action runs, not while the event is still being
    // delivered.
    runAction(
        engine::CallFunc::create([] { SceneFactory::replaceWithFade(SceneFactory::sceneSelectLevel()); }));
}

void GameStart::soundCallback(engine::Ref* sender) {
    PxAdHandler::callAndroidFunction(status::kStartSound);
    AgentCreater::playEffect("buttonSound");
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (toggle == nullptr) {
        return;
    }
    // The toggle's index is taken as the state the player has just chosen: 1 stores sound off and
    // stops the music, 0 stores it on and starts the track from the beginning.
    if (toggle->getSelectedIndex() == 1) {
        GameData::storeHaveSound(false);
        engine::AudioEngine::getInstance()->stopBackgroundMusic();
    } else {
        GameData::storeHaveSound(true);
        startMusic();
    }
}
