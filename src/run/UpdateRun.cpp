#include "run/UpdateRun.h"

#include "config/Connect.h"
#include "db/ConnectionString.h"
#include "migrations/Frame.h"
#include "run/Lanes.h"
#include "run/Pass.h"
#include "run/RunLock.h"
#include "run/RunReferenceData.h"
#include "schema/Databases.h"

namespace norvan::run {

namespace {

using schema::kSystemDatabase;

/// Passes everything on to the run's Ui and keeps, for the report, the dialogs
/// by caption and the notes in order.
class ReportingUi : public ui::UiDecorator {
  public:
    ReportingUi(ui::Ui& inner, RunReport& report) : UiDecorator(inner), report_(report) {}

    void showDialog(ui::DialogKind kind, const std::string& message) override {
        count(ui::dialogCaption(kind));
        UiDecorator::showDialog(kind, message);
    }
    void note(const std::string& message) override {
        report_.notes.push_back({NoteKind::Information, message});
        UiDecorator::note(message);
    }
    void workLeft(const std::string& message) override {
        report_.notes.push_back({NoteKind::WorkLeft, message});
        UiDecorator::workLeft(message);
    }
    void unfinishedGate(const std::string& database, const std::string& gate,
                        const std::string& lastError) override {
        report_.unfinishedGates.push_back({database, gate, lastError});
        UiDecorator::unfinishedGate(database, gate, lastError);
    }

  private:
    void count(const std::string& caption) {
        for (DialogCount& d : report_.dialogs) {
            if (d.caption == caption) {
                ++d.count;
                return;
            }
        }
        report_.dialogs.push_back({caption, 1});
    }

    RunReport& report_;
};

/// The database whose pass is under way, so that a failure escaping the run can
/// be put down to it.
constexpr std::size_t kNoPass = static_cast<std::size_t>(-1);

void run(ui::Ui& ui, const db::ConnectionFactory& connect, const RunOptions& options,
         const migrations::Catalogue& catalogue, RunReport& report, std::size_t& current) {
    ui.processEvents();

    config::Settings fields;
    const config::ConnectReporter reporter{
        [&ui](const std::string& m) { ui.showDialog(ui::DialogKind::Plain, m); },
        [&ui](const std::string& m) { ui.showDialog(ui::DialogKind::Error, m); },
    };
    std::unique_ptr<db::Connection> system = connect();
    std::unique_ptr<db::Connection> tenant = connect();
    migrations::RunContext context{
        referenceSets(options.referenceData, !options.allowPartialReferenceData),
        options.allowPartialReferenceData,
        {}};
    if (options.today) context.today = options.today;
    const PassSetting setting{options, catalogue, context};

    config::connect(*system, config::ConnectionKind::System, options.iniFile, kSystemDatabase,
                    fields, reporter);
    // Opening the listing opens a closed system connection again with the string
    // the attempt above built; it fails as well, now unguarded, with the
    // provider's own message, and that failure ends the run.
    if (!system->isOpen()) {
        try {
            system->open(
                config::connectionString(config::ConnectionKind::System, fields, kSystemDatabase));
        } catch (const db::Error& e) {
            throw db::Error(db::redact(e.what(), fields.password));
        }
    }
    // Two runs on one server must not interleave their changes: the second sends
    // nothing after the lock it could not take.
    if (!takeRunLock(*system)) {
        report.outcome = RunOutcome::Busy;
        report.failure = "another update is running on this server (it holds the lock \"" +
                         std::string(kRunLockResource) + "\" in " + kSystemDatabase +
                         "); nothing was done";
        return;
    }
    // Given back however the run ends, before a failure's error box is shown: a
    // window left open must not keep other runs out.
    const auto passes = [&] {
        const db::Rows databases = system->query(schema::kDatabaseListing);
        for (std::size_t i = 0; i < databases.size(); ++i) {
            std::string name = databases.text(i, "name");
            if (!schema::isUpdatedDatabase(name)) continue;
            report.databases.push_back({std::move(name), DatabaseStatus::NotStarted, {}});
        }
        if (options.onListed) {
            std::vector<std::string> names;
            for (const DatabaseResult& database : report.databases) names.push_back(database.name);
            options.onListed(names);
        }
        if (options.jobs > 1) {
            passesAtOnce(ui, std::move(tenant), connect, fields, setting, report, options.jobs,
                         current);
            return;
        }

        Lane lane(std::move(tenant), ui, fields);
        for (std::size_t i = 0; i < report.databases.size(); ++i) {
            DatabaseResult& database = report.databases[i];
            // Checked only between passes: a marker column and the one-time
            // conversion behind it must come from the same pass.
            if (ui.stopRequested()) {
                endRun(ui, report, RunOutcome::Stopped);
                return;
            }
            ui.setCaption(database.name + "/" + ui::kApplicationTitle);
            current = i;
            passOver(database, lane, setting);
            current = kNoPass;
        }
        endRun(ui, report, RunOutcome::Completed);
    };
    try {
        passes();
    } catch (...) {
        releaseRunLock(*system);
        throw;
    }
    releaseRunLock(*system);
}

}  // namespace

std::string lostConnectionText(const std::string& database, const std::string& driverMessage) {
    std::string text =
        database.empty()
            ? std::string("The connection to the server was lost")
            : "The connection to the server was lost while updating the database " + database;
    text += "; the update has ended.";
    if (!driverMessage.empty()) text += " " + driverMessage;
    return text;
}

std::string applicationErrorText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

RunReport updateRun(ui::Ui& ui, const db::ConnectionFactory& connect, const RunOptions& options) {
    return updateRun(ui, connect, options, migrations::standardCatalogue());
}

RunReport updateRun(ui::Ui& ui, const db::ConnectionFactory& connect, const RunOptions& options,
                    const migrations::Catalogue& catalogue) {
    RunReport report;
    ReportingUi reporting(ui, report);
    std::size_t current = kNoPass;
    try {
        run(reporting, connect, options, catalogue, report, current);
    } catch (const db::StopRequested&) {
        // A login given up on the stop request: the run ends at once, before the
        // database it was connecting to, which stays not started with the rest.
        endRun(reporting, report, RunOutcome::Stopped);
    } catch (const std::exception& e) {
        // Where a failure that no step handled ends the run (with --keep-going, one
        // outside a tenant's pass): the remaining databases stay untouched. A lost
        // connection ends here too, under whatever policy its statement had: said
        // once, with the database. The database keeps the driver's own words: the
        // run's failure names it already.
        std::string message = e.what();
        if (dynamic_cast<const db::ConnectionLost*>(&e))
            message = lostConnectionText(
                current != kNoPass ? report.databases[current].name : std::string(), message);
        report.outcome = RunOutcome::Failed;
        report.failure = message;
        if (current != kNoPass) {
            report.databases[current].status = DatabaseStatus::Failed;
            report.databases[current].message = e.what();
        }
        reporting.showDialog(ui::DialogKind::ApplicationError, applicationErrorText(message));
    }
    return report;
}

}  // namespace norvan::run
