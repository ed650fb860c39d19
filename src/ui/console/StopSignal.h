#pragma once
// SIGINT, SIGTERM and SIGHUP as a polite stop request: the first one sets a
// flag that the update run reads between databases; the next one, of any of
// the three, ends the program the hard way (its default action), for a person
// who really means it. SIGHUP counts too: a closed terminal or session must
// not leave the run half-way through a database either.

namespace norvan::ui::console {

/// Installs the handlers for SIGINT, SIGTERM and SIGHUP. Safe to call more than once.
void installStopSignals();

/// True once SIGINT, SIGTERM or SIGHUP arrived after installStopSignals().
bool stopSignalled() noexcept;

/// Clears the flag (tests).
void resetStopSignal() noexcept;

}  // namespace norvan::ui::console
