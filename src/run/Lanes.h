#pragma once
// The update run's passes with several tenant databases at once (--jobs): the
// system database's pass first and alone, since its copies reach the tenants by
// three-part names, then up to N tenant databases, each on a connection of its
// own. The passes work on threads of their own; everything they show goes to the
// run's Ui on the run's thread, one call at a time, so dialogs come one after
// another and a window's events keep being handled.

#include <cstddef>
#include <memory>

#include "config/Connect.h"
#include "db/Connection.h"
#include "run/Pass.h"
#include "run/RunReport.h"
#include "ui/Ui.h"

namespace norvan::run {

/// Runs the passes of report.databases (listed, not started) with up to `jobs` tenant
/// databases at once; the first pass's thread works on `first`, the others on
/// connections made by `connect`. `fields` are the settings the system connection read. The gauge
/// shows the whole run; the caption names the database of the pass started or the
/// dialog shown last. Sets the outcome (Completed, or Stopped after a stop request,
/// which lets the passes under way finish and starts no other) and each database's
/// status. A failure that ends the run lets the passes under way finish too and is
/// thrown afterwards, with `current` set to its database; a later failure of another
/// pass is that database's, in its status and message.
void passesAtOnce(ui::Ui& ui, std::unique_ptr<db::Connection> first,
                  const db::ConnectionFactory& connect, const config::Settings& fields,
                  const PassSetting& setting, RunReport& report, int jobs, std::size_t& current);

}  // namespace norvan::run
