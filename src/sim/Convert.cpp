// Conversions between values and types, values as texts and literals, and comparing and
// hashing values.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "sim/CodePage.h"
#include "sim/Decimal.h"
#include "sim/Value.h"

namespace norvan::sim {

namespace {
std::string decimalText(Wide scaled, int scale) {
    return dec::text(scaled, scale);
}

std::string floatText(double f) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", f);
    return buf;
}

// A float converted to text with the server's default style: at most six
// significant digits, scientific notation with a three-digit exponent where
// needed ("1.23457e+008").
std::string floatStyle0Text(double f) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6g", f);
    std::string out = buf;
    const std::size_t e = out.find('e');
    if (e != std::string::npos && e + 2 < out.size()) {
        const std::size_t digits = out.size() - (e + 2);
        if (digits < 3) out.insert(e + 2, 3 - digits, '0');
    }
    return out;
}

std::string hexText(const std::string& bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

// Conversion failures end the whole batch on the server, without "The statement
// has been terminated."
[[noreturn]] void conversionFailed(const Value& v, const TypeSpec& t) {
    if (v.kind == Kind::Text) {
        if (t.isDateTime())
            throw SqlError(
                241, "Conversion failed when converting date and/or time from character string.",
                true, "22007");
        if (t.isInteger())
            throw SqlError(245,
                           "Conversion failed when converting the varchar value '" + v.s +
                               "' to data type " + t.name() + ".",
                           true, "22018");
        if (t.base == BaseType::UniqueIdentifier)
            throw SqlError(
                8169,
                "Conversion failed when converting from a character string to uniqueidentifier.",
                true, "22018");
        // decimal and numeric are one type to the server, and it names it numeric.
        const bool exact = t.base == BaseType::Decimal || t.base == BaseType::Numeric;
        throw SqlError(8114,
                       "Error converting data type varchar to " +
                           (exact ? std::string("numeric") : t.name()) + ".",
                       true, "22018");
    }
    throw SqlError(529, "Explicit conversion from data type to " + t.name() + " is not allowed.",
                   true, "22018");
}

const char* intTypeName(IntType t) {
    switch (t) {
        case IntType::Bit:
            return "bit";
        case IntType::TinyInt:
            return "tinyint";
        case IntType::SmallInt:
            return "smallint";
        case IntType::BigInt:
            return "bigint";
        default:
            return "int";
    }
}

// The server names the source's type in an overflow into a decimal ("converting int to data
// type numeric"), and says "expression" for one into a whole number.
[[noreturn]] void overflow(const TypeSpec& t, const Value& v) {
    const bool exact = t.base == BaseType::Decimal || t.base == BaseType::Numeric;
    std::string from = "expression";
    if (exact) {
        from = v.kind == Kind::Int     ? intTypeName(v.intType())
               : v.kind == Kind::Float ? "float"
               : v.kind == Kind::Text  ? "varchar"
                                       : "numeric";
    }
    throw terminated(8115,
                     "Arithmetic overflow error converting " + from + " to data type " +
                         (exact ? std::string("numeric") : t.name()) + ".",
                     "22003");
}

// A whole number too large for smallint or tinyint is reported with its value.
[[noreturn]] void smallOverflow(const TypeSpec& t, Wide x) {
    throw terminated(220,
                     "Arithmetic overflow error for data type " + t.name() +
                         ", value = " + dec::text(x, 0) + ".",
                     "22003");
}
}  // namespace

std::string toText(const Value& v) {
    switch (v.kind) {
        case Kind::Null:
            return {};
        case Kind::Int:
            return std::to_string(static_cast<std::int64_t>(v.i));
        case Kind::Decimal:
            return decimalText(v.i, v.scale);
        case Kind::Float:
            return floatText(v.f);
        case Kind::Text:
            return v.s;
        case Kind::Binary:
            return v.s;
        case Kind::DateTime: {
            // CAST(datetime AS varchar) uses style 0: "Feb 20 2013 12:00AM".
            auto kind = static_cast<DtKind>(v.sub);
            if (kind == DtKind::Date || kind == DtKind::Time || kind == DtKind::DateTime2)
                return formatDateTime(v.i, kind);
            static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
            std::int64_t days = v.i / 86400000LL, rest = v.i % 86400000LL;
            int y, m, d;
            civilFromDays(days, y, m, d);
            int hh = static_cast<int>(rest / 3600000), mi = static_cast<int>(rest / 60000 % 60);
            char buf[40];
            std::snprintf(buf, sizeof buf, "%s %2d %d %2d:%02d%s", months[m - 1], d, y,
                          hh % 12 == 0 ? 12 : hh % 12, mi, hh < 12 ? "AM" : "PM");
            return buf;
        }
    }
    return {};
}

