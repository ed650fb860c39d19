// The gates of the step vocabulary: a body that runs once, behind a marker
// column just added, a table just created or a row test, and that a later run
// finishes when a run left it half done.

#include <stdexcept>

#include "migrations/Stage.h"

namespace norvan::migrations {

void Stage::enterGate() {
    // A body's steps belong to one gate; a gate inside would need its own
    // transaction or record inside the outer one's.
    if (gate_) throw std::logic_error("a gate inside the gate " + gate_->name);
    records_.load();
}

void Stage::openRecord(const std::string& gate) {
    try {
        records_.open(gate);
    } catch (const db::ConnectionLost&) {
        throw;  // the run ends, not only this database's pass
    } catch (const db::Error& e) {
        // Without its record a half-done body could not be found again: the gate
        // stays shut, and so does the rest of this database's pass.
        throw PassEnded("The record of gate " + gate + " could not be written: " + e.what());
    }
}

void Stage::whenAdded(const FieldSpec& marker, GateForm form, const Body& body) {
    enterGate();
    const std::string gate = std::string(marker.table) + "." + std::string(marker.column);
    const bool recorded = records_.holds(gate);
    const auto addMarker = [&] {
        tk_.AddField(marker.table, marker.column, marker.type, marker.size, marker.nullability);
        return tk_.justAdded();
    };
    if (tk_.hasColumn(marker.table, marker.column)) {
        if (!recorded) return;
        if (form == GateForm::Recorded) {
            runRecorded(gate, true, body);
        } else {
            // The transaction deletes the record with the marker's commit: a record beside
            // a marker is one a run left between writing it and the transaction's start.
            records_.close(gate);
        }
        return;
    }
    if (!recorded) openRecord(gate);
    if (form == GateForm::OneTransaction) {
        runInTransaction(gate, recorded, [&] {
            if (addMarker()) body();
        });
        return;
    }
    if (!addMarker() && !recorded) {
        records_.close(gate);  // the marker was not added: nothing opened
        return;
    }
    // Re-entered also when the marker could not be added (a column the cache missed):
    // the body a run left half done must not be dropped with the record.
    runRecorded(gate, recorded, body);
}

void Stage::whenCreated(std::string_view table, Lines createLines, const Body& body) {
    whenCreated(table, createLines, OnFailure::Warning, body);
}

void Stage::whenCreated(std::string_view table, const std::vector<std::string>& createLines,
                        const Body& body) {
    whenCreated(table, createLines, OnFailure::Warning, body);
}

void Stage::whenCreated(std::string_view table, Lines createLines, OnFailure createPolicy,
                        const Body& body) {
    whenCreated(table, std::vector<std::string>(createLines.begin(), createLines.end()),
                createPolicy, body);
}

void Stage::whenCreated(std::string_view table, const std::vector<std::string>& createLines,
                        OnFailure createPolicy, const Body& body) {
    enterGate();
    const std::string gate(table);
    const bool recorded = records_.holds(gate);
    if (exists(table)) {
        // A table there before is left alone; one of ours whose body a run left
        // unfinished is re-entered.
        if (recorded) runRecorded(gate, true, body);
        return;
    }
    if (!recorded) openRecord(gate);
    runRecorded(gate, recorded, [&] {
        lines(createLines, createPolicy);
        body();
    });
}

void Stage::whenMissing(std::string_view name, const std::string& test, GateForm form,
                        const Body& body) {
    whenAnyMissing(name, {test}, form, body);
}

void Stage::whenAnyMissing(std::string_view name, const std::vector<std::string>& tests,
                           GateForm form, const Body& body) {
    enterGate();
    const std::string gate(name);
    const bool recorded = records_.holds(gate);
    if (recorded && form == GateForm::Recorded) {
        // The test may find the rows a half-done body inserted; the record knows better.
        runRecorded(gate, true, body);
        return;
    }
    // A transaction leaves the rows as they were before it: the tests tell the truth.
    // Each is sent, also after one has found its rows missing.
    bool missing = false;
    for (const std::string& test : tests) missing = select(test).empty() || missing;
    if (!missing) {
        if (recorded) records_.close(gate);  // written just before a run stopped
        return;
    }
    if (!recorded) openRecord(gate);
    if (form == GateForm::OneTransaction)
        runInTransaction(gate, recorded, body);
    else
        runRecorded(gate, false, body);
}

bool Stage::key(std::string_view name, Lines statementLines, OnFailure policy) {
    if (reentering() && exists(name)) return true;
    return lines(statementLines, policy);
}

bool Stage::key(std::string_view name, const std::vector<std::string>& statementLines,
                OnFailure policy) {
    if (reentering() && exists(name)) return true;
    return lines(statementLines, policy);
}

bool Stage::needsRow(const std::string& keyTest, const std::vector<db::Param>& params) {
    return !reentering() || select(keyTest, params).empty();
}

void Stage::leaveUnfinished(std::string_view reason) {
    if (gate_ && gate_->skipped.empty()) gate_->skipped = std::string(reason);
}

bool Stage::finished(std::string_view gate) {
    records_.load();
    return !records_.holds(gate);
}

bool Stage::after(std::string_view gate) {
    if (finished(gate)) return true;
    leaveUnfinished("waits for the gate " + std::string(gate));
    return false;
}

bool Stage::afterAdded(std::string_view table, std::string_view column) {
    const std::string gate = std::string(table) + "." + std::string(column);
    if (!after(gate)) return false;
    if (hasColumnNow(table, column)) return true;
    leaveUnfinished("waits for the gate " + gate);
    return false;
}

void Stage::handOver(std::string_view database, std::string_view gate,
                     const std::string& passedTest, OnFailure policy, const Work& work) {
    const std::string name(database);
    const std::string gateName(gate);
    db::Connection& db = tk_.connection();
    if (!tk_.guard(policy, [&] { GateRecords::openIn(db, name, gateName); })) return;
    if (select(passedTest).empty()) return;  // that database's own pass does the work
    // Deleted only after the work: a run stopped in between leaves it to that pass.
    if (work()) {
        try {
            GateRecords::closeIn(db, name, gateName);
        } catch (const db::ConnectionLost&) {
            throw;
        } catch (const db::Error&) {
            // Left behind: that database's next pass does the work once more.
        }
    }
}

void Stage::whenHandedOver(std::string_view gate, const Body& body) {
    enterGate();
    const std::string name(gate);
    if (records_.holds(name)) runRecorded(name, true, body);
}

void Stage::runRecorded(const std::string& gate, bool reentered, const Body& body) {
    gate_ = OpenGate{gate, reentered, tk_.failureCount(), {}};
    try {
        body();
    } catch (const db::ConnectionLost&) {
        gate_.reset();
        throw;  // nothing can be recorded; the gate's row makes the next run re-enter it
    } catch (const db::Error& e) {
        gate_.reset();
        gateFailed(gate, reentered, e);
    } catch (...) {
        gate_.reset();
        throw;
    }
    const OpenGate done = *gate_;
    gate_.reset();
    if (tk_.failureCount() != done.failuresBefore) {
        records_.failed(gate, tk_.lastFailure());
    } else if (!done.skipped.empty()) {
        records_.failed(gate, done.skipped);
    } else {
        records_.close(gate);
    }
}

void Stage::runInTransaction(const std::string& gate, bool reentered, const Body& markerAndBody) {
    db::Connection& db = tk_.connection();
    // The body sees the rows as the gate found them: no re-entry forms.
    gate_ = OpenGate{gate, false, tk_.failureCount(), {}};
    tk_.holdFailures(true);
    try {
        db.execute("BEGIN TRANSACTION");
        markerAndBody();
        if (gate_->skipped.empty()) {
            // Deleted with the commit: the record goes exactly when marker and body stay
            // (or the marker was not added). Its failure leaves a row the next pass deletes.
            tk_.guard(OnFailure::Expected,
                      [&] { db.execute(GateRecords::deleteStatement(), {gate}); });
        }
        db.execute("COMMIT TRANSACTION");
    } catch (...) {
        tk_.holdFailures(false);
        gate_.reset();
        // Rolled back before anything is shown or recorded: a dialog must not wait
        // while the transaction holds its locks. A failure the server answered by
        // rolling back already (a deadlock victim) makes this one fail: no matter.
        try {
            db.execute("ROLLBACK TRANSACTION");
        } catch (const std::exception&) {
        }
        try {
            throw;
        } catch (const db::ConnectionLost&) {
            throw;  // rolled back by the server with the session; nothing can be recorded
        } catch (const schema::StepFailed& e) {
            // The failing step's own policy, now that nothing is held: a dialog or
            // silence and the stage goes on, or the end of the run.
            if (e.policy() == OnFailure::Unguarded) gateFailed(gate, reentered, e.error());
            records_.failed(gate, e.error().what());
            schema::report(ui_, e.policy(), e.error().what());
        } catch (const db::Error& e) {
            gateFailed(gate, reentered, e);  // an unguarded read, or the transaction's own
        }
        return;
    }
    tk_.holdFailures(false);
    const std::string skipped = gate_->skipped;
    gate_.reset();
    if (!skipped.empty())
        records_.failed(gate, skipped);
    else
        records_.forget(gate);
}

void Stage::gateFailed(const std::string& gate, bool reentered, const db::Error& error) {
    records_.failed(gate, error.what());
    // A body re-entered by a later run that fails again must not end every run
    // at this database: it ends this database's pass, and the run goes on.
    if (reentered) throw PassEnded(error.what());
    throw error;
}

void Stage::reportUnfinishedGates() {
    // The records are read at the pass's first gate (the catalogue's first stretch
    // reaches one after steps that cannot end a pass); a pass without gates tells none.
    for (const GateRecord& r : records_.unfinished())
        ui_.unfinishedGate(databaseName(), r.gate, r.lastError);
}

}  // namespace norvan::migrations
