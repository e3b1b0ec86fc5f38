/*
 * Checks how the static layout factory turns keys of a fixture table into points, values, sprites,
 * labels, menu items, animations and sound effects. The fixture loads factory.ini straight into
 * AgentCreater::mLayout, fixes the reference size at 800 by 480 and resets the diagnostic counts,
 * because all of these are static and outlive a test. Each test then calls the factory and
 * compares the result, along with what was logged, counted or sent to the audio recorder. The last
 * test instead puts the statics back to an unloaded state and goes through initialize itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/testing/HeadlessDriver.h"
#include "layout/AgentCreater.h"
#include "state/GameData.h"

namespace {

using engine::Diagnostics;
using engine::Size;
using engine::Vec2;

class AgentCreaterTest : public testing::Test {
protected:
    void SetUp() override {
        auto* files = engine::FileUtils::getInstance();
        files->setAssetRoot(VELORINE_LAYOUT_FIXTURES);
        auto* renderer = engine::Director::getInstance()->getNullRenderer();
        for (const auto& [file, w, h] : std::vector<std::tuple<std::string, int, int>>{
                 {"pic.png", 64, 32}, {"pic_sel.png", 64, 32}, {"sheet.png", 128, 64}}) {
            // Each picture's size is registered under its short name and its resolved path, so a
            // lookup by either finds it.
            renderer->registerTexture(file, w, h);
            renderer->registerTexture(files->fullPathForFilename(file), w, h);
        }
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");

        // A fresh parser is needed because init adds to a table without clearing it; keys and
        // rewritten aliases of an earlier test would otherwise stay.
        AgentCreater::mLayout = mine::ConfigParser();
        // A failure here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(AgentCreater::mLayout.init("factory.ini"));
        // Relative positions are multiplied by these two numbers, so the expected coordinates in
        // the tests depend on them.
        AgentCreater::mSizeX = 800.0f;
        AgentCreater::mSizeY = 480.0f;
        GameData::HaveSound = true;
        // Installed after the table is loaded, so mLog holds only lines written from here on.
        engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
        Diagnostics::setStrict(true);
        // Comes last, so that nothing counted during the set-up reaches the totals the tests
        // compare.
        Diagnostics::clear();
    }

    void TearDown() override {
        // The sink captures this fixture and writes to mLog, so it must be gone before the fixture
        // is destroyed.
        engine::setLogSink(nullptr);
        Diagnostics::clear();
        Diagnostics::setStrict(false);
    }

    bool logged(const std::string& text) const {
        for (const auto& line : mLog) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // As a member it is built before SetUp asks for the director's renderer, and it lives until
    // after TearDown.
    engine::testing::HeadlessDriver mDriver;
    std::vector<std::string> mLog;
};

struct Placement {
    std::string key;
    Vec2 position;
    bool visible;
    float scale;
    Vec2 anchor;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its key; without
// it the parameter would be printed as raw bytes.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.key;
}

// Joins the fixture with a parameter, so the placement cases run on the same table and sizes as
// the plain tests.
class Placements : public AgentCreaterTest, public testing::WithParamInterface<Placement> {};

TEST_P(Placements, SpriteIsPlacedByItsKey) {
    const Placement& p = GetParam();
    engine::Sprite* sprite = AgentCreater::getSprite(p.key);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getName(), p.key);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), p.position.x);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), p.position.y);
    EXPECT_EQ(sprite->isVisible(), p.visible);
    EXPECT_FLOAT_EQ(sprite->getScale(), p.scale);
    EXPECT_EQ(sprite->getAnchorPoint(), p.anchor);
    // Placement suffixes have defaults: none of them counts as missing.
    EXPECT_EQ(Diagnostics::count(), 0) << Diagnostics::report();
}

// A fraction is scaled by the reference size and a larger number is taken as it stands. "mid"
// holds 0.5 and 1, giving 0.5 * 800 = 400 and 1 * 480 = 480, while "far" keeps 1.5 and 2. In "neg"
// the y value of -0.5 is relative and gives -240.
INSTANTIATE_TEST_SUITE_P(AgentCreater, Placements,
                         testing::Values(Placement{"mid", {400, 480}, true, 1, {0.5f, 0.5f}},
                                         Placement{"far", {1.5f, 2}, true, 1, {0.5f, 0.5f}},
                                         // -1 is not relative for nodes (it is for getLayoutPoint).
                                         Placement{"neg", {-1, -240}, true, 1, {0.5f, 0.5f}},
                                         Placement{"hidden", {0, 0}, false, 1, {0.5f, 0.5f}},
                                         Placement{"big", {0, 0}, true, 2, {0, 1}},
                                         Placement{"aliased", {400, 0}, true, 1, {0.5f, 0.5f}},
                                         Placement{"plain", {0, 0}, true, 1, {0.5f, 0.5f}}));

// The node starts with a scale and a visibility that differ from the defaults, so a factory that
// wrote 1 or true would be noticed.
TEST_F(AgentCreaterTest, NodeBaseLeavesUnitScaleAndVisibilityAlone) {
    auto* node = engine::Node::create();
    node->setScale(3.0f);
    node->setVisible(false);
    AgentCreater::setNodeBase("one", node);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
    EXPECT_FALSE(node->isVisible()) << "the factory never shows a node";

    // An explicit size takes the place of 800 by 480: 0.5 * 100 = 50 and 1 * 50 = 50.
    AgentCreater::setNodeBase("mid", node, Size(100, 50));
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
    // A null node must be accepted; the check is simply that the call returns.
    AgentCreater::setNodeBase("mid", nullptr);
}

TEST_F(AgentCreaterTest, LayoutPointCountsMinusOneAsRelative) {
    // Here -1 * 800 gives -800, where a sprite placed by the same key gets x = -1. The two ways of
    // reading a position are therefore not interchangeable for this value.
    EXPECT_EQ(AgentCreater::getLayoutPoint("neg"), Vec2(-800, -240));
    EXPECT_EQ(AgentCreater::getLayoutPoint("mid"), Vec2(400, 480));
    EXPECT_EQ(AgentCreater::getLayoutPoint("far"), Vec2(1.5f, 2));
    EXPECT_EQ(Diagnostics::count(), 0);
}

TEST_F(AgentCreaterTest, ValueLookups) {
    EXPECT_FLOAT_EQ(AgentCreater::getLayoutValue("speed"), 2.5f);
    // Depends on the line above: a text lookup does not follow aliases, so "2.5" can be read here
    // only because the float lookup has already rewritten the entry. Swapped, the two lines would
    // give the alias name instead.
    EXPECT_EQ(AgentCreater::getLayoutString("speed"), "2.5") << "the alias was compressed";
    EXPECT_EQ(AgentCreater::getLayoutString("word"), "some text");
    EXPECT_TRUE(AgentCreater::getLayoutBool("flag"));
    EXPECT_EQ(AgentCreater::getLayoutSize("box"), Size(64, 32));
    EXPECT_EQ(AgentCreater::getLayoutRect("strip"), engine::Rect(10, 20, 30, 40));
    EXPECT_EQ(AgentCreater::getLayoutRect("edges"), engine::Rect(5, 6, 20, 10));
    EXPECT_EQ(AgentCreater::getLayoutColor3B("tint"), engine::Color3B(255, 0, 12));
    EXPECT_EQ(Diagnostics::count(), 0) << Diagnostics::report();
}

TEST_F(AgentCreaterTest, MissingLookupsGiveDefaultsAndAreCounted) {
    EXPECT_EQ(AgentCreater::getLayoutPoint("nothing"), Vec2(0, 0));
    EXPECT_EQ(AgentCreater::getLayoutSize("nothing"), Size(0, 0));
    EXPECT_EQ(AgentCreater::getLayoutRect("nothing"), engine::Rect(0, 0, 0, 0));
    EXPECT_EQ(AgentCreater::getLayoutValue("nothing"), 0.0f);
    EXPECT_EQ(AgentCreater::getLayoutString("nothing"), "");
    // The five are the point, size, rectangle, value and string lookups above. The bool and colour
    // lookups come after this check, so the total says nothing about them.
    EXPECT_EQ(Diagnostics::count("lookup"), 5) << Diagnostics::report();
    EXPECT_FALSE(AgentCreater::getLayoutBool("nothing"));
    EXPECT_EQ(AgentCreater::getLayoutColor3B("nothing"), engine::Color3B(0, 0, 0));
}

TEST_F(AgentCreaterTest, SpritesFromPicturesFramesAndRectangles) {
    engine::Sprite* first = AgentCreater::getSprite("mid");
    engine::Sprite* second = AgentCreater::getSprite("far");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getTexture(), second->getTexture()) << "the cached picture is reused";

    engine::Sprite* framed = AgentCreater::getSpriteByPlist("frameBtn");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getName(), "frameBtn");
    EXPECT_EQ(framed->getPosition(), Vec2(100, 240));

    engine::Sprite* strip = AgentCreater::getSpriteByRect("strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getName(), "strip");
    EXPECT_EQ(strip->getContentSize(), Size(30, 40));
    // The x and y of the layout rectangle (10, 20, 30, 40) return as the node's position, and its
    // width and height as the content size. Both numbers are above 1, so they are not scaled.
    EXPECT_EQ(strip->getPosition(), Vec2(10, 20));

    // A rectangle with no width or no height yields no sprite, so callers must check for null even
    // when the picture exists.
    EXPECT_EQ(AgentCreater::getSpriteByRect("pic.png", engine::Rect(0, 0, 0, 10)), nullptr);
    EXPECT_EQ(AgentCreater::getSpriteByRect("pic.png", engine::Rect(0, 0, 10, 0)), nullptr);
    EXPECT_NE(AgentCreater::getSpriteByRect("pic.png", engine::Rect(0, 0, 10, 10)), nullptr);
}

TEST_F(AgentCreaterTest, NodeMakersReturnNoneForMissingData) {
    EXPECT_EQ(AgentCreater::getSprite("unknownKey"), nullptr);
    EXPECT_EQ(AgentCreater::getSprite("nopicture"), nullptr);
    EXPECT_EQ(AgentCreater::getSpriteByPlist("badFrame"), nullptr);
    EXPECT_TRUE(logged("Failed to load sprite : badFrame"));
    EXPECT_EQ(AgentCreater::getSpriteByPlist("unknownKey"), nullptr);
    EXPECT_EQ(AgentCreater::getMenuItemImage("unknownKey"), nullptr);
    EXPECT_TRUE(logged("Failed to load menu item image : unknownKey"));
    EXPECT_EQ(AgentCreater::getMenuItemImageByPlist("badFrame"), nullptr);
    EXPECT_TRUE(logged("Failed to load menu item image : badFrame"));
    EXPECT_EQ(AgentCreater::getAnimationByPlist("unknownKey"), nullptr);
    EXPECT_EQ(AgentCreater::getAnimationByPlist("noSheet"), nullptr);

    // Each of the eight calls above returns null and adds one "node" entry. The "key" total is
    // lower because some of them fail on the data behind a known key, such as a frame that cannot
    // be found.
    EXPECT_EQ(Diagnostics::count("node"), 8) << Diagnostics::report();
    EXPECT_EQ(Diagnostics::count("key"), 5) << Diagnostics::report();
}

// Labels differ from the other makers: a missing entry still yields a usable node, with the text
// "NA", size 12 and white colour, so callers get no null to signal the gap.
TEST_F(AgentCreaterTest, MissingLabelReadsNA) {
    engine::Label* label = AgentCreater::getLabel("nolabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getName(), "nolabel");
    EXPECT_EQ(label->getString(), "NA");
    EXPECT_EQ(label->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(label->getFontSize(), 12.0f);
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getDimensions(), Size(0, 0));
    // The whole label counts as one missing key, although text, size, colour and position all fall
    // back.
    EXPECT_EQ(Diagnostics::count("key"), 1);
}

TEST_F(AgentCreaterTest, LabelTakesItsProperties) {
    engine::Label* label = AgentCreater::getLabel("title");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello World");
    EXPECT_FLOAT_EQ(label->getFontSize(), 20.0f);
    // Components are shorts cut to a byte: 300 becomes 44.
    EXPECT_EQ(label->getColor(), engine::Color3B(10, 44, 30));
    EXPECT_EQ(label->getDimensions(), Size(200, 50));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);
    EXPECT_EQ(label->getPosition(), Vec2(400, 100));
    EXPECT_EQ(Diagnostics::count(), 0) << Diagnostics::report();
}

TEST_F(AgentCreaterTest, MenuItems) {
    engine::MenuItemImage* play = AgentCreater::getMenuItemImage("play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getName(), "play");
    EXPECT_EQ(play->getPosition(), Vec2(400, 240));
    // The item is placed within the given size instead of the screen: 0.5 * 100 = 50 and 0.5 * 60
    // = 30.
    engine::MenuItemImage* small = AgentCreater::getMenuItemImage("play", Size(100, 60));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getPosition(), Vec2(50, 30));

    engine::MenuItemImage* framed = AgentCreater::getMenuItemImageByPlist("frameBtn");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getName(), "frameBtn");
    EXPECT_EQ(framed->getPosition(), Vec2(100, 240));
    EXPECT_NE(framed->getDisabledImage(), nullptr);
    EXPECT_NE(AgentCreater::getMenuItemImageByPlist("frameOnly"), nullptr);
    EXPECT_EQ(Diagnostics::count(), 0) << Diagnostics::report();
}

TEST_F(AgentCreaterTest, AnimationSkipsMissingFramesAndIsShared) {
    engine::Animation* walk = AgentCreater::getAnimationByPlist("cat");
    ASSERT_NE(walk, nullptr);
    // A frame that cannot be found is left out and the others move up; it costs one log line and
    // one "frame" entry, not the whole animation.
    EXPECT_EQ(walk->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(walk->getLoops(), 1u);
    EXPECT_TRUE(logged("cat.walk_2.png"));
    EXPECT_EQ(Diagnostics::count("frame"), 1) << Diagnostics::report();

    // Same value, same animation; its own sheet and count are never read.
    EXPECT_EQ(AgentCreater::getAnimationByPlist("kitty"), walk);
    // An unchanged count shows the shared animation was not built again, since a rebuild would
    // have met the missing frame a second time.
    EXPECT_EQ(Diagnostics::count("frame"), 1);

    engine::Animation* ghost = AgentCreater::getAnimationByPlist("ghost");
    ASSERT_NE(ghost, nullptr);
    // An animation can exist with no frames at all, so a non-null result does not promise that
    // there is something to show. A null is returned for the entries "unknownKey" and "noSheet"
    // tested above.
    EXPECT_TRUE(ghost->getFrames().empty());
    EXPECT_FLOAT_EQ(ghost->getDelayPerUnit(), 0.3f);
}

TEST_F(AgentCreaterTest, EffectsFollowTheSoundSwitch) {
    auto* recorder = engine::AudioEngine::getInstance()->getRecorder();
    ASSERT_NE(recorder, nullptr);
    // Drops whatever was recorded earlier, because the checks below address calls by index.
    recorder->clearCalls();

    const unsigned id = AgentCreater::playEffect("click", true);
    // Zero is the id for "nothing was played", as the unknown and the muted effects below show.
    EXPECT_NE(id, 0u);
    AgentCreater::stopEffect(id);
    ASSERT_EQ(recorder->getCalls().size(), 2u);
    // Refers into the recorder's list, so it must not be read after the next clearCalls.
    const engine::AudioCall& play = recorder->getCalls()[0];
    EXPECT_EQ(play.op, "playEffect");
    EXPECT_EQ(play.file, "sound/click.wav");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.pitch, 1.0f);
    EXPECT_FLOAT_EQ(play.pan, 0.0f);
    EXPECT_FLOAT_EQ(play.gain, 1.0f);
    EXPECT_EQ(recorder->getCalls()[1].op, "stopEffect");
    EXPECT_EQ(recorder->getCalls()[1].id, id);

    recorder->clearCalls();
    EXPECT_EQ(AgentCreater::playEffect("unknownSound"), 0u);
    EXPECT_EQ(Diagnostics::count("key"), 1);

    GameData::HaveSound = false;
    EXPECT_EQ(AgentCreater::playEffect("click"), 0u);
    // With the sound off, neither a zero id nor one that was really handed out reaches the audio
    // engine.
    AgentCreater::stopEffect(0);
    AgentCreater::stopEffect(id);
    EXPECT_TRUE(recorder->getCalls().empty());
    // The switch is static and this fixture's TearDown does not restore it, so it is put back by
    // hand for whatever runs next.
    GameData::HaveSound = true;
}

TEST_F(AgentCreaterTest, InitializeRunsOnceAndLogsTheOutcome) {
    // SetUp filled the table directly, without initialize, so the table, the flag and both sizes
    // are reset here to look like a first call.
    AgentCreater::mLayout = mine::ConfigParser();
    AgentCreater::mIsLoaded = false;
    AgentCreater::mSizeX = 0.0f;
    AgentCreater::mSizeY = 0.0f;
    AgentCreater::initialize();
    EXPECT_TRUE(logged("Failed to initialize layout data!"));
    // The flag records that a load was tried, not that it worked, and the sizes are filled in even
    // though the load failed.
    EXPECT_TRUE(AgentCreater::mIsLoaded);
    EXPECT_FLOAT_EQ(AgentCreater::mSizeX, 800.0f);
    EXPECT_FLOAT_EQ(AgentCreater::mSizeY, 480.0f);
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), Size(800, 480));

    // A failed load is not retried.
    engine::FileUtils::getInstance()->setAssetRoot(std::string(VELORINE_LAYOUT_FIXTURES) + "/init");
    // The asset root now names a folder where loading works, as the last step shows. A second
    // attempt would therefore leave a log line and fill the table; an empty log and a size of 0
    // prove that none was made.
    mLog.clear();
    AgentCreater::initialize();
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(AgentCreater::mLayout.getSize(), 0);

    // Clearing the flag by hand is what lets initialize load again.
    AgentCreater::mIsLoaded = false;
    AgentCreater::initialize();
    EXPECT_TRUE(logged("success to load layout data [2]"));
}

} // namespace
