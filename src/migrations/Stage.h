#pragma once
// The step vocabulary of the migration catalogue. A stretch of the catalogue is
// one function over a Stage, one line per step:
//
//     s.AddField("Mandstam", "Vereinsart", "char", "(1)", "NULL");
//     s.progress();
//     s.whenCreated("AdrFunktion", {"CREATE TABLE dbo.AdrFunktion (", ...}, [&] {
//         s.key("PK_AdrFunktion", {"ALTER TABLE [dbo].[AdrFunktion]  ADD", ...},
//         OnFailure::Warning);
//     });
//     s.whenAdded({"PASS", "AutoDatSichDeaktiv", "char", "(1)", "NULL"}, GateForm::OneTransaction,
//                 [&] { s.direct("UPDATE PASS SET AutoDatSichDeaktiv='N'", OnFailure::Unguarded);
//                 });
//
// The stretches hold no logic of their own beyond the order of their steps and
// the gates between them; failures are handled by the policy named at each step.
//
// A gate is a step whose body runs once: when its marker column has just been
// added (whenAdded), its table just created (whenCreated) or a row test found
// fixed rows missing (whenMissing). A run can stop inside a body; the gate keeps
// what it needs to be finished by a later run (GateForm), and a later run that
// re-enters it runs the body's re-entry forms (reentering(), key(), needsRow()).

#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"
#include "migrations/GateRecords.h"
#include "schema/Policy.h"
#include "schema/Toolkit.h"
#include "sepa/Mandates.h"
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
    /// The note when the set is left out for being incomplete (unset: a plain one).
    std::function<std::string(std::string_view)> skipNote = {};
    /// A note to give when the set is loaded ("" or unset: none), once per run.
    std::function<std::string(std::string_view)> loadNote = {};
};

/// How a gate that a run left unfinished is finished by a later run.
enum class GateForm {
    /// The marker, the body and the deletion of the gate's record in one transaction,
    /// rolled back before a failure is reported (a killed run is rolled back by the
    /// server), so the next run repeats marker and body. The first failure that counts
    /// ends the body; after the rollback its step's policy applies (a dialog and the stage
    /// goes on, or the end of the run). Keep such bodies short: the transaction holds its
    /// locks until the end, and no dialog is shown inside it.
    OneTransaction,
    /// A record of the gate, written before the marker is added or the table created and
    /// deleted when the body completes; a later run that finds it re-enters the body,
    /// whose steps then take their re-entry forms.
    Recorded,
};

/// A pass over one database ended, not the run: a gate that a later run re-entered failed
/// again, or a gate's record could not be written. The run goes on with the next database.
class PassEnded : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Notes already given in a run, so that each is given once. Passes that run at
/// the same time share it.
class NotesGiven {
  public:
    /// True the first time `note` is offered.
    bool first(const std::string& note) {
        std::lock_guard lock(mutex_);
        return notes_.insert(note).second;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        notes_.clear();
    }

  private:
    std::mutex mutex_;
    std::set<std::string, std::less<>> notes_;
};

/// What lives for the whole update run, across the passes (shared by passes that run
/// at the same time: read-only but for the notes).
struct RunContext {
    ReferenceSets referenceData;
    /// When false, a set that is not complete is skipped (its wipe and its load).
    bool allowPartialReferenceData = false;
    /// Notes on reference sets already given in this run (each is given once).
    NotesGiven reportedIncomplete;
    /// Today's date, for the dates a pass writes (a new mandate's creation and signature).
    std::function<db::Timestamp()> today = sepa::localToday;
};

/// The base or follow-up stage running on one tenant database: every step a stretch
/// can take, and nothing else. The toolkit, the Ui and the run's state stay inside.
class Stage {
  public:
    /// `progressTotal` is the gauge's 100 %; the counter starts at 1.
    Stage(schema::Toolkit& toolkit, RunContext& context, int progressTotal);

    /// The database of this pass.
    const std::string& databaseName() const { return tk_.databaseName(); }

