#include "db/odbc/OdbcConnection.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>

#include "db/ConnectionString.h"
#include "db/odbc/DriverLibrary.h"
#include "db/odbc/OdbcConnectionString.h"
#include "util/Encoding.h"
#include "util/Text.h"

namespace norvan::db::odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC's SQLWCHAR is UTF-16");

namespace {

// Put in front of a SQL Server batch. unixODBC answers every SQLMoreResults
// with SQL_NO_DATA, without asking the driver, once SQLExecDirect itself has
// returned SQL_ERROR (the statement is back in its allocated state). FreeTDS
// returns from SQLExecDirect at the first statement that yields a result, a
// row count or an error, so a batch whose first such statement failed would
// hide the errors of every later one, and freeing the statement with results
// still unread makes FreeTDS cancel the statements the server is still running.
// A one-row result in front makes SQLExecDirect succeed whatever follows, so
// every later result, error included, is read through SQLMoreResults. It stays
// on the batch's first line, so the line numbers of the server's messages hold.
constexpr std::string_view kLeadIn = "SELECT 1;";

// Settings the product's statements take for granted and that FreeTDS does not
// give a new session: ANSI null and padding rules, over-long texts failing
// instead of being cut (ANSI_WARNINGS), NULL + text giving NULL, double quotes
// delimiting names, a column added without NULL or NOT NULL taking NULLs (as
// the server's own providers set it up: otherwise adding such a column to a
// table that holds rows fails), no implicit transactions, day-first dates
// ("20.02.2013"; FreeTDS logs in as us_english, which reads month first) and
// long texts read whole (FreeTDS's default text size would cut them).
constexpr std::string_view kSessionSettings =
    "SET ANSI_NULLS ON; SET ANSI_PADDING ON; SET ANSI_WARNINGS ON; SET ANSI_NULL_DFLT_ON ON; "
    "SET CONCAT_NULL_YIELDS_NULL ON; SET QUOTED_IDENTIFIER ON; SET IMPLICIT_TRANSACTIONS OFF; "
    "SET DATEFORMAT dmy; SET TEXTSIZE 2147483647;";

SQLWCHAR* wide(std::u16string& text) {
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

std::string fromWide(const char16_t* text, std::size_t length) {
    return util::utf16ToUtf8(std::u16string_view(text, length), true);
}

ColumnType columnType(SQLSMALLINT sqlType) {
    switch (sqlType) {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
        case SQL_GUID:
            return ColumnType::Text;
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            return ColumnType::Integer;
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            return ColumnType::Decimal;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return ColumnType::Float;
        case SQL_BIT:
            return ColumnType::Bit;
        case SQL_DATETIME:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TYPE_TIMESTAMP:
        case -154 /* SQL_SS_TIME2 */:
        case -155 /* SQL_SS_TIMESTAMPOFFSET */:
            return ColumnType::DateTime;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return ColumnType::Binary;
        default:
            return ColumnType::Other;
    }
}

// Failures after which the statement or the link is gone: reading further results is pointless.
bool ends(const std::vector<Diagnostic>& records) {
    for (const auto& d : records)
        if (d.sqlState.starts_with("08") || d.sqlState == "HY010" || d.sqlState == "HY008" ||
            d.sqlState == "HYT00")
            return true;
    return false;
}

// Adds the statement's diagnostic records to `errors`, or a record naming
// `operation` when the driver left none.
void addFailure(const Handle& stmt, const char* operation, std::vector<Diagnostic>& errors) {
    auto records = diagnostics(SQL_HANDLE_STMT, stmt.get());
    if (records.empty())
        records.push_back({"HY000", 0, std::string(operation) + " failed without a message."});
    errors.insert(errors.end(), records.begin(), records.end());
}

// One value as text; NULL as nullopt. Long values arrive in pieces (SQLSTATE 01004).
std::optional<Value> readValue(const Handle& stmt, SQLUSMALLINT column,
                               std::vector<Diagnostic>& errors) {
    std::u16string value;
    char16_t buffer[2048];
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN rc =
            SQLGetData(stmt.get(), column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) {
            addFailure(stmt, "SQLGetData", errors);
            return std::nullopt;
        }
        if (indicator == SQL_NULL_DATA) return Value{};
        const std::size_t room = sizeof buffer / sizeof buffer[0] - 1;
        std::size_t got = (indicator == SQL_NO_TOTAL ||
                           static_cast<std::size_t>(indicator) / sizeof(char16_t) > room)
                              ? room
                              : static_cast<std::size_t>(indicator) / sizeof(char16_t);
        value.append(buffer, got);
        if (rc == SQL_SUCCESS) break;
    }
    return Value{util::utf16ToUtf8(value, true)};
}

// Every row of the current result; a failure is added to `errors` and ends the
// rows (never thrown: the caller still has the rest of the batch to read).
Rows fetchAll(const Handle& stmt, SQLSMALLINT columnCount, std::vector<Diagnostic>& errors) {
    Rows rows;
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(columnCount); ++i) {
        char16_t name[512] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeColW(stmt.get(), i, reinterpret_cast<SQLWCHAR*>(name), 512,
                                           &nameLength, &type, &size, &digits, &nullable))) {
            addFailure(stmt, "SQLDescribeCol", errors);
            return {};
        }
        rows.columns.push_back(
            {fromWide(name, std::min<std::size_t>(static_cast<std::size_t>(nameLength), 511)),
             columnType(type)});
    }
    for (;;) {
        SQLRETURN rc = SQLFetch(stmt.get());
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) {
            addFailure(stmt, "SQLFetch", errors);
            break;
        }
        std::vector<Value> row;
        row.reserve(rows.columns.size());
        for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(columnCount); ++i) {
            auto value = readValue(stmt, i, errors);
            if (!value) return rows;
            row.push_back(std::move(*value));
        }
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

