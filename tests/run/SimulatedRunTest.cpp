// The update run end to end against the simulated server loaded with the demo
// databases.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "../migrations/base/HelpReload.h"
#include "../schema/Fakes.h"
#include "DemoServer.h"
#include "app/Program.h"
#include "db/ConnectionDecorator.h"
#include "db/FaultConnection.h"
#include "migrations/Frame.h"
#include "refdata/ReferenceData.h"
#include "run/RunLock.h"
#include "run/Transcript.h"
#include "run/UpdateRun.h"
#include "sim/Demo.h"
#include "sim/Server.h"
#include "util/Text.h"

namespace norvan::run {
namespace {

namespace fs = std::filesystem;
using testing::RecordingUi;

const std::string kListing =
    "SELECT name FROM master.dbo.sysdatabases where UPPER(name) LIKE 'NORVAN%' AND "
    "UPPER(SUBSTRING(name,7,3))<>'TMP'";
const std::string kCacheQuery =
    "SELECT Table_Catalog, Table_Schema, Table_Name, Column_Name FROM "
    "Information_Schema.Columns WHERE 1=1\r\n AND Table_Schema='dbo'\r\n";

class SimulatedRunTest : public ::testing::Test {
  protected:
    std::vector<std::string> databasesTouched() const {
        std::vector<std::string> out;
        for (const auto& e : server.transcript())
            if (out.empty() || out.back() != e.database) out.push_back(e.database);
        return out;
    }

    SimulatedRunFolder folder{"norvan-simrun-"};
    fs::path& dir = folder.dir;
    RunOptions& options = folder.options;
    sim::Server server;
    /// Faults for the run's connections (faulty()); a statement they refuse is not in
    /// the server's transcript.
    std::shared_ptr<db::FaultRules> faults = std::make_shared<db::FaultRules>();
    db::ConnectionFactory faulty() { return db::withFaults(server.factory(), faults); }
    RecordingUi ui;
    const migrations::Catalogue empty{};
};

TEST_F(SimulatedRunTest, ListingAndColumnCacheOnEveryProductDatabaseAndNothingElse) {
    loadDemo(server, true, "NORVAN_OLDTMP");
    EXPECT_EQ(updateRun(ui, server.factory(), options, empty).outcome, RunOutcome::Completed);

    std::vector<std::string> expected{"Norvan|" + std::string(kTakeRunLock), "Norvan|" + kListing};
    for (const std::string& name : server.databaseNames()) {
        const std::string upper = util::upperAscii(name);
        if (upper.rfind("NORVAN", 0) == 0 && upper.find("TMP") == std::string::npos)
            expected.push_back(name + "|" + kCacheQuery);
    }
    expected.push_back("Norvan|" + std::string(kReleaseRunLock));
    ASSERT_EQ(expected.size(), 6u) << "Norvan, Norvan001 and Norvan002 in the server's order";
    std::vector<std::string> sent;
    for (const auto& e : server.transcript()) {
        sent.push_back(e.database + "|" + e.sql);
        EXPECT_TRUE(e.ok) << e.error;
    }
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(ui.captions.back(), ui::kApplicationTitle);
}

TEST_F(SimulatedRunTest, UnguardedFailureInTheSecondOfThreeLeavesTheThirdUntouched) {
    loadDemo(server, false);
    faults->add("UPDATE Mandstam", 2, "Invalid column name 'Vereinsart'");
    migrations::Catalogue catalogue{{{"update",
                                      [](migrations::Stage& s) {
                                          s.direct("UPDATE Mandstam SET Name1=Name1",
                                                   migrations::OnFailure::Unguarded);
                                      }}},
                                    {}};
    EXPECT_EQ(updateRun(ui, faulty(), options, catalogue).outcome, RunOutcome::Failed);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].kind, ui::DialogKind::ApplicationError);
    EXPECT_EQ(databasesTouched(), (std::vector<std::string>{"Norvan", "Norvan001", "Norvan"}))
        << "the second of Norvan, Norvan001, Norvan002; then the lock given back";
    EXPECT_EQ(server.transcript().back().sql, kReleaseRunLock);
}

