#include "schema/Policy.h"

#include "db/Connection.h"
#include "run/Title.h"

namespace norvan::schema {

void report(run::Ui& ui, OnFailure policy, const std::string& message) {
    switch (policy) {
        case OnFailure::Warning:
            ui.showDialog(run::DialogKind::Warning, "Warnung", message);
            break;
        case OnFailure::Error:
            ui.showDialog(run::DialogKind::Error, "Fehler", message);
            break;
        case OnFailure::MessageBox:
            ui.showDialog(run::DialogKind::Plain, run::kApplicationTitle, message);
            break;
        case OnFailure::Ignore:
        case OnFailure::Unguarded:
            break;
    }
}

bool guarded(run::Ui& ui, OnFailure policy, const std::function<void()>& step) {
    if (policy == OnFailure::Unguarded) {
        step();
        return true;
    }
    try {
        step();
        return true;
    } catch (const db::Error& e) {
        report(ui, policy, e.what());
        return false;
    }
}

}  // namespace norvan::schema
