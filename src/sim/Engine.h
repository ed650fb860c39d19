#pragma once
// Runs parsed T-SQL batches against the simulated server's state.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/Connection.h"
#include "sim/Catalog.h"

namespace norvan::sim {

struct ResultSet {
    std::vector<std::string> names;
    std::vector<db::ColumnType> types;
    std::vector<Row> rows;
    /// Each column's declared type where the statement knows it (a table's column, a CAST, a
    /// variable); empty or nullopt where only the values tell (what a client's metadata needs).
    std::vector<std::optional<TypeSpec>> declared;
    /// Each column that can hold no NULL: a NOT NULL column of a table, read through no outer
    /// join and in every arm of a UNION. Empty or false: it may (what a client's metadata says).
    std::vector<bool> notNull;
};

/// A session's open transaction: how deep BEGIN TRANSACTION is nested, and each database it has
/// changed as that database was before its first change, to be put back on ROLLBACK.
struct Transaction {
    int count = 0;     // @@TRANCOUNT
    std::string name;  // of the outermost BEGIN TRANSACTION; the only name ROLLBACK takes
    struct Before {
        DatabaseInfo* database;              // the live database
        std::shared_ptr<DatabaseInfo> copy;  // its state before the transaction changed it
    };
    std::vector<Before> changed;
    bool doomed = false;  // an error has ended it: it is rolled back when its batch ends
};

/// Per-connection state. A session with an open transaction must end through
/// Engine::endSession, which rolls the transaction back. A copy (the binder's, which follows the
/// batch's USE statements) is the same session to the server: it has the same id.
struct Session {
    int id = 0;  // the server's number of the session; 0 for a look-up on a statement's behalf
    std::string database;
    std::string identityInsertDb, identityInsertTable;  // the table with IDENTITY_INSERT ON
    /// SET DATEFIRST: the first day of the week, 1 (Monday) to 7 (Sunday). The login's
    /// language (us_english) sets 7 and the connection sets nothing else.
    int dateFirst = 7;
    /// SET DATEFORMAT: how a date text is read, day first (dmy, as the product's connections
    /// set it) or month first (mdy, us_english's own). Other orders are refused by the parser.
    DateOrder dateFormat = DateOrder::DayFirst;
    bool xactAbort = false;  // SET XACT_ABORT
    /// SET ANSI_PADDING OFF: taken, since scripts of a database switch it back and forth between
    /// tables, but a column it would govern is refused while it is off (see Engine.cpp).
    bool ansiPaddingOff = false;
    Transaction transaction;
    int rollbacks = 0;  // transactions rolled back so far, for a client told of each end
    /// Asked before each statement of a batch (those of its IF and WHILE bodies too): true when
    /// the client has cancelled, and the batch stops there. Empty: not asked.
    std::function<bool()> cancelled;
};

/// What one statement of a batch gave its client, in the order the server sends it: its result
/// sets, its messages, its errors, and its row count when it has one (SELECT, INSERT, UPDATE and
/// DELETE count rows; DDL, SET, DECLARE, USE and the like give none).
struct StatementOutcome {
    std::size_t firstResult = 0;  // its result sets: BatchOutcome::results[firstResult, +count)
    std::size_t resultCount = 0;
    long long rowCount = -1;            // -1: a statement without a row count
    std::vector<std::string> messages;  // PRINT's texts
    std::vector<db::Diagnostic> errors;
    std::string database;     // the session's database after it (a USE changes it)
    int line = 1;             // the line of the batch on which it begins, as messages name it
    int tranCount = 0;        // @@TRANCOUNT after it
    bool rolledBack = false;  // it rolled a transaction back (ROLLBACK, or an error that dooms it)
};

struct BatchOutcome {
    std::vector<ResultSet> results;
    long long rowsAffected = -1;  // total over the batch's data statements; -1 when none ran
    std::vector<db::Diagnostic> errors;
    /// Statement by statement (those of IF and WHILE bodies as they ran, each time they ran),
    /// for a client that reads a batch the way the server answers it. A batch that fails to
    /// compile has none: its errors are only in `errors`.
    std::vector<StatementOutcome> statements;
    /// @@TRANCOUNT after the batch: 0 where an error ended its transaction (rolled back as the
    /// batch ends), whatever the last statement left.
    int tranCount = 0;
    bool rolledBack = false;  // a transaction was rolled back as the batch ended
    bool cancelled = false;   // the client cancelled it: the statements after those run were not
};

/// The server's databases plus the statement engine working on them.
class Engine {
  public:
    Engine();
    /// Runs one batch; failures are returned in the outcome, never thrown.
    BatchOutcome runBatch(Session& session, const std::string& sql,
                          const std::vector<db::Param>& params);

    DatabaseInfo* findDatabase(std::string_view name);
    /// Adds an empty database with the next database id; the caller has checked the name is free.
    DatabaseInfo& createDatabase(const std::string& name);
    const std::vector<std::unique_ptr<DatabaseInfo>>& databases() const { return databases_; }
    std::vector<std::unique_ptr<DatabaseInfo>>& databases() { return databases_; }

    // ---- transactions (Transaction.cpp) ----
    /// BEGIN TRANSACTION: one level deeper; the outermost one's name is kept.
    void beginTransaction(Session& session, const std::string& name);
    /// COMMIT: one level less; the outermost one keeps the changes. 3902 without a transaction.
    void commitTransaction(Session& session);
    /// Undoes every change of the session's transaction and ends it (@@TRANCOUNT 0); nothing when
    /// none is open. Identity values handed out in it stay used, as on the server.
    void rollbackTransaction(Session& session);
    /// Called before a statement of `session` changes `db`: inside a transaction, keeps the
    /// database as it was before its first change. Fails ("Simulated server: unsupported ...")
    /// when another session's open transaction has changed `db`: the server would make this
    /// session wait, which a single-threaded simulation cannot.
    void beforeChange(Session& session, DatabaseInfo& db);
    /// Fails as beforeChange does when another session's open transaction has changed `db`, which
    /// the server would not let this session read either. A look-up on a statement's behalf
    /// (session id 0, such as binding a view's columns) is the statement's and not refused.
    void checkAccess(const Session& session, const DatabaseInfo& db) const {
        if (!heldBy_.empty()) refuseIfHeld(session, db);
    }
    /// Whether any open transaction has changed a database.
    bool changesHeld() const { return !heldBy_.empty(); }
    /// The session is closing: its open transaction, if any, is rolled back.
    void endSession(Session& session) { rollbackTransaction(session); }

  private:
    std::vector<std::unique_ptr<DatabaseInfo>> databases_;
    int nextDatabaseId_ = 1;
    /// The databases open transactions have changed, and the id of the session of each.
    std::unordered_map<const DatabaseInfo*, int> heldBy_;

    void refuseIfHeld(const Session& session, const DatabaseInfo& db) const;
};

}  // namespace norvan::sim
