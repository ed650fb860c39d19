// DDL on tables and columns, routines stored as text, and identity settings; keys and indexes are
// in Keys.cpp.

#include "sim/Ddl.h"

#include <algorithm>
#include <cstdio>

#include "sim/Binder.h"

namespace norvan::sim::ddl {

std::string hex8(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(v) * 2654435761u);
    return buf;
}

std::string shortName(const std::string& s, std::size_t n) {
    return utf8Substr(s, 0, static_cast<long long>(n));
}

SqlError couldNotCreate(SqlError e) {
    e.also(1750, "Could not create constraint or index. See previous errors.");
    return e;
}

ColumnInfo makeColumn(DatabaseInfo& db, TableInfo& t, const ColumnDef& d) {
    ColumnInfo c;
    c.name = d.name;
    c.type = d.type;
    c.identity = d.identity;
    c.seed = d.seed;
    c.step = d.step;
    if (d.identity && !d.type.isNumeric())
        throw SqlError(2749,
                       "Identity column '" + d.name +
                           "' must be of data type int, bigint, smallint, tinyint, or decimal or "
                           "numeric with a scale of 0, and constrained to be nonnullable.");
    c.nullable = d.nullable < 0 ? !(d.identity || d.primaryKey) : d.nullable == 1;
    if (d.identity && d.nullable == 1)
        throw SqlError(8147, "Could not create IDENTITY attribute on nullable column '" + d.name +
                                 "', table '" + t.name + "'.");
    if (d.defaultExpr) {
        c.defaultExpr = d.defaultExpr;
        c.defaultText = d.defaultText;
        c.defaultName = d.defaultName.empty()
                            ? "DF__" + shortName(t.name, 9) + "__" + shortName(d.name, 5) + "__" +
                                  hex8(db.nextObjectId + 16)
                            : d.defaultName;
        if (!db.objectKind(c.defaultName).empty())
            throw couldNotCreate(SqlError(
                2714, "There is already an object named '" + c.defaultName + "' in the database."));
        c.defaultObjectId = db.newObjectId();
    }
    c.id = t.nextColumnId++;
    return c;
}

namespace {
ConstraintDef inlineConstraint(const ColumnDef& d, ConstraintType type) {
    ConstraintDef c;
    c.type = type;
    c.name = d.constraintName;
    c.columns = {d.name};
    c.descending = {false};
    if (type == ConstraintType::ForeignKey) {
        c.references = d.references;
        c.refColumns = d.refColumns;
        c.deleteCascade = d.deleteCascade;
        c.updateCascade = d.updateCascade;
    } else {
        c.clustered = d.clustered;
        c.clusteredGiven = type == ConstraintType::PrimaryKey ? !d.clustered : d.clustered;
    }
    return c;
}
}  // namespace

