#pragma once
// Turns the connection string that Connection::open receives into the one the
// ODBC driver manager takes.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "db/ConnectionString.h"

namespace norvan::db::odbc {

/// The ODBC driver that serves SQL Server's OLE DB provider names when nothing overrides it.
inline constexpr std::string_view kDefaultSqlServerDriver = "FreeTDS";

/// The environment variable that names the SQL Server ODBC driver; it wins over
/// the "Odbc Driver" item of the connection string.
inline constexpr const char* kDriverEnvironmentVariable = "NORVAN_ODBC_DRIVER";

/// The TDS version named to FreeTDS when the connection string's "TDS Version"
/// item does not name one. Without a named version FreeTDS tries one version
/// after another and the login time-out never applies.
inline constexpr std::string_view kDefaultTdsVersion = "7.4";

/// A FreeTDS release, as its driver library names itself ("freetds v1.3.17").
struct FreeTdsVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
    auto operator<=>(const FreeTdsVersion&) const = default;
};

/// The first release that reads braced values by the ODBC rule ("}}" for "}").
inline constexpr FreeTdsVersion kFreeTdsDoubledBraces{1, 4, 0};

struct OdbcTarget {
    std::string connectionString;  ///< for SQLDriverConnect; holds the password: never show it
    std::string password;          ///< to keep out of every message
    std::string database;          ///< the initial catalogue ("" when the string names none)
    std::string driver;            ///< the ODBC driver named ("" when a DSN chooses it)
    bool passThrough = false;      ///< the string was already an ODBC one and is used unchanged
    bool freeTds = false;          ///< the driver is FreeTDS
    bool integratedLogin =
        false;  ///< "Integrated Security=SSPI": the platform's login, no password
};

/// The driver a connection string chooses, as toOdbc would: `driverOverride`
/// when not empty, else the "Odbc Driver" item, else kDefaultSqlServerDriver;
/// "Driver" of an ODBC string. "" when the string cannot be read or a DSN chooses.
std::string chosenDriver(std::string_view connectionString, std::string_view driverOverride = {});

/// True when `driver` (a registered name or a library path) is FreeTDS.
bool isFreeTds(std::string_view driver);

/// Maps a connection string to ODBC:
/// - a string without "Provider" that names "Driver", "DSN" or "FileDSN" is
///   already an ODBC string and passes unchanged;
/// - the OLE DB providers of SQL Server (SQLOLEDB, SQLOLEDB.1, SQLNCLI*, MSOLEDBSQL*)
///   map to the SQL Server ODBC driver: `driverOverride` when not empty, else the
///   string's "Odbc Driver" item, else kDefaultSqlServerDriver. "Data Source"
///   (host, host,port, host\instance) becomes the server, "Initial Catalog" the
///   database, "User ID"/"Password" the login and "Integrated Security=SSPI"
///   the driver's integrated login. FreeTDS is also told the TDS version (the
///   "TDS Version" item, else kDefaultTdsVersion).
/// A value holding "}" is written for the FreeTDS release `freeTds` (see
/// odbcValue); nullopt means the release is not known.
/// Throws db::Error, never naming the password, for any other provider, for a
/// TDS version that is not a number such as 7.4, and for a value FreeTDS cannot
/// take: one holding "};" for a release before 1.4, one holding "}" when the
/// release is not known (the message names the configuration key).
OdbcTarget toOdbc(std::string_view connectionString, std::string_view driverOverride = {},
                  std::optional<FreeTdsVersion> freeTds = std::nullopt);

/// A value as ODBC wants it: unchanged, or in braces when it holds ";", "{",
/// "}" or surrounding blanks. The ODBC rule, which FreeTDS follows from 1.4 on,
/// doubles every "}" inside; FreeTDS up to 1.3 instead ends a braced value at
/// the first "};" and takes "}}" literally, so for it (`doubleBraces` false)
/// the braces go round the value as it is, and toOdbc refuses a value holding "};".
std::string odbcValue(std::string_view value, bool doubleBraces = true);

/// See db::isSqlServerProvider (shared with the simulated server).
using db::isSqlServerProvider;

}  // namespace norvan::db::odbc
