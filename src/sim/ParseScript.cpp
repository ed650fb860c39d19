// Parses what a script of a whole database carries beside its tables and rows: CREATE DATABASE
// with its files and options, ALTER DATABASE ... SET, EXEC of the system procedures such scripts
// call, users, roles and schemas. Options that change nothing the simulated server models are
// taken (TakenStmt); any other value is refused, naming the statement, since the server would
// then behave in a way the simulator does not.

#include <algorithm>

#include "sim/Parse.h"

namespace norvan::sim {

namespace {

/// How a database option is taken: its accepted values (upper-cased; empty takes any value), or
/// none when the option is a single word (SET MULTI_USER).
struct DatabaseOption {
    const char* name;
    std::vector<std::string> values;
    bool flag = false;
};

// Why each is taken: the product's connections (ODBC) set ANSI_NULLS, ANSI_PADDING,
// ANSI_WARNINGS, CONCAT_NULL_YIELDS_NULL, QUOTED_IDENTIFIER and ANSI_NULL_DFLT_ON at login, which
// overrides the database's defaults, and ARITHABORT has no effect while ANSI_WARNINGS is ON;
// cursors, triggers firing, statistics, files, recovery, the service broker, snapshot versions,
// locking and cross-database ownership are not modelled; the compatibility levels from 100 on
// treat every statement the simulator takes alike. Not taken: READ_ONLY, SINGLE_USER,
// RESTRICTED_USER, OFFLINE (connections and writes would fail), NUMERIC_ROUNDABORT ON (rounding
// would fail), PARTIAL containment, a level below 100, and every option not listed.
const std::vector<DatabaseOption>& databaseOptions() {
    static const std::vector<DatabaseOption> options = {
        {"COMPATIBILITY_LEVEL", {"100", "110", "120", "130", "140", "150", "160"}},
        {"ANSI_NULL_DEFAULT", {"ON", "OFF"}},
        {"ANSI_NULLS", {"ON", "OFF"}},
        {"ANSI_PADDING", {"ON", "OFF"}},
        {"ANSI_WARNINGS", {"ON", "OFF"}},
        {"ARITHABORT", {"ON", "OFF"}},
        {"CONCAT_NULL_YIELDS_NULL", {"ON", "OFF"}},
        {"QUOTED_IDENTIFIER", {"ON", "OFF"}},
        {"NUMERIC_ROUNDABORT", {"OFF"}},
        {"CURSOR_CLOSE_ON_COMMIT", {"ON", "OFF"}},
        {"CURSOR_DEFAULT", {"LOCAL", "GLOBAL"}},
        {"RECURSIVE_TRIGGERS", {"ON", "OFF"}},
        {"AUTO_CLOSE", {"ON", "OFF"}},
        {"AUTO_SHRINK", {"ON", "OFF"}},
        {"AUTO_CREATE_STATISTICS", {"ON", "OFF"}},
        {"AUTO_UPDATE_STATISTICS", {"ON", "OFF"}},
        {"AUTO_UPDATE_STATISTICS_ASYNC", {"ON", "OFF"}},
        {"DATE_CORRELATION_OPTIMIZATION", {"ON", "OFF"}},
        {"TRUSTWORTHY", {"ON", "OFF"}},
        {"DB_CHAINING", {"ON", "OFF"}},
        {"ALLOW_SNAPSHOT_ISOLATION", {"ON", "OFF"}},
        {"READ_COMMITTED_SNAPSHOT", {"ON", "OFF"}},
        {"PARAMETERIZATION", {"SIMPLE", "FORCED"}},
        {"HONOR_BROKER_PRIORITY", {"ON", "OFF"}},
        {"RECOVERY", {"FULL", "SIMPLE", "BULK_LOGGED"}},
        {"PAGE_VERIFY", {"CHECKSUM", "TORN_PAGE_DETECTION", "NONE"}},
        {"TORN_PAGE_DETECTION", {"ON", "OFF"}},
        {"FILESTREAM", {}},
        {"TARGET_RECOVERY_TIME", {}},
        {"DELAYED_DURABILITY", {"DISABLED", "ALLOWED", "FORCED"}},
        {"ACCELERATED_DATABASE_RECOVERY", {"ON", "OFF"}},
        {"QUERY_STORE", {"ON", "OFF", "CLEAR"}},
        {"MIXED_PAGE_ALLOCATION", {"ON", "OFF"}},
        {"VARDECIMAL_STORAGE_FORMAT", {"ON"}},
        {"CHANGE_TRACKING", {"OFF"}},
        {"CONTAINMENT", {"NONE"}},
        {"MULTI_USER", {}, true},
        {"READ_WRITE", {}, true},
        {"ONLINE", {}, true},
        {"ENABLE_BROKER", {}, true},
        {"DISABLE_BROKER", {}, true},
        {"NEW_BROKER", {}, true},
        {"ERROR_BROKER_CONVERSATIONS", {}, true},
    };
    return options;
}

}  // namespace

StmtPtr Parser::createDatabase(std::size_t start) {
    CreateDatabaseStmt s;
    s.name = ident();
    // Partial containment changes how names and temporary objects are compared.
    if (acceptKw("CONTAINMENT")) {
        expectSym("=");
        if (!acceptKw("NONE")) unsupported(start);
    }
    // Where the files lie and how they grow changes nothing simulated.
    auto files = [this, start] {
        do {
            if (acceptKw("FILEGROUP")) {
                ident();
                if (acceptKw("CONTAINS")) unsupported(start);
                acceptKw("DEFAULT");
            }
            skipParens();
        } while (acceptSym(","));
    };
    if (acceptKw("ON")) {
        acceptKw("PRIMARY");
        files();
    }
    if (acceptKw("LOG")) {
        expectKw("ON");
        files();
    }
    if (acceptKw("COLLATE")) collation();
    if (acceptKw("WITH")) {
        do {
            // Object names are nvarchar, which both catalogue collations compare as the default
            // collation does; the other options of CREATE DATABASE change what sessions do.
            if (acceptKw("CATALOG_COLLATION")) {
                expectSym("=");
                std::size_t at = p_;
                std::string name = foldCase(ident());
                if (name != "DATABASE_DEFAULT" && name != "SQL_LATIN1_GENERAL_CP1_CI_AS")
                    unsupported(at);
            } else if (acceptKw("TRUSTWORTHY") || acceptKw("DB_CHAINING")) {
                if (!acceptKw("ON")) expectKw("OFF");
            } else {
                unsupported(start);
            }
        } while (acceptSym(","));
    }
    if (isKw("FOR") || isKw("AS")) unsupported(start);
    return makeStmt(std::move(s));
}

StmtPtr Parser::alterDatabase(std::size_t start) {
    TakenStmt s;
    s.alterDatabase = true;
    // Scoped configurations tune the optimizer (cardinality estimation, MAXDOP, parameter
    // sniffing, ...), which is not modelled.
    if (isKw("SCOPED") && isKw("CONFIGURATION", 1)) {
        p_ += 2;
        if (acceptKw("CLEAR")) {
            ident();
            return makeStmt(std::move(s));
        }
        if (acceptKw("FOR")) expectKw("SECONDARY");
        expectKw("SET");
        ident();
        expectSym("=");
        if (atEnd()) fail();
        ++p_;
        return makeStmt(std::move(s));
    }
    if (!acceptKw("CURRENT")) s.database = ident();
    if (!acceptKw("SET")) unsupported(start);
    const auto& options = databaseOptions();
    do {
        auto it = std::find_if(options.begin(), options.end(),
                               [&](const DatabaseOption& o) { return isKw(o.name); });
        if (it == options.end()) unsupported(start);
        ++p_;
        if (it->flag) continue;
        acceptSym("=");
        if (isSym("(")) {  // FILESTREAM (NON_TRANSACTED_ACCESS = OFF, ...)
            skipParens();
            continue;
        }
        if (atEnd()) fail();
        const std::string value = peek().type == Tok::Number ? peek().text : peek().upper;
        if (!it->values.empty() &&
            std::find(it->values.begin(), it->values.end(), value) == it->values.end())
            unsupported(start);
        ++p_;
        if (std::string_view(it->name) == "TARGET_RECOVERY_TIME" && !acceptKw("SECONDS"))
            expectKw("MINUTES");
        // QUERY_STORE = ON (OPERATION_MODE = READ_WRITE, ...), AUTO_CREATE_STATISTICS ON
        // (INCREMENTAL = ON): how the server keeps its statistics.
        if (isSym("(")) skipParens();
    } while (acceptSym(","));
    if (acceptKw("WITH")) {
        if (acceptKw("NO_WAIT")) return makeStmt(std::move(s));
        expectKw("ROLLBACK");
        if (acceptKw("AFTER")) {
            signedInt();
            acceptKw("SECONDS");
        } else {
            expectKw("IMMEDIATE");
        }
    }
    return makeStmt(std::move(s));
}

StmtPtr Parser::exec(std::size_t start, const std::string& returnCode) {
    Name proc = qualifiedName();
    const std::string name = foldCase(proc.back());
    const std::string database = proc.size() >= 3 ? proc[proc.size() - 3] : std::string();
    if (name == "SP_GETAPPLOCK" || name == "SP_RELEASEAPPLOCK")
        return appLock(start, name == "SP_RELEASEAPPLOCK", returnCode, database);
    // Only the application locks' return codes are modelled.
    if (!returnCode.empty()) unsupported(start);
    // The arguments: [@name =] value, ...
    std::vector<Token> args;
    if (!atEnd() && !isSym(";") && (peek().type != Tok::Ident || !isReserved(peek().upper))) {
        do {
            if (peek().type == Tok::Variable && isSym("=", 1)) p_ += 2;
            acceptSym("-");
            if (atEnd()) fail();
            args.push_back(t_[p_++]);
            acceptKw("OUTPUT");
        } while (acceptSym(","));
    }
    if (name == "SP_EXECUTESQL") {
        // One literal statement and no parameters: a statement in a variable or with parameters
        // of its own is not what the scripts send.
        if (args.size() != 1 || args[0].type != Tok::String) unsupported(start);
        ExecSqlStmt s;
        s.database = database;
        s.sql = args[0].text;
        return makeStmt(std::move(s));
    }
    // Taken and ignored: extended properties (descriptions nothing reads), full-text enabling
    // (no effect on the server since 2008), vardecimal storage, and role membership (there is
    // no permission model).
    static const char* const ignored[] = {"SP_ADDEXTENDEDPROPERTY", "SP_UPDATEEXTENDEDPROPERTY",
                                          "SP_FULLTEXT_DATABASE", "SP_DB_VARDECIMAL_STORAGE_FORMAT",
                                          "SP_ADDROLEMEMBER"};
    if (std::none_of(std::begin(ignored), std::end(ignored),
                     [&](const char* n) { return name == n; }))
        unsupported(start);
    TakenStmt s;
    s.database = database;
    return makeStmt(std::move(s));
}

StmtPtr Parser::appLock(std::size_t start, bool release, std::string returnCode,
                        std::string database) {
    // The procedures' parameters in their order, for arguments given by position.
    static const std::vector<std::string> getParams = {"@RESOURCE", "@LOCKMODE", "@LOCKOWNER",
                                                       "@LOCKTIMEOUT", "@DBPRINCIPAL"};
    static const std::vector<std::string> releaseParams = {"@RESOURCE", "@LOCKOWNER",
                                                           "@DBPRINCIPAL"};
    const std::vector<std::string>& params = release ? releaseParams : getParams;
    AppLockStmt s;
    s.release = release;
    s.returnCode = std::move(returnCode);
    s.database = std::move(database);
    std::size_t position = 0;
    bool named = false;
    if (!atEnd() && !isSym(";") && (peek().type != Tok::Ident || !isReserved(peek().upper))) {
        do {
            std::string param;
            if (peek().type == Tok::Variable && isSym("=", 1)) {
                param = peek().upper;
                p_ += 2;
                named = true;
            } else {
                // A positional argument after a named one, or one too many, is not what this
                // program sends.
                if (named || position >= params.size()) unsupported(start);
                param = params[position];
            }
            ++position;
            std::optional<std::string> value;
            const bool negative = acceptSym("-");
            if (atEnd()) fail();
            const Token& t = t_[p_++];
            if (t.type == Tok::String && !negative) {
                value = t.text;
            } else if (t.type == Tok::Number) {
                value = (negative ? "-" : "") + t.text;
            } else if (t.type != Tok::Ident || t.upper != "NULL" || negative) {
                unsupported(start);  // a variable or an expression as an argument
            }
            if (param == "@RESOURCE") {
                s.resource = value;
            } else if (param == "@LOCKMODE" && !release) {
                s.mode = value;
            } else if (param == "@LOCKOWNER") {
                s.owner = value;
            } else if (param == "@LOCKTIMEOUT" && !release) {
                s.timeout = value;
            } else if (param == "@DBPRINCIPAL") {
                s.principal = value;
            } else {
                unsupported(start);
            }
        } while (acceptSym(","));
    }
    return makeStmt(std::move(s));
}

StmtPtr Parser::principal(std::size_t start, bool alter) {
    // Users, roles and schemas: there is no permission model and every object is in dbo.
    TakenStmt s;
    if (alter) {
        // ALTER ROLE role ADD|DROP MEMBER principal
        expectKw("ROLE");
        ident();
        if (!acceptKw("ADD") && !acceptKw("DROP")) unsupported(start);  // WITH NAME = ...
        expectKw("MEMBER");
        ident();
        return makeStmt(std::move(s));
    }
    if (acceptKw("USER")) {
        ident();
        if (acceptKw("FOR") || acceptKw("FROM")) {
            if (!acceptKw("LOGIN")) unsupported(start);  // certificates, external providers
            ident();
        } else if (acceptKw("WITHOUT")) {
            expectKw("LOGIN");
        }
        if (acceptKw("WITH")) {
            do {
                ident();
                expectSym("=");
                if (atEnd()) fail();
                ++p_;
            } while (acceptSym(","));
        }
        return makeStmt(std::move(s));
    }
    if (acceptKw("ROLE")) {
        ident();
        if (acceptKw("AUTHORIZATION")) ident();
        return makeStmt(std::move(s));
    }
    expectKw("SCHEMA");
    ident();
    if (acceptKw("AUTHORIZATION")) ident();
    // What follows CREATE SCHEMA in its batch would be created in the new schema, which is not
    // modelled.
    while (acceptSym(";")) {
    }
    if (!atEnd()) unsupported(start);
    return makeStmt(std::move(s));
}

}  // namespace norvan::sim
