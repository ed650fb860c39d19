#include "migrations/Stretches.h"

namespace norvan::migrations::base {

// Sports-statistics tables.
void sportsStatistics(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::base
