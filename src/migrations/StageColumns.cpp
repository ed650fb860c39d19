// Columns as the server has them now: for a key column that a stretch drops and adds
// again around a load within one pass, where the column cache (the state the pass
// began with) would send a drop of a column already gone or skip an addition.

#include "migrations/Stage.h"
#include "util/Text.h"

namespace norvan::migrations {

bool Stage::hasColumnNow(std::string_view table, std::string_view column) {
    return !select(
                "SELECT * FROM Information_Schema.Columns WHERE Table_Schema='dbo' AND "
                "Table_Name=" +
                util::sqlLiteral(table) + " AND Column_Name=" + util::sqlLiteral(column))
                .empty();
}

bool Stage::dropColumnNow(std::string_view table, std::string_view column, OnFailure policy) {
    if (!hasColumnNow(table, column)) return true;
    // SQL Server refuses to drop a column that an index, a key or a default depends on
    // (error 5074): those go first. A key is a constraint; any other index is dropped as
    // an index.
    const std::string object = util::sqlLiteral("dbo." + std::string(table));
    const db::Rows defaults = select(
        "SELECT d.name AS DefaultName FROM sys.default_constraints AS d INNER JOIN sys.columns "
        "AS c ON c.object_id = d.parent_object_id AND c.column_id = d.parent_column_id WHERE "
        "d.parent_object_id = OBJECT_ID(" +
        object + ") AND c.name = " + util::sqlLiteral(column));
    const db::Rows holders = select(
        "SELECT DISTINCT i.name AS IndexName, CAST(i.is_primary_key AS int) + "
        "CAST(i.is_unique_constraint AS int) AS IsConstraint FROM sys.indexes AS i INNER JOIN "
        "sys.index_columns AS ic ON i.object_id = ic.object_id AND i.index_id = ic.index_id "
        "INNER JOIN sys.columns AS c ON c.object_id = ic.object_id AND c.column_id = "
        "ic.column_id WHERE i.object_id = OBJECT_ID(" +
        object + ") AND c.name = " + util::sqlLiteral(column));
    const std::string tableName = "dbo." + std::string(table);
    for (std::size_t i = 0; i < defaults.size(); ++i)
        direct("ALTER TABLE " + tableName + " DROP CONSTRAINT " +
                   util::sqlBracketed(defaults.text(i, "DefaultName")),
               policy);
    for (std::size_t i = 0; i < holders.size(); ++i) {
        const std::string name = util::sqlBracketed(holders.text(i, "IndexName"));
        if (holders.text(i, "IsConstraint") != "0")
            direct("ALTER TABLE " + tableName + " DROP CONSTRAINT " + name, policy);
        else
            direct("DROP INDEX " + name + " ON " + tableName, policy);
    }
    return direct("ALTER TABLE " + tableName + " DROP COLUMN " + std::string(column), policy);
}

bool Stage::addColumnNow(const FieldSpec& c, OnFailure policy) {
    if (hasColumnNow(c.table, c.column)) return true;
    std::string sql = "ALTER TABLE dbo.";
    sql.append(c.table).append(" ADD ").append(c.column).append("  ");
    sql.append(c.type).append(" ").append(c.size).append(" ").append(c.nullability);
    return direct(sql, policy);
}

bool Stage::mayRun(std::string_view setName) const {
    return run_.allowPartialReferenceData || !run_.referenceData.complete ||
           run_.referenceData.complete(setName);
}

}  // namespace norvan::migrations
