// What DML and DDL both check rows with: column positions, foreign keys out of a row, defaults.

#include "sim/Executor.h"

namespace norvan::sim {

Value Executor::defaultValue(const ColumnInfo& c) {
    if (!c.defaultExpr) return Value();
    return eval(*c.defaultExpr, Frame{});
}

std::vector<int> Executor::indexColumns(const TableInfo& t,
                                        const std::vector<std::string>& names) const {
    std::vector<int> out;
    out.reserve(names.size());
    for (const auto& n : names) out.push_back(t.columnIndex(n));
    return out;
}

void Executor::checkForeignKeysOut(DatabaseInfo& db, TableInfo& t, const std::vector<Row>& rows,
                                   const char* verb) {
    for (const auto& fk : t.foreignKeys) {
        if (!fk.enabled) continue;
        TableInfo* parent = db.findTable(fk.refTable);
        if (!parent) continue;
        std::vector<int> childCols = indexColumns(t, fk.columns);
        std::vector<int> parentCols = indexColumns(*parent, fk.refColumns);
        std::unordered_set<std::string> keys;
        for (const auto& r : parent->rows) keys.insert(rowKey(r, parentCols));
        if (parent == &t)
            for (const auto& r : rows) keys.insert(rowKey(r, parentCols));
        for (const auto& r : rows) {
            bool anyNull = false;
            for (int c : childCols) anyNull = anyNull || r[c].isNull();
            if (anyNull) continue;
            if (!keys.count(rowKey(r, childCols)))
                throw terminated(547,
                                 std::string("The ") + verb +
                                     " statement conflicted with the FOREIGN KEY constraint \"" +
                                     fk.name + "\". The conflict occurred in database \"" +
                                     db.name + "\", table \"dbo." + parent->name + "\", column '" +
                                     fk.refColumns.front() + "'.",
                                 "23000");
        }
    }
}

}  // namespace norvan::sim
