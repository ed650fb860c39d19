#include <gtest/gtest.h>

#include "util/Encoding.h"

using namespace norvan::util;

TEST(Encoding, Cp1252CharactersOfGermanTextsConvert) {
    struct Case {
        std::string cp1252;
        std::string utf8;
    };
    for (const auto& c : {Case{"M\xFCller", "Müller"},
                          Case{"Stra\xDF"
                               "e \x80 \x96 \x84x\x93",
                               "Straße € – „x“"},
                          Case{"\xC4\xD6\xDC\xE4\xF6\xFC", "ÄÖÜäöü"}, Case{"plain", "plain"}}) {
        EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(Encoding, EveryCp1252ByteRoundTripsIncludingTheUndefinedOnes) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string utf8 = cp1252ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    EXPECT_EQ(utf8ToCp1252(utf8), all);
    EXPECT_EQ(cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
}

TEST(Encoding, UnconvertibleTextFailsClearly) {
    EXPECT_THROW(utf8ToCp1252("Kő"), EncodingError);      // not in Windows-1252
    EXPECT_THROW(utf8ToCp1252("\u0080"), EncodingError);  // 0x80 is the euro sign there
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xFF", "a\x80"}) {
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
        EXPECT_THROW(utf8ToCp1252(bad), EncodingError);
        EXPECT_THROW(utf8ToUtf16(bad), EncodingError);
    }
}

TEST(Encoding, Utf16RoundTripsSurrogatePairsAndRejectsUnpairedOnes) {
    const std::string text = "Grüße – € 😀";
    std::u16string units = utf8ToUtf16(text);
    EXPECT_EQ(units, u"Grüße – € 😀");
    EXPECT_EQ(utf16ToUtf8(units), text);
    const std::u16string lone = {u'a', char16_t(0xD83D), u'b'};
    EXPECT_THROW(utf16ToUtf8(lone), EncodingError);
    EXPECT_EQ(utf16ToUtf8(lone, true), "a\uFFFDb");
}
