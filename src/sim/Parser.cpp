// Hand-written tokenizer and recursive-descent parser for the T-SQL the
// simulated server understands. Anything outside that subset fails with a
// clear "unsupported" message rather than being skipped.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "sim/Ast.h"

namespace norvan::sim {

std::string nameText(const Name& n) {
    std::string out;
    for (std::size_t k = 0; k < n.size(); ++k) {
        if (k) out += '.';
        out += n[k];
    }
    return out;
}

Name splitName(const std::string& text) {
    Name n;
    std::string cur;
    bool br = false;
    for (char c : text) {
        if (c == '[')
            br = true;
        else if (c == ']')
            br = false;
        else if (c == '.' && !br) {
            n.push_back(cur);
            cur.clear();
        } else
            cur += c;
    }
    n.push_back(cur);
    return n;
}

namespace {

enum class Tok : std::uint8_t {
    Ident,
    Quoted,
    Number,
    String,
    Binary,
    Param,
    Variable,
    Symbol,
    End
};

struct Token {
    Tok type = Tok::End;
    std::string text;   // identifier without brackets, string contents, symbol
    std::string upper;  // upper-cased identifier / symbol
    std::size_t pos = 0, end = 0;
    bool national = false;
};

bool identStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c == '#' || c >= 0x80;
}
bool identPart(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '#' || c == '$' || c == '@' || c >= 0x80;
}

std::string syntaxNear(const std::string& t) {
    return "Incorrect syntax near '" + t + "'.";
}

// Reads a quoted string or name whose opening character is at `k`, up to `close`;
// a doubled `close` stands for one. Leaves `k` past the closing character.
std::string readQuoted(const std::string& s, std::size_t& k, char close) {
    const std::size_t n = s.size();
    ++k;
    std::string v;
    for (;;) {
        if (k >= n)
            throw SqlError(105, "Unclosed quotation mark after the character string '" + v + "'.",
                           true);
        if (s[k] == close) {
            if (k + 1 < n && s[k + 1] == close) {
                v += close;
                k += 2;
                continue;
            }
            ++k;
            return v;
        }
        v += s[k++];
    }
}

std::vector<Token> tokenize(const std::string& s) {
    std::vector<Token> out;
    out.reserve(s.size() / 4 + 4);
    std::size_t k = 0, n = s.size();
    while (k < n) {
        unsigned char c = static_cast<unsigned char>(s[k]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++k;
            continue;
        }
        if (c == '-' && k + 1 < n && s[k + 1] == '-') {
            while (k < n && s[k] != '\n') ++k;
            continue;
        }
        if (c == '/' && k + 1 < n && s[k + 1] == '*') {
            int depth = 0;
            while (k < n) {
                if (s[k] == '/' && k + 1 < n && s[k + 1] == '*') {
                    ++depth;
                    k += 2;
                } else if (s[k] == '*' && k + 1 < n && s[k + 1] == '/') {
                    k += 2;
                    if (--depth == 0) break;
                } else
                    ++k;
            }
            if (depth != 0) throw SqlError(113, "Missing end comment mark '*/'.", true);
            continue;
        }
        Token t;
        t.pos = k;
        if ((c == 'N' || c == 'n') && k + 1 < n && s[k + 1] == '\'') {
            t.national = true;
            ++k;
            c = '\'';
        }
        if (c == '\'') {
            t.type = Tok::String;
            t.text = readQuoted(s, k, '\'');
        } else if (c == '[') {
            t.type = Tok::Quoted;
            t.text = readQuoted(s, k, ']');
        } else if (c == '"') {
            t.type = Tok::Quoted;
            t.text = readQuoted(s, k, '"');
        } else if (c == '0' && k + 1 < n && (s[k + 1] == 'x' || s[k + 1] == 'X')) {
            k += 2;
            std::string bytes;
            std::size_t b = k;
            while (k < n && std::isxdigit(static_cast<unsigned char>(s[k]))) ++k;
            std::string hex = s.substr(b, k - b);
            if (hex.size() % 2) hex.insert(0, "0");
            for (std::size_t h = 0; h < hex.size(); h += 2)
                bytes += static_cast<char>(std::stoi(hex.substr(h, 2), nullptr, 16));
            t.type = Tok::Binary;
            t.text = std::move(bytes);
        } else if (std::isdigit(c) ||
                   (c == '.' && k + 1 < n && std::isdigit(static_cast<unsigned char>(s[k + 1])))) {
            std::size_t b = k;
            while (k < n && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
            if (k < n && s[k] == '.') {
                ++k;
                while (k < n && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
            }
            if (k < n && (s[k] == 'e' || s[k] == 'E') && k + 1 < n &&
                (std::isdigit(static_cast<unsigned char>(s[k + 1])) ||
                 ((s[k + 1] == '-' || s[k + 1] == '+') && k + 2 < n))) {
                k += 2;
                while (k < n && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
            }
            t.type = Tok::Number;
            t.text = s.substr(b, k - b);
        } else if (c == '@') {
            std::size_t b = k++;
            while (k < n && identPart(static_cast<unsigned char>(s[k]))) ++k;
            t.type = Tok::Variable;
            t.text = s.substr(b, k - b);
            t.upper = foldCase(t.text);
        } else if (identStart(c)) {
            std::size_t b = k;
            while (k < n && identPart(static_cast<unsigned char>(s[k]))) ++k;
            t.type = Tok::Ident;
            t.text = s.substr(b, k - b);
            t.upper = foldCase(t.text);
        } else if (c == '?') {
            ++k;
            t.type = Tok::Param;
            t.text = "?";
        } else {
            static const char* two[] = {"<=", ">=", "<>", "!=", "!<", "!>", "+=", "-="};
            t.type = Tok::Symbol;
            bool found = false;
            if (k + 1 < n) {
                for (const char* op : two)
                    if (s[k] == op[0] && s[k + 1] == op[1]) {
                        t.text = op;
                        k += 2;
                        found = true;
                        break;
                    }
            }
            if (!found) {
                if (!std::strchr("(),.;=<>+-*/%&|^~", c))
                    throw SqlError(102, syntaxNear(std::string(1, static_cast<char>(c))), true);
                t.text = std::string(1, static_cast<char>(c));
                ++k;
            }
            t.upper = t.text;
        }
        t.end = k;
        out.push_back(std::move(t));
    }
    Token e;
    e.pos = e.end = n;
    out.push_back(e);
    return out;
}

// Words that end an expression or a name and so can never be an alias.
const char* const kReserved[] = {
    "FROM",   "WHERE",    "GROUP",  "ORDER",  "HAVING",  "UNION",  "INNER",    "LEFT",    "RIGHT",
    "FULL",   "JOIN",     "CROSS",  "OUTER",  "ON",      "AND",    "OR",       "NOT",     "SELECT",
    "INSERT", "UPDATE",   "DELETE", "CREATE", "ALTER",   "DROP",   "SET",      "IF",      "ELSE",
    "BEGIN",  "END",      "USE",    "GRANT",  "DECLARE", "PRINT",  "EXEC",     "EXECUTE", "WHILE",
    "RETURN", "TRUNCATE", "VALUES", "INTO",   "AS",      "WITH",   "CASE",     "WHEN",    "THEN",
    "IS",     "NULL",     "IN",     "LIKE",   "BETWEEN", "EXISTS", "DISTINCT", "TOP",     "DBCC",
    "OPTION", "FOR",      "ASC",    "DESC",   "BY",      "REVOKE", "DENY",     "COLLATE", "GO",
    "ALL",    "ESCAPE"};

bool isReserved(const std::string& upper) {
    for (const char* w : kReserved)
        if (upper == w) return true;
    return false;
}

class Parser {
  public:
    explicit Parser(const std::string& src) : src_(src), t_(tokenize(src)) {}

    std::vector<StmtPtr> batch() {
        std::vector<StmtPtr> out;
        while (!atEnd()) {
            if (acceptSym(";")) continue;
            out.push_back(statement());
        }
        return out;
    }

    ExprPtr lonelyExpression() {
        auto e = expr();
        if (!atEnd()) fail();
        return e;
    }

    int params() const { return params_; }

    /// CREATE VIEW name [(columns)] [WITH ...] AS SELECT ...
    std::unique_ptr<Select> viewSelect(std::vector<std::string>& columns) {
        if (!acceptKw("CREATE")) expectKw("ALTER");
        expectKw("VIEW");
        qualifiedName();
        if (acceptSym("(")) {
            do columns.push_back(ident());
            while (acceptSym(","));
            expectSym(")");
        }
        if (acceptKw("WITH")) withOptions();
        expectKw("AS");
        auto sel = selectStmt();
        while (acceptSym(";")) {
        }
        if (!atEnd()) fail();
        return sel;
    }

    /// CREATE FUNCTION name (@p type, ...) RETURNS type [WITH ...] [AS] BEGIN ... END
    ScalarFunction scalarFunction() {
        ScalarFunction f;
        expectKw("CREATE");
        expectKw("FUNCTION");
        qualifiedName();
        expectSym("(");
        if (!isSym(")")) {
            do {
                if (peek().type != Tok::Variable) fail();
                std::string name = t_[p_++].upper;
                acceptKw("AS");
                f.parameters.emplace_back(name, typeSpec());
                if (acceptSym("=")) expr();
            } while (acceptSym(","));
        }
        expectSym(")");
        expectKw("RETURNS");
        if (peek().type == Tok::Variable || isKw("TABLE"))
            throw SqlError(
                50000, "Simulated server: unsupported statement: calling a table-valued function",
                true);
        f.returns = typeSpec();
        if (acceptKw("WITH")) withOptions();
        acceptKw("AS");
        f.body.push_back(statement());
        while (acceptSym(";")) {
        }
        if (!atEnd()) fail();
        return f;
    }

  private:
    const std::string& src_;
    std::vector<Token> t_;
    std::size_t p_ = 0;
    int params_ = 0;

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

    // ---- statements ----

    StmtPtr statement() {
        std::size_t start = p_;
        StmtPtr s = statementBody();
        s->text = textFrom(start);
        return s;
    }

    StmtPtr make(StmtKind k) {
        auto s = std::make_unique<Stmt>();
        s->kind = k;
        return s;
    }

    StmtPtr statementBody() {
        std::size_t start = p_;
        if (isKw("SELECT")) {
            auto s = make(StmtKind::Select);
            s->select = selectStmt();
            return s;
        }
        if (isSym("(") && isKw("SELECT", 1)) {
            auto s = make(StmtKind::Select);
            s->select = selectStmt();
            return s;
        }
        if (acceptKw("INSERT")) return insertStmt();
        if (acceptKw("UPDATE")) return updateStmt();
        if (acceptKw("DELETE")) return deleteStmt();
        if (acceptKw("CREATE")) return createStmt(start);
        if (acceptKw("ALTER")) {
            if (acceptKw("TABLE")) return alterTable();
            if (isKw("FUNCTION") || isKw("VIEW") || isKw("PROCEDURE") || isKw("PROC") ||
                isKw("TRIGGER"))
                return routine(start, true);
            unsupported(start);
        }
        if (acceptKw("DROP")) return dropStmt(start);
        if (acceptKw("USE")) {
            auto s = make(StmtKind::Use);
            s->name = ident();
            return s;
        }
        if (isKw("GRANT") || isKw("REVOKE") || isKw("DENY")) return grant();
        if (acceptKw("SET")) return setStmt(start);
        if (acceptKw("DECLARE")) return declare();
        if (acceptKw("IF")) {
            auto s = make(StmtKind::If);
            s->condition = expr();
            s->body.push_back(statement());
            if (acceptKw("ELSE")) s->body.push_back(statement());
            return s;
        }
        if (acceptKw("WHILE")) {
            auto s = make(StmtKind::While);
            s->condition = expr();
            s->body.push_back(statement());
            return s;
        }
        if (isKw("BEGIN") && !isKw("TRAN", 1) && !isKw("TRANSACTION", 1)) {
            ++p_;
            auto s = make(StmtKind::Block);
            while (!isKw("END")) {
                if (atEnd()) fail();
                if (acceptSym(";")) continue;
                s->body.push_back(statement());
            }
            ++p_;
            return s;
        }
        if (acceptKw("PRINT")) {
            auto s = make(StmtKind::Print);
            s->value = expr();
            return s;
        }
        if (acceptKw("RETURN")) {
            auto s = make(StmtKind::Return);
            bool bare = atEnd() || isSym(";") ||
                        (peek().type == Tok::Ident && isReserved(peek().upper) && !isKw("NULL") &&
                         !isKw("CASE") && !isKw("NOT") && !isKw("EXISTS"));
            if (!bare) s->value = expr();
            return s;
        }
        if (acceptKw("TRUNCATE")) {
            expectKw("TABLE");
            auto s = make(StmtKind::Truncate);
            s->target = qualifiedName();
            return s;
        }
        if (acceptKw("DBCC")) {
            if (!acceptKw("CHECKIDENT")) unsupported(start);
            auto s = make(StmtKind::Reseed);
            expectSym("(");
            if (peek().type == Tok::String) {
                s->target = splitName(t_[p_++].text);
            } else {
                s->target = qualifiedName();
            }
            expectSym(",");
            expectKw("RESEED");
            if (acceptSym(",")) s->value = expr();
            expectSym(")");
            return s;
        }
        unsupported(start);
    }

    std::unique_ptr<Select> selectStmt() {
        if (acceptSym("(")) {
            auto s = selectStmt();
            expectSym(")");
            return s;
        }
        expectKw("SELECT");
        auto sel = std::make_unique<Select>();
        if (acceptKw("DISTINCT"))
            sel->distinct = true;
        else
            acceptKw("ALL");
        if (acceptKw("TOP")) {
            if (acceptSym("(")) {
                sel->top = expr();
                expectSym(")");
            } else {
                sel->top = primary();
            }
            if (isKw("PERCENT")) fail();
        }
        do {
            sel->items.push_back(selectItem());
        } while (acceptSym(","));
        if (isKw("INTO")) unsupported(p_);
        if (acceptKw("FROM")) tableRefs(sel->from);
        if (acceptKw("WHERE")) sel->where = expr();
        if (acceptKw("GROUP")) {
            expectKw("BY");
            do sel->groupBy.push_back(expr());
            while (acceptSym(","));
        }
        if (acceptKw("HAVING")) sel->having = expr();
        if (isKw("UNION")) {
            ++p_;
            sel->unionAll = acceptKw("ALL");
            std::size_t at = p_;
            sel->unionNext = selectStmt();
            for (Select* arm = sel->unionNext.get(); arm; arm = arm->unionNext.get())
                if (!arm->orderBy.empty()) unsupported(at);  // ORDER BY over a whole UNION
            return sel;
        }
        if (acceptKw("ORDER")) {
            expectKw("BY");
            do {
                OrderItem o;
                o.expr = expr();
                if (acceptKw("DESC"))
                    o.desc = true;
                else
                    acceptKw("ASC");
                sel->orderBy.push_back(std::move(o));
            } while (acceptSym(","));
        }
        return sel;
    }

    SelectItem selectItem() {
        SelectItem it;
        if (acceptSym("*")) {
            it.star = true;
            return it;
        }
        // t.* and Db.dbo.t.*
        {
            std::size_t k = 0;
            while ((peek(k).type == Tok::Ident || peek(k).type == Tok::Quoted) &&
                   isSym(".", k + 1)) {
                if (isSym("*", k + 2)) {
                    it.star = true;
                    it.starQualifier = peek(k).text;
                    p_ += k + 3;
                    return it;
                }
                k += 2;
            }
        }
        // alias = expr
        if (isName() && isSym("=", 1) && !isReserved(peek().upper)) {
            it.alias = ident();
            ++p_;
            it.expr = expr();
            return it;
        }
        if (peek().type == Tok::String && isSym("=", 1)) {
            it.alias = t_[p_].text;
            p_ += 2;
            it.expr = expr();
            return it;
        }
        if (peek().type == Tok::Variable && isSym("=", 1)) {
            it.assignsVariable = true;
            it.variable = peek().upper;
            p_ += 2;
            it.expr = expr();
            return it;
        }
        it.expr = expr();
        if (acceptKw("AS")) {
            if (peek().type == Tok::String)
                it.alias = t_[p_++].text;
            else
                it.alias = ident();
        } else if ((peek().type == Tok::Ident && !isReserved(peek().upper)) ||
                   peek().type == Tok::Quoted) {
            it.alias = ident();
        } else if (peek().type == Tok::String) {
            it.alias = t_[p_++].text;
        }
        return it;
    }

    void tableRefs(std::vector<TableRef>& out) {
        out.push_back(tableRef(JoinType::First));
        for (;;) {
            if (acceptSym(",")) {
                out.push_back(tableRef(JoinType::Cross));
                continue;
            }
            JoinType jt;
            if (acceptKw("INNER")) {
                expectKw("JOIN");
                jt = JoinType::Inner;
            } else if (acceptKw("JOIN")) {
                jt = JoinType::Inner;
            } else if (acceptKw("LEFT")) {
                acceptKw("OUTER");
                expectKw("JOIN");
                jt = JoinType::Left;
            } else if (isKw("CROSS") && isKw("JOIN", 1)) {
                p_ += 2;
                out.push_back(tableRef(JoinType::Cross));
                continue;
            } else if (isKw("RIGHT") || isKw("FULL")) {
                unsupported(p_);
            } else {
                break;
            }
            TableRef r = tableRef(jt);
            expectKw("ON");
            r.on = expr();
            out.push_back(std::move(r));
        }
    }

    TableRef tableRef(JoinType jt) {
        TableRef r;
        r.join = jt;
        if (acceptSym("(")) {
            r.derived = selectStmt();
            expectSym(")");
        } else {
            r.name = qualifiedName();
        }
        if (acceptKw("AS"))
            r.alias = ident();
        else if ((peek().type == Tok::Ident && !isReserved(peek().upper)) ||
                 peek().type == Tok::Quoted)
            r.alias = ident();
        if (isKw("WITH") && isSym("(", 1)) {  // table hints such as WITH (NOLOCK)
            ++p_;
            skipParens();
        }
        return r;
    }

    void skipParens() {
        expectSym("(");
        int depth = 1;
        while (depth > 0) {
            if (atEnd()) fail();
            // Options that change what statements do later are not simulated.
            if (isKw("IGNORE_DUP_KEY") && isSym("=", 1) && isKw("ON", 2)) unsupported(p_);
            if (isSym("("))
                ++depth;
            else if (isSym(")"))
                --depth;
            ++p_;
        }
    }

    StmtPtr insertStmt() {
        auto s = make(StmtKind::Insert);
        acceptKw("INTO");
        s->target = qualifiedName();
        if (isSym("(") && !isKw("SELECT", 1)) {
            ++p_;
            do s->columns.push_back(ident());
            while (acceptSym(","));
            expectSym(")");
        }
        if (acceptKw("VALUES")) {
            do {
                expectSym("(");
                std::vector<ExprPtr> row;
                do row.push_back(valueExpr());
                while (acceptSym(","));
                expectSym(")");
                s->values.push_back(std::move(row));
            } while (acceptSym(","));
        } else if (acceptKw("DEFAULT")) {
            expectKw("VALUES");
            s->defaultValues = true;
        } else if (isKw("SELECT") || isSym("(")) {
            s->select = selectStmt();
        } else if (isKw("EXEC") || isKw("EXECUTE")) {
            unsupported(p_);
        } else {
            fail();
        }
        return s;
    }

    ExprPtr valueExpr() {
        if (isKw("DEFAULT")) {
            ++p_;
            auto e = std::make_unique<Expr>();
            e->kind = ExprKind::Literal;
            e->text = "DEFAULT";
            return e;
        }
        return expr();
    }

    StmtPtr updateStmt() {
        auto s = make(StmtKind::Update);
        if (acceptKw("TOP")) {
            expectSym("(");
            s->top = expr();
            expectSym(")");
        }
        s->target = qualifiedName();
        if (isKw("WITH") && isSym("(", 1)) {
            ++p_;
            skipParens();
        }
        expectKw("SET");
        do {
            Assignment a;
            if (peek().type == Tok::Variable) {
                a.variable = t_[p_++].upper;
            } else {
                a.column = qualifiedName();
            }
            char compound = 0;
            if (acceptSym("+="))
                compound = '+';
            else if (acceptSym("-="))
                compound = '-';
            else
                expectSym("=");
            a.value = valueExpr();
            if (compound) {
                auto col = std::make_unique<Expr>();
                col->kind = ExprKind::Column;
                col->name = a.column;
                auto ar = std::make_unique<Expr>();
                ar->kind = ExprKind::Arith;
                ar->op = compound;
                ar->args.push_back(std::move(col));
                ar->args.push_back(std::move(a.value));
                a.value = std::move(ar);
            }
            s->assignments.push_back(std::move(a));
        } while (acceptSym(","));
        if (acceptKw("FROM")) tableRefs(s->from);
        if (acceptKw("WHERE")) s->where = expr();
        return s;
    }

    StmtPtr deleteStmt() {
        auto s = make(StmtKind::Delete);
        if (acceptKw("TOP")) {
            expectSym("(");
            s->top = expr();
            expectSym(")");
        }
        acceptKw("FROM");
        s->target = qualifiedName();
        if (acceptKw("FROM")) tableRefs(s->from);
        if (acceptKw("WHERE")) s->where = expr();
        return s;
    }

    StmtPtr createStmt(std::size_t start) {
        if (acceptKw("DATABASE")) {
            auto s = make(StmtKind::CreateDatabase);
            s->name = ident();
            if (acceptKw("COLLATE")) collation();
            return s;
        }
        if (acceptKw("TABLE")) return createTable();
        if (isKw("FUNCTION") || isKw("VIEW") || isKw("PROCEDURE") || isKw("PROC") ||
            isKw("TRIGGER"))
            return routine(start, false);
        bool unique = acceptKw("UNIQUE");
        bool clustered = false;
        if (acceptKw("CLUSTERED"))
            clustered = true;
        else
            acceptKw("NONCLUSTERED");
        if (acceptKw("INDEX")) {
            auto s = make(StmtKind::CreateIndex);
            s->unique = unique;
            s->clustered = clustered;
            s->name = ident();
            expectKw("ON");
            s->target = qualifiedName();
            expectSym("(");
            do {
                s->columns.push_back(ident());
                bool desc = false;
                if (acceptKw("DESC"))
                    desc = true;
                else
                    acceptKw("ASC");
                s->descending.push_back(desc);
            } while (acceptSym(","));
            expectSym(")");
            // Included columns are not kept, so an index with them is not taken.
            if (isKw("INCLUDE")) unsupported(p_);
            if (acceptKw("WITH")) withOptions();
            if (acceptKw("ON")) ident();
            return s;
        }
        unsupported(start);
    }

    // Only case-insensitive, accent-sensitive collations are simulated.
    void collation() {
        std::size_t at = p_;
        std::string name = foldCase(ident());
        if (name.find("_CS") != std::string::npos || name.find("_BIN") != std::string::npos ||
            name.find("_AI") != std::string::npos)
            unsupported(at);
    }

    void withOptions() {
        if (isSym("(")) {
            skipParens();
            return;
        }
        // Old form: WITH FILLFACTOR = 90, IGNORE_DUP_KEY (which means ON)
        do {
            const std::size_t at = p_;
            const bool ignoreDupKey = isKw("IGNORE_DUP_KEY");
            ident();
            if (acceptSym("=")) {
                if (ignoreDupKey && !isKw("OFF")) unsupported(at);
                ++p_;
            } else if (ignoreDupKey) {
                unsupported(at);
            }
        } while (acceptSym(","));
    }

    StmtPtr routine(std::size_t start, bool alter) {
        auto s = make(StmtKind::CreateRoutine);
        std::string kind = peek().upper;
        ++p_;
        if (kind == "PROC") kind = "PROCEDURE";
        s->routineType = kind;
        s->flag = alter;
        s->target = qualifiedName();
        // The body runs to the end of the batch, as the server requires.
        s->name = src_.substr(t_[start].pos);
        while (!s->name.empty() && std::isspace(static_cast<unsigned char>(s->name.back())))
            s->name.pop_back();
        while (!atEnd()) ++p_;
        return s;
    }

    StmtPtr createTable() {
        auto s = make(StmtKind::CreateTable);
        s->target = qualifiedName();
        expectSym("(");
        for (;;) {
            if (isSym(")")) break;  // a trailing comma before the closing parenthesis
            if (isKw("CONSTRAINT") || isKw("PRIMARY") || isKw("UNIQUE") || isKw("FOREIGN") ||
                isKw("CHECK"))
                s->constraints.push_back(tableConstraint());
            else
                s->columnDefs.push_back(columnDef(false));
            if (!acceptSym(",")) break;
        }
        expectSym(")");
        for (;;) {
            if (acceptKw("ON"))
                ident();
            else if (acceptKw("TEXTIMAGE_ON"))
                ident();
            else if (acceptKw("WITH"))
                withOptions();
            else
                break;
        }
        return s;
    }

    TypeSpec typeSpec() {
        std::size_t at = p_;
        Name n = qualifiedName();
        std::string upper = foldCase(n.back());
        if (upper == "DOUBLE" && acceptKw("PRECISION")) upper = "FLOAT";
        auto base = baseTypeByName(upper);
        if (!base) {
            p_ = at;
            throw SqlError(
                2715, "Column, parameter, or variable #1: Cannot find data type " + n.back() + ".",
                true);
        }
        acceptKw("VARYING");
        TypeSpec t = defaultSpec(*base, false);
        if (acceptSym("(")) {
            if (acceptKw("MAX")) {
                t.length = -1;
            } else {
                if (peek().type != Tok::Number) fail();
                int a = std::stoi(t_[p_++].text);
                if (acceptSym(",")) {
                    if (peek().type != Tok::Number) fail();
                    t.scale = std::stoi(t_[p_++].text);
                    t.precision = a;
                } else if (t.base == BaseType::Decimal || t.base == BaseType::Numeric) {
                    t.precision = a;
                    t.scale = 0;
                } else if (t.base == BaseType::Float) {
                    t.precision = a <= 24 ? 24 : 53;
                } else if (t.base == BaseType::Time || t.base == BaseType::DateTime2) {
                    // fractional-second precision: kept at milliseconds
                } else {
                    t.length = a;
                }
            }
            expectSym(")");
        }
        if (t.base == BaseType::Float && t.precision == 24) t.base = BaseType::Real;
        // Exact numbers are held as 64-bit scaled integers: more than 18 fraction
        // digits cannot be held at all.
        if ((t.base == BaseType::Decimal || t.base == BaseType::Numeric) && t.scale > 18)
            unsupported(at);
        return t;
    }

    void referentialActions(bool& del, bool& upd) {
        while (isKw("ON") && (isKw("DELETE", 1) || isKw("UPDATE", 1))) {
            ++p_;
            bool isDelete = acceptKw("DELETE");
            if (!isDelete) expectKw("UPDATE");
            bool cascade = false;
            if (acceptKw("CASCADE"))
                cascade = true;
            else if (acceptKw("NO"))
                expectKw("ACTION");
            else
                unsupported(p_);
            (isDelete ? del : upd) = cascade;
        }
        if (isKw("NOT") && isKw("FOR", 1)) {
            p_ += 2;
            expectKw("REPLICATION");
        }
    }

    std::shared_ptr<Expr> defaultExpression(std::string& text) {
        std::size_t b = p_;
        ExprPtr e = expr();
        text = textFrom(b);
        // Keep the bare expression: "((0))" and "0" are the same default.
        for (;;) {
            std::size_t n = text.size();
            if (n < 2 || text.front() != '(' || text.back() != ')') break;
            int depth = 0;
            bool wraps = true;
            for (std::size_t k = 0; k < n; ++k) {
                if (text[k] == '\'') {
                    while (++k < n && text[k] != '\'') {
                    }
                    continue;
                }
                if (text[k] == '(')
                    ++depth;
                else if (text[k] == ')' && --depth == 0 && k + 1 < n)
                    wraps = false;
            }
            if (!wraps) break;
            text = text.substr(1, n - 2);
        }
        return std::shared_ptr<Expr>(std::move(e));
    }

    ColumnDef columnDef(bool alterColumn) {
        ColumnDef c;
        c.name = ident();
        c.type = typeSpec();
        for (;;) {
            if (acceptKw("COLLATE")) {
                collation();
                continue;
            }
            if (acceptKw("NULL")) {
                c.nullable = 1;
                continue;
            }
            if (isKw("NOT") && isKw("NULL", 1)) {
                p_ += 2;
                c.nullable = 0;
                continue;
            }
            if (isKw("NOT") && isKw("FOR", 1)) {
                p_ += 2;
                expectKw("REPLICATION");
                continue;
            }
            if (alterColumn) break;
            if (acceptKw("IDENTITY")) {
                c.identity = true;
                if (acceptSym("(")) {
                    c.seed = signedInt();
                    expectSym(",");
                    c.step = signedInt();
                    expectSym(")");
                }
                continue;
            }
            if (acceptKw("ROWGUIDCOL")) continue;
            std::string cname;
            if (acceptKw("CONSTRAINT")) cname = ident();
            if (acceptKw("DEFAULT")) {
                c.defaultName = cname;
                c.defaultExpr = defaultExpression(c.defaultText);
                if (isKw("WITH") && isKw("VALUES", 1)) {
                    p_ += 2;
                    c.withValues = true;
                }
                continue;
            }
            if (acceptKw("PRIMARY")) {
                expectKw("KEY");
                c.primaryKey = true;
                c.constraintName = cname;
                if (acceptKw("NONCLUSTERED"))
                    c.clustered = false;
                else
                    acceptKw("CLUSTERED");
                if (acceptKw("WITH")) withOptions();
                if (acceptKw("ON")) ident();
                continue;
            }
            if (acceptKw("UNIQUE")) {
                c.unique = true;
                c.constraintName = cname;
                c.clustered = acceptKw("CLUSTERED");
                acceptKw("NONCLUSTERED");
                continue;
            }
            if (acceptKw("FOREIGN")) expectKw("KEY");
            if (acceptKw("REFERENCES")) {
                c.constraintName = cname;
                referencedKey(c);
                continue;
            }
            if (!cname.empty()) fail();
            if (isKw("CHECK")) unsupported(p_);
            break;
        }
        return c;
    }

    std::int64_t signedInt() {
        bool neg = acceptSym("-");
        if (peek().type != Tok::Number) fail();
        std::int64_t v = std::stoll(t_[p_++].text);
        return neg ? -v : v;
    }

    /// After REFERENCES: the table, its columns if named, and the cascade rules
    /// (of a column's inline key or of a table constraint).
    template <class Def>
    void referencedKey(Def& c) {
        c.references = qualifiedName();
        if (acceptSym("(")) {
            do c.refColumns.push_back(ident());
            while (acceptSym(","));
            expectSym(")");
        }
        referentialActions(c.deleteCascade, c.updateCascade);
    }

    void keyColumns(ConstraintDef& c) {
        expectSym("(");
        do {
            c.columns.push_back(ident());
            bool desc = false;
            if (acceptKw("DESC"))
                desc = true;
            else
                acceptKw("ASC");
            c.descending.push_back(desc);
        } while (acceptSym(","));
        expectSym(")");
    }

    ConstraintDef tableConstraint() {
        ConstraintDef c;
        if (acceptKw("CONSTRAINT")) c.name = ident();
        if (acceptKw("PRIMARY") || acceptKw("UNIQUE")) {
            c.type =
                t_[p_ - 1].upper == "PRIMARY" ? ConstraintType::PrimaryKey : ConstraintType::Unique;
            if (c.type == ConstraintType::PrimaryKey) expectKw("KEY");
            c.clustered = c.type == ConstraintType::PrimaryKey;
            if (acceptKw("CLUSTERED")) {
                c.clustered = true;
                c.clusteredGiven = true;
            } else if (acceptKw("NONCLUSTERED")) {
                c.clustered = false;
                c.clusteredGiven = true;
            }
            keyColumns(c);
            for (;;) {
                if (acceptKw("WITH"))
                    withOptions();
                else if (acceptKw("ON"))
                    ident();
                else
                    break;
            }
            return c;
        }
        if (acceptKw("FOREIGN")) {
            expectKw("KEY");
            c.type = ConstraintType::ForeignKey;
            keyColumns(c);
            expectKw("REFERENCES");
            referencedKey(c);
            return c;
        }
        if (acceptKw("DEFAULT")) {
            c.type = ConstraintType::Default;
            c.expr = defaultExpression(c.exprText);
            expectKw("FOR");
            c.forColumn = ident();
            if (isKw("WITH") && isKw("VALUES", 1)) p_ += 2;
            return c;
        }
        if (isKw("CHECK")) unsupported(p_);
        fail();
    }

    StmtPtr alterTable() {
        auto target = qualifiedName();
        bool noCheck = false;
        if (acceptKw("WITH")) {
            if (acceptKw("NOCHECK"))
                noCheck = true;
            else
                expectKw("CHECK");
        }
        if (acceptKw("ADD")) {
            if (isKw("CONSTRAINT") || isKw("PRIMARY") || isKw("UNIQUE") || isKw("FOREIGN") ||
                isKw("CHECK")) {
                auto s = make(StmtKind::AlterAddConstraint);
                s->target = target;
                s->withNoCheck = noCheck;
                do s->constraints.push_back(tableConstraint());
                while (acceptSym(","));
                return s;
            }
            auto s = make(StmtKind::AlterAddColumns);
            s->target = target;
            do {
                if (isKw("CONSTRAINT") || isKw("PRIMARY") || isKw("FOREIGN"))
                    s->constraints.push_back(tableConstraint());
                else
                    s->columnDefs.push_back(columnDef(false));
            } while (acceptSym(","));
            return s;
        }
        if (acceptKw("ALTER")) {
            expectKw("COLUMN");
            auto s = make(StmtKind::AlterColumn);
            s->target = target;
            s->columnDefs.push_back(columnDef(true));
            return s;
        }
        if (acceptKw("DROP")) {
            if (acceptKw("COLUMN")) {
                auto s = make(StmtKind::AlterDropColumn);
                s->target = target;
                do s->names.push_back(ident());
                while (acceptSym(","));
                return s;
            }
            acceptKw("CONSTRAINT");
            auto s = make(StmtKind::AlterDropConstraint);
            s->target = target;
            do s->names.push_back(ident());
            while (acceptSym(","));
            return s;
        }
        if (acceptKw("CHECK") || acceptKw("NOCHECK")) {
            auto s = make(StmtKind::AlterCheckConstraint);
            s->flag = t_[p_ - 1].upper == "CHECK";
            s->target = target;
            expectKw("CONSTRAINT");
            do s->names.push_back(ident());
            while (acceptSym(","));
            return s;
        }
        fail();
    }

    bool acceptIfExists() {
        if (!isKw("IF") || !isKw("EXISTS", 1)) return false;
        p_ += 2;
        return true;
    }

    StmtPtr dropStmt(std::size_t start) {
        if (acceptKw("TABLE")) {
            auto s = make(StmtKind::DropTable);
            s->ifExists = acceptIfExists();
            do s->targets.push_back(qualifiedName());
            while (acceptSym(","));
            return s;
        }
        if (acceptKw("DATABASE")) {
            auto s = make(StmtKind::DropDatabase);
            s->ifExists = acceptIfExists();
            s->name = ident();
            return s;
        }
        if (acceptKw("INDEX")) {
            auto s = make(StmtKind::DropIndex);
            s->ifExists = acceptIfExists();
            Name n = qualifiedName();
            if (acceptKw("ON")) {
                s->name = n.back();
                s->target = qualifiedName();
            } else {
                if (n.size() < 2) fail();
                s->name = n.back();
                n.pop_back();
                s->target = n;
            }
            return s;
        }
        if (isKw("FUNCTION") || isKw("VIEW") || isKw("PROCEDURE") || isKw("PROC") ||
            isKw("TRIGGER")) {
            auto s = make(StmtKind::DropRoutine);
            s->routineType = peek().upper == "PROC" ? "PROCEDURE" : peek().upper;
            ++p_;
            s->ifExists = acceptIfExists();
            do s->targets.push_back(qualifiedName());
            while (acceptSym(","));
            return s;
        }
        unsupported(start);
    }

    StmtPtr grant() {
        auto s = make(StmtKind::Grant);
        ++p_;
        // GRANT permission[, ...] [ON object] TO principal[, ...] [WITH GRANT OPTION]
        while (!isKw("TO") && !isKw("FROM")) {
            if (atEnd()) fail();
            // The object a permission is on must exist; other securables are not checked.
            if (isKw("ON") && !isKw("OBJECT", 1) && !isKw("SCHEMA", 1) && !isKw("DATABASE", 1)) {
                ++p_;
                s->target = qualifiedName();
                continue;
            }
            ++p_;
        }
        ++p_;
        do ident();
        while (acceptSym(","));
        if (isKw("WITH") && isKw("GRANT", 1)) {
            p_ += 2;
            expectKw("OPTION");
        }
        if (acceptKw("CASCADE")) {
        }
        return s;
    }

    StmtPtr setStmt(std::size_t start) {
        if (peek().type == Tok::Variable) {
            auto s = make(StmtKind::SetVariable);
            s->name = t_[p_++].upper;
            expectSym("=");
            s->value = expr();
            return s;
        }
        if (acceptKw("IDENTITY_INSERT")) {
            auto s = make(StmtKind::SetIdentityInsert);
            s->target = qualifiedName();
            if (acceptKw("ON"))
                s->flag = true;
            else
                expectKw("OFF");
            return s;
        }
        // Session options and the setting the simulated server behaves by: either
        // value, or only ON, or only OFF. The other value would change what later
        // statements do, so it is refused rather than ignored.
        enum class Takes : std::uint8_t { Either, OnOnly, OffOnly };
        static const std::pair<const char*, Takes> onOff[] = {
            {"ANSI_NULLS", Takes::OnOnly},
            {"ANSI_PADDING", Takes::OnOnly},
            {"ANSI_WARNINGS", Takes::OnOnly},
            {"ARITHABORT", Takes::Either},
            {"CONCAT_NULL_YIELDS_NULL", Takes::OnOnly},
            {"QUOTED_IDENTIFIER", Takes::OnOnly},
            {"NUMERIC_ROUNDABORT", Takes::OffOnly},
            {"NOCOUNT", Takes::Either},
            {"XACT_ABORT", Takes::OffOnly},
            {"ANSI_NULL_DFLT_ON", Takes::OnOnly},
            {"IMPLICIT_TRANSACTIONS", Takes::OffOnly},
            {"CURSOR_CLOSE_ON_COMMIT", Takes::Either},
            {"NOEXEC", Takes::OffOnly},
            {"FMTONLY", Takes::OffOnly}};
        if (isKw("DATEFORMAT") || isKw("LANGUAGE") || isKw("DATEFIRST") || isKw("LOCK_TIMEOUT")) {
            auto s = make(StmtKind::SetOption);
            s->name = peek().upper;
            ++p_;
            if (peek().type == Tok::End) fail();
            s->names.push_back(peek().type == Tok::Number ? peek().text : foldCase(peek().text));
            // Dates are read day first and weeks start on Monday; another setting
            // would be misread. A language sets both, so none is taken.
            if (s->name == "DATEFORMAT" && s->names.back() != "DMY") unsupported(p_ - 1);
            if (s->name == "LANGUAGE" || (s->name == "DATEFIRST" && s->names.back() != "1"))
                unsupported(p_ - 1);
            ++p_;
            return s;
        }
        auto s = make(StmtKind::SetOption);
        std::vector<Takes> takes;
        do {
            auto it = std::find_if(std::begin(onOff), std::end(onOff),
                                   [&](const auto& o) { return isKw(o.first); });
            if (it == std::end(onOff)) unsupported(start);
            takes.push_back(it->second);
            s->names.push_back(peek().upper);
            ++p_;
        } while (acceptSym(","));
        if (acceptKw("ON"))
            s->flag = true;
        else
            expectKw("OFF");
        for (Takes t : takes)
            if (t == (s->flag ? Takes::OffOnly : Takes::OnOnly)) unsupported(start);
        return s;
    }

    StmtPtr declare() {
        auto block = make(StmtKind::Block);
        do {
            auto s = make(StmtKind::Declare);
            if (peek().type != Tok::Variable) fail();
            s->name = t_[p_++].upper;
            acceptKw("AS");
            if (isKw("TABLE") || isKw("CURSOR")) unsupported(p_);
            s->varType = typeSpec();
            if (acceptSym("=")) s->value = expr();
            block->body.push_back(std::move(s));
        } while (acceptSym(","));
        if (block->body.size() == 1) return std::move(block->body.front());
        return block;
    }

    // ---- expressions ----

    ExprPtr node(ExprKind k) {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        return e;
    }

    ExprPtr expr() { return orExpr(); }

    ExprPtr orExpr() {
        auto l = andExpr();
        while (acceptKw("OR")) {
            auto n = node(ExprKind::Or);
            n->args.push_back(std::move(l));
            n->args.push_back(andExpr());
            l = std::move(n);
        }
        return l;
    }

    ExprPtr andExpr() {
        auto l = notExpr();
        while (acceptKw("AND")) {
            auto n = node(ExprKind::And);
            n->args.push_back(std::move(l));
            n->args.push_back(notExpr());
            l = std::move(n);
        }
        return l;
    }

    ExprPtr notExpr() {
        if (acceptKw("NOT")) {
            auto n = node(ExprKind::Not);
            n->args.push_back(notExpr());
            return n;
        }
        return predicate();
    }

    ExprPtr predicate() {
        if (acceptKw("EXISTS")) {
            auto n = node(ExprKind::Exists);
            expectSym("(");
            n->select = selectStmt();
            expectSym(")");
            return n;
        }
        auto l = additive();
        for (;;) {
            const Token& t = peek();
            if (t.type == Tok::Symbol) {
                char op = 0;
                if (t.text == "=")
                    op = '=';
                else if (t.text == "<")
                    op = '<';
                else if (t.text == ">")
                    op = '>';
                else if (t.text == "<=" || t.text == "!>")
                    op = 'l';
                else if (t.text == ">=" || t.text == "!<")
                    op = 'g';
                else if (t.text == "<>" || t.text == "!=")
                    op = 'n';
                if (!op) return l;
                ++p_;
                auto n = node(ExprKind::Compare);
                n->op = op;
                n->args.push_back(std::move(l));
                if (isKw("ALL") || isKw("ANY") || isKw("SOME")) unsupported(p_);
                n->args.push_back(additive());
                l = std::move(n);
                continue;
            }
            bool neg = false;
            if (isKw("NOT") && (isKw("IN", 1) || isKw("LIKE", 1) || isKw("BETWEEN", 1))) {
                ++p_;
                neg = true;
            }
            if (acceptKw("IS")) {
                auto n = node(ExprKind::IsNull);
                n->negated = acceptKw("NOT");
                expectKw("NULL");
                n->args.push_back(std::move(l));
                l = std::move(n);
                continue;
            }
            if (acceptKw("IN")) {
                expectSym("(");
                ExprPtr n;
                if (isKw("SELECT")) {
                    n = node(ExprKind::InSelect);
                    n->select = selectStmt();
                    n->args.push_back(std::move(l));
                } else {
                    n = node(ExprKind::InList);
                    n->args.push_back(std::move(l));
                    do n->args.push_back(expr());
                    while (acceptSym(","));
                }
                expectSym(")");
                n->negated = neg;
                l = std::move(n);
                continue;
            }
            if (acceptKw("LIKE")) {
                auto n = node(ExprKind::Like);
                n->negated = neg;
                n->args.push_back(std::move(l));
                n->args.push_back(additive());
                if (acceptKw("ESCAPE")) unsupported(p_ - 1);
                l = std::move(n);
                continue;
            }
            if (acceptKw("BETWEEN")) {
                auto n = node(ExprKind::Between);
                n->negated = neg;
                n->args.push_back(std::move(l));
                n->args.push_back(additive());
                expectKw("AND");
                n->args.push_back(additive());
                l = std::move(n);
                continue;
            }
            if (neg) fail();
            return l;
        }
    }

    ExprPtr additive() {
        auto l = multiplicative();
        for (;;) {
            char op = 0;
            if (isSym("+"))
                op = '+';
            else if (isSym("-"))
                op = '-';
            else if (isSym("&") || isSym("|") || isSym("^"))
                unsupported(p_);
            if (!op) return l;
            ++p_;
            auto n = node(ExprKind::Arith);
            n->op = op;
            n->args.push_back(std::move(l));
            n->args.push_back(multiplicative());
            l = std::move(n);
        }
    }

    ExprPtr multiplicative() {
        auto l = unary();
        for (;;) {
            char op = 0;
            if (isSym("*"))
                op = '*';
            else if (isSym("/"))
                op = '/';
            else if (isSym("%"))
                op = '%';
            if (!op) return l;
            ++p_;
            auto n = node(ExprKind::Arith);
            n->op = op;
            n->args.push_back(std::move(l));
            n->args.push_back(unary());
            l = std::move(n);
        }
    }

    ExprPtr unary() {
        if (acceptSym("-")) {
            // Fold a negative number literal so that -2147483648 stays an int.
            if (peek().type == Tok::Number) {
                auto lit = primary();
                if (lit->literal.kind == Kind::Int || lit->literal.kind == Kind::Decimal)
                    lit->literal.i = -lit->literal.i;
                else
                    lit->literal.f = -lit->literal.f;
                return lit;
            }
            auto n = node(ExprKind::Negate);
            n->args.push_back(unary());
            return n;
        }
        if (acceptSym("+")) return unary();
        if (isSym("~")) unsupported(p_);
        return primary();
    }

    ExprPtr primary() {
        const Token& t = peek();
        switch (t.type) {
            case Tok::Number: {
                ++p_;
                auto n = node(ExprKind::Literal);
                auto v = parseNumber(t.text);
                if (!v) fail();
                if (v->kind == Kind::Int && (v->i > 2147483647LL)) {
                    // Integer literals beyond int are numeric in T-SQL.
                    v = Value::decimal(v->i, 0);
                }
                n->literal = *v;
                n->text = t.text;
                return n;
            }
            case Tok::String: {
                ++p_;
                auto n = node(ExprKind::Literal);
                n->literal = Value::text(t.text);
                return n;
            }
            case Tok::Binary: {
                ++p_;
                auto n = node(ExprKind::Literal);
                n->literal = Value::binary(t.text);
                return n;
            }
            case Tok::Param: {
                ++p_;
                auto n = node(ExprKind::Param);
                n->param = params_++;
                return n;
            }
            case Tok::Variable: {
                ++p_;
                auto n = node(ExprKind::Variable);
                n->text = t.upper;
                if (t.upper.rfind("@@", 0) == 0) {
                    n->kind = ExprKind::Function;
                    n->name = {t.upper};
                }
                return n;
            }
            case Tok::Symbol: {
                if (t.text == "(") {
                    ++p_;
                    if (isKw("SELECT")) {
                        auto n = node(ExprKind::Subquery);
                        n->select = selectStmt();
                        expectSym(")");
                        return n;
                    }
                    auto e = expr();
                    expectSym(")");
                    return e;
                }
                fail();
            }
            case Tok::Ident:
            case Tok::Quoted:
                break;
            case Tok::End:
                fail();
        }
        if (t.type == Tok::Ident) {
            if (t.upper == "NULL") {
                ++p_;
                return node(ExprKind::Literal);
            }
            if (t.upper == "CASE") return caseExpr();
            if ((t.upper == "CAST" || t.upper == "TRY_CAST") && isSym("(", 1)) {
                p_ += 2;
                auto n = node(ExprKind::Cast);
                n->args.push_back(expr());
                expectKw("AS");
                n->castType = castType();
                expectSym(")");
                return n;
            }
            if ((t.upper == "CONVERT" || t.upper == "TRY_CONVERT") && isSym("(", 1)) {
                p_ += 2;
                auto n = node(ExprKind::Cast);
                n->castType = castType();
                expectSym(",");
                n->args.push_back(expr());
                if (acceptSym(",")) n->args.push_back(expr());
                expectSym(")");
                return n;
            }
            if (isReserved(t.upper) && t.upper != "LEFT" && t.upper != "RIGHT") fail();
        }
        Name n = qualifiedName();
        if (isSym("(")) {
            ++p_;
            auto f = node(ExprKind::Function);
            f->name = n;
            f->text = nameText(n);
            f->name.back() = foldCase(n.back());
            if (acceptSym(")")) return f;
            if (acceptSym("*")) {
                f->args.push_back(node(ExprKind::Star));
                expectSym(")");
                return f;
            }
            if (acceptKw("DISTINCT"))
                f->distinct = true;
            else
                acceptKw("ALL");
            do f->args.push_back(expr());
            while (acceptSym(","));
            expectSym(")");
            if (isKw("OVER")) unsupported(p_);
            return f;
        }
        auto c = node(ExprKind::Column);
        c->name = std::move(n);
        return c;
    }

    TypeSpec castType() {
        TypeSpec t = typeSpec();
        // A character type without a length is 30 long in CAST and CONVERT.
        const Token& prev = t_[p_ - 1];
        if (!(prev.type == Tok::Symbol && prev.text == ")")) {
            if (t.base == BaseType::Char || t.base == BaseType::VarChar ||
                t.base == BaseType::NChar || t.base == BaseType::NVarChar ||
                t.base == BaseType::Binary || t.base == BaseType::VarBinary)
                t.length = 30;
        }
        return t;
    }

    ExprPtr caseExpr() {
        ++p_;
        auto n = node(ExprKind::Case);
        if (!isKw("WHEN")) {
            n->simpleCase = true;
            n->args.push_back(expr());
        }
        while (acceptKw("WHEN")) {
            n->args.push_back(expr());
            expectKw("THEN");
            n->args.push_back(expr());
        }
        if (acceptKw("ELSE")) {
            n->hasElse = true;
            n->args.push_back(expr());
        }
        expectKw("END");
        return n;
    }
};

}  // namespace

std::vector<StmtPtr> parseBatch(const std::string& sql, int& paramCount) {
    Parser p(sql);
    auto out = p.batch();
    paramCount = p.params();
    return out;
}

std::unique_ptr<Select> parseView(const std::string& sql, std::vector<std::string>& columns) {
    Parser p(sql);
    return p.viewSelect(columns);
}

ScalarFunction parseScalarFunction(const std::string& sql) {
    Parser p(sql);
    return p.scalarFunction();
}

ExprPtr parseExpression(const std::string& sql) {
    Parser p(sql);
    return p.lonelyExpression();
}

}  // namespace norvan::sim
