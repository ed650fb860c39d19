#include "sim/Server.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "db/ConnectionString.h"
#include "sim/Engine.h"
#include "util/Encoding.h"
#include "util/Text.h"

namespace norvan::sim {

namespace {

db::Rows toRows(const ResultSet& rs) {
    db::Rows out;
    out.columns.reserve(rs.names.size());
    for (std::size_t k = 0; k < rs.names.size(); ++k)
        out.columns.push_back({rs.names[k], rs.types[k]});
    out.rows.reserve(rs.rows.size());
    for (const auto& r : rs.rows) {
        std::vector<db::Value> row;
        row.reserve(r.size());
        for (const auto& v : r) row.push_back(toOdbcText(v));
        out.rows.push_back(std::move(row));
    }
    return out;
}

}  // namespace

class SimConnection : public db::Connection {
  public:
    SimConnection(Server& server, db::WireObserver observer)
        : server_(server), observer_(std::move(observer)) {}
    ~SimConnection() override { close(); }
    SimConnection(const SimConnection&) = delete;
    SimConnection& operator=(const SimConnection&) = delete;

    void open(const std::string& connectionString) override {
        close();
        const auto start = std::chrono::steady_clock::now();
        db::WireEvent login;
        login.kind = db::WireEventKind::Connect;
        try {
            login.database = connectSession(connectionString);
        } catch (const db::Error& e) {
            login.ok = false;
            login.error = e.what();
            login.ms = db::millisecondsSince(start);
            report(login);
            throw;
        }
        login.ms = db::millisecondsSince(start);
        report(login);
    }
    void close() noexcept override {
        if (!session_) return;
        db::WireEvent event;
        event.kind = db::WireEventKind::Disconnect;
        event.database = session_->database;
        // A connection that goes away with a transaction open has it rolled back by the server.
        server_.endSession(*session_);
        session_.reset();
        report(event);
    }
    bool isOpen() const noexcept override { return session_ != nullptr; }
    std::string database() const override { return session_ ? session_->database : std::string(); }

    void execute(const std::string& sql, const std::vector<db::Param>& params) override {
        call("execute", sql, params);
    }
    db::Rows query(const std::string& sql, const std::vector<db::Param>& params) override {
        return call("query", sql, params);
    }

  private:
    /// Opens the session the string names; returns its database. Throws db::Error.
    std::string connectSession(const std::string& connectionString) {
        // The same reader as the ODBC layer's, so a quoted value (a database
        // name holding ';' or a quote) arrives exactly as configured.
        const auto items = db::parseConnectionString(connectionString);
        const std::optional<std::string> provider = db::findItem(items, "Provider");
        std::string catalog = db::findItem(items, "Initial Catalog")
                                  .value_or(db::findItem(items, "Database").value_or(""));
        if (provider && util::iequals(*provider, "ERROR"))
            throw db::Error({db::Diagnostic{
                "IM002", 0, "Provider cannot be found. It may not be properly installed."}});
        // The real server's connections take SQL Server's providers only; a
        // simulated run must not pass a configuration a real one refuses. (A
        // string without a provider is the tests' shorthand and is taken.)
        if (provider && !db::isSqlServerProvider(*provider))
            throw db::Error(
                {db::Diagnostic{"IM002", 0, db::unsupportedProviderMessage(*provider)}});
        Session s;
        server_.openSession(s, catalog.empty() ? "master" : catalog);
        session_ = std::make_unique<Session>(s);
        return s.database;
    }

    /// One statement of the updater; the server receives its text unchanged, so
    /// the observer's event carries no separate wire text.
    db::Rows call(const char* kind, const std::string& sql, const std::vector<db::Param>& params) {
        const auto start = std::chrono::steady_clock::now();
        db::WireEvent event;
        if (observer_) {
            event.database = database();
            event.sql = sql;
            event.params = params;
            event.query = std::string_view(kind) == "query";
        }
        try {
            if (!session_)
                throw db::Error({db::Diagnostic{
                    "08003", 0, "Operation is not allowed when the object is closed."}});
            db::Rows rows = server_.call(*session_, kind, sql, params, true);
            event.ms = db::millisecondsSince(start);
            report(event);
            return rows;
        } catch (const db::Error& e) {
            event.ok = false;
            event.error = db::fullMessage(e);
            event.ms = db::millisecondsSince(start);
            report(event);
            throw;
        }
    }

    void report(db::WireEvent& event) const noexcept {
        event.connection = number_;
        db::tell(observer_, event);
    }

