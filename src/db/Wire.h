#pragma once
// What a connection puts on the wire, told to an observer as it happens: the
// audit log of a run is written from these, so it shows the text the server
// received (lead-ins, the session's own batches) and not only what the updater
// asked for.

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/Connection.h"

namespace norvan::db {

enum class WireEventKind {
    Connect,     ///< a login, successful or not (`ok`)
    Disconnect,  ///< an open connection closed
    Session,     ///< a batch the connection sends on its own (session settings)
    Statement,   ///< a query() or execute() of the updater
    Message,     ///< an informational message of the server or driver (PRINT, context changes)
};

/// One event of a connection. Fields that do not apply to a kind stay empty.
struct WireEvent {
    WireEventKind kind = WireEventKind::Statement;
    int connection =
        0;  ///< the connection's number in this process (connectionNumber()); 0: unknown
    std::string database;  ///< the connection's database at that moment
    std::string sql;       ///< Statement: the text the updater passed; Session: the batch
    std::optional<std::string> wire;  ///< the text sent, only when it differs from `sql`
    std::vector<Param> params;        ///< Statement: the bound values (Sensitive ones included)
    bool query = false;               ///< Statement: query() rather than execute()
    bool ok = true;                   ///< Connect, Session, Statement: whether it succeeded
    std::string error;                ///< the failure's message when !ok (never a password)
    double ms = 0;                    ///< Connect, Session, Statement: duration in milliseconds
    std::string driver;  ///< Connect: the driver's name ("" when not known); never the string
    Diagnostic message;  ///< Message: the message with its SQLSTATE and number
};

/// A number for a new connection, unique in this process and counting from 1: the
/// audit log tells by it which connection sent what when several work at once.
inline int nextConnectionNumber() noexcept {
    static std::atomic<int> last{0};
    return ++last;
}

/// Receives the events of the connections it was given to, on the thread that
/// uses each connection. It must not throw and must outlive those connections.
using WireObserver = std::function<void(const WireEvent&)>;

/// Tells `observer` (when set) of `event`. An observer that fails must not
/// change what the connection does, so whatever it throws is dropped.
inline void tell(const WireObserver& observer, const WireEvent& event) noexcept {
    if (!observer) return;
    try {
        observer(event);
    } catch (...) {
    }
}

/// Milliseconds since `start`, as WireEvent::ms takes them.
inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace norvan::db
