#pragma once
// Internal: executes statements of one batch on one session.

#include <unordered_map>

#include "sim/Binder.h"
#include "sim/Engine.h"

namespace norvan::sim {

/// A row source of a FROM clause: a table, a catalogue view or a derived table.
struct Source {
    std::string alias;  // alias, else the table's name
    std::vector<std::string> names;
    std::vector<db::ColumnType> types;
    std::vector<TypeSpec> declaredTypes;  // declared types, for a table only
    const std::vector<Row>* rows = nullptr;
    std::shared_ptr<std::vector<Row>> owned;
    TableInfo* table = nullptr;
    DatabaseInfo* db = nullptr;
    bool open = false;  // binding only: its columns are known only once it runs
    /// For a table, which columns it has now: a column found in a stored routine's tree is looked
    /// up again when the table changed since.
    std::size_t layout = 0;
};

using Combo = std::vector<const Row*>;

struct Frame {
    const std::vector<Source>* sources = nullptr;
    Combo current;
    const Frame* outer = nullptr;
    const std::vector<Combo>* group = nullptr;
};

/// Where a column reference is found: how many frames out, which source, which column.
struct ColumnPlace {
    int depth = -1, source = -1, column = -1;
};

/// Finds a column as the server binds it: in the innermost frame whose sources have it (209 when
/// two sources there have it), else 4104 for a qualifier no source answers to, else 207. An open
/// source takes any name: the place is then left unset.
ColumnPlace findColumn(const Frame& f, const Name& name);

enum class Tri : std::uint8_t { False, True, Unknown };

/// How a statement ended: run through, or a RETURN with its value (the routine's result).
struct Completion {
    bool returned = false;
    Value value;
};

struct Variable {
    TypeSpec type;
    Value value;
};

/// Thrown between statements when the client has cancelled the batch (Session::cancelled).
struct Cancelled {};

class Executor {
  public:
    Executor(Engine& engine, Session& session, const std::vector<db::Param>& params)
        : engine_(engine), session_(session), params_(params) {}

    /// Runs a bound batch; the `deferred` statements are bound as each is about to run.
    void run(const std::vector<StmtPtr>& stmts, BatchOutcome& out,
             DeferredStatements deferred = {});

    // ---- expressions (Eval.cpp) ----
    Value eval(const Expr& e, const Frame& f);
    Tri test(const Expr& e, const Frame& f);
    /// A SELECT with the UNION arms chained to it.
    ResultSet runSelect(const Select& s, const Frame* outer);
    /// One arm of a SELECT, without the arms chained to it.
    ResultSet selectArm(const Select& s, const Frame* outer);
    std::vector<Source> buildSources(const std::vector<TableRef>& refs, const Frame* outer);
    Source openSource(const TableRef& ref, const Frame* outer);
    /// Enumerates every row combination of the sources passing joins and `where`.
    void enumerate(std::vector<Source>& sources, const std::vector<TableRef>& refs,
                   const Expr* where, const Frame* outer,
                   const std::function<void(const Frame&)>& emit);
    static bool hasAggregate(const Expr& e);
    /// The declared type of an expression where the catalogue knows it (a column, a variable,
    /// MAX/MIN of one, a CAST).
    std::optional<TypeSpec> declaredType(const Expr& e, const Frame& f);
    /// CAST and CONVERT (with a style when `style` is given).
    Value castValue(const Value& v, const TypeSpec& t, const Value* style);

    // ---- names ----
    DatabaseInfo& currentDb();
    DatabaseInfo& databaseOf(const Name& n);
    TableInfo& table(const Name& n);
    TableInfo* tryTable(const Name& n);
    std::optional<Source> catalogView(DatabaseInfo& db, const std::string& schema,
                                      const std::string& name);
    std::string objectNameById(DatabaseInfo& db, long long id);
    std::optional<long long> objectIdByName(const std::string& name);

    Engine& engine() { return engine_; }
    Session& session() { return session_; }
    /// Counts a data statement's rows into the batch's total and @@ROWCOUNT.
    void addAffected(long long n) {
        rowsAffected_ = (rowsAffected_ < 0 ? 0 : rowsAffected_) + n;
        lastStatementRows_ = n;
    }

    // ---- row checks and defaults shared by DML and DDL (RowChecks.cpp) ----
    /// The positions of named columns in a table.
    std::vector<int> indexColumns(const TableInfo& t, const std::vector<std::string>& names) const;
    /// Fails with 547 when a row's foreign key finds no parent row.
    void checkForeignKeysOut(DatabaseInfo& db, TableInfo& t, const std::vector<Row>& rows,
                             const char* verb);
    /// A column's default, NULL when it has none.
    Value defaultValue(const ColumnInfo& c);
    /// @@ROWCOUNT: rows of the latest statement that counts.
    long long lastStatementRows() const { return lastStatementRows_; }
    /// Sets @@ROWCOUNT for a statement that changes no table (SELECT @v = ...).
    void setStatementRows(long long n) { lastStatementRows_ = n; }

  private:
    Engine& engine_;
    Session& session_;
    const std::vector<db::Param>& params_;
    std::unordered_map<std::string, Variable> variables_;
    long long rowsAffected_ = -1;
    long long lastStatementRows_ = 0;  // @@ROWCOUNT: rows of the latest statement that counts
    int depth_ = 0;                    // nesting of user function calls
    bool listingViewColumns_ = false;  // a view reading the column view must not list itself
    BatchOutcome* out_ = nullptr;
    DeferredStatements deferred_;  // bound as each runs: they named tables missing at bind time

    std::vector<std::string> printed_;  // PRINT texts of the statement under way

    Completion runList(const std::vector<StmtPtr>& stmts);
    /// Runs one statement of the batch (not of a routine) and records what it gave the client.
    Completion step(const Stmt& s);
    Completion exec(const Stmt& s);

    Value function(const Expr& e, const Frame& f);

    // ---- user functions and views (Routines.cpp) ----
    Value callUserFunction(const Expr& e, const Frame& f);
    Source callTableFunction(const TableRef& ref, DatabaseInfo& db, const Frame* outer);
    Source readView(const RoutineInfo& r, DatabaseInfo& db, const std::string& alias);
    /// An executor for a routine's body, one level deeper; fails with 217 past 32 levels.
    Executor nested();
    /// Gives the body's parameters the arguments, each converted to its declared type.
    void bindArguments(Executor& inner, const RoutineBody& body, const std::vector<ExprPtr>& args,
                       const Frame& f, const Name& name);

    Value aggregate(const Expr& e, const Frame& f);
    Value caseResult(const Expr& caseExpr, const Expr& branch, const Frame& f);
    Value arith(char op, const Value& a, const Value& b);
    const Value* columnRef(const Expr& e, const Frame& f, db::ColumnType* type = nullptr);
};

/// Error helpers shared by the statement code.
SqlError invalidObject(const std::string& name);
SqlError invalidColumn(const std::string& name);
/// A key as the server shows it in a message: "(1, abc)".
std::string keyText(const Row& row, const std::vector<int>& cols);
/// Names compare as the server's collation compares them.
bool sameName(const std::string& a, const std::string& b);

}  // namespace norvan::sim
