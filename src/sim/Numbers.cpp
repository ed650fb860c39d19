// Numbers read from texts and numbers as doubles.

#include <cmath>
#include <cstdlib>

#include "sim/Value.h"

namespace norvan::sim {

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

}  // namespace norvan::sim