// Holds the bound values until the statement has run.
struct Bound {
    std::vector<std::u16string> texts;
    std::vector<std::int64_t> integers;
    std::vector<double> doubles;
    std::vector<SQL_TIMESTAMP_STRUCT> stamps;
    std::vector<SQLLEN> indicators;
};

void bindParams(const Handle& stmt, const std::vector<Param>& params, Bound& bound) {
    bound.texts.resize(params.size());
    bound.integers.resize(params.size());
    bound.doubles.resize(params.size());
    bound.stamps.resize(params.size());
    bound.indicators.resize(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        auto number = static_cast<SQLUSMALLINT>(i + 1);
        SQLLEN& indicator = bound.indicators[i];
        SQLRETURN rc;
        if (std::holds_alternative<std::monostate>(params[i])) {
            indicator = SQL_NULL_DATA;
            rc = SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1,
                                  0, nullptr, 0, &indicator);
        } else if (auto* integer = std::get_if<std::int64_t>(&params[i])) {
            bound.integers[i] = *integer;
            rc = SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0,
                                  0, &bound.integers[i], 0, &indicator);
        } else if (auto* floating = std::get_if<double>(&params[i])) {
            bound.doubles[i] = *floating;
            rc = SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15,
                                  0, &bound.doubles[i], 0, &indicator);
        } else if (auto* stamp = std::get_if<Timestamp>(&params[i])) {
            // A datetime: 23 characters "YYYY-MM-DD hh:mm:ss.fff", three digits of a second.
            bound.stamps[i] = SQL_TIMESTAMP_STRUCT{static_cast<SQLSMALLINT>(stamp->year),
                                                   static_cast<SQLUSMALLINT>(stamp->month),
                                                   static_cast<SQLUSMALLINT>(stamp->day),
                                                   static_cast<SQLUSMALLINT>(stamp->hour),
                                                   static_cast<SQLUSMALLINT>(stamp->minute),
                                                   static_cast<SQLUSMALLINT>(stamp->second),
                                                   0};
            rc = SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP,
                                  SQL_TYPE_TIMESTAMP, 23, 3, &bound.stamps[i], 0, &indicator);
        } else {
            try {
                bound.texts[i] = util::utf8ToUtf16(*textOf(params[i]));
            } catch (const util::EncodingError& e) {
                throw Error("Parameter " + std::to_string(number) + " cannot be sent: " + e.what());
            }
            std::u16string& text = bound.texts[i];
            indicator = static_cast<SQLLEN>(text.size() * sizeof(char16_t));
            // Up to 4000 characters fit nvarchar(n); longer ones go as nvarchar(max).
            SQLSMALLINT type = text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            rc = SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_WCHAR, type,
                                  std::max<SQLULEN>(text.size(), 1), 0, wide(text), indicator,
                                  &indicator);
        }
        check(rc, stmt, "SQLBindParameter");
    }
}

