/*
 * Drives Stage and the stage frame against fake connections that record what is sent and fail
 * where fault rules say. Each StageTest case sends through one fixture Stage backed by a Toolkit,
 * a recording UI and a RunContext whose reference-data hooks read the `sets` map and the
 * `incomplete` set. The checks cover existence tests, the four failure policies, parameters, the
 * just-added gate, reference-data loads with their once-per-run notes, and gauge clamping. The
 * FrameTest cases call acOKExecute directly to check the cache load, the closed-connection
 * shortcut and the gauge's final 100 then 0.
 */
#include <gtest/gtest.h>

#include <map>

#include "../schema/Fakes.h"
#include "migrations/Frame.h"
#include "migrations/Stage.h"
#include "ui/Ui.h"

namespace norvan::migrations {
namespace {

using testing::FakeConnection;
using testing::FaultyFake;
using testing::RecordingUi;
using testing::rows;

class StageTest : public ::testing::Test {
  protected:
    // Wires the reference-data hooks to the fixture's own containers so each test can change
    // `sets` or `incomplete` before it calls the stage; `at` throws for a set name the map lacks.
    StageTest() {
        tk.setDatabaseName("Norvan001");
        context.referenceData.text = [this](std::string_view n) { return sets.at(std::string(n)); };
        context.referenceData.complete = [this](std::string_view n) {
            return !incomplete.count(std::string(n));
        };
    }

    // Bundles a fake connection with shared fault rules; `db` and `faults` below are references
    // into it, so they stay valid only as long as `line` does.
    FaultyFake line;
    FakeConnection& db = line.fake;
    db::FaultRules& faults = *line.faults;
    RecordingUi ui;
    // Built on `line.connection` rather than the bare fake, so every statement of the stage passes
    // through the fault rules first.
    schema::Toolkit tk{line.connection, ui};
    // memoHelp carries a GO line with text after it, so the tests can tell batch-splitting loads
    // from whole-text loads.
    std::map<std::string, std::string> sets{
        {"memoHelp",
         "DELETE FROM tblHelp\r\nInsert Into tblHelp (PARENTID) Select PARENTID=-1\r\nGO\r\nX"},
        {"cmdVerbSportArt", "Insert Into VerbSportArt Select Nummer='001'"},
        {"cmdSportarten", "Insert Into Sportarten Select KZ='BLSV'"},
    };
    std::set<std::string> incomplete;
    RunContext context{};
    // A total of 10 progress points; ProgressHoldsTheGaugeWithinRange builds its own Stage with a
    // total of 4 instead.
    Stage s{tk, context, 10};
};

TEST_F(StageTest, CreateIfMissingTestsByNameAndSendsTheCreateLines) {
    EXPECT_TRUE(s.createIfMissing(
        "AdrFunktion",
        {"CREATE TABLE dbo.AdrFunktion (", "AdrNr integer NOT NULL,", "DatumBis datetime NULL)"}));
    // Each create line goes out followed by CRLF, joined into one statement sent after the
    // sysobjects name query.
    EXPECT_EQ(db.all(), (std::vector<std::string>{
                            "SELECT * FROM sysobjects WHERE name='AdrFunktion'",
                            "CREATE TABLE dbo.AdrFunktion (\r\nAdrNr integer NOT NULL,\r\n"
                            "DatumBis datetime NULL)\r\n"}));

    // With sysobjects answering a row, createIfMissing returns false and sends no CREATE.
    db.sent.clear();
    db.answer("sysobjects", rows({"name"}, {{"AdrFunktion"}}));  // a view of that name counts too
    EXPECT_FALSE(s.createIfMissing("AdrFunktion", {"CREATE TABLE dbo.AdrFunktion (x int)"}));
    EXPECT_EQ(db.executed().size(), 0u);

    // A separate fake lets the existence query itself fail: a failed lookup is not caught and
    // surfaces as db::Error.
    FaultyFake broken;
    schema::Toolkit t(broken.connection, ui);
    Stage other(t, context, 10);
    broken.faults->add("sysobjects", 0, "Login timeout");
    EXPECT_THROW(other.createIfMissing("X", {"CREATE TABLE X (a int)"}), db::Error);
}

TEST_F(StageTest, CreateFailureStillLetsTheKeysAndFillingRun) {
    // A count of 0 makes the rule fire on each matching statement. A failed CREATE still yields
    // true and a "Warnung" dialog, so later key and fill steps are not skipped.
    faults.add("CREATE TABLE", 0, "There is already an object named 'AdrFunktion'");
    ASSERT_TRUE(s.createIfMissing("AdrFunktion", {"CREATE TABLE dbo.AdrFunktion (a int)"}));
    EXPECT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].caption, "Warnung");
}

