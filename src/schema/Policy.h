#pragma once
// Failure policies: what becomes of a failed statement. Decided here, in one
// place, for the toolkit and for every step of the catalogue.

#include <functional>

#include "ui/Ui.h"

namespace norvan::schema {

enum class OnFailure {
    Warning,     ///< the server's message in the "Warnung" dialog, then go on
    Error,       ///< the server's message in the "Fehler" dialog, then go on
    MessageBox,  ///< the server's message in a plain box captioned with the title, then go on
    Ignore,      ///< swallowed without a word
    Expected,    ///< swallowed like Ignore: a failure the step expects (the column or key may be
                 ///< there already). It alone does not leave a gate unfinished
    Unguarded,   ///< passed on: it ends the update run
};

/// Runs `step`. A db::Error it throws is shown or swallowed as `policy` says, or
/// rethrown for OnFailure::Unguarded. Returns true when the step ran without failure.
/// A db::ConnectionLost passes under every policy (the step did not fail, the link
/// did), and so do other exceptions.
bool guarded(ui::Ui& ui, OnFailure policy, const std::function<void()>& step);

/// Shows `message` the way `policy` shows a failure (nothing for Ignore/Unguarded).
void report(ui::Ui& ui, OnFailure policy, const std::string& message);

}  // namespace norvan::schema