std::string infoText(const Handle& dbc, SQLUSMALLINT what) {
    char16_t buffer[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbc.get(), what, buffer, sizeof buffer, &length))) return {};
    return fromWide(buffer, std::min<std::size_t>(static_cast<std::size_t>(length) / 2, 255));
}

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The next word after blanks and comments. Any Unicode blank counts, the byte
// order mark and the no-break space too: a script saved by an editor can start
// with them, and the batch must still go out alone.
std::string nextWord(std::string_view s, std::size_t& pos) {
    util::skipSqlFiller(s, pos);
    std::size_t start = pos;
    while (pos < s.size() && isWordChar(s[pos])) ++pos;
    return util::upperAscii(s.substr(start, pos - start));
}

// A login under way. SQLDriverConnect cannot be interrupted, so a login that
// may have to be given up runs on a thread of its own; given up, it is left to
// end there (within the login time-out) and the thread then frees the handles,
// which nothing else touches any more.
struct LoginAttempt {
    LoginAttempt(Handle environment, Handle connection, std::u16string connectionString)
        : env(std::move(environment)),
          dbc(std::move(connection)),
          text(std::move(connectionString)) {}
    LoginAttempt(const LoginAttempt&) = delete;
    LoginAttempt& operator=(const LoginAttempt&) = delete;
    ~LoginAttempt() {
        if (connected && dbc) SQLDisconnect(dbc->get());
    }

    // Declared in this order so that the connection handle is freed first.
    std::optional<Handle> env;
    std::optional<Handle> dbc;
    std::u16string text;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool connected = false;  ///< logged in and not yet taken over by the connection
    SQLRETURN rc = SQL_ERROR;
    std::vector<Diagnostic> records;  ///< the login's messages, or why it failed
};

void logIn(LoginAttempt& attempt) {
    SQLSMALLINT outLength = 0;
    SQLRETURN rc = SQLDriverConnectW(attempt.dbc->get(), nullptr, wide(attempt.text),
                                     static_cast<SQLSMALLINT>(attempt.text.size()), nullptr, 0,
                                     &outLength, SQL_DRIVER_NOPROMPT);
    std::vector<Diagnostic> records;
    if (rc != SQL_SUCCESS) records = diagnostics(SQL_HANDLE_DBC, attempt.dbc->get());
    std::lock_guard lock(attempt.mutex);
    attempt.rc = rc;
    attempt.records = std::move(records);
    attempt.connected = SQL_SUCCEEDED(rc);
    attempt.done = true;
    attempt.finished.notify_all();
}

// Waits for the login, asking `stopRequested` in between; false when it said stop first.
bool awaitLogin(const std::shared_ptr<LoginAttempt>& attempt,
                const std::function<bool()>& stopRequested) {
    if (!stopRequested) {
        logIn(*attempt);
        return true;
    }
    std::thread([attempt] { logIn(*attempt); }).detach();
    std::unique_lock lock(attempt->mutex);
    for (;;) {
        if (attempt->finished.wait_for(lock, std::chrono::milliseconds(100),
                                       [&] { return attempt->done; }))
            return true;
        lock.unlock();
        const bool stop = stopRequested();
        lock.lock();
        if (stop && !attempt->done) return false;
    }
}

bool anyState(const std::vector<Diagnostic>& records, std::string_view state) {
    return std::any_of(records.begin(), records.end(),
                       [&](const Diagnostic& d) { return d.sqlState == state; });
}

// What a failed login tells beyond the driver's words: that the login time-out
// ran out (FreeTDS says only "Timeout expired"), and what FreeTDS needs for an
// integrated login.
std::vector<Diagnostic> explainLoginFailure(std::vector<Diagnostic> records,
                                            const OdbcTarget& target, long timeoutSeconds) {
    if (anyState(records, "HYT00")) {
        records.insert(records.begin(), {"HYT00", 0,
                                         "The server did not answer the login within " +
                                             std::to_string(timeoutSeconds) + " seconds."});
    } else if (target.freeTds && target.integratedLogin) {
        records.push_back(
            {"28000", 0,
             "An integrated login (WinAuth=J) through FreeTDS is a Kerberos login: it needs a "
             "ticket (kinit) for a domain account on a host that is in the domain. Without "
             "Kerberos, leave WinAuth unset and give the Windows account as User ID "
             "DOMAIN\\user with its Password (FreeTDS then logs in with NTLM)."});
    }
    return records;
}

}  // namespace

