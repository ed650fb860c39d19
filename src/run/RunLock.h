#pragma once
// One update at a time on a server: the run holds an application lock in the
// system database for as long as it runs. The lock belongs to the system
// connection's session, so the server drops it when that session ends, however
// the program ends (a killed run leaves nothing behind).

#include "db/Connection.h"

namespace norvan::run {

/// The application lock's resource name, in the system database.
inline constexpr const char* kRunLockResource = "Norvan SQL Update";

/// The batch that takes the lock: exclusive, owned by the session, without
/// waiting; its one row holds sp_getapplock's return code (0 or 1 granted, -1
/// held by another session, -2 cancelled, -3 deadlock victim, -999 refused).
inline constexpr const char* kTakeRunLock =
    "DECLARE @result int; EXEC @result = sp_getapplock @Resource = N'Norvan SQL Update', "
    "@LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 0; SELECT @result AS result";

/// The statement that gives the lock back at the end of the run.
inline constexpr const char* kReleaseRunLock =
    "EXEC sp_releaseapplock @Resource = N'Norvan SQL Update', @LockOwner = 'Session'";

/// Takes the run's lock on the open system connection. Returns false when
/// another session holds it. Throws db::Error when the statement fails or the
/// server refuses the lock for another reason (the code in the message).
bool takeRunLock(db::Connection& system);

/// Gives the lock back. A failure is of no consequence (the lock goes with the
/// session when the connection closes) and is not reported.
void releaseRunLock(db::Connection& system) noexcept;

}  // namespace norvan::run
