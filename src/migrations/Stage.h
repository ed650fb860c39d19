#pragma once
// The step vocabulary of the migration catalogue. A stretch of the catalogue is
// one function over a Stage, one line per step:
//
//     s.AddField("Mandstam", "Vereinsart", "char", "(1)", "NULL");
//     s.progress();
//     if (s.createIfMissing("AdrFunktion", {"CREATE TABLE dbo.AdrFunktion (", ...})) {
//         s.lines({"ALTER TABLE [dbo].[AdrFunktion]  ADD", ...}, OnFailure::Warning);
//     }
//     if (s.justAdded()) s.direct("UPDATE W_Vorl SET DatumBis=DatumVon+0.03", OnFailure::Ignore);
//
// The stretches hold no logic of their own beyond the order of their steps and
// the gates between them; failures are handled by the policy named at each step.

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"
#include "schema/Policy.h"
#include "schema/Toolkit.h"
#include "ui/Ui.h"

namespace norvan::migrations {

using schema::OnFailure;
using Lines = std::initializer_list<std::string_view>;

/// One column of a table of additions: table, column, type, size (with its
/// parentheses, or empty), nullability, handed to AddField as they stand.
struct FieldSpec {
    std::string_view table;
    std::string_view column;
    std::string_view type;
    std::string_view size;
    std::string_view nullability;
};

/// The reference data sets (memos and stored commands), by name.
struct ReferenceSets {
    /// The exact text of a set.
    std::function<std::string(std::string_view)> text;
    /// Whether the set holds all of its rows.
    std::function<bool(std::string_view)> complete;
};

/// What lives for the whole update run, across the passes.
struct RunContext {
    ReferenceSets referenceData;
    /// When false, a set that is not complete is skipped (its wipe and its load).
    bool allowPartialReferenceData = false;
    /// Sets already reported as incomplete in this run (each is reported once).
    std::set<std::string, std::less<>> reportedIncomplete;
    /// Form fields that a step of one stretch hands to a later step.
    std::string mDatum;
    bool mGuV49 = false;
};

/// The base or follow-up stage running on one tenant database.
class Stage {
  public:
    /// `progressTotal` is the gauge's 100 %; the counter starts at 1.
    Stage(schema::Toolkit& toolkit, RunContext& context, int progressTotal);

    schema::Toolkit& tk;  ///< AddField, AlterStringField, AddIndex, DropConstraint, ...
    ui::Ui& ui;
    RunContext& run;

    /// mDatabaseName: the database of this pass.
    const std::string& databaseName() const { return tk.mDatabaseName; }
    /// The tenant connection, for steps that read rows (and for the mandate generation).
    db::Connection& connection() { return tk.connection(); }

    // --- column additions -------------------------------------------------
    void AddField(std::string_view table, std::string_view column, std::string_view type,
                  std::string_view size, std::string_view nullability) {
        tk.AddField(table, column, type, size, nullability);
    }
    /// A table of additions, in order. justAdded() then tells about the last one.
    void addFields(std::initializer_list<FieldSpec> fields);
    /// The just-added gate: the toolkit call right before acted (column really added,
    /// length changed, object dropped).
    bool justAdded() const { return tk.mPopuni; }

    // --- existence tests and reads (unguarded) ------------------------------
    /// "SELECT * FROM sysobjects WHERE name='<name>'" returns a row (any kind of object).
    bool exists(std::string_view name);
    /// Runs a query for a test or a read; its failure ends the run.
    db::Rows select(const std::string& sql, const std::vector<db::Param>& params = {});

    // --- statements ---------------------------------------------------------
    /// Create-if-missing table step: when no object of that name exists, sends the
    /// CREATE TABLE lines as a line statement under `policy` and returns true (also when
    /// the CREATE failed), so the primary key, keys and first filling follow as steps of
    /// their own. The existence test is unguarded.
    bool createIfMissing(std::string_view table, Lines createLines,
                         OnFailure policy = OnFailure::Warning);
    /// Direct statement: the whole text as one batch. True when it succeeded.
    bool direct(const std::string& sql, OnFailure policy);
    bool direct(const std::string& sql, const std::vector<db::Param>& params, OnFailure policy);
    /// Line statement: the lines, each followed by CR LF, as one batch. True when it succeeded.
    bool lines(Lines statementLines, OnFailure policy);
    bool lines(Lines statementLines, const std::vector<db::Param>& params, OnFailure policy);
    bool lines(const std::vector<std::string>& statementLines, OnFailure policy);

    // --- reference data -----------------------------------------------------
    /// Script run: SQLExec on the memo, batch by batch at its GO lines.
    void script(std::string_view memoName);
    /// Memo batch: the memo's whole text as one batch, not split at GO lines.
    bool memoBatch(std::string_view memoName, OnFailure policy);
    /// Stored command: the command's text unchanged, as one batch.
    bool storedCommand(std::string_view commandName, OnFailure policy);
    /// The wipe (a line statement) and then the load (a stored command), both only when
    /// the set may run; an incomplete set keeps the rows the table has.
    void reload(Lines wipe, OnFailure wipePolicy, std::string_view commandName,
                OnFailure loadPolicy);
    /// True when the set may run: it is complete, or partial sets are allowed. An
    /// incomplete set is reported once per run through Ui::note.
    bool available(std::string_view setName);
    /// The text of a memo or stored command ("" when the set is not available).
    std::string referenceText(std::string_view setName);

    // --- progress -------------------------------------------------------------
    /// pFortschritt: counter + 1, gauge = counter / total * 100, held within 0 to 100.
    /// A progress point is written as a statement of its own, `s.progress();` (or
    /// `s.pFortschritt();`): the build counts these statements in the base stretches to
    /// set the total, so a point must not sit in a loop or behind a condition.
    void progress();
    void pFortschritt() { progress(); }
    /// Sets the gauge (held within 0 to 100); the frame's own settings go through here.
    void gauge(int percent);
    int progressCounter() const { return counter_; }
    int progressTotal() const { return total_; }

  private:
    int counter_ = 1;
    int total_ = 1;
    int lastGauge_ = -1;
};

}  // namespace norvan::migrations
