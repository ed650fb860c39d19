// Statement execution: data statements, DDL and batch control.

#include <algorithm>
#include <cstdio>
#include <functional>

#include "sim/Executor.h"

namespace norvan::sim {

namespace {

struct ReturnSignal {
    Value value;
};

std::string hex8(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(v) * 2654435761u);
    return buf;
}

std::string shortName(const std::string& s, std::size_t n) {
    return utf8Substr(s, 0, static_cast<long long>(n));
}

std::string keyText(const Row& row, const std::vector<int>& cols) {
    std::string out;
    for (std::size_t k = 0; k < cols.size(); ++k) {
        if (k) out += ", ";
        const Value& v = row[cols[k]];
        out += v.isNull() ? "<NULL>" : std::string(rtrimBlanks(toText(v)));
    }
    return "(" + out + ")";
}

SqlError couldNotCreate(SqlError e) {
    e.also(1750, "Could not create constraint or index. See previous errors.");
    return e;
}

bool sameName(const std::string& a, const std::string& b) {
    return compareText(a, b) == 0;
}

}  // namespace

Engine::Engine() {
    auto master = std::make_unique<DatabaseInfo>();
    master->name = "master";
    master->id = nextDatabaseId_++;
    master->nextObjectId = 1000000;
    databases_.push_back(std::move(master));
}

DatabaseInfo* Engine::findDatabase(std::string_view name) {
    for (auto& d : databases_)
        if (compareText(d->name, name) == 0) return d.get();
    return nullptr;
}

BatchOutcome Engine::runBatch(Session& session, const std::string& sql,
                              const std::vector<db::Param>& params) {
    BatchOutcome out;
    std::vector<StmtPtr> stmts;
    try {
        int paramCount = 0;
        stmts = parseBatch(sql, paramCount);
        for (std::size_t k = 1; k < stmts.size(); ++k)
            if (stmts[k]->kind == StmtKind::CreateRoutine)
                throw SqlError(111,
                               "'CREATE " + stmts[k]->routineType +
                                   "' must be the first statement in a query batch.",
                               true);
        if (paramCount > static_cast<int>(params.size()))
            throw SqlError(50000,
                           "Simulated server: the statement has " + std::to_string(paramCount) +
                               " ? placeholders but " + std::to_string(params.size()) +
                               " parameters were bound",
                           true, "07002");
    } catch (const SqlError& e) {
        out.errors = e.diagnostics;
        return out;
    }
    Executor ex(*this, session, params);
    ex.run(stmts, out);
    return out;
}

void Executor::run(const std::vector<StmtPtr>& stmts, BatchOutcome& out) {
    out_ = &out;
    try {
        runList(stmts);
    } catch (const SqlError& e) {
        for (const auto& d : e.diagnostics) out.errors.push_back(d);
    }
    out.rowsAffected = rowsAffected_;
}

Value Executor::callUserFunction(const Expr& e, const Frame& f) {
    Name n = e.name;
    DatabaseInfo& db = databaseOf(n);
    RoutineInfo* r = db.findRoutine(n.back());
    if (!r || r->type != "FUNCTION")
        throw SqlError(4121,
                       "Cannot find either column \"" + n[n.size() - 2] +
                           "\" or the user-defined function or aggregate \"" + e.text +
                           "\", or the name is ambiguous.",
                       true);
    if (depth_ >= 32)
        throw SqlError(217,
                       "Maximum stored procedure, function, trigger, or view nesting level "
                       "exceeded (limit 32).",
                       true);
    ScalarFunction def = parseScalarFunction(r->text);
    if (def.parameters.size() != e.args.size())
        throw SqlError(
            313,
            "An insufficient number of arguments were supplied for the procedure or function " +
                nameText(n) + ".",
            true);
    Executor inner(engine_, session_, params_);
    inner.depth_ = depth_ + 1;
    inner.out_ = out_;
    for (std::size_t k = 0; k < e.args.size(); ++k)
        inner.variables_[def.parameters[k].first] = Variable{
            def.parameters[k].second, convert(eval(*e.args[k], f), def.parameters[k].second)};
    try {
        inner.runList(def.body);
    } catch (const ReturnSignal& ret) {
        return convert(ret.value, def.returns);
    }
    throw SqlError(455, "The last statement included within a function must be a return statement.",
                   true);
}

void Executor::runList(const std::vector<StmtPtr>& stmts) {
    for (const auto& s : stmts) {
        try {
            exec(*s);
        } catch (const SqlError& e) {
            if (e.abortsBatch) throw;
            // A statement-level error ends only that statement; the batch goes on.
            for (const auto& d : e.diagnostics) out_->errors.push_back(d);
        }
    }
}

