#include "migrations/Frame.h"

#include "migrations/Stretches.h"

#ifndef NORVAN_BASE_PROGRESS_POINTS
#error "NORVAN_BASE_PROGRESS_POINTS is counted from the stretches by the build"
#endif

namespace norvan::migrations {

namespace {

class StageCursor {
public:
    explicit StageCursor(run::Ui& ui) : ui_(ui) { ui_.setBusy(true); }
    ~StageCursor() { ui_.setBusy(false); }
    StageCursor(const StageCursor&) = delete;
    StageCursor& operator=(const StageCursor&) = delete;

private:
    run::Ui& ui_;
};

}  // namespace

int baseProgressPoints() { return NORVAN_BASE_PROGRESS_POINTS; }

void acOKExecute(schema::Toolkit& tk, RunContext& context) {
    if (!tk.connection().isOpen()) return;
    tk.pInformationSchemaLaden();
    // The counter starts at 1 and the gauge at 1 %; with one more than the number
    // of progress points as the total, the last point shows 100 %.
    Stage s(tk, context, 1 + baseProgressPoints());
    s.ui.processEvents();
    {
        StageCursor busy(s.ui);
        s.gauge(1);
        base::clubSettings(s);
        base::taxKeys(s);
        base::chartTemplates(s);
        base::documentPaths(s);
        base::feeProtocol(s);
        base::sepaTransfer(s);
        base::sportsStatistics(s);
        base::sepaMandates(s);
        Update1(s);
    }
    s.ui.setGauge(100);
    s.ui.setGauge(0);
}

void Update1(Stage& s) {
    followup::sportsKeys(s);
    followup::fixedAssets(s);
    followup::userRights(s);
    followup::incomeKeysSkr49(s);
    followup::skr49Chart(s);
    followup::signedAmounts(s);
    followup::statementIndexes(s);
    followup::birthdayFunction(s);
    followup::invoiceTextWidths(s);
}

}  // namespace norvan::migrations
