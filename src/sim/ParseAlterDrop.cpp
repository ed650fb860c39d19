// Parses ALTER TABLE, DROP and GRANT/REVOKE/DENY.

#include "sim/Parse.h"

namespace norvan::sim {

StmtPtr Parser::alterTable() {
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

bool Parser::acceptIfExists() {
    if (!isKw("IF") || !isKw("EXISTS", 1)) return false;
    p_ += 2;
    return true;
}

StmtPtr Parser::dropStmt(std::size_t start) {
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
    if (isKw("FUNCTION") || isKw("VIEW") || isKw("PROCEDURE") || isKw("PROC") || isKw("TRIGGER")) {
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

StmtPtr Parser::grant() {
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

}  // namespace norvan::sim