void Executor::exec(const Stmt& s) {
    switch (s.kind) {
        case StmtKind::Select: {
            ResultSet rs = runSelect(*s.select, nullptr);
            if (rs.names.size() == 1 && rs.names[0] == "\x01assign") return;
            addAffected(0);
            rowsAffected_ = static_cast<long long>(rs.rows.size());
            lastStatementRows_ = rowsAffected_;
            out_->results.push_back(std::move(rs));
            return;
        }
        case StmtKind::Insert:
            insert(s);
            return;
        case StmtKind::Update:
            update(s);
            return;
        case StmtKind::Delete:
            remove(s);
            return;
        case StmtKind::CreateDatabase: {
            if (engine_.findDatabase(s.name))
                throw SqlError(1801, "Database '" + s.name +
                                         "' already exists. Choose a different database name.");
            auto db = std::make_unique<DatabaseInfo>();
            db->name = s.name;
            db->id = engine_.nextDatabaseId_++;
            db->nextObjectId = 1000000 + db->id * 100000;
            engine_.databases_.push_back(std::move(db));
            return;
        }
        case StmtKind::DropDatabase: {
            auto& dbs = engine_.databases_;
            auto it = std::find_if(dbs.begin(), dbs.end(),
                                   [&](const auto& d) { return sameName(d->name, s.name); });
            if (it == dbs.end()) {
                if (s.ifExists) return;
                throw SqlError(3701,
                               "Cannot drop the database '" + s.name +
                                   "', because it does not exist or you do not have permission.");
            }
            if ((*it)->name == "master")
                throw SqlError(
                    3708, "Cannot drop the database 'master' because it is a system database.");
            if (sameName((*it)->name, session_.database))
                throw SqlError(3702, "Cannot drop database \"" + (*it)->name +
                                         "\" because it is currently in use.");
            dbs.erase(it);
            return;
        }
        case StmtKind::Use: {
            DatabaseInfo* db = engine_.findDatabase(s.name);
            if (!db)
                throw SqlError(
                    911,
                    "Database '" + s.name +
                        "' does not exist. Make sure that the name is entered correctly.",
                    true);
            session_.database = db->name;
            lastStatementRows_ = 0;
            return;
        }
        case StmtKind::CreateTable:
            createTable(s);
            return;
        case StmtKind::DropTable:
            dropTables(s);
            return;
        case StmtKind::AlterAddColumns:
            alterAddColumns(s);
            return;
        case StmtKind::AlterAddConstraint:
            addConstraints(s);
            return;
        case StmtKind::AlterColumn:
            alterColumn(s);
            return;
        case StmtKind::AlterDropColumn:
            dropColumns(s);
            return;
        case StmtKind::AlterDropConstraint:
            dropConstraints(s);
            return;
        case StmtKind::AlterCheckConstraint: {
            TableInfo& t = alteredTable(s.target);
            for (const auto& n : s.names) {
                if (foldCase(n) == "ALL") {
                    for (auto& fk : t.foreignKeys) fk.enabled = s.flag;
                    continue;
                }
                auto it = std::find_if(t.foreignKeys.begin(), t.foreignKeys.end(),
                                       [&](const auto& fk) { return sameName(fk.name, n); });
                if (it == t.foreignKeys.end())
                    throw SqlError(4917, "Constraint '" + n + "' does not exist.");
                it->enabled = s.flag;
            }
            return;
        }
        case StmtKind::CreateIndex:
            createIndex(s);
            return;
        case StmtKind::DropIndex:
            dropIndex(s);
            return;
        case StmtKind::CreateRoutine:
            createRoutine(s);
            return;
        case StmtKind::DropRoutine:
            dropRoutines(s);
            return;
        case StmtKind::Grant:
            // Permissions are not modelled, but the object they are on must exist.
            if (!s.target.empty() && databaseOf(s.target).objectKind(s.target.back()).empty())
                throw SqlError(15151, "Cannot find the object '" + s.target.back() +
                                          "', because it does not exist or you do not have "
                                          "permission.");
            return;
        case StmtKind::SetOption:
            lastStatementRows_ = 0;
            return;
        case StmtKind::SetIdentityInsert:
            setIdentityInsert(s);
            return;
        case StmtKind::Declare: {
            if (variables_.count(s.name))
                throw SqlError(134,
                               "The variable name '" + s.name +
                                   "' has already been declared. Variable names must be unique "
                                   "within a query batch or stored procedure.",
                               true);
            Variable v;
            v.type = s.varType;
            if (s.value) v.value = convert(eval(*s.value, Frame{}), s.varType);
            variables_[s.name] = v;
            return;
        }
        case StmtKind::SetVariable: {
            auto it = variables_.find(s.name);
            if (it == variables_.end())
                throw SqlError(137, "Must declare the scalar variable \"" + s.name + "\".", true);
            it->second.value = convert(eval(*s.value, Frame{}), it->second.type);
            return;
        }
        case StmtKind::If: {
            if (test(*s.condition, Frame{}) == Tri::True)
                exec(*s.body[0]);
            else if (s.body.size() > 1)
                exec(*s.body[1]);
            return;
        }
        case StmtKind::While: {
            for (int guard = 0; test(*s.condition, Frame{}) == Tri::True; ++guard) {
                if (guard > 1000000)
                    throw SqlError(50000, "Simulated server: WHILE loop did not end", true);
                exec(*s.body[0]);
            }
            return;
        }
        case StmtKind::Block:
            runList(s.body);
            return;
        case StmtKind::Print:
            eval(*s.value, Frame{});
            lastStatementRows_ = 0;
            return;
        case StmtKind::Return: {
            if (depth_ == 0)
                throw SqlError(50000,
                               "Simulated server: unsupported statement: RETURN outside a function",
                               true);
            throw ReturnSignal{s.value ? eval(*s.value, Frame{}) : Value()};
        }
        case StmtKind::Truncate: {
            DatabaseInfo& db = databaseOf(s.target);
            TableInfo& t = table(s.target);
            for (const auto& other : db.tables)
                for (const auto& fk : other->foreignKeys)
                    if (sameName(fk.refTable, t.name))
                        throw SqlError(
                            4712,
                            "Cannot truncate table '" + t.name +
                                "' because it is being referenced by a FOREIGN KEY constraint.");
            t.rows.clear();
            t.invalidateKeys();
            t.identLast.reset();
            return;
        }
        case StmtKind::Reseed:
            reseed(s);
            return;
    }
}

