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
            isKw("CHECK") || isKw("DEFAULT")) {
            AlterAddConstraintStmt s;
            s.target = target;
            s.withNoCheck = noCheck;
            do s.constraints.push_back(tableConstraint());
            while (acceptSym(","));
            return makeStmt(std::move(s));
        }
        AlterAddColumnsStmt s;
        s.target = target;
        do {
            if (isKw("CONSTRAINT") || isKw("PRIMARY") || isKw("FOREIGN"))
                s.constraints.push_back(tableConstraint());
            else
                s.columnDefs.push_back(columnDef(false));
        } while (acceptSym(","));
        return makeStmt(std::move(s));
    }
    if (acceptKw("ALTER")) {
        expectKw("COLUMN");
        AlterColumnStmt s;
        s.target = target;
        s.columnDefs.push_back(columnDef(true));
        return makeStmt(std::move(s));
    }
    if (acceptKw("DROP")) {
        if (acceptKw("COLUMN")) {
            AlterDropColumnStmt s;
            s.target = target;
            do s.names.push_back(ident());
            while (acceptSym(","));
            return makeStmt(std::move(s));
        }
        acceptKw("CONSTRAINT");
        AlterDropConstraintStmt s;
        s.target = target;
        do s.names.push_back(ident());
        while (acceptSym(","));
        return makeStmt(std::move(s));
    }
    // Triggers are stored, never run, so enabling or disabling one changes nothing simulated.
    if (acceptKw("ENABLE") || acceptKw("DISABLE")) {
        expectKw("TRIGGER");
        do ident();
        while (acceptSym(","));
        TakenStmt s;
        s.table = target;
        return makeStmt(std::move(s));
    }
    if (acceptKw("CHECK") || acceptKw("NOCHECK")) {
        AlterCheckConstraintStmt s;
        s.check = t_[p_ - 1].upper == "CHECK";
        s.target = target;
        expectKw("CONSTRAINT");
        do s.names.push_back(ident());
        while (acceptSym(","));
        return makeStmt(std::move(s));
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
        DropTableStmt s;
        s.ifExists = acceptIfExists();
        do s.targets.push_back(qualifiedName());
        while (acceptSym(","));
        return makeStmt(std::move(s));
    }
    if (acceptKw("DATABASE")) {
        DropDatabaseStmt s;
        s.ifExists = acceptIfExists();
        s.name = ident();
        return makeStmt(std::move(s));
    }
    if (acceptKw("INDEX")) {
        DropIndexStmt s;
        s.ifExists = acceptIfExists();
        Name n = qualifiedName();
        if (acceptKw("ON")) {
            s.name = n.back();
            s.target = qualifiedName();
        } else {
            if (n.size() < 2) fail();
            s.name = n.back();
            n.pop_back();
            s.target = n;
        }
        return makeStmt(std::move(s));
    }
    if (isKw("FUNCTION") || isKw("VIEW") || isKw("PROCEDURE") || isKw("PROC") || isKw("TRIGGER")) {
        DropRoutineStmt s;
        s.routineType = peek().upper == "PROC" ? "PROCEDURE" : peek().upper;
        ++p_;
        s.ifExists = acceptIfExists();
        do s.targets.push_back(qualifiedName());
        while (acceptSym(","));
        return makeStmt(std::move(s));
    }
    unsupported(start);
}

StmtPtr Parser::grant() {
    GrantStmt s;
    s.verb = peek().upper;
    ++p_;
    // GRANT permission[, ...] [ON object] TO principal[, ...] [WITH GRANT OPTION]
    while (!isKw("TO") && !isKw("FROM")) {
        if (atEnd()) fail();
        if (s.target.empty() && !isKw("ON") && peek().type == Tok::Ident)
            s.permissions.push_back(peek().upper);
        // The object a permission is on must exist; other securables are not checked.
        if (isKw("ON") && !isKw("OBJECT", 1) && !isKw("SCHEMA", 1) && !isKw("DATABASE", 1)) {
            ++p_;
            s.target = qualifiedName();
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
    if (acceptKw("AS")) ident();  // the grantor, as scripts of a database write it
    return makeStmt(std::move(s));
}

}  // namespace norvan::sim