    // --- column and schema operations -----------------------------------------
    void AddField(std::string_view table, std::string_view column, std::string_view type,
                  std::string_view size, std::string_view nullability) {
        tk_.AddField(table, column, type, size, nullability);
    }
    /// AddField with every failure inside ignored.
    void AddFieldOF(std::string_view table, std::string_view column, std::string_view type,
                    std::string_view size, std::string_view nullability) {
        tk_.AddFieldOF(table, column, type, size, nullability);
    }
    /// A table of additions, in order. justAdded() then tells about the last one.
    void addFields(std::initializer_list<FieldSpec> fields);
    /// Sets a text column's declared length (in `database`, or this pass's database).
    void AlterStringField(std::string_view table, std::string_view column, std::string_view type,
                          std::string_view size, std::string_view nullability,
                          std::string_view newLength, std::string_view database = {}) {
        tk_.AlterStringField(table, column, type, size, nullability, newLength, database);
    }
    void AddIndex(std::string_view table, std::string_view index, std::string_view column1,
                  std::string_view column2 = {}, std::string_view column3 = {},
                  std::string_view column4 = {}) {
        tk_.AddIndex(table, index, column1, column2, column3, column4);
    }
    void DropConstraint(std::string_view table, std::string_view constraint) {
        tk_.DropConstraint(table, constraint);
    }
    /// DropConstraint whose other failures (its existence query) are handled under
    /// `around`; the drop statement's own failure is still its warning dialog.
    void DropConstraint(std::string_view table, std::string_view constraint, OnFailure around) {
        tk_.guard(around, [&] { tk_.DropConstraint(table, constraint); });
    }
    void DropPrimaryKey(std::string_view table, OnFailure policy = OnFailure::Warning) {
        tk_.DropPrimaryKey(table, policy);
    }
    /// Inserts one state sports federation into tblLSB ("Warnung" on failure).
    void pLSBEinfuegen(std::string_view kennung, std::string_view bezeichnung) {
        tk_.pLSBEinfuegen(kennung, bezeichnung);
    }
    /// Creates the missing SEPA mandates of this database (unguarded: a failure ends the
    /// run, the mandates written before it stay) and tells, through Ui::workLeft, the
    /// members left without one.
    void pMandatErstellen();
    /// Grants right `right` to every user of PASS whose name fits tblRechte (unguarded);
    /// re-entered, only to those still without it.
    void pRechtEinfuegen(int right, std::string_view bezeichnung, std::string_view kurzname) {
        tk_.pRechtEinfuegen(right, bezeichnung, kurzname, reentering());
    }
    /// The just-added gate: the toolkit call right before acted (column really added,
    /// length changed, object dropped). A body behind a new column belongs in whenAdded(),
    /// which a run that stops inside it leaves for the next run to finish.
    bool justAdded() const { return tk_.justAdded(); }

    // --- columns as the server has them now ------------------------------------
    // For a column that a stretch drops and adds again within one pass (a key column
    // moved around a load): the column cache keeps the state the pass began with,
    // so these ask the server instead.
    /// Whether the table has the column now (Information_Schema, unguarded).
    bool hasColumnNow(std::string_view table, std::string_view column);
    /// When the table has the column now: drops every key, index and default that depends
    /// on it, then the column ("ALTER TABLE dbo.<table> DROP COLUMN <column>"), each under
    /// `policy`.
    /// An absent column sends nothing. True when the column is gone.
    bool dropColumnNow(std::string_view table, std::string_view column, OnFailure policy);
    /// When the table lacks the column now: AddField's statement under `policy`. True
    /// when the column is there.
    bool addColumnNow(const FieldSpec& column, OnFailure policy);

    // --- existence tests and reads (unguarded) ------------------------------
    /// "SELECT * FROM sysobjects WHERE name='<name>'" returns a row (any kind of object).
    bool exists(std::string_view name);
    /// Runs a query for a test or a read; its failure ends the run.
    db::Rows select(const std::string& sql, const std::vector<db::Param>& params = {});

    // --- statements ---------------------------------------------------------
    /// Create-if-missing table step: when no object of that name exists, sends the
    /// CREATE TABLE lines as a line statement under `policy` and returns true (also when
    /// the CREATE failed), so the primary key, keys and first filling follow as steps of
    /// their own. The existence test is unguarded. A table with keys or a first fill
    /// belongs in whenCreated(), which finishes them on a later run.
    bool createIfMissing(std::string_view table, Lines createLines,
                         OnFailure policy = OnFailure::Warning);
    /// Direct statement: the whole text as one batch. True when it succeeded.
    bool direct(const std::string& sql, OnFailure policy);
    bool direct(const std::string& sql, const std::vector<db::Param>& params, OnFailure policy);
    /// Line statement: the lines, each followed by CR LF, as one batch. True when it succeeded.
    bool lines(Lines statementLines, OnFailure policy);
    bool lines(Lines statementLines, const std::vector<db::Param>& params, OnFailure policy);
    bool lines(const std::vector<std::string>& statementLines, OnFailure policy);
    /// The statements, each a batch, in one transaction, committed when all succeeded. At
    /// the first failure the transaction is rolled back and only then the failure handled
    /// under `policy` (no dialog waits while it holds its locks); since nothing of them
    /// stays, such a failure does not leave an open gate unfinished. True when committed.
    /// Not inside a OneTransaction gate's body: its rollback would undo the gate's work too.
    bool allOrNothing(const std::vector<std::string>& statements, OnFailure policy);