TEST_F(StageTest, StatementsUnderEachPolicy) {
    // One rule matches all four UPDATEs. Ignore returns false silently, Warning shows "Warnung",
    // MessageBox shows the application title, and Unguarded rethrows.
    faults.add("UPDATE", 0, "Invalid column name 'Datum'.");
    EXPECT_FALSE(s.direct("UPDATE W_Vorl SET DatumVon=Datum", OnFailure::Ignore));
    // The two lines go out as one statement, so this counts as one of the four firings.
    EXPECT_FALSE(s.lines({"UPDATE a", "SET b=1"}, OnFailure::Warning));
    EXPECT_FALSE(s.direct("UPDATE x", OnFailure::MessageBox));
    EXPECT_THROW(s.direct("UPDATE y", OnFailure::Unguarded), db::Error);
    EXPECT_TRUE(s.lines({"DELETE FROM AnlageTabelle"}, OnFailure::Warning));
    ASSERT_EQ(ui.dialogs.size(), 2u);
    EXPECT_EQ(ui.dialogs[0].caption, "Warnung");
    EXPECT_EQ(ui.dialogs[1].caption, ui::kApplicationTitle);
    // Four firings for four failing statements shows that no policy retries a statement.
    EXPECT_EQ(faults.fired(), 4) << "each failing statement was sent once";
    // Only successful statements appear in executed(), and each gets its CRLF ending.
    EXPECT_EQ(db.executed(), std::vector<std::string>{"DELETE FROM AnlageTabelle\r\n"});
}

TEST_F(StageTest, ParametersReachTheServer) {
    // The parameter vector travels with the statement unchanged; the placeholder text itself is
    // not rewritten.
    s.lines({"INSERT INTO Bank (IBAN) VALUES (?)"}, {std::string("DE02 1203")}, OnFailure::Warning);
    ASSERT_EQ(db.sent.size(), 1u);
    ASSERT_EQ(db.sent[0].params.size(), 1u);
    EXPECT_EQ(std::get<std::string>(db.sent[0].params[0]), "DE02 1203");
}

TEST_F(StageTest, JustAddedGateFollowsTheLastAddition) {
    // justAdded reflects only the most recent field addition. It is true after both fields of the
    // batch go in, and false once the later DOSB4 add fails.
    s.addFields({{"PASSDB", "DOSB2", "bit", "", "NULL"}, {"PASSDB", "DOSB3", "bit", "", "NULL"}});
    EXPECT_TRUE(s.justAdded());
    faults.add("ADD DOSB4", 0, "Column names in each table must be unique.");
    s.AddField("PASSDB", "DOSB4", "bit", "", "NULL");
    EXPECT_FALSE(s.justAdded());
}