// A lost link is no step's failure: under every policy, and inside a gate or an
// all-or-nothing group, it ends the run at once with one message naming the database,
// and nothing more reaches the server; also when the run goes on past a tenant's failures.
TEST_F(SimulatedRunTest, ALostConnectionEndsTheRunUnderEveryPolicy) {
    using migrations::FieldSpec;
    using migrations::GateForm;
    using migrations::OnFailure;
    using migrations::Stage;
    const std::string lost = "UPDATE Mandstam SET Name1=Name1";
    const std::string after = "UPDATE Mandstam SET Name2=Name2";
    struct Case {
        const char* name;
        std::function<void(Stage&)> step;
        bool keepGoing = false;
    };
    std::vector<Case> cases;
    for (const auto& [name, policy] :
         std::vector<std::pair<const char*, OnFailure>>{{"warning", OnFailure::Warning},
                                                        {"error", OnFailure::Error},
                                                        {"message box", OnFailure::MessageBox},
                                                        {"ignore", OnFailure::Ignore},
                                                        {"expected", OnFailure::Expected},
                                                        {"unguarded", OnFailure::Unguarded}}) {
        const OnFailure p = policy;
        cases.push_back({name, [&, p](Stage& s) { s.direct(lost, p); }});
    }
    cases.push_back(
        {"all or nothing", [&](Stage& s) { s.allOrNothing({lost}, OnFailure::Warning); }});
    cases.push_back(
        {"unguarded, --keep-going", [&](Stage& s) { s.direct(lost, OnFailure::Unguarded); }, true});
    for (const GateForm form : {GateForm::OneTransaction, GateForm::Recorded}) {
        cases.push_back(
            {form == GateForm::OneTransaction ? "gate in a transaction" : "recorded gate",
             [&, form](Stage& s) {
                 s.whenAdded(FieldSpec{"Mandstam", "LostTest", "int", "", "NULL"}, form,
                             [&] { s.direct(lost, OnFailure::Warning); });
             }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Server fresh;
        loadDemo(fresh, false);
        faults->clear();
        faults->addLost(lost, 2);  // in Norvan001, the second of three
        migrations::Catalogue catalogue{{{"lost",
                                          [&](Stage& s) {
                                              c.step(s);
                                              s.direct(after, OnFailure::Warning);
                                          }}},
                                        {}};
        RecordingUi seen;
        RunOptions going = options;
        going.keepGoing = c.keepGoing;
        const RunReport report =
            updateRun(seen, db::withFaults(fresh.factory(), faults), going, catalogue);
        EXPECT_EQ(report.outcome, RunOutcome::Failed);
        ASSERT_EQ(seen.dialogs.size(), 1u) << seen.dialogs.back().message;
        EXPECT_EQ(seen.dialogs[0].kind, ui::DialogKind::ApplicationError);
        EXPECT_NE(seen.dialogs[0].message.find("connection to the server was lost"),
                  std::string::npos)
            << seen.dialogs[0].message;
        EXPECT_NE(seen.dialogs[0].message.find("Norvan001"), std::string::npos);
        EXPECT_EQ(report.databases.at(1).status, DatabaseStatus::Failed);
        EXPECT_EQ(report.databases.at(2).status, DatabaseStatus::NotStarted);
        // The last statement the server saw is Norvan001's before the lost one.
        std::size_t n = 0;
        for (const auto& e : fresh.transcript()) {
            if (e.database == "Norvan001" && e.sql == after) ++n;
            EXPECT_NE(e.database, "Norvan002") << e.sql;
        }
        EXPECT_EQ(n, 0u) << "a statement was sent after the link was gone";
    }
}

/// The first carried script whose set is incomplete: a real-server run leaves it out.
std::string incompleteSet() {
    for (const refdata::ManifestEntry& e : refdata::ReferenceData::builtIn().manifest())
        if (!e.complete) return e.name;
    return {};
}

TEST_F(SimulatedRunTest, TheExitStatusSaysHowTheRunEnded) {
    using migrations::OnFailure;
    using migrations::Stage;
    const std::string leftOut = incompleteSet();
    ASSERT_FALSE(leftOut.empty()) << "every carried set is complete: pick another information note";
    struct Case {
        const char* name;
        migrations::Stretch stretch;
        bool stop;
        int status;
        const char* summarySays;  ///< what the report made of it
    };
    const Case cases[] = {
        {"clean run", [](Stage&) {}, false, app::kExitCompleted, "Norvan002: done"},
        {"a reference set left out is information", [&leftOut](Stage& s) { s.SQLExec(leftOut); },
         false, app::kExitCompleted, "  Reference data set "},
        {"warning dialog",
         [](Stage& s) { s.direct("UPDATE NoSuchTable SET x=1", OnFailure::Warning); }, false,
         app::kExitAttention, "Dialogs: 3 \"Warnung\""},
        {"rows left for a later run",
         [](Stage& s) {
             s.noteLeftRows("SELECT name FROM master.dbo.sysdatabases WHERE name='Norvan'", "Left");
         },
         false, app::kExitAttention, "[left for later] Left: Norvan"},
        // The system database's pass removes the last tenant after the listing.
        {"failed tenant connection",
         [](Stage& s) { s.direct("DROP DATABASE Norvan002", OnFailure::Ignore); }, false,
         app::kExitIncomplete, "Norvan002: connection failed: "},
        {"unguarded failure",
         [](Stage& s) { s.direct("UPDATE NoSuchTable SET x=1", OnFailure::Unguarded); }, false,
         app::kExitFailed, "Norvan:    ended by a failure: "},
        {"stop", [](Stage&) {}, true, app::kExitStopped, "Norvan:    not started"},
        {"an unfinished gate",
         [](Stage& s) {
             s.whenMissing("Probe", "SELECT name FROM master.dbo.sysdatabases WHERE name='-'",
                           migrations::GateForm::Recorded,
                           [&] { s.direct("UPDATE NoSuchTable SET x=1", OnFailure::Ignore); });
         },
         false, app::kExitAttention,
         "Unfinished gates (the next run finishes them):\n  [left for later] Norvan: Probe (last "
         "error: Invalid object name 'NoSuchTable'.)"},
    };
    for (const Case& c : cases) {
        sim::Server fresh;
        loadDemo(fresh, false);
        RecordingUi recording;
        recording.stop = c.stop;
        RunOptions real = options;
        real.allowPartialReferenceData = false;
        const RunReport report = updateRun(recording, fresh.factory(), real,
                                           migrations::Catalogue{{{c.name, c.stretch}}, {}});
        const std::string summary = summaryText(report, std::nullopt);
        EXPECT_EQ(app::exitStatusFor(report), c.status) << c.name << "\n" << summary;
        EXPECT_NE(summary.find(c.summarySays), std::string::npos) << c.name << "\n" << summary;
    }
}

TEST_F(SimulatedRunTest, AGateFailingOnEveryRunIsToldEveryTimeAndHoldsUpNoOtherDatabase) {
    loadDemo(server, true);
    const db::ConnectionFactory factory = [this]() -> std::unique_ptr<db::Connection> {
        return std::make_unique<FailsIn>(server.connect(), "Norvan001", "SET SEPA_FE='N'");
    };
    const std::vector<UnfinishedGate> told = {
        {"Norvan001", "Adresse.SEPA_FE",
         "Arithmetic overflow error converting numeric to data type char."}};
    const auto gates = [](const RunReport& r) {
        std::vector<std::string> out;
        for (const UnfinishedGate& g : r.unfinishedGates)
            out.push_back(g.database + "|" + g.gate + "|" + g.lastError);
        return out;
    };
    // The first run meets the conversion's failure unguarded, as its step has it.
    RunReport report = updateRun(ui, factory, options);
    EXPECT_EQ(report.outcome, RunOutcome::Failed);
    EXPECT_EQ(report.databases[2].status, DatabaseStatus::NotStarted);
    // The system database's copy of its income-statement lines, handed over to Norvan001's
    // pass, waits behind the failure as well.
    EXPECT_EQ(gates(report), (std::vector<std::string>{"Norvan001|GuVKennz copy from Norvan|",
                                                       "Norvan001|Adresse.SEPA_FE|Arithmetic "
                                                       "overflow error converting numeric to "
                                                       "data type char."}));
    // Every later run ends Norvan001's pass there, tells the gate, and updates the rest.
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        report = updateRun(ui, factory, options);
        EXPECT_EQ(report.outcome, RunOutcome::Completed);
        EXPECT_EQ(report.databases[0].status, DatabaseStatus::Done);
        EXPECT_EQ(report.databases[1].status, DatabaseStatus::Failed);
        EXPECT_EQ(report.databases[1].message,
                  "Arithmetic overflow error converting numeric to data type char.");
        EXPECT_EQ(report.databases[2].status, DatabaseStatus::Done);
        EXPECT_EQ(gates(report).size(), 2u);
        EXPECT_EQ(app::exitStatusFor(report), app::kExitIncomplete);
    }
    EXPECT_EQ(server.query("Norvan002", "SELECT COUNT(*) AS n FROM Adresse WHERE SEPA_FE='N'")
                  .text(0, "n"),
              server.query("Norvan002", "SELECT COUNT(*) AS n FROM Adresse").text(0, "n"));
}

TEST_F(SimulatedRunTest, ASecondRunWhileTheFirstHoldsTheLockSendsNothingElseAndEndsWithSix) {
    loadDemo(server, false);
    std::ostringstream secondLog;
    Transcript transcript(secondLog);
    RunReport second;
    std::size_t sentBefore = 0;
    std::size_t sentAfter = 0;
    // The second run starts in the middle of the first one's pass of a tenant.
    const migrations::Catalogue catalogue{
        {{"second run",
          [&](migrations::Stage& s) {
              if (s.databaseName() != "Norvan001") return;
              RecordingUi other;
              sentBefore = server.transcript().size();
              second = updateRun(other, server.factory(transcript.observer()), options, empty);
              sentAfter = server.transcript().size();
          }}},
        {}};
    EXPECT_EQ(updateRun(ui, server.factory(), options, catalogue).outcome, RunOutcome::Completed);

    EXPECT_EQ(second.outcome, RunOutcome::Busy);
    EXPECT_EQ(app::exitStatusFor(second), app::kExitServerBusy);
    EXPECT_TRUE(second.databases.empty());
    ASSERT_EQ(sentAfter - sentBefore, 1u) << "only the lock attempt";
    EXPECT_EQ(server.transcript()[sentBefore].sql, kTakeRunLock);
    EXPECT_TRUE(server.transcript()[sentBefore].ok);
    std::vector<std::string> records;
    std::istringstream lines(secondLog.str());
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("\"record\":\"");
        records.push_back(line.substr(at + 10, line.find('"', at + 10) - at - 10));
    }
    EXPECT_EQ(records, (std::vector<std::string>{"connect", "statement", "disconnect"}))
        << secondLog.str();
    EXPECT_NE(summaryText(second, std::nullopt)
                  .find("Update run did not start: another update is running on this server"),
              std::string::npos)
        << summaryText(second, std::nullopt);
}