    // --- gates ----------------------------------------------------------------
    using Body = std::function<void()>;

    /// Just-added gate on a marker column, named "<table>.<column>": adds the column and
    /// runs `body` when it was just added, in the form `form`. A Recorded gate whose
    /// record a later run finds is re-entered, the column there or not.
    void whenAdded(const FieldSpec& marker, GateForm form, const Body& body);
    /// Create-if-missing table step as a gate named by the table (Recorded): when no
    /// object of that name exists, the CREATE TABLE lines (a line statement, "Warnung")
    /// and then `body` (its keys and first fill); also when the CREATE failed. A table
    /// that was there before is left alone.
    void whenCreated(std::string_view table, Lines createLines, const Body& body);
    void whenCreated(std::string_view table, const std::vector<std::string>& createLines,
                     const Body& body);
    /// As above, with the CREATE TABLE under `createPolicy` (a table whose creation
    /// reports in the "Fehler" dialog).
    void whenCreated(std::string_view table, Lines createLines, OnFailure createPolicy,
                     const Body& body);
    void whenCreated(std::string_view table, const std::vector<std::string>& createLines,
                     OnFailure createPolicy, const Body& body);
    /// Row-test gate named `gate`: runs `body` when `test` (unguarded) returns no row. A
    /// Recorded body re-entered runs without the test, which may find the rows it left.
    void whenMissing(std::string_view gate, const std::string& test, GateForm form,
                     const Body& body);
    /// Row-test gate with several tests, each sent (unguarded) in order: runs `body` when
    /// any of them returns no row. Otherwise as whenMissing().
    void whenAnyMissing(std::string_view gate, const std::vector<std::string>& tests, GateForm form,
                        const Body& body);

    /// True inside a Recorded gate's body that a later run re-entered: the body changes
    /// only rows still in their old form and deletes nothing users may have written since.
    /// (A transaction's body always finds the rows as before the gate: false there.)
    bool reentering() const noexcept { return gate_ && gate_->reentered; }
    /// A key (or other named constraint) of a gate's table: the line statement under
    /// `policy`; re-entered, only while no object named `name` exists.
    bool key(std::string_view name, Lines statementLines, OnFailure policy);
    bool key(std::string_view name, const std::vector<std::string>& statementLines,
             OnFailure policy);
    /// Whether a fixed row of a gate's first fill is to be inserted: always on the first
    /// entry; re-entered, only while `keyTest` (unguarded, `params` bound: a row copied
    /// from the database is tested by its values, never by their text in the statement)
    /// finds no row with its key.
    bool needsRow(const std::string& keyTest, const std::vector<db::Param>& params = {});

    /// Inside a re-entered body that cannot change only rows still in their old form:
    /// leaves the gate unfinished with `reason`, told on every run (for a person) and
    /// re-entered again, without a failure.
    void leaveUnfinished(std::string_view reason);

    /// Inside a gate's body whose work belongs to an earlier gate's (a cleaning of the
    /// rows that gate loads): true when `gate` has no record, that is, it finished or never
    /// opened. Otherwise the body waits: its gate is left unfinished, without a failure,
    /// and re-entered by the run that finishes `gate`.
    bool after(std::string_view gate);
    /// For a step of every pass that must not act on rows an unfinished gate has yet to
    /// load: true when `gate` has no record (it finished or never opened). The next pass
    /// takes the step again.
    bool finished(std::string_view gate);
    /// after() for the just-added gate on `table`.`column`, which also waits while the
    /// marker column is missing: a one-transaction gate whose marker could not be added
    /// keeps no record, and its body has not run.
    bool afterAdded(std::string_view table, std::string_view column);