void createTable(Executor& ex, const CreateTableStmt& s) {
    DatabaseInfo& db = ex.databaseOf(s.target);
    const std::string& name = s.target.back();
    // Temporary tables live in tempdb for one session; they are not simulated.
    if (!name.empty() && name[0] == '#')
        throw SqlError(50000, "Simulated server: unsupported statement: temporary table " + name,
                       true);
    if (!db.objectKind(name).empty())
        throw SqlError(2714, "There is already an object named '" + name + "' in the database.");
    auto t = std::make_unique<TableInfo>();
    t->name = name;
    int savedObjectId = db.nextObjectId;
    t->objectId = db.newObjectId();
    try {
        bool identity = false;
        std::vector<ConstraintDef> constraints;
        for (const auto& d : s.columnDefs) {
            if (t->columnIndex(d.name) >= 0)
                throw SqlError(2705, "Column names in each table must be unique. Column name '" +
                                         d.name + "' in table '" + name +
                                         "' is specified more than once.");
            if (d.identity && identity)
                throw SqlError(2744, "Multiple identity columns specified for table '" + name +
                                         "'. Only one identity column per table is allowed.");
            identity = identity || d.identity;
            ColumnDef def = d;
            // A key column declared without NULL/NOT NULL becomes NOT NULL.
            bool inPk = d.primaryKey;
            for (const auto& c : s.constraints)
                if (c.type == ConstraintType::PrimaryKey)
                    for (const auto& col : c.columns) inPk = inPk || sameName(col, d.name);
            if (inPk && def.nullable < 0) def.nullable = 0;
            t->columns.push_back(makeColumn(db, *t, def));
            if (d.primaryKey)
                constraints.push_back(inlineConstraint(d, ConstraintType::PrimaryKey));
            if (d.unique) constraints.push_back(inlineConstraint(d, ConstraintType::Unique));
            if (!d.references.empty())
                constraints.push_back(inlineConstraint(d, ConstraintType::ForeignKey));
        }
        for (const auto& c : s.constraints) constraints.push_back(c);
        // Keys first so that a self-reference finds its primary key.
        std::stable_sort(constraints.begin(), constraints.end(), [](const auto& a, const auto& b) {
            return (a.type == ConstraintType::ForeignKey) < (b.type == ConstraintType::ForeignKey);
        });
        TableInfo* raw = t.get();
        db.addTable(std::move(t));
        try {
            for (const auto& c : constraints) addConstraint(ex, db, *raw, c, true, true);
        } catch (...) {
            db.removeTable(name);
            throw;
        }
    } catch (...) {
        db.nextObjectId = savedObjectId;
        throw;
    }
}

TableInfo& alteredTable(Executor& ex, const Name& n) {
    TableInfo* t = ex.tryTable(n);
    if (!t)
        throw SqlError(4902, "Cannot find the object \"" + nameText(n) +
                                 "\" because it does not exist or you do not have permissions.");
    return *t;
}

void alterAddColumns(Executor& ex, const AlterAddColumnsStmt& s) {
    TableInfo& t = alteredTable(ex, s.target);
    DatabaseInfo& db = ex.databaseOf(s.target);
    // Validate all columns before changing anything: the statement is atomic.
    std::vector<std::string> seenNames;
    for (const auto& d : s.columnDefs) {
        bool dup = t.columnIndex(d.name) >= 0;
        for (const auto& n : seenNames) dup = dup || sameName(n, d.name);
        if (dup)
            throw SqlError(2705, "Column names in each table must be unique. Column name '" +
                                     d.name + "' in table '" + t.name +
                                     "' is specified more than once.");
        seenNames.push_back(d.name);
        if (d.identity && t.identityColumn() >= 0)
            throw SqlError(2744, "Multiple identity columns specified for table '" + t.name +
                                     "'. Only one identity column per table is allowed.");
        bool notNull = d.nullable == 0 || (d.nullable < 0 && d.primaryKey);
        if (notNull && !d.identity && !d.defaultExpr && !t.rows.empty())
            throw SqlError(
                4901,
                "ALTER TABLE only allows columns to be added that can contain nulls, or have a "
                "DEFAULT definition specified, or the column being added is an identity or "
                "timestamp column, or alternatively if none of the previous conditions are "
                "satisfied the table must be empty to allow addition of this column. Column '" +
                    d.name + "' cannot be added to non-empty table '" + t.name +
                    "' because it does not satisfy these conditions.");
    }
    std::size_t before = t.columns.size();
    int savedNextColumn = t.nextColumnId;
    try {
        for (const auto& d : s.columnDefs) {
            ColumnInfo c = makeColumn(db, t, d);
            // Fill the existing rows: identity numbers them, a NOT NULL default fills them.
            Value fill;
            if (c.defaultExpr && (!c.nullable || d.withValues))
                fill = convert(ex.defaultValue(c), c.type);
            std::int64_t next = c.seed;
            for (auto& r : t.rows) {
                if (c.identity) {
                    r.push_back(convert(Value::integer(next), c.type));
                    next += c.step;
                } else {
                    r.push_back(fill);
                }
            }
            if (c.identity && !t.rows.empty()) t.identLast = next - c.step;
            t.columns.push_back(std::move(c));
            t.invalidateKeys();
        }
        for (const auto& d : s.columnDefs) {
            if (d.primaryKey)
                addConstraint(ex, db, t, inlineConstraint(d, ConstraintType::PrimaryKey), true,
                              false);
            if (d.unique)
                addConstraint(ex, db, t, inlineConstraint(d, ConstraintType::Unique), true, false);
            if (!d.references.empty())
                addConstraint(ex, db, t, inlineConstraint(d, ConstraintType::ForeignKey), true,
                              false);
        }
        for (const auto& c : s.constraints) addConstraint(ex, db, t, c, true, false);
    } catch (...) {
        for (auto& r : t.rows) r.resize(before);
        t.columns.resize(before);
        t.nextColumnId = savedNextColumn;
        t.invalidateKeys();
        throw;
    }
}

