// Built-in date and number functions.

#include <chrono>
#include <cmath>
#include <string>

#include "sim/Builtins.h"

namespace norvan::sim {

namespace {

std::int64_t nowMs() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return ms + 25567LL * 86400000LL;  // 1970-01-01 is day 25567 after 1900-01-01
}

std::int64_t floorDiv(std::int64_t p, std::int64_t q) {
    return p >= 0 ? p / q : -((-p + q - 1) / q);
}

// Canonical date part names.
std::string datePart(const Expr& e) {
    std::string p;
    if (e.kind == ExprKind::Column && e.name.size() == 1)
        p = foldCase(e.name[0]);
    else if (e.kind == ExprKind::Literal && e.literal.kind == Kind::Text)
        p = foldCase(e.literal.s);
    else
        throw SqlError(155, "'date part' is not a recognized datepart option.", true);
    if (p == "YEAR" || p == "YY" || p == "YYYY") return "Y";
    if (p == "QUARTER" || p == "QQ" || p == "Q") return "Q";
    if (p == "MONTH" || p == "MM" || p == "M") return "M";
    if (p == "DAYOFYEAR" || p == "DY" || p == "Y") return "DY";
    if (p == "DAY" || p == "DD" || p == "D") return "D";
    if (p == "WEEK" || p == "WK" || p == "WW") return "W";
    if (p == "WEEKDAY" || p == "DW") return "DW";
    if (p == "HOUR" || p == "HH") return "H";
    if (p == "MINUTE" || p == "MI" || p == "N") return "MI";
    if (p == "SECOND" || p == "SS" || p == "S") return "S";
    if (p == "MILLISECOND" || p == "MS") return "MS";
    throw SqlError(155, "'" + p + "' is not a recognized datepart option.", true);
}

Value asDateTime(const Value& v) {
    if (v.kind == Kind::DateTime) return v;
    return convert(v, defaultSpec(BaseType::DateTime, true));
}

std::int64_t addMonths(std::int64_t ms, std::int64_t months) {
    std::int64_t days = floorDiv(ms, 86400000LL), rest = ms - days * 86400000LL;
    int y, m, d;
    civilFromDays(days, y, m, d);
    std::int64_t total = y * 12LL + (m - 1) + months;
    int ny = static_cast<int>(total / 12), nm = static_cast<int>(total % 12) + 1;
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int max = dim[nm - 1];
    if (nm == 2 && ((ny % 4 == 0 && ny % 100 != 0) || ny % 400 == 0)) max = 29;
    return daysFromCivil(ny, nm, std::min(d, max)) * 86400000LL + rest;
}

Value fnNow(const Call&) {
    return Value::dateTime(roundDateTimeMs(nowMs()));
}

Value fnYearMonthDay(const Call& c) {
    Value v = c.arg(0);
    if (v.isNull()) return v;
    Value d = asDateTime(v);
    int y, m, dd;
    civilFromDays(floorDiv(d.i, 86400000LL), y, m, dd);
    return Value::integer(c.name == "YEAR" ? y : (c.name == "MONTH" ? m : dd));
}

// The day's place in the week under SET DATEFIRST: 1 for the session's first weekday.
// 1900-01-01 was a Monday.
std::int64_t weekday(std::int64_t days, int dateFirst) {
    const std::int64_t mondayBased = (days % 7 + 7) % 7;  // Monday 0 ... Sunday 6
    return (mondayBased + 1 - dateFirst + 7) % 7 + 1;
}

// Names as the us_english language gives them.
const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
const char* const kDayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};

Value fnDatePart(const Call& c) {
    std::string part = datePart(*c.e.args[0]);
    Value v = c.arg(1);
    if (v.isNull()) return v;
    Value d = asDateTime(v);
    std::int64_t days = floorDiv(d.i, 86400000LL), rest = d.i - days * 86400000LL;
    int y, m, dd;
    civilFromDays(days, y, m, dd);
    const bool name = c.name == "DATENAME";
    const int dateFirst = c.ex.session().dateFirst;
    std::int64_t r = 0;
    if (part == "Y")
        r = y;
    else if (part == "Q")
        r = (m - 1) / 3 + 1;
    else if (part == "M") {
        if (name) return Value::text(kMonthNames[m - 1]);
        r = m;
    } else if (part == "D")
        r = dd;
    else if (part == "DY")
        r = days - daysFromCivil(y, 1, 1) + 1;
    else if (part == "DW") {
        if (name) return Value::text(kDayNames[(days % 7 + 7) % 7]);
        r = weekday(days, dateFirst);
    } else if (part == "W") {
        // Week 1 holds January 1st; a week starts on the session's first weekday.
        const std::int64_t jan1 = daysFromCivil(y, 1, 1);
        r = (days - jan1 + weekday(jan1, dateFirst) - 1) / 7 + 1;
    } else if (part == "H")
        r = rest / 3600000;
    else if (part == "MI")
        r = rest / 60000 % 60;
    else if (part == "S")
        r = rest / 1000 % 60;
    else if (part == "MS")
        r = rest % 1000;
    if (name) return Value::text(std::to_string(r));
    return Value::integer(r);
}

