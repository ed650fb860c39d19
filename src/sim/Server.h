#pragma once
// A simulated Microsoft SQL Server: a test double with SQL Server's semantics
// for the statements this program sends, not a database product. It keeps
// several databases in memory, answers the catalogue views the updater reads,
// runs T-SQL batches statement by statement with SQL Server's failure rules and
// messages, and records every call in a transcript. Injected failures and
// latency are decorators of db (FaultConnection, LatencyConnection).
// Anything it does not implement fails with "Simulated server: unsupported ...",
// never with a silent success.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "db/Wire.h"
#include "sim/Engine.h"

namespace norvan::sim {

class Engine;
class SimConnection;
struct Session;

struct TranscriptEntry {   // one call on any connection of this server
    std::string database;  // the connection's current database
    std::string kind;      // "query" or "execute"
    std::string sql;       // exact text
    std::vector<db::Param> params;
    bool ok = true;
    std::string error;  // server message when !ok
    long long rowsAffected = -1;
};

class Server;

/// A client's session, as a protocol front end holds one for each of its connections: batches
/// run in it answer statement by statement (BatchOutcome::statements), with every result set and
/// typed values, where a db::Connection hands out only the first result as text. Destroying it
/// ends the session (a transaction it left open is rolled back). The server must outlive it.
class ClientSession {
  public:
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;
    /// Runs one batch; failures are in the outcome, never thrown. Written to the transcript as
    /// kind "batch". `params` are the values of its `?` placeholders, as a connection binds them.
    /// `cancelled`, when given, is asked before each statement: once it says true, the batch
    /// stops (BatchOutcome::cancelled).
    BatchOutcome run(const std::string& sql, const std::vector<db::Param>& params = {},
                     std::function<bool()> cancelled = {});
    /// The current database (a batch's USE changes it).
    std::string database() const;

  private:
    friend class Server;
    ClientSession(Server& server, std::unique_ptr<Session> session);
    Server& server_;
    std::unique_ptr<Session> session_;
};

class Server {
  public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Runs a T-SQL setup script (GO-separated batches) on a setup connection with
    /// current database master. Throws db::Error on the first failing statement.
    /// Setup calls are NOT written to the transcript. A transaction the script leaves open is
    /// rolled back at its end, as for a connection that closes.
    void runScript(const std::string& tsql);
    /// Runs a script file: UTF-8, or UTF-16 after its byte order mark, or Windows-1252 when
    /// its bytes are not UTF-8 (the two forms Management Studio saves scripts in).
    void runScriptFile(const std::filesystem::path& file);
    /// The whole state as a T-SQL script that loads into an equal state.
    std::string dump() const;
    /// A new, closed connection to this server (a db::Connection). The server must outlive it:
    /// closing or destroying the connection rolls back a transaction it left open.
    /// `observer`, when given, is told of its logins, disconnects and statements
    /// (statements without a wire text: the server receives them unchanged).
    std::unique_ptr<db::Connection> connect(db::WireObserver observer = {});
    /// A client's session on `database`, with the settings of a us_english login (DATEFORMAT
    /// mdy, DATEFIRST 7). Throws db::Error 4060 when there is no such database.
    std::unique_ptr<ClientSession> openClientSession(const std::string& database);
    /// Makes connections as connect(observer) does.
    db::ConnectionFactory factory(db::WireObserver observer = {});
    const std::vector<TranscriptEntry>& transcript() const;
    void clearTranscript();
    /// Convenience for tests: run a query / statement as if on a connection to `database`
    /// that ends with the call (a transaction it leaves open is rolled back).
    /// Not written to the transcript. Throws db::Error.
    db::Rows query(const std::string& database, const std::string& sql);
    void execute(const std::string& database, const std::string& sql);
    std::vector<std::string> databaseNames() const;  // in the server's order

  private:
    friend class SimConnection;
    friend class ClientSession;
    /// Internal: one call of a connection. Runs the batch, records it, and
    /// throws db::Error on failure.
    db::Rows call(Session& session, const std::string& kind, const std::string& sql,
                  const std::vector<db::Param>& params, bool record);
    /// Internal: opens a session on `database`; throws db::Error when it does not exist.
    void openSession(Session& session, const std::string& database);
    /// Internal: the session is over; a transaction it left open is rolled back.
    void endSession(Session& session) noexcept;
    /// Ends a session of the convenience calls when they return or throw.
    struct SessionEnd {
        Server& server;
        Session& session;
        ~SessionEnd() { server.endSession(session); }
    };

    std::unique_ptr<Engine> engine_;
    int lastSessionId_ = 0;
    std::vector<TranscriptEntry> transcript_;
    mutable std::recursive_mutex mutex_;
};

/// Splits a script at its GO lines (a line that, trimmed, reads GO in any case).
std::vector<std::string> splitBatches(const std::string& script);

}  // namespace norvan::sim
