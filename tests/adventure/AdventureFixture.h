/*
 * Gives each adventure test the same starting point and the helpers to read what happened. SetUp
 * resets the engine, points it at the fixture files, loads layout and sprite frames, and then puts
 * the game data back to known values. This matters because the layout, the frame cache and the
 * game data are shared by the whole process. The helpers compare pictures by frame name and read
 * the events and sounds the driver recorded.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/SpriteFrame.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/HeadlessDriver.h"
#include "layout/AgentCreater.h"
#include "state/GameData.h"
#include "tests/support/RecordingHost.h"

// A fresh engine, the adventure layout and sheet, and the game state of a
// level that has just started.
class AdventureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that the asset root, textures and frames below go into the
        // fresh engine.
        driver.reset();
        const std::string root = VELORINE_ADVENTURE_FIXTURES;
        engine::FileUtils::getInstance()->setAssetRoot(root);
        auto* renderer = engine::Director::getInstance()->getNullRenderer();
        renderer->registerTexture(root + "/adventure.png", 256, 256);
        renderer->registerTexture(root + "/bkg.png", 1600, 960);
        renderer->registerTexture(root + "/tips.png", 600, 300);
        // These statics outlive a test, so both are set back before initialize() loads the layout
        // from the root given above.
        AgentCreater::mIsLoaded = false;
        AgentCreater::mLayout = mine::ConfigParser("");
        AgentCreater::initialize();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("adventure.plist");

        // GameData is static too, so a value left by one test would otherwise reach the next.
        GameData::setLevelNum(2);
        GameData::resetLevelOne();
        GameData::resetLevelTwo();
        GameData::resetLevelThree();
        GameData::resetLevelFour();
        GameData::resetLevelFive();
        GameData::resetLevelSix();
        GameData::resetLevelSeven();
        GameData::resetLevelEight();
        GameData::LimitLevel = 2;
        GameData::HaveSound = true;
        GameData::IsEnglish = true;
        GameData::Time = 0;
    }

    void TearDown() override { driver.reset(); }

    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    static bool shows(engine::Sprite* sprite, const std::string& frameName) {
        // Frames are compared by pointer, so the sprite must hold the cache's own object. The
        // check on frame() matters: without it, a misspelt name would match a sprite that has no
        // frame, null against null.
        return sprite != nullptr && frame(frameName) != nullptr &&
               sprite->getSpriteFrame() == frame(frameName);
    }

    static bool buttonShows(engine::MenuItemImage* button, const std::string& frameName) {
        // If the image is not a Sprite, the cast gives null and shows() answers false.
        return button != nullptr && shows(dynamic_cast<engine::Sprite*>(button->getNormalImage()), frameName);
    }

    int countEvents(const std::string& name) const {
        int n = 0;
        for (const auto& e : driver.dispatchedEvents()) {
            n += e.name == name ? 1 : 0;
        }
        return n;
    }

    // Files of the effects played since the last clear.
    std::vector<std::string> effectsPlayed() const {
        // Files stay in the order played, and repeats are kept.
        std::vector<std::string> files;
        for (const auto& call : driver.recordedAudio()) {
            if (call.op == "playEffect") {
                files.push_back(call.file);
            }
        }
        return files;
    }

    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame where the cast alone
    // would cut: 1.01 s is 60.6 frames and gives 61.
    static int frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    engine::testing::HeadlessDriver driver;
    testsupport::RecordingHost host;
};
