#include <gtest/gtest.h>

#include "config/Password.h"
#include "util/Encoding.h"

using namespace norvan::config;

TEST(Password, StoredFormIsEachCp1252ByteComplemented) {
    // "geheim" is 67 65 68 65 69 6D; complemented 98 9A 97 9A 96 92, which
    // Windows-1252 shows as "˜š—š–’".
    EXPECT_EQ(fBytesInvertieren("geheim"), "\x98\x9A\x97\x9A\x96\x92");
    EXPECT_EQ(fPasswortDekodieren("˜š—š–’"), "geheim");
    // Umlauts: ü (FC) becomes 03, and back.
    EXPECT_EQ(fPasswortDekodieren("\x03"), "ü");
    EXPECT_EQ(fPasswortDekodieren(""), "");
}

TEST(Password, EveryByteRoundTripsEvenWhereTheComplementIsUndefined) {
    // '~' (7E) complements to 81, which Windows-1252 leaves undefined.
    EXPECT_EQ(fPasswortDekodieren("~"), "\u0081");
    EXPECT_EQ(fPasswortDekodieren("\u0081"), "~");
    for (int b = 0; b < 256; ++b) {
        std::string clear = norvan::util::cp1252ToUtf8(std::string(1, static_cast<char>(b)));
        std::string stored = fPasswortDekodieren(clear);
        EXPECT_EQ(norvan::util::utf8ToCp1252(stored), std::string(1, static_cast<char>(255 - b)));
        EXPECT_EQ(fPasswortDekodieren(stored), clear) << b;
    }
}

TEST(Password, CharacterOutsideTheCodePageFails) {
    EXPECT_THROW(fPasswortDekodieren("Kő"), norvan::util::EncodingError);
}
