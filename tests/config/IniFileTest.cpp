/*
 * Checks how the settings file is decoded and read into Settings: encoding chosen by byte-order
 * mark with Windows-1252 as fallback, case-insensitive trimmed names, defaults, CODE unscrambling,
 * and what a failed read leaves behind. A parameterised suite feeds raw byte strings through
 * readSettings. Separate tests cover the missing file, read errors, a password that cannot be
 * unscrambled, plain IniFile lookup and checkSettingsFile.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "../TempDir.h"
#include "../util/CaseName.h"
#include "config/Connect.h"
#include "config/IniFile.h"

using namespace norvan::config;
using norvan::testing::TempDir;

namespace {

// Writes the matching byte-order mark, then splits each code unit into high and low byte and emits
// them in the requested order.
std::string utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : text) {
        char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

struct SettingsCase {
    const char* what;
    std::string bytes;
    Settings expected;
};

// Lets gtest print a failing case by its description instead of a byte dump.
void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.what;
}

// Sets every field expectSettings compares, so each case states all seven values.
Settings make(std::string provider, std::string password, std::string userId,
              std::string dataSource, bool winAuth = false, bool code = false,
              std::string hauptVerz = {}) {
    Settings s;
    s.provider = std::move(provider);
    s.password = std::move(password);
    s.userId = std::move(userId);
    s.dataSource = std::move(dataSource);
    s.winAuth = winAuth;
    s.code = code;
    s.hauptVerz = std::move(hauptVerz);
    return s;
}

// Compares field by field and leaves initialCatalog out.
void expectSettings(const Settings& actual, const Settings& expected, const char* what) {
    EXPECT_EQ(actual.provider, expected.provider) << what;
    EXPECT_EQ(actual.password, expected.password) << what;
    EXPECT_EQ(actual.userId, expected.userId) << what;
    EXPECT_EQ(actual.dataSource, expected.dataSource) << what;
    EXPECT_EQ(actual.winAuth, expected.winAuth) << what;
    EXPECT_EQ(actual.code, expected.code) << what;
    EXPECT_EQ(actual.hauptVerz, expected.hauptVerz) << what;
}

class ReadSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ReadSettings, ReadsTheFileAsWritten) {
    TempDir dir;
    Settings fields;
    readSettings(dir.write("SysDBAdo.INI", GetParam().bytes), fields);
    expectSettings(fields, GetParam().expected, GetParam().what);
}

const std::string kPlain =
    "[Datenbank]\r\nProvider=SQLOLEDB.1\r\nPassword=geheim\r\nUser ID=sa\r\nData Source=srv\r\n";

// Provider becomes ERROR whenever the file does not set it, and the other keys become empty. Lines
// before the first section and ';' comments are ignored, and a value splits at the first '=' only.
// A flag counts only as an exact uppercase J after trimming, and caseName turns each description
// into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSettings,
    ::testing::Values(
        SettingsCase{"plain file", kPlain, make("SQLOLEDB.1", "geheim", "sa", "srv")},
        SettingsCase{"case and blanks around names",
                     "  [ DATENBANK ]  \n  provider   =   SQLOLEDB.1   \n\tuser id\t= sa "
                     "\n[verzeichnis]\nhauptverz = C:\\Norvan \n",
                     make("SQLOLEDB.1", "", "sa", "", false, false, "C:\\Norvan")},
        SettingsCase{
            "comments, lines before the first section, first = splits",
            "Provider=Before\r\n;Provider=Comment\r\n[Datenbank]\r\n; Password=x\r\n"
            "Password=a=b;c\r\nno equals sign here\r\n\r\nData Source=srv\\SQLEXPRESS,1433\r\n",
            make("ERROR", "a=b;c", "", "srv\\SQLEXPRESS,1433")},
        SettingsCase{"WinAuth J", kPlain + "WinAuth=J\r\n",
                     make("SQLOLEDB.1", "geheim", "sa", "srv", true)},
        SettingsCase{"WinAuth j and JA do not count", kPlain + "WinAuth=j\r\nCODE=JA\r\n",
                     make("SQLOLEDB.1", "geheim", "sa", "srv")},
        SettingsCase{"WinAuth trimmed", kPlain + "WinAuth =  J  \r\n",
                     make("SQLOLEDB.1", "geheim", "sa", "srv", true)},
        SettingsCase{"CODE J unscrambles (Windows-1252 file)",
                     "[Datenbank]\r\nPassword=\x98\x9A\x97\x9A\x96\x92\r\nCODE=J\r\n",
                     make("ERROR", "geheim", "", "", false, true)},
        SettingsCase{"CODE lower case keeps the password",
                     "[Datenbank]\r\nPassword=\x98\x9A\r\nCODE=j\r\n", make("ERROR", "˜š", "", "")},
        SettingsCase{"Windows-1252 umlauts", "[Verzeichnis]\r\nHauptVerz=C:\\M\xFCller \x80\r\n",
                     make("ERROR", "", "", "", false, false, "C:\\Müller €")},
        SettingsCase{"UTF-8 with BOM", "\xEF\xBB\xBF[Verzeichnis]\nHauptVerz=C:\\Müller €\n",
                     make("ERROR", "", "", "", false, false, "C:\\Müller €")},
        SettingsCase{
            "UTF-16 LE with BOM",
            utf16(u"[Datenbank]\r\nUser ID=Jürgen\r\nCODE=J\r\nPassword=˜š—š–’\r\n", false),
            make("ERROR", "geheim", "Jürgen", "", false, true)},
        SettingsCase{"UTF-16 BE with BOM", utf16(u"[Datenbank]\r\nData Source=Bär€\r\n", true),
                     make("ERROR", "", "", "Bär€")},
        SettingsCase{"empty file", "", make("ERROR", "", "", "")}),
    [](const auto& testCase) { return norvan::testcase::caseName(testCase.param.what); });

// A missing file is no error: every field set beforehand is reset to the defaults.
TEST(ReadSettingsFile, MissingFileGivesTheDefaults) {
    TempDir dir;
    Settings fields = make("SQLOLEDB.1", "old", "sa", "srv", true, true, "C:\\");
    readSettings(dir.path() / "SysDBAdo.INI", fields);
    expectSettings(fields, make("ERROR", "", "", ""), "missing file");
}

// The inputs are a UTF-8 mark followed by an invalid sequence, an odd byte count after a UTF-16
// mark, an unpaired surrogate, and UTF-16 text with no mark. Each must throw an error naming the
// file.
TEST(ReadSettingsFile, ReadFailureKeepsTheFieldsAndClearsWinAuthAndCode) {
    TempDir dir;
    struct Bad {
        const char* what;
        std::string bytes;
    };
    for (const auto& bad :
         {Bad{"invalid UTF-8 after its BOM", "\xEF\xBB\xBF[Datenbank]\nProvider=\xC3\x28\n"},
          Bad{"odd-length UTF-16", "\xFF\xFE[\0D"},
          Bad{"unpaired UTF-16 surrogate", std::string("\xFF\xFE\x3D\xD8", 4)},
          Bad{"UTF-16 without its mark", std::string("[\0D\0]\0", 6)}}) {
        Settings fields = make("SQLOLEDB.1", "old", "sa", "srv", true, true);
        auto file = dir.write("SysDBAdo.INI", bad.bytes);
        try {
            readSettings(file, fields);
            FAIL() << bad.what;
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find("SysDBAdo.INI"), std::string::npos) << e.what();
        }
        expectSettings(fields, make("SQLOLEDB.1", "old", "sa", "srv"), bad.what);
    }
    Settings fields;
    EXPECT_THROW(readSettings(dir.path(), fields), ConfigError);  // a directory
}

// The UTF-8 password holds a character outside Windows-1252, so CODE=J cannot unscramble it. The
// error mentions the password without echoing it, and the keys read before, including the raw
// password and the code flag, stay in fields.
TEST(ReadSettingsFile, PasswordOutsideTheCodePageFailsAfterTheKeysAreRead) {
    TempDir dir;
    Settings fields;
    auto file = dir.write("SysDBAdo.INI",
                          "\xEF\xBB\xBF[Datenbank]\nProvider=SQLOLEDB.1\nPassword=Kő\nCODE=J\n");
    try {
        readSettings(file, fields);
        FAIL() << "a password outside Windows-1252 was unscrambled";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("password"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("Kő"), std::string::npos) << e.what();
    }
    expectSettings(fields, make("SQLOLEDB.1", "Kő", "", "", false, true), "unscrambling failed");
}

// Lookups ignore case, so [a] adds to [A]; the first of two equal keys wins, and a missing section
// returns the given fallback.
TEST(IniFile, FirstEntryWinsAndOtherSectionsStayApart) {
    IniFile ini = IniFile::parse("[A]\nKey=1\nKey=2\n[B]\nKey=3\n[a]\nOther=4\n");
    EXPECT_EQ(ini.value("a", "key"), "1");
    EXPECT_EQ(ini.value("B", "KEY"), "3");
    EXPECT_EQ(ini.value("A", "Other"), "4");
    EXPECT_EQ(ini.value("C", "Key", "fallback"), "fallback");
}

}  // namespace

// A missing file passes, leaving the defaults to readSettings. An existing file needs the
// Datenbank section, in any case and with blanks, but no keys. The UTF-16 case puts a NUL into the
// User ID value, which must be rejected with an error quoting the key name.
TEST(CheckSettingsFile, NeedsTheDatabaseSectionButNoKeysAndLeavesAMissingFileToItsDefaults) {
    TempDir dir;
    EXPECT_NO_THROW(checkSettingsFile(dir.path() / "SysDBAdo.INI"));
    EXPECT_NO_THROW(checkSettingsFile(dir.write("a.ini", "; keys come later\n[ datenbank ]\n")));
    EXPECT_THROW(checkSettingsFile(dir.write("b.ini", "[Verzeichnis]\nHauptVerz=C:\\\n")),
                 ConfigError);
    // A NUL read from UTF-16 would cut the connection string short at the driver.
    const std::string utf16 = std::string(
        "\xFF\xFE[\0D\0a\0t\0e\0n\0b\0a\0n\0k\0]\0\n\0U\0s\0e\0r\0"
        " \0I\0D\0=\0s\0\0\0a\0",
        48);
    try {
        checkSettingsFile(dir.write("c.ini", utf16));
        FAIL() << "a NUL in User ID went through";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("\"User ID\""), std::string::npos) << e.what();
    }
}
