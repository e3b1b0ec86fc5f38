#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/HeadlessDriver.h"
#include "layout/AgentCreater.h"
#include "tests/support/RecordingHost.h"

namespace testsupport {

// A fresh engine, store and host for every test, with the built assets and
// the game's own layout.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setAssetRoot(VELORINE_ASSET_DIR);
        AgentCreater::initialize();
        engine::Device::setLanguageOverride(engine::LanguageType::ENGLISH);
    }
    void TearDown() override { engine::Device::clearLanguageOverride(); }

    engine::Node* node(const std::string& name) const { return mDriver.findNodeByName(name, true); }
    void tapNode(const std::string& name) {
        engine::Node* target = node(name);
        ASSERT_NE(target, nullptr) << name;
        mDriver.tap(engine::testing::worldCentre(target));
    }
    // The scene the player sees once any fade is over.
    engine::Scene* shownScene() const {
        auto* scene = engine::Director::getInstance()->getRunningScene();
        if (scene != nullptr && scene->isTransition()) {
            return static_cast<engine::TransitionScene*>(scene)->getInScene();
        }
        return scene;
    }
    // The layer a SceneFactory scene was built around.
    template <typename L> L* shownLayer() const {
        auto* scene = shownScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (auto* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<L*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }
    int countAudio(const std::string& op, const std::string& file = "") const {
        int n = 0;
        for (const auto& call : mDriver.recordedAudio()) {
            if (call.op == op && (file.empty() || call.file == file)) {
                ++n;
            }
        }
        return n;
    }
    // Long enough for any fade between screens.
    void settle() { mDriver.step(60); }

    engine::testing::HeadlessDriver mDriver;
    RecordingHost mHost;
};

} // namespace testsupport
