#include "sim/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace norvan::sim {

SqlError::SqlError(long number, std::string message, bool abortsBatch_, std::string sqlState)
    : abortsBatch(abortsBatch_) {
    if (sqlState.empty()) sqlState = "42000";
    diagnostics.push_back({std::move(sqlState), number, std::move(message)});
}

SqlError& SqlError::also(long number, std::string message) {
    diagnostics.push_back({"01000", number, std::move(message)});
    return *this;
}

SqlError terminated(long number, std::string message, std::string sqlState) {
    SqlError e(number, std::move(message), false, std::move(sqlState));
    e.also(3621, "The statement has been terminated.");
    return e;
}

// ---- types -------------------------------------------------------------

namespace {
struct TypeName {
    const char* name;
    BaseType base;
};
constexpr TypeName kTypeNames[] = {
    {"INT", BaseType::Int},
    {"INTEGER", BaseType::Int},
    {"BIGINT", BaseType::BigInt},
    {"SMALLINT", BaseType::SmallInt},
    {"TINYINT", BaseType::TinyInt},
    {"BIT", BaseType::Bit},
    {"DECIMAL", BaseType::Decimal},
    {"DEC", BaseType::Decimal},
    {"NUMERIC", BaseType::Numeric},
    {"MONEY", BaseType::Money},
    {"SMALLMONEY", BaseType::SmallMoney},
    {"FLOAT", BaseType::Float},
    {"REAL", BaseType::Real},
    {"CHAR", BaseType::Char},
    {"CHARACTER", BaseType::Char},
    {"VARCHAR", BaseType::VarChar},
    {"NCHAR", BaseType::NChar},
    {"NVARCHAR", BaseType::NVarChar},
    {"TEXT", BaseType::Text},
    {"NTEXT", BaseType::NText},
    {"DATETIME", BaseType::DateTime},
    {"SMALLDATETIME", BaseType::SmallDateTime},
    {"DATE", BaseType::Date},
    {"TIME", BaseType::Time},
    {"DATETIME2", BaseType::DateTime2},
    {"IMAGE", BaseType::Image},
    {"BINARY", BaseType::Binary},
    {"VARBINARY", BaseType::VarBinary},
    {"UNIQUEIDENTIFIER", BaseType::UniqueIdentifier},
};
constexpr const char* kBaseNames[] = {"int",        "bigint",          "smallint",      "tinyint",
                                      "bit",        "decimal",         "numeric",       "money",
                                      "smallmoney", "float",           "real",          "char",
                                      "varchar",    "nchar",           "nvarchar",      "text",
                                      "ntext",      "datetime",        "smalldatetime", "date",
                                      "time",       "datetime2",       "image",         "binary",
                                      "varbinary",  "uniqueidentifier"};
}  // namespace

std::optional<BaseType> baseTypeByName(std::string_view upperName) {
    for (const auto& t : kTypeNames)
        if (upperName == t.name) return t.base;
    return std::nullopt;
}

TypeSpec defaultSpec(BaseType base, bool inCast) {
    TypeSpec t;
    t.base = base;
    if (t.takesLength()) {
        t.length = inCast ? 30 : 1;
        return t;
    }
    switch (base) {
        case BaseType::Decimal:
        case BaseType::Numeric:
            t.precision = 18;
            t.scale = 0;
            break;
        case BaseType::Money:
            t.precision = 19;
            t.scale = 4;
            break;
        case BaseType::SmallMoney:
            t.precision = 10;
            t.scale = 4;
            break;
        case BaseType::Float:
            t.precision = 53;
            break;
        case BaseType::Real:
            t.precision = 24;
            break;
        case BaseType::Text:
        case BaseType::Image:
            t.length = -1;
            break;
        case BaseType::NText:
            t.length = -1;
            break;
        default:
            break;
    }
    return t;
}

