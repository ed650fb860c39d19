#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "run/RunReport.h"

namespace norvan::run {
namespace {

TEST(RunReportTest, TheSummaryNamesEveryDatabaseTheDialogsTheNotesAndTheTranscript) {
    RunReport report;
    report.outcome = RunOutcome::Failed;
    report.failure = "Invalid column name 'Vereinsart'";
    report.databases = {
        {"Norvan", DatabaseStatus::Done, {}},
        {"Norvan001", DatabaseStatus::ConnectionFailed,
         "False parameters for database connection.\nUnable to connect to database "
         "'Norvan001'.\n\nLogin failed"},
        {"Norvan0002", DatabaseStatus::Failed, "Invalid column name 'Vereinsart'"},
        {"Norvan3", DatabaseStatus::NotStarted, {}},
    };
    report.dialogs = {{"Warnung", 9}, {"Fehler", 1}};
    report.notes = {{NoteKind::Information, "Reference data set Memo1 is left out."},
                    {NoteKind::WorkLeft, "Vorwahl kept for the addresses (AdrNr): 7, 9"}};

    EXPECT_EQ(summaryText(report, std::filesystem::path("/state/2026-12-14T08-30-05.jsonl")),
              "Update run ended by a failure: Invalid column name 'Vereinsart'.\n"
              "Databases:\n"
              "  Norvan:     done\n"
              "  Norvan001:  connection failed: False parameters for database connection. "
              "Unable to connect to database 'Norvan001'. Login failed\n"
              "  Norvan0002: ended by a failure: Invalid column name 'Vereinsart'\n"
              "  Norvan3:    not started\n"
              "Dialogs: 9 \"Warnung\", 1 \"Fehler\"\n"
              "Notes:\n"
              "  Reference data set Memo1 is left out.\n"
              "  [left for later] Vorwahl kept for the addresses (AdrNr): 7, 9\n"
              "Transcript: /state/2026-12-14T08-30-05.jsonl\n");
    EXPECT_EQ(report.dialogTotal(), 10);
    EXPECT_TRUE(report.workLeft());
}

TEST(RunReportTest, TheJsonFormKeepsEveryFieldForTheTranscript) {
    RunReport report;
    report.outcome = RunOutcome::Stopped;
    report.databases = {{"Norvan", DatabaseStatus::Done, {}},
                        {"Norvan001", DatabaseStatus::ConnectionFailed, "Login failed"},
                        {"Norvan002", DatabaseStatus::NotStarted, {}}};
    report.dialogs = {{"Fehler", 1}};
    report.notes = {{NoteKind::WorkLeft, "Vorwahl kept: 7"}};
    EXPECT_EQ(toJson(report), nlohmann::json::parse(R"({
        "outcome": "stopped", "failure": null,
        "databases": [
            {"name": "Norvan", "status": "done", "message": null},
            {"name": "Norvan001", "status": "connection_failed", "message": "Login failed"},
            {"name": "Norvan002", "status": "not_started", "message": null}],
        "dialogs": [{"caption": "Fehler", "count": 1}],
        "notes": [{"kind": "work_left", "text": "Vorwahl kept: 7"}]})"));
}

TEST(RunReportTest, UnfinishedGatesAreWorkLeftInTheSummaryAndTheJson) {
    RunReport report;
    report.databases = {{"Norvan001", DatabaseStatus::Done, {}}};
    report.unfinishedGates = {{"Norvan001", "tblLSB", "Lock request time out\nperiod exceeded."},
                              {"Norvan001", "W_Vorl.DatumBis", ""}};
    EXPECT_TRUE(report.workLeft());
    EXPECT_EQ(summaryText(report, std::nullopt),
              "Update run reached its end.\n"
              "Databases:\n"
              "  Norvan001: done\n"
              "Dialogs: none\n"
              "Unfinished gates (the next run finishes them):\n"
              "  [left for later] Norvan001: tblLSB (last error: Lock request time out period "
              "exceeded.)\n"
              "  [left for later] Norvan001: W_Vorl.DatumBis\n");
    EXPECT_EQ(toJson(report)["gates"], nlohmann::json::parse(R"([
        {"db": "Norvan001", "gate": "tblLSB", "error": "Lock request time out\nperiod exceeded."},
        {"db": "Norvan001", "gate": "W_Vorl.DatumBis", "error": null}])"));
}

TEST(RunReportTest, AnEmptyRunSaysSoWithoutATranscript) {
    RunReport report;
    report.outcome = RunOutcome::Stopped;
    EXPECT_EQ(summaryText(report, std::nullopt),
              "Update run stopped on request.\n"
              "Databases: none listed\n"
              "Dialogs: none\n");
}

TEST(RunReportTest, ARunThatFoundTheServerBusySaysWhyInTheSummaryAndTheJson) {
    RunReport report;
    report.outcome = RunOutcome::Busy;
    report.failure = "another update is running on this server";
    EXPECT_EQ(summaryText(report, std::nullopt),
              "Update run did not start: another update is running on this server.\n"
              "Databases: none listed\n"
              "Dialogs: none\n");
    EXPECT_EQ(toJson(report)["outcome"], "busy");
    EXPECT_EQ(toJson(report)["failure"], report.failure);
}

}  // namespace
}  // namespace norvan::run
