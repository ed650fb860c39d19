#include "run/UpdateRun.h"

#include "config/Connect.h"
#include "migrations/Frame.h"
#include "run/RunReferenceData.h"
#include "schema/Toolkit.h"
#include "util/Text.h"

namespace norvan::run {

namespace {

constexpr const char* kSystemDatabase = "Norvan";
constexpr const char* kListing =
    "SELECT name FROM master.dbo.sysdatabases where UPPER(name) LIKE 'NORVAN%' AND "
    "UPPER(SUBSTRING(name,7,3))<>'TMP'";

config::ConnectReporter reporterFor(ui::Ui& ui) {
    return config::ConnectReporter{
        [&ui](const std::string& m) { ui.showDialog(ui::DialogKind::Plain, m); },
        [&ui](const std::string& m) { ui.showDialog(ui::DialogKind::Error, m); },
    };
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

RunOutcome run(ui::Ui& ui, const db::ConnectionFactory& connect, const RunOptions& options,
               const migrations::Catalogue& catalogue) {
    ui.processEvents();

    config::Settings fields;
    const config::ConnectReporter reporter = reporterFor(ui);
    std::unique_ptr<db::Connection> system = connect();
    std::unique_ptr<db::Connection> tenant = connect();
    schema::Toolkit tk(*tenant, ui);
    migrations::RunContext context{
        referenceSets(options.referenceData), options.allowPartialReferenceData, {}, {}, false};

    tk.mDatabaseName = kSystemDatabase;
    config::connect(*system, config::ConnectionKind::System, options.iniFile, kSystemDatabase,
                    fields, reporter);
    // A closed system connection makes the listing fail; that failure ends the run.
    const db::Rows databases = system->query(kListing);

    std::vector<std::string> names;
    for (std::size_t i = 0; i < databases.size(); ++i) {
        std::string name = databases.text(i, "name");
        if (util::upperAscii(name).find("TMP") != std::string::npos) continue;
        names.push_back(std::move(name));
    }
    if (options.onListed) options.onListed(names);

    for (std::size_t i = 0; i < names.size(); ++i) {
        // Checked only between passes: a marker column and the one-time
        // conversion behind it must come from the same pass.
        if (ui.stopRequested()) {
            const std::vector<std::string> rest(names.begin() + static_cast<long>(i), names.end());
            ui.note("Update stopped on request; not updated: " + joined(rest) + ".");
            ui.setCaption(ui::kApplicationTitle);
            ui.setGauge(0);
            return RunOutcome::Stopped;
        }
        const std::string& name = names[i];
        ui.setCaption(name + "/" + ui::kApplicationTitle);
        tk.mDatabaseName = name;
        config::connect(*tenant, config::ConnectionKind::Tenant, options.iniFile, name, fields,
                        reporter);
        migrations::acOKExecute(tk, context, catalogue);
    }

    ui.setCaption(ui::kApplicationTitle);
    ui.setGauge(0);
    return RunOutcome::Completed;
}

}  // namespace

std::string applicationErrorText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

RunOutcome updateRun(ui::Ui& ui, const db::ConnectionFactory& connect, const RunOptions& options) {
    return updateRun(ui, connect, options, migrations::standardCatalogue());
}

RunOutcome updateRun(ui::Ui& ui, const db::ConnectionFactory& connect, const RunOptions& options,
                     const migrations::Catalogue& catalogue) {
    try {
        return run(ui, connect, options, catalogue);
    } catch (const std::exception& e) {
        // The one place where a failure that no step handled is caught: it ends the
        // run, the remaining databases stay untouched.
        ui.showDialog(ui::DialogKind::ApplicationError, applicationErrorText(e.what()));
        return RunOutcome::Failed;
    }
}

}  // namespace norvan::run