bool mustOpenBatch(std::string_view sql) {
    std::size_t pos = 0;
    std::string verb = nextWord(sql, pos);
    if (verb != "CREATE" && verb != "ALTER") return false;
    std::string object = nextWord(sql, pos);
    if (verb == "CREATE" && object == "OR") {
        if (nextWord(sql, pos) != "ALTER") return false;
        object = nextWord(sql, pos);
    }
    return object == "FUNCTION" || object == "PROCEDURE" || object == "PROC" ||
           object == "TRIGGER" || object == "VIEW" || object == "SCHEMA" || object == "RULE" ||
           object == "DEFAULT";
}

bool reportsLostConnection(const std::vector<Diagnostic>& records) {
    return std::any_of(records.begin(), records.end(), [](const Diagnostic& d) {
        return d.sqlState == "08S01" || d.sqlState == "08003" || d.sqlState == "08007" ||
               d.nativeError == 20017 || d.nativeError == 20004 || d.nativeError == 20006;
    });
}

std::string driverOverride(const OdbcOptions& options) {
    if (options.driver) return *options.driver;
    if (const char* fromEnvironment = std::getenv(kDriverEnvironmentVariable))
        return util::trim(fromEnvironment);
    return {};
}

OdbcConnection::OdbcConnection(OdbcOptions options) : options_(std::move(options)) {}

OdbcConnection::~OdbcConnection() {
    close();
}

void OdbcConnection::open(const std::string& connectionString) {
    close();
    const auto start = std::chrono::steady_clock::now();
    WireEvent login;
    login.kind = WireEventKind::Connect;
    bool loggedIn = false;
    // A failed login is told as such; a failed session batch was told as a batch.
    auto fail = [&](auto failure) {
        close();
        if (!loggedIn) {
            login.ok = false;
            login.error = failure.what();
            login.ms = millisecondsSince(start);
            report(login);
        }
        return failure;
    };
    const std::string override = driverOverride(options_);
    OdbcTarget target;
    std::optional<Handle> env;
    try {
        env.emplace(static_cast<SQLSMALLINT>(SQL_HANDLE_ENV),
                    static_cast<SQLHANDLE>(SQL_NULL_HANDLE));
        check(SQLSetEnvAttr(env->get(), SQL_ATTR_ODBC_VERSION,
                            reinterpret_cast<SQLPOINTER>(static_cast<std::intptr_t>(SQL_OV_ODBC3)),
                            0),
              *env, "SQLSetEnvAttr");
        // FreeTDS changed how it reads braced values in 1.4: its release decides
        // how a value holding "}" is written.
        std::optional<FreeTdsVersion> release;
        if (const std::string driver = chosenDriver(connectionString, override); isFreeTds(driver))
            if (auto library = driverLibrary(driver, env->get()))
                release = freeTdsVersionOf(*library);
        target = toOdbc(connectionString, override, release);  // never names the password
    } catch (const Error& e) {
        throw fail(e);
    }
    login.database = target.database;
    login.driver = target.driver;
    // unixODBC hands the texts of wide calls to a driver without wide functions
    // (SQLite's) converted by iconv into the locale's character set; under the C
    // locale that is ASCII and every umlaut would be lost. The program chooses
    // UTF-8 at its start; a library must not change process-wide state.
    if (!util::characterSetIsUtf8())
        throw fail(
            Error("The program's character set (LC_CTYPE) is not UTF-8; texts sent through ODBC "
                  "would lose their umlauts."));
    if (options_.stopRequested && options_.stopRequested())
        throw fail(StopRequested("The connection attempt was given up: a stop was requested."));
    // The driver's messages of the login are the only texts that could hold the
    // connection string or the password: each is redacted before it goes anywhere.
    const std::string& secret = target.password;
    try {
        Handle dbc(SQL_HANDLE_DBC, env->get());
        check(SQLSetConnectAttrW(dbc.get(), SQL_ATTR_LOGIN_TIMEOUT,
                                 reinterpret_cast<SQLPOINTER>(
                                     static_cast<std::intptr_t>(options_.loginTimeoutSeconds)),
                                 SQL_IS_UINTEGER),
              dbc, "SQLSetConnectAttr");
        auto attempt = std::make_shared<LoginAttempt>(std::move(*env), std::move(dbc),
                                                      util::utf8ToUtf16(target.connectionString));
        env.reset();
        if (!awaitLogin(attempt, options_.stopRequested))
            throw fail(StopRequested("The connection attempt was given up: a stop was requested."));
        std::vector<Diagnostic> loginMessages;
        {
            std::lock_guard lock(attempt->mutex);
            if (attempt->rc == SQL_INVALID_HANDLE)
                throw OdbcError("SQLDriverConnect",
                                {{"HY000", 0, "SQLDriverConnect: invalid handle."}});
            if (!attempt->connected) {
                auto records = std::move(attempt->records);
                if (records.empty())
                    records.push_back({"HY000", 0, "SQLDriverConnect failed without a message."});
                throw OdbcError(
                    "SQLDriverConnect",
                    explainLoginFailure(std::move(records), target, options_.loginTimeoutSeconds));
            }
            loginMessages = std::move(attempt->records);
            env_.emplace(std::move(*attempt->env));
            dbc_.emplace(std::move(*attempt->dbc));
            attempt->connected = false;  // the connection owns the login now
        }
        for (auto& d : loginMessages) d.message = redact(d.message, secret);
        check(SQLSetConnectAttrW(
                  dbc_->get(), SQL_ATTR_AUTOCOMMIT,
                  reinterpret_cast<SQLPOINTER>(static_cast<std::intptr_t>(SQL_AUTOCOMMIT_ON)),
                  SQL_IS_UINTEGER),
              *dbc_, "SQLSetConnectAttr");
        sqlServer_ = infoText(*dbc_, SQL_DBMS_NAME) == "Microsoft SQL Server";
        leadIn_ = options_.leadIn.value_or(sqlServer_);
        database_ = target.database;
        login.ms = millisecondsSince(start);
        report(login);
        loggedIn = true;
        reportMessages(loginMessages);
        if (sqlServer_) run(std::string(kSessionSettings), {}, false, WireEventKind::Session);
    } catch (const StopRequested&) {
        throw;
    } catch (const Error& e) {
        std::vector<Diagnostic> records = e.diagnostics();
        for (auto& d : records) d.message = redact(d.message, secret);
        throw fail(records.empty() ? Error(redact(e.what(), secret)) : Error(std::move(records)));
    } catch (const util::EncodingError& e) {
        throw fail(Error(std::string("The connection string cannot be sent: ") + e.what()));
    }
}

