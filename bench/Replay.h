#pragma once
// A database that answers at once: the calls of a run are recorded once against the
// simulated server (a tape), and later runs get the same answers for the same calls in
// the same order, with no server behind them. What a run then costs is the client's own
// work: the catalogue, the toolkit, the run and the transcript.

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "db/Wire.h"

namespace norvan::bench {

/// One call on any connection of a run, with its answer.
struct TapeCall {
    enum class Kind { Open, Execute, Query };
    Kind kind = Kind::Execute;
    std::string text;        ///< the statement, or the connection string of an open
    std::size_t params = 0;  ///< how many values were bound
    db::Rows rows;           ///< a query's answer
    bool failed = false;
    bool lost = false;  ///< the failure was db::ConnectionLost
    std::string message;
    std::vector<db::Diagnostic> diagnostics;
    std::string databaseAfter;  ///< the connection's database once the call returned
};

/// The calls of one or more runs, in the order the run made them (across its connections).
struct Tape {
    std::vector<TapeCall> calls;
    /// How many statements (execute and query calls) it holds.
    std::size_t statements() const;
};

/// The replay asked for a call the tape does not hold at that point: the run did not go
/// as the recorded one did, so its figures would be meaningless.
class ReplayDiverged : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

/// Connections that pass every call on to `inner` and append it with its answer to `tape`
/// (which must outlive them).
db::ConnectionFactory recording(db::ConnectionFactory inner, Tape& tape);

/// Connections that answer from `tape`, from its first call on, all sharing one position:
/// each call must be the tape's next (kind, text and number of values), else ReplayDiverged.
/// `observer`, when set, is told of logins, statements and closes as a connection tells
/// it, so a transcript can be written as in a real run. `tape` must outlive them.
db::ConnectionFactory replaying(const Tape& tape, db::WireObserver observer = {});

}  // namespace norvan::bench
