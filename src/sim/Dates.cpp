// Dates: civil dates and days since 1900-01-01, reading and writing date/time texts.

#include <cstdio>

#include "sim/Value.h"

namespace norvan::sim {

// Counts days from 1900-01-01 to a Gregorian date. Years are shifted to begin in March, so the
// leap day ends them, and 400-year eras of 146097 days are counted whole. Subtracting 719468
// counts from 1970-01-01, and adding 25567 moves the start to 1900. For 1900-01-01: era 4, yoe
// 299, doy 306, doe 109513, so 584388 + 109513 - 719468 + 25567 = 0.
std::int64_t daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 25567;  // 1970 -> 1900
}

// Inverse of daysFromCivil: day 0 gives 1900-01-01 and day -1 gives 1899-12-31. mp counts months
// from March, so mp 10 and 11 are January and February of the next year, which the last line adds
// back.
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
// 2000-02-29 passes, while 1900-02-29 fails because 1900 is a century year not divisible by 400.
bool validDate(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int max = dim[m - 1];
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) max = 29;
    return d <= max;
}
// Reads at most `digits` digits from k and moves k past them. It returns false only when no digit
// was there, leaving out at 0. The cap lets "20240305" split into 2024, 03 and 05.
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

// The count of leading digits picks the form of the trimmed text. Eight digits are yyyymmdd; four
// and a separator put the year first; one or two and a separator give day, month, year; one or two
// and a colon give a time alone. An optional time follows. The result is milliseconds from
// 1900-01-01 plus the number of fraction digits read.
DateRead readDateTime(std::string_view text, DateOrder order, bool yearDayMonth) {
    const DateRead notADate{DateRead::NotADate, 0, 0};
    const DateRead outOfRange{DateRead::OutOfRange, 0, 0};
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty()) return {DateRead::Ok, 0, 0};  // '' converts to 1900-01-01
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
        if (!readInt(s, k, 2, m) || k >= s.size() || s[k] != sep) return notADate;
        ++k;
        if (!readInt(s, k, 2, d)) return notADate;
        // A day-first session reads this form year, day, month for datetime and
        // smalldatetime, unless a "T" separates the time (ISO 8601); a month-first session,
        // date and datetime2 read it year, month, day.
        if (order == DateOrder::DayFirst && yearDayMonth && !(k < s.size() && s[k] == 'T'))
            std::swap(m, d);
    } else if ((digits == 1 || digits == 2) && digits < s.size() &&
               (s[digits] == '.' || s[digits] == '/' || s[digits] == '-')) {
        char sep = s[digits];
        readInt(s, k, 2, d);
        ++k;
        if (!readInt(s, k, 2, m) || k >= s.size() || s[k] != sep) return notADate;
        ++k;
        std::size_t before = k;
        if (!readInt(s, k, 4, y)) return notADate;
        // A two-digit year below 50 goes to 20xx, the rest to 19xx: "05/03/49" gives 2049 and
        // "05/03/50" gives 1950. One or three digits stay as written.
        if (k - before == 2) y += y < 50 ? 2000 : 1900;
        // Only a month-first session swaps, so "05/03/24" is 3 May there and 5 March in the other
        // orders.
        if (order == DateOrder::MonthFirst) std::swap(m, d);
    } else if (digits >= 1 && digits <= 2 && digits < s.size() && s[digits] == ':') {
        hasDate = false;
    } else {
        return notADate;
    }
    // An impossible date is only noted here, so a text with a malformed time still reports
    // NotADate rather than OutOfRange.
    bool inRange = !hasDate || validDate(y, m, d);
    std::int64_t ms = 0;
    int fractionDigits = 0;
    if (k < s.size() && (s[k] == ' ' || s[k] == 'T')) {
        while (k < s.size() && (s[k] == ' ' || s[k] == 'T')) ++k;
    }
    // Only three fraction digits are kept, but all are counted: ".5" gives 500 with one digit,
    // ".1234" gives 123 with four.
    if (k < s.size()) {
        int hh = 0, mi = 0, ss = 0, frac = 0;
        if (!readInt(s, k, 2, hh) || k >= s.size() || s[k] != ':') return notADate;
        ++k;
        if (!readInt(s, k, 2, mi)) return notADate;
        if (k < s.size() && s[k] == ':') {
            ++k;
            if (!readInt(s, k, 2, ss)) return notADate;
            if (k < s.size() && s[k] == '.') {
                ++k;
                while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
                    if (fractionDigits < 3) frac = frac * 10 + (s[k] - '0');
                    ++fractionDigits;
                    ++k;
                }
                for (int z = fractionDigits; z < 3; ++z) frac *= 10;
            }
        }
        while (k < s.size() && s[k] == ' ') ++k;
        // After foldCase, 12 AM becomes 0, 1 PM becomes 13 and 12 PM stays 12; any other trailing
        // text fails at the check below.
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
        if (k != s.size()) return notADate;
        // Numbers that parse but exceed a clock, such as "25:00", are out of range rather than
        // malformed.
        if (hh > 23 || mi > 59 || ss > 59) inRange = false;
        ms = ((hh * 60LL + mi) * 60 + ss) * 1000 + frac;
    }
    if (!inRange) return outOfRange;
    // A time alone has day 0, so "10:30" reads as 10:30 on 1900-01-01.
    std::int64_t days = hasDate ? daysFromCivil(y, m, d) : 0;
    return {DateRead::Ok, days * 86400000LL + ms, fractionDigits};
}

namespace {
// The running session's SET DATEFORMAT. Conversions are free functions called from everywhere
// an expression is evaluated, so the engine lends them its session's setting for the batch.
thread_local const DateOrder* runningDateOrder = nullptr;
}  // namespace

