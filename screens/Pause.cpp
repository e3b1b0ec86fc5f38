/*
 * Runs the pause board: it slides in from the left over the stopped level, and its buttons and
 * sound switch end in one callback that tells them apart by tag. Resume and replay leave by
 * themselves, while menu reports to the host and waits for the answer, which the base class
 * listens for. Resume slides the board out before it pops the overlay and lets the sound go on.
 * Settings has a separate handler, and on closing it brings the switch in line with GameData.
 */
#include "screens/Pause.h"

#include "bridge/PxAdHandler.h"
#include "bridge/StatusCodes.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Log.h"
#include "layout/AgentCreater.h"
#include "screens/SceneFactory.h"
#include "screens/SettingsBoard.h"
#include "state/GameData.h"

namespace {

// Tags that callback branches on. The sound switch is given none of them and so falls through to
// the last branch there.
constexpr int kResume = 1;
constexpr int kMenu = 2;
constexpr int kReplay = 3;
// Added to x on the way in and taken off again on resume, so the board ends where the layout put
// it.
constexpr float kSlide = 590.0f;
constexpr const char* kMusic = "sound/background.mp3";

} // namespace

// The first code is the host's answer that leads to the book, the same one callback sends for the
// menu button; the second reports that the board has been entered.
Pause::Pause() : OverlayBoard(status::kPauseMenu, status::kPauseEntered) {}

Pause* Pause::create() {
    auto* layer = new Pause();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool Pause::init() {
    if (!initOverlay("pause.board")) {
        return false;
    }
    mBoard = dynamic_cast<engine::Sprite*>(getBoard());
    addButton("pause.play", kResume);
    addButton("pause.menu", kMenu);
    addButton("pause.replay", kReplay);

    auto* on = AgentCreater::getMenuItemImageByPlist("pause.soundyes");
    auto* off = AgentCreater::getMenuItemImageByPlist("pause.soundno");
    if (on != nullptr && off != nullptr) {
        auto* toggle = engine::MenuItemToggle::createWithCallback(
            [this](engine::Ref* sender) { callback(sender); }, on, off);
        if (toggle != nullptr) {
            toggle->setName("pause.sound");
            // The switch has its own place on the board, whatever the layout says.
            toggle->setPosition(485, 46);
            getMenu()->addChild(toggle);
            toggle->setSelectedIndex(GameData::HaveSound ? 0 : 1);
        }
    } else {
        // Half a switch would show a state it cannot change.
        engine::log("pause board: sound switch left out, a picture is missing");
    }

    // Its own callback: the settings board sends nothing to the host.
    if (auto* settings = AgentCreater::getMenuItemImageByPlist("pause.settings")) {
        settings->setCallback([this](engine::Ref*) { openSettings(); });
        getMenu()->addChild(settings);
    }

    getBoard()->runAction(engine::EaseBackOut::create(engine::MoveBy::create(1.0f, engine::Vec2(kSlide, 0))));
    PxAdHandler::callAndroidFunction(status::kPauseBuilt);
    return true;
}

void Pause::openSettings() {
    // A board opened during the slide out would sit on an overlay that is about to be popped.
    if (isLeaving()) {
        return;
    }
    AgentCreater::playEffect("buttonSound");
    auto* board = SettingsBoard::openOver(this);
    if (board == nullptr) {
        return;
    }
    // Settings may have changed the sound, so the switch is set again from HaveSound when that
    // board closes. The lookup by name gives null if the switch was left out.
    engine::Menu* menu = getMenu();
    board->setOnClose([menu] {
        if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(menu->getChildByName("pause.sound"))) {
            toggle->setSelectedIndex(GameData::HaveSound ? 0 : 1);
        }
    });
}

void Pause::callback(engine::Ref* sender) {
    auto* audio = engine::AudioEngine::getInstance();
    auto* item = dynamic_cast<engine::Node*>(sender);
    const int tag = item != nullptr ? item->getTag() : engine::INVALID_TAG;
    // While the board slides out after resume, replay or menu would leave
    // the level a second way.
    const bool leaves = tag == kResume || tag == kReplay;
    // Reads as: resume and replay must win startLeaving, while menu only has to find nobody
    // leaving. Menu does not claim the exit, since the overlay stays up until the host answers and
    // may still be resumed. After resume, for example, a press on replay fails startLeaving and a
    // press on menu sees isLeaving, so both return here. The sound switch passes in either case.
    if (leaves ? !startLeaving() : tag == kMenu && isLeaving()) {
        return;
    }
    if (tag == kMenu) {
        audio->stopAllEffects();
        // The book follows the host's answer.
        PxAdHandler::callAndroidFunction(status::kPauseMenu);
    } else if (tag == kReplay) {
        audio->stopAllEffects();
        PxAdHandler::callAndroidFunction(status::kPauseReplay);
        // The new level is built as the argument, before the overlay is popped and while the old
        // level still exists.
        SceneFactory::popThenReplace(SceneFactory::sceneGame());
    } else if (tag == kResume) {
        PxAdHandler::callAndroidFunction(status::kPauseResume);
        // The pop and the sound wait for the end of the slide. The last step uses no member of
        // this layer, so it does not depend on the overlay after popOverlay.
        getBoard()->runAction(engine::Sequence::create(
            engine::EaseBackIn::create(engine::MoveBy::create(1.0f, engine::Vec2(-kSlide, 0))),
            engine::CallFunc::create([] {
                SceneFactory::popOverlay();
                // The HUD paused them when the pause button was pressed.
                auto* sound = engine::AudioEngine::getInstance();
                // Music and effects are asked about separately, because each has its own setting
                // and either may have been turned off during the pause.
                if (GameData::musicOn()) {
                    sound->resumeBackgroundMusic();
                }
                if (GameData::effectsOn()) {
                    sound->resumeAllEffects();
                }
            })));
    } else {
        PxAdHandler::callAndroidFunction(status::kPauseSound);
        auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
        if (toggle != nullptr && toggle->getSelectedIndex() == 1) {
            GameData::storeHaveSound(false);
            // The music is stopped here, not paused, which is why switching the sound on again
            // starts the track anew instead of resuming it.
            audio->stopBackgroundMusic();
            audio->stopAllEffects();
        } else {
            GameData::storeHaveSound(true);
            audio->playBackgroundMusic(kMusic, true);
        }
    }
    // Played last, because the stopAllEffects calls above would cut the click off.
    AgentCreater::playEffect("buttonSound");
}
