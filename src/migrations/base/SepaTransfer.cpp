#include "migrations/Stretches.h"

namespace norvan::migrations::base {

// SEPA transfer and online-banking tables.
void sepaTransfer(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::base
