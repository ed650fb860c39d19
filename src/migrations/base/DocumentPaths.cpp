#include "migrations/Stretches.h"

namespace norvan::migrations::base {

// Document paths, appointments, state sports federations and invoice lines.
void documentPaths(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::base