TEST_F(SimulatedRunTest, TheLockIsFreeAfterARunAfterAFailureAndWhenItsHolderIsGone) {
    loadDemo(server, false);
    std::unique_ptr<db::Connection> probe = server.connect();
    probe->open("Initial Catalog=Norvan");
    const auto lockFree = [&] {
        const bool free = takeRunLock(*probe);
        if (free) releaseRunLock(*probe);
        return free;
    };
    // Held by a session that then ends (a killed run): the next run goes ahead.
    ASSERT_TRUE(takeRunLock(*probe));
    RecordingUi blocked;
    EXPECT_EQ(updateRun(blocked, server.factory(), options, empty).outcome, RunOutcome::Busy);
    probe->close();
    probe->open("Initial Catalog=Norvan");
    EXPECT_EQ(updateRun(ui, server.factory(), options, empty).outcome, RunOutcome::Completed);
    EXPECT_TRUE(lockFree());

    // After a failure no step handles: free already while the error box is shown.
    const migrations::Catalogue failing{{{"fail",
                                          [](migrations::Stage& s) {
                                              s.direct("UPDATE NoSuchTable SET x=1",
                                                       migrations::OnFailure::Unguarded);
                                          }}},
                                        {}};
    bool freeWhileShown = false;
    ui.onDialog = [&] { freeWhileShown = lockFree(); };
    EXPECT_EQ(updateRun(ui, server.factory(), options, failing).outcome, RunOutcome::Failed);
    EXPECT_TRUE(freeWhileShown);
}

