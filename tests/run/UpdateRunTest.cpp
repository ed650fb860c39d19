#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "../schema/Fakes.h"
#include "migrations/Frame.h"
#include "run/RunLock.h"
#include "run/UpdateRun.h"

namespace norvan::run {
namespace {

using testing::RecordingUi;

/// The server as the run sees it: databases in the server's order, some that
/// cannot be opened, faults per database, and a log of every statement.
struct World {
    std::vector<std::string> databases;
    std::set<std::string> unreachable;
    std::set<std::string> stopWhileConnecting;  ///< the login is given up on a stop request
    struct Fault {
        std::string database, needle, message;
    };
    std::vector<Fault> faults;
    struct Entry {
        std::string database, kind, sql;
    };
    std::vector<Entry> log;
    std::vector<std::string> opened;
    /// Opens of a database that fail before it can be opened (a server coming up).
    std::map<std::string, int> failingOpens;
    /// What sp_getapplock returns for the run's lock.
    std::string lockCode = "0";

    std::vector<std::string> statementsOn(const std::string& database) const {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.database == database) out.push_back(e.sql);
        return out;
    }
};

class WorldConnection : public db::Connection {
  public:
    explicit WorldConnection(World& world) : world_(world) {}

    void open(const std::string& cs) override {
        close();
        world_.opened.push_back(cs);
        const std::string key = "Initial Catalog=";
        const auto at = cs.find(key);
        const std::string name = cs.substr(at + key.size(), cs.find(';', at) - at - key.size());
        if (world_.stopWhileConnecting.count(name))
            throw db::StopRequested("The connection attempt was given up: a stop was requested.");
        if (world_.unreachable.count(name) || world_.failingOpens[name]-- > 0)
            throw db::Error("Cannot open database \"" + name + "\" requested by the login.");
        database_ = name;
    }
    void close() noexcept override { database_.clear(); }
    bool isOpen() const noexcept override { return !database_.empty(); }
    std::string database() const override { return database_; }
    void execute(const std::string& sql, const std::vector<db::Param>& = {}) override {
        run("execute", sql);
    }
    db::Rows query(const std::string& sql, const std::vector<db::Param>& = {}) override {
        run("query", sql);
        if (sql.find("sp_getapplock") != std::string::npos)
            return testing::rows({"result"}, {{world_.lockCode}});
        if (sql.find("master.dbo.sysdatabases") == std::string::npos) return {};
        std::vector<std::vector<db::Value>> names;
        for (const auto& d : world_.databases) names.push_back({d});
        return testing::rows({"name"}, names);
    }

