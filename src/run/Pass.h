#pragma once
// One database's pass within the update run, and the connection it runs on: the
// same whether the databases have their passes one after another or several at
// once (Lanes.h).

#include <memory>
#include <string>

#include "config/Connect.h"
#include "db/Connection.h"
#include "migrations/Frame.h"
#include "run/RunReport.h"
#include "run/UpdateRun.h"
#include "schema/Toolkit.h"
#include "ui/Ui.h"

namespace norvan::run {

/// A tenant connection with its toolkit, the settings its logins read, and the
/// message of its last failed login.
struct Lane {
    Lane(std::unique_ptr<db::Connection> connection, ui::Ui& ui, config::Settings fields);
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    std::unique_ptr<db::Connection> connection;
    schema::Toolkit tk;
    config::Settings fields;
    /// The text of the last "Fehler" dialog of a connection attempt: the message a
    /// database whose connection failed carries in the report.
    std::string connectionError;
    config::ConnectReporter reporter;
};

/// What every pass of one run shares.
struct PassSetting {
    const RunOptions& options;
    const migrations::Catalogue& catalogue;
    migrations::RunContext& context;
};

/// Connects `lane` to `database` and runs both stages on it; sets the database's
/// status and message. A failure that ends only this pass (a re-entered gate that
/// failed again; with --keep-going, an unhandled failure in a tenant database) is
/// the database's; whatever ends the run is thrown: an unhandled failure, a lost
/// connection, a login given up on a stop request.
void passOver(DatabaseResult& database, Lane& lane, const PassSetting& setting);

/// The end of a run that was not ended by a failure: the caption back to the title,
/// the gauge to 0, `outcome` in the report. A run stopped on request first notes the
/// databases it left not started (none: it stopped while connecting).
void endRun(ui::Ui& ui, RunReport& report, RunOutcome outcome);

}  // namespace norvan::run