bool TypeSpec::isText() const {
    switch (base) {
        case BaseType::Char:
        case BaseType::VarChar:
        case BaseType::NChar:
        case BaseType::NVarChar:
        case BaseType::Text:
        case BaseType::NText:
            return true;
        default:
            return false;
    }
}
bool TypeSpec::isVarLengthText() const {
    return base == BaseType::VarChar || base == BaseType::NVarChar;
}
bool TypeSpec::isInteger() const {
    return base == BaseType::Int || base == BaseType::BigInt || base == BaseType::SmallInt ||
           base == BaseType::TinyInt || base == BaseType::Bit;
}
bool TypeSpec::isNumeric() const {
    return isInteger() || base == BaseType::Decimal || base == BaseType::Numeric ||
           base == BaseType::Money || base == BaseType::SmallMoney || base == BaseType::Float ||
           base == BaseType::Real;
}
bool TypeSpec::isDateTime() const {
    return base == BaseType::DateTime || base == BaseType::SmallDateTime ||
           base == BaseType::Date || base == BaseType::Time || base == BaseType::DateTime2;
}
bool TypeSpec::isBinary() const {
    return base == BaseType::Binary || base == BaseType::VarBinary || base == BaseType::Image;
}
bool TypeSpec::takesLength() const {
    switch (base) {
        case BaseType::Char:
        case BaseType::VarChar:
        case BaseType::NChar:
        case BaseType::NVarChar:
        case BaseType::Binary:
        case BaseType::VarBinary:
            return true;
        default:
            return false;
    }
}

std::string TypeSpec::name() const {
    return kBaseNames[static_cast<int>(base)];
}

std::string TypeSpec::declaration() const {
    std::string n = name();
    if (takesLength())
        return n + "(" + (length < 0 ? std::string("max") : std::to_string(length)) + ")";
    switch (base) {
        case BaseType::Decimal:
        case BaseType::Numeric:
            return n + "(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
        default:
            return n;
    }
}

std::optional<long long> TypeSpec::characterMaximumLength() const {
    if (takesLength()) return length;
    switch (base) {
        case BaseType::Text:
        case BaseType::Image:
            return 2147483647;
        case BaseType::NText:
            return 1073741823;
        default:
            return std::nullopt;
    }
}

db::ColumnType TypeSpec::columnType() const {
    if (isText() || base == BaseType::UniqueIdentifier) return db::ColumnType::Text;
    if (base == BaseType::Bit) return db::ColumnType::Bit;
    if (isInteger()) return db::ColumnType::Integer;
    if (base == BaseType::Float || base == BaseType::Real) return db::ColumnType::Float;
    if (isNumeric()) return db::ColumnType::Decimal;
    if (isDateTime()) return db::ColumnType::DateTime;
    if (isBinary()) return db::ColumnType::Binary;
    return db::ColumnType::Other;
}

// ---- text under the default collation ----------------------------------

std::string foldCase(std::string_view s) {
    std::string out(s);
    for (std::size_t k = 0; k < out.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(out[k]);
        if (c >= 'a' && c <= 'z') {
            out[k] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && k + 1 < out.size()) {
            // Latin-1 lower-case letters U+00E0..U+00FE (except U+00F7) fold to U+00C0..U+00DE.
            unsigned char d = static_cast<unsigned char>(out[k + 1]);
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) out[k + 1] = static_cast<char>(d - 0x20);
            ++k;
        }
    }
    return out;
}

std::string_view rtrimBlanks(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && s[e - 1] == ' ') --e;
    return s.substr(0, e);
}

namespace {
// The letters of a folded text with Latin-1 accents taken off (Ä -> A, ß -> SS):
// the collation orders by these first and by the accents only after.
std::string baseLetters(const std::string& folded) {
    static const char* const kBase[32] = {
        "A", "A", "A", "A", "A", "A", "AE", "C",     "E", "E", "E", "E", "I", "I", "I",  "I",
        "D", "N", "O", "O", "O", "O", "O",  nullptr, "O", "U", "U", "U", "U", "Y", "TH", "SS"};
    std::string out;
    out.reserve(folded.size());
    for (std::size_t k = 0; k < folded.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(folded[k]);
        if (c == 0xC3 && k + 1 < folded.size()) {
            unsigned char d = static_cast<unsigned char>(folded[k + 1]);
            if (d >= 0x80 && d <= 0x9F && kBase[d - 0x80]) {
                out += kBase[d - 0x80];
                ++k;
                continue;
            }
        }
        out += folded[k];
    }
    return out;
}
}  // namespace