  private:
    void run(const char* kind, const std::string& sql) {
        if (!isOpen()) throw db::Error("Operation is not allowed when the object is closed.");
        world_.log.push_back({database_, kind, sql});
        for (const auto& f : world_.faults)
            if (f.database == database_ && sql.find(f.needle) != std::string::npos)
                throw db::Error(f.message);
    }
    World& world_;
    std::string database_;
};

const std::string kListing =
    "SELECT name FROM master.dbo.sysdatabases where UPPER(name) LIKE 'NORVAN%' AND "
    "UPPER(SUBSTRING(name,7,3))<>'TMP'";
const std::string kTitle = ui::kApplicationTitle;

class UpdateRunTest : public ::testing::Test {
  protected:
    UpdateRunTest() {
        dir = std::filesystem::temp_directory_path() /
              ("norvan-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "SysDBAdo.INI")
            << "[Datenbank]\r\nProvider=SQLOLEDB.1\r\nData Source=sim\r\n";
        options.iniFile = dir / "SysDBAdo.INI";
        options.allowPartialReferenceData = true;
    }
    ~UpdateRunTest() override { std::filesystem::remove_all(dir); }

    /// Runs with no stretches unless told otherwise: what the run itself sends.
    RunOutcome run(const migrations::Catalogue& catalogue = migrations::Catalogue{}) {
        report = updateRun(
            ui, [this] { return std::make_unique<WorldConnection>(world); }, options, catalogue);
        return report.outcome;
    }
    /// Each listed database with its status and message, "name status message".
    std::vector<std::string> statuses() const {
        static const char* const kNames[] = {"Done", "Failed", "ConnectionFailed", "NotStarted"};
        std::vector<std::string> out;
        for (const DatabaseResult& d : report.databases) {
            out.push_back(d.name + " " + kNames[static_cast<int>(d.status)] +
                          (d.message.empty() ? "" : " " + d.message));
        }
        return out;
    }
    bool touched(const std::string& database) const {
        return !world.statementsOn(database).empty();
    }

    std::filesystem::path dir;
    RunOptions options;
    World world;
    RecordingUi ui;
    RunReport report;
};

TEST_F(UpdateRunTest, ListsOnceAndPassesEveryProductDatabaseInTheServersOrder) {
    world.databases = {"Norvan001", "Norvan", "NORVAN_OLDTMP", "Norvan002"};
    EXPECT_EQ(run(), RunOutcome::Completed);

    // The lock first and last, on the system connection; the listing right after it.
    ASSERT_GE(world.log.size(), 3u);
    EXPECT_EQ(world.log[0].database, "Norvan");
    EXPECT_EQ(world.log[0].sql, kTakeRunLock);
    EXPECT_EQ(world.log[1].database, "Norvan");
    EXPECT_EQ(world.log[1].sql, kListing);
    EXPECT_EQ(world.log.back().database, "Norvan");
    EXPECT_EQ(world.log.back().sql, kReleaseRunLock);
    std::vector<std::string> passes;
    for (std::size_t i = 2; i + 1 < world.log.size(); ++i) {
        EXPECT_NE(world.log[i].sql.find("FROM Information_Schema.Columns"), std::string::npos);
        passes.push_back(world.log[i].database);
    }
    EXPECT_EQ(passes, (std::vector<std::string>{"Norvan001", "Norvan", "Norvan002"}));
    EXPECT_EQ(ui.captions, (std::vector<std::string>{"Norvan001/" + kTitle, "Norvan/" + kTitle,
                                                     "Norvan002/" + kTitle, kTitle}));
    EXPECT_EQ(ui.gauge.back(), 0);
    EXPECT_TRUE(ui.dialogs.empty());
    ASSERT_EQ(world.opened.size(), 4u);  // system, then one per tenant
    EXPECT_NE(world.opened[0].find("Initial Catalog=Norvan;"), std::string::npos);
}

TEST_F(UpdateRunTest, NoDatabaseMatches) {
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(ui.captions, std::vector<std::string>{kTitle});
    EXPECT_EQ(ui.gauge, std::vector<int>{0});
}

TEST_F(UpdateRunTest, ATenantThatCannotBeOpenedIsSkipped) {
    world.databases = {"Norvan001", "Norvan002"};
    world.unreachable = {"Norvan001"};
    EXPECT_EQ(run(), RunOutcome::Completed);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].caption, "Fehler");
    EXPECT_NE(ui.dialogs[0].message.find("Unable to connect to database 'Norvan001'"),
              std::string::npos);
    EXPECT_FALSE(touched("Norvan001"));
    EXPECT_TRUE(touched("Norvan002"));
    ASSERT_EQ(report.databases.size(), 2u);
    EXPECT_EQ(report.databases[0].status, DatabaseStatus::ConnectionFailed);
    EXPECT_EQ(report.databases[0].message, ui.dialogs[0].message);
    EXPECT_EQ(statuses()[1], "Norvan002 Done");
}

TEST_F(UpdateRunTest, AnUnguardedFailureEndsTheRunInTheSecondOfThree) {
    world.databases = {"Norvan001", "Norvan002", "Norvan003"};
    world.faults = {{"Norvan002", "UPDATE Mandstam", "Invalid column name Vereinsart"}};
    migrations::Catalogue catalogue{
        {{"first",
          [](migrations::Stage& s) {
              s.direct("UPDATE Mandstam SET Vereinsart='1'", migrations::OnFailure::Unguarded);
          }},
         {"second",
          [](migrations::Stage& s) { s.direct("UPDATE Next", migrations::OnFailure::Unguarded); }}},
        {}};
    EXPECT_EQ(run(catalogue), RunOutcome::Failed);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].kind, ui::DialogKind::ApplicationError);
    EXPECT_EQ(ui.dialogs[0].caption, kTitle);
    EXPECT_EQ(ui.dialogs[0].message, "Invalid column name Vereinsart.");
    EXPECT_EQ(world.statementsOn("Norvan001").size(), 3u);
    EXPECT_EQ(world.statementsOn("Norvan002").back(), "UPDATE Mandstam SET Vereinsart='1'");
    EXPECT_FALSE(touched("Norvan003"));
    EXPECT_EQ(ui.captions.back(), "Norvan002/" + kTitle) << "the caption names where it stopped";
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_EQ(statuses(), (std::vector<std::string>{
                              "Norvan001 Done", "Norvan002 Failed Invalid column name Vereinsart",
                              "Norvan003 NotStarted"}));
    EXPECT_EQ(report.failure, "Invalid column name Vereinsart");
    ASSERT_EQ(report.dialogs.size(), 1u);
    EXPECT_EQ(report.dialogs[0].caption, kTitle);
}

