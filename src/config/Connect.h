#pragma once
// Reading SysDBAdo.INI and opening the system and tenant connections.

#include <filesystem>
#include <functional>
#include <string>

#include "db/Connection.h"

namespace norvan::config {

/// The connection settings read from SysDBAdo.INI (the fields the run keeps between reads).
struct Settings {
    std::string provider = "ERROR";
    std::string password;  ///< already unscrambled when CODE is "J"
    std::string persistSecurityInfo;
    std::string userId;
    std::string initialCatalog;  ///< read, never used: the catalogue is the database connected
    std::string dataSource;
    std::string hauptVerz;
    bool winAuth = false;    ///< WinAuth is exactly "J"
    bool code = false;       ///< CODE is exactly "J"
    std::string odbcDriver;  ///< ODBC driver override ("" = default)
    std::string tdsVersion;  ///< TDS version FreeTDS speaks ("" = the ODBC layer's default, 7.4)
};

/// Which connection is opened: they differ in the order of the connection string's items.
enum class ConnectionKind {
    System,  ///< pConn: the system connection
    Tenant,  ///< MandantChange: the tenant connection
};

/// Where the two dialogs of a connection attempt go.
struct ConnectReporter {
    std::function<void(const std::string&)> messageBox;   ///< plain message box (read failure)
    std::function<void(const std::string&)> errorDialog;  ///< "Fehler" dialog (connection failure)
};

/// The name of the configuration file, which lies beside the executable.
inline constexpr const char* kIniFileName = "SysDBAdo.INI";

/// The configuration file beside the running executable.
std::filesystem::path iniFileBesideExecutable();

/// Reads the keys of the configuration file into `fields`, in their fixed order
/// (Provider, Password, Persist Security Info, User ID, Initial Catalog, Data
/// Source, HauptVerz, WinAuth, CODE, then OdbcDriver and TdsVersion), and unscrambles the
/// password when CODE is "J". A missing file, section or key gives the default.
/// `winAuth` and `code` are cleared first. Throws ConfigError on a read or
/// decoding failure, and when the password cannot be unscrambled (a character
/// outside Windows-1252); the fields then keep what they held.
void readSettings(const std::filesystem::path& iniFile, Settings& fields);

/// The connection string of `kind` for `database`: each item "Key=Value;" and
/// CR LF, in the connection's order, with "Integrated Security=SSPI;" in place
/// of the password and user when `winAuth`. Values are written unchanged unless
/// they hold ";", begin with a quote or brace, or have surrounding blanks; those are quoted (see
/// db::quoteItemValue) so that they arrive exactly. An ODBC driver override
/// adds an item "Odbc Driver=", a TDS version then an item "TDS Version=".
std::string connectionString(ConnectionKind kind, const Settings& fields,
                             const std::string& database);

/// The text of the "Fehler" dialog when the connection to `database` fails.
std::string connectionFailureText(const std::string& database, const std::string& message);

/// pConn / MandantChange: reads `iniFile` afresh into `fields`, builds the connection
/// string for `database` and (re)opens `connection`. Failures are reported through
/// `report` and never thrown; afterwards `connection.isOpen()` tells the outcome.
/// The one exception: db::StopRequested (the attempt was given up on a stop
/// request) passes through unreported.
void connect(db::Connection& connection, ConnectionKind kind, const std::filesystem::path& iniFile,
             const std::string& database, Settings& fields, const ConnectReporter& report);

}  // namespace norvan::config
