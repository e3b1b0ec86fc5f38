/*
 * Gives actor tests a headless stage, and helpers to drive and inspect it. SetUp() chains the
 * schedulers: the director's updates the level's, which updates the action manager, so one time
 * scale governs all actions run there. Tests advance `driver` by frames and then look at sprite
 * frames, dispatched events and recorded audio. A derived fixture must call the base SetUp() first
 * and the base TearDown() last.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/SpriteFrame.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Scheduler.h"
#include "engine/testing/HeadlessDriver.h"
#include "layout/AgentCreater.h"
#include "state/GameData.h"

// A running scene with a world layer and its menu, and a level's own
// scheduler and action manager whose time scale is the game speed, as a
// level sets them up.
class ActorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.reset();
        useFixture(VELORINE_ACTORS_FIXTURES, "actors", 256);
        // GameData is static and outlives each test, so values left by an earlier one are put
        // back. The reset does not touch HaveSound, hence the next line.
        GameData::resetLevelOne();
        GameData::HaveSound = true;
        GameData::GameSpeed = 1.0f;

        auto* director = engine::Director::getInstance();
        scheduler = new engine::Scheduler();
        director->getScheduler()->scheduleUpdate(scheduler, 0);
        actions = new engine::ActionManager();
        scheduler->scheduleUpdate(actions, 0);

        scene = engine::Scene::create();
        world = engine::Layer::create();
        menu = engine::Menu::create();
        scene->addChild(world);
        world->addChild(menu);
        driver.runScene(scene);
        // Drops whatever starting the scene recorded, so a test counts only what happens after
        // set-up.
        driver.clearDispatchedEvents();
        driver.clearRecordedAudio();
    }

    // The layout and the one square sheet (`size` pixels a side) of the
    // fixture folder `root`, in place of the game's.
    static void useFixture(const std::string& root, const std::string& sheet, int size) {
        // The root comes first, because the sheet's plist below is named relative to it.
        engine::FileUtils::getInstance()->setAssetRoot(root);
        engine::Director::getInstance()->getNullRenderer()->registerTexture(root + "/" + sheet + ".png", size,
                                                                            size);
        // These statics survive from test to test; they are emptied before initialize() so that
        // the former layout does not linger.
        AgentCreater::mIsLoaded = false;
        AgentCreater::mLayout = mine::ConfigParser("");
        AgentCreater::initialize();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist");
    }

    void TearDown() override {
        auto* director = engine::Director::getInstance();
        // Unhooks both links of the chain before releasing the objects, or a scheduler could still
        // update a destroyed target.
        director->getScheduler()->unscheduleUpdate(scheduler);
        scheduler->unscheduleUpdate(actions);
        scheduler->release();
        actions->release();
        driver.reset();
    }

    // Both values must change together: frames() divides by GameSpeed, while the actions run at
    // the scheduler's time scale.
    void setSpeed(float speed) {
        GameData::GameSpeed = speed;
        scheduler->setTimeScale(speed);
    }

    // Frames of game time at the current speed.
    static int frames(float seconds) {
        // Rounds to the nearest frame at 60 a second: 0.5 s is 30 frames at speed 1, and at speed
        // 4 it is 7.5, rounded to 8.
        return static_cast<int>(seconds * 60.0f / GameData::GameSpeed + 0.5f);
    }

    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    static bool shows(engine::Sprite* sprite, const std::string& frameName) {
        // The frame itself must exist; otherwise a sprite without a frame would match a misspelt
        // name, null against null.
        return sprite != nullptr && frame(frameName) != nullptr &&
               sprite->getSpriteFrame() == frame(frameName);
    }

    // The sprite shows one of the frames of the animation named `anim`.
    static bool plays(engine::Sprite* sprite, const std::string& anim, int count = 2) {
        // Frame numbers start at 1: "cat.idle" tries "cat.idle_1.png" and "cat.idle_2.png".
        for (int i = 1; i <= count; ++i) {
            if (shows(sprite, anim + "_" + std::to_string(i) + ".png")) {
                return true;
            }
        }
        return false;
    }

    // `count` covers all events of the name, whereas `hasData` and `value` come from the latest
    // one. Without any event the defaults stay.
    struct Heard {
        int count = 0;
        bool hasData = false;
        int value = 0;
    };

    Heard heard(const std::string& name) const {
        Heard h;
        for (const auto& e : driver.dispatchedEvents()) {
            if (e.name == name) {
                ++h.count;
                h.hasData = e.hasData;
                h.value = e.value;
            }
        }
        return h;
    }

    // Copies the recorded calls of one kind, in order, so a result taken earlier does not change
    // as the test goes on.
    std::vector<engine::AudioCall> audio(const std::string& op) const {
        std::vector<engine::AudioCall> calls;
        for (const auto& call : driver.recordedAudio()) {
            if (call.op == op) {
                calls.push_back(call);
            }
        }
        return calls;
    }

    engine::testing::HeadlessDriver driver;
    // Made with new in SetUp(), so this and `actions` are the fixture's to release in TearDown().
    engine::Scheduler* scheduler = nullptr;
    engine::ActionManager* actions = nullptr;
    engine::Scene* scene = nullptr;
    engine::Layer* world = nullptr;
    engine::Menu* menu = nullptr;
};
