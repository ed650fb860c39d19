#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "ui/console/ConsoleUi.h"
#include "ui/console/StopSignal.h"

namespace norvan::ui::console {
namespace {

using ui::DialogKind;

TEST(ConsoleUiTest, DialogsArePrintedWithTheirCaptionAndAcknowledgedAtOnce) {
    struct Case {
        DialogKind kind;
        std::string caption;
        std::string message;
        std::string printed;
    };
    const Case cases[] = {
        {DialogKind::Warning, "Warnung", "Invalid column name 'X'.",
         "[Warnung] Invalid column name 'X'.\n"},
        {DialogKind::Error, "Fehler",
         "False parameters for database connection.\nUnable to connect to database "
         "'O''Hara'.\n\nLogin failed",
         "[Fehler] False parameters for database connection.\n  Unable to connect to database "
         "'O''Hara'.\n  \n  Login failed\n"},
        {DialogKind::Plain, "Norvan vereinsverwaltung - SQL Update", "line one\r\nline two\r\n",
         "[Norvan vereinsverwaltung - SQL Update] line one\n  line two\n"},
        {DialogKind::ApplicationError, "Norvan vereinsverwaltung - SQL Update", "Deadlock.",
         "[Norvan vereinsverwaltung - SQL Update] Deadlock.\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        ConsoleUi ui(out, ConsoleUi::Style::Lines);
        ui.showDialog(c.kind, c.message);
        EXPECT_EQ(out.str(), c.printed) << c.caption;
    }
}

TEST(ConsoleUiTest, PlainLinesShowCaptionsAndTheGaugeInStepsOfTen) {
    std::ostringstream out;
    ConsoleUi ui(out, ConsoleUi::Style::Lines);
    ui.setCaption("Norvan001/Title");
    ui.setCaption("Norvan001/Title");  // unchanged: not repeated
    for (int v : {1, 4, 8, 12, 15, 19, 23, 54, 58, 100, 100, 0}) ui.setGauge(v);
    ui.setCaption("Norvan002/Title");
    for (int v : {1, 8, 150, 0}) ui.setGauge(v);
    ui.setCaption("Title");
    ui.note("Stopped on request.");
    EXPECT_EQ(out.str(),
              "Norvan001/Title\n  12 %\n  23 %\n  54 %\n  100 %\n"
              "Norvan002/Title\n  100 %\n"
              "Title\nStopped on request.\n");
    EXPECT_EQ(ui.gauge(), 0);
}

TEST(ConsoleUiTest, ProgressBarKeepsEachFinishedDatabaseOnItsOwnLine) {
    std::ostringstream out;
    {
        ConsoleUi ui(out, ConsoleUi::Style::ProgressBar);
        ui.setCaption("Norvan001/T");
        ui.setGauge(50);
        ui.showDialog(DialogKind::Warning, "oops");
        ui.setGauge(100);
        ui.setGauge(0);
    }
    const std::string text = out.str();
    const std::string label = "Norvan001/T" + std::string(48 - 11, ' ');
    EXPECT_NE(
        text.find("\r" + label + " [" + std::string(15, '#') + std::string(15, '.') + "]  50%"),
        std::string::npos);
    // The dialog starts on a line of its own, the bar is redrawn below it.
    EXPECT_NE(text.find("50%\n[Warnung] oops\n\r" + label), std::string::npos);
    // 100 then 0 at the end of a pass: the line stays at 100% and is ended.
    EXPECT_EQ(text.substr(text.size() - 5), "100%\n") << text;
}

TEST(ConsoleUiTest, StopRequestFollowsTheCheck) {
    std::ostringstream out;
    bool stop = false;
    ConsoleUi ui(out, ConsoleUi::Style::Lines, [&] { return stop; });
    EXPECT_FALSE(ui.stopRequested());
    stop = true;
    EXPECT_TRUE(ui.stopRequested());
    EXPECT_FALSE(ConsoleUi(out, ConsoleUi::Style::Lines).stopRequested());
}

TEST(StopSignalTest, EachStopSignalSetsTheFlag) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        resetStopSignal();
        installStopSignals();
        EXPECT_FALSE(stopSignalled());
        std::raise(sig);
        EXPECT_TRUE(stopSignalled()) << sig;
    }
    resetStopSignal();
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, SIG_DFL);
}

TEST(StopSignalDeathTest, ASecondSignalOfAnyKindEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::pair<int, int> cases[] = {
        {SIGTERM, SIGTERM}, {SIGTERM, SIGINT}, {SIGHUP, SIGTERM}, {SIGINT, SIGHUP}};
    for (const auto& [first, second] : cases) {
        EXPECT_EXIT(
            {
                installStopSignals();
                std::raise(first);
                if (!stopSignalled()) std::_Exit(1);
                std::raise(second);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(second), "")
            << first << " then " << second;
    }
}

}  // namespace
}  // namespace norvan::ui::console
