#pragma once
// A step that converts rows may have to leave some in their old form (a value
// that does not fit its new place). Those rows are reported, not lost.

#include <string>
#include <string_view>

#include "migrations/Stage.h"

namespace norvan::migrations::base {

/// Runs `query` (unguarded, as every read of the catalogue) and, when it returns
/// rows, reports them through Ui::workLeft, which does not hold up an unattended run:
/// `what`, then the first column of each row (the first twenty, and how many more).
void noteLeftRows(Stage& s, const std::string& query, std::string_view what);

}  // namespace norvan::migrations::base
