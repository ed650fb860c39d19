#pragma once
// Application locks (sp_getapplock, sp_releaseapplock) owned by sessions: the one kind of lock
// the simulated server keeps, since a program uses them to keep its own runs apart.

#include <map>
#include <optional>
#include <string>

#include "sim/Ast.h"

namespace norvan::sim {

class Engine;
struct Session;

/// The application locks held on the server, by resource and session.
class AppLocks {
  public:
    enum class Mode { IntentShared, Shared, Update, IntentExclusive, Exclusive };

    /// A call's return code, and the error the server reports along with it, if any.
    struct Result {
        int code = 0;
        std::optional<SqlError> error;
    };

    /// Runs sp_getapplock or sp_releaseapplock for `session`. Return codes: 0 granted or
    /// released, -1 refused at once (another session holds the resource in a mode that excludes
    /// this one), -999 a parameter the server refuses, or a release of a lock not held (with
    /// error 1223). Throws "Simulated server: unsupported ..." where the server would wait for
    /// the lock or would have the transaction own it, neither of which is modelled, and 911 for
    /// a database that does not exist.
    Result call(Engine& engine, const Session& session, const AppLockStmt& s);
    /// The session is over: every lock it holds goes.
    void endSession(int session);

  private:
    struct Hold {
        Mode mode = Mode::Exclusive;
        int count = 0;  // sp_releaseapplock is called as often as sp_getapplock was
    };
    /// Resource key (database id, principal, name) -> session id -> its hold.
    std::map<std::string, std::map<int, Hold>> locks_;
};

}  // namespace norvan::sim
