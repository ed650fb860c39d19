#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

// Statement indexes, document numbers, settings and club master data columns.
void statementIndexes(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::followup
