#pragma once
// The product's databases on one server: the system database, the tenants the
// update run migrates and the temporary databases it leaves out.

#include <string>
#include <string_view>

namespace norvan::schema {

/// The system database's name.
inline constexpr const char* kSystemDatabase = "Norvan";

/// The update run's listing: every database whose name begins with the product's
/// prefix, without the temporary ones ("NORVANTMP...").
inline constexpr const char* kDatabaseListing =
    "SELECT name FROM master.dbo.sysdatabases where UPPER(name) LIKE 'NORVAN%' AND "
    "UPPER(SUBSTRING(name,7,3))<>'TMP'";

/// Whether a database of a listing is one the update run migrates: no "TMP" anywhere
/// in its upper-cased name (the listing's filter only looks behind the prefix).
bool isUpdatedDatabase(std::string_view name);

/// Whether `name`, trimmed and upper-cased, is the system database's.
bool isSystemDatabase(std::string_view name);

}  // namespace norvan::schema
