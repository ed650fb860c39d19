#pragma once
// Internal: the recursive-descent parser, one source file per statement family. Anything outside
// the subset the simulated server understands fails with a clear "unsupported" message rather than
// being skipped.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/Ast.h"
#include "sim/Lexer.h"

namespace norvan::sim {

class Parser {
  public:
    explicit Parser(const std::string& src) : src_(src), t_(tokenize(src)) {}

    int params() const { return params_; }
    /// The statements of a batch.
    std::vector<StmtPtr> batch();

  private:
    const std::string& src_;
    std::vector<Token> t_;
    std::size_t p_ = 0;
    int params_ = 0;
    int depth_ = 0;  // nesting of expressions, subqueries and statements being parsed
    // The line of the source at `linePos_` (1-based): statements ask in order, so counting goes
    // on from the last one asked about.
    std::size_t linePos_ = 0;
    int line_ = 1;

    /// Counts one level of nesting for as long as it lives; too deep a level is refused as the
    /// server refuses it, before the parser's own recursion could run out of stack.
    class Nest {
      public:
        explicit Nest(Parser& p) : p_(p) {
            if (p_.depth_ >= kMaxNesting)
                throw SqlError(191,
                               "Some part of your SQL statement is nested too deeply. Rewrite the "
                               "query or break it up into smaller queries.",
                               true);
            ++p_.depth_;
        }
        ~Nest() { --p_.depth_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

      private:
        Parser& p_;
    };

    /// One more term of a chain of one operator or of UNION arms; a chain the server could not
    /// take is refused with its message for it.
    static void countTerm(int& terms) {
        if (++terms > kMaxChain)
            throw SqlError(8631,
                           "Internal error: Server stack limit has been reached. Please look for "
                           "potentially deep nesting in your query, and try to simplify it.",
                           true);
    }

    const Token& peek(std::size_t k = 0) const { return t_[std::min(p_ + k, t_.size() - 1)]; }
    bool atEnd() const { return peek().type == Tok::End; }
    bool isKw(const char* kw, std::size_t k = 0) const {
        const Token& t = peek(k);
        return t.type == Tok::Ident && t.upper == kw;
    }
    bool acceptKw(const char* kw) {
        if (!isKw(kw)) return false;
        ++p_;
        return true;
    }
    void expectKw(const char* kw) {
        if (!acceptKw(kw)) fail();
    }
    bool isSym(const char* s, std::size_t k = 0) const {
        const Token& t = peek(k);
        return t.type == Tok::Symbol && t.text == s;
    }
    bool acceptSym(const char* s) {
        if (!isSym(s)) return false;
        ++p_;
        return true;
    }
    void expectSym(const char* s) {
        if (!acceptSym(s)) fail();
    }

    [[noreturn]] void fail() const {
        const Token& t = peek();
        if (t.type == Tok::End) {
            std::string last = p_ > 0 ? t_[p_ - 1].text : std::string();
            throw SqlError(102, syntaxNear(last), true);
        }
        if (t.type == Tok::Ident && isReserved(t.upper))
            throw SqlError(156, "Incorrect syntax near the keyword '" + t.text + "'.", true);
        throw SqlError(102, syntaxNear(t.text), true);
    }

    [[noreturn]] void unsupported(std::size_t from) const {
        std::string text = src_.substr(t_[from].pos, 120);
        for (char& c : text)
            if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        throw SqlError(50000, "Simulated server: unsupported statement: " + text, true);
    }

    /// The 1-based line of the source on which token `tok` begins.
    int lineOf(std::size_t tok) {
        const std::size_t pos = t_[tok].pos;
        if (pos < linePos_) linePos_ = 0, line_ = 1;
        for (; linePos_ < pos; ++linePos_)
            if (src_[linePos_] == '\n') ++line_;
        return line_;
    }

    std::string textFrom(std::size_t startTok) const {
        std::size_t b = t_[startTok].pos;
        std::size_t e = p_ > startTok ? t_[p_ - 1].end : b;
        return src_.substr(b, e - b);
    }

    bool isName() const { return peek().type == Tok::Ident || peek().type == Tok::Quoted; }

    std::string ident() {
        if (!isName()) fail();
        return t_[p_++].text;
    }

    Name qualifiedName() {
        Name n;
        n.push_back(ident());
        while (isSym(".")) {
            ++p_;
            if (isSym(".")) {  // Db..Table
                n.push_back("");
                continue;
            }
            n.push_back(ident());
        }
        return n;
    }

    ExprPtr expr() {
        Nest nest(*this);
        return orExpr();
    }

    // batches, routines, control flow, SET and DECLARE (Parser.cpp)
    StmtPtr statement();
    StmtPtr statementBody();
    StmtPtr setStmt(std::size_t start);
    StmtPtr declare();

    // function and view bodies (ParseRoutine.cpp)
    void routineBody(CreateRoutineStmt& s);
    std::shared_ptr<const RoutineBody> functionBody(const std::string& name);
    std::shared_ptr<const RoutineBody> viewBody();

    // SELECT and FROM (ParseSelect.cpp)
    std::unique_ptr<Select> selectStmt();
    std::unique_ptr<Select> selectCore();
    SelectItem selectItem();
    void tableRefs(std::vector<TableRef>& out);
    TableRef tableRef(JoinType jt);
    void skipParens();

    // INSERT, UPDATE, DELETE (ParseDml.cpp)
    StmtPtr insertStmt();
    ExprPtr valueExpr();
    StmtPtr updateStmt();
    StmtPtr deleteStmt();

    // CREATE, column types and definitions, constraints (ParseDdl.cpp)
    StmtPtr createStmt(std::size_t start);
    void collation();
    void withOptions();
    StmtPtr routine(std::size_t start, bool alter);
    StmtPtr createTable();
    TypeSpec typeSpec();
    void referentialActions(bool& del, bool& upd);
    std::shared_ptr<Expr> defaultExpression(std::string& text);
    ColumnDef columnDef(bool alterColumn);
    std::int64_t signedInt();
    template <class Def>
    void referencedKey(Def& c);
    void keyColumns(ConstraintDef& c);
    ConstraintDef tableConstraint();

    // a database's script: CREATE/ALTER DATABASE, EXEC, users, roles, schemas (ParseScript.cpp)
    StmtPtr createDatabase(std::size_t start);
    StmtPtr alterDatabase(std::size_t start);
    StmtPtr exec(std::size_t start);
    StmtPtr principal(std::size_t start, bool alter);

    // ALTER TABLE, DROP, GRANT (ParseAlterDrop.cpp)
    StmtPtr alterTable();
    bool acceptIfExists();
    StmtPtr dropStmt(std::size_t start);
    StmtPtr grant();

    // BEGIN TRANSACTION, COMMIT, ROLLBACK (ParseTransaction.cpp)
    /// Null when the tokens at the cursor start no transaction statement.
    StmtPtr transactionStmt(std::size_t start);

    // expressions (ParseExpr.cpp)
    ExprPtr node(ExprKind k);
    ExprPtr orExpr();
    ExprPtr andExpr();
    ExprPtr notExpr();
    ExprPtr predicate();
    ExprPtr additive();
    ExprPtr multiplicative();
    ExprPtr unary();
    ExprPtr primary();
    TypeSpec castType();
    ExprPtr caseExpr();
};

}  // namespace norvan::sim
