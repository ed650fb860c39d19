// Several tenant databases at once (--jobs) against the simulated server: the same
// outcome for each database as one after another, the system database first and
// alone, the Ui used from the run's thread only, and a failure or a stop request
// that lets the passes under way finish and starts no other.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "../schema/Fakes.h"
#include "DemoServer.h"
#include "app/Program.h"
#include "db/ConnectionDecorator.h"
#include "run/RunLock.h"
#include "run/UpdateRun.h"
#include "sim/Server.h"

namespace norvan::run {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kExtraTenants = {"Norvan003", "Norvan004"};
const std::vector<std::string> kDatabases = {"Norvan", "Norvan001", "Norvan002", "Norvan003",
                                             "Norvan004"};

/// A RecordingUi that fails the test when it is called from any thread but the one
/// that made it.
class OneThreadUi : public testing::RecordingUi {
  public:
    void showDialog(ui::DialogKind kind, const std::string& message) override {
        check();
        RecordingUi::showDialog(kind, message);
    }
    void setCaption(const std::string& caption) override {
        check();
        RecordingUi::setCaption(caption);
    }
    void setGauge(int percent) override {
        check();
        RecordingUi::setGauge(percent);
        if (onGauge) onGauge(percent);
    }
    void setBusy(bool busy) override {
        check();
        RecordingUi::setBusy(busy);
    }
    void note(const std::string& message) override {
        check();
        RecordingUi::note(message);
    }
    std::function<void(int)> onGauge;

  private:
    void check() const {
        EXPECT_EQ(std::this_thread::get_id(), thread_) << "the run's Ui off its thread";
    }
    std::thread::id thread_ = std::this_thread::get_id();
};

class JobsRunTest : public ::testing::Test {
  protected:
    /// The demo with two more tenants holding the base schema only.
    static void load(sim::Server& server) { loadDemo(server, true, kExtraTenants); }

    /// Made once for every test: the databases after a run one after another, and after
    /// a run with two at once that a stop request ended after the system database.
    struct Baseline {
        RunReport sequential;
        std::string sequentialDump;
        RunReport systemOnly;
        std::string systemOnlyDump;
    };
    const Baseline& baseline() {
        static const Baseline made = [this] {
            Baseline b;
            sim::Server sequential;
            load(sequential);
            testing::RecordingUi one;
            b.sequential = updateRun(one, sequential.factory(), options);
            b.sequentialDump = sequential.dump();
            sim::Server early;
            load(early);
            testing::RecordingUi asked;
            asked.onProcessEvents = [&asked] { asked.stop = !asked.gauge.empty(); };
            RunOptions at = options;
            at.jobs = 2;
            b.systemOnly = updateRun(asked, early.factory(), at);
            b.systemOnlyDump = early.dump();
            return b;
        }();
        return made;
    }

    SimulatedRunFolder folder{"norvan-jobs-"};
    RunOptions& options = folder.options;
};

/// The lines only one of two sorted states holds, each marked with the side it is on
/// ("" when the states are equal).
std::string differences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    std::string out;
    for (const std::string& line : onlyA) out += "- " + line.substr(0, 300) + "\n";
    for (const std::string& line : onlyB) out += "+ " + line.substr(0, 300) + "\n";
    return out;
}

/// What the report says of each database, one line each.
std::vector<std::string> outcomes(const RunReport& report) {
    std::vector<std::string> out;
    for (const DatabaseResult& d : report.databases)
        out.push_back(d.name + " " + std::to_string(static_cast<int>(d.status)) + " " + d.message);
    return out;
}

TEST_F(JobsRunTest, SeveralAtOnceEndEachDatabaseAsOneAfterAnotherDoes) {
    const Baseline& base = baseline();
    ASSERT_EQ(base.sequential.outcome, RunOutcome::Completed);
    {
        const int jobs = 3;
        sim::Server server;
        load(server);
        // Which connection sent what, as the transcript has it.
        std::mutex mutex;
        std::vector<std::pair<int, std::string>> sent;  // connection, database
        const db::ConnectionFactory factory = server.factory([&](const db::WireEvent& e) {
            if (e.kind != db::WireEventKind::Statement) return;
            std::lock_guard lock(mutex);
            sent.emplace_back(e.connection, e.database);
        });
        OneThreadUi ui;
        RunOptions at = options;
        at.jobs = jobs;
        const RunReport report = updateRun(ui, factory, at);

        EXPECT_EQ(report.outcome, RunOutcome::Completed);
        EXPECT_EQ(outcomes(report), outcomes(base.sequential));
        EXPECT_EQ(report.notes.size(), base.sequential.notes.size());
        EXPECT_EQ(report.dialogTotal(), base.sequential.dialogTotal());
        for (const std::string& database : kDatabases)
            EXPECT_EQ(differences(databaseState(server.dump(), database),
                                  databaseState(base.sequentialDump, database)),
                      "")
                << database;

        // The system database's pass ends before any tenant's begins (the lock's release
        // on the system connection comes last); each tenant's pass is sent on one
        // connection, and more than one connection shares the tenants.
        const std::size_t firstTenant = static_cast<std::size_t>(
            std::find_if(sent.begin(), sent.end(),
                         [](const auto& s) { return s.second != "Norvan"; }) -
            sent.begin());
        ASSERT_LT(firstTenant, sent.size());
        for (std::size_t i = firstTenant; i + 1 < sent.size(); ++i)
            EXPECT_NE(sent[i].second, "Norvan") << "statement " << i;
        std::map<std::string, std::set<int>> connections;
        std::set<int> tenantConnections;
        for (std::size_t i = firstTenant; i + 1 < sent.size(); ++i) {
            connections[sent[i].second].insert(sent[i].first);
            tenantConnections.insert(sent[i].first);
        }
        for (const auto& [database, used] : connections) EXPECT_EQ(used.size(), 1u) << database;
        EXPECT_GT(tenantConnections.size(), 1u);
        EXPECT_LE(tenantConnections.size(), static_cast<std::size_t>(jobs));

        // The gauge shows the whole run: it never goes back until the end, and reaches 100.
        ASSERT_FALSE(ui.gauge.empty());
        for (std::size_t i = 1; i + 1 < ui.gauge.size(); ++i)
            EXPECT_LE(ui.gauge[i - 1], ui.gauge[i]) << i;
        EXPECT_EQ(ui.gauge[ui.gauge.size() - 2], 100);
        EXPECT_EQ(ui.gauge.back(), 0);
        EXPECT_EQ(ui.captions.back(), ui::kApplicationTitle);
        EXPECT_EQ(ui.busyDepth, 0);
    }
}

