// The styles of CONVERT between date/time values and texts.

#include "sim/DateStyles.h"

#include <cstdio>

namespace norvan::sim {

namespace {

// Throws error 50000 for a style the server has but no branch here writes; `what` names the case,
// such as "for date", and ends the message.
[[noreturn]] void unsupportedStyle(long long style, const char* what) {
    throw SqlError(50000,
                   "Simulated server: unsupported function: CONVERT style " +
                       std::to_string(style) + " " + what,
                   true);
}

// The styles the server knows for a date/time written as text.
bool knownStyle(long long s) {
    // A style in this set can still fail as unsupported later: 9, 22 and 130 pass here, but no
    // branch below writes them.
    return (s >= 0 && s <= 14) || (s >= 20 && s <= 25) || (s >= 100 && s <= 114) || s == 120 ||
           s == 121 || s == 126 || s == 127 || s == 130 || s == 131;
}

struct Parts {
    int y, m, d, hh, mi, ss, ms;
};

// Splits milliseconds counted from 1900-01-01 midnight into parts. The day is floored so a
// negative count keeps a positive time of day: -1 gives day -1 and rest 86399999, i.e. 1899-12-31
// 23:59:59.999.
Parts partsOf(std::int64_t ms) {
    std::int64_t days = ms >= 0 ? ms / 86400000LL : -((-ms + 86399999LL) / 86400000LL);
    std::int64_t rest = ms - days * 86400000LL;
    Parts p{};
    civilFromDays(days, p.y, p.m, p.d);
    p.hh = static_cast<int>(rest / 3600000);
    p.mi = static_cast<int>(rest / 60000 % 60);
    p.ss = static_cast<int>(rest / 1000 % 60);
    p.ms = static_cast<int>(rest % 1000);
    return p;
}

// Formats up to three ints; callers pass 0 for the arguments a format does not use.
std::string format(const char* f, int a, int b, int c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, f, a, b, c);
    return buf;
}

}  // namespace

DtKind dtKindOf(BaseType base) {
    switch (base) {
        case BaseType::SmallDateTime:
            return DtKind::SmallDateTime;
        case BaseType::Date:
            return DtKind::Date;
        case BaseType::Time:
            return DtKind::Time;
        case BaseType::DateTime2:
            return DtKind::DateTime2;
        default:
            return DtKind::DateTime;
    }
}

// Works in two steps. A date part is chosen by style % 100 for the date-only styles; for the other
// styles, a time or combined form is chosen by the exact style. The value's kind decides which of
// these forms it may reach.
std::string dateStyleText(const Value& v, long long style) {
    // The value keeps its kind in sub and its milliseconds in i.
    const auto kind = static_cast<DtKind>(v.sub);
    if (!knownStyle(style))
        throw SqlError(281,
                       std::to_string(style) +
                           " is not a valid style number when converting from " + dtTypeName(kind) +
                           " to a character string.",
                       true, "22018");
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const Parts p = partsOf(v.i);
    // Styles from 100 up write the four-digit year, the others its last two digits: 2024 gives
    // "24", 2005 gives "05".
    const bool century = style >= 100;
    const int yy = century ? p.y : p.y % 100;
    const std::string year = format(century ? "%04d" : "%02d", yy, 0, 0);
    std::string date;  // the date part of a style without a time, empty when it has one
    // Styles n and 100 + n share a case and differ only in the year. For 2024-03-05, style 1 is
    // "03/05/24" and 101 is "03/05/2024"; style 6 is "05 Mar 24" and 107 is "Mar 05, 2024".
    switch (style % 100) {
        case 1:
            date = format(century ? "%02d/%02d/%04d" : "%02d/%02d/%02d", p.m, p.d, yy);
            break;
        case 2:
            date = format(century ? "%04d.%02d.%02d" : "%02d.%02d.%02d", yy, p.m, p.d);
            break;
        case 3:
            date = format(century ? "%02d/%02d/%04d" : "%02d/%02d/%02d", p.d, p.m, yy);
            break;
        case 4:
            date = format(century ? "%02d.%02d.%04d" : "%02d.%02d.%02d", p.d, p.m, yy);
            break;
        case 5:
            date = format(century ? "%02d-%02d-%04d" : "%02d-%02d-%02d", p.d, p.m, yy);
            break;
        case 6:
            date = format("%02d ", p.d, 0, 0) + months[p.m - 1] + " " + year;
            break;
        case 7:
            date = months[p.m - 1] + format(" %02d, ", p.d, 0, 0) + year;
            break;
        case 10:
            date = format(century ? "%02d-%02d-%04d" : "%02d-%02d-%02d", p.m, p.d, yy);
            break;
        case 11:
            date = format(century ? "%04d/%02d/%02d" : "%02d/%02d/%02d", yy, p.m, p.d);
            break;
        case 12:
            date = format(century ? "%04d%02d%02d" : "%02d%02d%02d", yy, p.m, p.d);
            break;
        default:
            break;
    }
    // Style 23 has no two-digit form, so it is counted as date-only here and written in full just
    // below.
    const bool dateOnly = !date.empty() || style == 23;
    const bool timeOnly = style == 8 || style == 108 || style == 24;
    if (style == 23) date = format("%04d-%02d-%02d", p.y, p.m, p.d);
    // The newer types write their own fractions and some styles differently; only the
    // parts they share with datetime are written here.
    if (kind == DtKind::Date && !dateOnly) unsupportedStyle(style, "for date");
    if (kind == DtKind::Time && !timeOnly) unsupportedStyle(style, "for time");
    if (kind == DtKind::DateTime2 && !dateOnly && !timeOnly)
        unsupportedStyle(style, "for datetime2");
    if (dateOnly) return date;
    const std::string time = format("%02d:%02d:%02d", p.hh, p.mi, p.ss);
    if (timeOnly) return time;
    const std::string iso = format("%04d-%02d-%02d", p.y, p.m, p.d);
    // For 14:07:09.045 on 2024-03-05, style 120 gives "2024-03-05 14:07:09" and 121 adds ".045";
    // styles 0 and 100 leave the text to toText.
    switch (style) {
        case 0:
        case 100:
            return toText(v);
        case 20:
        case 120:
            return iso + " " + time;
        case 21:
        case 25:
        case 121:
            return iso + " " + time + format(".%03d", p.ms, 0, 0);
        case 126:
            // Milliseconds are written only when there are some.
            return iso + "T" + time + (p.ms ? format(".%03d", p.ms, 0, 0) : "");
        default:
            unsupportedStyle(style, "(not modelled)");
    }
}

// Unlike dateStyleText, this does not check knownStyle, so any style not listed here, such as 6 or
// 107, fails with 50000 rather than 281.
DateOrder dateStyleOrder(long long style) {
    switch (style) {
        case 0:
        case 100:
            // The default style, the one an implicit conversion uses: the session's format.
            return sessionDateOrder();
        case 3:
        case 103:
        case 4:
        case 104:
        case 5:
        case 105:
            return DateOrder::DayFirst;
        case 1:
        case 101:
        case 10:
        case 110:
            return DateOrder::MonthFirst;
        case 2:
        case 102:
        case 11:
        case 111:
        case 12:
        case 112:
        case 20:
        case 120:
        case 21:
        case 121:
        case 23:
        case 126:
            // readDateTime swaps nothing for YearFirst: "2024-05-03" reads year, month, day, while
            // a text like "05/03/2024" reads day, month, year.
            return DateOrder::YearFirst;
        default:
            throw SqlError(50000,
                           "Simulated server: unsupported function: CONVERT style " +
                               std::to_string(style) + " to a date",
                           true);
    }
}

}  // namespace norvan::sim
