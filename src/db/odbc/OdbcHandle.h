#pragma once
// One move-only owner per ODBC handle, and the one function that checks
// every ODBC call.

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "db/Connection.h"

namespace norvan::db::odbc {

/// A failed ODBC call: what() is the driver's or server's message (every
/// diagnostic record), operation() the ODBC function that failed.
class OdbcError : public Error {
  public:
    OdbcError(std::string operation, std::vector<Diagnostic> diagnostics);
    const std::string& operation() const noexcept { return operation_; }

  private:
    std::string operation_;
};

/// Owns an environment, connection or statement handle; constructed means valid.
/// Freeing a connection handle does not disconnect it: OdbcConnection does that first.
class Handle {
  public:
    /// Allocates a handle of `type` under `parent` (SQL_NULL_HANDLE for the environment).
    /// Throws OdbcError when the driver manager refuses.
    Handle(SQLSMALLINT type, SQLHANDLE parent);
    SQLHANDLE get() const noexcept { return handle_.get(); }
    SQLSMALLINT type() const noexcept { return type_; }

  private:
    struct Free {
        SQLSMALLINT type;
        void operator()(void* h) const noexcept { SQLFreeHandle(type, h); }
    };
    SQLSMALLINT type_;
    std::unique_ptr<void, Free> handle_;
};

/// Every diagnostic record of the handle, each read once; each message without
/// its driver prefix (withoutDriverPrefix).
std::vector<Diagnostic> diagnostics(SQLSMALLINT type, SQLHANDLE handle);

/// `message` without the components that ODBC puts in front of a diagnostic's
/// text ("[FreeTDS][SQL Server]", "[unixODBC][Driver Manager]",
/// "[Microsoft][ODBC Driver 18 for SQL Server][SQL Server]"): two or three
/// bracketed names at its start, cut after "[SQL Server]" when one of them is
/// that. A single bracketed word is left alone: it is the message's own.
std::string withoutDriverPrefix(std::string message);

/// The one check for every ODBC call: returns `rc` when the call succeeded
/// (SQL_SUCCESS, SQL_SUCCESS_WITH_INFO, SQL_NO_DATA, SQL_NEED_DATA); throws
/// OdbcError with every diagnostic record otherwise. Informational records of
/// SQL_SUCCESS_WITH_INFO are appended to `info` when given.
SQLRETURN check(SQLRETURN rc, const Handle& handle, const char* operation,
                std::vector<Diagnostic>* info = nullptr);

}  // namespace norvan::db::odbc
