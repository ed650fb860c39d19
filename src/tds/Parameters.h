#pragma once
// The parameters of a statement a client sends through sp_executesql, sp_prepexec or
// sp_execute: "@P1 nvarchar(4000),@P2 bigint" declared, values by name or position. The
// simulator has no variables a call could set, but it binds values to `?` placeholders as a
// connection does: each use of a parameter in the statement becomes a placeholder bound to the
// parameter's value, so a value never becomes statement text.

#include <string>
#include <variant>
#include <vector>

#include "db/Connection.h"
#include "tds/Login.h"

namespace norvan::tds {

/// A statement with `?` where it used its parameters, and the value of each placeholder.
struct BoundStatement {
    std::string sql;
    std::vector<db::Param> params;
};

/// The server's error for a call whose values do not fit its declaration.
struct BindError {
    long number = 0;
    std::string message;
};

/// The names a declaration string declares, in order ("@P1 decimal(9,2), @P2 int OUTPUT" gives
/// "@P1", "@P2").
std::vector<std::string> declaredNames(const std::string& declaration);

/// Binds `values` (named, or in the declaration's order where a value has no name) to the
/// statement's uses of the declared parameters. Names match as the server's collation
/// compares them (case-insensitively); a parameter is a whole variable token outside strings,
/// comments and quoted names (@P1 is not part of @P10). Fails as the server does for a value
/// of an undeclared parameter (8145), a declared parameter without a value (8178), and for a
/// `?` of the statement's own (102), which T-SQL does not have.
std::variant<BoundStatement, BindError> bindParameters(const std::string& statement,
                                                       const std::string& declaration,
                                                       const std::vector<RpcParam>& values);

}  // namespace norvan::tds