void alterColumn(Executor& ex, const AlterColumnStmt& s) {
    TableInfo& t = alteredTable(ex, s.target);
    DatabaseInfo& db = ex.databaseOf(s.target);
    const ColumnDef& d = s.columnDefs.front();
    int k = t.columnIndex(d.name);
    if (k < 0)
        throw SqlError(4924, "ALTER TABLE ALTER COLUMN failed because column '" + d.name +
                                 "' does not exist in table '" + t.name + "'.");
    ColumnInfo& col = t.columns[k];
    bool nullable = d.nullable != 0;
    // Objects that depend on the column forbid most changes.
    SqlError dependents(0, "");
    dependents.diagnostics.clear();
    bool widenOnly =
        col.type.base == d.type.base && col.type.isVarLengthText() &&
        (d.type.length < 0 || (col.type.length >= 0 && d.type.length >= col.type.length)) &&
        nullable == col.nullable;
    for (const auto& ix : t.indexes)
        for (const auto& c : ix.columns)
            if (sameName(c, col.name) && (ix.objectId || !widenOnly))
                dependents.diagnostics.push_back({"42000", 5074,
                                                  (ix.objectId ? "The object '" : "The index '") +
                                                      ix.name + "' is dependent on column '" +
                                                      col.name + "'."});
    for (const auto& fk : t.foreignKeys)
        for (const auto& c : fk.columns)
            if (sameName(c, col.name))
                dependents.diagnostics.push_back(
                    {"42000", 5074,
                     "The object '" + fk.name + "' is dependent on column '" + col.name + "'."});
    // A default keeps the column to its base type; a new length is fine.
    if (col.defaultExpr && col.type.base != d.type.base)
        dependents.diagnostics.push_back(
            {"42000", 5074,
             "The object '" + col.defaultName + "' is dependent on column '" + col.name + "'."});
    if (!dependents.diagnostics.empty()) {
        dependents.diagnostics.push_back(
            {"42000", 4922,
             "ALTER TABLE ALTER COLUMN " + col.name +
                 " failed because one or more objects access this column."});
        throw dependents;
    }
    std::vector<Value> converted;
    converted.reserve(t.rows.size());
    for (const auto& r : t.rows) {
        const Value& v = r[k];
        if (v.isNull() && !nullable)
            throw terminated(515,
                             "Cannot insert the value NULL into column '" + col.name +
                                 "', table '" + db.name + ".dbo." + t.name +
                                 "'; column does not allow nulls. UPDATE fails.",
                             "23000");
        // Stored char values carry their padding; it does not count against a shorter length.
        Value src = v;
        if (src.kind == Kind::Text &&
            (col.type.base == BaseType::Char || col.type.base == BaseType::NChar))
            src.s = std::string(rtrimBlanks(src.s));
        converted.push_back(convert(src, d.type));
    }
    for (std::size_t i = 0; i < t.rows.size(); ++i) t.rows[i][k] = std::move(converted[i]);
    col.type = d.type;
    col.nullable = nullable;
    t.invalidateKeys();
}

