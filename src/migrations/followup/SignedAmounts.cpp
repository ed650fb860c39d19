#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

// Signed booking amounts, dispatch kinds, statement assignments and sports clean-ups.
void signedAmounts(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::followup
