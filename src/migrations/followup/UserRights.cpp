#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

// User rights table.
void userRights(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::followup
