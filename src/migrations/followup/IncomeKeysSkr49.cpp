#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

// Income-statement keys for the SKR 49 chart.
void incomeKeysSkr49(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::followup
