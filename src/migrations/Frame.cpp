#include "migrations/Frame.h"

#include "migrations/Stretches.h"
#include "schema/BusyCursor.h"

#ifndef NORVAN_BASE_PROGRESS_POINTS
#error "NORVAN_BASE_PROGRESS_POINTS is counted from the stretches by the build"
#endif

namespace norvan::migrations {

int baseProgressPoints() {
    return NORVAN_BASE_PROGRESS_POINTS;
}

const Catalogue& standardCatalogue() {
    static const Catalogue catalogue{
        {base::clubSettings, base::taxKeys, base::chartTemplates, base::documentPaths,
         base::feeProtocol, base::sepaTransfer, base::sportsStatistics, base::sepaMandates},
        {followup::sportsKeys, followup::fixedAssets, followup::userRights,
         followup::incomeKeysSkr49, followup::skr49Chart, followup::signedAmounts,
         followup::statementIndexes, followup::birthdayFunction, followup::invoiceTextWidths},
        NORVAN_BASE_PROGRESS_POINTS,
    };
    return catalogue;
}

void acOKExecute(schema::Toolkit& tk, RunContext& context, const Catalogue& catalogue) {
    if (!tk.connection().isOpen()) return;
    tk.pInformationSchemaLaden();
    // The counter starts at 1 and the gauge at 1 %; with one more than the number
    // of progress points as the total, the gauge shows 100 % at the last point
    // and not before.
    Stage s(tk, context, 1 + catalogue.baseProgressPoints);
    s.ui.processEvents();
    {
        schema::BusyCursor busy(s.ui);
        s.gauge(1);
        for (const Stretch& stretch : catalogue.base) stretch(s);
        Update1(s, catalogue);
    }
    s.ui.setGauge(100);
    s.ui.setGauge(0);
}

void Update1(Stage& s, const Catalogue& catalogue) {
    for (const Stretch& stretch : catalogue.followup) stretch(s);
}

}  // namespace norvan::migrations
