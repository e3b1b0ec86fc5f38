/*
 * Checks the small buttons at the top of level one by the area that takes a press, which is larger
 * than the picture drawn. One test compares the touch areas with a finger's size, the window's top
 * edge and one another. The other taps in the strip between a picture's lower edge and its touch
 * area's lower edge, then looks for the button's code at the host and for a heroine who has not
 * moved off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "adventure/GameUI.h"
#include "bridge/StatusCodes.h"
#include "engine/core/MenuItem.h"
#include "tests/levels/LevelOneFixture.h"

namespace {

// A finger on a phone is about 44 CSS px; at 844x390 that is 54 design points.
constexpr float kFinger = 54.0f;

struct TopButton {
    const char* name;
    int code;
};
constexpr TopButton kTopButtons[] = {
    {"fold1", status::kSpeedTwo},
    {"guideBtn", status::kHudGuide},
    {"pause.btn", status::kHudPause},
};

class TopButtonsTest : public testsupport::LevelOneTest {
protected:
    // Gives null when the node is missing or is no menu item. The check here only records a
    // failure, since ASSERT_NE cannot be used in a function that returns a value, so callers
    // assert again before using the pointer.
    engine::MenuItem* button(const char* name) {
        auto* item = dynamic_cast<engine::MenuItem*>(mDriver.findNodeByName(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    static engine::Rect touchRect(const engine::MenuItem* item) {
        return GameUI::screenRect(item->getParent(), item->rect());
    }
};

TEST_F(TopButtonsTest, EachTakesAWholeFingerAndNoneReachesIntoAnother) {
    std::vector<engine::Rect> rects;
    for (const TopButton& b : kTopButtons) {
        SCOPED_TRACE(b.name);
        const engine::MenuItem* item = button(b.name);
        ASSERT_NE(item, nullptr);
        const engine::Rect touch = touchRect(item);
        EXPECT_GE(touch.size.width, kFinger);
        EXPECT_GE(touch.size.height, kFinger);
        // Still over the picture, and still on the screen.
        const engine::Rect drawn = GameUI::screenRect(item);
        EXPECT_TRUE(touch.containsPoint(engine::Vec2(drawn.getMidX(), drawn.getMidY())));
        EXPECT_LE(touch.getMaxY(), engine::Director::getInstance()->getWinSize().height);
        // Pushed in table order, so an index into rects also names the button in kTopButtons
        // below.
        rects.push_back(touch);
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            // Overlap is the smaller far edge minus the larger near edge: spans 100 to 154 and 160
            // to 214 give 154 - 160 = -6, a gap. Areas that merely share an edge give 0 and pass.
            const float across = std::min(rects[i].getMaxX(), rects[j].getMaxX()) -
                                 std::max(rects[i].getMinX(), rects[j].getMinX());
            const float down = std::min(rects[i].getMaxY(), rects[j].getMaxY()) -
                               std::max(rects[i].getMinY(), rects[j].getMinY());
            EXPECT_FALSE(across > 0.0f && down > 0.0f)
                << kTopButtons[i].name << " and " << kTopButtons[j].name;
        }
    }
}

// A finger landing just below a small picture still presses it and leaves
// her standing.
TEST_F(TopButtonsTest, ATapBelowThePictureWithinTheFingerPressesTheButton) {
    for (const TopButton& b : kTopButtons) {
        SCOPED_TRACE(b.name);
        // A fresh level for each button keeps one press from affecting the next, and the item has
        // to be looked up after it.
        restart();
        const engine::MenuItem* item = button(b.name);
        ASSERT_NE(item, nullptr);
        const engine::Rect drawn = GameUI::screenRect(item);
        const engine::Rect touch = touchRect(item);
        ASSERT_LT(touch.getMinY(), drawn.getMinY());
        // Halfway down the strip below the picture: with edges at 400 and 420 the tap lands at
        // 410. The assertion above guarantees that the strip exists.
        const engine::Vec2 at(drawn.getMidX(), (touch.getMinY() + drawn.getMinY()) * 0.5f);
        mHost.clear();
        mDriver.tap(at);
        EXPECT_TRUE(mHost.saw(b.code));
        mDriver.step(2);
        EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);
    }
}

} // namespace
