#pragma once
// Parsed form of the T-SQL statements the simulated server runs.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "sim/Value.h"

namespace norvan::sim {

struct Select;

/// A possibly qualified name: parts as written, brackets removed ("Db", "", "T" for Db..T).
using Name = std::vector<std::string>;
std::string nameText(const Name& n);  // joined by "."
/// Splits a name written in a text ("Db.dbo.[T.x]") at the dots outside brackets.
Name splitName(const std::string& text);

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

enum class ExprKind : std::uint8_t {
    Literal,
    Column,
    Param,
    Variable,
    Negate,
    Not,
    Arith,
    And,
    Or,
    Compare,
    IsNull,
    InList,
    InSelect,
    Exists,
    Like,
    Between,
    Function,
    Case,
    Subquery,
    Star,
    Cast
};

struct Expr {
    ExprKind kind = ExprKind::Literal;
    Value literal;                   // Literal
    Name name;                       // Column (parts), Function name (last part upper), Variable
    char op = 0;                     // Arith: + - * / % ; Compare: = < > l(<=) g(>=) n(<>)
    bool negated = false;            // NOT IN / NOT LIKE / IS NOT NULL / NOT BETWEEN / NOT EXISTS
    bool distinct = false;           // COUNT(DISTINCT x)
    int param = -1;                  // Param index
    std::vector<ExprPtr> args;       // operands, function arguments, IN list, CASE parts
    std::unique_ptr<Select> select;  // subquery
    TypeSpec castType;               // Cast
    bool hasElse = false;            // Case: last arg is ELSE
    bool simpleCase = false;         // Case: first arg is the operand
    std::string text;                // source text (defaults, messages)
    // Name resolution cache for Column: scope depth, source, column.
    mutable int rDepth = -1, rSource = -1, rColumn = -1;
    mutable std::size_t rLayout = 0;  // the source's layout it was found in (Source::layout)

    Expr() = default;
    Expr(Expr&&) = default;
    Expr& operator=(Expr&&) = default;
    /// Takes a long chain of operands apart in a loop: the default destructor would recurse once
    /// per term.
    ~Expr();
};

struct SelectItem {
    ExprPtr expr;  // null for a star
    std::string alias;
    std::string starQualifier;  // for t.*
    bool star = false;
    bool assignsVariable = false;  // SELECT @v = expr
    std::string variable;
};

enum class JoinType : std::uint8_t { First, Inner, Left, Cross };

struct TableRef {
    Name name;
    bool call = false;          // name(args): a table-valued function
    std::vector<ExprPtr> args;  // its arguments
    std::string alias;
    std::unique_ptr<Select> derived;
    JoinType join = JoinType::First;
    ExprPtr on;
};

struct OrderItem {
    ExprPtr expr;
    bool desc = false;
};

struct Select {
    bool distinct = false;
    ExprPtr top;
    std::vector<SelectItem> items;
    std::vector<TableRef> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<OrderItem> orderBy;
    std::unique_ptr<Select> unionNext;  // the next arm of a UNION chain
    bool unionAll = false;              // that arm is joined by UNION ALL

