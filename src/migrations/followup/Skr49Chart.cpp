#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

// SKR 49 chart tables and the loads of sports and bank reference data.
void skr49Chart(Stage& s) {
    (void)s;
}

}  // namespace norvan::migrations::followup
