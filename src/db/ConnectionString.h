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
/// exactly (also "Norvan O'Hara" or "say \"hi\""); otherwise (a ";" or a line
/// break, a quote or a brace at its start, surrounding white space) in double
/// quotes with every double quote doubled.
std::string quoteItemValue(std::string_view value);

/// `text` made safe to show when `secret` is the password of a connection:
/// - the value of every password item written in it ("Password=", "PWD=", any
///   case; plain, quoted or braced) becomes "***", whatever the password, so a
///   connection string that a driver echoes never shows it;
/// - every other occurrence of `secret` that stands whole becomes "***" when
///   the secret is at least kMinBareSecretLength characters long. Whole means
///   that neither neighbour continues the word the secret begins or ends with:
///   a letter, digit or "_" next to a letter, digit or "_" of the secret joins
///   it, anything else bounds it (blanks, punctuation, quotes, a connection
///   item's "=" and ";"). So with the password "Norvan" the database name
///   "Norvan001" stays readable while "'Norvan'" and "=Norvan;" are blanked.
///   A shorter secret is left alone: it would be found in ordinary words of
///   the message rather than as a leak.
/// Nothing of this layer puts a connection string into a message; this guards
/// the texts of drivers and servers.
std::string redact(std::string text, std::string_view secret);

/// See redact().
inline constexpr std::size_t kMinBareSecretLength = 4;

/// True for the provider names of SQL Server's OLE DB providers (SQLOLEDB,
/// SQLOLEDB.1, SQLNCLI*, MSOLEDBSQL*, any case): the only ones a connection
/// of this program opens, on a real server and on the simulated one alike.
bool isSqlServerProvider(std::string_view provider);

/// The message of a connection refused because of `provider`: the missing
/// configuration ("ERROR", the default) or a provider that is not SQL Server's.
std::string unsupportedProviderMessage(std::string_view provider);

}  // namespace norvan::db
