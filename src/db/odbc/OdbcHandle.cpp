#include "db/odbc/OdbcHandle.h"

#include <string_view>

#include "util/Encoding.h"

namespace norvan::db::odbc {

OdbcError::OdbcError(std::string operation, std::vector<Diagnostic> records)
    : Error(std::move(records)), operation_(std::move(operation)) {}

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type), handle_(nullptr, Free{type}) {
    SQLHANDLE h = SQL_NULL_HANDLE;
    SQLRETURN rc = SQLAllocHandle(type, parent, &h);
    if (!SQL_SUCCEEDED(rc) || h == SQL_NULL_HANDLE) {
        std::vector<Diagnostic> records;
        if (parent != SQL_NULL_HANDLE)
            records =
                diagnostics(type == SQL_HANDLE_STMT ? SQL_HANDLE_DBC : SQL_HANDLE_ENV, parent);
        if (records.empty())
            records.push_back({"HY001", 0, "The ODBC driver manager could not allocate a handle."});
        throw OdbcError("SQLAllocHandle", std::move(records));
    }
    handle_.reset(h);
}

std::string withoutDriverPrefix(std::string message) {
    // ODBC's form is [vendor][component][data source]text, the data source
    // only where one answered; what follows the prefix may itself start with
    // brackets, so at most three components are taken.
    constexpr std::size_t kMostComponents = 3;
    std::size_t end = 0;
    std::size_t count = 0;
    std::size_t afterSqlServer = std::string::npos;
    while (count < kMostComponents && end < message.size() && message[end] == '[') {
        const std::size_t close = message.find_first_of("[]\n", end + 1);
        if (close == std::string::npos || message[close] != ']' || close == end + 1) break;
        if (afterSqlServer == std::string::npos &&
            std::string_view(message).substr(end + 1, close - end - 1) == "SQL Server")
            afterSqlServer = close + 1;
        end = close + 1;
        ++count;
    }
    if (count < 2) return message;
    message.erase(0, afterSqlServer != std::string::npos ? afterSqlServer : end);
    return message;
}

std::vector<Diagnostic> diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::vector<Diagnostic> records;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        std::u16string message(1024, u'\0');
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRecW(type, handle, i, state, &native,
                                      reinterpret_cast<SQLWCHAR*>(message.data()),
                                      static_cast<SQLSMALLINT>(message.size()), &length);
        if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
            // Truncated: this record once more with room for all of it.
            message.assign(static_cast<std::size_t>(length) + 1, u'\0');
            rc = SQLGetDiagRecW(type, handle, i, state, &native,
                                reinterpret_cast<SQLWCHAR*>(message.data()),
                                static_cast<SQLSMALLINT>(message.size()), &length);
        }
        if (!SQL_SUCCEEDED(rc)) break;
        message.resize(std::min<std::size_t>(static_cast<std::size_t>(length), message.size()));
        std::u16string stateText(reinterpret_cast<const char16_t*>(state), 5);
        records.push_back({util::utf16ToUtf8(stateText, true), static_cast<long>(native),
                           withoutDriverPrefix(util::utf16ToUtf8(message, true))});
    }
    return records;
}

SQLRETURN check(SQLRETURN rc, const Handle& handle, const char* operation,
                std::vector<Diagnostic>* info) {
    switch (rc) {
        case SQL_SUCCESS:
        case SQL_NO_DATA:
        case SQL_NEED_DATA:
            return rc;
        case SQL_SUCCESS_WITH_INFO:
            if (info) {
                auto records = diagnostics(handle.type(), handle.get());
                info->insert(info->end(), records.begin(), records.end());
            }
            return rc;
        case SQL_INVALID_HANDLE:
            throw OdbcError(operation,
                            {{"HY000", 0, std::string(operation) + ": invalid handle."}});
        default: {
            auto records = diagnostics(handle.type(), handle.get());
            if (records.empty())
                records.push_back(
                    {"HY000", 0, std::string(operation) + " failed without a message."});
            throw OdbcError(operation, std::move(records));
        }
    }
}

}  // namespace norvan::db::odbc
