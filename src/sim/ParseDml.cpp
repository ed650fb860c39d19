// Parses INSERT, UPDATE and DELETE.

#include "sim/Parse.h"

namespace norvan::sim {

StmtPtr Parser::insertStmt() {
    InsertStmt s;
    acceptKw("INTO");
    s.target = qualifiedName();
    if (isSym("(") && !isKw("SELECT", 1)) {
        ++p_;
        do s.columns.push_back(ident());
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
            s.values.push_back(std::move(row));
        } while (acceptSym(","));
    } else if (acceptKw("DEFAULT")) {
        expectKw("VALUES");
        s.defaultValues = true;
    } else if (isKw("SELECT") || isSym("(")) {
        s.select = selectStmt();
    } else if (isKw("EXEC") || isKw("EXECUTE")) {
        unsupported(p_);
    } else {
        fail();
    }
    return makeStmt(std::move(s));
}

ExprPtr Parser::valueExpr() {
    if (isKw("DEFAULT")) {
        ++p_;
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Literal;
        e->text = "DEFAULT";
        return e;
    }
    return expr();
}

StmtPtr Parser::updateStmt() {
    UpdateStmt s;
    if (acceptKw("TOP")) {
        expectSym("(");
        s.top = expr();
        expectSym(")");
    }
    s.target = qualifiedName();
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
        s.assignments.push_back(std::move(a));
    } while (acceptSym(","));
    if (acceptKw("FROM")) tableRefs(s.from);
    if (acceptKw("WHERE")) s.where = expr();
    return makeStmt(std::move(s));
}

StmtPtr Parser::deleteStmt() {
    DeleteStmt s;
    if (acceptKw("TOP")) {
        expectSym("(");
        s.top = expr();
        expectSym(")");
    }
    acceptKw("FROM");
    s.target = qualifiedName();
    if (acceptKw("FROM")) tableRefs(s.from);
    if (acceptKw("WHERE")) s.where = expr();
    return makeStmt(std::move(s));
}

}  // namespace norvan::sim
