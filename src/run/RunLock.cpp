#include "run/RunLock.h"

#include <string>

namespace norvan::run {

bool takeRunLock(db::Connection& system) {
    const db::Rows rows = system.query(kTakeRunLock);
    // The one value of the one row; its column's name is of no consequence.
    const std::string code = rows.size() == 1 && rows.rows[0].size() == 1
                                 ? rows.rows[0][0].value_or(std::string())
                                 : std::string();
    if (code == "0" || code == "1") return true;
    if (code == "-1") return false;
    const char* reason = code == "-2"   ? " (the request was cancelled)"
                         : code == "-3" ? " (the request was chosen as a deadlock victim)"
                                        : "";
    throw db::Error("The server refused the update's application lock \"" +
                    std::string(kRunLockResource) + "\": sp_getapplock returned " +
                    (code.empty() ? std::string("no code") : code) + reason + ".");
}

void releaseRunLock(db::Connection& system) noexcept {
    if (!system.isOpen()) return;
    try {
        system.execute(kReleaseRunLock);
    } catch (...) {
        // Also a transcript that could not record the statement: the program
        // reports that itself, and the lock goes with the connection.
    }
}

}  // namespace norvan::run
