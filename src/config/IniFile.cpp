#include "config/IniFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "util/Encoding.h"
#include "util/Text.h"

namespace norvan::config {

namespace {

std::u16string utf16Units(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0)
        throw ConfigError("The text is not valid UTF-16: its length is an odd number of bytes.");
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        auto first = static_cast<unsigned char>(bytes[2 * i]);
        auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return units;
}

}  // namespace

std::string decodeIniText(std::string_view bytes) {
    try {
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            bytes.remove_prefix(3);
            if (!util::isValidUtf8(bytes))
                throw ConfigError(
                    "The text is not valid UTF-8 although it begins with a UTF-8 byte order mark.");
            return std::string(bytes);
        }
        if (bytes.starts_with("\xFF\xFE"))
            return util::utf16ToUtf8(utf16Units(bytes.substr(2), false));
        if (bytes.starts_with("\xFE\xFF"))
            return util::utf16ToUtf8(utf16Units(bytes.substr(2), true));
    } catch (const util::EncodingError& e) {
        throw ConfigError(std::string("The text is not valid UTF-16: ") + e.what());
    }
    // No Windows-1252 text holds a zero byte; UTF-16 without its mark does
    // (every ASCII character has one). Reading it on would only find no keys.
    if (bytes.find('\0') != std::string_view::npos)
        throw ConfigError(
            "The text holds zero bytes, as UTF-16 without a byte order mark does; "
            "save it as Windows-1252 (ANSI) or with a byte order mark.");
    return util::cp1252ToUtf8(bytes);
}

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    std::string section;
    bool inSection = false;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line = util::trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            section = util::trim(std::string_view(line).substr(1, line.size() - 2));
            inSection = true;
            ini.sections_.push_back(section);
            continue;
        }
        auto eq = line.find('=');
        if (!inSection || eq == std::string::npos) continue;
        ini.entries_.push_back({section, util::trim(std::string_view(line).substr(0, eq)),
                                util::trim(std::string_view(line).substr(eq + 1))});
    }
    return ini;
}

IniFile IniFile::load(const std::filesystem::path& file) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    auto fail = [&](const std::string& reason) -> ConfigError {
        return ConfigError("The file \"" + file.string() + "\" cannot be read: " + reason);
    };
    if (ec) throw fail(ec.message() + ".");
    if (std::filesystem::is_directory(status)) throw fail("it is a directory.");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw fail(std::string(std::strerror(errno)) + ".");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw fail(std::string(std::strerror(errno)) + ".");
    try {
        return parse(decodeIniText(bytes.str()));
    } catch (const ConfigError& e) {
        throw fail(e.what());
    }
}

std::string IniFile::value(std::string_view section, std::string_view key,
                           std::string_view fallback) const {
    for (const auto& entry : entries_)
        if (util::iequals(entry.section, section) && util::iequals(entry.key, key))
            return entry.value;
    return std::string(fallback);
}

bool IniFile::hasSection(std::string_view section) const {
    for (const auto& name : sections_)
        if (util::iequals(name, section)) return true;
    return false;
}

}  // namespace norvan::config
