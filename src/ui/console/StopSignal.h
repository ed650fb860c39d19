#pragma once
// SIGINT and SIGTERM as a polite stop request: the first one sets a flag that
// the update run reads between databases; a second one ends the program the
// hard way (the default action), for a person who really means it.

namespace norvan::ui::console {

/// Installs the handlers for SIGINT and SIGTERM. Safe to call more than once.
void installStopSignals();

/// True once SIGINT or SIGTERM arrived after installStopSignals().
bool stopSignalled() noexcept;

/// Clears the flag (tests).
void resetStopSignal() noexcept;

}  // namespace norvan::ui::console