    /// Work handed from one database's pass to another's: true when it is done.
    using Work = std::function<bool()>;
    /// Hands the gate `gate` over to the database `database` of this server (named as the
    /// server lists it, reached by three-part names): its record is written there, so that
    /// database's own pass does `work` (whenHandedOver), in this run or a later one. When
    /// `passedTest` (unguarded) returns a row, that pass is already beyond the gate: `work`
    /// is done now, and the record deleted when it succeeds. Writing the record is under
    /// `policy`; when it fails, nothing is handed over and `work` is not done.
    void handOver(std::string_view database, std::string_view gate, const std::string& passedTest,
                  OnFailure policy, const Work& work);
    /// The gate another database's pass handed over to this one (handOver): when this
    /// database holds its record, `body` runs as the re-entered body (leaveUnfinished()
    /// keeps the gate for the next pass). Nothing otherwise.
    void whenHandedOver(std::string_view gate, const Body& body);

    /// Tells the Ui of every gate of this database still unfinished (database, gate, last
    /// error). The frame calls it at the end of the pass, also of one a failure ended.
    void reportUnfinishedGates();

    // --- reference data -----------------------------------------------------
    /// Script run: SQLExec on the memo, batch by batch at its GO lines.
    void SQLExec(std::string_view memoName);
    /// Memo batch: the memo's whole text as one batch, not split at GO lines. A memo
    /// whose text is blank (white space and control characters only) sends nothing.
    bool memoBatch(std::string_view memoName, OnFailure policy);
    /// Stored command: the command's text unchanged, as one batch.
    bool storedCommand(std::string_view commandName, OnFailure policy);
    /// The wipe (a line statement) and then the load (a stored command), both only when
    /// the set may run; an incomplete set keeps the rows the table has.
    void reload(Lines wipe, OnFailure wipePolicy, std::string_view commandName,
                OnFailure loadPolicy);
    /// Whether the set may run, without a note and without holding the open gate back:
    /// for a step that only prepares a load which a gate of its own runs later.
    bool mayRun(std::string_view setName) const;
    /// True when the set may run: it is complete, or partial sets are allowed. An
    /// incomplete set is reported once per run through Ui::note (its skip note).
    bool available(std::string_view setName);
    /// The text of a memo or stored command ("" when the set is not available); the
    /// set's load note, if any, goes to Ui::note once per run.
    std::string referenceText(std::string_view setName);

    // --- rows a conversion had to leave ---------------------------------------
    /// Runs `query` (unguarded, as every read) and, when it returns rows, reports them
    /// through Ui::workLeft, which does not hold up an unattended run: `what`, then the first
    /// column of each row (the first twenty, and how many more). True when it told rows.
    bool noteLeftRows(const std::string& query, std::string_view what);

    // --- progress -------------------------------------------------------------
    /// A progress point: counter + 1, gauge = counter / total * 100, held within 0 to
    /// 100. Each stretch declares how many points it reaches (the catalogue's table).
    void progress();
    /// Sets the gauge (held within 0 to 100); the frame's own settings go through here.
    void gauge(int percent);
    int progressCounter() const { return counter_; }
    int progressTotal() const { return total_; }

  private:
    /// The gate whose body is running.
    struct OpenGate {
        std::string name;
        bool reentered = false;
        int failuresBefore = 0;
        std::string skipped;  ///< why a step was left out (a reference set), or ""
    };
    /// Reads the records once per pass; refuses a gate inside a gate.
    void enterGate();
    /// Writes the record of a gate about to open; without it the pass ends (PassEnded).
    void openRecord(const std::string& gate);
    /// Runs a Recorded gate's body and keeps or deletes its record.
    void runRecorded(const std::string& gate, bool reentered, const Body& body);
    /// Runs the marker's addition and the body behind it in one transaction.
    void runInTransaction(const std::string& gate, bool reentered, const Body& markerAndBody);
    /// A failure `error` that escaped a gate's body: noted in its record, then passed on
    /// (first entry) or ending the pass (re-entered).
    [[noreturn]] void gateFailed(const std::string& gate, bool reentered, const db::Error& error);

    schema::Toolkit& tk_;
    ui::Ui& ui_;
    RunContext& run_;
    int counter_ = 1;
    int total_ = 1;
    int lastGauge_ = -1;
    GateRecords records_;
    std::optional<OpenGate> gate_;
};

}  // namespace norvan::migrations
