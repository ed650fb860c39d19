// Parses SELECT: select lists, FROM with joins and derived tables, grouping, ordering, UNION.

#include "sim/Parse.h"

namespace norvan::sim {

std::unique_ptr<Select> Parser::selectStmt() {
    Nest nest(*this);
    if (acceptSym("(")) {
        auto s = selectStmt();
        expectSym(")");
        return s;
    }
    auto sel = selectCore();
    // The arms of a UNION are read in a loop and chained, so that many arms cost no recursion.
    Select* last = sel.get();
    int arms = 1;
    while (acceptKw("UNION")) {
        countTerm(arms);
        last->unionAll = acceptKw("ALL");
        std::size_t at = p_;
        std::unique_ptr<Select> arm;
        if (acceptSym("(")) {
            arm = selectStmt();
            expectSym(")");
            if (!arm->orderBy.empty() || arm->unionNext) unsupported(at);
        } else {
            arm = selectCore();
        }
        last->unionNext = std::move(arm);
        last = last->unionNext.get();
    }
    if (isKw("ORDER")) {
        if (sel->unionNext) unsupported(p_);  // ORDER BY over a whole UNION
        ++p_;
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

/// SELECT ... [FROM ...] [WHERE ...] [GROUP BY ...] [HAVING ...]: one arm, without UNION or ORDER
/// BY.
std::unique_ptr<Select> Parser::selectCore() {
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
    return sel;
}

SelectItem Parser::selectItem() {
    SelectItem it;
    if (acceptSym("*")) {
        it.star = true;
        return it;
    }
    // t.* and Db.dbo.t.*
    {
        std::size_t k = 0;
        while ((peek(k).type == Tok::Ident || peek(k).type == Tok::Quoted) && isSym(".", k + 1)) {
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

void Parser::tableRefs(std::vector<TableRef>& out) {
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

TableRef Parser::tableRef(JoinType jt) {
    TableRef r;
    r.join = jt;
    if (acceptSym("(")) {
        r.derived = selectStmt();
        expectSym(")");
    } else {
        r.name = qualifiedName();
        if (acceptSym("(")) {  // a table-valued function's call
            r.call = true;
            if (!acceptSym(")")) {
                do r.args.push_back(expr());
                while (acceptSym(","));
                expectSym(")");
            }
        }
    }
    if (acceptKw("AS"))
        r.alias = ident();
    else if ((peek().type == Tok::Ident && !isReserved(peek().upper)) || peek().type == Tok::Quoted)
        r.alias = ident();
    if (isKw("WITH") && isSym("(", 1)) {  // table hints such as WITH (NOLOCK)
        ++p_;
        skipParens();
    }
    return r;
}

void Parser::skipParens() {
    expectSym("(");
    int depth = 1;
    while (depth > 0) {
        if (atEnd()) fail();
        // Options that change what statements do later are not simulated: duplicate keys
        // ignored, an index rebuilt in place, history, memory-optimized or ledger tables.
        if ((isKw("IGNORE_DUP_KEY") || isKw("DROP_EXISTING") || isKw("SYSTEM_VERSIONING") ||
             isKw("MEMORY_OPTIMIZED") || isKw("LEDGER")) &&
            isSym("=", 1) && isKw("ON", 2))
            unsupported(p_);
        if (isSym("("))
            ++depth;
        else if (isSym(")"))
            --depth;
        ++p_;
    }
}

}  // namespace norvan::sim