TEST_F(StageTest, ReferenceDataRuns) {
    // SQLExec splits at the GO line. The expected list shows the first batch with its CRLFs turned
    // into LF, and nothing after GO among the executed statements.
    s.SQLExec("memoHelp");
    // memoBatch sends the set's text as it stands, GO line included, as one statement.
    s.memoBatch("memoHelp", OnFailure::Warning);
    // reload sends its wipe lines first and then the stored command's text unchanged.
    s.reload({"DELETE FROM VerbSportArt"}, OnFailure::Warning, "cmdVerbSportArt",
             OnFailure::Warning);
    EXPECT_EQ(db.executed(),
              (std::vector<std::string>{
                  "DELETE FROM tblHelp\nInsert Into tblHelp (PARENTID) Select PARENTID=-1\n",
                  sets["memoHelp"], "DELETE FROM VerbSportArt\r\n", sets["cmdVerbSportArt"]}));
    // With every set complete and no loadNote hook, no note is written.
    EXPECT_TRUE(ui.notes.empty());
}

// Marking both sets incomplete makes reload drop its wipe together with the load, so no table is
// emptied without being refilled.
TEST_F(StageTest, IncompleteSetIsLeftOutWithItsWipeAndReportedOnce) {
    incomplete = {"cmdVerbSportArt", "memoHelp"};
    s.reload({"DELETE FROM VerbSportArt"}, OnFailure::Warning, "cmdVerbSportArt",
             OnFailure::Warning);
    s.storedCommand("cmdVerbSportArt", OnFailure::Warning);
    s.SQLExec("memoHelp");
    // memoBatch reports the skip by returning false.
    EXPECT_FALSE(s.memoBatch("memoHelp", OnFailure::Warning));
    s.storedCommand("cmdSportarten", OnFailure::Warning);
    // Only the complete set cmdSportarten reaches the server.
    EXPECT_EQ(db.executed(), std::vector<std::string>{sets["cmdSportarten"]});
    // Two notes, one per incomplete set, even though cmdVerbSportArt was asked for twice.
    ASSERT_EQ(ui.notes.size(), 2u);
    EXPECT_NE(ui.notes[0].find("cmdVerbSportArt"), std::string::npos);
    EXPECT_TRUE(ui.dialogs.empty()) << "an unattended run is never held up by it";

    // Once per run: a later pass does not report it again.
    Stage next(tk, context, 10);
    // The record of reported sets lives in the shared RunContext, so a fresh Stage over the same
    // context stays silent.
    next.storedCommand("cmdVerbSportArt", OnFailure::Warning);
    EXPECT_EQ(ui.notes.size(), 2u);

    // Allowed for simulated and demo runs.
    context.allowPartialReferenceData = true;
    next.storedCommand("cmdVerbSportArt", OnFailure::Warning);
    EXPECT_EQ(db.executed().back(), sets["cmdVerbSportArt"]);
}

TEST_F(StageTest, SetsNoteWhyTheyAreLeftOutAndWhatTheyLoadOncePerRun) {
    // Two scripts of one set share their skip note; the note of a load comes
    // only with a load that really goes out.
    incomplete = {"cmdVerbSportArt", "cmdSportarten"};
    // Both incomplete sets map to the same note text, and that text is written only once.
    context.referenceData.skipNote = [](std::string_view) {
        return std::string("sports left out");
    };
    // A load note comes only for memoHelp and cmdSportarten; cmdSportarten is incomplete here, so
    // its load note never appears.
    context.referenceData.loadNote = [](std::string_view n) {
        return n == "memoHelp" || n == "cmdSportarten" ? std::string("help loaded") : "";
    };
    s.storedCommand("cmdSportarten", OnFailure::Warning);
    s.reload({"DELETE FROM VerbSportArt"}, OnFailure::Warning, "cmdVerbSportArt",
             OnFailure::Warning);
    EXPECT_EQ(ui.notes, std::vector<std::string>{"sports left out"});
    // The first real load of memoHelp adds "help loaded"; the second load by a new Stage repeats
    // no note.
    s.memoBatch("memoHelp", OnFailure::Warning);
    Stage next(tk, context, 10);
    next.SQLExec("memoHelp");
    EXPECT_EQ(ui.notes, (std::vector<std::string>{"sports left out", "help loaded"}));
    // The two executed statements are the two memoHelp loads; both incomplete sets stayed out.
    EXPECT_EQ(db.executed().size(), 2u);
}

