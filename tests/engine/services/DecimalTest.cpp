/*
 * Checks engine::parseDecimal and engine::formatFixed, which turn text into doubles and doubles
 * into text. A table pairs each input with the characters consumed and the value, then separate
 * cases shorten the range and push exponents beyond what a double holds. The tests share no state
 * and run in any order.
 */
#include "engine/services/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Case {
    const char* text;
    std::size_t read; // characters taken; 0: no number
    double value;
};

// An incomplete exponent is given back, so "7e+" consumes 1 character, and "0x10" stops after its
// leading zero.
TEST(DecimalTest, ReadsDecimalFormsOnly) {
    const Case cases[] = {
        {"12", 2, 12},          {"-3.25", 5, -3.25}, {".5", 2, 0.5}, {"5.", 2, 5},   {"2e3", 3, 2000},
        {"-1.5E-2", 7, -0.015}, {"7e", 1, 7},        {"7e+", 1, 7},  {"0x10", 1, 0}, {"1.2.3", 3, 1.2},
        {"4px", 1, 4},          {"", 0, 0},          {"-", 0, 0},    {".", 0, 0},    {"+1", 0, 0},
        {"inf", 0, 0},          {"nan", 0, 0},       {"-.e1", 0, 0},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // No table entry equals -99, so finding it afterwards proves that a failed parse left the
        // output untouched.
        double value = -99;
        const char* end = engine::parseDecimal(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(static_cast<std::size_t>(end - text.data()), c.read) << c.text;
        if (c.read > 0) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        } else {
            EXPECT_EQ(value, -99) << c.text;
        }
    }
}

TEST(DecimalTest, FormatsWithAPoint) {
    EXPECT_EQ(engine::formatFixed(2.5), "2.500000");
    // Rounding to six places leaves only zeros, yet the sign stays.
    EXPECT_EQ(engine::formatFixed(-0.0000004), "-0.000000");
    EXPECT_EQ(engine::formatFixed(1234.5678, 2), "1234.57");
}

TEST(DecimalTest, StopsAtTheEndGivenAndSaturatesOutOfRange) {
    std::string text = "123456";
    double value = 0;
    EXPECT_EQ(engine::parseDecimal(text.data(), text.data() + 3, value), text.data() + 3);
    EXPECT_EQ(value, 123);
    text = "1e999";
    engine::parseDecimal(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(std::isinf(value));
    // Negative zero would pass too, since it compares equal to 0.
    text = "-0.00012e-999";
    engine::parseDecimal(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(value, 0);
    // An exponent longer than any long: its sign alone decides.
    text = "1e3" + std::string(40, '6');
    engine::parseDecimal(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(std::isinf(value));
    text = "1e-3" + std::string(40, '6');
    engine::parseDecimal(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(value, 0);
    // The exponent alone fits a double, but the digits raise the value to -1.23e309, past the
    // limit near 1.8e308.
    text = "-123e307";
    engine::parseDecimal(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(std::isinf(value) && value < 0);
}

} // namespace
