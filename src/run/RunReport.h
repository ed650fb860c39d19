#pragma once
// What an update run did, told afterwards: how it ended, what became of each
// listed database, which dialogs it showed and what it noted. The program
// derives its exit status from it and prints it as the run's summary.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace norvan::run {

/// Completed: every listed database had its pass. Failed: a failure that no step
/// handles ended the run (the application's error box has been shown). Stopped:
/// the person asked to stop; the current pass was finished, the rest skipped.
/// Busy: another update holds the server; nothing was listed or changed.
enum class RunOutcome { Completed, Failed, Stopped, Busy };

/// What became of one listed database.
enum class DatabaseStatus {
    Done,              ///< its pass ran to the end
    Failed,            ///< a failure ended its pass (and with it the run, unless going on)
    ConnectionFailed,  ///< the tenant connection could not be opened; nothing was done
    NotStarted,        ///< the run ended or stopped before its pass
};

struct DatabaseResult {
    std::string name;
    DatabaseStatus status = DatabaseStatus::NotStarted;
    std::string message;  ///< the failure's or the connection's message; empty otherwise
};

/// How many dialogs of one caption the run showed.
struct DialogCount {
    std::string caption;
    int count = 0;
};

/// Information (a reference data set left out) or work left for a later run or
/// a person (rows a step could not convert).
enum class NoteKind { Information, WorkLeft };

struct Note {
    NoteKind kind = NoteKind::Information;
    std::string text;
};

/// A gate of a database whose body has not completed: a later run finishes it.
struct UnfinishedGate {
    std::string database;
    std::string gate;
    std::string lastError;  ///< "" when none is known
};

/// The run's report. A plain value: the summary text and the transcript's last
/// record are both made from it.
struct RunReport {
    RunOutcome outcome = RunOutcome::Completed;
    std::string failure;  ///< message of the failure that ended the run, or why it was busy
    std::vector<DatabaseResult> databases;        ///< the listed databases, in the run's order
    std::vector<DialogCount> dialogs;             ///< by caption, in the order first shown
    std::vector<Note> notes;                      ///< in the order noted
    std::vector<UnfinishedGate> unfinishedGates;  ///< in the order told

    /// The number of dialogs shown, all captions together.
    int dialogTotal() const noexcept;
    /// True when a note tells of work left for a later run, or a gate is unfinished.
    bool workLeft() const noexcept;
    /// True when some listed database has `status`.
    bool any(DatabaseStatus status) const noexcept;
};

/// The summary for people, several lines ending in a line feed: the outcome, one
/// line per database with its status (and message), the dialogs by caption, the
/// notes, the unfinished gates, and `transcript` when there is one.
std::string summaryText(const RunReport& report,
                        const std::optional<std::filesystem::path>& transcript);

/// The report as one JSON object, for the transcript's closing record:
/// {"outcome": "completed"|"failed"|"stopped"|"busy", "failure": text|null,
///  "databases": [{"name", "status": "done"|"failed"|"connection_failed"|
///  "not_started", "message": text|null}], "dialogs": [{"caption", "count"}],
///  "notes": [{"kind": "information"|"work_left", "text"}],
///  "gates": [{"db", "gate", "error": text|null}]}, "gates" only when a gate is unfinished.
nlohmann::json toJson(const RunReport& report);

}  // namespace norvan::run