// ---- INSERT ----------------------------------------------------------------

Value Executor::defaultValue(const ColumnInfo& c) {
    if (!c.defaultExpr) return Value();
    return eval(*c.defaultExpr, Frame{});
}

void Executor::insert(const Stmt& s) {
    DatabaseInfo& db = databaseOf(s.target);
    TableInfo& t = table(s.target);
    int identity = t.identityColumn();
    bool identityInsert = identity >= 0 && sameName(session_.identityInsertTable, t.name) &&
                          sameName(session_.identityInsertDb, db.name);

    std::vector<int> target;
    if (!s.columns.empty()) {
        for (const auto& c : s.columns) {
            int k = t.columnIndex(c);
            if (k < 0) throw invalidColumn(c);
            if (std::find(target.begin(), target.end(), k) != target.end())
                throw SqlError(
                    264,
                    "The column name '" + c +
                        "' is specified more than once in the SET clause or column list of an "
                        "INSERT. A column cannot be assigned more than one value in the same "
                        "clause. Modify the clause to make sure that a column is updated only "
                        "once. If this statement updates or inserts columns into a view, column "
                        "aliasing can conceal these duplications.",
                    true);
            if (k == identity && !identityInsert)
                throw SqlError(544,
                               "Cannot insert explicit value for identity column in table '" +
                                   t.name + "' when IDENTITY_INSERT is set to OFF.",
                               false, "23000");
            target.push_back(k);
        }
        if (identityInsert && std::find(target.begin(), target.end(), identity) == target.end())
            throw SqlError(545,
                           "Explicit value must be specified for identity column in table '" +
                               t.name +
                               "' either when IDENTITY_INSERT is set to ON or when a replication "
                               "user is inserting into a NOT FOR REPLICATION identity column.",
                           false, "23000");
    } else {
        if (identityInsert)
            throw SqlError(
                8101,
                "An explicit value for the identity column in table '" + t.name +
                    "' can only be specified when a column list is used and IDENTITY_INSERT is ON.",
                false, "23000");
        for (std::size_t k = 0; k < t.columns.size(); ++k)
            if (static_cast<int>(k) != identity) target.push_back(static_cast<int>(k));
    }

    std::vector<Row> values;
    if (s.defaultValues) {
        values.emplace_back();
        target.clear();
    } else if (s.select) {
        ResultSet rs = runSelect(*s.select, nullptr);
        if (rs.names.size() != target.size()) {
            if (s.columns.empty())
                throw SqlError(
                    213,
                    "Column name or number of supplied values does not match table definition.",
                    true, "21S01");
            if (rs.names.size() < target.size())
                throw SqlError(
                    120,
                    "The select list for the INSERT statement contains fewer items than the insert "
                    "list. The number of SELECT values must match the number of INSERT columns.",
                    true, "21S01");
            throw SqlError(
                121,
                "The select list for the INSERT statement contains more items than the insert "
                "list. The number of SELECT values must match the number of INSERT columns.",
                true, "21S01");
        }
        values = std::move(rs.rows);
    } else {
        values.reserve(s.values.size());
        Frame none;
        for (const auto& exprs : s.values) {
            if (exprs.size() != target.size()) {
                if (s.columns.empty())
                    throw SqlError(
                        213,
                        "Column name or number of supplied values does not match table definition.",
                        true, "21S01");
                if (exprs.size() < target.size())
                    throw SqlError(
                        109,
                        "There are more columns in the INSERT statement than values specified in "
                        "the VALUES clause. The number of values in the VALUES clause must match "
                        "the number of columns specified in the INSERT statement.",
                        true, "21S01");
                throw SqlError(
                    110,
                    "There are fewer columns in the INSERT statement than values specified in the "
                    "VALUES clause. The number of values in the VALUES clause must match the "
                    "number of columns specified in the INSERT statement.",
                    true, "21S01");
            }
            Row r;
            r.reserve(exprs.size());
            for (const auto& e : exprs) {
                if (e->kind == ExprKind::Literal && e->text == "DEFAULT") {
                    Value marker = Value::binary(
                        "\x01\x02"
                        "DEFAULT");
                    marker.sub = 99;
                    r.push_back(std::move(marker));
                } else {
                    r.push_back(eval(*e, none));
                }
            }
            values.push_back(std::move(r));
        }
    }
    insertRows(db, t, target, std::move(values), "INSERT");
}

