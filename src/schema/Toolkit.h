#pragma once
// The schema-change toolkit: operations that look at the column cache or the
// server's catalogue first and change the schema only where it is still old.
// Every operation works on the tenant connection and shows the busy cursor
// while it runs.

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

class Toolkit {
  public:
    /// `tenant` is the tenant connection (reopened per pass by the run); both outlive the toolkit.
    Toolkit(db::Connection& tenant, ui::Ui& ui);

    /// The database the toolkit works in (the current tenant database).
    std::string mDatabaseName;
    /// Whether the last schema-changing operation acted. AddField sets it only when
    /// the column really was added (its ALTER TABLE statement succeeded).
    bool mPopuni = false;

    db::Connection& connection() { return tenant_; }
    ui::Ui& ui() { return ui_; }
    const ColumnCache& gInformation_Schema() const { return cache_; }

    /// Loads the column cache of the tenant database (schema dbo). A failure shows
    /// the "Fehler" dialog; the keys read before it stay.
    void pInformationSchemaLaden();

    /// Adds the column when the cache does not know it. The statement's failure is silent.
    void AddField(std::string_view mTableName, std::string_view mFieldName,
                  std::string_view mFieldType, std::string_view mFieldSize,
                  std::string_view mNulability);
    /// As AddField, with every failure inside ignored.
    void AddFieldOF(std::string_view mTableName, std::string_view mFieldName,
                    std::string_view mFieldType, std::string_view mFieldSize,
                    std::string_view mNulability);
    /// Sets the declared length of a text column to `mFiledSizeNew` in `mDataBaseTmp`
    /// (empty = mDatabaseName). The length query's failure is thrown (unguarded);
    /// the ALTER statement's failure shows the "Warnung" dialog.
    void AlterStringField(std::string_view mTableName, std::string_view mFieldName,
                          std::string_view mFieldType, std::string_view mFieldSize,
                          std::string_view mNulability, std::string_view mFiledSizeNew,
                          std::string_view mDataBaseTmp = {});

    /// Creates a non-clustered index unless an index of that name exists anywhere in
    /// the database. Leaves mPopuni alone. The existence query is unguarded.
    void AddIndex(std::string_view mTableName, std::string_view mIndexName,
                  std::string_view mFieldName1, std::string_view mFieldName2 = {},
                  std::string_view mFieldName3 = {}, std::string_view mFieldName4 = {});
    /// Drops the constraint when an object of that name exists. Existence query unguarded.
    void DropConstraint(std::string_view mTableName, std::string_view mConstraintName);
    /// Drops the table's primary key, whatever its name. Existence query unguarded.
    void DropPrimaryKey(std::string_view mTableName);

    /// Runs a script batch by batch at its GO lines; lines after the last GO line are
    /// never sent. A failing batch is shown in a plain message box. Throws nothing.
    void SQLExec(std::string_view script);
    /// Inserts one row into tblLSB ("Warnung" on failure).
    void pLSBEinfuegen(std::string_view kennung, std::string_view bezeichnung);
    /// Inserts right `rb` for every user of PASS. Unguarded.
    void pRechtEinfuegen(int rb, std::string_view bezeichnung, std::string_view kurzname);

    /// Runs `step` under `policy` (see guarded()).
    bool guard(OnFailure policy, const std::function<void()>& step);

  private:
    db::Connection& tenant_;
    ui::Ui& ui_;
    ColumnCache cache_;
};

}  // namespace norvan::schema