db::Value toOdbcText(const Value& v) {
    switch (v.kind) {
        case Kind::Null:
            return std::nullopt;
        case Kind::DateTime:
            return formatDateTime(v.i, static_cast<DtKind>(v.sub));
        case Kind::Binary:
            return hexText(v.s);
        default:
            return toText(v);
    }
}

std::string toLiteral(const Value& v) {
    switch (v.kind) {
        case Kind::Null:
            return "NULL";
        case Kind::Int:
        case Kind::Decimal:
            return toText(v);
        case Kind::Float: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", v.f);
            std::string s = buf;
            if (s.find_first_of(".eEn") == std::string::npos) s += "E0";
            return s;
        }
        case Kind::Text: {
            // Line breaks are written as CHAR(13)/CHAR(10) so that no line of a
            // script made of literals can read as a GO line.
            std::string out = "N'";
            for (char c : v.s) {
                if (c == '\n' || c == '\r') {
                    out += c == '\n' ? "' + CHAR(10) + N'" : "' + CHAR(13) + N'";
                    continue;
                }
                out += c;
                if (c == '\'') out += '\'';
            }
            return out + "'";
        }
        case Kind::Binary:
            return "0x" + hexText(v.s);
        case Kind::DateTime: {
            std::string t = formatDateTime(v.i, static_cast<DtKind>(v.sub));
            if (static_cast<DtKind>(v.sub) == DtKind::Date) t += " 00:00:00.000";
            if (static_cast<DtKind>(v.sub) == DtKind::Time) return "'" + t.substr(0, 12) + "'";
            return "'" + t.substr(0, 10) + "T" + t.substr(11, 12) + "'";
        }
    }
    return "NULL";
}

db::ColumnType columnTypeOf(const Value& v) {
    switch (v.kind) {
        case Kind::Int:
            return db::ColumnType::Integer;
        case Kind::Decimal:
            return db::ColumnType::Decimal;
        case Kind::Float:
            return db::ColumnType::Float;
        case Kind::Text:
            return db::ColumnType::Text;
        case Kind::DateTime:
            return db::ColumnType::DateTime;
        case Kind::Binary:
            return db::ColumnType::Binary;
        default:
            return db::ColumnType::Other;
    }
}

