#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adventure/WatchMarkers.h"
#include "engine/core/Sprite.h"
#include "tests/levels/LevelOneFixture.h"

namespace {

using SignWordsTest = testsupport::LevelOneTest;

// Every word an edge sign can show, in both languages, stays inside the sign
// and is not shrunk past reading on a phone.
TEST_F(SignWordsTest, EveryWordFitsInsideItsSign) {
    std::vector<std::string> keys;
    AgentCreater::mLayout.forEach([&keys](const std::string& key, const std::string&) {
        const std::string en = ".en";
        if (key.rfind("cue.", 0) == 0 && key.size() > en.size() &&
            key.compare(key.size() - en.size(), en.size(), en) == 0) {
            keys.push_back(key.substr(0, key.size() - en.size()));
        }
    });
    ASSERT_GE(keys.size(), 8u);
    engine::Layer* world = mLevel->getWorld();
    auto* watcher = engine::Sprite::create();
    ASSERT_NE(watcher, nullptr);
    world->addChild(watcher);
    watcher->setPosition(world->getContentSize().width + 2000.0f, 200.0f);
    for (const bool english : {true, false}) {
        GameData::IsEnglish = english;
        for (const std::string& key : keys) {
            SCOPED_TRACE(key + (english ? ".en" : ".cn"));
            WatchMarkers markers(mLevel);
            const char* word = key.c_str();
            markers.watch(watcher, [word] {
                return WatchMarkers::Cue{WatchMarkers::Doing::kWatching, false, word};
            });
            markers.update(world, true);
            const engine::Node* label = markers.wordLabelOf(0);
            ASSERT_NE(label, nullptr);
            ASSERT_FALSE(markers.wordOf(0).empty());
            const float room = markers.signRect(0).size.width;
            EXPECT_LE(label->getContentSize().width * label->getScale(), room - 8.0f + 0.5f);
            // 13 CSS px at 844 x 390 is 16 points; a little less for the longest word.
            EXPECT_GE(label->getScale(), 0.8f);
        }
    }
    GameData::IsEnglish = true;
}

} // namespace