// Falls back to day-first when no SessionDateOrderScope is active on this thread.
DateOrder sessionDateOrder() {
    return runningDateOrder ? *runningDateOrder : DateOrder::DayFirst;
}

// Points the thread at `order` itself, so that setting must outlive the scope and any change to it
// is seen at once. The previous pointer is kept, so scopes nest and must end in reverse order.
SessionDateOrderScope::SessionDateOrderScope(const DateOrder& order) : saved_(runningDateOrder) {
    runningDateOrder = &order;
}

SessionDateOrderScope::~SessionDateOrderScope() {
    runningDateOrder = saved_;
}

namespace {
// Rounds toward minus infinity for a positive q: floorDiv(-1, 1000) is -1, where / gives 0.
std::int64_t floorDiv(std::int64_t p, std::int64_t q) {
    return p >= 0 ? p / q : -((-p + q - 1) / q);
}
constexpr std::int64_t kDayMs = 86400000LL;

[[noreturn]] void textNotADate() {
    throw SqlError(241, "Conversion failed when converting date and/or time from character string.",
                   true, "22007");
}
[[noreturn]] void outOfRange(const std::string& from, DtKind to) {
    throw SqlError(242,
                   "The conversion of a " + from + " data type to a " + dtTypeName(to) +
                       " data type resulted in an out-of-range value.",
                   true, "22007");
}
}  // namespace

const char* dtTypeName(DtKind k) {
    switch (k) {
        case DtKind::DateTime:
            return "datetime";
        case DtKind::SmallDateTime:
            return "smalldatetime";
        case DtKind::Date:
            return "date";
        case DtKind::Time:
            return "time";
        case DtKind::DateTime2:
            return "datetime2";
    }
    return "datetime";
}

// Rounds to the nearest 1/300 s, halves up, then back to the nearest millisecond. 2 ms gives tick
// 1 and 3 ms, 5 ms gives tick 2 and 7 ms, and 999 ms gives tick 300 and 1000 ms.
std::int64_t roundDateTimeMs(std::int64_t ms) {
    // datetime keeps ticks of 1/300 s: .000, .003 and .007 (.999 is the next second).
    const std::int64_t ticks = floorDiv(ms * 3 + 5, 10);
    return floorDiv(ticks * 20 + 3, 6);
}

// Rounds to the target's precision and returns nullopt when the result leaves its range; each
// range is computed once, on first use.
std::optional<std::int64_t> fitDateTime(std::int64_t ms, DtKind to) {
    switch (to) {
        case DtKind::DateTime: {
            ms = roundDateTimeMs(ms);
            // The range is checked after rounding, so 23:59:59.999 on 9999-12-31 rounds past the
            // end and fails.
            static const std::int64_t lo = daysFromCivil(1753, 1, 1) * kDayMs,
                                      hi = (daysFromCivil(9999, 12, 31) + 1) * kDayMs;
            if (ms < lo || ms >= hi) return std::nullopt;
            return ms;
        }
        case DtKind::SmallDateTime: {
            // 29.998 seconds and less round down, 29.999 and more up.
            ms = floorDiv(ms + 30001, 60000) * 60000;
            static const std::int64_t hi = (daysFromCivil(2079, 6, 6) + 1) * kDayMs;
            if (ms < 0 || ms >= hi) return std::nullopt;
            return ms;
        }
        case DtKind::Date:
            // Flooring keeps a time before 1900 on its own day; date then shares datetime2's range
            // of years 1 to 9999.
            ms = floorDiv(ms, kDayMs) * kDayMs;
            break;
        case DtKind::Time:
            return ms - floorDiv(ms, kDayMs) * kDayMs;
        case DtKind::DateTime2:
            break;
    }
    static const std::int64_t lo = daysFromCivil(1, 1, 1) * kDayMs,
                              hi = (daysFromCivil(9999, 12, 31) + 1) * kDayMs;
    if (ms < lo || ms >= hi) return std::nullopt;
    return ms;
}

// Only datetime and smalldatetime get the year-day-month reading and tell error 241 (not a date)
// from error 242 (out of range); the other kinds report each failure as 241. So "2024-02-30" gives
// 242 as datetime and 241 as date.
Value dateTimeFromText(std::string_view text, DtKind to, DateOrder order) {
    const bool oldType = to == DtKind::DateTime || to == DtKind::SmallDateTime;
    DateRead r = readDateTime(text, order, oldType);
    if (r.status == DateRead::NotADate) textNotADate();
    // The date and time types of SQL Server 2008 report any text they cannot take as
    // not a date; datetime and smalldatetime tell an impossible date or time apart.
    if (r.status == DateRead::OutOfRange) {
        if (!oldType) textNotADate();
        outOfRange("varchar", to);
    }
    // datetime and smalldatetime take at most three digits of a second.
    if (oldType && r.fractionDigits > 3) textNotADate();
    auto ms = fitDateTime(r.ms, to);
    if (!ms) {
        if (!oldType) textNotADate();
        outOfRange("varchar", to);
    }
    return Value::dateTime(*ms, to);
}

Value dateTimeFrom(const Value& v, DtKind to) {
    auto ms = fitDateTime(v.i, to);
    if (!ms) outOfRange(dtTypeName(static_cast<DtKind>(v.sub)), to);
    return Value::dateTime(*ms, to);
}

// time and datetime2 pad the millisecond fraction with four zeros to seven digits, while datetime
// and smalldatetime write three: 14:07:09.045 as time is "14:07:09.0450000".
std::string formatDateTime(std::int64_t ms, DtKind kind) {
    std::int64_t days = floorDiv(ms, kDayMs);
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

}  // namespace norvan::sim