int compareText(std::string_view a, std::string_view b) {
    a = rtrimBlanks(a);
    b = rtrimBlanks(b);
    // Fast path for plain ASCII, the usual case.
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k) {
        unsigned char x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
        if (x >= 0x80 || y >= 0x80) {
            std::string fa = foldCase(a.substr(k)), fb = foldCase(b.substr(k));
            if (fa == fb) return 0;
            int c = baseLetters(fa).compare(baseLetters(fb));
            if (c == 0) c = fa.compare(fb);
            return c < 0 ? -1 : 1;
        }
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {
std::size_t utf8Offset(std::string_view s, long long chars) {
    std::size_t k = 0;
    while (k < s.size() && chars > 0) {
        ++k;
        while (k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) ++k;
        --chars;
    }
    return k;
}
}  // namespace

std::string utf8Substr(std::string_view s, long long start0, long long count) {
    if (start0 < 0) {
        count += start0;
        start0 = 0;
    }
    if (count <= 0) return {};
    std::size_t b = utf8Offset(s, start0);
    std::size_t e = b + utf8Offset(s.substr(b), count);
    return std::string(s.substr(b, e - b));
}

namespace {
// Decodes one UTF-8 character at k (advancing k); returns its folded code.
std::string nextChar(std::string_view s, std::size_t& k) {
    std::size_t b = k++;
    while (k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) ++k;
    return foldCase(s.substr(b, k - b));
}

bool likeAt(std::string_view t, std::size_t ti, std::string_view p, std::size_t pi) {
    while (pi < p.size()) {
        char pc = p[pi];
        if (pc == '%') {
            while (pi < p.size() && p[pi] == '%') ++pi;
            if (pi == p.size()) return true;
            for (std::size_t k = ti; k <= t.size();) {
                if (likeAt(t, k, p, pi)) return true;
                if (k == t.size()) break;
                ++k;
                while (k < t.size() && (static_cast<unsigned char>(t[k]) & 0xC0) == 0x80) ++k;
            }
            return false;
        }
        if (ti >= t.size()) return false;
        if (pc == '_') {
            nextChar(t, ti);
            ++pi;
            continue;
        }
        if (pc == '[') {
            std::size_t close = p.find(']', pi + 1);
            if (close != std::string_view::npos) {
                std::string_view set = p.substr(pi + 1, close - pi - 1);
                bool negate = !set.empty() && set[0] == '^';
                if (negate) set.remove_prefix(1);
                std::string c = nextChar(t, ti);
                bool hit = false;
                for (std::size_t k = 0; k < set.size();) {
                    std::string a = nextChar(set, k);
                    if (k + 1 < set.size() && set[k] == '-') {
                        ++k;
                        std::string b = nextChar(set, k);
                        if (c >= a && c <= b) hit = true;
                    } else if (c == a) {
                        hit = true;
                    }
                }
                if (hit == negate) return false;
                pi = close + 1;
                continue;
            }
        }
        std::size_t pk = pi;
        std::string a = nextChar(p, pk);
        std::string b = nextChar(t, ti);
        if (a != b) return false;
        pi = pk;
    }
    return ti == t.size();
}
}  // namespace

bool likeMatch(std::string_view text, std::string_view pattern) {
    // Trailing blanks of the value are ignored for varchar comparisons.
    if (likeAt(text, 0, pattern, 0)) return true;
    std::string_view trimmed = rtrimBlanks(text);
    return trimmed.size() != text.size() && likeAt(trimmed, 0, pattern, 0);
}

// ---- dates -------------------------------------------------------------

std::int64_t daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 25567;  // 1970 -> 1900
}

void civilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days - 25567 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

namespace {
bool validDate(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int max = dim[m - 1];
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) max = 29;
    return d <= max;
}
bool readInt(std::string_view s, std::size_t& k, std::size_t digits, int& out) {
    out = 0;
    std::size_t n = 0;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9' && n < digits) {
        out = out * 10 + (s[k] - '0');
        ++k;
        ++n;
    }
    return n > 0;
}
}  // namespace