    Server& server_;
    db::WireObserver observer_;
    const int number_ = db::nextConnectionNumber();
    std::unique_ptr<Session> session_;
};

std::vector<std::string> splitBatches(const std::string& script) {
    std::vector<std::string> out;
    std::string current;
    for (const util::TextLine& line : util::splitLines(script)) {
        if (util::isGoLine(line.text)) {
            if (!util::trim(current).empty()) out.push_back(current);
            current.clear();
        } else {
            // A batch keeps each line with its own break.
            current.append(line.text).append(line.ending);
        }
    }
    // As sqlcmd does, the text after the last GO line is a batch too.
    if (!util::trim(current).empty()) out.push_back(current);
    return out;
}

Server::Server() : engine_(std::make_unique<Engine>()) {}
Server::~Server() = default;

void Server::openSession(Session& session, const std::string& database) {
    std::lock_guard lock(mutex_);
    DatabaseInfo* db = engine_->findDatabase(database);
    if (!db)
        throw db::Error({db::Diagnostic{"42000", 4060,
                                        "Cannot open database \"" + database +
                                            "\" requested by the login. The login failed."}});
    session.database = db->name;
    session.id = ++lastSessionId_;
}

db::Rows Server::call(Session& session, const std::string& kind, const std::string& sql,
                      const std::vector<db::Param>& params, bool record) {
    std::lock_guard lock(mutex_);
    TranscriptEntry entry;
    entry.database = session.database;
    entry.kind = kind;
    entry.sql = sql;
    entry.params = params;

    const BatchOutcome outcome = engine_->runBatch(session, sql, params);
    const std::vector<db::Diagnostic>& errors = outcome.errors;
    db::Rows rows;
    if (!outcome.results.empty()) rows = toRows(outcome.results.front());
    entry.ok = errors.empty();
    std::optional<db::Error> failure;
    if (!errors.empty()) {
        failure.emplace(errors);
        entry.error = db::fullMessage(*failure);
    }
    entry.rowsAffected = kind == "query" && !outcome.results.empty()
                             ? static_cast<long long>(outcome.results.front().rows.size())
                             : outcome.rowsAffected;
    if (record) transcript_.push_back(std::move(entry));
    if (failure) throw *failure;
    return rows;
}

void Server::runScript(const std::string& tsql) {
    Session s;
    openSession(s, "master");
    SessionEnd end{*this, s};
    for (const auto& batch : splitBatches(tsql)) call(s, "execute", batch, {}, false);
}

void Server::runScriptFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw db::Error("Cannot read the script file " + file.string() + ".");
    std::ostringstream text;
    text << in.rdbuf();
    // Management Studio saves scripts as "Unicode text" (UTF-16 with a byte order mark) or
    // "ANSI text" (Windows-1252); a script written here is UTF-8, with or without a mark.
    std::string s;
    try {
        s = util::decodeTextFile(text.str(), util::WithoutMark::Utf8OrCp1252);
    } catch (const util::EncodingError& e) {
        throw db::Error("Cannot read the script file " + file.string() + ": " + e.what());
    }
    runScript(s);
}

std::unique_ptr<db::Connection> Server::connect(db::WireObserver observer) {
    return std::make_unique<SimConnection>(*this, std::move(observer));
}

db::ConnectionFactory Server::factory(db::WireObserver observer) {
    return [this, observer = std::move(observer)] { return connect(observer); };
}

std::unique_ptr<ClientSession> Server::openClientSession(const std::string& database) {
    auto session = std::make_unique<Session>();
    openSession(*session, database);
    // A client's session starts as its login's language sets it: us_english reads dates month
    // first (the product's connections then SET DATEFORMAT dmy themselves).
    session->dateFormat = DateOrder::MonthFirst;
    return std::unique_ptr<ClientSession>(new ClientSession(*this, std::move(session)));
}

ClientSession::ClientSession(Server& server, std::unique_ptr<Session> session)
    : server_(server), session_(std::move(session)) {}

ClientSession::~ClientSession() {
    server_.endSession(*session_);
}

BatchOutcome ClientSession::run(const std::string& sql, const std::vector<db::Param>& params,
                                std::function<bool()> cancelled) {
    std::lock_guard lock(server_.mutex_);
    session_->cancelled = std::move(cancelled);
    struct Forget {
        Session& session;
        ~Forget() { session.cancelled = nullptr; }
    } forget{*session_};
    TranscriptEntry entry;
    entry.database = session_->database;
    entry.kind = "batch";
    entry.sql = sql;
    entry.params = params;
    BatchOutcome outcome = server_.engine_->runBatch(*session_, sql, params);
    entry.ok = outcome.errors.empty();
    if (!entry.ok) entry.error = db::fullMessage(db::Error(outcome.errors));
    entry.rowsAffected = outcome.rowsAffected;
    server_.transcript_.push_back(std::move(entry));
    return outcome;
}

std::string ClientSession::database() const {
    std::lock_guard lock(server_.mutex_);
    return session_->database;
}

const std::vector<TranscriptEntry>& Server::transcript() const {
    return transcript_;
}

void Server::clearTranscript() {
    std::lock_guard lock(mutex_);
    transcript_.clear();
}

db::Rows Server::query(const std::string& database, const std::string& sql) {
    Session s;
    openSession(s, database);
    SessionEnd end{*this, s};
    return call(s, "query", sql, {}, false);
}

void Server::execute(const std::string& database, const std::string& sql) {
    Session s;
    openSession(s, database);
    SessionEnd end{*this, s};
    call(s, "execute", sql, {}, false);
}