Value fnDateFirst(const Call& c) {
    return Value::integer(c.ex.session().dateFirst);
}

Value fnDateAdd(const Call& c) {
    std::string part = datePart(*c.e.args[0]);
    Value amount = c.arg(1), v = c.arg(2);
    if (amount.isNull() || v.isNull()) return Value();
    std::int64_t k = convert(amount, defaultSpec(BaseType::BigInt, true)).i;
    Value d = asDateTime(v);
    std::int64_t ms = d.i;
    if (part == "Y")
        ms = addMonths(ms, 12 * k);
    else if (part == "Q")
        ms = addMonths(ms, 3 * k);
    else if (part == "M")
        ms = addMonths(ms, k);
    else if (part == "D" || part == "DY" || part == "DW")
        ms += k * 86400000LL;
    else if (part == "W")
        ms += k * 7 * 86400000LL;
    else if (part == "H")
        ms += k * 3600000LL;
    else if (part == "MI")
        ms += k * 60000LL;
    else if (part == "S")
        ms += k * 1000LL;
    else if (part == "MS")
        ms += k;
    const auto kind = static_cast<DtKind>(d.sub);
    auto fitted = fitDateTime(ms, kind);
    if (!fitted) {
        static const char* const names[] = {"datetime", "smalldatetime", "date", "time",
                                            "datetime2"};
        throw terminated(
            517,
            std::string("Adding a value to a '") + names[d.sub] + "' column caused an overflow.",
            "22008");
    }
    return Value::dateTime(*fitted, kind);
}

Value fnDateDiff(const Call& c) {
    std::string part = datePart(*c.e.args[0]);
    Value a = c.arg(1), b = c.arg(2);
    if (a.isNull() || b.isNull()) return Value();
    std::int64_t x = asDateTime(a).i, y = asDateTime(b).i;
    int y1, m1, d1, y2, m2, d2;
    civilFromDays(floorDiv(x, 86400000LL), y1, m1, d1);
    civilFromDays(floorDiv(y, 86400000LL), y2, m2, d2);
    std::int64_t r = 0;
    // DATEDIFF counts boundaries crossed, not elapsed time.
    if (part == "Y")
        r = y2 - y1;
    else if (part == "Q")
        r = (y2 * 4 + (m2 - 1) / 3) - (y1 * 4 + (m1 - 1) / 3);
    else if (part == "M")
        r = (y2 * 12 + m2) - (y1 * 12 + m1);
    else if (part == "D" || part == "DY" || part == "DW")
        r = floorDiv(y, 86400000LL) - floorDiv(x, 86400000LL);
    else if (part == "W")
        r = floorDiv(floorDiv(y, 86400000LL) + 1, 7) - floorDiv(floorDiv(x, 86400000LL) + 1, 7);
    else if (part == "H")
        r = floorDiv(y, 3600000LL) - floorDiv(x, 3600000LL);
    else if (part == "MI")
        r = floorDiv(y, 60000LL) - floorDiv(x, 60000LL);
    else if (part == "S")
        r = floorDiv(y, 1000LL) - floorDiv(x, 1000LL);
    else if (part == "MS")
        r = y - x;
    return Value::integer(r);
}

Value fnIsNumeric(const Call& c) {
    Value v = c.arg(0);
    if (v.isNull()) return Value::integer(0);
    if (v.kind != Kind::Text) return Value::integer(v.kind == Kind::DateTime ? 0 : 1);
    return Value::integer(parseNumber(v.s) ? 1 : 0);
}

Value fnIsDate(const Call& c) {
    Value v = c.arg(0);
    if (v.isNull() || v.kind != Kind::Text) return Value::integer(v.kind == Kind::DateTime ? 1 : 0);
    // A date datetime cannot hold is not one: ISDATE answers for datetime's range, read in the
    // session's date format.
    if (rtrimBlanks(v.s).empty()) return Value::integer(0);
    const DateRead r = readDateTime(v.s, sessionDateOrder(), true);
    return Value::integer(r.status == DateRead::Ok && r.fractionDigits <= 3 &&
                                  fitDateTime(r.ms, DtKind::DateTime)
                              ? 1
                              : 0);
}

const Builtin kDateNumberBuiltins[] = {
    {"GETDATE", 0, kAnyArgs, fnNow},
    {"CURRENT_TIMESTAMP", 0, kAnyArgs, fnNow},
    {"SYSDATETIME", 0, kAnyArgs, fnNow},
    {"YEAR", 1, 1, fnYearMonthDay},
    {"MONTH", 1, 1, fnYearMonthDay},
    {"DAY", 1, 1, fnYearMonthDay},
    {"DATEPART", 2, 2, fnDatePart},
    {"DATENAME", 2, 2, fnDatePart},
    {"@@DATEFIRST", 0, kAnyArgs, fnDateFirst},
    {"DATEADD", 3, 3, fnDateAdd},
    {"DATEDIFF", 3, 3, fnDateDiff},
    {"ISNUMERIC", 1, 1, fnIsNumeric},
    {"ISDATE", 1, 1, fnIsDate},
};

}  // namespace

std::span<const Builtin> dateNumberBuiltins() {
    return kDateNumberBuiltins;
}

}  // namespace norvan::sim