TEST_F(StageTest, ProgressHoldsTheGaugeWithinRange) {
    // Total 4: the counter starts at 1, so the points show 50, 75, 100, then stay at 100.
    Stage small(tk, context, 4);
    // Each call raises the counter and shows counter*100/4. Starting at 1, the calls give 2→50,
    // 3→75, 4→100, and 5 and 6 give nothing new, since no value past 100 is pushed.
    for (int i = 0; i < 5; ++i) small.progress();
    EXPECT_EQ(ui.gauge, (std::vector<int>{50, 75, 100}));
    // Five calls from a start of 1 leave the counter at 6.
    EXPECT_EQ(small.progressCounter(), 6);
    // A negative value is shown as 0.
    small.gauge(-5);
    EXPECT_EQ(ui.gauge.back(), 0);
}

TEST(FrameTest, ClosedTenantConnectionDoesNothing) {
    FakeConnection db;
    // A closed connection makes acOKExecute return before the cache load, the busy state or any
    // stretch.
    db.open_ = false;
    RecordingUi ui;
    schema::Toolkit tk(db, ui);
    RunContext context{};
    // A catalogue with one base stretch and no follow-up stretches.
    acOKExecute(
        tk, context,
        Catalogue{{{"update", [](Stage& s) { s.direct("UPDATE x", OnFailure::Unguarded); }}}, {}});
    EXPECT_TRUE(db.sent.empty());
    EXPECT_TRUE(ui.events.empty());
}

TEST(FrameTest, StageLoadsTheCacheAndEndsAt100Then0) {
    FakeConnection db;
    RecordingUi ui;
    schema::Toolkit tk(db, ui);
    tk.setDatabaseName("Norvan001");
    RunContext context{};
    // An empty catalogue still sends the one column-cache query from Information_Schema.Columns.
    acOKExecute(tk, context, Catalogue{});
    ASSERT_EQ(db.sent.size(), 1u);
    EXPECT_NE(db.sent[0].sql.find("FROM Information_Schema.Columns"), std::string::npos);
    EXPECT_EQ(ui.processed, 1);
    // Busy depth back at 0 shows every busy start was matched by an end.
    EXPECT_EQ(ui.busyDepth, 0);
    ASSERT_GE(ui.gauge.size(), 3u);
    // The gauge opens at 1, reaches 100 at the end of the stage, and is reset to 0 last.
    EXPECT_EQ(ui.gauge.front(), 1);
    EXPECT_EQ(ui.gauge[ui.gauge.size() - 2], 100);
    EXPECT_EQ(ui.gauge.back(), 0);
}

TEST(FrameTest, AFailedCacheLoadIsShownAndTheStageGoesOn) {
    FaultyFake line;
    // An empty match text with count 0 fails every statement.
    line.faults->add("", 0, "Connection broken");  // every statement fails, the cache load included
    RecordingUi ui;
    schema::Toolkit tk(line.connection, ui);
    RunContext context{};
    // The cache load's failure is shown and the stage goes on.
    bool ran = false;
    // The stretch still runs after the cache load failed, which `ran` records.
    acOKExecute(tk, context, Catalogue{{{"ran", [&](Stage&) { ran = true; }}}, {}});
    EXPECT_TRUE(ran);
    ASSERT_FALSE(ui.dialogs.empty());
    // The cache-load failure is shown under the "Fehler" caption, not the warning caption.
    EXPECT_EQ(ui.dialogs[0].caption, "Fehler");
    // The busy state is ended even though a failure was shown.
    EXPECT_EQ(ui.busyDepth, 0);
}

}  // namespace
}  // namespace norvan::migrations
