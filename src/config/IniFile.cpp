#include "config/IniFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "util/Encoding.h"
#include "util/Text.h"

namespace norvan::config {

std::string decodeIniText(std::string_view bytes) {
    try {
        return util::decodeTextFile(bytes, util::WithoutMark::Cp1252);
    } catch (const util::EncodingError& e) {
        throw ConfigError(e.what());
    }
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