void OdbcConnection::close() noexcept {
    if (dbc_) {
        WireEvent event;
        event.kind = WireEventKind::Disconnect;
        event.database = database_;
        SQLDisconnect(dbc_->get());
        report(event);
    }
    dbc_.reset();
    env_.reset();
    lost_ = false;
    sqlServer_ = false;
    leadIn_ = false;
    database_.clear();
}

bool OdbcConnection::isOpen() const noexcept {
    return dbc_.has_value();
}

std::string OdbcConnection::database() const {
    if (!isOpen()) return {};
    if (sqlServer_) {
        // The driver follows USE; other drivers (SQLite's) answer nothing useful.
        char16_t buffer[260] = {};
        SQLINTEGER length = 0;
        if (SQL_SUCCEEDED(SQLGetConnectAttrW(dbc_->get(), SQL_ATTR_CURRENT_CATALOG, buffer,
                                             sizeof buffer, &length)) &&
            length > 0)
            return fromWide(buffer,
                            std::min<std::size_t>(static_cast<std::size_t>(length) / 2, 259));
    }
    return database_;
}

void OdbcConnection::execute(const std::string& sql, const std::vector<Param>& params) {
    run(sql, params, false, WireEventKind::Statement);
}

Rows OdbcConnection::query(const std::string& sql, const std::vector<Param>& params) {
    return run(sql, params, true, WireEventKind::Statement);
}

void OdbcConnection::report(WireEvent& event) const noexcept {
    event.connection = number_;
    tell(options_.observer, event);
}

void OdbcConnection::reportMessages(const std::vector<Diagnostic>& messages) const noexcept {
    if (!options_.observer) return;
    WireEvent event;
    event.kind = WireEventKind::Message;
    event.database = database_;
    for (const Diagnostic& d : messages) {
        event.message = d;
        report(event);
    }
}

bool OdbcConnection::linkDead() const noexcept {
    // FreeTDS 1.3 reports a connection that its peer closed while it was idle as HY000
    // "Unknown error" alone; the driver itself knows the socket is gone.
    SQLUINTEGER dead = SQL_CD_FALSE;
    return dbc_ &&
           SQL_SUCCEEDED(SQLGetConnectAttrW(dbc_->get(), SQL_ATTR_CONNECTION_DEAD, &dead,
                                            SQL_IS_UINTEGER, nullptr)) &&
           dead == SQL_CD_TRUE;
}

