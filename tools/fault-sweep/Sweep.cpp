#include "Sweep.h"

#include <memory>
#include <set>
#include <utility>

#include "app/Program.h"
#include "db/ConnectionDecorator.h"
#include "migrations/Frame.h"
#include "run/RunLock.h"
#include "run/UpdateRun.h"
#include "sim/Server.h"

namespace norvan::sweep {

namespace {

/// The one fault of a path: at the first statement whose text is exactly `sql`,
/// in whichever run and on whichever connection it comes. An exact match, not
/// the substring match of db::FaultRules: a statement that another one contains
/// ("DROP INDEX x" in a longer batch) must not fail in its place.
struct Trigger {
    std::string sql;
    std::string onlyIn;  // the database it fails in; "" for any
    FaultKind kind = FaultKind::Failure;
    bool fired = false;
    std::string database;  // where it happened
    bool stop = false;     // the stop request, for the rest of the run it came in
    bool lost = false;     // the connection is gone, for the rest of the run it came in
    int sentAfterLoss = 0;
    std::string firstAfterLoss;
};

/// What a client sees of a connection the server dropped (FreeTDS through ODBC).
db::ConnectionLost lostConnection() {
    return db::ConnectionLost({db::Diagnostic{"08S01", 20017, "Unexpected EOF from the server"}});
}

class OnceFailing : public db::ConnectionDecorator {
  public:
    OnceFailing(std::unique_ptr<db::Connection> inner, std::shared_ptr<Trigger> trigger)
        : ConnectionDecorator(std::move(inner)), trigger_(std::move(trigger)) {}

    void execute(const std::string& sql, const std::vector<db::Param>& params) override {
        around(sql, [&] { ConnectionDecorator::execute(sql, params); });
    }
    db::Rows query(const std::string& sql, const std::vector<db::Param>& params) override {
        db::Rows rows;
        around(sql, [&] { rows = ConnectionDecorator::query(sql, params); });
        return rows;
    }

  private:
    template <typename Send>
    void around(const std::string& sql, Send send) {
        // A driver does not send on a connection it knows to be lost; a statement on
        // another connection of the run would be sent (and must not be).
        if (lostHere_) throw lostConnection();
        if (trigger_->lost) {
            // The one statement a run may still send: the lock's release on the system
            // connection, which a real server would have dropped with that session anyway.
            if (sql != run::kReleaseRunLock && trigger_->sentAfterLoss++ == 0)
                trigger_->firstAfterLoss = sql;
            throw lostConnection();
        }
        if (trigger_->fired || !inner().isOpen() || sql != trigger_->sql) return send();
        const std::string database = inner().database();
        if (!trigger_->onlyIn.empty() && database != trigger_->onlyIn) return send();
        trigger_->fired = true;
        trigger_->database = database;
        switch (trigger_->kind) {
            case FaultKind::Failure:
                // The form in which SQL Server reports a RAISERROR of severity 16.
                throw db::Error({db::Diagnostic{"42000", 50000, kFaultMessage}});
            case FaultKind::Stop:
                trigger_->stop = true;  // whatever the statement's own outcome
                return send();
            case FaultKind::LostConnection:
                // The worst moment: the server has done the work (or refused it), and
                // its answer is lost with the link.
                trigger_->lost = lostHere_ = true;
                try {
                    send();
                } catch (const db::Error&) {
                }
                throw lostConnection();
        }
    }

    std::shared_ptr<Trigger> trigger_;
    bool lostHere_ = false;
};

/// A Ui nobody watches: every dialog is acknowledged at once. What the run
/// showed is in its report. A stop is requested once the trigger says so.
class UnattendedUi : public ui::Ui {
  public:
    explicit UnattendedUi(const Trigger* trigger = nullptr) : trigger_(trigger) {}
    void showDialog(ui::DialogKind, const std::string&) override {}
    void setCaption(const std::string&) override {}
    void setGauge(int) override {}
    void setBusy(bool) override {}
    void processEvents() override {}
    bool stopRequested() const override { return trigger_ && trigger_->stop; }