TEST_F(SimulatedRunTest, KeepGoingUpdatesTheOtherDatabasesAsAnUndisturbedRunWould) {
    sim::Server undisturbed;
    loadDemo(undisturbed, true);
    ASSERT_EQ(updateRun(ui, undisturbed.factory(), options).outcome, RunOutcome::Completed);

    // A conversion in Norvan001 that fails unguarded, as its step has it on a first run.
    for (const bool keepGoing : {false, true}) {
        SCOPED_TRACE(keepGoing ? "--keep-going" : "default");
        sim::Server broken;
        loadDemo(broken, true);
        const db::ConnectionFactory factory = [&broken]() -> std::unique_ptr<db::Connection> {
            return std::make_unique<FailsIn>(broken.connect(), "Norvan001", "SET SEPA_FE='N'");
        };
        RecordingUi recording;
        RunOptions going = options;
        going.keepGoing = keepGoing;
        const RunReport report = updateRun(recording, factory, going);
        const std::string summary = summaryText(report, std::nullopt);
        EXPECT_NE(summary.find("Norvan001: ended by a failure: Arithmetic overflow error"),
                  std::string::npos)
            << summary;
        if (!keepGoing) {
            EXPECT_EQ(app::exitStatusFor(report), app::kExitFailed) << summary;
            EXPECT_EQ(report.databases[2].status, DatabaseStatus::NotStarted);
            continue;
        }
        EXPECT_EQ(app::exitStatusFor(report), app::kExitIncomplete) << summary;
        EXPECT_NE(summary.find("Norvan002: done"), std::string::npos) << summary;
        EXPECT_TRUE(recording.dialogs.empty()) << recording.dialogs.front().message;
        for (const char* database : {"Norvan", "Norvan002"}) {
            EXPECT_EQ(databaseState(broken.dump(), database),
                      databaseState(undisturbed.dump(), database))
                << database;
        }
        EXPECT_NE(databaseState(broken.dump(), "Norvan001"),
                  databaseState(undisturbed.dump(), "Norvan001"));
    }
}