    Select() = default;
    Select(Select&&) = default;
    Select& operator=(Select&&) = default;
    /// Releases a UNION chain arm by arm rather than by recursion.
    ~Select();
};

/// A column definition of CREATE TABLE / ALTER TABLE ADD / ALTER COLUMN.
struct ColumnDef {
    std::string name;
    TypeSpec type;
    int nullable = -1;  // -1 unspecified, 0 NOT NULL, 1 NULL
    bool identity = false;
    std::int64_t seed = 1, step = 1;
    std::string defaultName;
    std::shared_ptr<Expr> defaultExpr;
    std::string defaultText;
    bool withValues = false;  // DEFAULT ... WITH VALUES: existing rows get the default too
    bool primaryKey = false, unique = false;
    bool clustered = true;
    std::string constraintName;  // for an inline PRIMARY KEY / UNIQUE / REFERENCES
    Name references;
    std::vector<std::string> refColumns;
    bool deleteCascade = false, updateCascade = false;
};

enum class ConstraintType : std::uint8_t { PrimaryKey, Unique, ForeignKey, Check, Default };

struct ConstraintDef {
    ConstraintType type = ConstraintType::PrimaryKey;
    std::string name;
    std::vector<std::string> columns;
    std::vector<bool> descending;
    bool clustered = true;
    bool clusteredGiven = false;
    Name references;
    std::vector<std::string> refColumns;
    bool deleteCascade = false, updateCascade = false;
    std::shared_ptr<Expr> expr;  // CHECK / DEFAULT
    std::string exprText;
    std::string forColumn;  // DEFAULT ... FOR col
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;

struct Assignment {
    Name column;
    std::string variable;  // SET @v = ... inside UPDATE
    ExprPtr value;
};

// ---- one type per statement kind ----

/// SELECT (also SELECT @v = ...).
struct SelectStmt {
    std::unique_ptr<Select> select;
};

/// INSERT [INTO] target [(columns)] VALUES (...), ... | SELECT ... | DEFAULT VALUES.
struct InsertStmt {
    Name target;
    std::vector<std::string> columns;  // empty: every column in order
    std::vector<std::vector<ExprPtr>> values;
    bool defaultValues = false;
    std::unique_ptr<Select> select;  // INSERT ... SELECT
};

/// What UPDATE and DELETE share: the target, its FROM clause and the rows' condition.
struct DmlStmt {
    ExprPtr top;
    Name target;
    std::vector<TableRef> from;  // empty: the target alone
    ExprPtr where;
};

struct UpdateStmt : DmlStmt {
    std::vector<Assignment> assignments;
};

struct DeleteStmt : DmlStmt {};

struct CreateDatabaseStmt {
    std::string name;
};

struct DropDatabaseStmt {
    std::string name;
    bool ifExists = false;
};

struct UseStmt {
    std::string name;
};

struct CreateTableStmt {
    Name target;
    std::vector<ColumnDef> columnDefs;
    std::vector<ConstraintDef> constraints;
};

struct DropTableStmt {
    std::vector<Name> targets;
    bool ifExists = false;
};

/// ALTER TABLE ... ADD columns (and constraints among them).
struct AlterAddColumnsStmt {
    Name target;
    std::vector<ColumnDef> columnDefs;
    std::vector<ConstraintDef> constraints;
};

/// ALTER TABLE ... [WITH CHECK | WITH NOCHECK] ADD CONSTRAINT ..., ...
struct AlterAddConstraintStmt {
    Name target;
    std::vector<ConstraintDef> constraints;
    bool withNoCheck = false;
};

/// ALTER TABLE ... ALTER COLUMN (one column definition).
struct AlterColumnStmt {
    Name target;
    std::vector<ColumnDef> columnDefs;
};

struct AlterDropColumnStmt {
    Name target;
    std::vector<std::string> names;
};

struct AlterDropConstraintStmt {
    Name target;
    std::vector<std::string> names;
};

/// ALTER TABLE ... CHECK | NOCHECK CONSTRAINT names | ALL.
struct AlterCheckConstraintStmt {
    Name target;
    std::vector<std::string> names;
    bool check = false;  // CHECK rather than NOCHECK
};

struct CreateIndexStmt {
    std::string name;
    Name target;
    std::vector<std::string> columns;
    std::vector<bool> descending;
    bool unique = false, clustered = false;
};

struct DropIndexStmt {
    std::string name;
    Name target;
    bool ifExists = false;
};

struct RoutineBody;

/// CREATE or ALTER of a function, view, procedure or trigger: stored as its text, and for a
/// function or view also as the syntax tree it runs by.
struct CreateRoutineStmt {
    std::string routineType;  // FUNCTION, VIEW, PROCEDURE, TRIGGER
    Name target;
    std::string definition;  // the whole CREATE text, as stored
    bool alter = false;      // ALTER rather than CREATE
    /// The parsed body of a function or view; null for a procedure or trigger, or when the body
    /// uses something the simulated server does not model (then `unsupported` says what).
    std::shared_ptr<const RoutineBody> body;
    std::string unsupported;
};

struct DropRoutineStmt {
    std::string routineType;
    std::vector<Name> targets;
    bool ifExists = false;
};

/// GRANT, REVOKE, DENY: no permission model; the object, if any, must exist.
struct GrantStmt {
    std::string verb;                      // GRANT, REVOKE or DENY
    std::vector<std::string> permissions;  // the words before ON, upper-cased
    Name target;
};

struct SetOptionStmt {
    std::string name;                // DATEFORMAT, DATEFIRST, ... (empty for ON/OFF options)
    std::vector<std::string> names;  // the options set, or the value
    bool on = false;
};

struct SetIdentityInsertStmt {
    Name target;
    bool on = false;
};

struct DeclareStmt {
    std::string name;
    TypeSpec varType;
    ExprPtr value;
};

struct SetVariableStmt {
    std::string name;
    ExprPtr value;
};

/// IF condition then [ELSE else]: body holds then and else.
struct IfStmt {
    ExprPtr condition;
    std::vector<StmtPtr> body;
};

struct BlockStmt {
    std::vector<StmtPtr> body;
};

struct PrintStmt {
    ExprPtr value;
};

struct TruncateStmt {
    Name target;
};

/// DBCC CHECKIDENT (table [, RESEED [, value]]).
struct ReseedStmt {
    Name target;
    ExprPtr value;
};

struct WhileStmt {
    ExprPtr condition;
    std::vector<StmtPtr> body;
};

struct ReturnStmt {
    ExprPtr value;  // null for a bare RETURN
};

/// BEGIN TRAN[SACTION] [name], COMMIT [TRAN[SACTION] [name] | WORK], ROLLBACK (the same forms).
struct TransactionStmt {
    enum class Op : std::uint8_t { Begin, Commit, Rollback };
    Op op = Op::Begin;
    std::string name;  // as written; empty when none is given
};

/// A statement of a database's script that changes nothing the simulated server models (a
/// database option, a user, a role, an extended property, ...): it is taken and has no effect,
/// but the database or table it names must exist, as on the server.
struct TakenStmt {
    std::string database;        // the database it names; empty for the current one
    Name table;                  // the table it names, if any
    bool alterDatabase = false;  // ALTER DATABASE, whose missing database is 5011
};

/// EXEC sp_executesql with one literal statement: the text runs as a batch of its own, in
/// `database` when the procedure is called with a database's name, else in the current one.
struct ExecSqlStmt {
    std::string database;
    std::string sql;
};

/// The statement kinds, in the order of StmtNode's alternatives.
enum class StmtKind : std::uint8_t {
    Select,
    Insert,
    Update,
    Delete,
    CreateDatabase,
    DropDatabase,
    Use,
    CreateTable,
    DropTable,
    AlterAddColumns,
    AlterAddConstraint,
    AlterColumn,
    AlterDropColumn,
    AlterDropConstraint,
    AlterCheckConstraint,
    CreateIndex,
    DropIndex,
    CreateRoutine,
    DropRoutine,
    Grant,
    SetOption,
    SetIdentityInsert,
    Declare,
    SetVariable,
    If,
    Block,
    Print,
    Truncate,
    Reseed,
    While,
    Return,
    Transaction,
    Taken,
    ExecSql
};

using StmtNode = std::variant<
    SelectStmt, InsertStmt, UpdateStmt, DeleteStmt, CreateDatabaseStmt, DropDatabaseStmt, UseStmt,
    CreateTableStmt, DropTableStmt, AlterAddColumnsStmt, AlterAddConstraintStmt, AlterColumnStmt,
    AlterDropColumnStmt, AlterDropConstraintStmt, AlterCheckConstraintStmt, CreateIndexStmt,
    DropIndexStmt, CreateRoutineStmt, DropRoutineStmt, GrantStmt, SetOptionStmt,
    SetIdentityInsertStmt, DeclareStmt, SetVariableStmt, IfStmt, BlockStmt, PrintStmt, TruncateStmt,
    ReseedStmt, WhileStmt, ReturnStmt, TransactionStmt, TakenStmt, ExecSqlStmt>;
static_assert(std::variant_size_v<StmtNode> == static_cast<std::size_t>(StmtKind::ExecSql) + 1);

/// A parsed statement: its source text and its kind's own node.
struct Stmt {
    std::string text;  // the statement's own source text
    int line = 1;      // the line of its batch (or routine body) on which it begins
    StmtNode node;