TEST_F(JobsRunTest, AFailureLetsThePassesUnderWayFinishAndStartsNoOther) {
    const Baseline& base = baseline();
    // A conversion in Norvan001 that fails unguarded, half-way through its pass.
    sim::Server broken;
    load(broken);
    const db::ConnectionFactory factory = [&broken]() -> std::unique_ptr<db::Connection> {
        return std::make_unique<FailsIn>(broken.connect(), "Norvan001", "SET SEPA_FE='N'");
    };
    OneThreadUi ui;
    RunOptions at = options;
    at.jobs = 2;
    const RunReport report = updateRun(ui, factory, at);

    EXPECT_EQ(report.outcome, RunOutcome::Failed);
    EXPECT_EQ(app::exitStatusFor(report), app::kExitFailed);
    ASSERT_EQ(report.databases.size(), kDatabases.size());
    EXPECT_EQ(report.databases[1].status, DatabaseStatus::Failed);
    EXPECT_NE(report.failure.find("Arithmetic overflow"), std::string::npos) << report.failure;
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].kind, ui::DialogKind::ApplicationError);
    // Norvan002 ran beside it (unless its thread asked only after the failure); no pass
    // began after the failure, so the last tenant stays as the system database's pass
    // left it. Every other database is either updated as an undisturbed run does it or
    // left so.
    EXPECT_EQ(report.databases.back().status, DatabaseStatus::NotStarted);
    for (std::size_t i = 0; i < kDatabases.size(); ++i) {
        if (i == 1) continue;
        const DatabaseResult& d = report.databases[i];
        ASSERT_TRUE(d.status == DatabaseStatus::Done || d.status == DatabaseStatus::NotStarted)
            << d.name;
        const std::string& expected =
            d.status == DatabaseStatus::Done ? base.sequentialDump : base.systemOnlyDump;
        EXPECT_EQ(
            differences(databaseState(broken.dump(), d.name), databaseState(expected, d.name)), "")
            << d.name;
    }
    EXPECT_EQ(broken.transcript().back().sql, kReleaseRunLock);
}

TEST_F(JobsRunTest, AStopRequestFinishesThePassesUnderWay) {
    sim::Server server;
    load(server);
    OneThreadUi ui;
    // Asked once the tenants' passes are under way: the system database stands for a
    // fifth of the gauge.
    ui.onGauge = [&ui](int percent) {
        if (percent > 25) ui.stop = true;
    };
    RunOptions at = options;
    at.jobs = 2;
    const RunReport report = updateRun(ui, server.factory(), at);

    EXPECT_EQ(report.outcome, RunOutcome::Stopped);
    EXPECT_EQ(app::exitStatusFor(report), app::kExitStopped);
    // The request comes a quarter into the first tenants' passes, before any of them
    // ends: Norvan001 was given out, Norvan002 too unless the second thread asked only
    // after the request; no later one was. What was given out is finished.
    ASSERT_EQ(report.databases.size(), 5u);
    EXPECT_EQ(report.databases[0].status, DatabaseStatus::Done);
    EXPECT_EQ(report.databases[1].status, DatabaseStatus::Done);
    EXPECT_TRUE(report.databases[2].status == DatabaseStatus::Done ||
                report.databases[2].status == DatabaseStatus::NotStarted);
    EXPECT_EQ(report.databases[3].status, DatabaseStatus::NotStarted);
    EXPECT_EQ(report.databases[4].status, DatabaseStatus::NotStarted);
    std::string rest;
    for (const DatabaseResult& d : report.databases)
        if (d.status == DatabaseStatus::NotStarted) rest += (rest.empty() ? "" : ", ") + d.name;
    ASSERT_FALSE(ui.notes.empty());
    EXPECT_EQ(ui.notes.back(), "Update stopped on request; not updated: " + rest + ".");
    EXPECT_EQ(server.transcript().back().sql, kReleaseRunLock);

    // Asked before the tenants: only the system database has its pass.
    const RunReport& early = baseline().systemOnly;
    EXPECT_EQ(early.outcome, RunOutcome::Stopped);
    EXPECT_EQ(early.databases[0].status, DatabaseStatus::Done);
    for (std::size_t i = 1; i < early.databases.size(); ++i)
        EXPECT_EQ(early.databases[i].status, DatabaseStatus::NotStarted);
}

}  // namespace
}  // namespace norvan::run
