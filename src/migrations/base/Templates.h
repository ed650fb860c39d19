#pragma once
// The create-if-missing steps of the bookkeeping templates, shared by the stretch of
// the club-type templates and that of the SKR 49 chart, which has the same layouts.

#include <string>

#include "migrations/Stage.h"

namespace norvan::migrations::base {

/// A chart-of-accounts template: the chart layout and its clustered key on (BUCHJAHR,
/// KONTONR), created when no object of that name exists (a gate named by the table).
void chartTemplate(Stage& s, const std::string& table);
/// A tax-key template: the tax-key layout and its clustered key on (STEUERSCHL, LfdNr).
void taxKeyTemplate(Stage& s, const std::string& table);

}  // namespace norvan::migrations::base
