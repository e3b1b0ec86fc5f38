/*
 * Checks for a list of characters that the sprite their actions run on uses the level's action
 * manager. One test body serves them all: each CharacterCase carries a maker that creates the
 * character, stores it in the caller's untyped owner and returns the sprite to inspect.
 */
#include <functional>
#include <memory>

#include "actors/Cat.h"
#include "actors/CatEx.h"
#include "actors/Chick.h"
#include "actors/Mother.h"
#include "actors/MotherIV.h"
#include "actors/Mouse.h"
#include "actors/RedSister.h"
#include "actors/ThirdSister.h"
#include "actors/YellowSister.h"
#include "tests/actors/ActorsFixture.h"

namespace {

// Makes a character, keeps it in `owner` and hands back the sprite its
// actions run on.
using Maker = std::function<engine::Sprite*(engine::ActionManager*, std::shared_ptr<void>& owner)>;

// The arguments are captured by value, as the maker is stored in the case list and called later,
// when the test runs.
template <class T, class... Args> Maker role(Args... args) {
    return [=](engine::ActionManager* am, std::shared_ptr<void>& owner) -> engine::Sprite* {
        // Held as shared_ptr<T> first, so the deleter for T goes along into the shared_ptr<void>
        // and the right destructor runs.
        std::shared_ptr<T> made = T::create(am, args...);
        owner = made;
        return made ? made->getSkin() : nullptr;
    };
}

struct CharacterCase {
    const char* name;
    Maker make;
};

class CharactersTest : public ActorsTest, public ::testing::WithParamInterface<CharacterCase> {};

// Every character follows the game speed through the level's actions.
TEST_P(CharactersTest, RunsOnTheLevelsActionManager) {
    std::shared_ptr<void> owner;
    engine::Sprite* sprite = GetParam().make(actions, owner);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getActionManager(), actions);
    owner.reset();
}

// The closing lambda turns the case name into part of the test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    All, CharactersTest,
    ::testing::Values(CharacterCase{"Cat",
                                    [](engine::ActionManager* am,
                                       std::shared_ptr<void>& owner) -> engine::Sprite* {
                                        // Written out because role() asks for getSkin(), while the
                                        // cat is reached through getSprite().
                                        std::shared_ptr<Cat> cat = Cat::create(am);
                                        owner = cat;
                                        return cat ? cat->getSprite() : nullptr;
                                    }},
                      CharacterCase{"CatEx", role<CatEx>()}, CharacterCase{"Chick", role<Chick>(0)},
                      CharacterCase{"Mother", role<Mother>()}, CharacterCase{"MotherIV", role<MotherIV>()},
                      CharacterCase{"Mouse", role<Mouse>()}, CharacterCase{"RedSister", role<RedSister>()},
                      CharacterCase{"ThirdSister", role<ThirdSister>(1)},
                      CharacterCase{"YellowSister", role<YellowSister>()}),
    [](const ::testing::TestParamInfo<CharacterCase>& info) { return std::string(info.param.name); });

} // namespace
