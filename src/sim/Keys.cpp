// DDL on keys and indexes: primary, unique and foreign keys, defaults, CREATE/DROP INDEX.

#include <algorithm>

#include "sim/Ddl.h"

namespace norvan::sim::ddl {

void addConstraint(Executor& ex, DatabaseInfo& db, TableInfo& t, const ConstraintDef& c, bool check,
                   bool creating) {
    std::string name = c.name;
    auto ensureNew = [&](const std::string& n) {
        if (!db.objectKind(n).empty())
            throw couldNotCreate(
                SqlError(2714, "There is already an object named '" + n + "' in the database."));
    };
    if (c.type == ConstraintType::Default) {
        int k = t.columnIndex(c.forColumn);
        if (k < 0) throw invalidColumn(c.forColumn);
        ColumnInfo& col = t.columns[k];
        if (col.defaultExpr)
            throw couldNotCreate(SqlError(1781, "Column already has a DEFAULT bound to it."));
        if (name.empty())
            name = "DF__" + shortName(t.name, 9) + "__" + shortName(col.name, 5) + "__" +
                   hex8(db.nextObjectId + 16);
        ensureNew(name);
        col.defaultExpr = c.expr;
        col.defaultText = c.exprText;
        col.defaultName = name;
        col.defaultObjectId = db.newObjectId();
        return;
    }
    if (c.type == ConstraintType::Check)
        throw SqlError(50000, "Simulated server: unsupported statement: CHECK constraint", true);
    for (const auto& col : c.columns)
        if (t.columnIndex(col) < 0) {
            if (c.type == ConstraintType::ForeignKey)
                throw couldNotCreate(
                    SqlError(1769, "Foreign key '" + (name.empty() ? std::string("FK") : name) +
                                       "' references invalid column '" + col +
                                       "' in referencing table '" + t.name + "'."));
            throw couldNotCreate(SqlError(
                1911, "Column name '" + col + "' does not exist in the target table or view."));
        }
    if (c.type == ConstraintType::ForeignKey) {
        if (name.empty())
            name = "FK__" + shortName(t.name, 9) + "__" + shortName(c.columns[0], 5) + "__" +
                   hex8(db.nextObjectId + 16);
        ensureNew(name);
        TableInfo* parent = nullptr;
        {
            const Name& r = c.references;
            DatabaseInfo& refDb = ex.databaseOf(r);
            if (&refDb != &db)
                throw couldNotCreate(SqlError(
                    1763, "Cross-database foreign key references are not supported. Foreign key '" +
                              nameText(r) + "'."));
            parent = ex.tryTable(r);
            if (!parent)
                throw couldNotCreate(SqlError(
                    1767,
                    "Foreign key '" + name + "' references invalid table '" + nameText(r) + "'."));
        }
        std::vector<std::string> refCols = c.refColumns;
        if (refCols.empty()) {
            if (IndexInfo* pk = parent->primaryKey()) refCols = pk->columns;
        }
        for (const auto& rc : refCols)
            if (parent->columnIndex(rc) < 0)
                throw couldNotCreate(
                    SqlError(1770, "Foreign key '" + name + "' references invalid column '" + rc +
                                       "' in referenced table '" + parent->name + "'."));
        bool keyMatch = false;
        for (const auto& ix : parent->indexes) {
            if (!ix.unique || ix.columns.size() != refCols.size()) continue;
            bool all = true;
            for (const auto& rc : refCols) {
                bool in = false;
                for (const auto& ic : ix.columns) in = in || sameName(ic, rc);
                all = all && in;
            }
            keyMatch = keyMatch || all;
        }
        if (!keyMatch || refCols.size() != c.columns.size())
            throw couldNotCreate(SqlError(
                1776,
                "There are no primary or candidate keys in the referenced table '" + parent->name +
                    "' that match the referencing column list in the foreign key '" + name + "'."));
        ForeignKeyInfo fk;
        fk.name = name;
        fk.columns = c.columns;
        fk.refTable = parent->name;
        fk.refColumns = refCols;
        fk.deleteCascade = c.deleteCascade;
        fk.updateCascade = c.updateCascade;
        fk.enabled = true;
        if (check && !creating) {
            t.foreignKeys.push_back(fk);
            try {
                ex.checkForeignKeysOut(db, t, t.rows, "ALTER TABLE");
            } catch (SqlError& e) {
                t.foreignKeys.pop_back();
                SqlError plain(547, e.diagnostics.front().message, false, "23000");
                plain.also(1750, "Could not create constraint or index. See previous errors.");
                throw plain;
            }
            t.foreignKeys.back().objectId = db.newObjectId();
            return;
        }
        fk.objectId = db.newObjectId();
        t.foreignKeys.push_back(fk);
        return;
    }
    // PRIMARY KEY / UNIQUE
    bool pk = c.type == ConstraintType::PrimaryKey;
    if (pk && t.primaryKey())
        throw couldNotCreate(
            SqlError(1779, "Table '" + t.name + "' already has a primary key defined on it."));
    if (name.empty())
        name = std::string(pk ? "PK__" : "UQ__") + shortName(t.name, 8) + "__" +
               hex8(db.nextObjectId + 16);
    ensureNew(name);
    for (const auto& col : c.columns) {
        if (pk && t.columns[t.columnIndex(col)].nullable)
            throw couldNotCreate(SqlError(
                8111, "Cannot define PRIMARY KEY constraint on nullable column in table '" +
                          t.name + "'."));
    }
    bool hasClustered = false;
    std::string clusteredName;
    int maxId = 1;
    for (const auto& ix : t.indexes) {
        if (ix.clustered) {
            hasClustered = true;
            clusteredName = ix.name;
        }
        maxId = std::max(maxId, ix.indexId);
    }
    bool clustered = c.clustered;
    if (clustered && hasClustered) {
        if (c.clusteredGiven)
            throw couldNotCreate(
                SqlError(1902, "Cannot create more than one clustered index on table 'dbo." +
                                   t.name + "'. Drop the existing clustered index '" +
                                   clusteredName + "' before creating another."));
        clustered = false;
    }
    IndexInfo ix;
    ix.name = name;
    ix.columns = c.columns;
    ix.descending = c.descending;
    ix.unique = true;
    ix.primaryKey = pk;
    ix.uniqueConstraint = !pk;
    ix.clustered = clustered;
    ix.indexId = clustered ? 1 : maxId + 1;
    std::vector<int> cols = ex.indexColumns(t, ix.columns);
    std::unordered_set<std::string> keys;
    for (const auto& r : t.rows)
        if (!keys.insert(rowKey(r, cols)).second) {
            SqlError e(1505,
                       "The CREATE UNIQUE INDEX statement terminated because a duplicate key was "
                       "found for the object name 'dbo." +
                           t.name + "' and the index name '" + name +
                           "'. The duplicate key value is " + keyText(r, cols) + ".",
                       false, "23000");
            e.also(1750, "Could not create constraint or index. See previous errors.");
            e.also(3621, "The statement has been terminated.");
            throw e;
        }
    ix.objectId = db.newObjectId();
    t.indexes.push_back(std::move(ix));
}

void addConstraints(Executor& ex, const AlterAddConstraintStmt& s) {
    TableInfo& t = alteredTable(ex, s.target);
    DatabaseInfo& db = ex.databaseOf(s.target);
    // The statement is atomic: a failing constraint takes back the ones before it.
    const auto indexes = static_cast<std::ptrdiff_t>(t.indexes.size());
    const auto foreignKeys = static_cast<std::ptrdiff_t>(t.foreignKeys.size());
    std::vector<bool> hadDefault;
    hadDefault.reserve(t.columns.size());
    for (const auto& c : t.columns) hadDefault.push_back(static_cast<bool>(c.defaultExpr));
    try {
        for (const auto& c : s.constraints) addConstraint(ex, db, t, c, !s.withNoCheck, false);
    } catch (const SqlError&) {
        t.indexes.erase(t.indexes.begin() + indexes, t.indexes.end());
        t.foreignKeys.erase(t.foreignKeys.begin() + foreignKeys, t.foreignKeys.end());
        for (std::size_t k = 0; k < t.columns.size(); ++k)
            if (!hadDefault[k]) {
                ColumnInfo& c = t.columns[k];
                c.defaultExpr.reset();
                c.defaultText.clear();
                c.defaultName.clear();
                c.defaultObjectId = 0;
            }
        throw;
    }
}

void dropConstraints(Executor& ex, const AlterDropConstraintStmt& s) {
    TableInfo& t = alteredTable(ex, s.target);
    DatabaseInfo& db = ex.databaseOf(s.target);
    // Two passes: every name is checked before any is dropped, so a failing
    // statement leaves the table as it was.
    std::vector<std::string> checked;
    auto dropAll = [&](bool apply) {
        for (const auto& n : s.names) {
            auto notConstraint = [&]() {
                SqlError e(3728, "'" + n + "' is not a constraint.");
                e.also(3727, "Could not drop constraint. See previous errors.");
                return e;
            };
            if (!apply) {
                if (std::any_of(checked.begin(), checked.end(),
                                [&](const auto& c) { return sameName(c, n); }))
                    throw notConstraint();
                checked.push_back(n);
            }
            auto ix = std::find_if(t.indexes.begin(), t.indexes.end(), [&](const auto& i) {
                return i.objectId && sameName(i.name, n);
            });
            if (ix != t.indexes.end()) {
                for (const auto& other : db.tables)
                    for (const auto& fk : other->foreignKeys)
                        if (sameName(fk.refTable, t.name) &&
                            fk.refColumns.size() == ix->columns.size()) {
                            bool same = true;
                            for (std::size_t k = 0; k < fk.refColumns.size(); ++k)
                                same = same && sameName(fk.refColumns[k], ix->columns[k]);
                            if (same) {
                                SqlError e(3725, "The constraint '" + ix->name +
                                                     "' is being referenced by table '" +
                                                     other->name + "', foreign key constraint '" +
                                                     fk.name + "'.");
                                e.also(3727, "Could not drop constraint. See previous errors.");
                                throw e;
                            }
                        }
                if (apply) t.indexes.erase(ix);
                continue;
            }
            auto fk = std::find_if(t.foreignKeys.begin(), t.foreignKeys.end(),
                                   [&](const auto& f) { return sameName(f.name, n); });
            if (fk != t.foreignKeys.end()) {
                if (apply) t.foreignKeys.erase(fk);
                continue;
            }
            auto c = std::find_if(t.columns.begin(), t.columns.end(), [&](const auto& col) {
                return col.defaultExpr && sameName(col.defaultName, n);
            });
            if (c == t.columns.end()) throw notConstraint();
            if (apply) {
                c->defaultExpr.reset();
                c->defaultText.clear();
                c->defaultName.clear();
                c->defaultObjectId = 0;
            }
        }
    };
    dropAll(false);
    dropAll(true);
}

void createIndex(Executor& ex, const CreateIndexStmt& s) {
    TableInfo* tp = ex.tryTable(s.target);
    if (!tp)
        throw SqlError(1088, "Cannot find the object \"" + nameText(s.target) +
                                 "\" because it does not exist or you do not have permissions.");
    TableInfo& t = *tp;
    for (const auto& ix : t.indexes)
        if (sameName(ix.name, s.name))
            throw SqlError(1913, "The operation failed because an index or statistics with name '" +
                                     s.name + "' already exists on table 'dbo." + t.name + "'.");
    for (const auto& c : s.columns)
        if (t.columnIndex(c) < 0)
            throw SqlError(1911,
                           "Column name '" + c + "' does not exist in the target table or view.");
    int maxId = 1;
    for (const auto& ix : t.indexes) {
        if (ix.clustered && s.clustered)
            throw SqlError(1902, "Cannot create more than one clustered index on table 'dbo." +
                                     t.name + "'. Drop the existing clustered index '" + ix.name +
                                     "' before creating another.");
        maxId = std::max(maxId, ix.indexId);
    }
    IndexInfo ix;
    ix.name = s.name;
    ix.columns = s.columns;
    ix.descending = s.descending;
    ix.unique = s.unique;
    ix.clustered = s.clustered;
    ix.indexId = s.clustered ? 1 : maxId + 1;
    if (s.unique) {
        std::vector<int> cols = ex.indexColumns(t, ix.columns);
        std::unordered_set<std::string> keys;
        for (const auto& r : t.rows)
            if (!keys.insert(rowKey(r, cols)).second)
                throw terminated(1505,
                                 "The CREATE UNIQUE INDEX statement terminated because a duplicate "
                                 "key was found for the object name 'dbo." +
                                     t.name + "' and the index name '" + s.name +
                                     "'. The duplicate key value is " + keyText(r, cols) + ".",
                                 "23000");
    }
    t.indexes.push_back(std::move(ix));
}

void dropIndex(Executor& ex, const DropIndexStmt& s) {
    TableInfo* tp = ex.tryTable(s.target);
    auto missing = [&]() {
        return SqlError(3701, "Cannot drop the index '" + nameText(s.target) + "." + s.name +
                                  "', because it does not exist or you do not have permission.");
    };
    if (!tp) {
        if (s.ifExists) return;
        throw missing();
    }
    auto it = std::find_if(tp->indexes.begin(), tp->indexes.end(),
                           [&](const auto& i) { return sameName(i.name, s.name); });
    if (it == tp->indexes.end()) {
        if (s.ifExists) return;
        throw missing();
    }
    if (it->objectId)
        throw SqlError(3723, "An explicit DROP INDEX is not allowed on index '" + tp->name + "." +
                                 it->name + "'. It is being used for " +
                                 (it->primaryKey ? "PRIMARY KEY" : "UNIQUE KEY") +
                                 " constraint enforcement.");
    tp->indexes.erase(it);
}

}  // namespace norvan::sim::ddl