Value convert(const Value& v, const TypeSpec& t) {
    if (v.isNull()) return v;
    switch (t.base) {
        case BaseType::Int:
        case BaseType::BigInt:
        case BaseType::SmallInt:
        case BaseType::TinyInt:
        case BaseType::Bit: {
            Wide x = 0;
            switch (v.kind) {
                case Kind::Int:
                    x = v.i;
                    break;
                case Kind::Decimal:
                    x = v.i / pow10(v.scale);  // the fraction is cut, not rounded
                    break;
                case Kind::Float:
                    if (!(std::fabs(v.f) < 9.2e18)) overflow(t, v);
                    x = static_cast<std::int64_t>(v.f);
                    break;
                case Kind::DateTime:
                    x = v.i / 86400000LL;
                    break;
                case Kind::Text: {
                    // An empty or blank text is 0 to the whole-number types and bit.
                    if (rtrimBlanks(v.s).empty()) break;
                    if (t.base == BaseType::Bit) {
                        std::string u = foldCase(rtrimBlanks(v.s));
                        if (u == "TRUE") return Value::integer(1, IntType::Bit);
                        if (u == "FALSE") return Value::integer(0, IntType::Bit);
                    }
                    auto n = parseNumber(v.s);
                    if (!n || n->kind != Kind::Int) conversionFailed(v, t);
                    x = n->i;
                    break;
                }
                default:
                    conversionFailed(v, t);
            }
            IntType type = IntType::Int;
            Wide lo = -2147483648LL, hi = 2147483647LL;
            switch (t.base) {
                case BaseType::Bit:
                    return Value::integer(x != 0 ? 1 : 0, IntType::Bit);
                case BaseType::SmallInt:
                    type = IntType::SmallInt;
                    lo = -32768;
                    hi = 32767;
                    break;
                case BaseType::TinyInt:
                    type = IntType::TinyInt;
                    lo = 0;
                    hi = 255;
                    break;
                case BaseType::BigInt:
                    type = IntType::BigInt;
                    lo = std::numeric_limits<std::int64_t>::min();
                    hi = std::numeric_limits<std::int64_t>::max();
                    break;
                default:
                    break;
            }
            if (x < lo || x > hi) {
                if (type != IntType::Int && type != IntType::BigInt && v.kind == Kind::Int &&
                    x >= -2147483648LL && x <= 2147483647LL)
                    smallOverflow(t, x);
                overflow(t, v);
            }
            return Value::integer(static_cast<std::int64_t>(x), type);
        }
        case BaseType::Decimal:
        case BaseType::Numeric:
        case BaseType::Money:
        case BaseType::SmallMoney: {
            const int scale = t.scale, precision = t.precision ? t.precision : 18;
            std::optional<Wide> x;
            switch (v.kind) {
                case Kind::Int:
                    x = dec::rescale(v.i, 0, scale);
                    break;
                case Kind::Decimal:
                    x = dec::rescale(v.i, v.scale, scale);
                    break;
                case Kind::Float: {
                    const long double scaled =
                        static_cast<long double>(v.f) * static_cast<long double>(pow10(scale));
                    if (std::fabs(scaled) < 1e38L)
                        x = static_cast<Wide>(scaled + (scaled < 0 ? -0.5L : 0.5L));
                    break;
                }
                case Kind::Text: {
                    auto n = parseNumber(v.s);
                    if (!n) conversionFailed(v, t);
                    if (n->kind == Kind::Float) overflow(t, v);  // more digits than 38
                    return convert(*n, t);
                }
                default:
                    conversionFailed(v, t);
            }
            if (!x || !dec::fits(*x, precision)) overflow(t, v);
            return Value::decimal(*x, scale, precision);
        }
        case BaseType::Float:
        case BaseType::Real: {
            double x = 0;
            if (v.kind == Kind::Text) {
                auto n = parseNumber(v.s);
                if (!n && !rtrimBlanks(v.s).empty()) conversionFailed(v, t);
                x = n ? toDouble(*n) : 0;  // an empty text is 0
            } else if (v.kind == Kind::Binary) {
                conversionFailed(v, t);
            } else {
                x = toDouble(v);
            }
            if (t.base == BaseType::Real) x = static_cast<double>(static_cast<float>(x));
            return Value::floating(x);
        }
        case BaseType::Char:
        case BaseType::VarChar:
        case BaseType::NChar:
        case BaseType::NVarChar:
        case BaseType::Text:
        case BaseType::NText: {
            std::string s = v.kind == Kind::Text    ? v.s
                            : v.kind == Kind::Float ? floatStyle0Text(v.f)
                                                    : toText(v);
            // Non-Unicode types hold the characters of the database's code page.
            if (t.base == BaseType::Char || t.base == BaseType::VarChar || t.base == BaseType::Text)
                s = toCodePage(s);
            if (t.length > 0) {
                std::size_t len = utf8Length(s);
                if (len > static_cast<std::size_t>(t.length)) {
                    // Trailing blanks beyond the length are cut silently, as the server does.
                    std::string_view trimmed = rtrimBlanks(s);
                    if (utf8Length(trimmed) > static_cast<std::size_t>(t.length))
                        throw terminated(8152, "String or binary data would be truncated.",
                                         "22001");
                    s = utf8Substr(s, 0, t.length);
                    len = t.length;
                }
                if ((t.base == BaseType::Char || t.base == BaseType::NChar) &&
                    len < static_cast<std::size_t>(t.length))
                    s.append(t.length - len, ' ');
            }
            return Value::text(std::move(s));
        }
        case BaseType::DateTime:
        case BaseType::SmallDateTime:
        case BaseType::Date:
        case BaseType::Time:
        case BaseType::DateTime2: {
            const DtKind k = t.base == BaseType::SmallDateTime ? DtKind::SmallDateTime
                             : t.base == BaseType::Date        ? DtKind::Date
                             : t.base == BaseType::Time        ? DtKind::Time
                             : t.base == BaseType::DateTime2   ? DtKind::DateTime2
                                                               : DtKind::DateTime;
            if (v.kind == Kind::DateTime) return dateTimeFrom(v, k);
            if (v.kind == Kind::Text) return dateTimeFromText(v.s, k, sessionDateOrder());
            std::int64_t ms = 0;
            if (v.kind == Kind::Int)
                ms = v.i * 86400000LL;
            else if (v.kind == Kind::Decimal || v.kind == Kind::Float)
                ms = static_cast<std::int64_t>(std::llround(toDouble(v) * 86400000.0));
            else
                conversionFailed(v, t);
            auto fitted = fitDateTime(ms, k);
            if (!fitted)
                throw terminated(8115,
                                 "Arithmetic overflow error converting expression to data type " +
                                     t.name() + ".",
                                 "22003");
            return Value::dateTime(*fitted, k);
        }
        case BaseType::Binary:
        case BaseType::VarBinary:
        case BaseType::Image: {
            std::string s = v.kind == Kind::Binary || v.kind == Kind::Text ? v.s : toText(v);
            if (t.length > 0 && s.size() > static_cast<std::size_t>(t.length))
                throw terminated(8152, "String or binary data would be truncated.", "22001");
            return Value::binary(std::move(s));
        }
        case BaseType::UniqueIdentifier: {
            if (v.kind != Kind::Text) conversionFailed(v, t);
            std::string s = foldCase(rtrimBlanks(v.s));
            if (!s.empty() && s.front() == '{' && s.back() == '}') s = s.substr(1, s.size() - 2);
            if (s.size() != 36) conversionFailed(v, t);
            for (std::size_t k = 0; k < s.size(); ++k) {
                bool dash = k == 8 || k == 13 || k == 18 || k == 23;
                if (dash ? s[k] != '-' : !std::isxdigit(static_cast<unsigned char>(s[k])))
                    conversionFailed(v, t);
            }
            return Value::text(s);
        }
    }
    return v;
}

