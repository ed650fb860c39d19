#pragma once
// The schema-change toolkit: operations that look at the column cache or the
// server's catalogue first and change the schema only where it is still old.
// Every operation works on the tenant connection and shows the busy cursor
// while it runs.

#include <stdexcept>
#include <string>
#include <string_view>

#include "db/Connection.h"
#include "schema/ColumnCache.h"
#include "schema/Policy.h"
#include "ui/Ui.h"

namespace norvan::schema {

/// fQuote: the text in single quotes, inner quotes NOT doubled. Only for fixed texts;
/// a name from outside goes through util::sqlLiteral.
std::string fQuote(std::string_view text);

/// Joins the lines of a line statement the way the line query sends them:
/// every line, the last one too, followed by CR LF.
std::string joinLines(std::initializer_list<std::string_view> lines);

/// A failure that counts, thrown on from a step while the toolkit holds failures (see
/// holdFailures()). Not a db::Error on purpose: no policy on its way handles it, so it
/// reaches the gate, which rolls back before anything is shown.
class StepFailed : public std::runtime_error {
  public:
    StepFailed(db::Error error, OnFailure policy)
        : std::runtime_error(error.what()), error_(std::move(error)), policy_(policy) {}
    /// The database's failure, unchanged.
    const db::Error& error() const noexcept { return error_; }
    /// The policy of the step that failed.
    OnFailure policy() const noexcept { return policy_; }

  private:
    db::Error error_;
    OnFailure policy_;
};

class Toolkit {
  public:
    /// `tenant` is the tenant connection (reopened per pass by the run); both outlive the toolkit.
    Toolkit(db::Connection& tenant, ui::Ui& ui);

    /// The database the toolkit works in: the current tenant database.
    const std::string& databaseName() const { return databaseName_; }
    void setDatabaseName(std::string name) { databaseName_ = std::move(name); }

    /// Whether the last schema-changing operation acted: AddField really added its column
    /// (its ALTER TABLE succeeded), AlterStringField changed a length, DropConstraint or
    /// DropPrimaryKey found their object. The just-added gate reads it right after the call.
    bool justAdded() const { return justAdded_; }

    db::Connection& connection() { return tenant_; }
    ui::Ui& ui() { return ui_; }
    const ColumnCache& columnCache() const { return cache_; }

    /// Loads the column cache of the tenant database (schema dbo). A failure shows
    /// the "Fehler" dialog; the keys read before it stay.
    void loadColumnCache();

    /// True when the column cache holds the column: AddField would leave it alone.
    bool hasColumn(std::string_view table, std::string_view column) const;

    /// Adds the column when the cache does not know it. The statement's failure is silent.
    void AddField(std::string_view table, std::string_view column, std::string_view type,
                  std::string_view size, std::string_view nullability);
    /// As AddField, with every failure inside ignored.
    void AddFieldOF(std::string_view table, std::string_view column, std::string_view type,
                    std::string_view size, std::string_view nullability);
    /// Sets the declared length of a text column to `newLength` in `database`
    /// (empty = the current database). A column of unlimited width (max) is left alone and
    /// clears justAdded(). The length query's failure is thrown (unguarded);
    /// the ALTER statement's failure shows the "Warnung" dialog.
    void AlterStringField(std::string_view table, std::string_view column, std::string_view type,
                          std::string_view size, std::string_view nullability,
                          std::string_view newLength, std::string_view database = {});

    /// Creates a non-clustered index unless an index of that name exists anywhere in
    /// the database. Leaves justAdded() alone. The existence query is unguarded.
    void AddIndex(std::string_view table, std::string_view index, std::string_view column1,
                  std::string_view column2 = {}, std::string_view column3 = {},
                  std::string_view column4 = {});
    /// Drops the constraint when an object of that name exists. Existence query unguarded.
    void DropConstraint(std::string_view table, std::string_view constraint);
    /// Drops the table's primary key, whatever its name, the drop under `policy`.
    /// Existence query unguarded.
    void DropPrimaryKey(std::string_view table, OnFailure policy = OnFailure::Warning);

    /// Runs a script batch by batch at its GO lines; lines after the last GO line are
    /// never sent. A failing batch is shown in a plain message box. Throws nothing.
    void SQLExec(std::string_view script);
    /// Inserts one row into tblLSB ("Warnung" on failure).
    void pLSBEinfuegen(std::string_view kennung, std::string_view bezeichnung);
    /// Inserts right `right` for every user of PASS whose name fits tblRechte.BENUTZER
    /// (12 characters); with `onlyMissing`, only for users without that right (number and
    /// short name). Unguarded.
    void pRechtEinfuegen(int right, std::string_view bezeichnung, std::string_view kurzname,
                         bool onlyMissing = false);

    /// Runs `step` under `policy` (see guarded()). A failure under any policy but
    /// OnFailure::Expected counts (failureCount()); while failures are held it is thrown
    /// on as StepFailed instead of being handled.
    bool guard(OnFailure policy, const std::function<void()>& step);

    /// How many failures that count the toolkit's steps have met so far, and the last
    /// one's message. A gate compares the count before and after its body.
    int failureCount() const noexcept { return failures_; }
    const std::string& lastFailure() const noexcept { return lastFailure_; }
    /// While on, a failure that counts is neither shown nor swallowed where it happens but
    /// thrown on as StepFailed (a gate in one transaction rolls back first).
    void holdFailures(bool on) noexcept { holdFailures_ = on; }

  private:
    db::Connection& tenant_;
    ui::Ui& ui_;
    ColumnCache cache_;
    std::string databaseName_;
    bool justAdded_ = false;
    int failures_ = 0;
    std::string lastFailure_;
    bool holdFailures_ = false;
};

}  // namespace norvan::schema