void Executor::insertRows(DatabaseInfo& db, TableInfo& t, const std::vector<int>& target,
                          std::vector<Row> values, const char* verb) {
    int identity = t.identityColumn();
    std::vector<Row> rows;
    rows.reserve(values.size());
    std::optional<std::int64_t> identLast = t.identLast;
    for (auto& in : values) {
        Row row(t.columns.size());
        std::vector<bool> given(t.columns.size(), false);
        for (std::size_t k = 0; k < target.size(); ++k) {
            const Value& v = in[k];
            if (v.kind == Kind::Binary && v.sub == 99) continue;  // DEFAULT
            row[target[k]] = convert(v, t.columns[target[k]].type);
            given[target[k]] = true;
        }
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            const ColumnInfo& col = t.columns[c];
            if (given[c]) {
                if (static_cast<int>(c) == identity && !row[c].isNull()) {
                    std::int64_t v = row[c].i;
                    if (!identLast || (col.step > 0 ? v > *identLast : v < *identLast))
                        identLast = v;
                }
            } else if (static_cast<int>(c) == identity) {
                std::int64_t next = identLast ? *identLast + col.step : col.seed;
                row[c] = convert(Value::integer(next), col.type);
                identLast = next;
            } else if (col.defaultExpr) {
                row[c] = convert(defaultValue(col), col.type);
            }
            if (row[c].isNull() && !col.nullable)
                throw terminated(515,
                                 "Cannot insert the value NULL into column '" + col.name +
                                     "', table '" + db.name + ".dbo." + t.name +
                                     "'; column does not allow nulls. " + verb + " fails.",
                                 "23000");
        }
        rows.push_back(std::move(row));
    }
    checkUnique(t, rows, nullptr);
    checkForeignKeysOut(db, t, rows, verb);
    // The identity value is used up even when a later check fails, as on the server;
    // here the checks come first, so only successful inserts advance it.
    t.identLast = identLast;
    for (auto& ix : t.indexes)
        if (ix.keysValid) {
            std::vector<int> cols = indexColumns(t, ix.columns);
            for (const auto& r : rows) ix.keys.insert(rowKey(r, cols));
        }
    for (auto& r : rows) t.rows.push_back(std::move(r));
    addAffected(static_cast<long long>(values.size()));
}

std::vector<int> Executor::indexColumns(const TableInfo& t,
                                        const std::vector<std::string>& names) const {
    std::vector<int> out;
    out.reserve(names.size());
    for (const auto& n : names) out.push_back(t.columnIndex(n));
    return out;
}

