// Checks a whole batch before it runs.

#include "sim/Binder.h"

#include <string>

namespace norvan::sim {

void bindBatch(const BindScope& scope, const std::vector<StmtPtr>& stmts, int paramCount) {
    for (std::size_t k = 1; k < stmts.size(); ++k)
        if (stmts[k]->kind() == StmtKind::CreateRoutine)
            throw SqlError(111,
                           "'CREATE " + stmts[k]->as<CreateRoutineStmt>().routineType +
                               "' must be the first statement in a query batch.",
                           true);
    if (paramCount > static_cast<int>(scope.boundParams))
        throw SqlError(50000,
                       "Simulated server: the statement has " + std::to_string(paramCount) +
                           " ? placeholders but " + std::to_string(scope.boundParams) +
                           " parameters were bound",
                       true, "07002");
}

}  // namespace norvan::sim