  private:
    const Trigger* trigger_;
};

run::RunReport runOnce(const SweepOptions& options, const db::ConnectionFactory& factory,
                       const Trigger* trigger = nullptr) {
    UnattendedUi ui(trigger);
    run::RunOptions runOptions;
    runOptions.iniFile = options.iniFile;
    runOptions.allowPartialReferenceData = true;
    runOptions.referenceData = options.referenceData;
    return options.catalogue ? run::updateRun(ui, factory, runOptions, *options.catalogue)
                             : run::updateRun(ui, factory, runOptions);
}

/// What a run made of the one failure in it, read from its report.
std::string policyOf(const run::RunReport& report) {
    if (report.outcome == run::RunOutcome::Failed) return "ended the run";
    if (report.outcome == run::RunOutcome::Stopped) return "stopped";
    if (report.any(run::DatabaseStatus::Failed)) return "ended the database's pass";
    if (report.any(run::DatabaseStatus::ConnectionFailed)) return "connection failed";
    if (!report.dialogs.empty()) {
        const std::string& caption = report.dialogs.front().caption;
        return caption == ui::kApplicationTitle ? "message box" : "dialog " + caption;
    }
    if (report.workLeft()) return "left for later";
    return "ignored";
}

/// Whether a run that left `after` where `before` was changed nothing that counts: rows
/// reloaded on every pass (the help topics) come back with new identity values.
bool unchanged(const std::string& before, const std::string& after, const SweepOptions& options) {
    return before == after ||
           compareStates(readState(before, options.today), readState(after, options.today)).empty();
}

}  // namespace

Reference referencePath(const SweepOptions& options) {
    sim::Server server;
    options.setUp(server);
    Reference reference;
    std::set<std::string> seen;
    for (int pass = 1; pass <= 2; ++pass) {
        server.clearTranscript();
        runOnce(options, server.factory());
        for (const sim::TranscriptEntry& entry : server.transcript())
            if (seen.insert(options.eachDatabase ? entry.database + '\n' + entry.sql : entry.sql)
                    .second)
                reference.statements.push_back(
                    {entry.sql, pass, entry.database, options.eachDatabase});
        if (pass == 1) reference.firstPass = reference.statements.size();
    }
    const std::string end = server.dump();
    reference.endState = readState(end, options.today);
    runOnce(options, server.factory());
    reference.thirdRunQuiet = unchanged(end, server.dump(), options);
    return reference;
}

PathResult faultedPath(const SweepOptions& options, const Reference& reference,
                       const Statement& statement) {
    sim::Server server;
    options.setUp(server);
    auto trigger = std::make_shared<Trigger>();
    trigger->sql = statement.sql;
    trigger->kind = options.fault;
    if (statement.onlyThere) trigger->onlyIn = statement.database;
    Route route = options.route ? options.route(server) : Route{server.factory(), {}, {}};
    SweepOptions through = options;
    if (!route.iniFile.empty()) through.iniFile = route.iniFile;
    db::ConnectionFactory plain = route.factory;
    db::ConnectionFactory factory = [plain, trigger]() -> std::unique_ptr<db::Connection> {
        return std::make_unique<OnceFailing>(plain(), trigger);
    };

    PathResult result;
    result.statement = statement;
    result.policy = "not reached";
    std::string before = server.dump();
    for (int run = 1;; ++run) {
        const bool armed = !trigger->fired;
        const run::RunReport report = runOnce(through, factory, trigger.get());
        result.lastFailure = report.failure;
        // The stop request and the lost connection belong to the run they came in.
        trigger->stop = trigger->lost = false;
        std::string after = server.dump();
        if (armed && trigger->fired) {
            result.fired = true;
            result.failedIn = trigger->database;
            result.failedInRun = run;
            result.policy = policyOf(report);
            result.sentAfterLoss = trigger->sentAfterLoss;
        } else if (trigger->fired) {
            ++result.cleanRuns;
            result.lastExit = app::exitStatusFor(report);
            if (unchanged(before, after, options)) {
                result.quiet = true;
                break;
            }
            if (result.cleanRuns >= options.maxCleanRuns) break;
        } else if (run >= 2) {
            // Two runs without the statement: the path is the undisturbed one.
            result.lastExit = app::exitStatusFor(report);
            result.quiet = true;
            break;
        }
        before = std::move(after);
    }
    result.differences = compareStates(reference.endState, readState(server.dump(), options.today));
    if (result.sentAfterLoss > 0)
        result.differences.insert(result.differences.begin(),
                                  {"", std::to_string(result.sentAfterLoss) +
                                           " statements sent after the connection was lost, "
                                           "the first: " +
                                           trigger->firstAfterLoss});
    if (!result.quiet)
        result.differences.insert(
            result.differences.begin(),
            {"", "still changing after " + std::to_string(result.cleanRuns) + " clean runs"});
    return result;
}

std::vector<std::size_t> sampleIndexes(std::size_t total, std::size_t sample) {
    const std::size_t step = sample == 0 || sample >= total ? 1 : (total + sample - 1) / sample;
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < total; i += step) out.push_back(i);
    return out;
}

}  // namespace norvan::sweep