Rows OdbcConnection::run(const std::string& sql, const std::vector<Param>& params, bool wantRows,
                         WireEventKind kind) {
    if (lost_)
        throw ConnectionLost("The connection to the server was lost; the statement was not sent.");
    const auto start = std::chrono::steady_clock::now();
    const bool leadIn = leadIn_ && !mustOpenBatch(sql);
    std::vector<Diagnostic> messages;
    WireEvent event;
    if (options_.observer) {
        event.kind = kind;
        event.database = database();
        event.params = params;
        event.query = wantRows;
    }
    // The texts are copied into the event once the batch is sent, when the driver's
    // copies of a megabyte load are gone.
    const auto texts = [&] {
        if (!options_.observer) return;
        event.sql = sql;
        if (!leadIn) return;
        event.wire.emplace();
        event.wire->reserve(kLeadIn.size() + sql.size());
        event.wire->append(kLeadIn).append(sql);
    };
    try {
        Rows rows = send(sql, params, wantRows, leadIn, messages);
        event.ms = millisecondsSince(start);
        texts();
        report(event);
        reportMessages(messages);
        return rows;
    } catch (const Error& e) {
        event.ok = false;
        event.error = fullMessage(e);
        event.ms = millisecondsSince(start);
        texts();
        report(event);
        reportMessages(messages);
        if (reportsLostConnection(e.diagnostics()) || linkDead()) {
            lost_ = true;
            throw ConnectionLost(e.what(), e.diagnostics());
        }
        throw;
    }
}

Rows OdbcConnection::send(const std::string& sql, const std::vector<Param>& params, bool wantRows,
                          bool leadIn, std::vector<Diagnostic>& messages) {
    if (!isOpen()) throw Error("The database connection is not open.");
    Handle stmt(SQL_HANDLE_STMT, dbc_->get());
    check(SQLSetStmtAttrW(stmt.get(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(0),
                          SQL_IS_UINTEGER),
          stmt, "SQLSetStmtAttr");
    Bound bound;
    bindParams(stmt, params, bound);
    std::u16string text;
    try {
        text.reserve((leadIn ? kLeadIn.size() : 0) + sql.size());
        if (leadIn) util::appendUtf16(text, kLeadIn);
        util::appendUtf16(text, sql, leadIn ? kLeadIn.size() : 0);
    } catch (const util::EncodingError& e) {
        throw Error(std::string("The statement cannot be sent: ") + e.what());
    }

    // Walk every result of the batch, also past failures: an error of a later
    // statement must be seen, and FreeTDS cancels whatever the server is still
    // running when a statement with unread results is freed.
    std::vector<Diagnostic> errors;
    Rows rows;
    bool haveRows = false;
    int silentFailures = 0;
    SQLRETURN rc = SQLExecDirectW(stmt.get(), wide(text), static_cast<SQLINTEGER>(text.size()));
    for (;;) {
        if (rc == SQL_ERROR) {
            auto records = diagnostics(SQL_HANDLE_STMT, stmt.get());
            if (records.empty()) {
                // Still a failure; a second one without records means the
                // driver has nothing more to tell.
                if (++silentFailures > 1) break;
                records.push_back({"HY000", 0, "The statement failed without a message."});
            }
            errors.insert(errors.end(), records.begin(), records.end());
            if (ends(records)) break;
        } else if (rc == SQL_SUCCESS_WITH_INFO) {
            for (Diagnostic& d : diagnostics(SQL_HANDLE_STMT, stmt.get()))
                messages.push_back(std::move(d));
        } else if (rc == SQL_INVALID_HANDLE) {
            errors.push_back({"HY000", 0, "The statement handle is not valid."});
            break;
        }
        if (SQL_SUCCEEDED(rc)) {
            SQLSMALLINT columns = 0;
            if (SQL_SUCCEEDED(SQLNumResultCols(stmt.get(), &columns)) && columns > 0) {
                if (leadIn) {
                    leadIn = false;  // the lead-in's own row
                } else if (wantRows && !haveRows) {
                    rows = fetchAll(stmt, columns, errors);
                    haveRows = true;
                }
            }
        }
        rc = SQLMoreResults(stmt.get());
        if (rc == SQL_NO_DATA) break;
    }
    if (!errors.empty()) {
        if (errors.size() == 1 && errors.front().message.empty())
            errors.front().message = "The statement failed without a message.";
        throw OdbcError("SQLExecDirect", std::move(errors));
    }
    return rows;
}

ConnectionFactory odbcConnectionFactory(OdbcOptions options) {
    return [options]() -> std::unique_ptr<Connection> {
        return std::make_unique<OdbcConnection>(options);
    };
}

}  // namespace norvan::db::odbc
