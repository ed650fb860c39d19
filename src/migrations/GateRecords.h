#pragma once
// The record of unfinished gates: a small table of the updater's own in each
// database that needs it, one row per gate that opened and has not completed,
// with the last failure that held it back. Written before a gate opens, deleted
// when its body completes (or its marker was not added), so that a run that
// stops anywhere in between leaves the row for the next run to find.

#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"

namespace norvan::migrations {

/// The table's name. It belongs to the updater, not to the product.
inline constexpr const char* kGateTable = "tblUpdateGate";

/// One unfinished gate as the table holds it.
struct GateRecord {
    std::string gate;
    std::string lastError;  ///< "" when none is known
};

/// The records of one database for one pass: read once, then kept in step with
/// every write, so that the pass can tell them without asking again.
class GateRecords {
  public:
    explicit GateRecords(db::Connection& connection) : db_(connection) {}

    /// Reads the records, once per pass (later calls do nothing). A missing table
    /// means none. Unguarded: a failure is thrown as db::Error.
    void load();
    bool loaded() const noexcept { return loaded_; }

    /// True when `gate` has a record.
    bool holds(std::string_view gate) const;
    /// The gates with a record, in the order read or written.
    const std::vector<GateRecord>& unfinished() const noexcept { return records_; }

    /// Writes the record of `gate` (the table first, when missing). Throws db::Error:
    /// without its record the gate must not open.
    void open(const std::string& gate);
    /// The statement that deletes the record of `gate` and its parameters, for a
    /// caller that sends it itself (inside a gate's transaction).
    static std::string deleteStatement();
    /// Forgets `gate` in this pass's list (its row is gone or about to be).
    void forget(std::string_view gate);
    /// Deletes the record of `gate`. A failure leaves the row behind and is not
    /// passed on: the next pass re-enters the gate, which is safe, and deletes it then.
    void close(const std::string& gate);
    /// Notes `error` as the last failure of `gate` (kept in the list even when the
    /// table cannot take it; that failure is not passed on).
    void failed(const std::string& gate, const std::string& error);

    // A gate handed to another database of the server (its name as the server lists it),
    // reached by three-part names: that database's own pass finishes it.
    /// Writes the record of `gate` in `database` (its table first, when missing), unless
    /// one is there. Throws db::Error.
    static void openIn(db::Connection& connection, const std::string& database,
                       const std::string& gate);
    /// Deletes the record of `gate` in `database`. Throws db::Error.
    static void closeIn(db::Connection& connection, const std::string& database,
                        const std::string& gate);

  private:
    db::Connection& db_;
    bool loaded_ = false;
    bool tableExists_ = false;
    std::vector<GateRecord> records_;
};

}  // namespace norvan::migrations
