#pragma once
// The database interface over unixODBC's wide-character API.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "db/Wire.h"
#include "db/odbc/OdbcHandle.h"

namespace norvan::db::odbc {

struct OdbcOptions {
    /// Seconds a login may take before it fails (an unreachable server, or one
    /// that accepts the connection and never answers, must not hang the run).
    long loginTimeoutSeconds = 15;
    /// Asked about every 100 ms while a login is under way; when it answers true
    /// the attempt is given up and open() throws StopRequested at once. Called
    /// on the thread that called open(). Empty: a login runs to its end.
    std::function<bool()> stopRequested;
    /// The SQL Server ODBC driver; nullopt reads the environment variable
    /// NORVAN_ODBC_DRIVER at every open (then the connection string's
    /// "Odbc Driver" item, then FreeTDS).
    std::optional<std::string> driver;
    /// Whether batches start with a one-row lead-in result (see OdbcConnection::execute);
    /// nullopt: exactly when the server is SQL Server.
    std::optional<bool> leadIn;
    /// Told every login, disconnect, batch and informational message (see db::WireEvent);
    /// the login's event names the database and driver, never the connection string.
    WireObserver observer;
};

/// The driver that overrides a connection string's choice: `options.driver`, else
/// the environment variable NORVAN_ODBC_DRIVER (trimmed), else "".
std::string driverOverride(const OdbcOptions& options);

/// A Connection through the ODBC driver manager. Autocommit, no command time-out,
/// never prompts for a login. For FreeTDS, open() reads the driver's release from
/// its library file (never by logging in) to write values holding "}" as that
/// release reads them (see toOdbc). On SQL Server the session gets the settings the
/// product's statements rely on (ANSI behaviour, day-first dates). open() throws
/// Error when the process's character set is not UTF-8 (see
/// util::useUtf8CharacterSet): drivers without wide functions would lose every umlaut.
class OdbcConnection final : public Connection {
  public:
    explicit OdbcConnection(OdbcOptions options = {});
    ~OdbcConnection() override;
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    void open(const std::string& connectionString) override;
    void close() noexcept override;
    bool isOpen() const noexcept override;
    std::string database() const override;
    void execute(const std::string& sql, const std::vector<Param>& params = {}) override;
    Rows query(const std::string& sql, const std::vector<Param>& params = {}) override;

    /// True when the open connection talks to Microsoft SQL Server.
    bool isSqlServer() const noexcept { return sqlServer_; }

  private:
    /// Sends one batch and tells the observer about it as `kind`, then about its messages.
    Rows run(const std::string& sql, const std::vector<Param>& params, bool wantRows,
             WireEventKind kind);
    Rows send(const std::string& sql, const std::vector<Param>& params, bool wantRows, bool leadIn,
              std::vector<Diagnostic>& messages);
    bool linkDead() const noexcept;
    void report(WireEvent& event) const noexcept;
    void reportMessages(const std::vector<Diagnostic>& messages) const noexcept;

    OdbcOptions options_;
    std::optional<Handle> env_;
    std::optional<Handle> dbc_;
    bool sqlServer_ = false;
    bool leadIn_ = false;
    std::string database_;
    bool lost_ = false;  ///< the link failed: every call fails until the next open()
    const int number_ = nextConnectionNumber();
};

/// Makes closed OdbcConnections with the given options.
ConnectionFactory odbcConnectionFactory(OdbcOptions options = {});

/// The first statement of `sql` must open its batch (CREATE/ALTER FUNCTION,
/// PROCEDURE, TRIGGER, VIEW, SCHEMA, RULE, DEFAULT): nothing may be put before it.
bool mustOpenBatch(std::string_view sql);

/// True when `records` say the link to the server is gone: SQLSTATE 08S01 (communication
/// link failure), 08003 (connection not open), 08007 (connection failed during a
/// transaction), or FreeTDS's native errors for an unexpected end of the stream (20017), a
/// failed read (20004) or write (20006).
bool reportsLostConnection(const std::vector<Diagnostic>& records);

}  // namespace norvan::db::odbc