std::optional<std::int64_t> parseDateTime(std::string_view text, bool yearDayMonth) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty()) return 0;  // '' converts to 1900-01-01
    int y = 1900, m = 1, d = 1;
    std::size_t k = 0;
    bool hasDate = true;
    std::size_t digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
    if (digits == 8) {
        readInt(s, k, 4, y);
        readInt(s, k, 2, m);
        readInt(s, k, 2, d);
    } else if (digits == 4 && k + 4 < s.size() && (s[4] == '-' || s[4] == '/' || s[4] == '.')) {
        char sep = s[4];
        readInt(s, k, 4, y);
        k = 5;
        if (!readInt(s, k, 2, m) || k >= s.size() || s[k] != sep) return std::nullopt;
        ++k;
        if (!readInt(s, k, 2, d)) return std::nullopt;
        if (yearDayMonth && !(k < s.size() && s[k] == 'T')) std::swap(m, d);
    } else if ((digits == 1 || digits == 2) && digits < s.size() &&
               (s[digits] == '.' || s[digits] == '/' || s[digits] == '-')) {
        char sep = s[digits];
        readInt(s, k, 2, d);
        ++k;
        if (!readInt(s, k, 2, m) || k >= s.size() || s[k] != sep) return std::nullopt;
        ++k;
        std::size_t before = k;
        if (!readInt(s, k, 4, y)) return std::nullopt;
        if (k - before == 2) y += y < 50 ? 2000 : 1900;
    } else if (digits >= 1 && digits <= 2 && digits < s.size() && s[digits] == ':') {
        hasDate = false;
    } else {
        return std::nullopt;
    }
    if (hasDate && !validDate(y, m, d)) return std::nullopt;
    std::int64_t ms = 0;
    if (k < s.size() && (s[k] == ' ' || s[k] == 'T')) {
        while (k < s.size() && (s[k] == ' ' || s[k] == 'T')) ++k;
    }
    if (k < s.size()) {
        int hh = 0, mi = 0, ss = 0, frac = 0;
        if (!readInt(s, k, 2, hh) || k >= s.size() || s[k] != ':') return std::nullopt;
        ++k;
        if (!readInt(s, k, 2, mi)) return std::nullopt;
        if (k < s.size() && s[k] == ':') {
            ++k;
            if (!readInt(s, k, 2, ss)) return std::nullopt;
            if (k < s.size() && s[k] == '.') {
                ++k;
                int digitsRead = 0;
                while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
                    if (digitsRead < 3) frac = frac * 10 + (s[k] - '0');
                    ++digitsRead;
                    ++k;
                }
                for (int z = digitsRead; z < 3; ++z) frac *= 10;
            }
        }
        while (k < s.size() && s[k] == ' ') ++k;
        if (k < s.size()) {
            std::string ampm = foldCase(s.substr(k));
            if (ampm == "AM") {
                if (hh == 12) hh = 0;
                k = s.size();
            } else if (ampm == "PM") {
                if (hh < 12) hh += 12;
                k = s.size();
            }
        }
        if (k != s.size() || hh > 23 || mi > 59 || ss > 59) return std::nullopt;
        ms = ((hh * 60LL + mi) * 60 + ss) * 1000 + frac;
    }
    std::int64_t days = hasDate ? daysFromCivil(y, m, d) : 0;
    return days * 86400000LL + ms;
}

std::string formatDateTime(std::int64_t ms, DtKind kind) {
    std::int64_t days = ms >= 0 ? ms / 86400000LL : -((-ms + 86399999LL) / 86400000LL);
    std::int64_t rest = ms - days * 86400000LL;
    int y, m, d;
    civilFromDays(days, y, m, d);
    int hh = static_cast<int>(rest / 3600000), mi = static_cast<int>(rest / 60000 % 60),
        ss = static_cast<int>(rest / 1000 % 60), fff = static_cast<int>(rest % 1000);
    char buf[64];
    switch (kind) {
        case DtKind::Date:
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
            break;
        case DtKind::Time:
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d0000", hh, mi, ss, fff);
            break;
        case DtKind::DateTime2:
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d0000", y, m, d, hh,
                          mi, ss, fff);
            break;
        default:
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, hh, mi,
                          ss, fff);
    }
    return buf;
}

// ---- numbers -----------------------------------------------------------

std::int64_t pow10(int n) {
    std::int64_t r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

std::optional<Value> parseNumber(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty()) return std::nullopt;
    std::size_t k = 0;
    bool neg = false;
    if (s[k] == '+' || s[k] == '-') neg = s[k++] == '-';
    std::int64_t whole = 0;
    int intDigits = 0, fracDigits = 0;
    bool overflow = false;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
        const int digit = s[k] - '0';
        if (overflow || whole > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            overflow = true;
        else
            whole = whole * 10 + digit;
        ++k;
        ++intDigits;
    }
    bool dot = false;
    if (k < s.size() && s[k] == '.') {
        dot = true;
        ++k;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
            if (fracDigits < 15 && whole <= (std::numeric_limits<std::int64_t>::max() - 9) / 10) {
                whole = whole * 10 + (s[k] - '0');
                ++fracDigits;
            }
            ++k;
        }
    }
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
        std::string buf(s);
        char* end = nullptr;
        double v = std::strtod(buf.c_str(), &end);
        if (end != buf.c_str() + buf.size()) return std::nullopt;
        return Value::floating(v);
    }
    if (k != s.size()) return std::nullopt;
    if (overflow) return Value::floating(std::strtod(std::string(s).c_str(), nullptr));
    if (neg) whole = -whole;
    if (!dot) return Value::integer(whole);
    return Value::decimal(whole, fracDigits);
}

