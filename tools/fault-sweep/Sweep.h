#pragma once
// The fault sweep: every distinct statement of an undisturbed two-pass run is
// made to fail once, the server is then updated by clean runs until a run
// changes nothing, and the end state is compared with the undisturbed one. A
// difference is a fault the updater does not recover from on its own.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "State.h"
#include "db/Connection.h"

namespace norvan::sim {
class Server;
}
namespace norvan::refdata {
class ReferenceData;
}
namespace norvan::migrations {
struct Catalogue;
}

namespace norvan::sweep {

/// What happens at the chosen statement.
enum class FaultKind {
    Failure,         ///< the statement fails (kFaultMessage), before it reaches the server
    Stop,            ///< the statement runs, then the operator asks the run to stop
    LostConnection,  ///< the statement runs, then the connection to the server is gone: its
                     ///< answer never arrives and every later call of that run fails
};

/// How the runs of a path reach its server when not in process: through a front end
/// the caller serves it with (the TDS endpoint), its connections and SysDBAdo.INI.
struct Route {
    db::ConnectionFactory factory;
    std::filesystem::path iniFile;
    std::shared_ptr<void> keep;  ///< what serves the connections, for as long as the path runs
};

struct SweepOptions {
    /// Loads the starting state into an empty server (the demo databases, or scripts).
    std::function<void(sim::Server&)> setUp;
    std::filesystem::path iniFile;                          ///< the runs' SysDBAdo.INI
    const refdata::ReferenceData* referenceData = nullptr;  ///< nullptr: the built-in sets
    const migrations::Catalogue* catalogue = nullptr;       ///< nullptr: the product's own
    /// How many clean runs after the failure may go by before the path counts as
    /// never quiet.
    int maxCleanRuns = 4;
    /// The days whose date literals are masked ("YYYY-MM-DD").
    std::vector<std::string> today;
    /// A statement sent in several databases is swept once per database (failed
    /// there only), not once for the first database that sends it: a system
    /// database without rows would hide what its failure costs a tenant.
    bool eachDatabase = false;
    FaultKind fault = FaultKind::Failure;
    /// Empty: the faulted paths run in process. The undisturbed path always does: a
    /// run through a front end must send what it sends and leave what it leaves.
    std::function<Route(sim::Server&)> route;
};

/// A distinct statement of the undisturbed path, where it came first.
struct Statement {
    std::string sql;
    int pass = 1;            ///< the run (1 or 2) that sent it first
    std::string database;    ///< the database it was sent in first
    bool onlyThere = false;  ///< it fails only in `database` (SweepOptions::eachDatabase)
};

/// The undisturbed path: two runs over the starting state.
struct Reference {
    std::vector<Statement> statements;  ///< in the order first sent
    std::size_t firstPass = 0;          ///< how many of them the first run sent
    ServerState endState;               ///< after the second run
    bool thirdRunQuiet = false;         ///< a third run changed nothing
};

/// Runs the undisturbed path. Throws what the set-up throws.
Reference referencePath(const SweepOptions& options);

/// One statement's path: failed once, then clean runs until one is quiet.
struct PathResult {
    Statement statement;
    bool fired = false;    ///< the failure happened (the statement came up again)
    std::string failedIn;  ///< the database it failed in
    int failedInRun = 0;   ///< 1 or 2
    /// What the run made of the failure: "ignored", "dialog Warnung", "ended the
    /// run", "ended the database's pass", "left for later", "stopped", "not reached".
    std::string policy;
    int cleanRuns = 0;        ///< runs after the failure's run
    bool quiet = false;       ///< the last clean run changed nothing
    int lastExit = 0;         ///< the exit status the program would give for the last run
    std::string lastFailure;  ///< what ended the last run, when a failure did
    std::vector<Difference> differences;  ///< from the undisturbed end state
    /// Statements sent after the connection was lost, in the run that lost it (the run
    /// must end at once: each is a fault of its own).
    int sentAfterLoss = 0;
};

/// Runs the path of `statement` on a fresh server: the first time the statement is
/// sent (in its database, when `onlyThere`), in whichever run, the fault of
/// `options.fault` happens there; never again after.
PathResult faultedPath(const SweepOptions& options, const Reference& reference,
                       const Statement& statement);

/// The positions of about `sample` of `total` statements, every k-th from the
/// first, k = ceil(total / sample); all of them when `sample` is 0 or not below `total`.
std::vector<std::size_t> sampleIndexes(std::size_t total, std::size_t sample);

/// The message of the injected failure.
inline constexpr const char* kFaultMessage = "Simulated failure (fault sweep)";

}  // namespace norvan::sweep
