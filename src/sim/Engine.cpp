// Runs batches: binds and executes them statement by statement, dispatching each statement to
// its family (DML, DDL) and running control flow and variables; user functions run in Routines.cpp.

#include <algorithm>
#include <functional>

#include "sim/Binder.h"
#include "sim/Ddl.h"
#include "sim/Dml.h"
#include "sim/Executor.h"
#include "sim/Transactions.h"

namespace norvan::sim {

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

namespace {

/// The first of `permissions` that an object of `kind` does not take: a table-valued function
/// is read (SELECT), not executed; a scalar function or procedure is executed, not read.
std::optional<std::string> incompatiblePermission(const std::vector<std::string>& permissions,
                                                  const std::string& kind) {
    const bool readable = kind == "U" || kind == "V" || kind == "IF" || kind == "TF";
    const bool executable = kind == "FN" || kind == "P";
    for (const auto& p : permissions) {
        if (p == "EXECUTE" && readable) return p;
        if (p == "SELECT" && executable) return p;
    }
    return std::nullopt;
}

/// Under SET ANSI_PADDING OFF a new char, varchar, binary or varbinary column keeps values
/// without their trailing blanks or zeros, for good. That storage is not modelled, so such a
/// column is refused; every other statement runs as under ON, which is why the setting is taken.
void refuseUnpadded(const Session& session, const Stmt& s, const std::vector<ColumnDef>& defs) {
    if (!session.ansiPaddingOff) return;
    for (const auto& d : defs) {
        const BaseType b = d.type.base;
        const bool governed = b == BaseType::Char || b == BaseType::VarChar ||
                              b == BaseType::Binary || b == BaseType::VarBinary;
        if (governed && d.type.length != -1) {
            std::string text = s.text.substr(0, 120);
            std::replace_if(
                text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            throw SqlError(50000,
                           "Simulated server: unsupported statement: " + text + " (column '" +
                               d.name +
                               "' under SET ANSI_PADDING OFF: trailing blanks are not modelled)",
                           true);
        }
    }
}

/// ALTER DATABASE and EXEC name a database that must exist, as on the server.
void requireDatabase(Engine& engine, const std::string& name, bool alter) {
    if (name.empty() || engine.findDatabase(name)) return;
    if (alter)
        throw SqlError(5011, "User does not have permission to alter database '" + name +
                                 "', the database does not exist, or the database is not in a "
                                 "state that allows access checks.");
    throw SqlError(911, "Database '" + name +
                            "' does not exist. Make sure that the name is entered correctly.");
}

}  // namespace

Engine::Engine() {
    auto master = std::make_unique<DatabaseInfo>();
    master->name = "master";
    master->id = nextDatabaseId_++;
    master->nextObjectId = 1000000;
    databases_.push_back(std::move(master));
}

DatabaseInfo& Engine::createDatabase(const std::string& name) {
    auto db = std::make_unique<DatabaseInfo>();
    db->name = name;
    db->id = nextDatabaseId_++;
    db->nextObjectId = 1000000 + db->id * 100000;
    databases_.push_back(std::move(db));
    return *databases_.back();
}

DatabaseInfo* Engine::findDatabase(std::string_view name) {
    for (auto& d : databases_)
        if (compareText(d->name, name) == 0) return d.get();
    return nullptr;
}

BatchOutcome Engine::runBatch(Session& session, const std::string& sql,
                              const std::vector<db::Param>& params) {
    BatchOutcome out;
    // Texts become dates in this session's format, also after a SET DATEFORMAT of the batch:
    // the server applies the setting when the statement runs, not when the batch is compiled.
    const SessionDateOrderScope dateOrder(session.dateFormat);
    std::vector<StmtPtr> stmts;
    DeferredStatements deferred;
    try {
        int paramCount = 0;
        stmts = parseBatch(sql, paramCount);
        deferred = bindBatch(BindScope{*this, session, params.size()}, stmts, paramCount);
    } catch (const SqlError& e) {
        out.errors = e.diagnostics;
        out.tranCount = session.transaction.count;
        return out;
    }
    const int tranCount = session.transaction.count;
    Executor ex(*this, session, params);
    ex.run(stmts, out, std::move(deferred));
    // A call with bound parameters reaches the server as sp_executesql, a procedure: one that
    // leaves @@TRANCOUNT other than it found it draws 266, and the transaction stays as it is.
    if (!params.empty() && session.transaction.count != tranCount)
        out.errors.push_back(
            {"25000", 266,
             "Transaction count after EXECUTE indicates a mismatching number of BEGIN and COMMIT "
             "statements. Previous count = " +
                 std::to_string(tranCount) +
                 ", current count = " + std::to_string(session.transaction.count) + "."});
    return out;
}

void Executor::run(const std::vector<StmtPtr>& stmts, BatchOutcome& out,
                   DeferredStatements deferred) {
    out_ = &out;
    deferred_ = std::move(deferred);
    try {
        runList(stmts);
    } catch (const SqlError& e) {
        if (tx::rollsBack(e)) session_.transaction.doomed = true;
        for (const auto& d : e.diagnostics) out.errors.push_back(d);
    } catch (const Cancelled&) {
        // As on the server, a cancel leaves an open transaction open.
        out.cancelled = true;
    }
    // Rolled back only here, with no statement under way that still points into the databases.
    if (session_.transaction.doomed) {
        engine_.rollbackTransaction(session_);
        out.rolledBack = true;
    }
    out.rowsAffected = rowsAffected_;
    out.tranCount = session_.transaction.count;
}

Completion Executor::runList(const std::vector<StmtPtr>& stmts) {
    for (const auto& s : stmts) {
        try {
            Completion c = step(*s);
            if (c.returned) return c;
        } catch (const SqlError& e) {
            if (e.abortsBatch) throw;
            if (session_.xactAbort) {
                // Under XACT_ABORT ON it ends the batch and the whole transaction instead.
                if (session_.transaction.count > 0) session_.transaction.doomed = true;
                SqlError end = e;
                end.abortsBatch = true;
                throw end;
            }
            // A statement-level error ends only that statement; the batch goes on.
            for (const auto& d : e.diagnostics) out_->errors.push_back(d);
        }
    }
    return {};
}

Completion Executor::step(const Stmt& s) {
    const StmtKind kind = s.kind();
    // Blocks and control flow give the client nothing of their own: their statements do. So does
    // sp_executesql, whose statements come back from its own batch. A routine's body is its
    // caller's statement.
    if (depth_ > 0 || !out_ || kind == StmtKind::Block || kind == StmtKind::If ||
        kind == StmtKind::While || kind == StmtKind::ExecSql)
        return exec(s);
    if (session_.cancelled && session_.cancelled()) throw Cancelled{};
    StatementOutcome record;
    record.firstResult = out_->results.size();
    const int rollbacksBefore = session_.rollbacks;
    printed_.clear();
    const auto finish = [&] {
        record.resultCount = out_->results.size() - record.firstResult;
        record.messages = std::move(printed_);
        record.database = session_.database;
        record.line = s.line;
        record.tranCount = session_.transaction.count;
        record.rolledBack = session_.rollbacks != rollbacksBefore;
        printed_.clear();
        out_->statements.push_back(std::move(record));
    };
    try {
        Completion c = exec(s);
        const bool counts = kind == StmtKind::Select || kind == StmtKind::Insert ||
                            kind == StmtKind::Update || kind == StmtKind::Delete;
        if (counts) record.rowCount = lastStatementRows_;
        finish();
        return c;
    } catch (const SqlError& e) {
        record.errors = e.diagnostics;
        finish();
        throw;
    }
}

Completion Executor::exec(const Stmt& s) {
    if (!deferred_.empty() && deferred_.count(&s)) bindDeferred(engine_, session_, s);
    tx::beforeStatement(*this, s);
    switch (s.kind()) {
        case StmtKind::Select: {
            const auto& n = s.as<SelectStmt>();
            ResultSet rs = runSelect(*n.select, nullptr);
            if (rs.names.size() == 1 && rs.names[0] == "\x01assign") return {};
            addAffected(0);
            rowsAffected_ = static_cast<long long>(rs.rows.size());
            lastStatementRows_ = rowsAffected_;
            out_->results.push_back(std::move(rs));
            return {};
        }
        case StmtKind::Insert:
            dml::insert(*this, s.as<InsertStmt>());
            return {};
        case StmtKind::Update:
            dml::update(*this, s.as<UpdateStmt>());
            return {};
        case StmtKind::Delete:
            dml::remove(*this, s.as<DeleteStmt>());
            return {};
        case StmtKind::CreateDatabase: {
            const auto& n = s.as<CreateDatabaseStmt>();
            if (engine_.findDatabase(n.name))
                throw SqlError(1801, "Database '" + n.name +
                                         "' already exists. Choose a different database name.");
            engine_.createDatabase(n.name);
            return {};
        }
        case StmtKind::DropDatabase: {
            const auto& n = s.as<DropDatabaseStmt>();
            auto& dbs = engine_.databases();
            auto it = std::find_if(dbs.begin(), dbs.end(),
                                   [&](const auto& d) { return sameName(d->name, n.name); });
            if (it == dbs.end()) {
                if (n.ifExists) return {};
                throw SqlError(3701,
                               "Cannot drop the database '" + n.name +
                                   "', because it does not exist or you do not have permission.");
            }
            if ((*it)->name == "master")
                throw SqlError(
                    3708, "Cannot drop the database 'master' because it is a system database.");
            if (sameName((*it)->name, session_.database))
                throw SqlError(3702, "Cannot drop database \"" + (*it)->name +
                                         "\" because it is currently in use.");
            dbs.erase(it);
            return {};
        }
        case StmtKind::Use: {
            const auto& n = s.as<UseStmt>();
            DatabaseInfo* db = engine_.findDatabase(n.name);
            if (!db)
                throw SqlError(
                    911,
                    "Database '" + n.name +
                        "' does not exist. Make sure that the name is entered correctly.",
                    true);
            session_.database = db->name;
            lastStatementRows_ = 0;
            return {};
        }
        case StmtKind::CreateTable:
            refuseUnpadded(session_, s, s.as<CreateTableStmt>().columnDefs);
            ddl::createTable(*this, s.as<CreateTableStmt>());
            return {};
        case StmtKind::DropTable:
            ddl::dropTables(*this, s.as<DropTableStmt>());
            return {};
        case StmtKind::AlterAddColumns:
            refuseUnpadded(session_, s, s.as<AlterAddColumnsStmt>().columnDefs);
            ddl::alterAddColumns(*this, s.as<AlterAddColumnsStmt>());
            return {};
        case StmtKind::AlterAddConstraint:
            ddl::addConstraints(*this, s.as<AlterAddConstraintStmt>());
            return {};
        case StmtKind::AlterColumn:
            refuseUnpadded(session_, s, s.as<AlterColumnStmt>().columnDefs);
            ddl::alterColumn(*this, s.as<AlterColumnStmt>());
            return {};
        case StmtKind::AlterDropColumn:
            ddl::dropColumns(*this, s.as<AlterDropColumnStmt>());
            return {};
        case StmtKind::AlterDropConstraint:
            ddl::dropConstraints(*this, s.as<AlterDropConstraintStmt>());
            return {};
        case StmtKind::AlterCheckConstraint: {
            const auto& st = s.as<AlterCheckConstraintStmt>();
            TableInfo& t = ddl::alteredTable(*this, st.target);
            for (const auto& n : st.names) {
                if (foldCase(n) == "ALL") {
                    for (auto& fk : t.foreignKeys) fk.enabled = st.check;
                    continue;
                }
                auto it = std::find_if(t.foreignKeys.begin(), t.foreignKeys.end(),
                                       [&](const auto& fk) { return sameName(fk.name, n); });
                if (it == t.foreignKeys.end())
                    throw SqlError(4917, "Constraint '" + n + "' does not exist.");
                it->enabled = st.check;
            }
            return {};
        }
        case StmtKind::CreateIndex:
            ddl::createIndex(*this, s.as<CreateIndexStmt>());
            return {};
        case StmtKind::DropIndex:
            ddl::dropIndex(*this, s.as<DropIndexStmt>());
            return {};
        case StmtKind::CreateRoutine:
            ddl::createRoutine(*this, s.as<CreateRoutineStmt>());
            return {};
        case StmtKind::DropRoutine:
            ddl::dropRoutines(*this, s.as<DropRoutineStmt>());
            return {};
        case StmtKind::Grant: {
            const auto& n = s.as<GrantStmt>();
            // Permissions are not modelled, but the object they are on must exist and take them.
            if (n.target.empty()) return {};
            const std::string kind = databaseOf(n.target).objectKind(n.target.back());
            if (kind.empty())
                throw SqlError(15151, "Cannot find the object '" + n.target.back() +
                                          "', because it does not exist or you do not have "
                                          "permission.");
            if (n.verb != "DENY")
                if (auto wrong = incompatiblePermission(n.permissions, kind))
                    throw SqlError(4606, "Granted or revoked privilege " + *wrong +
                                             " is not compatible with object.");
            return {};
        }
        case StmtKind::SetOption: {
            const auto& n = s.as<SetOptionStmt>();
            if (n.name == "DATEFIRST") session_.dateFirst = std::stoi(n.names.back());
            if (n.name == "DATEFORMAT")
                session_.dateFormat =
                    n.names.back() == "MDY" ? DateOrder::MonthFirst : DateOrder::DayFirst;
            if (n.name.empty() &&
                std::find(n.names.begin(), n.names.end(), "XACT_ABORT") != n.names.end())
                session_.xactAbort = n.on;
            if (n.name.empty() &&
                std::find(n.names.begin(), n.names.end(), "ANSI_PADDING") != n.names.end())
                session_.ansiPaddingOff = !n.on;
            lastStatementRows_ = 0;
            return {};
        }
        case StmtKind::SetIdentityInsert:
            ddl::setIdentityInsert(*this, s.as<SetIdentityInsertStmt>());
            return {};
        case StmtKind::Declare: {
            const auto& n = s.as<DeclareStmt>();
            if (variables_.count(n.name))
                throw SqlError(134,
                               "The variable name '" + n.name +
                                   "' has already been declared. Variable names must be unique "
                                   "within a query batch or stored procedure.",
                               true);
            Variable v;
            v.type = n.varType;
            if (n.value) v.value = castValue(eval(*n.value, Frame{}), n.varType, nullptr);
            variables_[n.name] = v;
            return {};
        }
        case StmtKind::SetVariable: {
            const auto& n = s.as<SetVariableStmt>();
            auto it = variables_.find(n.name);
            if (it == variables_.end())
                throw SqlError(137, "Must declare the scalar variable \"" + n.name + "\".", true);
            it->second.value = castValue(eval(*n.value, Frame{}), it->second.type, nullptr);
            lastStatementRows_ = 1;  // a simple assignment counts one row
            return {};
        }
        case StmtKind::If: {
            const auto& n = s.as<IfStmt>();
            if (test(*n.condition, Frame{}) == Tri::True) return step(*n.body[0]);
            if (n.body.size() > 1) return step(*n.body[1]);
            return {};
        }
        case StmtKind::While: {
            const auto& n = s.as<WhileStmt>();
            for (int guard = 0; test(*n.condition, Frame{}) == Tri::True; ++guard) {
                if (guard > 1000000)
                    throw SqlError(50000, "Simulated server: WHILE loop did not end", true);
                Completion c = step(*n.body[0]);
                if (c.returned) return c;
            }
            return {};
        }
        case StmtKind::Block: {
            const auto& n = s.as<BlockStmt>();
            return runList(n.body);
        }
        case StmtKind::Print: {
            const auto& n = s.as<PrintStmt>();
            const Value text = eval(*n.value, Frame{});
            if (depth_ == 0) printed_.push_back(text.isNull() ? std::string() : toText(text));
            lastStatementRows_ = 0;
            return {};
        }
        case StmtKind::Return: {
            const auto& n = s.as<ReturnStmt>();
            if (depth_ == 0)
                throw SqlError(50000,
                               "Simulated server: unsupported statement: RETURN outside a function",
                               true);
            return Completion{true, n.value ? eval(*n.value, Frame{}) : Value()};
        }
        case StmtKind::Truncate: {
            const auto& n = s.as<TruncateStmt>();
            DatabaseInfo& db = databaseOf(n.target);
            TableInfo& t = table(n.target);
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
            return {};
        }
        case StmtKind::Reseed:
            ddl::reseed(*this, s.as<ReseedStmt>());
            return {};
        case StmtKind::Transaction: {
            const auto& n = s.as<TransactionStmt>();
            if (depth_ > 0) {
                static const char* const kOperator[] = {"BEGIN TRANSACTION", "COMMIT TRANSACTION",
                                                        "ROLLBACK TRANSACTION"};
                throw SqlError(443,
                               std::string("Invalid use of a side-effecting operator '") +
                                   kOperator[static_cast<int>(n.op)] + "' within a function.",
                               true);
            }
            tx::run(*this, n);
            lastStatementRows_ = 0;
            return {};
        }
        case StmtKind::Taken: {
            const auto& n = s.as<TakenStmt>();
            requireDatabase(engine_, n.database, n.alterDatabase);
            if (!n.table.empty()) ddl::alteredTable(*this, n.table);
            lastStatementRows_ = 0;
            return {};
        }
        case StmtKind::ExecSql: {
            // sp_executesql runs its statement as a batch of its own: compiled on its own, with
            // its own variables, and a USE inside it lasts only as long as it.
            const auto& n = s.as<ExecSqlStmt>();
            requireDatabase(engine_, n.database, false);
            const std::string outer = session_.database;
            if (!n.database.empty()) session_.database = engine_.findDatabase(n.database)->name;
            BatchOutcome inner = engine_.runBatch(session_, n.sql, {});
            session_.database = outer;
            for (auto& st : inner.statements) {
                st.firstResult += out_->results.size();
                out_->statements.push_back(std::move(st));
            }
            if (inner.statements.empty() && !inner.errors.empty()) {
                StatementOutcome failed;  // its text did not compile
                failed.firstResult = out_->results.size();
                failed.errors = inner.errors;
                out_->statements.push_back(std::move(failed));
            }
            for (auto& r : inner.results) out_->results.push_back(std::move(r));
            for (auto& e : inner.errors) out_->errors.push_back(std::move(e));
            lastStatementRows_ = 0;
            return {};
        }
    }
    return {};
}

}  // namespace norvan::sim
