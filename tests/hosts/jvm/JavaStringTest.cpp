/*
 * Feeds UTF-16 units to utf8FromUtf16 and compares the bytes with standard UTF-8, where each half
 * without its partner must become U+FFFD, the bytes ef bf bd.
 */
#include "hosts/jvm/JavaString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* what;
    std::u16string units;
    std::string utf8;
};

// The VM's modified UTF-8 differs exactly on these: characters beyond the
// first plane, NUL, and lone halves of a pair.
TEST(JavaStringTest, Utf16BecomesStandardUtf8) {
    // The pair D83D DE00 gives the four bytes of U+1F600, while the same units swapped give two
    // replacements, six bytes. The NUL row passes its length, 3, since a plain literal would end
    // at "a".
    const Case cases[] = {
        {"ascii", u"velorine", "velorine"},
        {"empty", u"", ""},
        {"two bytes", u"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
        {"three bytes", u"\u20ac", "\xe2\x82\xac"},
        {"a pair", u"saves-\U0001F600", "saves-\xf0\x9f\x98\x80"},
        {"nul", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"high half alone", std::u16string{u'x', char16_t(0xD83D), u'y'}, "x\xef\xbf\xbdy"},
        {"low half alone", std::u16string{char16_t(0xDE00)}, "\xef\xbf\xbd"},
        {"high half last", std::u16string{u'x', char16_t(0xD83D)}, "x\xef\xbf\xbd"},
        {"halves swapped", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(velorine::jvm::utf8FromUtf16(c.units.data(), c.units.size()), c.utf8) << c.what;
    }
}

} // namespace
