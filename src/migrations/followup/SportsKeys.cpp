#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

// Follow-up stage start: sports keys, due-date function and text widths.
void sportsKeys(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::followup
