#pragma once

#include <gtest/gtest.h>

#include <string>

#include "adventure/GameUI.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "levels/LevelOne.h"
#include "state/GameData.h"
#include "tests/levels/LevelTestSupport.h"

namespace testsupport {

// Level one built as the game builds it, with the built assets, past its
// tips board and opening zoom, so touch is on.
class LevelOneTest : public levelstest::LevelTest<LevelOne> {
protected:
    void SetUp() override { start(1, "LevelOne", GameData::resetLevelOne); }

    LevelOne* level() const {
        auto* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<LevelOne*>(scene->getChildByName("LevelOne")) : nullptr;
    }
};

} // namespace testsupport
