// Transactions: BEGIN, COMMIT and ROLLBACK on a session; each database a transaction changes is
// copied before its first change, put back on ROLLBACK (or when the session ends) and dropped on
// the outermost COMMIT. Outside a transaction nothing is copied. Other sessions are refused a
// database such a transaction has changed, where the server would make them wait.

#include <algorithm>

#include "sim/Builtins.h"
#include "sim/Transactions.h"

namespace norvan::sim {

namespace {

// The fields of DatabaseInfo, so that one added there without being copied below fails the build
// rather than being lost on ROLLBACK.
struct DatabaseFields {
    std::string name;
    int id;
    std::vector<std::unique_ptr<TableInfo>> tables;
    std::vector<RoutineInfo> routines;
    int nextObjectId;
    std::unordered_map<std::string, TableInfo*> byName;
};
static_assert(sizeof(DatabaseInfo) == sizeof(DatabaseFields),
              "copyOf must copy every field of DatabaseInfo");

std::shared_ptr<DatabaseInfo> copyOf(const DatabaseInfo& db) {
    auto out = std::make_shared<DatabaseInfo>();
    out->name = db.name;
    out->id = db.id;
    out->routines = db.routines;
    out->nextObjectId = db.nextObjectId;
    for (const auto& t : db.tables) out->addTable(std::make_unique<TableInfo>(*t));
    return out;
}

/// Whether identity value `a` comes after `b` in the order `t` hands them out.
bool handedOutLater(const TableInfo& t, std::int64_t a, std::int64_t b) {
    const int c = t.identityColumn();
    return c >= 0 && t.columns[c].step < 0 ? a < b : a > b;
}

/// Puts `live` back as it was, except that identity values handed out since stay used: the
/// server never gives an identity value out twice, rolled back or not.
void restore(DatabaseInfo& live, const std::shared_ptr<DatabaseInfo>& before) {
    for (auto& t : before->tables) {
        const TableInfo* now = live.findTable(t->name);
        if (!now || now->objectId != t->objectId || !now->identLast) continue;
        if (!t->identLast || handedOutLater(*now, *now->identLast, *t->identLast))
            t->identLast = now->identLast;
    }
    live = std::move(*before);
}

}  // namespace

void Engine::beginTransaction(Session& session, const std::string& name) {
    Transaction& t = session.transaction;
    if (t.count == 0) t.name = name;
    ++t.count;
}

void Engine::commitTransaction(Session& session) {
    Transaction& t = session.transaction;
    if (t.count == 0)
        throw SqlError(3902,
                       "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.",
                       false, "25000");
    // An inner COMMIT only counts down; the outermost one makes the changes stay.
    if (--t.count > 0) return;
    for (const auto& b : t.changed) heldBy_.erase(b.database);
    t = Transaction{};
}

void Engine::rollbackTransaction(Session& session) {
    Transaction& t = session.transaction;
    if (t.count > 0) ++session.rollbacks;
    for (auto& b : t.changed) {
        heldBy_.erase(b.database);
        restore(*b.database, b.copy);
    }
    t = Transaction{};
}

void Engine::beforeChange(Session& session, DatabaseInfo& db) {
    if (!heldBy_.empty()) refuseIfHeld(session, db);
    if (session.transaction.count == 0 || heldBy_.count(&db)) return;
    session.transaction.changed.push_back({&db, copyOf(db)});
    heldBy_[&db] = session.id;
}

void Engine::refuseIfHeld(const Session& session, const DatabaseInfo& db) const {
    if (session.id == 0) return;
    auto it = heldBy_.find(&db);
    if (it == heldBy_.end() || it->second == session.id) return;
    throw SqlError(50000,
                   "Simulated server: unsupported access to database '" + db.name +
                       "': another session's open transaction has changed it (the server would "
                       "make this statement wait for that transaction)",
                   true);
}

namespace tx {

namespace {

/// The table an UPDATE or DELETE changes: the FROM clause's table that the target names by its
/// alias or, without one, by its own name (which may be in another database).
const Name& dmlTarget(const DmlStmt& s) {
    if (s.target.size() == 1)
        for (const auto& ref : s.from) {
            if (ref.derived) continue;
            const std::string& known = ref.alias.empty() ? ref.name.back() : ref.alias;
            if (sameName(known, s.target[0])) return ref.name;
        }
    return s.target;
}

/// The names of the objects a statement changes; none for one that changes no database.
std::vector<const Name*> changedObjects(const Stmt& s) {
    std::vector<const Name*> out;
    auto all = [&out](const std::vector<Name>& names) {
        for (const auto& n : names) out.push_back(&n);
    };
    switch (s.kind()) {
        case StmtKind::Insert:
            out.push_back(&s.as<InsertStmt>().target);
            break;
        case StmtKind::Update:
            out.push_back(&dmlTarget(s.as<UpdateStmt>()));
            break;
        case StmtKind::Delete:
            out.push_back(&dmlTarget(s.as<DeleteStmt>()));
            break;
        case StmtKind::CreateTable:
            out.push_back(&s.as<CreateTableStmt>().target);
            break;
        case StmtKind::DropTable:
            all(s.as<DropTableStmt>().targets);
            break;
        case StmtKind::AlterAddColumns:
            out.push_back(&s.as<AlterAddColumnsStmt>().target);
            break;
        case StmtKind::AlterAddConstraint:
            out.push_back(&s.as<AlterAddConstraintStmt>().target);
            break;
        case StmtKind::AlterColumn:
            out.push_back(&s.as<AlterColumnStmt>().target);
            break;
        case StmtKind::AlterDropColumn:
            out.push_back(&s.as<AlterDropColumnStmt>().target);
            break;
        case StmtKind::AlterDropConstraint:
            out.push_back(&s.as<AlterDropConstraintStmt>().target);
            break;
        case StmtKind::AlterCheckConstraint:
            out.push_back(&s.as<AlterCheckConstraintStmt>().target);
            break;
        case StmtKind::CreateIndex:
            out.push_back(&s.as<CreateIndexStmt>().target);
            break;
        case StmtKind::DropIndex:
            out.push_back(&s.as<DropIndexStmt>().target);
            break;
        case StmtKind::CreateRoutine:
            out.push_back(&s.as<CreateRoutineStmt>().target);
            break;
        case StmtKind::DropRoutine:
            all(s.as<DropRoutineStmt>().targets);
            break;
        case StmtKind::Truncate:
            out.push_back(&s.as<TruncateStmt>().target);
            break;
        case StmtKind::Reseed:
            out.push_back(&s.as<ReseedStmt>().target);
            break;
        default:
            break;
    }
    return out;
}

/// The database a name is in; null when it names none (the statement itself then fails).
DatabaseInfo* databaseOf(Executor& ex, const Name& n) {
    if (n.size() >= 3 && !n[n.size() - 3].empty()) return ex.engine().findDatabase(n[n.size() - 3]);
    return ex.engine().findDatabase(ex.session().database);
}

}  // namespace

void beforeStatement(Executor& ex, const Stmt& s) {
    Engine& engine = ex.engine();
    Session& session = ex.session();
    const bool inTransaction = session.transaction.count > 0;
    if (!inTransaction && !engine.changesHeld()) return;
    switch (s.kind()) {
        case StmtKind::CreateDatabase:
            if (inTransaction)
                throw SqlError(226,
                               "CREATE DATABASE statement not allowed within multi-statement "
                               "transaction.");
            return;
        case StmtKind::DropDatabase:
            if (inTransaction)
                throw SqlError(574,
                               "DROP DATABASE statement cannot be used inside a user transaction.");
            if (DatabaseInfo* db = engine.findDatabase(s.as<DropDatabaseStmt>().name))
                engine.beforeChange(session, *db);
            return;
        default:
            break;
    }
    for (const Name* n : changedObjects(s))
        if (DatabaseInfo* db = databaseOf(ex, *n)) engine.beforeChange(session, *db);
}

void run(Executor& ex, const TransactionStmt& s) {
    Engine& engine = ex.engine();
    Session& session = ex.session();
    switch (s.op) {
        case TransactionStmt::Op::Begin:
            engine.beginTransaction(session, s.name);
            return;
        case TransactionStmt::Op::Commit:
            engine.commitTransaction(session);
            return;
        case TransactionStmt::Op::Rollback:
            if (session.transaction.count == 0)
                throw SqlError(
                    3903,
                    "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.",
                    false, "25000");
            // Only the outermost transaction's name can be rolled back to (savepoints are not
            // modelled); names compare case-sensitively whatever the collation.
            if (!s.name.empty() && s.name != session.transaction.name)
                throw SqlError(6401, "Cannot roll back " + s.name +
                                         ". No transaction or savepoint of that name was found.");
            engine.rollbackTransaction(session);
            return;
    }
}

bool rollsBack(const SqlError& e) {
    // Conversion failures: from a text to a number or date (245, 8114, 241), out of range (242,
    // 248, 295, 296), to uniqueidentifier (8169).
    static const long kConversion[] = {241, 242, 245, 248, 295, 296, 8114, 8169};
    const long n = e.diagnostics.front().nativeError;
    return e.abortsBatch &&
           std::find(std::begin(kConversion), std::end(kConversion), n) != std::end(kConversion);
}

}  // namespace tx

namespace {

Value fnTranCount(const Call& c) {
    return Value::integer(c.ex.session().transaction.count);
}

// 1 for a transaction that can commit, -1 for one an error has ended, 0 outside one.
Value fnXactState(const Call& c) {
    const Transaction& t = c.ex.session().transaction;
    return Value::integer(t.count == 0 ? 0 : t.doomed ? -1 : 1);
}

const Builtin kTransactionBuiltins[] = {
    {"@@TRANCOUNT", 0, 0, fnTranCount},
    {"XACT_STATE", 0, 0, fnXactState},
};

}  // namespace

std::span<const Builtin> transactionBuiltins() {
    return kTransactionBuiltins;
}

}  // namespace norvan::sim