void dropColumns(Executor& ex, const AlterDropColumnStmt& s) {
    TableInfo& t = alteredTable(ex, s.target);
    for (const auto& n : s.names) {
        int k = t.columnIndex(n);
        if (k < 0)
            throw SqlError(4924, "ALTER TABLE DROP COLUMN failed because column '" + n +
                                     "' does not exist in table '" + t.name + "'.");
        const ColumnInfo& col = t.columns[k];
        SqlError dependents(0, "");
        dependents.diagnostics.clear();
        for (const auto& ix : t.indexes)
            for (const auto& c : ix.columns)
                if (sameName(c, col.name))
                    dependents.diagnostics.push_back(
                        {"42000", 5074,
                         (ix.objectId ? "The object '" : "The index '") + ix.name +
                             "' is dependent on column '" + col.name + "'."});
        for (const auto& fk : t.foreignKeys)
            for (const auto& c : fk.columns)
                if (sameName(c, col.name))
                    dependents.diagnostics.push_back({"42000", 5074,
                                                      "The object '" + fk.name +
                                                          "' is dependent on column '" + col.name +
                                                          "'."});
        if (col.defaultExpr)
            dependents.diagnostics.push_back({"42000", 5074,
                                              "The object '" + col.defaultName +
                                                  "' is dependent on column '" + col.name + "'."});
        if (!dependents.diagnostics.empty()) {
            dependents.diagnostics.push_back(
                {"42000", 4922,
                 "ALTER TABLE DROP COLUMN " + col.name +
                     " failed because one or more objects access this column."});
            throw dependents;
        }
    }
    for (const auto& n : s.names) {
        int k = t.columnIndex(n);
        // With its identity column the table loses its identity: a new one starts at its seed.
        if (t.columns[k].identity) t.identLast.reset();
        t.columns.erase(t.columns.begin() + k);
        for (auto& r : t.rows) r.erase(r.begin() + k);
    }
    t.invalidateKeys();
}

void dropTables(Executor& ex, const DropTableStmt& s) {
    for (const auto& n : s.targets) {
        DatabaseInfo& db = ex.databaseOf(n);
        TableInfo* t = ex.tryTable(n);
        if (!t) {
            if (s.ifExists) continue;
            throw SqlError(3701, "Cannot drop the table '" + nameText(n) +
                                     "', because it does not exist or you do not have permission.");
        }
        for (const auto& other : db.tables)
            if (other.get() != t)
                for (const auto& fk : other->foreignKeys)
                    if (sameName(fk.refTable, t->name))
                        throw SqlError(
                            3726, "Could not drop object '" + nameText(n) +
                                      "' because it is referenced by a FOREIGN KEY constraint.");
        if (sameName(ex.session().identityInsertTable, t->name) &&
            sameName(ex.session().identityInsertDb, db.name))
            ex.session().identityInsertTable.clear();
        db.removeTable(t->name);
    }
}