TEST_F(UpdateRunTest, AnEndedPassLeavesTheOtherDatabasesTheirPasses) {
    world.databases = {"Norvan001", "Norvan002", "Norvan003"};
    migrations::Catalogue catalogue{
        {{"gate",
          [](migrations::Stage& s) {
              if (s.databaseName() == "Norvan002") {
                  s.direct("UPDATE Mandstam SET x=1", migrations::OnFailure::Unguarded);
                  throw migrations::PassEnded("Invalid column name 'x'.");
              }
          }},
         {"after",
          [](migrations::Stage& s) { s.direct("UPDATE Next", migrations::OnFailure::Unguarded); }}},
        {}};
    EXPECT_EQ(run(catalogue), RunOutcome::Completed);
    EXPECT_EQ(statuses(), (std::vector<std::string>{"Norvan001 Done",
                                                    "Norvan002 Failed Invalid column name 'x'.",
                                                    "Norvan003 Done"}));
    EXPECT_EQ(world.statementsOn("Norvan002").back(), "UPDATE Mandstam SET x=1");
    EXPECT_EQ(world.statementsOn("Norvan003").back(), "UPDATE Next");
    EXPECT_TRUE(ui.dialogs.empty()) << "the summary tells it, no error box";
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(UpdateRunTest, ASystemConnectionThatCannotBeOpenedEndsTheRun) {
    world.unreachable = {"Norvan"};
    EXPECT_EQ(run(), RunOutcome::Failed);
    ASSERT_EQ(ui.dialogs.size(), 2u);
    EXPECT_EQ(ui.dialogs[0].caption, "Fehler");
    EXPECT_EQ(ui.dialogs[1].kind, ui::DialogKind::ApplicationError);
    // The listing tried the connection again with the same string; its failure,
    // the provider's message, ended the run. Nothing was listed.
    ASSERT_EQ(world.opened.size(), 2u);
    EXPECT_EQ(world.opened[1], world.opened[0]);
    EXPECT_TRUE(report.databases.empty());
    EXPECT_EQ(report.failure, "Cannot open database \"Norvan\" requested by the login.");
    EXPECT_EQ(ui.dialogs[1].message, applicationErrorText(report.failure));
    EXPECT_EQ(report.dialogTotal(), 2);
}

TEST_F(UpdateRunTest, TheListingOpensAClosedSystemConnectionAgain) {
    // The server answers the second attempt: the dialog of the first stays, the run goes on.
    world.databases = {"Norvan001"};
    world.failingOpens["Norvan"] = 1;
    EXPECT_EQ(run(), RunOutcome::Completed);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].caption, "Fehler");
    EXPECT_EQ(world.log[1].sql, kListing);
    EXPECT_EQ(statuses(), std::vector<std::string>{"Norvan001 Done"});
}

TEST_F(UpdateRunTest, AWarningDialogLetsThePassGoOnWhereItWas) {
    world.databases = {"Norvan001", "Norvan002"};
    world.faults = {{"Norvan001", "ALTER TABLE", "Cannot alter"}};
    migrations::Catalogue catalogue{
        {{"warning",
          [](migrations::Stage& s) {
              s.lines({"ALTER TABLE x"}, migrations::OnFailure::Warning);
              s.direct("UPDATE after", migrations::OnFailure::Unguarded);
          }}},
        {}};
    EXPECT_EQ(run(catalogue), RunOutcome::Completed);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].caption, "Warnung");
    ASSERT_EQ(report.dialogs.size(), 1u);
    EXPECT_EQ(report.dialogs[0].caption, "Warnung");
    EXPECT_EQ(report.dialogs[0].count, 1);
    EXPECT_EQ(statuses(), (std::vector<std::string>{"Norvan001 Done", "Norvan002 Done"}));
    EXPECT_EQ(world.statementsOn("Norvan001").back(), "UPDATE after");
    EXPECT_EQ(world.statementsOn("Norvan002").size(), 3u);
    EXPECT_EQ(world.log[1].sql, kListing);
    EXPECT_EQ(std::count_if(world.log.begin(), world.log.end(),
                            [](const World::Entry& e) { return e.sql == kListing; }),
              1);
}

