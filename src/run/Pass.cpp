#include "run/Pass.h"

#include "schema/Databases.h"

namespace norvan::run {

Lane::Lane(std::unique_ptr<db::Connection> c, ui::Ui& ui, config::Settings f)
    : connection(std::move(c)), tk(*connection, ui), fields(std::move(f)) {
    reporter = {
        [&ui](const std::string& m) { ui.showDialog(ui::DialogKind::Plain, m); },
        [this, &ui](const std::string& m) {
            connectionError = m;
            ui.showDialog(ui::DialogKind::Error, m);
        },
    };
}

void passOver(DatabaseResult& database, Lane& lane, const PassSetting& setting) {
    lane.tk.setDatabaseName(database.name);
    lane.connectionError.clear();
    config::connect(*lane.connection, config::ConnectionKind::Tenant, setting.options.iniFile,
                    database.name, lane.fields, lane.reporter);
    const bool opened = lane.connection->isOpen();
    // With the connection closed the stage finds nothing to do, as it always did.
    try {
        migrations::acOKExecute(lane.tk, setting.context, setting.catalogue);
    } catch (const migrations::PassEnded& e) {
        // A gate a later run re-entered failed again: this database's pass ends, the
        // run goes on, so one database cannot stop every run after it for good.
        database.status = DatabaseStatus::Failed;
        database.message = e.what();
        return;
    } catch (const db::StopRequested&) {
        throw;
    } catch (const db::ConnectionLost&) {
        throw;  // not the database's failure: nothing more can be sent
    } catch (const db::Error& e) {
        // Going on past a failure no step handles: the database's pass ends, its
        // connection is closed (a transaction left open is rolled back) and the next
        // database has its pass. Not so in the system database, whose pass hands the
        // tenants what their passes rely on.
        if (!setting.options.keepGoing || schema::isSystemDatabase(database.name)) throw;
        lane.connection->close();
        database.status = DatabaseStatus::Failed;
        database.message = e.what();
        return;
    }
    if (opened) {
        database.status = DatabaseStatus::Done;
    } else {
        database.status = DatabaseStatus::ConnectionFailed;
        database.message = lane.connectionError;
    }
}

void endRun(ui::Ui& ui, RunReport& report, RunOutcome outcome) {
    if (outcome == RunOutcome::Stopped) {
        std::string rest;
        for (const DatabaseResult& database : report.databases)
            if (database.status == DatabaseStatus::NotStarted)
                rest += (rest.empty() ? "" : ", ") + database.name;
        ui.note(rest.empty() ? std::string("Update stopped on request while connecting.")
                             : "Update stopped on request; not updated: " + rest + ".");
    }
    ui.setCaption(ui::kApplicationTitle);
    ui.setGauge(0);
    report.outcome = outcome;
}

}  // namespace norvan::run