void createRoutine(Executor& ex, const CreateRoutineStmt& s) {
    DatabaseInfo& db = ex.databaseOf(s.target);
    const std::string& name = s.target.back();
    std::string xtype;
    if (s.routineType == "VIEW")
        xtype = "V";
    else if (s.routineType == "PROCEDURE")
        xtype = "P";
    else if (s.routineType == "TRIGGER")
        xtype = "TR";
    else {
        // RETURNS TABLE is an inline function; RETURNS @t TABLE a multi-statement one.
        std::string upper = foldCase(s.definition);
        std::size_t r = upper.find("RETURNS");
        xtype = "FN";
        if (r != std::string::npos) {
            std::size_t k = r + 7;
            while (k < upper.size() && std::isspace(static_cast<unsigned char>(upper[k]))) ++k;
            if (upper.compare(k, 5, "TABLE") == 0)
                xtype = "IF";
            else if (k < upper.size() && upper[k] == '@')
                xtype = "TF";
        }
    }
    // The body is compiled as the server compiles it: when that fails nothing is stored.
    bindRoutineBody(ex.engine(), db.name, s.routineType, s.definition, s.body.get());
    if (s.alter) {  // ALTER
        RoutineInfo* r = db.findRoutine(name);
        if (!r) throw invalidObject(nameText(s.target));
        std::string text = s.definition;
        std::size_t at = foldCase(text).find("ALTER");
        if (at != std::string::npos) text.replace(at, 5, "CREATE");
        r->text = text;
        r->xtype = xtype;
        r->body = s.body;
        r->unsupported = s.unsupported;
        return;
    }
    if (!db.objectKind(name).empty())
        throw SqlError(2714, "There is already an object named '" + name + "' in the database.");
    RoutineInfo r;
    r.name = name;
    r.type = s.routineType;
    r.xtype = xtype;
    r.text = s.definition;
    r.body = s.body;
    r.unsupported = s.unsupported;
    r.objectId = db.newObjectId();
    db.routines.push_back(std::move(r));
}

void dropRoutines(Executor& ex, const DropRoutineStmt& s) {
    for (const auto& n : s.targets) {
        DatabaseInfo& db = ex.databaseOf(n);
        auto it = std::find_if(db.routines.begin(), db.routines.end(), [&](const auto& r) {
            return sameName(r.name, n.back()) && r.type == s.routineType;
        });
        if (it == db.routines.end()) {
            if (s.ifExists) continue;
            std::string kind = foldCase(s.routineType);
            for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            throw SqlError(3701, "Cannot drop the " + kind + " '" + nameText(n) +
                                     "', because it does not exist or you do not have permission.");
        }
        db.routines.erase(it);
    }
}

void setIdentityInsert(Executor& ex, const SetIdentityInsertStmt& s) {
    DatabaseInfo& db = ex.databaseOf(s.target);
    TableInfo* t = ex.tryTable(s.target);
    if (!t)
        throw SqlError(1088, "Cannot find the object \"" + nameText(s.target) +
                                 "\" because it does not exist or you do not have permissions.");
    if (t->identityColumn() < 0)
        throw SqlError(8106,
                       "Table '" + t->name +
                           "' does not have the identity property. Cannot perform SET operation.");
    if (!s.on) {
        if (sameName(ex.session().identityInsertTable, t->name) &&
            sameName(ex.session().identityInsertDb, db.name))
            ex.session().identityInsertTable.clear();
        return;
    }
    if (!ex.session().identityInsertTable.empty() &&
        !(sameName(ex.session().identityInsertTable, t->name) &&
          sameName(ex.session().identityInsertDb, db.name)))
        throw SqlError(8107, "IDENTITY_INSERT is already ON for table '" +
                                 ex.session().identityInsertDb + ".dbo." +
                                 ex.session().identityInsertTable +
                                 "'. Cannot perform SET operation for table '" + t->name + "'.");
    ex.session().identityInsertDb = db.name;
    ex.session().identityInsertTable = t->name;
}

void reseed(Executor& ex, const ReseedStmt& s) {
    TableInfo* t = ex.tryTable(s.target);
    if (!t)
        throw SqlError(2501, "Cannot find a table or object with the name \"" + nameText(s.target) +
                                 "\". Check the system catalog.");
    int ic = t->identityColumn();
    if (ic < 0) throw SqlError(7997, "'" + t->name + "' does not contain an identity column.");
    if (!s.value) return;
    std::int64_t v = convert(ex.eval(*s.value, Frame{}), defaultSpec(BaseType::BigInt, true)).i;
    // A table that never held a row starts at the new seed itself; otherwise the next
    // value is one step past it.
    if (t->identLast)
        t->identLast = v;
    else
        t->identLast = v - t->columns[ic].step;
}

}  // namespace norvan::sim::ddl
