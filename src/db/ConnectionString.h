#pragma once
// The key/value list of a connection string ("Key=Value;Key=Value;"), the
// form Connection::open takes. Both the configuration (which writes it) and
// every Connection implementation (which reads it) use these helpers, so a
// value holding ";" or quotes survives the round trip.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvan::db {

struct ConnectionItem {
    std::string key;    ///< as written, trimmed
    std::string value;  ///< unquoted
};

/// Splits a connection string into its items. White space (also CR LF) around
/// keys and values is dropped; empty items are skipped. A value may be quoted:
/// "..." with "" for a double quote, '...' with '' for a single quote, or
/// {...} with }} for a closing brace (the ODBC form).
/// Throws Error on an unterminated quote or text after a closing quote; the
/// message never repeats the string (it may hold a password).
std::vector<ConnectionItem> parseConnectionString(std::string_view text);

/// The value of the last item named `key` (case of a to z ignored), or nullopt.
std::optional<std::string> findItem(const std::vector<ConnectionItem>& items, std::string_view key);

/// A value as it is written into an item: unchanged when that reads back
/// exactly (also "Norvan O'Hara" or "say \"hi\""); otherwise (a ";", a quote or
/// a brace at its start, surrounding white space) in double quotes with every
/// double quote doubled.
std::string quoteItemValue(std::string_view value);

/// `text` made safe to show when `secret` is the password of a connection:
/// - the value of every password item written in it ("Password=", "PWD=", any
///   case; plain, quoted or braced) becomes "***", whatever the password, so a
///   connection string that a driver echoes never shows it;
/// - every other occurrence of `secret` becomes "***" when it is at least
///   kMinBareSecretLength characters long. A shorter one is left alone: it
///   would be found inside ordinary words of the message rather than as a leak.
/// Nothing of this layer puts a connection string into a message; this guards
/// the texts of drivers and servers.
std::string redact(std::string text, std::string_view secret);

/// See redact().
inline constexpr std::size_t kMinBareSecretLength = 4;

}  // namespace norvan::db