void Executor::checkUnique(TableInfo& t, const std::vector<Row>& newRows,
                           const std::vector<std::size_t>* replaced) {
    for (auto& ix : t.indexes) {
        if (!ix.unique) continue;
        std::vector<int> cols = indexColumns(t, ix.columns);
        auto fail = [&](const Row& r) {
            if (ix.objectId)
                throw terminated(2627,
                                 std::string("Violation of ") +
                                     (ix.primaryKey ? "PRIMARY KEY" : "UNIQUE KEY") +
                                     " constraint '" + ix.name +
                                     "'. Cannot insert duplicate key in object 'dbo." + t.name +
                                     "'. The duplicate key value is " + keyText(r, cols) + ".",
                                 "23000");
            throw terminated(2601,
                             "Cannot insert duplicate key row in object 'dbo." + t.name +
                                 "' with unique index '" + ix.name +
                                 "'. The duplicate key value is " + keyText(r, cols) + ".",
                             "23000");
        };
        if (replaced) {
            // UPDATE: check the table as it will be.
            std::unordered_set<std::string> keys;
            std::vector<bool> isReplaced(t.rows.size(), false);
            for (std::size_t i : *replaced) isReplaced[i] = true;
            for (std::size_t i = 0; i < t.rows.size(); ++i)
                if (!isReplaced[i]) keys.insert(rowKey(t.rows[i], cols));
            for (const auto& r : newRows)
                if (!keys.insert(rowKey(r, cols)).second) fail(r);
            continue;
        }
        if (!ix.keysValid) {
            ix.keys.clear();
            ix.keys.reserve(t.rows.size() * 2 + 16);
            for (const auto& r : t.rows) ix.keys.insert(rowKey(r, cols));
            ix.keysValid = true;
        }
        if (newRows.size() == 1) {
            if (ix.keys.count(rowKey(newRows[0], cols))) fail(newRows[0]);
            continue;
        }
        std::unordered_set<std::string> batch;
        for (const auto& r : newRows) {
            std::string k = rowKey(r, cols);
            if (ix.keys.count(k) || !batch.insert(k).second) fail(r);
        }
    }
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

// ---- UPDATE / DELETE -------------------------------------------------------

namespace {
// Finds which FROM source the UPDATE/DELETE target names: its alias, or the
// table's name when it appears once.
int targetSource(const std::vector<Source>& sources, const Name& target, const TableInfo& t) {
    const std::string& n = target.back();
    for (std::size_t k = 0; k < sources.size(); ++k)
        if (sameName(sources[k].alias, n) && sources[k].table) return static_cast<int>(k);
    int found = -1;
    for (std::size_t k = 0; k < sources.size(); ++k)
        if (sources[k].table == &t) {
            if (found >= 0) return -2;
            found = static_cast<int>(k);
        }
    return found;
}
}  // namespace

Executor::DmlTarget Executor::dmlTarget(const Stmt& s, const std::string& verb,
                                        const std::string& preposition) {
    DmlTarget d;
    if (s.from.empty()) {
        TableRef r;
        r.name = s.target;
        d.sources.push_back(openSource(r, nullptr));
        d.refs.push_back(std::move(r));
        d.table = d.sources[0].table;
        d.db = d.sources[0].db;
        if (!d.table)
            throw SqlError(50000,
                           "Simulated server: unsupported statement: " + verb + " " + preposition +
                               " a catalogue view",
                           true);
        return d;
    }
    d.sources = buildSources(s.from, nullptr);
    d.table = tryTable(s.target);
    for (const auto& src : d.sources)
        if (src.table && sameName(src.alias, s.target.back())) d.table = src.table;
    if (!d.table) throw invalidObject(nameText(s.target));
    d.source = targetSource(d.sources, s.target, *d.table);
    if (d.source == -2)
        throw SqlError(8154, "The table '" + d.table->name + "' is ambiguous.", true);
    if (d.source < 0)
        throw SqlError(50000,
                       "Simulated server: unsupported statement: " + verb +
                           " whose target is not in its FROM clause",
                       true);
    d.db = d.sources[d.source].db;
    return d;
}

void Executor::update(const Stmt& s) {
    DmlTarget target = dmlTarget(s, "UPDATE", "of");
    std::vector<Source>& sources = target.sources;
    TableInfo& t = *target.table;
    DatabaseInfo& db = *target.db;
    const int ts = target.source;
    const std::vector<TableRef>& joinRefs = s.from.empty() ? target.refs : s.from;

    struct Target {
        int column;
        const Expr* value;
    };
    std::vector<Target> targets;
    for (const auto& a : s.assignments) {
        if (!a.variable.empty())
            throw SqlError(50000,
                           "Simulated server: unsupported statement: UPDATE assigning a variable",
                           true);
        int c = t.columnIndex(a.column.back());
        if (c < 0) throw invalidColumn(a.column.back());
        if (t.columns[c].identity)
            throw SqlError(8102, "Cannot update identity column '" + t.columns[c].name + "'.",
                           true);
        targets.push_back({c, a.value.get()});
    }

    // Compute every new row first: the statement sees the table as it was.
    std::vector<std::size_t> indexes;
    std::vector<Row> newRows;
    std::unordered_set<std::size_t> seen;
    const Row* base = t.rows.data();
    std::int64_t limit = -1;
    if (s.top) limit = convert(eval(*s.top, Frame{}), defaultSpec(BaseType::BigInt, true)).i;
    enumerate(sources, joinRefs, s.where.get(), nullptr, [&](const Frame& f) {
        const Row* cur = f.current[ts];
        if (!cur) return;
        std::size_t idx = static_cast<std::size_t>(cur - base);
        if (!seen.insert(idx).second) return;  // the first matching join row wins
        if (limit >= 0 && static_cast<std::int64_t>(indexes.size()) >= limit) return;
        Row r = *cur;
        for (const auto& tg : targets) {
            Value v;
            if (tg.value->kind == ExprKind::Literal && tg.value->text == "DEFAULT")
                v = defaultValue(t.columns[tg.column]);
            else
                v = eval(*tg.value, f);
            r[tg.column] = convert(v, t.columns[tg.column].type);
            if (r[tg.column].isNull() && !t.columns[tg.column].nullable)
                throw terminated(515,
                                 "Cannot insert the value NULL into column '" +
                                     t.columns[tg.column].name + "', table '" + db.name + ".dbo." +
                                     t.name + "'; column does not allow nulls. UPDATE fails.",
                                 "23000");
        }
        indexes.push_back(idx);
        newRows.push_back(std::move(r));
    });
    if (indexes.empty()) {
        addAffected(0);
        return;
    }
    bool keyTouched = false;
    for (const auto& ix : t.indexes)
        for (const auto& tg : targets)
            for (const auto& c : ix.columns)
                if (sameName(c, t.columns[tg.column].name)) keyTouched = true;
    if (keyTouched) checkUnique(t, newRows, &indexes);
    checkForeignKeysOut(db, t, newRows, "UPDATE");

    // Rows of other tables that reference changed keys: cascade or refuse.
    std::vector<std::function<void()>> cascades;
    for (auto& other : db.tables)
        for (auto& fk : other->foreignKeys) {
            if (!sameName(fk.refTable, t.name) || !fk.enabled) continue;
            std::vector<int> pcols = indexColumns(t, fk.refColumns);
            std::vector<int> ccols = indexColumns(*other, fk.columns);
            std::unordered_map<std::string, const Row*> changed;
            std::unordered_set<std::string> remaining;
            for (std::size_t k = 0; k < indexes.size(); ++k) {
                std::string oldKey = rowKey(t.rows[indexes[k]], pcols),
                            newKey = rowKey(newRows[k], pcols);
                if (oldKey != newKey) changed[oldKey] = &newRows[k];
                remaining.insert(newKey);
            }
            if (changed.empty()) continue;
            for (std::size_t i = 0; i < other->rows.size(); ++i) {
                std::string key = rowKey(other->rows[i], ccols);
                auto it = changed.find(key);
                if (it == changed.end() || remaining.count(key)) continue;
                if (!fk.updateCascade)
                    throw terminated(
                        547,
                        "The UPDATE statement conflicted with the REFERENCE constraint \"" +
                            fk.name + "\". The conflict occurred in database \"" + db.name +
                            "\", table \"dbo." + other->name + "\", column '" + fk.columns.front() +
                            "'.",
                        "23000");
                TableInfo* child = other.get();
                Row replacement = *it->second;
                cascades.push_back([child, i, ccols, pcols, replacement]() {
                    for (std::size_t c = 0; c < ccols.size(); ++c)
                        child->rows[i][ccols[c]] = replacement[pcols[c]];
                    child->invalidateKeys();
                });
            }
        }
    for (std::size_t k = 0; k < indexes.size(); ++k) t.rows[indexes[k]] = std::move(newRows[k]);
    for (auto& c : cascades) c();
    t.invalidateKeys();
    addAffected(static_cast<long long>(indexes.size()));
}

void Executor::deleteRows(DatabaseInfo& db, TableInfo& t, std::vector<std::size_t> idx) {
    if (idx.empty()) return;
    std::sort(idx.begin(), idx.end());
    idx.erase(std::unique(idx.begin(), idx.end()), idx.end());
    // Referencing rows: cascade deletes them, otherwise the delete is refused.
    for (auto& other : db.tables)
        for (auto& fk : other->foreignKeys) {
            if (!sameName(fk.refTable, t.name) || !fk.enabled) continue;
            std::vector<int> pcols = indexColumns(t, fk.refColumns);
            std::vector<int> ccols = indexColumns(*other, fk.columns);
            std::unordered_set<std::string> gone;
            for (std::size_t i : idx) gone.insert(rowKey(t.rows[i], pcols));
            std::vector<std::size_t> childIdx;
            for (std::size_t i = 0; i < other->rows.size(); ++i)
                if (gone.count(rowKey(other->rows[i], ccols))) childIdx.push_back(i);
            if (childIdx.empty()) continue;
            if (other.get() == &t) {
                bool outside = false;
                for (std::size_t c : childIdx)
                    outside = outside || !std::binary_search(idx.begin(), idx.end(), c);
                if (!outside) continue;
            }
            if (!fk.deleteCascade)
                throw terminated(
                    547,
                    "The DELETE statement conflicted with the REFERENCE constraint \"" + fk.name +
                        "\". The conflict occurred in database \"" + db.name + "\", table \"dbo." +
                        other->name + "\", column '" + fk.columns.front() + "'.",
                    "23000");
            if (other.get() != &t) deleteRows(db, *other, childIdx);
        }
    std::vector<Row> kept;
    kept.reserve(t.rows.size() - idx.size());
    std::size_t j = 0;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        if (j < idx.size() && idx[j] == i) {
            ++j;
            continue;
        }
        kept.push_back(std::move(t.rows[i]));
    }
    t.rows = std::move(kept);
    t.invalidateKeys();
}