TEST_F(SimulatedRunTest, AFailedColumnCacheLoadOpensNoGateOnAnUpToDateTenant) {
    loadDemo(server, false);
    server.execute("Norvan001",
                   "INSERT INTO Adresse (AdrNr, Name, Funktion) VALUES (1, 'Ahrens', 'Kassierer')");
    faults->add("Information_Schema.Columns WHERE 1=1", 0, "Timeout expired");
    migrations::Catalogue catalogue{
        {{"gate",
          [](migrations::Stage& s) {
              // A column every product database has: the addition fails, the conversion must not
              // run.
              s.AddField("Adresse", "Funktion", "varchar", "(80)", "NULL");
              if (s.justAdded())
                  s.direct("UPDATE Adresse SET Funktion=NULL", migrations::OnFailure::Ignore);
          }}},
        {}};
    const db::Rows before =
        server.query("Norvan001", "SELECT COUNT(*) AS n FROM Adresse WHERE Funktion IS NOT NULL");
    EXPECT_EQ(updateRun(ui, faulty(), options, catalogue).outcome, RunOutcome::Completed);
    for (const auto& e : server.transcript())
        EXPECT_EQ(e.sql.find("UPDATE Adresse"), std::string::npos);
    const db::Rows after =
        server.query("Norvan001", "SELECT COUNT(*) AS n FROM Adresse WHERE Funktion IS NOT NULL");
    EXPECT_EQ(after.text(0, "n"), before.text(0, "n"));
    EXPECT_NE(before.text(0, "n"), "0");
    EXPECT_EQ(ui.dialogs.size(), 3u) << "one Fehler dialog per pass for the cache load";
}

