// Parses batches: statement dispatch, routines, control flow, SET and DECLARE; the other statement
// families are parsed in ParseSelect.cpp, ParseDml.cpp, ParseDdl.cpp, ParseAlterDrop.cpp and
// ParseExpr.cpp.

#include "sim/Parse.h"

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

std::vector<StmtPtr> Parser::batch() {
    std::vector<StmtPtr> out;
    while (!atEnd()) {
        if (acceptSym(";")) continue;
        out.push_back(statement());
    }
    return out;
}

StmtPtr Parser::statement() {
    Nest nest(*this);
    std::size_t start = p_;
    const int line = lineOf(start);
    StmtPtr s = statementBody();
    s->text = textFrom(start);
    s->line = line;
    return s;
}

StmtPtr Parser::statementBody() {
    std::size_t start = p_;
    if (isKw("SELECT")) {
        SelectStmt s;
        s.select = selectStmt();
        return makeStmt(std::move(s));
    }
    if (isSym("(") && isKw("SELECT", 1)) {
        SelectStmt s;
        s.select = selectStmt();
        return makeStmt(std::move(s));
    }
    if (acceptKw("INSERT")) return insertStmt();
    if (acceptKw("UPDATE")) return updateStmt();
    if (acceptKw("DELETE")) return deleteStmt();
    if (acceptKw("CREATE")) return createStmt(start);
    if (acceptKw("ALTER")) {
        if (acceptKw("TABLE")) return alterTable();
        if (acceptKw("DATABASE")) return alterDatabase(start);
        if (isKw("ROLE")) return principal(start, true);
        if (isKw("FUNCTION") || isKw("VIEW") || isKw("PROCEDURE") || isKw("PROC") ||
            isKw("TRIGGER"))
            return routine(start, true);
        unsupported(start);
    }
    if (acceptKw("DROP")) return dropStmt(start);
    if (acceptKw("USE")) {
        UseStmt s;
        s.name = ident();
        return makeStmt(std::move(s));
    }
    if (isKw("GRANT") || isKw("REVOKE") || isKw("DENY")) return grant();
    if (acceptKw("EXEC") || acceptKw("EXECUTE")) {
        // EXEC @rc = proc, EXEC (@sql): a return code or a statement in a variable.
        if (!isName()) unsupported(start);
        return exec(start);
    }
    if (acceptKw("SET")) return setStmt(start);
    if (acceptKw("DECLARE")) return declare();
    if (acceptKw("IF")) {
        IfStmt s;
        s.condition = expr();
        s.body.push_back(statement());
        if (acceptKw("ELSE")) s.body.push_back(statement());
        return makeStmt(std::move(s));
    }
    if (acceptKw("WHILE")) {
        WhileStmt s;
        s.condition = expr();
        s.body.push_back(statement());
        return makeStmt(std::move(s));
    }
    if (isKw("BEGIN") && !isKw("TRAN", 1) && !isKw("TRANSACTION", 1)) {
        ++p_;
        BlockStmt s;
        while (!isKw("END")) {
            if (atEnd()) fail();
            if (acceptSym(";")) continue;
            s.body.push_back(statement());
        }
        ++p_;
        return makeStmt(std::move(s));
    }
    if (acceptKw("PRINT")) {
        PrintStmt s;
        s.value = expr();
        return makeStmt(std::move(s));
    }
    if (acceptKw("RETURN")) {
        ReturnStmt s;
        bool bare = atEnd() || isSym(";") ||
                    (peek().type == Tok::Ident && isReserved(peek().upper) && !isKw("NULL") &&
                     !isKw("CASE") && !isKw("NOT") && !isKw("EXISTS"));
        if (!bare) s.value = expr();
        return makeStmt(std::move(s));
    }
    if (acceptKw("TRUNCATE")) {
        expectKw("TABLE");
        TruncateStmt s;
        s.target = qualifiedName();
        return makeStmt(std::move(s));
    }
    if (acceptKw("DBCC")) {
        if (!acceptKw("CHECKIDENT")) unsupported(start);
        ReseedStmt s;
        expectSym("(");
        if (peek().type == Tok::String) {
            s.target = splitName(t_[p_++].text);
        } else {
            s.target = qualifiedName();
        }
        expectSym(",");
        expectKw("RESEED");
        if (acceptSym(",")) s.value = expr();
        expectSym(")");
        return makeStmt(std::move(s));
    }
    if (StmtPtr s = transactionStmt(start)) return s;
    unsupported(start);
}

