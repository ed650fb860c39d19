#include "migrations/Stretches.h"

namespace norvan::migrations::base {

// Fee protocol, bank account and help tables.
void feeProtocol(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::base
