#include "db/odbc/DriverLibrary.h"

#include <dlfcn.h>
#include <sqlext.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "util/Text.h"

namespace norvan::db::odbc {

namespace {

// Reads a decimal number at `pos`; false when there is none.
bool number(std::string_view text, std::size_t& pos, int& value) {
    std::size_t start = pos;
    value = 0;
    while (pos < text.size() && pos - start < 4 && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + (text[pos++] - '0');
    return pos > start;
}

// The value of `key` in the attribute list SQLDrivers gives: "key=value" items
// each ended by a NUL byte.
std::string attribute(std::string_view list, std::string_view key) {
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::size_t end = list.find('\0', pos);
        if (end == std::string_view::npos) end = list.size();
        std::string_view item = list.substr(pos, end - pos);
        if (auto eq = item.find('=');
            eq != std::string_view::npos && util::iequals(util::trim(item.substr(0, eq)), key))
            return util::trim(item.substr(eq + 1));
        pos = end + 1;
    }
    return {};
}

std::string registeredLibrary(std::string_view driver, SQLHENV env) {
    SQLCHAR name[256];
    std::vector<SQLCHAR> attributes(4096);
    SQLSMALLINT nameLength = 0, attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (
        SQL_SUCCEEDED(SQLDrivers(env, direction, name, sizeof name, &nameLength, attributes.data(),
                                 static_cast<SQLSMALLINT>(attributes.size()), &attributesLength))) {
        direction = SQL_FETCH_NEXT;
        if (!util::iequals(reinterpret_cast<const char*>(name), driver)) continue;
        std::string_view list(
            reinterpret_cast<const char*>(attributes.data()),
            std::min<std::size_t>(static_cast<std::size_t>(attributesLength), attributes.size()));
        std::string library;
        if (sizeof(void*) == 8) library = attribute(list, "Driver64");
        if (library.empty()) library = attribute(list, "Driver");
        return library;
    }
    return {};
}

// The directory the driver manager's own library was loaded from.
std::filesystem::path driverManagerDirectory() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SQLDrivers), &info) == 0 || !info.dli_fname) return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

}  // namespace

std::optional<FreeTdsVersion> freeTdsVersionIn(std::string_view bytes) {
    constexpr std::string_view kMark = "freetds v";
    for (std::size_t at = bytes.find(kMark); at != std::string_view::npos;
         at = bytes.find(kMark, at + 1)) {
        std::size_t pos = at + kMark.size();
        FreeTdsVersion version;
        if (!number(bytes, pos, version.major) || pos >= bytes.size() || bytes[pos] != '.')
            continue;
        ++pos;
        if (!number(bytes, pos, version.minor)) continue;
        if (pos + 1 < bytes.size() && bytes[pos] == '.') {
            ++pos;
            number(bytes, pos, version.patch);
        }
        return version;
    }
    return std::nullopt;
}

std::optional<FreeTdsVersion> freeTdsVersionOf(const std::filesystem::path& library) {
    std::ifstream in(library, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return freeTdsVersionIn(bytes);
}

std::optional<std::filesystem::path> driverLibrary(std::string_view driver, SQLHENV env) {
    std::filesystem::path library(util::trim(driver));
    if (library.empty()) return std::nullopt;
    if (!library.has_parent_path()) {
        std::string registered = registeredLibrary(driver, env);
        if (registered.empty()) return std::nullopt;
        library = registered;
    }
    std::error_code ec;
    if (library.is_absolute()) {
        if (std::filesystem::is_regular_file(library, ec)) return library;
        return std::nullopt;
    }
    const std::filesystem::path home = driverManagerDirectory();
    if (home.empty()) return std::nullopt;
    for (const auto& candidate : {home / "odbc" / library, home / library})
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    return std::nullopt;
}

}  // namespace norvan::db::odbc
