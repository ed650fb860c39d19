#pragma once
// Which FreeTDS release serves a connection, learnt without logging in: the
// driver's SQLGetInfo answers only on an open connection, and a trial login
// would count towards the login's lockout.

#include <sql.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "db/odbc/OdbcConnectionString.h"

namespace norvan::db::odbc {

/// The release named in `bytes` (a driver library's contents) by FreeTDS's own
/// version string "freetds vX.Y" or "freetds vX.Y.Z"; nullopt when none is there.
std::optional<FreeTdsVersion> freeTdsVersionIn(std::string_view bytes);

/// The release of the FreeTDS library file `library`; nullopt when it cannot be
/// read or names none.
std::optional<FreeTdsVersion> freeTdsVersionOf(const std::filesystem::path& library);

/// The library file the driver manager loads for `driver`: a path as it is; a
/// registered name through the driver manager's list (odbcinst.ini: "Driver64",
/// else "Driver"), a bare file name there looked up where the driver manager
/// looks, in its own library directory's "odbc" folder and that directory.
/// nullopt when the driver is not registered or its file is not found.
/// `env` is an environment handle with the ODBC version set.
std::optional<std::filesystem::path> driverLibrary(std::string_view driver, SQLHENV env);

}  // namespace norvan::db::odbc
