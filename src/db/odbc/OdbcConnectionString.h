#pragma once
// Turns the connection string that Connection::open receives into the one the
// ODBC driver manager takes.

#include <string>
#include <string_view>

#include "db/ConnectionString.h"

namespace norvan::db::odbc {

/// The ODBC driver that serves SQL Server's OLE DB provider names when nothing overrides it.
inline constexpr std::string_view kDefaultSqlServerDriver = "FreeTDS";

/// The environment variable that names the SQL Server ODBC driver; it wins over
/// the "Odbc Driver" item of the connection string.
inline constexpr const char* kDriverEnvironmentVariable = "NORVAN_ODBC_DRIVER";

struct OdbcTarget {
    std::string connectionString;  ///< for SQLDriverConnect; holds the password: never show it
    std::string password;          ///< to keep out of every message
    std::string database;          ///< the initial catalogue ("" when the string names none)
    std::string driver;            ///< the ODBC driver named ("" when a DSN chooses it)
    bool passThrough = false;      ///< the string was already an ODBC one and is used unchanged
};

/// Maps a connection string to ODBC:
/// - a string without "Provider" that names "Driver", "DSN" or "FileDSN" is
///   already an ODBC string and passes unchanged;
/// - the OLE DB providers of SQL Server (SQLOLEDB, SQLOLEDB.1, SQLNCLI*, MSOLEDBSQL*)
///   map to the SQL Server ODBC driver: `driverOverride` when not empty, else the
///   string's "Odbc Driver" item, else kDefaultSqlServerDriver. "Data Source"
///   (host, host,port, host\instance) becomes the server, "Initial Catalog" the
///   database, "User ID"/"Password" the login and "Integrated Security=SSPI"
///   the driver's integrated login.
/// Throws db::Error, never naming the password, for any other provider and for
/// a value that FreeTDS cannot take (one holding "};").
OdbcTarget toOdbc(std::string_view connectionString, std::string_view driverOverride = {});

/// A value as ODBC wants it: unchanged, or in braces when it holds ";", "{",
/// "}" or surrounding blanks. The ODBC rule doubles every "}" inside; FreeTDS
/// instead ends a braced value at the first "};" and takes "}}" literally, so
/// for it (`doubleBraces` false) the braces go round the value as it is, and
/// toOdbc refuses a value holding "};".
std::string odbcValue(std::string_view value, bool doubleBraces = true);

/// See db::isSqlServerProvider (shared with the simulated server).
using db::isSqlServerProvider;

}  // namespace norvan::db::odbc
