#pragma once
// Internal: the step between parsing a batch and running it, where the server compiles the batch
// as a whole and refuses it before any of its statements runs.

#include <vector>

#include "sim/Ast.h"
#include "sim/Engine.h"

namespace norvan::sim {

/// What binding a batch sees: the server's databases, the session (its current database) and the
/// parameters the call bound.
struct BindScope {
    Engine& engine;
    const Session& session;
    std::size_t boundParams;
};

/// Checks a parsed batch as a whole; throws SqlError (abortsBatch) so that no statement runs.
/// Today it holds the batch-wide rules (a CREATE of a routine comes first; every ? placeholder has
/// a parameter); names are still resolved by the statements as they run, and this is the place
/// where resolving them once per batch belongs.
void bindBatch(const BindScope& scope, const std::vector<StmtPtr>& stmts, int paramCount);

}  // namespace norvan::sim
