#pragma once
// The run's audit log: one JSON object per line, telling what the run was
// (mode, server, login kind), what went over the wire on each connection
// (statements as the updater passed them and as sent, the session's own
// batches, logins, the server's messages), the databases listed, the notes and
// dialogs shown, and the run's summary last. Every record names its kind in
// "record".

#include <iosfwd>
#include <map>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"
#include "db/Wire.h"
#include "ui/Ui.h"

namespace norvan::run {

/// What the opening record tells about the run. Never holds a password.
struct RunInfo {
    std::string version;
    bool simulated = false;        ///< "mode": "simulated" or "real"
    std::string server;            ///< the configured Data Source
    std::string driver;            ///< the ODBC driver ("" when none applies)
    bool integratedLogin = false;  ///< "login": "integrated" or "sql"
    std::string user;              ///< the SQL login's user name ("" with an integrated login)
};

/// Writing the transcript failed. Not a db::Error on purpose: no step's failure
/// policy takes it for a statement's failure, so it ends the update run.
class TranscriptWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The text written in place of a db::Sensitive parameter.
inline constexpr const char* kMask = "***";

/// Writes the records to a stream it does not own, which must outlive it; each
/// line is flushed as written, so the log is complete up to a crash. Safe to use
/// from several threads. Texts that are not valid UTF-8 are written with U+FFFD.
class Transcript {
  public:
    explicit Transcript(std::ostream& out);

    /// {"record":"run", "version", "mode", "server", "driver", "login", "user", "started"}:
    /// the first record; "started" is the UTC time of the call (ISO 8601).
    void start(const RunInfo& info);

    /// An observer for the connections of the run; the Transcript must outlive them.
    db::WireObserver observer();

    /// One event of a connection:
    /// "statement": {"db", "kind":"query"|"execute", "sql", ["wire"], "params", "ok",
    ///               "error", "ms"}, "wire" only when the text sent differs from "sql";
    /// "session": {"db", "sql", ["wire"], "ok", "error", "ms"};
    /// "connect": {"db", "driver", "ok", "error", "ms"}; "disconnect": {"db"};
    /// "message": {"db", "state", "native", "text"}.
    /// Each of them names after "db" the connection that sent it, as "conn" (see
    /// db::nextConnectionNumber), when the event carries its number.
    /// Sensitive parameters are written as kMask; their texts are masked in the
    /// statement's error, and in the messages, notes and dialogs up to the next statement.
    void wire(const db::WireEvent& event);

    /// {"record":"databases", "names":[...]}: the databases the run listed.
    void databases(const std::vector<std::string>& names);
    /// {"record":"note", "text"}
    void note(const std::string& text);
    /// {"record":"dialog", "caption", "text"}
    void dialog(ui::DialogKind kind, const std::string& text);
    /// {"record":"gate", "db", "gate", "error"}: a gate left unfinished, "error" its last
    /// failure (null when none is known).
    void gate(const std::string& database, const std::string& gate, const std::string& lastError);
    /// {"record":"summary", ...}: the last record, with the members of `summary`
    /// (an object; anything else is written under "value").
    void finish(const nlohmann::json& summary);

    /// Why a record could not be written (the first such failure), or nullopt. The
    /// writer itself never throws: a connection's observer must not fail its
    /// statement; failOnWriteError() makes the run end on it.
    std::optional<std::string> writeFailure() const;

  private:
    /// Writes one line; the caller holds mutex_.
    void write(const nlohmann::ordered_json& record);
    /// Writes one line as it is; the caller holds mutex_.
    void writeLine(const std::string& line);
    /// Ends the line written so far to the stream, flushes it and notes a failure; the
    /// caller holds mutex_.
    void endLine();

    std::ostream& out_;
    mutable std::mutex mutex_;
    std::optional<std::string> writeFailure_;
    /// The sensitive texts of each connection's latest statement, by connection number.
    std::map<int, std::vector<std::string>> recentSecrets_;
    /// Every connection's recent sensitive texts: notes and dialogs are not tied to one.
    std::vector<std::string> allRecentSecrets() const;
};

/// `text` as a JSON string, as the records write it: UTF-8 as it is (quote, backslash and
/// control characters escaped), invalid UTF-8 replaced by U+FFFD.
std::string jsonString(std::string_view text);

/// Connections that throw TranscriptWriteError right after a statement (succeeded or
/// failed) once `transcript` could not write a record: the audit log must not miss a
/// statement, so the run ends at the first one it could not record.
db::ConnectionFactory failOnWriteError(db::ConnectionFactory inner, const Transcript& transcript);

/// A Ui that forwards everything to `inner` and records its notes and dialogs in
/// `transcript` (a dialog before it is shown, so that it is in the log while it waits).
class TranscribedUi : public ui::UiDecorator {
  public:
    TranscribedUi(ui::Ui& inner, Transcript& transcript)
        : UiDecorator(inner), transcript_(transcript) {}

    void showDialog(ui::DialogKind kind, const std::string& message) override;
    void note(const std::string& message) override;
    void workLeft(const std::string& message) override;
    void unfinishedGate(const std::string& database, const std::string& gate,
                        const std::string& lastError) override;

  private:
    Transcript& transcript_;
};

}  // namespace norvan::run
