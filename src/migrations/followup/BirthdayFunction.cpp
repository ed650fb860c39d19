#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

// Birthday function, copying the income-statement lines to all tenants, direct-debit logs.
void birthdayFunction(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::followup
