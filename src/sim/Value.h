#pragma once
// Typed values and column types of the simulated server, with the conversion,
// comparison and text rules of SQL Server under its default collation
// (case-insensitive, accent-sensitive, trailing blanks ignored).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"

namespace norvan::sim {

/// A failure as SQL Server reports it. `abortsBatch` marks compile and name
/// resolution errors, which end the batch; the others end only the statement.
class SqlError : public std::exception {
  public:
    SqlError(long number, std::string message, bool abortsBatch = false, std::string sqlState = {});
    const char* what() const noexcept override { return diagnostics.front().message.c_str(); }
    SqlError& also(long number, std::string message);
    std::vector<db::Diagnostic> diagnostics;
    bool abortsBatch = false;
};

/// "... The statement has been terminated." style failure: `first`, then 3621.
SqlError terminated(long number, std::string message, std::string sqlState);

enum class BaseType : std::uint8_t {
    Int,
    BigInt,
    SmallInt,
    TinyInt,
    Bit,
    Decimal,
    Numeric,
    Money,
    SmallMoney,
    Float,
    Real,
    Char,
    VarChar,
    NChar,
    NVarChar,
    Text,
    NText,
    DateTime,
    SmallDateTime,
    Date,
    Time,
    DateTime2,
    Image,
    Binary,
    VarBinary,
    UniqueIdentifier
};

/// A declared column type; length -1 means (max).
struct TypeSpec {
    BaseType base = BaseType::Int;
    int length = 0;
    int precision = 0;
    int scale = 0;

    bool isText() const;
    bool isVarLengthText() const;
    bool isInteger() const;
    bool isNumeric() const;
    bool isDateTime() const;
    bool isBinary() const;
    /// Declared with a length: char, varchar, nchar, nvarchar, binary, varbinary.
    bool takesLength() const;
    /// The type's name as INFORMATION_SCHEMA shows it ("varchar").
    std::string name() const;
    /// The full declaration ("varchar(40)", "decimal(18,2)", "int").
    std::string declaration() const;
    std::optional<long long> characterMaximumLength() const;
    db::ColumnType columnType() const;

    // What the type is in the catalogue views.
    /// sys.columns.system_type_id.
    int systemTypeId() const;
    /// sys.columns.max_length: bytes stored, -1 for (max).
    long long maxLength() const;
    /// Digits of a number type; nothing for other types.
    std::optional<long long> numericPrecision() const;
    /// Digits after the point of an exact number type; nothing for other types.
    std::optional<long long> numericScale() const;
    /// Bytes of a character type's longest value.
    std::optional<long long> characterOctetLength() const;
    /// 2 for float and real, 10 for the other number types.
    std::optional<long long> numericPrecisionRadix() const;
    /// Fraction digits of seconds a date/time type keeps.
    std::optional<long long> dateTimePrecision() const;
    /// "UNICODE" for the national types, "iso_1" for the others; nothing for a non-text type.
    std::optional<std::string> characterSetName() const;
};

/// Looks a type name up (case ignored); nullopt when unknown.
std::optional<BaseType> baseTypeByName(std::string_view upperName);
/// Fills default length/precision for a type declared without them.
TypeSpec defaultSpec(BaseType base, bool inCast);

enum class Kind : std::uint8_t { Null, Int, Decimal, Float, Text, DateTime, Binary };
enum class DtKind : std::uint8_t { DateTime, SmallDateTime, Date, Time, DateTime2 };
/// The type's name as the server's messages spell it.
const char* dtTypeName(DtKind k);
/// The whole-number types, in the order of their precedence (bigint highest).
enum class IntType : std::uint8_t { Bit, TinyInt, SmallInt, Int, BigInt };

/// 128 bits: a decimal's 38 digits scaled by its scale.
__extension__ typedef __int128 Wide;

/// Digits a decimal of this scaled value and scale needs (at least the scale, at least 1).
int decimalPrecisionOf(Wide scaled, int scale);

/// A value. Int: i, sub = IntType. Decimal: i scaled by 10^scale, of type
/// decimal(precision, scale). Float: f. Text/Binary: s. DateTime: i = milliseconds
/// since 1900-01-01 00:00, sub = DtKind.
struct Value {
    Kind kind = Kind::Null;
    std::uint8_t scale = 0;
    std::uint8_t sub = 0;
    std::uint8_t precision = 0;
    Wide i = 0;
    double f = 0;
    std::string s;

