#pragma once
// Reading an INI file of sections and keys, as the configuration file is written.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvan::config {

/// The configuration file could not be read or decoded. The message names the
/// file and the reason, never a value read from it.
class ConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The file's text as UTF-8: a byte order mark selects UTF-8 or UTF-16 (either
/// byte order); without one the bytes are Windows-1252.
/// Throws ConfigError on invalid UTF-8 after its mark, odd-length or invalid UTF-16,
/// and on zero bytes in a text without a mark (UTF-16 whose mark is missing).
std::string decodeIniText(std::string_view bytes);

/// The entries of an INI file. Lines are trimmed; empty lines and lines
/// beginning with ";" are skipped; "[name]" opens a section; other lines split
/// at their first "=" into key and value, both trimmed. Lines before the first
/// section and lines without "=" carry no entry.
class IniFile {
  public:
    /// Parses UTF-8 text.
    static IniFile parse(std::string_view text);
    /// Reads and parses a file; a file that does not exist reads as empty.
    /// Throws ConfigError when the file exists but cannot be read or decoded.
    static IniFile load(const std::filesystem::path& file);

    /// The value of `key` in `section` (names compared without regard to the
    /// case of a to z; the first entry wins), or `fallback` when there is none.
    std::string value(std::string_view section, std::string_view key,
                      std::string_view fallback = {}) const;

    /// True when the file opens `section` (case of a to z ignored), even with no entries.
    bool hasSection(std::string_view section) const;

  private:
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<Entry> entries_;
    std::vector<std::string> sections_;
};

}  // namespace norvan::config
