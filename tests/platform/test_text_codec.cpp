/*
 * Checks the conversions between Windows-1252 bytes and UTF-8, the blanking of control characters
 * in text, and the scaling between twips and pixels. The text cases pass strings in and compare
 * what comes back. The twips case sets a DPI that stays in force between calls, so each
 * expectation there depends on the SetLogicalDpi before it.
 */
#include <gtest/gtest.h>

#include "platform/text.h"
#include "platform/text_codec.h"
#include "platform/twips.h"

namespace {

TEST(Cp1252, EveryByteReadsBackAsItWas) {
    // Includes the five bytes the code page leaves unassigned, such as 0x81; they must survive the
    // round trip too.
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MapsTheCodePageCharacters) {
    EXPECT_EQ(Cp1252ToUtf8("\x80 \xE9\x96"), "\u20AC \u00E9\u2013");
    // The expected literal is split because a hex escape would otherwise take the following 5 as
    // another digit.
    EXPECT_EQ(Utf8ToCp1252("\u20AC5 caf\u00E9 \u2013 \u00B5g"),
              "\x80"
              "5 caf\xE9 \x96 \xB5g");
}

TEST(Cp1252, WritesWhatItCannotHoldAsAQuestionMark) {
    EXPECT_EQ(Utf8ToCp1252("\u03A9 \u4E2D"), "? ?");
    EXPECT_EQ(Utf8ToCp1252("a\xC3"
                           "b"),
              "a?b");                                  // cut-off sequence
    // Each rejected byte gives its own mark, while the well-formed four-byte sequence below gives
    // one.
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");         // overlong form
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x90\x84"), "?");  // outside the code page
}

TEST(Names, ControlCharactersAreFoundAndBlankedLettersOfEveryLanguageAreNot) {
    const std::string broken = "Corn silage\t20\r\nGARBAGE\x7F";
    EXPECT_TRUE(HasControlCharacters(broken));
    EXPECT_EQ(ControlCharactersAsBlanks(broken), "Corn silage 20  GARBAGE ");
    // The explicit length keeps the zero byte, which would otherwise end the string.
    EXPECT_TRUE(HasControlCharacters(std::string("a\0b", 3)));
    const std::string fine = "Ma\u00EFs \u2013 silage 20%";
    EXPECT_FALSE(HasControlCharacters(fine));
    EXPECT_EQ(ControlCharactersAsBlanks(fine), fine);
}

TEST(Twips, FifteenToThePixelAtTheUsualDpi) {
    twips::SetLogicalDpi(96);
    EXPECT_EQ(twips::ToPixels(1440), 96);
    EXPECT_EQ(twips::FromPixels(1), 15);
    // 22 / 15 is about 1.47, so it goes down to 1.
    EXPECT_EQ(twips::ToPixels(22), 1);  // rounded
    twips::SetLogicalDpi(120);
    EXPECT_EQ(twips::FromPixels(1), 12);
    EXPECT_EQ(twips::ToPixels(1440), 120);
    twips::SetLogicalDpi(0);  // not known: the usual
    EXPECT_DOUBLE_EQ(twips::TwipsPerPixel(), 15.0);
}

}  // namespace
