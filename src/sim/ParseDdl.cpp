// Parses CREATE (databases, tables, indexes, routines), column types and definitions, and
// table constraints.

#include <charconv>
#include <optional>

#include "sim/Parse.h"

namespace norvan::sim {

namespace {

/// The value of a number token that is a whole number fitting `T` ("8", not
/// "8.5", ".0" or twenty digits), or nullopt.
template <class T>
std::optional<T> wholeNumber(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return v;
}

}  // namespace

StmtPtr Parser::createStmt(std::size_t start) {
    if (acceptKw("DATABASE")) return createDatabase(start);
    if (isKw("USER") || isKw("ROLE") || isKw("SCHEMA")) return principal(start, false);
    if (acceptKw("TABLE")) return createTable();
    if (isKw("FUNCTION") || isKw("VIEW") || isKw("PROCEDURE") || isKw("PROC") || isKw("TRIGGER"))
        return routine(start, false);
    bool unique = acceptKw("UNIQUE");
    bool clustered = false;
    if (acceptKw("CLUSTERED"))
        clustered = true;
    else
        acceptKw("NONCLUSTERED");
    if (acceptKw("INDEX")) {
        CreateIndexStmt s;
        s.unique = unique;
        s.clustered = clustered;
        s.name = ident();
        expectKw("ON");
        s.target = qualifiedName();
        expectSym("(");
        do {
            s.columns.push_back(ident());
            bool desc = false;
            if (acceptKw("DESC"))
                desc = true;
            else
                acceptKw("ASC");
            s.descending.push_back(desc);
        } while (acceptSym(","));
        expectSym(")");
        // Included columns are not kept, so an index with them is not taken.
        if (isKw("INCLUDE")) unsupported(p_);
        if (acceptKw("WITH")) withOptions();
        if (acceptKw("ON")) ident();
        return makeStmt(std::move(s));
    }
    unsupported(start);
}

// Only the default collation, Latin1_General_CI_AS, is simulated (code page 1252, case-
// insensitive, accent-sensitive, 'ß' equal to 'ss'). Another one would compare, sort or store
// texts differently, so it is refused rather than taken as this one; that includes
// SQL_Latin1_General_CP1_CI_AS, whose varchar comparisons follow another sort order.
void Parser::collation() {
    std::size_t at = p_;
    std::string name = foldCase(ident());
    if (name != "LATIN1_GENERAL_CI_AS" && name != "DATABASE_DEFAULT") unsupported(at);
}

void Parser::withOptions() {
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

StmtPtr Parser::routine(std::size_t start, bool alter) {
    CreateRoutineStmt s;
    std::string kind = peek().upper;
    ++p_;
    if (kind == "PROC") kind = "PROCEDURE";
    s.routineType = kind;
    s.alter = alter;
    s.target = qualifiedName();
    routineBody(s);
    // The body runs to the end of the batch, as the server requires.
    s.definition = src_.substr(t_[start].pos);
    while (!s.definition.empty() && std::isspace(static_cast<unsigned char>(s.definition.back())))
        s.definition.pop_back();
    while (!atEnd()) ++p_;
    return makeStmt(std::move(s));
}

StmtPtr Parser::createTable() {
    CreateTableStmt s;
    s.target = qualifiedName();
    expectSym("(");
    for (;;) {
        if (isSym(")")) break;  // a trailing comma before the closing parenthesis
        if (isKw("CONSTRAINT") || isKw("PRIMARY") || isKw("UNIQUE") || isKw("FOREIGN") ||
            isKw("CHECK"))
            s.constraints.push_back(tableConstraint());
        else
            s.columnDefs.push_back(columnDef(false));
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
    return makeStmt(std::move(s));
}

TypeSpec Parser::typeSpec() {
    std::size_t at = p_;
    Name n = qualifiedName();
    std::string upper = foldCase(n.back());
    if (upper == "DOUBLE" && acceptKw("PRECISION")) upper = "FLOAT";
    auto base = baseTypeByName(upper);
    if (!base) {
        p_ = at;
        throw SqlError(2715,
                       "Column, parameter, or variable #1: Cannot find data type " + n.back() + ".",
                       true);
    }
    acceptKw("VARYING");
    TypeSpec t = defaultSpec(*base, false);
    if (acceptSym("(")) {
        if (acceptKw("MAX")) {
            t.length = -1;
        } else {
            int a = typeNumber();
            if (acceptSym(",")) {
                t.scale = typeNumber();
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
    // A precision outside 1..38 or a scale above it is an error on the server (2750, 192)
    // whose wording is not modelled here.
    if ((t.base == BaseType::Decimal || t.base == BaseType::Numeric) &&
        (t.precision < 1 || t.precision > 38 || t.scale < 0 || t.scale > t.precision))
        unsupported(at);
    return t;
}

void Parser::referentialActions(bool& del, bool& upd) {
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

std::shared_ptr<Expr> Parser::defaultExpression(std::string& text) {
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

ColumnDef Parser::columnDef(bool alterColumn) {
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

std::int64_t Parser::signedInt() {
    bool neg = acceptSym("-");
    if (peek().type != Tok::Number) fail();
    // A number that is not whole or does not fit is the server's syntax error,
    // never an exception of the conversion.
    auto v = wholeNumber<std::int64_t>(peek().text);
    if (!v) fail();
    ++p_;
    return neg ? -*v : *v;
}

int Parser::typeNumber() {
    if (peek().type != Tok::Number) fail();
    auto v = wholeNumber<int>(peek().text);
    if (!v) fail();
    ++p_;
    return *v;
}

/// After REFERENCES: the table, its columns if named, and the cascade rules
/// (of a column's inline key or of a table constraint).
template <class Def>
void Parser::referencedKey(Def& c) {
    c.references = qualifiedName();
    if (acceptSym("(")) {
        do c.refColumns.push_back(ident());
        while (acceptSym(","));
        expectSym(")");
    }
    referentialActions(c.deleteCascade, c.updateCascade);
}

void Parser::keyColumns(ConstraintDef& c) {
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

ConstraintDef Parser::tableConstraint() {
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

}  // namespace norvan::sim