TEST_F(UpdateRunTest, GaugeAtProgressPointsReaches100OnlyAtTheLast) {
    world.databases = {"Norvan001"};
    migrations::Catalogue catalogue{{{"two points",
                                      [](migrations::Stage& s) {
                                          s.progress();
                                          s.progress();
                                      },
                                      2},
                                     {"one point", [](migrations::Stage& s) { s.progress(); }, 1}},
                                    {{"followup", [](migrations::Stage& s) {
                                          s.direct("UPDATE followup",
                                                   migrations::OnFailure::Ignore);
                                      }}}};
    EXPECT_EQ(run(catalogue), RunOutcome::Completed);
    EXPECT_EQ(ui.gauge, (std::vector<int>{1, 50, 75, 100, 100, 0, 0}));
}

TEST_F(UpdateRunTest, AStopRequestFinishesThePassAndSkipsTheRest) {
    world.databases = {"Norvan001", "Norvan002", "Norvan003"};
    // The request arrives while the first pass starts (its messages are processed then).
    ui.onProcessEvents = [this] {
        if (ui.processed == 2) ui.stop = true;
    };
    migrations::Catalogue catalogue{
        {{"marker",
          [](migrations::Stage& s) { s.direct("ALTER marker", migrations::OnFailure::Ignore); }}},
        {{"conversion", [](migrations::Stage& s) {
              s.direct("UPDATE conversion", migrations::OnFailure::Ignore);
          }}}};
    EXPECT_EQ(run(catalogue), RunOutcome::Stopped);
    EXPECT_EQ(world.statementsOn("Norvan001").back(), "UPDATE conversion");
    EXPECT_FALSE(touched("Norvan002"));
    EXPECT_FALSE(touched("Norvan003"));
    ASSERT_EQ(ui.notes.size(), 1u);
    EXPECT_NE(ui.notes[0].find("Norvan002, Norvan003"), std::string::npos);
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(statuses(), (std::vector<std::string>{"Norvan001 Done", "Norvan002 NotStarted",
                                                    "Norvan003 NotStarted"}));
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_EQ(report.notes[0].kind, NoteKind::Information);
    EXPECT_FALSE(report.workLeft());
}

TEST_F(UpdateRunTest, AStopWhileConnectingEndsTheRunAtOnceWithoutAConnectionFailure) {
    world.databases = {"Norvan001", "Norvan002", "Norvan003"};
    world.stopWhileConnecting = {"Norvan002"};
    EXPECT_EQ(run(), RunOutcome::Stopped);
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_FALSE(touched("Norvan002"));
    EXPECT_FALSE(touched("Norvan003"));
    EXPECT_EQ(statuses(), (std::vector<std::string>{"Norvan001 Done", "Norvan002 NotStarted",
                                                    "Norvan003 NotStarted"}));
    ASSERT_EQ(ui.notes.size(), 1u);
    EXPECT_NE(ui.notes[0].find("not updated: Norvan002, Norvan003."), std::string::npos)
        << ui.notes[0];

    // Given up on the system connection: nothing was listed.
    world.stopWhileConnecting = {"Norvan"};
    ui.notes.clear();
    EXPECT_EQ(run(), RunOutcome::Stopped);
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_TRUE(report.databases.empty());
    ASSERT_EQ(ui.notes.size(), 1u);
    EXPECT_NE(ui.notes[0].find("stopped on request"), std::string::npos) << ui.notes[0];
}

