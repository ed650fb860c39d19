// Statement execution: data statements and batch control.

#include <algorithm>
#include <functional>

#include "sim/Executor.h"

namespace norvan::sim {

namespace {

struct ReturnSignal {
    Value value;
};

}  // namespace

std::string keyText(const Row& row, const std::vector<int>& cols) {
    std::string out;
    for (std::size_t k = 0; k < cols.size(); ++k) {
        if (k) out += ", ";
        const Value& v = row[cols[k]];
        out += v.isNull() ? "<NULL>" : std::string(rtrimBlanks(toText(v)));
    }
    return "(" + out + ")";
}

bool sameName(const std::string& a, const std::string& b) {
    return compareText(a, b) == 0;
}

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

}  // namespace norvan::sim
