#pragma once
// The database access interface. Everything above it (toolkit, catalogue,
// update run) talks to a Connection and never learns whether a real server
// (ODBC) or the simulated server answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace norvan::db {

/// One diagnostic record of a failure, as the server or driver reported it.
struct Diagnostic {
    std::string sqlState;
    long nativeError = 0;
    std::string message;
};

/// A failed database operation. Built from diagnostic records, what() is their
/// messageText(): what every dialog, the console and the run's report show;
/// diagnostics() keeps every record, for the transcript. Built from a message,
/// what() is that message. Never carries a password.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message, std::vector<Diagnostic> diagnostics = {});
    explicit Error(std::vector<Diagnostic> diagnostics);
    const std::vector<Diagnostic>& diagnostics() const noexcept { return diagnostics_; }

  private:
    std::vector<Diagnostic> diagnostics_;
};

/// How many of a failure's messages its text shows before it counts the rest.
inline constexpr std::size_t kMessagesShown = 5;

/// The text of a failure made of `diagnostics`: their messages, one a line, first
/// record first, without SQL Server's "The statement has been terminated." (number
/// 3621, which follows every failed data change and says nothing of its cause)
/// unless no other message is left. A batch of a thousand failing rows would give a
/// message of two thousand lines: after `shown` messages the rest is counted as
/// "… and N more" (a lone rest is shown instead).
std::string messageText(const std::vector<Diagnostic>& diagnostics,
                        std::size_t shown = kMessagesShown);

/// Every record's message of `error`, one a line, first record first; what() when it
/// has no records. What a record of the failure must keep (the transcript).
std::string fullMessage(const Error& error);

/// A connection attempt given up because the run was asked to stop: not a
/// failure of the server or the login, so it is not reported as one.
class StopRequested : public Error {
  public:
    using Error::Error;
};

/// The link to the server is gone (the server went away, the network failed): the
/// statement may or may not have run, and nothing more can be sent on this connection.
/// Not the failure of a step, so no failure policy swallows or shows it: it ends the run.
/// A connection that raised it raises it again on every later call until it is opened anew.
class ConnectionLost : public Error {
  public:
    using Error::Error;
};

/// The kind of a result column, coarse enough for both implementations.
enum class ColumnType { Text, Integer, Decimal, Float, Bit, DateTime, Binary, Other };

struct Column {
    std::string name;
    ColumnType type = ColumnType::Other;
};

/// A value in its text form; std::nullopt is NULL.
using Value = std::optional<std::string>;

/// Every row of a query's result, materialised.
struct Rows {
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;

    std::size_t size() const noexcept { return rows.size(); }
    bool empty() const noexcept { return rows.empty(); }
    /// Index of the column named `name` (case of a to z ignored), or nullopt.
    std::optional<std::size_t> findColumn(std::string_view name) const;
    /// The value at `row` in column `name`; throws Error when there is no such column.
    const Value& value(std::size_t row, std::string_view name) const;
    /// The plain accessor: the value as text; NULL, and any row past the end, read as "".
    /// Throws Error when there is no such column.
    std::string text(std::size_t row, std::string_view name) const;
};

/// A UTF-8 text that carries bank or personal data (an account, a mandate). It
/// goes to the server exactly like a std::string; whatever records statements
/// writes a mask in its place.
struct Sensitive {
    std::string text;
    bool operator==(const Sensitive&) const = default;
};

/// A calendar date and time of day, without zone, as a `datetime` column holds it. It
/// goes to the server as a timestamp, never as text, so no session language or date
/// format can read it another way (a day-first session reads '2026-12-04' as April 12th).
struct Timestamp {
    int year = 1900;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const Timestamp&) const = default;
};

/// `stamp` as "YYYY-MM-DDThh:mm:ss" (ISO 8601, what records of statements show).
std::string isoText(const Timestamp& stamp);

/// A bound parameter (positional, `?` in the statement): NULL, integer, floating,
/// UTF-8 text, text that must not be recorded, or a date and time.
using Param = std::variant<std::monostate, std::int64_t, double, std::string, Sensitive, Timestamp>;

/// The text of a text parameter (std::string or Sensitive), or nullptr for any other kind.
const std::string* textOf(const Param& param) noexcept;

/// One connection to a server. Autocommit, no command time-out; a transaction is begun
/// and ended by statements ("BEGIN TRANSACTION", as the gates send it), never by a call.
class Connection {
  public:
    virtual ~Connection() = default;

    /// Closes if open, then opens with an OLE DB style connection string
    /// ("Provider=...;Persist Security Info=...;Password=...;User ID=...;
    /// Initial Catalog=...;Data Source=...;", items possibly separated by CR LF).
    /// Throws Error on failure (its text never holds the password); the connection stays closed.
    virtual void open(const std::string& connectionString) = 0;
    virtual void close() noexcept = 0;
    virtual bool isOpen() const noexcept = 0;

    /// The connection's current database (its initial catalogue, or the last USE); "" when closed.
    virtual std::string database() const = 0;

    /// Runs the text as one batch (it may hold several statements), reading
    /// every result it produces. Throws Error when any statement of the batch
    /// fails; statements before the failing one keep their effect.
    virtual void execute(const std::string& sql, const std::vector<Param>& params = {}) = 0;

    /// Runs a query and returns every row of its first result. Throws Error.
    virtual Rows query(const std::string& sql, const std::vector<Param>& params = {}) = 0;
};

/// Makes a new, closed connection to the server the run works against.
using ConnectionFactory = std::function<std::unique_ptr<Connection>()>;

}  // namespace norvan::db
