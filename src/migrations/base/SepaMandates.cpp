#include "migrations/Stretches.h"

namespace norvan::migrations::base {

// SEPA mandate tables and closing steps.
void sepaMandates(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::base
