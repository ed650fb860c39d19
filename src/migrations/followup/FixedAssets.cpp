#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

// Fixed assets, letter settings and booking protocol tables.
void fixedAssets(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::followup
