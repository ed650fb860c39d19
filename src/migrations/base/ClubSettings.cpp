#include "migrations/Stretches.h"

namespace norvan::migrations::base {

// Club settings, address columns and address functions.
void clubSettings(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::base