double toDouble(const Value& v) {
    switch (v.kind) {
        case Kind::Int:
            return static_cast<double>(v.i);
        case Kind::Decimal:
            return static_cast<double>(v.i) / static_cast<double>(pow10(v.scale));
        case Kind::Float:
            return v.f;
        case Kind::DateTime:
            return static_cast<double>(v.i) / 86400000.0;
        case Kind::Text: {
            auto n = parseNumber(v.s);
            if (!n)
                throw SqlError(8114, "Error converting data type varchar to float.", false,
                               "22018");
            return toDouble(*n);
        }
        default:
            return 0;
    }
}

// ---- conversions -------------------------------------------------------

namespace {
std::string decimalText(std::int64_t scaled, int scale) {
    bool neg = scaled < 0;
    std::uint64_t u =
        neg ? static_cast<std::uint64_t>(-(scaled + 1)) + 1 : static_cast<std::uint64_t>(scaled);
    std::string digits = std::to_string(u);
    if (scale > 0) {
        if (static_cast<int>(digits.size()) <= scale)
            digits.insert(0, scale - digits.size() + 1, '0');
        digits.insert(digits.size() - scale, ".");
    }
    return neg ? "-" + digits : digits;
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

// Rounds a scaled integer to a smaller scale, half away from zero.
std::int64_t rescale(std::int64_t v, int from, int to) {
    if (to >= from) return v * pow10(to - from);
    std::int64_t div = pow10(from - to);
    std::int64_t q = v / div, r = v % div;
    if (r * 2 >= div)
        ++q;
    else if (r * 2 <= -div)
        --q;
    return q;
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
        throw SqlError(8114, "Error converting data type varchar to " + t.name() + ".", true,
                       "22018");
    }
    throw SqlError(529, "Explicit conversion from data type to " + t.name() + " is not allowed.",
                   true, "22018");
}

[[noreturn]] void overflow(const TypeSpec& t, const Value& v) {
    std::string from = v.kind == Kind::Int ? "expression" : "numeric";
    throw terminated(
        8115, "Arithmetic overflow error converting " + from + " to data type " + t.name() + ".",
        "22003");
}
[[noreturn]] void beyond64Bits(const TypeSpec& t, const Value& v) {
    if (t.precision < 19) overflow(t, v);
    throw SqlError(50000,
                   "Simulated server: unsupported value: " + toText(v) + " as " + t.declaration() +
                       " needs more than 64 bits",
                   true);
}
}  // namespace

