#include "schema/Policy.h"

#include "db/Connection.h"
#include "ui/Ui.h"

namespace norvan::schema {

void report(ui::Ui& ui, OnFailure policy, const std::string& message) {
    switch (policy) {
        case OnFailure::Warning:
            ui.showDialog(ui::DialogKind::Warning, message);
            break;
        case OnFailure::Error:
            ui.showDialog(ui::DialogKind::Error, message);
            break;
        case OnFailure::MessageBox:
            ui.showDialog(ui::DialogKind::Plain, message);
            break;
        case OnFailure::Ignore:
        case OnFailure::Expected:
        case OnFailure::Unguarded:
            break;
    }
}

bool guarded(ui::Ui& ui, OnFailure policy, const std::function<void()>& step) {
    if (policy == OnFailure::Unguarded) {
        step();
        return true;
    }
    try {
        step();
        return true;
    } catch (const db::ConnectionLost&) {
        throw;  // not the step's failure: nothing more can be sent, the run ends
    } catch (const db::Error& e) {
        report(ui, policy, e.what());
        return false;
    }
}

}  // namespace norvan::schema
