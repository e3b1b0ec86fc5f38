/*
 * Presses a hiding place twice in each of levels three, four and six and checks the picture on its
 * button before, between and after the presses. The parameter supplies both the level to start and
 * the item to press. Frames are stepped after each press, since the new picture is looked for only
 * once the move has had time to run.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "adventure/GameScene.h"
#include "adventure/Item.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "state/GameData.h"
#include "tests/levels/LevelTestSupport.h"

namespace {

struct HidingPlace {
    int level;
    const char* layer;
    void (*reset)();
    int type;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter in messages, so a
// failure reads like "level 3 item 15".
void PrintTo(const HidingPlace& p, std::ostream* os) {
    *os << "level " << p.level << " item " << p.type;
}

class HidingPlacesTest : public levelstest::LevelTest<GameScene>,
                         public ::testing::WithParamInterface<HidingPlace> {
protected:
    void SetUp() override { start(GetParam().level, GetParam().layer, GetParam().reset); }

    // Compares frame pointers, so the button must hold the very frame the cache has under that
    // name. The null check on the button's frame matters: without it, a button with no frame would
    // match a name the cache can't find.
    bool buttonShows(const Item* item, const char* frame) const {
        const auto* image = dynamic_cast<const engine::Sprite*>(item->getButton()->getNormalImage());
        return image != nullptr && image->getSpriteFrame() != nullptr &&
               image->getSpriteFrame() ==
                   engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }
};

// Every place she ducks into shows the bush, going in and coming out, and
// never a door's mark: a door's mark there promises another room.
TEST_P(HidingPlacesTest, ShowTheBushGoingInAndComingOut) {
    Item* place = mLevel->getItem(GetParam().type);
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(buttonShows(place, "hide.png"));
    place->callBack();
    mDriver.step(40);
    EXPECT_TRUE(buttonShows(place, "unhide.png"));
    place->callBack();
    mDriver.step(40);
    EXPECT_TRUE(buttonShows(place, "hide.png"));
}

INSTANTIATE_TEST_SUITE_P(Levels, HidingPlacesTest,
                         ::testing::Values(HidingPlace{3, "LevelThree", GameData::resetLevelThree, 15},
                                           HidingPlace{4, "LevelFour", GameData::resetLevelFour, 24},
                                           HidingPlace{6, "LevelSix", GameData::resetLevelSix, 35}));

} // namespace