TEST_F(SimulatedRunTest, TheGaugeReaches100AtTheLastProgressPointOfTheBaseStage) {
    loadDemo(server, false);
    EXPECT_EQ(updateRun(ui, server.factory(), options).outcome, RunOutcome::Completed)
        << (ui.dialogs.empty() ? "" : ui.dialogs.back().message);
    // Each pass: 1, then one value per progress point, then 100 and 0 at its end.
    const int points = migrations::standardCatalogue().baseProgressPoints();
    std::vector<int> pass;
    int passes = 0;
    for (std::size_t i = 0; i < ui.gauge.size(); ++i) {
        if (ui.gauge[i] == 0 && !pass.empty()) {
            ++passes;
            ASSERT_GE(pass.size(), 2u);
            EXPECT_EQ(pass.front(), 1);
            EXPECT_EQ(pass.back(), 100);
            pass.pop_back();  // the end of the stage
            EXPECT_EQ(static_cast<int>(pass.size()) - 1, points) << "one gauge step per point";
            for (std::size_t k = 1; k < pass.size(); ++k) EXPECT_LT(pass[k - 1], pass[k]);
            if (points > 0) {
                EXPECT_EQ(pass.back(), 100) << "the last point shows 100";
            }
            pass.clear();
        } else if (ui.gauge[i] != 0) {
            pass.push_back(ui.gauge[i]);
        }
    }
    EXPECT_EQ(passes, 3);
}

// The whole catalogue twice over the demo databases and over databases holding nothing
// but the product's base schema: the first run completes without a dialog, and the second
// adds no column, creates no table and loads no reference set beyond what every pass
// sends (the templates dropped and filled again, the help, the failing inserts of the
// state federations, the clean-up of the fee kinds), and leaves the state as it was.
TEST_F(SimulatedRunTest, TheWholeCatalogueTwiceLeavesTheSecondRunQuiet) {
    const std::regex columnAdded(R"(ALTER\s+TABLE\s+\S+\s+ADD\s+(?!CONSTRAINT))",
                                 std::regex::icase);
    const std::regex tableCreated(R"(CREATE\s+TABLE\s+(\S+))", std::regex::icase);
    const std::regex rowsWritten(R"(^\s*(?:INSERT\s+INTO|DELETE\s+FROM)\s+(\S+))",
                                 std::regex::icase);
    const std::regex everyPass(
        R"(^(?:\[dbo\]\.)?\[?(?:F5Kont\w+|F5Dat\w+|tblHelp|tblHelpGruppe|tblLSB|MgArtDat)\]?$)",
        std::regex::icase);
    auto sortedLines = [](const std::string& dump) {
        std::istringstream in(migrations::maskHelpReload(dump));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const bool rows : {true, false}) {
        SCOPED_TRACE(rows ? "demo" : "base schema only");
        sim::Server fresh;
        loadDemo(fresh, rows);
        RecordingUi first;
        ASSERT_EQ(updateRun(first, fresh.factory(), options).outcome, RunOutcome::Completed)
            << (first.dialogs.empty() ? "" : first.dialogs.back().message);
        EXPECT_TRUE(first.dialogs.empty()) << first.dialogs.front().message;
        const std::vector<std::string> before = sortedLines(fresh.dump());
        const std::size_t start = fresh.transcript().size();

        RecordingUi second;
        ASSERT_EQ(updateRun(second, fresh.factory(), options).outcome, RunOutcome::Completed);
        EXPECT_TRUE(second.dialogs.empty()) << second.dialogs.front().message;
        for (std::size_t i = start; i < fresh.transcript().size(); ++i) {
            const std::string& sql = fresh.transcript()[i].sql;
            std::smatch m;
            EXPECT_FALSE(std::regex_search(sql, columnAdded)) << sql;
            if (std::regex_search(sql, m, tableCreated)) {
                EXPECT_TRUE(std::regex_match(m[1].str(), everyPass)) << sql;
            }
            if (std::regex_search(sql, m, rowsWritten)) {
                EXPECT_TRUE(std::regex_match(m[1].str(), everyPass)) << sql.substr(0, 200);
            }
        }
        EXPECT_EQ(sortedLines(fresh.dump()), before);
    }
}

