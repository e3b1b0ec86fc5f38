/*
 * Checks where a chick and its button are placed and when the button shows. The fixture adds the
 * chick to the world and the menu and steps one frame, so its walk is running before a test looks.
 * The tests then play the heroine's coming and going with beTouched and noTouched.
 */
#include <memory>

#include "actors/Chick.h"
#include "engine/core/MenuItem.h"
#include "tests/actors/ActorsFixture.h"

namespace {

class ChickTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        chick = Chick::create(actions, 3);
        ASSERT_NE(chick, nullptr);
        chick->addToDisplay(world, menu);
        driver.step();
    }

    void TearDown() override {
        chick.reset();
        ActorsTest::TearDown();
    }

    bool buttonShown() const { return chick->getButton()->isVisible(); }

    std::unique_ptr<Chick> chick;
};

TEST_F(ChickTest, PacesInTheWorldWithItsButtonInTheMenu) {
    EXPECT_EQ(chick->getSkin()->getParent(), world);
    EXPECT_EQ(chick->getParent(), world);
    EXPECT_EQ(chick->getButton()->getParent(), menu);
    EXPECT_EQ(chick->getSkin()->getPosition(), engine::Vec2(400.0f, 150.0f));
    EXPECT_TRUE(plays(chick->getSkin(), "chick.walk"));
    EXPECT_FALSE(buttonShown());
}

TEST_F(ChickTest, AfterATapTheButtonReturnsOnlyOnceTheHeroineHasLeft) {
    chick->beTouched();
    EXPECT_TRUE(buttonShown());

    // Runs the button's action directly, with no touch sent through the driver.
    chick->getButton()->activate();
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(heard("chickMove").count, 1);
    EXPECT_FALSE(heard("chickMove").hasData);
    EXPECT_EQ(chick->getSkin()->getLocalZOrder(), 1);

    // Still standing there: the shown flag keeps the button away.
    chick->beTouched();
    EXPECT_FALSE(buttonShown());
    EXPECT_TRUE(chick->getIsButtonShown());

    // Her leaving clears the flag, and that is what lets the next beTouched show the button again.
    chick->noTouched();
    EXPECT_FALSE(chick->getIsButtonShown());
    chick->beTouched();
    EXPECT_TRUE(buttonShown());
}

} // namespace