StmtPtr Parser::setStmt(std::size_t start) {
    if (peek().type == Tok::Variable) {
        SetVariableStmt s;
        s.name = t_[p_++].upper;
        expectSym("=");
        s.value = expr();
        return makeStmt(std::move(s));
    }
    if (acceptKw("IDENTITY_INSERT")) {
        SetIdentityInsertStmt s;
        s.target = qualifiedName();
        if (acceptKw("ON"))
            s.on = true;
        else
            expectKw("OFF");
        return makeStmt(std::move(s));
    }
    // Session options and the setting the simulated server behaves by: either
    // value, or only ON, or only OFF. The other value would change what later
    // statements do, so it is refused rather than ignored. ANSI_PADDING OFF is
    // taken but refuses the columns it would govern (Engine.cpp).
    enum class Takes : std::uint8_t { Either, OnOnly, OffOnly };
    static const std::pair<const char*, Takes> onOff[] = {
        {"ANSI_NULLS", Takes::OnOnly},
        {"ANSI_PADDING", Takes::Either},
        {"ANSI_WARNINGS", Takes::OnOnly},
        {"ARITHABORT", Takes::Either},
        {"CONCAT_NULL_YIELDS_NULL", Takes::OnOnly},
        {"QUOTED_IDENTIFIER", Takes::OnOnly},
        {"NUMERIC_ROUNDABORT", Takes::OffOnly},
        {"NOCOUNT", Takes::Either},
        {"XACT_ABORT", Takes::Either},
        {"ANSI_NULL_DFLT_ON", Takes::OnOnly},
        {"IMPLICIT_TRANSACTIONS", Takes::OffOnly},
        {"CURSOR_CLOSE_ON_COMMIT", Takes::Either},
        {"NOEXEC", Takes::OffOnly},
        {"FMTONLY", Takes::OffOnly}};
    if (isKw("DATEFORMAT") || isKw("LANGUAGE") || isKw("DATEFIRST") || isKw("LOCK_TIMEOUT") ||
        isKw("TEXTSIZE")) {
        SetOptionStmt s;
        s.name = peek().upper;
        ++p_;
        if (peek().type == Tok::End) fail();
        s.names.push_back(peek().type == Tok::Number ? peek().text : foldCase(peek().text));
        // Dates are read day first or month first; the year-first and middle orders are not
        // modelled and would be misread. A language sets the date format, the first weekday
        // and the names of months, so none is taken. DATEFIRST takes the server's 1 to 7 (the
        // server's message for another value is not modelled).
        if (s.name == "DATEFORMAT" && s.names.back() != "DMY" && s.names.back() != "MDY")
            unsupported(p_ - 1);
        const std::string& v = s.names.back();
        // TEXTSIZE only at its largest, as SQL Server's ODBC drivers set it on connecting: a
        // smaller one would cut long texts in results, which is not modelled.
        if (s.name == "LANGUAGE" ||
            (s.name == "DATEFIRST" && !(v.size() == 1 && v[0] >= '1' && v[0] <= '7')) ||
            (s.name == "TEXTSIZE" && v != "2147483647"))
            unsupported(p_ - 1);
        ++p_;
        return makeStmt(std::move(s));
    }
    SetOptionStmt s;
    std::vector<Takes> takes;
    do {
        auto it = std::find_if(std::begin(onOff), std::end(onOff),
                               [&](const auto& o) { return isKw(o.first); });
        if (it == std::end(onOff)) unsupported(start);
        takes.push_back(it->second);
        s.names.push_back(peek().upper);
        ++p_;
    } while (acceptSym(","));
    if (acceptKw("ON"))
        s.on = true;
    else
        expectKw("OFF");
    for (Takes t : takes)
        if (t == (s.on ? Takes::OffOnly : Takes::OnOnly)) unsupported(start);
    return makeStmt(std::move(s));
}

StmtPtr Parser::declare() {
    BlockStmt block;
    do {
        DeclareStmt s;
        if (peek().type != Tok::Variable) fail();
        s.name = t_[p_++].upper;
        acceptKw("AS");
        if (isKw("TABLE") || isKw("CURSOR")) unsupported(p_);
        s.varType = typeSpec();
        if (acceptSym("=")) s.value = expr();
        block.body.push_back(makeStmt(std::move(s)));
    } while (acceptSym(","));
    if (block.body.size() == 1) return std::move(block.body.front());
    return makeStmt(std::move(block));
}

std::vector<StmtPtr> parseBatch(const std::string& sql, int& paramCount) {
    Parser p(sql);
    auto out = p.batch();
    paramCount = p.params();
    return out;
}

}  // namespace norvan::sim
