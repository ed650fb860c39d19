#pragma once
// The update run: lists the product's databases on the server and brings each
// of them up to date with the base and the follow-up stage.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "run/RunReport.h"
#include "ui/Ui.h"

namespace norvan::refdata {
class ReferenceData;
}

namespace norvan::migrations {
struct Catalogue;
}

namespace norvan::run {

struct RunOptions {
    std::filesystem::path iniFile;  ///< SysDBAdo.INI
    bool allowPartialReferenceData =
        false;  ///< simulated/demo runs may run incomplete reference sets
    const refdata::ReferenceData* referenceData = nullptr;  ///< nullptr = the built-in sets
    /// Told the databases the run listed, before the first pass (the audit log's record).
    std::function<void(const std::vector<std::string>&)> onListed;
    /// Today's date for the dates the run writes; unset: the local calendar date.
    std::function<db::Timestamp()> today;
    /// A failure no step handles ends only the pass of the tenant database it happens
    /// in, not the run (--keep-going). One in the system database's pass, which the
    /// tenants' passes rely on, still ends the run.
    bool keepGoing = false;
    /// How many tenant databases have their passes at once (--jobs), each on a
    /// connection of its own; above 1 the system database's pass comes first and alone.
    /// 1: one database after another, in the order listed.
    int jobs = 1;
};

/// The update run: takes the server's update lock (RunLock.h), lists the product's
/// databases and runs both stages on each, and gives the lock back at its end.
/// Opens its two connections through `connect`; never throws a db::Error.
/// Everything it shows goes to `ui` as before; the report tells afterwards what
/// became of each database and counts the dialogs and notes.
RunReport updateRun(ui::Ui& ui, const db::ConnectionFactory& connect, const RunOptions& options);

/// The same run with another catalogue of stretches (for tests and tools).
RunReport updateRun(ui::Ui& ui, const db::ConnectionFactory& connect, const RunOptions& options,
                    const migrations::Catalogue& catalogue);

/// What a run that lost its connection to the server says, once: the database whose pass
/// was under way ("" for none) and the driver's own words.
std::string lostConnectionText(const std::string& database, const std::string& driverMessage);

/// The text of the application's error box for a failure message: a full stop is
/// appended when the message's last character has a code above that of the full stop.
std::string applicationErrorText(const std::string& message);

}  // namespace norvan::run