    StmtKind kind() const { return static_cast<StmtKind>(node.index()); }
    template <class T>
    const T& as() const {
        return std::get<T>(node);
    }
};

/// Wraps a statement node.
template <class T>
StmtPtr makeStmt(T node) {
    auto s = std::make_unique<Stmt>();
    s->node = std::move(node);
    return s;
}

/// Parses a batch; throws SqlError (abortsBatch) on a syntax error or an unsupported form.
/// `paramCount` receives the number of ? placeholders.
std::vector<StmtPtr> parseBatch(const std::string& sql, int& paramCount);
/// What a function or view runs by, parsed once when it is created.
struct RoutineBody {
    enum class Kind : std::uint8_t { Scalar, InlineTable, View };
    Kind kind = Kind::Scalar;
    std::vector<std::pair<std::string, TypeSpec>> parameters;  // names upper-cased, with the @
    TypeSpec returns;                                          // Scalar
    std::vector<StmtPtr> statements;                           // Scalar: BEGIN ... END
    std::unique_ptr<Select> select;                            // InlineTable, View
    std::vector<std::string> columns;                          // View: its column list, if any
};

/// How deeply expressions, subqueries and statements may nest, and how many terms a chain of one
/// operator (`+`, `AND`, ...) or arms a UNION may have: beyond them the parser refuses the batch
/// (191, 8631) long before the recursion of parsing or running it could exhaust a stack.
inline constexpr int kMaxNesting = 128;
inline constexpr int kMaxChain = 5000;

}  // namespace norvan::sim
