#include "migrations/Stage.h"

#include <algorithm>
#include <cmath>

namespace norvan::migrations {

Stage::Stage(schema::Toolkit& toolkit, RunContext& context, int progressTotal)
    : tk_(toolkit),
      ui_(toolkit.ui()),
      run_(context),
      total_(progressTotal > 0 ? progressTotal : 1),
      records_(toolkit.connection()) {}

void Stage::addFields(std::initializer_list<FieldSpec> fields) {
    for (const FieldSpec& f : fields)
        tk_.AddField(f.table, f.column, f.type, f.size, f.nullability);
}

bool Stage::exists(std::string_view name) {
    return !select("SELECT * FROM sysobjects WHERE name='" + std::string(name) + "'").empty();
}

db::Rows Stage::select(const std::string& sql, const std::vector<db::Param>& params) {
    return tk_.connection().query(sql, params);
}

bool Stage::createIfMissing(std::string_view table, Lines createLines, OnFailure policy) {
    if (exists(table)) return false;
    lines(createLines, policy);
    return true;
}

bool Stage::direct(const std::string& sql, OnFailure policy) {
    return direct(sql, {}, policy);
}

bool Stage::direct(const std::string& sql, const std::vector<db::Param>& params, OnFailure policy) {
    return tk_.guard(policy, [&] { tk_.connection().execute(sql, params); });
}

bool Stage::lines(Lines statementLines, OnFailure policy) {
    return direct(schema::joinLines(statementLines), {}, policy);
}

bool Stage::lines(Lines statementLines, const std::vector<db::Param>& params, OnFailure policy) {
    return direct(schema::joinLines(statementLines), params, policy);
}

bool Stage::lines(const std::vector<std::string>& statementLines, OnFailure policy) {
    std::string sql;
    for (const std::string& line : statementLines) sql.append(line).append("\r\n");
    return direct(sql, {}, policy);
}

bool Stage::allOrNothing(const std::vector<std::string>& statements, OnFailure policy) {
    db::Connection& db = tk_.connection();
    std::optional<db::Error> failure;
    try {
        db.execute("BEGIN TRANSACTION");
        for (const std::string& sql : statements) db.execute(sql);
        db.execute("COMMIT TRANSACTION");
        return true;
    } catch (const db::ConnectionLost&) {
        throw;  // the server rolls back with the session; nothing more can be sent
    } catch (const db::Error& e) {
        failure = e;
    }
    // A failure the server answered by rolling back already (a conversion error, a
    // deadlock victim) makes this one fail: no matter.
    try {
        db.execute("ROLLBACK TRANSACTION");
    } catch (const db::Error&) {
    }
    // Nothing of the statements stays behind, so nothing is left for a later run to
    // finish: the failure is shown, not counted against an open gate.
    if (policy == OnFailure::Unguarded) throw *failure;
    schema::report(ui_, policy, failure->what());
    return false;
}

bool Stage::available(std::string_view setName) {
    if (run_.allowPartialReferenceData || !run_.referenceData.complete ||
        run_.referenceData.complete(setName)) {
        return true;
    }
    const std::string note =
        run_.referenceData.skipNote
            ? run_.referenceData.skipNote(setName)
            : "Reference data set " + std::string(setName) +
                  " is incomplete in this build; it is left out and the rows in place are kept.";
    // Keyed by the note: the scripts of one set share theirs and give it once.
    if (run_.reportedIncomplete.first(note)) ui_.note(note);
    // A gate whose load is left out stays unfinished, but nothing failed: a later run
    // with the full set does the load.
    if (gate_ && gate_->skipped.empty()) gate_->skipped = note;
    return false;
}

std::string Stage::referenceText(std::string_view setName) {
    if (!available(setName) || !run_.referenceData.text) return {};
    if (run_.referenceData.loadNote) {
        const std::string note = run_.referenceData.loadNote(setName);
        if (!note.empty() && run_.reportedIncomplete.first(note)) ui_.note(note);
    }
    return run_.referenceData.text(setName);
}

void Stage::SQLExec(std::string_view memoName) {
    if (!available(memoName)) return;
    tk_.SQLExec(referenceText(memoName));
}

bool Stage::memoBatch(std::string_view memoName, OnFailure policy) {
    if (!available(memoName)) return false;
    const std::string text = referenceText(memoName);
    // A memo the product ships without lines runs nothing: there is no batch to send.
    const bool blank = std::all_of(text.begin(), text.end(),
                                   [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    if (blank) return true;
    return direct(text, policy);
}

bool Stage::storedCommand(std::string_view commandName, OnFailure policy) {
    if (!available(commandName)) return false;
    return direct(referenceText(commandName), policy);
}

void Stage::reload(Lines wipe, OnFailure wipePolicy, std::string_view commandName,
                   OnFailure loadPolicy) {
    // Without its load the wipe would leave the table empty: both or neither.
    if (!available(commandName)) return;
    lines(wipe, wipePolicy);
    storedCommand(commandName, loadPolicy);
}

namespace {

// `what`, then the values: the first twenty, and how many more.
std::string leftList(std::string_view what, const std::vector<std::string>& values) {
    constexpr std::size_t kShown = 20;
    std::string message(what);
    message += ": ";
    for (std::size_t i = 0; i < values.size() && i < kShown; ++i) {
        if (i > 0) message += ", ";
        message += values[i];
    }
    if (values.size() > kShown)
        message += " and " + std::to_string(values.size() - kShown) + " more";
    return message;
}

std::vector<std::string> texts(const std::vector<std::int64_t>& numbers) {
    std::vector<std::string> out;
    for (const std::int64_t n : numbers) out.push_back(std::to_string(n));
    return out;
}

}  // namespace

bool Stage::noteLeftRows(const std::string& query, std::string_view what) {
    const db::Rows rows = select(query);
    if (rows.empty()) return false;
    std::vector<std::string> values;
    for (const auto& row : rows.rows) {
        const db::Value& v = row.empty() ? db::Value() : row[0];
        values.push_back(v ? *v : std::string("NULL"));
    }
    ui_.workLeft(leftList(what, values));
    return true;
}

void Stage::pMandatErstellen() {
    sepa::MandateRun run;
    tk_.guard(OnFailure::Unguarded,
              [&] { run = sepa::pMandatErstellen(tk_.connection(), run_.today); });
    if (!run.sharedReference.empty())
        ui_.workLeft(
            leftList("No SEPA mandate is created for these addresses: another address "
                     "has the same mandate reference (AdrNr)",
                     texts(run.sharedReference)));
    if (!run.keyTooLong.empty())
        ui_.workLeft(
            leftList("No SEPA mandate is created for these addresses: the mandate key "
                     "(address number, membership number and count) is longer than "
                     "its 35 characters (AdrNr)",
                     texts(run.keyTooLong)));
}

void Stage::gauge(int percent) {
    if (percent > 100) percent = 100;
    if (percent < 0) percent = 0;
    if (percent != lastGauge_) {
        lastGauge_ = percent;
        ui_.setGauge(percent);
    }
}

void Stage::progress() {
    ++counter_;
    gauge(static_cast<int>(std::lround(static_cast<double>(counter_) * 100.0 / total_)));
}

}  // namespace norvan::migrations
