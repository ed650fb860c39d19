#pragma once
// The stage frame: the base stage on one tenant database, ending with the
// follow-up stage.

#include "migrations/Stage.h"
#include "schema/Toolkit.h"

namespace norvan::migrations {

/// The number of progress points of the base stage, counted from the stretches.
int baseProgressPoints();

/// acOKExecute: the base stage on the database the tenant connection is switched to.
/// Does nothing when the tenant connection is closed. A failure that no step handles
/// (db::Error) leaves it; the busy cursor is restored first.
void acOKExecute(schema::Toolkit& tk, RunContext& context);

/// Update1: the follow-up stage (no progress points of its own).
void Update1(Stage& s);

}  // namespace norvan::migrations
