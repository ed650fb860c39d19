#pragma once
// The stage frame: the base stage on one tenant database, ending with the
// follow-up stage.

#include <functional>
#include <vector>

#include "migrations/Stage.h"
#include "schema/Toolkit.h"

namespace norvan::migrations {

/// The number of progress points of the base stage, counted from the stretches.
int baseProgressPoints();

using Stretch = std::function<void(Stage&)>;

/// The stretches the stages run, in order, and the progress points among the base ones.
struct Catalogue {
    std::vector<Stretch> base;
    std::vector<Stretch> followup;
    int baseProgressPoints = 0;
};

/// The product's catalogue: stretches base::clubSettings to followup::invoiceTextWidths.
const Catalogue& standardCatalogue();

/// acOKExecute: the base stage on the database the tenant connection is switched to.
/// Does nothing when the tenant connection is closed. A failure that no step handles
/// (db::Error) leaves it; the busy cursor is restored first.
void acOKExecute(schema::Toolkit& tk, RunContext& context,
                 const Catalogue& catalogue = standardCatalogue());

/// Update1: the follow-up stage (no progress points of its own).
void Update1(Stage& s, const Catalogue& catalogue = standardCatalogue());

}  // namespace norvan::migrations
