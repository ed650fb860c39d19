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

/// The configuration file in `dir`: "SysDBAdo.INI", or the one file whose name
/// equals it ignoring the case of a to z (a file copied from Windows may be
/// named "SYSDBADO.INI"). When none is there, the path of "SysDBAdo.INI" (it
/// reads as missing). Throws ConfigError when several names differ only in case
/// and none is spelt exactly: which one Windows would have read cannot be told.
std::filesystem::path iniFileIn(const std::filesystem::path& dir);

/// The configuration file beside the running executable (see iniFileIn).
std::filesystem::path iniFileBesideExecutable();

/// Reads the keys of the configuration file into `fields`, in their fixed order
/// (Provider, Password, Persist Security Info, User ID, Initial Catalog, Data
/// Source, HauptVerz, WinAuth, CODE, then OdbcDriver and TdsVersion), and unscrambles the
/// password when CODE is "J". A missing file, section or key gives the default.
/// `winAuth` and `code` are cleared first. Throws ConfigError on a read or
/// decoding failure, when the password cannot be unscrambled (a character
/// outside Windows-1252), and when a value of the connection string holds a
/// NUL character (it would cut the string short at the driver). After a read
/// or decoding failure the fields keep what they held; after the later two
/// they hold the values read.
void readSettings(const std::filesystem::path& iniFile, Settings& fields);

/// Checks, before a run, that `iniFile` can be used: it reads as readSettings
/// reads it and opens the section "Datenbank" (an empty or foreign file would
/// only lead every connection to the default provider "ERROR"). Throws
/// ConfigError naming the file and the reason, never a value. A missing file is
/// not checked here: it stands for the defaults, as it always did.
void checkSettingsFile(const std::filesystem::path& iniFile);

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