TEST_F(SimulatedRunTest, EveryStretchReachesItsDeclaredProgressPointsOnEveryPass) {
    loadDemo(server, true);
    // The product's catalogue, each stretch wrapped to count the points it reaches.
    std::vector<std::pair<std::string, int>> reached;
    auto counting = [&reached](const std::vector<migrations::StretchEntry>& stretches) {
        std::vector<migrations::StretchEntry> out;
        for (const migrations::StretchEntry& stretch : stretches) {
            out.push_back({stretch.name,
                           [&reached, stretch](migrations::Stage& s) {
                               const int before = s.progressCounter();
                               stretch.run(s);
                               reached.emplace_back(stretch.name, s.progressCounter() - before);
                           },
                           stretch.progressPoints});
        }
        return out;
    };
    const migrations::Catalogue& standard = migrations::standardCatalogue();
    const migrations::Catalogue catalogue{counting(standard.base), counting(standard.followup)};
    std::vector<std::pair<std::string, int>> declared;
    for (const auto* stage : {&standard.base, &standard.followup})
        for (const migrations::StretchEntry& stretch : *stage)
            declared.emplace_back(stretch.name, stretch.progressPoints);

    for (const char* pass : {"first", "second"}) {
        SCOPED_TRACE(std::string(pass) + " run");
        reached.clear();
        ASSERT_EQ(updateRun(ui, server.factory(), options, catalogue).outcome,
                  RunOutcome::Completed);
        ASSERT_EQ(reached.size() % declared.size(), 0u);
        ASSERT_EQ(reached.size() / declared.size(), 3u) << "Norvan, Norvan001, Norvan002";
        for (std::size_t i = 0; i < reached.size(); ++i)
            EXPECT_EQ(reached[i], declared[i % declared.size()]);
    }
}

TEST_F(SimulatedRunTest, DatabaseNamesFromTheServerStayNames) {
    const std::vector<std::string> names{"Norvan-1", "Norvan]x", "Norvan[1]", "Norvan O'Hara",
                                         "Norvan;Server=elsewhere"};
    server.runScript("CREATE DATABASE Norvan\nGO\n");
    for (const auto& name : names) {
        const std::string bracketed = util::sqlBracketed(name);
        server.runScript(
            "CREATE DATABASE " + bracketed + "\nGO\nUSE " + bracketed +
            "\nGO\nCREATE TABLE dbo.Adresse (AdrNr int NOT NULL, Strasse varchar(40) NULL)\nGO\n");
    }
    migrations::Catalogue catalogue{
        {{"widen",
          [](migrations::Stage& s) {
              s.AlterStringField("Adresse", "Strasse", "varchar", "(40)", "NULL", "50");
              if (s.justAdded())
                  s.direct("UPDATE Adresse SET Strasse=Strasse", migrations::OnFailure::Unguarded);
          }}},
        {}};
    EXPECT_EQ(updateRun(ui, server.factory(), options, catalogue).outcome, RunOutcome::Completed);
    EXPECT_TRUE(ui.dialogs.empty()) << ui.dialogs.front().message;
    for (const auto& name : names) {
        const db::Rows rows =
            server.query(name,
                         "SELECT CHARACTER_MAXIMUM_LENGTH FROM Information_Schema.Columns WHERE "
                         "Column_Name='Strasse'");
        ASSERT_EQ(rows.size(), 1u) << name;
        EXPECT_EQ(rows.text(0, "CHARACTER_MAXIMUM_LENGTH"), "50") << name;
    }
    for (const auto& e : server.transcript())
        EXPECT_TRUE(e.ok) << e.database << ": " << e.sql << ": " << e.error;
}

/// The bank codes' wipe and their three loads, as the catalogue runs them.
void loadBankCodes(migrations::Stage& s) {
    s.reload({"DELETE FROM D_blz"}, migrations::OnFailure::Warning, "cmdD_blz1",
             migrations::OnFailure::Warning);
    s.storedCommand("cmdD_blz2", migrations::OnFailure::Warning);
    s.storedCommand("cmdD_blz3", migrations::OnFailure::Warning);
}