std::string toText(const Value& v) {
    switch (v.kind) {
        case Kind::Null:
            return {};
        case Kind::Int:
            return std::to_string(v.i);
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
            std::int64_t x = 0;
            switch (v.kind) {
                case Kind::Int:
                    x = v.i;
                    break;
                case Kind::Decimal:
                    x = v.i / pow10(v.scale);
                    break;
                case Kind::Float:
                    if (std::fabs(v.f) > 9.2e18) overflow(t, v);
                    x = static_cast<std::int64_t>(v.f);
                    break;
                case Kind::DateTime:
                    x = v.i / 86400000LL;
                    break;
                case Kind::Text: {
                    if (t.base == BaseType::Bit) {
                        std::string u = foldCase(rtrimBlanks(v.s));
                        if (u == "TRUE") return Value::integer(1);
                        if (u == "FALSE") return Value::integer(0);
                    }
                    auto n = parseNumber(v.s);
                    if (!n || n->kind != Kind::Int) conversionFailed(v, t);
                    x = n->i;
                    break;
                }
                default:
                    conversionFailed(v, t);
            }
            switch (t.base) {
                case BaseType::Bit:
                    return Value::integer(x != 0 ? 1 : 0);
                case BaseType::Int:
                    if (x < -2147483648LL || x > 2147483647LL) overflow(t, v);
                    break;
                case BaseType::SmallInt:
                    if (x < -32768 || x > 32767) overflow(t, v);
                    break;
                case BaseType::TinyInt:
                    if (x < 0 || x > 255) overflow(t, v);
                    break;
                default:
                    break;
            }
            return Value::integer(x);
        }
        case BaseType::Decimal:
        case BaseType::Numeric:
        case BaseType::Money:
        case BaseType::SmallMoney: {
            int scale = t.scale, precision = t.precision ? t.precision : 18;
            std::int64_t x = 0;
            switch (v.kind) {
                // A value whose scaled form does not fit in 64 bits overflows a precision
                // below 19; a larger precision would hold it on the server, not here.
                case Kind::Int:
                    if (__builtin_mul_overflow(v.i, pow10(scale), &x)) beyond64Bits(t, v);
                    break;
                case Kind::Decimal:
                    if (scale < v.scale)
                        x = rescale(v.i, v.scale, scale);
                    else if (__builtin_mul_overflow(v.i, pow10(scale - v.scale), &x))
                        beyond64Bits(t, v);
                    break;
                case Kind::Float: {
                    const double scaled = v.f * static_cast<double>(pow10(scale));
                    if (!(std::fabs(scaled) < 9.2e18)) beyond64Bits(t, v);
                    x = static_cast<std::int64_t>(std::llround(scaled));
                    break;
                }
                case Kind::Text: {
                    auto n = parseNumber(v.s);
                    if (!n) conversionFailed(v, t);
                    return convert(*n, t);
                }
                default:
                    conversionFailed(v, t);
            }
            if (precision < 19) {
                std::int64_t limit = pow10(precision);
                if (x >= limit || x <= -limit) overflow(t, v);
            }
            return Value::decimal(x, scale);
        }
        case BaseType::Float:
        case BaseType::Real: {
            double x = 0;
            if (v.kind == Kind::Text) {
                auto n = parseNumber(v.s);
                if (!n) conversionFailed(v, t);
                x = toDouble(*n);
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
            std::int64_t ms = 0;
            if (v.kind == Kind::DateTime)
                ms = v.i;
            else if (v.kind == Kind::Text) {
                auto p = parseDateTime(
                    v.s, t.base == BaseType::DateTime || t.base == BaseType::SmallDateTime);
                if (!p) conversionFailed(v, t);
                ms = *p;
            } else if (v.kind == Kind::Int)
                ms = v.i * 86400000LL;
            else if (v.kind == Kind::Decimal || v.kind == Kind::Float)
                ms = static_cast<std::int64_t>(std::llround(toDouble(v) * 86400000.0));
            else
                conversionFailed(v, t);
            DtKind k = DtKind::DateTime;
            switch (t.base) {
                case BaseType::SmallDateTime:
                    k = DtKind::SmallDateTime;
                    ms = (ms + 30000) / 60000 * 60000;
                    break;
                case BaseType::Date:
                    k = DtKind::Date;
                    ms = ms / 86400000LL * 86400000LL;
                    break;
                case BaseType::Time:
                    k = DtKind::Time;
                    ms = ms % 86400000LL;
                    break;
                case BaseType::DateTime2:
                    k = DtKind::DateTime2;
                    break;
                default:
                    break;
            }
            return Value::dateTime(ms, k);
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
    int sa = a.kind == Kind::Decimal ? a.scale : 0, sb = b.kind == Kind::Decimal ? b.scale : 0;
    int s = std::max(sa, sb);
    std::int64_t x = a.i * pow10(s - sa), y = b.i * pow10(s - sb);
    return x < y ? -1 : (x > y ? 1 : 0);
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
        TypeSpec t = defaultSpec(
            b.kind == Kind::Int ? BaseType::Int
                                : (b.kind == Kind::Float ? BaseType::Float : BaseType::Decimal),
            true);
        if (b.kind == Kind::Decimal) {
            auto n = parseNumber(a.s);
            if (!n) conversionFailed(a, t);
            return numericCompare(*n, b);
        }
        if (b.kind == Kind::Int) {
            auto n = parseNumber(a.s);
            if (!n || n->kind != Kind::Int) conversionFailed(a, t);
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
            return "T" + foldCase(rtrimBlanks(v.s));
        case Kind::Int:
            return "N" + std::to_string(v.i);
        case Kind::Decimal: {
            // Equal numbers of different scale hash equally.
            std::int64_t x = v.i;
            int s = v.scale;
            while (s > 0 && x % 10 == 0) {
                x /= 10;
                --s;
            }
            if (s == 0) return "N" + std::to_string(x);
            return "N" + decimalText(x, s);
        }
        case Kind::Float: {
            double f = v.f;
            if (f == std::floor(f) && std::fabs(f) < 9e18)
                return "N" + std::to_string(static_cast<std::int64_t>(f));
            return "F" + floatText(f);
        }
        case Kind::DateTime:
            return "D" + std::to_string(v.i);
        case Kind::Binary:
            return "B" + v.s;
    }
    return {};
}

}  // namespace norvan::sim
