// The configuration file, read end to end: decoding (byte order marks,
// Windows-1252, UTF-16), the INI parse, the scrambled password and the
// connection string built from what was read.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Check.h"
#include "config/Connect.h"
#include "config/IniFile.h"
#include "config/Password.h"
#include "db/ConnectionString.h"
#include "util/Encoding.h"

namespace {

namespace config = norvan::config;

std::filesystem::path scratchFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("norvan-fuzz-ini-" + std::to_string(::getpid()) + ".ini");
    return file;
}

void inMemory(std::string_view bytes) {
    std::string text;
    try {
        text = config::decodeIniText(bytes);
    } catch (const config::ConfigError&) {
        return;
    }
    const config::IniFile ini = config::IniFile::parse(text);
    const std::string stored = ini.value("Datenbank", "Password");
    try {
        // Unscrambling is its own inverse.
        const std::string clear = config::fPasswortDekodieren(stored);
        NORVAN_FUZZ_CHECK(config::fPasswortDekodieren(clear) == stored);
    } catch (const norvan::util::EncodingError&) {
    }
}

void throughFile(std::string_view bytes) {
    const std::filesystem::path file = scratchFile();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    config::Settings settings;
    try {
        config::checkSettingsFile(file);
        config::readSettings(file, settings);
    } catch (const config::ConfigError&) {
        return;
    }
    // What was read arrives at the driver exactly.
    const std::string text =
        config::connectionString(config::ConnectionKind::System, settings, "Norvan001");
    const auto items = norvan::db::parseConnectionString(text);
    NORVAN_FUZZ_CHECK(norvan::db::findItem(items, "Provider") == settings.provider);
    NORVAN_FUZZ_CHECK(norvan::db::findItem(items, "Data Source") == settings.dataSource);
    if (!settings.winAuth) {
        NORVAN_FUZZ_CHECK(norvan::db::findItem(items, "Password") == settings.password);
        NORVAN_FUZZ_CHECK(norvan::db::findItem(items, "User ID") == settings.userId);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    inMemory(bytes);
    throughFile(bytes);
    return 0;
}
