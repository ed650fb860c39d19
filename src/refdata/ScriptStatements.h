#pragma once
// What the reference scripts hold, read statement by statement: how many rows
// they load and, for the checks between sets, which values each row gives.
// Literals, quoted names and comments are skipped as the server skips them, so
// neither a line break inside a statement nor a keyword inside a text moves
// the count.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvan::refdata {

/// One row an INSERT statement loads: the target table's own name (without
/// database or schema) and, per column, the value's text (NULL: none). The
/// column names come from the statement's column list or, where it has none,
/// from the aliases of its SELECT (`Select BUCHJAHR=2015, KONTONR=1, ...`).
struct InsertRow {
    std::string table;
    std::vector<std::pair<std::string, std::optional<std::string>>> values;

    /// The value of `column` (any case); nullopt when it is NULL or not given.
    std::optional<std::string> value(std::string_view column) const;
};

/// The statements that load a row or create a function: every INSERT that
/// begins a statement (with or without INTO) and every CREATE [OR ALTER]
/// FUNCTION.
long long countLoadStatements(std::string_view sql);

/// The rows of the INSERT statements with a column list or SELECT aliases and
/// one row of plain values each (a literal, NULL, or a negative number).
std::vector<InsertRow> insertRows(std::string_view sql);

}  // namespace norvan::refdata
