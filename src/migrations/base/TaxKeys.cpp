#include "migrations/Stretches.h"

namespace norvan::migrations::base {

// Tax keys, income-statement keys and cost-centre budgets.
void taxKeys(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::base
