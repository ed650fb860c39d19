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
    std::string password;             ///< already unscrambled when CODE is "J"
    std::string persistSecurityInfo;
    std::string userId;
    std::string initialCatalog;       ///< read, never used: the catalogue is the database connected
    std::string dataSource;
    std::string hauptVerz;
    bool winAuth = false;             ///< WinAuth is exactly "J"
    bool code = false;                ///< CODE is exactly "J"
    std::string odbcDriver;           ///< ODBC driver override ("" = default)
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

/// pConn / MandantChange: reads `iniFile` afresh into `fields`, builds the connection
/// string for `database` and (re)opens `connection`. Failures are reported through
/// `report` and never thrown; afterwards `connection.isOpen()` tells the outcome.
void connect(db::Connection& connection, ConnectionKind kind, const std::filesystem::path& iniFile,
             const std::string& database, Settings& fields, const ConnectReporter& report);

}  // namespace norvan::config
