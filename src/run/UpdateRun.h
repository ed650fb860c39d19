#pragma once
// The update run: lists the product's databases on the server and brings each
// of them up to date with the base and the follow-up stage.

#include <filesystem>

#include "db/Connection.h"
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
};

/// Completed: every listed database had its pass. Failed: a failure that no step
/// handles ended the run (the application's error box has been shown). Stopped:
/// the person asked to stop; the current pass was finished, the rest skipped.
enum class RunOutcome { Completed, Failed, Stopped };

/// The update run: lists the product's databases and runs both stages on each.
/// Opens its two connections through `connect`; never throws a db::Error.
RunOutcome updateRun(ui::Ui& ui, const db::ConnectionFactory& connect, const RunOptions& options);

/// The same run with another catalogue of stretches (for tests and tools).
RunOutcome updateRun(ui::Ui& ui, const db::ConnectionFactory& connect, const RunOptions& options,
                     const migrations::Catalogue& catalogue);

/// The text of the application's error box for a failure message: a full stop is
/// appended when the message's last character has a code above that of the full stop.
std::string applicationErrorText(const std::string& message);

}  // namespace norvan::run