void Executor::remove(const Stmt& s) {
    DmlTarget target = dmlTarget(s, "DELETE", "from");
    std::vector<Source>& sources = target.sources;
    TableInfo* tp = target.table;
    DatabaseInfo* dbp = target.db;
    const int ts = target.source;
    const std::vector<TableRef>& joinRefs = s.from.empty() ? target.refs : s.from;
    std::vector<std::size_t> idx;
    std::unordered_set<std::size_t> seen;
    const Row* base = tp->rows.data();
    std::int64_t limit = -1;
    if (s.top) limit = convert(eval(*s.top, Frame{}), defaultSpec(BaseType::BigInt, true)).i;
    enumerate(sources, joinRefs, s.where.get(), nullptr, [&](const Frame& f) {
        const Row* cur = f.current[ts];
        if (!cur) return;
        std::size_t i = static_cast<std::size_t>(cur - base);
        if (limit >= 0 && static_cast<std::int64_t>(idx.size()) >= limit) return;
        if (seen.insert(i).second) idx.push_back(i);
    });
    long long n = static_cast<long long>(idx.size());
    deleteRows(*dbp, *tp, std::move(idx));
    addAffected(n);
}

// ---- DDL ---------------------------------------------------------------------

ColumnInfo Executor::makeColumn(DatabaseInfo& db, TableInfo& t, const ColumnDef& d) {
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

void Executor::createTable(const Stmt& s) {
    DatabaseInfo& db = databaseOf(s.target);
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
            for (const auto& c : constraints) addConstraint(db, *raw, c, true, true);
        } catch (...) {
            db.removeTable(name);
            throw;
        }
    } catch (...) {
        db.nextObjectId = savedObjectId;
        throw;
    }
}

