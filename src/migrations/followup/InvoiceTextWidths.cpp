#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

// Invoice text widths, temporary databases and the last columns.
void invoiceTextWidths(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::followup
