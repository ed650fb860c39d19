#pragma once
// Parsed form of the T-SQL statements the simulated server runs.

#include <memory>
#include <string>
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
    std::unique_ptr<Select> unionNext;
    bool unionAll = false;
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
    Return
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;

struct Assignment {
    Name column;
    std::string variable;  // SET @v = ... inside UPDATE
    ExprPtr value;
};

struct Stmt {
    StmtKind kind = StmtKind::Select;
    std::string text;  // the statement's own source text
    Name target;       // table, database, index table...
    std::string name;  // database, index, constraint, routine, option
    std::unique_ptr<Select> select;
    // INSERT
    std::vector<std::string> columns;
    std::vector<std::vector<ExprPtr>> values;
    bool defaultValues = false;
    // UPDATE / DELETE
    std::vector<Assignment> assignments;
    std::vector<TableRef> from;
    ExprPtr where;
    ExprPtr top;
    // DDL
    std::vector<ColumnDef> columnDefs;
    std::vector<ConstraintDef> constraints;
    std::vector<std::string> names;  // DROP COLUMN list, DROP TABLE list...
    std::vector<Name> targets;
    bool withNoCheck = false;
    bool ifExists = false;
    bool unique = false, clustered = false;
    std::vector<bool> descending;
    std::string routineType;  // FUNCTION, VIEW, PROCEDURE, TRIGGER
    bool flag = false;        // SET ... ON/OFF, CHECK vs NOCHECK
    // control flow / variables
    ExprPtr condition;
    std::vector<StmtPtr> body;  // Block, If (then, else)
    TypeSpec varType;
    ExprPtr value;
};

/// Parses a batch; throws SqlError (abortsBatch) on a syntax error or an unsupported form.
/// `paramCount` receives the number of ? placeholders.
std::vector<StmtPtr> parseBatch(const std::string& sql, int& paramCount);
/// A user-defined scalar function, parsed from its stored text.
struct ScalarFunction {
    std::vector<std::pair<std::string, TypeSpec>> parameters;
    TypeSpec returns;
    std::vector<StmtPtr> body;
};
ScalarFunction parseScalarFunction(const std::string& sql);
/// The SELECT of a stored view, and its column list if it names one.
std::unique_ptr<Select> parseView(const std::string& sql, std::vector<std::string>& columns);

/// Parses a single expression (a column default).
ExprPtr parseExpression(const std::string& sql);

}  // namespace norvan::sim