void Executor::addConstraint(DatabaseInfo& db, TableInfo& t, const ConstraintDef& c, bool check,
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
            DatabaseInfo& refDb = databaseOf(r);
            if (&refDb != &db)
                throw couldNotCreate(SqlError(
                    1763, "Cross-database foreign key references are not supported. Foreign key '" +
                              nameText(r) + "'."));
            parent = tryTable(r);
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
                checkForeignKeysOut(db, t, t.rows, "ALTER TABLE");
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
    std::vector<int> cols = indexColumns(t, ix.columns);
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

TableInfo& Executor::alteredTable(const Name& n) {
    TableInfo* t = tryTable(n);
    if (!t)
        throw SqlError(4902, "Cannot find the object \"" + nameText(n) +
                                 "\" because it does not exist or you do not have permissions.");
    return *t;
}

void Executor::addConstraints(const Stmt& s) {
    TableInfo& t = alteredTable(s.target);
    DatabaseInfo& db = databaseOf(s.target);
    // The statement is atomic: a failing constraint takes back the ones before it.
    const auto indexes = static_cast<std::ptrdiff_t>(t.indexes.size());
    const auto foreignKeys = static_cast<std::ptrdiff_t>(t.foreignKeys.size());
    std::vector<bool> hadDefault;
    hadDefault.reserve(t.columns.size());
    for (const auto& c : t.columns) hadDefault.push_back(static_cast<bool>(c.defaultExpr));
    try {
        for (const auto& c : s.constraints) addConstraint(db, t, c, !s.withNoCheck, false);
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

void Executor::alterAddColumns(const Stmt& s) {
    TableInfo& t = alteredTable(s.target);
    DatabaseInfo& db = databaseOf(s.target);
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
                fill = convert(defaultValue(c), c.type);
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
                addConstraint(db, t, inlineConstraint(d, ConstraintType::PrimaryKey), true, false);
            if (d.unique)
                addConstraint(db, t, inlineConstraint(d, ConstraintType::Unique), true, false);
            if (!d.references.empty())
                addConstraint(db, t, inlineConstraint(d, ConstraintType::ForeignKey), true, false);
        }
        for (const auto& c : s.constraints) addConstraint(db, t, c, true, false);
    } catch (...) {
        for (auto& r : t.rows) r.resize(before);
        t.columns.resize(before);
        t.nextColumnId = savedNextColumn;
        t.invalidateKeys();
        throw;
    }
}

void Executor::alterColumn(const Stmt& s) {
    TableInfo& t = alteredTable(s.target);
    DatabaseInfo& db = databaseOf(s.target);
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

void Executor::dropColumns(const Stmt& s) {
    TableInfo& t = alteredTable(s.target);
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
        t.columns.erase(t.columns.begin() + k);
        for (auto& r : t.rows) r.erase(r.begin() + k);
    }
    t.invalidateKeys();
}

void Executor::dropConstraints(const Stmt& s) {
    TableInfo& t = alteredTable(s.target);
    DatabaseInfo& db = databaseOf(s.target);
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

void Executor::createIndex(const Stmt& s) {
    TableInfo* tp = tryTable(s.target);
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
        std::vector<int> cols = indexColumns(t, ix.columns);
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

void Executor::dropIndex(const Stmt& s) {
    TableInfo* tp = tryTable(s.target);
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

void Executor::dropTables(const Stmt& s) {
    for (const auto& n : s.targets) {
        DatabaseInfo& db = databaseOf(n);
        TableInfo* t = tryTable(n);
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
        if (sameName(session_.identityInsertTable, t->name) &&
            sameName(session_.identityInsertDb, db.name))
            session_.identityInsertTable.clear();
        db.removeTable(t->name);
    }
}

void Executor::createRoutine(const Stmt& s) {
    DatabaseInfo& db = databaseOf(s.target);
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
        std::string upper = foldCase(s.name);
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
    if (s.flag) {  // ALTER
        RoutineInfo* r = db.findRoutine(name);
        if (!r) throw invalidObject(nameText(s.target));
        std::string text = s.name;
        std::size_t at = foldCase(text).find("ALTER");
        if (at != std::string::npos) text.replace(at, 5, "CREATE");
        r->text = text;
        r->xtype = xtype;
        return;
    }
    if (!db.objectKind(name).empty())
        throw SqlError(2714, "There is already an object named '" + name + "' in the database.");
    RoutineInfo r;
    r.name = name;
    r.type = s.routineType;
    r.xtype = xtype;
    r.text = s.name;
    r.objectId = db.newObjectId();
    db.routines.push_back(std::move(r));
}

void Executor::dropRoutines(const Stmt& s) {
    for (const auto& n : s.targets) {
        DatabaseInfo& db = databaseOf(n);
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

void Executor::setIdentityInsert(const Stmt& s) {
    DatabaseInfo& db = databaseOf(s.target);
    TableInfo* t = tryTable(s.target);
    if (!t)
        throw SqlError(1088, "Cannot find the object \"" + nameText(s.target) +
                                 "\" because it does not exist or you do not have permissions.");
    if (t->identityColumn() < 0)
        throw SqlError(8106,
                       "Table '" + t->name +
                           "' does not have the identity property. Cannot perform SET operation.");
    if (!s.flag) {
        if (sameName(session_.identityInsertTable, t->name) &&
            sameName(session_.identityInsertDb, db.name))
            session_.identityInsertTable.clear();
        return;
    }
    if (!session_.identityInsertTable.empty() &&
        !(sameName(session_.identityInsertTable, t->name) &&
          sameName(session_.identityInsertDb, db.name)))
        throw SqlError(8107, "IDENTITY_INSERT is already ON for table '" +
                                 session_.identityInsertDb + ".dbo." +
                                 session_.identityInsertTable +
                                 "'. Cannot perform SET operation for table '" + t->name + "'.");
    session_.identityInsertDb = db.name;
    session_.identityInsertTable = t->name;
}

void Executor::reseed(const Stmt& s) {
    TableInfo* t = tryTable(s.target);
    if (!t)
        throw SqlError(2501, "Cannot find a table or object with the name \"" + nameText(s.target) +
                                 "\". Check the system catalog.");
    int ic = t->identityColumn();
    if (ic < 0) throw SqlError(7997, "'" + t->name + "' does not contain an identity column.");
    if (!s.value) return;
    std::int64_t v = convert(eval(*s.value, Frame{}), defaultSpec(BaseType::BigInt, true)).i;
    // A table that never held a row starts at the new seed itself; otherwise the next
    // value is one step past it.
    if (t->identLast)
        t->identLast = v;
    else
        t->identLast = v - t->columns[ic].step;
}

}  // namespace norvan::sim
