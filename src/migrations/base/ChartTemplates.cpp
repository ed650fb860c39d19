#include "migrations/Stretches.h"

namespace norvan::migrations::base {

// Chart-of-accounts templates and bookkeeping clean-ups.
void chartTemplates(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::base