void Server::endSession(Session& session) noexcept {
    std::lock_guard lock(mutex_);
    engine_->endSession(session);
}

std::vector<std::string> Server::databaseNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& d : engine_->databases()) out.push_back(d->name);
    return out;
}

// ---- dump ------------------------------------------------------------------

namespace {
std::string br(const std::string& n) {
    return util::sqlBracketed(n);
}
}  // namespace

std::string Server::dump() const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    out << "-- Simulated server state\nSET DATEFORMAT dmy\nGO\n";
    for (const auto& dbp : engine_->databases()) {
        const DatabaseInfo& db = *dbp;
        if (db.name != "master") out << "CREATE DATABASE " << br(db.name) << "\nGO\n";
        out << "USE " << br(db.name) << "\nGO\n";
        for (const auto& tp : db.tables) {
            const TableInfo& t = *tp;
            out << "CREATE TABLE [dbo]." << br(t.name) << " (\n";
            bool first = true;
            for (const auto& c : t.columns) {
                out << (first ? "    " : ",\n    ") << br(c.name) << ' ' << c.type.declaration();
                if (c.identity) out << " IDENTITY(" << c.seed << "," << c.step << ")";
                out << (c.nullable ? " NULL" : " NOT NULL");
                if (c.defaultExpr)
                    out << " CONSTRAINT " << br(c.defaultName) << " DEFAULT (" << c.defaultText
                        << ")";
                first = false;
            }
            for (const auto& ix : t.indexes) {
                if (!ix.objectId) continue;
                out << ",\n    CONSTRAINT " << br(ix.name)
                    << (ix.primaryKey ? " PRIMARY KEY " : " UNIQUE ")
                    << (ix.clustered ? "CLUSTERED" : "NONCLUSTERED") << " (";
                for (std::size_t k = 0; k < ix.columns.size(); ++k)
                    out << (k ? ", " : "") << br(ix.columns[k])
                        << (k < ix.descending.size() && ix.descending[k] ? " DESC" : " ASC");
                out << ")";
            }
            out << "\n)\nGO\n";
            for (const auto& ix : t.indexes) {
                if (ix.objectId) continue;
                out << "CREATE " << (ix.unique ? "UNIQUE " : "")
                    << (ix.clustered ? "CLUSTERED" : "NONCLUSTERED") << " INDEX " << br(ix.name)
                    << " ON [dbo]." << br(t.name) << " (";
                for (std::size_t k = 0; k < ix.columns.size(); ++k)
                    out << (k ? ", " : "") << br(ix.columns[k])
                        << (k < ix.descending.size() && ix.descending[k] ? " DESC" : " ASC");
                out << ")\nGO\n";
            }
            if (!t.rows.empty()) {
                int ic = t.identityColumn();
                if (ic >= 0) out << "SET IDENTITY_INSERT [dbo]." << br(t.name) << " ON\n";
                std::string head = "INSERT INTO [dbo]." + br(t.name) + " (";
                for (std::size_t k = 0; k < t.columns.size(); ++k)
                    head += (k ? ", " : "") + br(t.columns[k].name);
                head += ") VALUES (";
                for (const auto& r : t.rows) {
                    out << head;
                    for (std::size_t k = 0; k < r.size(); ++k)
                        out << (k ? ", " : "") << toLiteral(r[k]);
                    out << ")\n";
                }
                if (ic >= 0) out << "SET IDENTITY_INSERT [dbo]." << br(t.name) << " OFF\n";
                out << "GO\n";
            }
            if (t.identLast && t.identityColumn() >= 0) {
                std::int64_t v = *t.identLast;
                if (t.rows.empty()) v += t.columns[t.identityColumn()].step;
                out << "DBCC CHECKIDENT (" << util::sqlLiteral(br(t.name)) << ", RESEED, " << v
                    << ")\nGO\n";
            }
        }
        for (const auto& tp : db.tables)
            for (const auto& fk : tp->foreignKeys) {
                out << "ALTER TABLE [dbo]." << br(tp->name) << " WITH "
                    << (fk.enabled ? "CHECK" : "NOCHECK") << " ADD CONSTRAINT " << br(fk.name)
                    << " FOREIGN KEY (";
                for (std::size_t k = 0; k < fk.columns.size(); ++k)
                    out << (k ? ", " : "") << br(fk.columns[k]);
                out << ") REFERENCES [dbo]." << br(fk.refTable) << " (";
                for (std::size_t k = 0; k < fk.refColumns.size(); ++k)
                    out << (k ? ", " : "") << br(fk.refColumns[k]);
                out << ")";
                if (fk.updateCascade) out << " ON UPDATE CASCADE";
                if (fk.deleteCascade) out << " ON DELETE CASCADE";
                out << "\nGO\n";
                if (!fk.enabled)
                    out << "ALTER TABLE [dbo]." << br(tp->name) << " NOCHECK CONSTRAINT "
                        << br(fk.name) << "\nGO\n";
            }
        for (const auto& r : db.routines) out << r.text << "\nGO\n";
    }
    return out.str();
}

}  // namespace norvan::sim