    bool isNull() const { return kind == Kind::Null; }
    IntType intType() const { return static_cast<IntType>(sub); }
    static Value null() { return {}; }
    /// A whole number: an int, or a bigint when it needs more than 32 bits.
    static Value integer(std::int64_t v) {
        return integer(v, v < -2147483648LL || v > 2147483647LL ? IntType::BigInt : IntType::Int);
    }
    static Value integer(std::int64_t v, IntType type) {
        Value x;
        x.kind = Kind::Int;
        x.i = v;
        x.sub = static_cast<std::uint8_t>(type);
        return x;
    }
    /// A decimal; precision 0 takes the digits the value needs, as a literal's type does.
    static Value decimal(Wide scaled, int scale, int precision = 0) {
        Value x;
        x.kind = Kind::Decimal;
        x.i = scaled;
        x.scale = static_cast<std::uint8_t>(scale);
        x.precision = static_cast<std::uint8_t>(precision > 0 ? precision
                                                              : decimalPrecisionOf(scaled, scale));
        return x;
    }
    static Value floating(double v) {
        Value x;
        x.kind = Kind::Float;
        x.f = v;
        return x;
    }
    static Value text(std::string v) {
        Value x;
        x.kind = Kind::Text;
        x.s = std::move(v);
        return x;
    }
    static Value binary(std::string v) {
        Value x;
        x.kind = Kind::Binary;
        x.s = std::move(v);
        return x;
    }
    static Value dateTime(std::int64_t ms, DtKind k = DtKind::DateTime) {
        Value x;
        x.kind = Kind::DateTime;
        x.i = ms;
        x.sub = static_cast<std::uint8_t>(k);
        return x;
    }
};

using Row = std::vector<Value>;

/// The value as ODBC hands it out as text; nullopt for NULL.
db::Value toOdbcText(const Value& v);
/// The value as a T-SQL literal (NULL, 12, 'x', '2013-02-20T00:00:00.000', 0x0A).
std::string toLiteral(const Value& v);
/// The value as text for concatenation and conversion to character types.
std::string toText(const Value& v);
db::ColumnType columnTypeOf(const Value& v);

/// Converts `v` to `type` as an assignment or CAST does. Throws SqlError.
Value convert(const Value& v, const TypeSpec& type);

/// Three-way comparison under SQL Server's rules (both non-NULL). Throws SqlError
/// when the types cannot be compared.
int compare(const Value& a, const Value& b);
/// A key for hashing equal values equally (texts case-folded, trailing blanks cut).
std::string hashKey(const Value& v);

/// Text helpers under the default collation.
std::string foldCase(std::string_view s);  // upper case incl. Latin-1 letters in UTF-8
std::string_view rtrimBlanks(std::string_view s);
/// foldCase plus the letters the collation compares as two ('ß' as "SS", 'æ' as "AE").
std::string collationFold(std::string_view s);
int compareText(std::string_view a, std::string_view b);
bool likeMatch(std::string_view text, std::string_view pattern);
std::size_t utf8Length(std::string_view s);
std::string utf8Substr(std::string_view s, long long start0, long long count);

/// Date helpers: days since 1900-01-01 for a civil date and back.
std::int64_t daysFromCivil(int y, int m, int d);
void civilFromDays(std::int64_t days, int& y, int& m, int& d);
/// How a date text with numbers separated by '.', '/' or '-' is read: day first (SET
/// DATEFORMAT dmy; CONVERT styles 3, 4, 5, 103, 104, 105), month first (DATEFORMAT mdy;
/// CONVERT styles 1, 10, 101, 110), or with YYYY-MM-DD as year, month, day whatever the
/// session's date format (the ISO styles).
enum class DateOrder : std::uint8_t { DayFirst, MonthFirst, YearFirst };

/// The date format of the session whose batch runs on this thread: the order a text is read
/// in when it is converted without a style of its own. DayFirst when no batch runs.
DateOrder sessionDateOrder();

/// While it lives, sessionDateOrder() on this thread answers `order`'s current value, so that
/// a SET DATEFORMAT the batch runs holds from the next statement on; the order before comes
/// back when it ends. `order` (the running session's setting) must outlive it.
class SessionDateOrderScope {
  public:
    explicit SessionDateOrderScope(const DateOrder& order);
    ~SessionDateOrderScope();
    SessionDateOrderScope(const SessionDateOrderScope&) = delete;
    SessionDateOrderScope& operator=(const SessionDateOrderScope&) = delete;

  private:
    const DateOrder* saved_;
};

/// A date/time text read: not one at all, one naming an impossible date or time
/// ('31.02.2025', '24:00'), or its milliseconds since 1900-01-01.
struct DateRead {
    enum Status : std::uint8_t { Ok, NotADate, OutOfRange } status = NotADate;
    std::int64_t ms = 0;
    int fractionDigits = 0;  // digits after the seconds' point as written
};

/// Reads YYYYMMDD, YYYY-MM-DD, DD.MM.YYYY, DD/MM/YYYY (MM.DD.YYYY, MM/DD/YYYY under
/// MonthFirst; each with an optional time) or a time alone. Under DayFirst, datetime and
/// smalldatetime (`yearDayMonth`) read YYYY-MM-DD as year, day, month unless a "T" separates
/// the time, as a day-first session does.
DateRead readDateTime(std::string_view text, DateOrder order, bool yearDayMonth);
/// Milliseconds rounded to datetime's 1/300 s (.000, .003, .007).
std::int64_t roundDateTimeMs(std::int64_t ms);
/// Milliseconds rounded as the type keeps them; nullopt when outside its range (datetime
/// 1753-9999, smalldatetime 1900-01-01 to 2079-06-06 23:59, date and datetime2 0001-9999).
std::optional<std::int64_t> fitDateTime(std::int64_t ms, DtKind to);
/// A text converted to a date/time type: 241 when it is not a date, 242 when datetime or
/// smalldatetime cannot hold the date it names.
Value dateTimeFromText(std::string_view text, DtKind to, DateOrder order);
/// A date/time value converted to another date/time type: 242 when out of its range.
Value dateTimeFrom(const Value& v, DtKind to);
std::string formatDateTime(std::int64_t ms, DtKind kind);

/// Numeric parsing of a text ("12", "-1.50", "1e3"); nullopt when not a number.
std::optional<Value> parseNumber(std::string_view text);
double toDouble(const Value& v);
/// 10^n for 0 <= n <= 38.
Wide pow10(int n);

}  // namespace norvan::sim