TEST_F(UpdateRunTest, ALockTheServerDoesNotGrantEndsTheRunWithNothingElseSent) {
    world.databases = {"Norvan001"};
    struct Case {
        const char* code;
        RunOutcome outcome;
        const char* said;
    };
    const Case cases[] = {
        {"-1", RunOutcome::Busy, "another update is running on this server"},
        {"-2", RunOutcome::Failed, "returned -2 (the request was cancelled)"},
        {"-3", RunOutcome::Failed, "returned -3 (the request was chosen as a deadlock victim)"},
        {"-999", RunOutcome::Failed, "returned -999."},
        {"", RunOutcome::Failed, "returned no code."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        world.log.clear();
        ui.dialogs.clear();
        world.lockCode = c.code;
        EXPECT_EQ(run(), c.outcome);
        ASSERT_EQ(world.log.size(), 1u);
        EXPECT_EQ(world.log[0].sql, kTakeRunLock);
        EXPECT_TRUE(report.databases.empty());
        EXPECT_NE(report.failure.find(c.said), std::string::npos) << report.failure;
        // Busy is no failure: no error box holds the window open.
        EXPECT_EQ(ui.dialogs.size(), c.outcome == RunOutcome::Busy ? 0u : 1u);
    }
}

TEST_F(UpdateRunTest, TheLockIsGivenBackBeforeTheErrorBoxAndWhenStopped) {
    world.databases = {"Norvan001", "Norvan002"};
    world.faults = {{"Norvan001", "UPDATE", "Invalid column name 'x'"}};
    const migrations::Catalogue catalogue{
        {{"update",
          [](migrations::Stage& s) { s.direct("UPDATE x", migrations::OnFailure::Unguarded); }}},
        {}};
    std::string lastBeforeBox;
    ui.onDialog = [&] { lastBeforeBox = world.log.back().database + "|" + world.log.back().sql; };
    EXPECT_EQ(run(catalogue), RunOutcome::Failed);
    EXPECT_EQ(lastBeforeBox, "Norvan|" + std::string(kReleaseRunLock));

    world.log.clear();
    world.faults.clear();
    ui.onDialog = nullptr;
    ui.stop = true;
    EXPECT_EQ(run(catalogue), RunOutcome::Stopped);
    EXPECT_EQ(world.log.back().sql, kReleaseRunLock);
}

TEST_F(UpdateRunTest, GoingOnPastAFailureEndsOnlyThatTenantsPass) {
    world.databases = {"Norvan", "Norvan001", "Norvan002", "Norvan003"};
    world.faults = {{"Norvan002", "UPDATE first", "Invalid column name 'x'"}};
    const migrations::Catalogue catalogue{
        {{"first",
          [](migrations::Stage& s) { s.direct("UPDATE first", migrations::OnFailure::Unguarded); }},
         {"second",
          [](migrations::Stage& s) {
              s.direct("UPDATE second", migrations::OnFailure::Unguarded);
          }}},
        {}};
    options.keepGoing = true;
    EXPECT_EQ(run(catalogue), RunOutcome::Completed);
    EXPECT_EQ(statuses(), (std::vector<std::string>{"Norvan Done", "Norvan001 Done",
                                                    "Norvan002 Failed Invalid column name 'x'",
                                                    "Norvan003 Done"}));
    EXPECT_EQ(world.statementsOn("Norvan002").back(), "UPDATE first") << "its pass ended there";
    EXPECT_EQ(world.statementsOn("Norvan003").back(), "UPDATE second");
    EXPECT_TRUE(ui.dialogs.empty()) << "no error box holds the run up";
    EXPECT_EQ(world.log.back().sql, kReleaseRunLock);

    // The system database's pass hands the tenants what they rely on: its failure
    // still ends the run.
    world.log.clear();
    world.faults = {{"Norvan", "UPDATE first", "Invalid column name 'x'"}};
    EXPECT_EQ(run(catalogue), RunOutcome::Failed);
    EXPECT_EQ(statuses(), (std::vector<std::string>{"Norvan Failed Invalid column name 'x'",
                                                    "Norvan001 NotStarted", "Norvan002 NotStarted",
                                                    "Norvan003 NotStarted"}));
    EXPECT_FALSE(touched("Norvan001"));
}

TEST(ApplicationErrorTextTest, FullStopAfterCharactersAboveIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"Invalid object name 'X'", "Invalid object name 'X'"},  // a quote is below the full stop
        {"Timeout expired", "Timeout expired."},
        {"Done.", "Done."},
        {"Fehler (1)", "Fehler (1)"},
        {"Path /", "Path /."},
        {"Stop!", "Stop!"},
        {"in ()", "in ()"},
        {"Zeile\n", "Zeile\n"},
        {"Größe ä", "Größe ä."},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(applicationErrorText(in), out) << in;
}

}  // namespace
}  // namespace norvan::run
