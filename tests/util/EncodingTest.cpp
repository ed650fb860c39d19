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

TEST(Encoding, TextFilesAreReadByTheirMarkElseAsWindows1252) {
    const std::string utf16le("\xFF\xFEM\0\xFC\0\xAC\x20", 8);  // "Mü€" after the mark
    const std::string utf16be("\xFE\xFF\0M\0\xFC\x20\xAC", 8);
    struct Case {
        const char* what;
        std::string bytes;
        WithoutMark withoutMark;
        std::string text;
    };
    for (const auto& c : {
             Case{"Windows-1252", "M\xFC\x80", WithoutMark::Cp1252, "Mü€"},
             Case{"Windows-1252 that is no UTF-8", "M\xFC\x80", WithoutMark::Utf8OrCp1252, "Mü€"},
             Case{"UTF-8 without mark taken as such", "Mü€", WithoutMark::Utf8OrCp1252, "Mü€"},
             Case{"UTF-8 without mark in a Windows-1252 file", "\xC3\xBC", WithoutMark::Cp1252,
                  "Ã¼"},
             Case{"UTF-8 mark dropped", "\xEF\xBB\xBFMü€", WithoutMark::Cp1252, "Mü€"},
             Case{"UTF-16 LE mark dropped", utf16le, WithoutMark::Utf8OrCp1252, "Mü€"},
             Case{"UTF-16 BE mark dropped", utf16be, WithoutMark::Cp1252, "Mü€"},
             Case{"empty", "", WithoutMark::Utf8OrCp1252, ""},
         })
        EXPECT_EQ(decodeTextFile(c.bytes, c.withoutMark), c.text) << c.what;

    for (const std::string& bad : {
             std::string("\xEF\xBB\xBF\xFC"),  // not UTF-8 after its mark
             std::string("\xFF\xFEM\0x"),      // odd length
             std::string("\xFF\xFE\x3D\xD8"
                         "a\0",
                         6),               // lone surrogate
             std::string("M\0\xFC\0", 4),  // UTF-16 without its mark
         }) {
        EXPECT_THROW(decodeTextFile(bad, WithoutMark::Cp1252), EncodingError) << bad;
        EXPECT_THROW(decodeTextFile(bad, WithoutMark::Utf8OrCp1252), EncodingError) << bad;
    }
}

TEST(Encoding, BlanksAreEveryUnicodeSpaceAndTheByteOrderMark) {
    struct Case {
        std::string text;
        std::size_t length;
    };
    for (const auto& c :
         {Case{" x", 1}, Case{"\tx", 1}, Case{"\r\n", 1}, Case{"\u00A0x", 2}, Case{"\uFEFFx", 3},
          Case{"\u2003x", 3}, Case{"\u202Fx", 3}, Case{"\u3000x", 3}, Case{"\u200Bx", 3},
          Case{"x ", 0}, Case{"ü", 0}, Case{"\u2010", 0}, Case{"\xA0", 0}, Case{"", 0}})
        EXPECT_EQ(blankLength(c.text, 0), c.length) << c.text;
    EXPECT_EQ(blankLength("x\u00A0", 1), 2u);
    EXPECT_EQ(blankLength("x", 5), 0u);
}