namespace {
int numericCompare(const Value& a, const Value& b) {
    if (a.kind == Kind::Float || b.kind == Kind::Float) {
        double x = toDouble(a), y = toDouble(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.kind == Kind::Int && b.kind == Kind::Int) return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    return dec::compare(a.i, a.kind == Kind::Decimal ? a.scale : 0, b.i,
                        b.kind == Kind::Decimal ? b.scale : 0);
}
bool isNumber(Kind k) {
    return k == Kind::Int || k == Kind::Decimal || k == Kind::Float;
}
}  // namespace

int compare(const Value& a, const Value& b) {
    if (a.kind == Kind::Text && b.kind == Kind::Text) return compareText(a.s, b.s);
    if (isNumber(a.kind) && isNumber(b.kind)) return numericCompare(a, b);
    if (a.kind == Kind::DateTime && b.kind == Kind::DateTime)
        return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    if (a.kind == Kind::Binary && b.kind == Kind::Binary)
        return a.s.compare(b.s) < 0 ? -1 : (a.s == b.s ? 0 : 1);
    // Mixed: the value of lower precedence converts to the other's type.
    if (a.kind == Kind::Text && isNumber(b.kind)) {
        TypeSpec t =
            defaultSpec(b.kind == Kind::Int
                            ? (b.intType() == IntType::BigInt ? BaseType::BigInt : BaseType::Int)
                            : (b.kind == Kind::Float ? BaseType::Float : BaseType::Decimal),
                        true);
        if (b.kind == Kind::Decimal) {
            auto n = parseNumber(a.s);
            if (!n) conversionFailed(a, t);
            return numericCompare(*n, b);
        }
        return numericCompare(convert(a, t), b);
    }
    if (b.kind == Kind::Text && isNumber(a.kind)) return -compare(b, a);
    if (a.kind == Kind::Text && b.kind == Kind::DateTime) {
        Value x = convert(a, defaultSpec(BaseType::DateTime, true));
        return x.i < b.i ? -1 : (x.i > b.i ? 1 : 0);
    }
    if (b.kind == Kind::Text && a.kind == Kind::DateTime) return -compare(b, a);
    if (a.kind == Kind::DateTime && isNumber(b.kind))
        return numericCompare(Value::floating(toDouble(a)), b);
    if (b.kind == Kind::DateTime && isNumber(a.kind)) return -compare(b, a);
    if (a.kind == Kind::Binary || b.kind == Kind::Binary) {
        std::string x = a.kind == Kind::Binary ? a.s : toText(a),
                    y = b.kind == Kind::Binary ? b.s : toText(b);
        return x < y ? -1 : (x == y ? 0 : 1);
    }
    throw SqlError(402, "The data types are incompatible in the comparison.", false, "42000");
}

std::string hashKey(const Value& v) {
    switch (v.kind) {
        case Kind::Null:
            return std::string("\x01N", 2);
        case Kind::Text:
            return "T" + collationFold(rtrimBlanks(v.s));
        case Kind::Int:
            return "N" + std::to_string(static_cast<std::int64_t>(v.i));
        case Kind::Decimal: {
            // Equal numbers of different scale hash equally.
            Wide x = v.i;
            int s = v.scale;
            while (s > 0 && x % 10 == 0) {
                x /= 10;
                --s;
            }
            return "N" + decimalText(x, s);
        }
        case Kind::Float: {
            double f = v.f;
            if (f == std::floor(f) && std::fabs(f) < 9e18)
                return "N" + std::to_string(static_cast<std::int64_t>(f));
            return "F" + floatText(f);
        }
        case Kind::DateTime:
            return "D" + std::to_string(static_cast<std::int64_t>(v.i));
        case Kind::Binary:
            return "B" + v.s;
    }
    return {};
}

}  // namespace norvan::sim
