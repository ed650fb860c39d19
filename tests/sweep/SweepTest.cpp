// The fault sweep's paths on a small catalogue over one database: a conversion
// behind a marker column, lost when its statement fails, and a statement whose
// failure the next run makes good.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "../TempDir.h"
#include "Sweep.h"
#include "migrations/Frame.h"
#include "migrations/Stage.h"
#include "sim/Server.h"

namespace norvan::sweep {
namespace {

using migrations::OnFailure;

constexpr const char* kConversion = "UPDATE Mandstam SET Kz='N'";
constexpr const char* kRepeated = "UPDATE Mandstam SET Name=Name";

class FaultSweepPath : public ::testing::Test {
  protected:
    FaultSweepPath() {
        std::ofstream(dir.path() / "SysDBAdo.INI")
            << "[Datenbank]\r\nProvider=SQLOLEDB.1\r\nData Source=sim\r\n";
        options.iniFile = dir.path() / "SysDBAdo.INI";
        options.catalogue = &catalogue;
        options.today = {todayLiteral()};
        // Two databases alike: the run updates both, Norvan first.
        options.setUp = [](sim::Server& server) {
            for (const char* name : {"Norvan", "Norvan001"})
                server.runScript(
                    std::string("CREATE DATABASE ") + name + "\nGO\nUSE " + name + "\nGO\n" +
                    "CREATE TABLE Mandstam (Nr int NOT NULL, Name varchar(20) NULL)\nGO\n"
                    "INSERT INTO Mandstam (Nr, Name) VALUES (1, 'a')\n"
                    "INSERT INTO Mandstam (Nr, Name) VALUES (2, 'b')\nGO\n");
        };
    }

    /// The statement `sql` as first sent in `database`.
    static const Statement& statement(const Reference& reference, const std::string& sql,
                                      const std::string& database = "Norvan") {
        const auto it = std::find_if(
            reference.statements.begin(), reference.statements.end(),
            [&](const Statement& s) { return s.sql == sql && s.database == database; });
        if (it == reference.statements.end())
            throw std::runtime_error("not swept: " + database + " " + sql);
        return *it;
    }

    testing::TempDir dir;
    migrations::Catalogue catalogue{{{"sweep",
                                      [](migrations::Stage& s) {
                                          s.AddField("Mandstam", "Kz", "char", "(1)", "NULL");
                                          if (s.justAdded())
                                              s.direct(kConversion, OnFailure::Unguarded);
                                          s.direct(kRepeated, OnFailure::Warning);
                                      },
                                      0}},
                                    {}};
    SweepOptions options;
};

TEST_F(FaultSweepPath, AConversionBehindItsMarkerIsLostForGood) {
    const Reference reference = referencePath(options);
    EXPECT_TRUE(reference.thirdRunQuiet);
    EXPECT_EQ(reference.firstPass, reference.statements.size()) << "the second pass adds none";

    const PathResult r = faultedPath(options, reference, statement(reference, kConversion));
    EXPECT_TRUE(r.fired);
    EXPECT_EQ(r.failedIn, "Norvan");
    EXPECT_EQ(r.policy, "ended the run");
    EXPECT_TRUE(r.quiet);
    EXPECT_EQ(r.lastExit, 0) << "nothing tells of the loss";
    ASSERT_EQ(r.differences.size(), 1u);
    EXPECT_EQ(r.differences[0].where, "Norvan.Mandstam");
    EXPECT_EQ(r.differences[0].what, "2 rows differ in Kz");
}

TEST_F(FaultSweepPath, AStatementSentOnEveryPassFailsOnceAndTheNextRunMakesItGood) {
    const Reference reference = referencePath(options);
    const PathResult r = faultedPath(options, reference, statement(reference, kRepeated));
    EXPECT_EQ(r.policy, "dialog Warnung");
    EXPECT_EQ(r.cleanRuns, 1) << "the run after the failure changes nothing and shows nothing";
    EXPECT_TRUE(r.quiet);
    EXPECT_TRUE(r.differences.empty());
}

TEST_F(FaultSweepPath, EachDatabaseFailsAStatementOnlyInItsDatabase) {
    const std::size_t distinct = referencePath(options).statements.size();
    options.eachDatabase = true;
    const Reference reference = referencePath(options);
    EXPECT_GT(reference.statements.size(), distinct);

    const PathResult r =
        faultedPath(options, reference, statement(reference, kConversion, "Norvan001"));
    EXPECT_EQ(r.failedIn, "Norvan001");
    ASSERT_EQ(r.differences.size(), 1u);
    EXPECT_EQ(r.differences[0].where, "Norvan001.Mandstam");
}

TEST_F(FaultSweepPath, AStopAfterAStatementLeavesTheRestToTheNextRun) {
    options.fault = FaultKind::Stop;
    const Reference reference = referencePath(options);
    const PathResult r = faultedPath(options, reference, statement(reference, kRepeated));
    EXPECT_EQ(r.policy, "stopped") << "the system database is finished, the tenant skipped";
    EXPECT_TRUE(r.quiet);
    EXPECT_TRUE(r.differences.empty());
}

TEST_F(FaultSweepPath, AConnectionLostAfterTheServerDidTheWorkEndsTheRunAtOnce) {
    // A warning-policy step: an ordinary failure there would be shown and passed by.
    options.fault = FaultKind::LostConnection;
    const Reference reference = referencePath(options);
    const PathResult r = faultedPath(options, reference, statement(reference, kRepeated));
    EXPECT_EQ(r.policy, "ended the run");
    EXPECT_EQ(r.sentAfterLoss, 0);
    EXPECT_TRUE(r.quiet);
    EXPECT_TRUE(r.differences.empty());
}

}  // namespace
}  // namespace norvan::sweep