/// The bank-code table as the product's schema has it.
const std::string kBankCodeTable =
    "CREATE TABLE dbo.D_blz (BLZ varchar(8) NOT NULL, LfdNr int NULL, BANK varchar(27) NULL,"
    " ORT varchar(35) NULL, Merkmal int NULL, Bezeichnung varchar(58) NULL, PAN varchar(5)"
    " NULL, PLZ varchar(5) NULL, BIC varchar(11) NULL, Pr_Ziff varchar(2) NULL,"
    " Datensatznummer varchar(6) NULL, AendKz varchar(1) NULL, BLZ_Loe varchar(1) NULL,"
    " NACHFOLGE_BLZ varchar(8) NULL)\nGO\n";

TEST_F(SimulatedRunTest, ANewerBankCodeFileIsWhatALaterLoadSends) {
    server.runScript(
        "CREATE DATABASE Norvan\nGO\nUSE Norvan\nGO\n" + kBankCodeTable +
        "INSERT INTO D_blz (BLZ, LfdNr, BANK) VALUES ('99999999', 1, 'Alte Bank')\nGO\n");
    refdata::ReferenceData data = refdata::ReferenceData::builtIn();
    data.useBankCodeFile(fs::path(NORVAN_SOURCE_DIR) / "tests/refdata/fixtures/blz_sample.txt");
    options.referenceData = &data;
    options.allowPartialReferenceData = false;  // bank codes from a whole file are complete

    const migrations::Catalogue load{{{"bank codes", loadBankCodes}}, {}};
    ASSERT_EQ(updateRun(ui, server.factory(), options, load).outcome, RunOutcome::Completed);
    EXPECT_TRUE(ui.dialogs.empty()) << ui.dialogs.front().message;
    EXPECT_TRUE(ui.notes.empty()) << ui.notes.front();

    // The file's seven records, in its order, and nothing of the carried set or the old table.
    const db::Rows rows = server.query("Norvan", "SELECT BLZ, Bezeichnung FROM D_blz");
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.text(0, "BLZ"), "10000000");
    EXPECT_EQ(rows.text(0, "Bezeichnung"), "Bundesbank") << "the user's file is taken as it is";
    EXPECT_EQ(rows.text(2, "Bezeichnung"), "Landesbank Hessen-Thüringen Girozentrale");
    EXPECT_EQ(rows.text(6, "BLZ"), "10060198");
}

TEST_F(SimulatedRunTest, AgainstARealServerTheSubstituteChartStaysOutAndTheBankCodesSayTheirDate) {
    // Two databases with a chart of their own and the bank-code table.
    server.runScript(
        "CREATE DATABASE Norvan\nGO\nCREATE DATABASE Norvan001\nGO\n"
        "USE Norvan\nGO\nCREATE TABLE dbo.F5SKR49 (BUCHJAHR smallint, KONTONR int)\nGO\n"
        "INSERT INTO F5SKR49 VALUES (2015, 4001)\nGO\n" +
        kBankCodeTable);
    const refdata::ReferenceData data = refdata::ReferenceData::builtIn();
    options.referenceData = &data;
    options.allowPartialReferenceData = false;
    const migrations::Catalogue load{{{"chart and bank codes",
                                       [](migrations::Stage& s) {
                                           if (s.databaseName() != "Norvan") return;
                                           s.reload({"DELETE FROM F5SKR49"},
                                                    migrations::OnFailure::Warning, "cmdSKR49",
                                                    migrations::OnFailure::Warning);
                                           loadBankCodes(s);
                                       }}},
                                     {}};
    ASSERT_EQ(updateRun(ui, server.factory(), options, load).outcome, RunOutcome::Completed);
    EXPECT_TRUE(ui.dialogs.empty()) << ui.dialogs.front().message;
    EXPECT_EQ(ui.notes,
              (std::vector<std::string>{data.skipNote("cmdSKR49"), data.loadNote("cmdD_blz1")}));
    EXPECT_NE(ui.notes[0].find("\"SKR 49 chart\""), std::string::npos);
    EXPECT_NE(ui.notes[1].find("2020-04-20"), std::string::npos);
    EXPECT_EQ(server.query("Norvan", "SELECT KONTONR FROM F5SKR49").size(), 1u)
        << "the customer's chart stays as it is";
    EXPECT_EQ(server.query("Norvan", "SELECT BLZ FROM D_blz").size(),
              static_cast<std::size_t>(3 * 5343 - 1));
}

}  // namespace
}  // namespace norvan::run
