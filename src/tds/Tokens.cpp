#include "tds/Tokens.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "sim/CodePage.h"
#include "util/Encoding.h"

namespace norvan::tds {

using sim::BaseType;
using sim::Kind;
using sim::TypeSpec;

void appendLe16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void appendLe32(std::string& out, std::uint32_t v) {
    appendLe16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    appendLe16(out, static_cast<std::uint16_t>(v >> 16));
}
void appendLe64(std::string& out, std::uint64_t v) {
    appendLe32(out, static_cast<std::uint32_t>(v));
    appendLe32(out, static_cast<std::uint32_t>(v >> 32));
}

std::string utf16le(std::string_view utf8) {
    std::string out;
    for (char16_t u : util::utf8ToUtf16(utf8)) appendLe16(out, u);
    return out;
}

namespace {

std::size_t utf16Units(std::string_view utf8) {
    return util::utf8ToUtf16(utf8).size();
}

/// B_VARCHAR: a length in characters (one byte), then UTF-16LE. Longer texts are cut; only
/// names and environment values go out this way.
void appendBVarchar(std::string& out, std::string_view utf8) {
    std::u16string units = util::utf8ToUtf16(utf8);
    if (units.size() > 255) units.resize(255);
    out += static_cast<char>(units.size());
    for (char16_t u : units) appendLe16(out, u);
}

void appendUsVarchar(std::string& out, std::string_view utf8) {
    std::u16string units = util::utf8ToUtf16(utf8);
    if (units.size() > 0xFFFF) units.resize(0xFFFF);
    appendLe16(out, static_cast<std::uint16_t>(units.size()));
    for (char16_t u : units) appendLe16(out, u);
}

/// Closes a token whose body was appended after a two-byte length at `lengthAt`.
void patchLength(std::string& out, std::size_t lengthAt) {
    const std::size_t n = out.size() - lengthAt - 2;
    out[lengthAt] = static_cast<char>(n & 0xFF);
    out[lengthAt + 1] = static_cast<char>((n >> 8) & 0xFF);
}

/// A varchar's bytes in code page 1252. The simulator keeps such values within the code page
/// already; anything else becomes '?' as the server's conversion makes it.
std::string codePageBytes(const std::string& utf8) {
    try {
        return util::utf8ToCp1252(utf8);
    } catch (const util::EncodingError&) {
        std::string out;
        for (char16_t u : util::utf8ToUtf16(utf8)) {
            const std::string one = util::utf16ToUtf8(std::u16string(1, u), true);
            try {
                out += util::utf8ToCp1252(one);
            } catch (const util::EncodingError&) {
                out += '?';
            }
        }
        return out;
    }
}

bool isLongText(BaseType b) {
    return b == BaseType::Text || b == BaseType::NText;
}
bool isCodePageText(BaseType b) {
    return b == BaseType::Char || b == BaseType::VarChar || b == BaseType::Text;
}
bool isUnicodeText(BaseType b) {
    return b == BaseType::NChar || b == BaseType::NVarChar || b == BaseType::NText;
}

/// Characters (or bytes) the longest value of column `k` takes in type `base`.
std::size_t longestValue(const sim::ResultSet& rs, std::size_t k, BaseType base) {
    std::size_t n = 0;
    for (const auto& row : rs.rows) {
        const sim::Value& v = row[k];
        if (v.isNull()) continue;
        const std::string text =
            v.kind == Kind::Text || v.kind == Kind::Binary ? v.s : sim::toText(v);
        n = std::max(n, isUnicodeText(base)    ? utf16Units(text)
                        : isCodePageText(base) ? codePageBytes(text).size()
                                               : text.size());
    }
    return n;
}

/// The type column `k` goes out as. The wire has no time or datetime2 in the types this
/// endpoint speaks, nor uniqueidentifier: those go out as their text.
TypeSpec wireType(const sim::ResultSet& rs, std::size_t k) {
    std::optional<TypeSpec> t;
    if (k < rs.declared.size()) t = rs.declared[k];
    if (!t) {
        const sim::Value* first = nullptr;
        sim::IntType widest = sim::IntType::Bit;
        int scale = 0;
        for (const auto& row : rs.rows) {
            const sim::Value& v = row[k];
            if (v.isNull()) continue;
            if (!first) first = &v;
            if (v.kind == Kind::Int) widest = std::max(widest, v.intType());
            if (v.kind == Kind::Decimal) scale = std::max<int>(scale, v.scale);
        }
        TypeSpec s;
        const Kind kind = first ? first->kind : Kind::Int;
        switch (kind) {
            case Kind::Null:
            case Kind::Int: {
                static constexpr BaseType kByWidth[] = {BaseType::Bit, BaseType::TinyInt,
                                                        BaseType::SmallInt, BaseType::Int,
                                                        BaseType::BigInt};
                s.base = first ? kByWidth[static_cast<int>(widest)] : BaseType::Int;
                break;
            }
            case Kind::Decimal:
                s = {BaseType::Decimal, 0, 38, scale};
                break;
            case Kind::Float:
                s.base = BaseType::Float;
                break;
            case Kind::DateTime: {
                const auto dt = static_cast<sim::DtKind>(first->sub);
                s.base = dt == sim::DtKind::Date            ? BaseType::Date
                         : dt == sim::DtKind::SmallDateTime ? BaseType::SmallDateTime
                         : dt == sim::DtKind::DateTime      ? BaseType::DateTime
                                                            : BaseType::NVarChar;
                s.length = 40;
                break;
            }
            case Kind::Binary:
                s = {BaseType::VarBinary, 1, 0, 0};
                break;
            case Kind::Text:
                s = {BaseType::NVarChar, 1, 0, 0};
                break;
        }
        t = s;
    }
    switch (t->base) {
        case BaseType::Time:
        case BaseType::DateTime2:
        case BaseType::UniqueIdentifier:
            t = TypeSpec{BaseType::NVarChar, 40, 0, 0};
            break;
        case BaseType::Image:
            t = TypeSpec{BaseType::VarBinary, -1, 0, 0};
            break;
        default:
            break;
    }
    // A column's values may be longer than its declaration (the arms of a UNION): the length
    // grows to the longest, as the server's type of the whole result would.
    if (t->takesLength() && t->length >= 0) {
        const std::size_t longest = longestValue(rs, k, t->base);
        const std::size_t limit = isUnicodeText(t->base) ? 4000 : 8000;
        if (longest > static_cast<std::size_t>(t->length))
            t->length = longest > limit ? -1 : static_cast<int>(longest);
        if (t->length == 0) t->length = 1;
    }
    return *t;
}

int decimalBytes(int precision) {
    return precision <= 9 ? 4 : precision <= 19 ? 8 : precision <= 28 ? 12 : 16;
}

bool isPlp(const TypeSpec& t) {
    return t.length < 0 && (t.base == BaseType::VarChar || t.base == BaseType::NVarChar ||
                            t.base == BaseType::VarBinary);
}

void appendTypeInfo(std::string& out, const TypeSpec& t) {
    auto fixed = [&](char type, int size) {
        out += type;
        out += static_cast<char>(size);
    };
    auto sized = [&](char type, std::size_t bytes, bool collated) {
        out += type;
        appendLe16(out, t.length < 0 ? 0xFFFF : static_cast<std::uint16_t>(bytes));
        if (collated) out += kCollation;
    };
    switch (t.base) {
        case BaseType::Bit:
            fixed('\x68', 1);
            break;
        case BaseType::TinyInt:
            fixed('\x26', 1);
            break;
        case BaseType::SmallInt:
            fixed('\x26', 2);
            break;
        case BaseType::Int:
            fixed('\x26', 4);
            break;
        case BaseType::BigInt:
            fixed('\x26', 8);
            break;
        case BaseType::Money:
            fixed('\x6E', 8);
            break;
        case BaseType::SmallMoney:
            fixed('\x6E', 4);
            break;
        case BaseType::Float:
            fixed('\x6D', 8);
            break;
        case BaseType::Real:
            fixed('\x6D', 4);
            break;
        case BaseType::DateTime:
            fixed('\x6F', 8);
            break;
        case BaseType::SmallDateTime:
            fixed('\x6F', 4);
            break;
        case BaseType::Date:
            out += '\x28';
            break;
        case BaseType::Decimal:
        case BaseType::Numeric:
            fixed(t.base == BaseType::Decimal ? '\x6A' : '\x6C', 1 + decimalBytes(t.precision));
            out += static_cast<char>(t.precision);
            out += static_cast<char>(t.scale);
            break;
        case BaseType::Char:
            sized('\xAF', t.length, true);
            break;
        case BaseType::VarChar:
            sized('\xA7', t.length, true);
            break;
        case BaseType::NChar:
            sized('\xEF', 2 * std::size_t(t.length), true);
            break;
        case BaseType::NVarChar:
            sized('\xE7', 2 * std::size_t(t.length), true);
            break;
        case BaseType::Binary:
            sized('\xAD', t.length, false);
            break;
        case BaseType::VarBinary:
            sized('\xA5', t.length, false);
            break;
        case BaseType::Text:
        case BaseType::NText:
            out += t.base == BaseType::Text ? '\x23' : '\x63';
            appendLe32(out, 0x7FFFFFFF);
            out += kCollation;
            out += '\0';  // no table name parts
            break;
        default:  // mapped away by wireType
            fixed('\x26', 4);
            break;
    }
}

/// A value's bytes for a text or binary column.
std::string payloadOf(const sim::Value& v, const TypeSpec& t) {
    const std::string text = v.kind == Kind::Text || v.kind == Kind::Binary ? v.s : sim::toText(v);
    if (isUnicodeText(t.base)) return utf16le(text);
    if (isCodePageText(t.base)) return codePageBytes(text);
    return text;
}

void appendValue(std::string& out, const sim::Value& raw, const TypeSpec& t) {
    const bool isNull = raw.isNull();
    if (isPlp(t)) {
        if (isNull) {
            appendLe64(out, ~std::uint64_t{0});
            return;
        }
        const std::string bytes = payloadOf(raw, t);
        appendLe64(out, bytes.size());
        if (!bytes.empty()) {
            appendLe32(out, static_cast<std::uint32_t>(bytes.size()));
            out += bytes;
        }
        appendLe32(out, 0);
        return;
    }
    if (isLongText(t.base)) {
        if (isNull) {
            out += '\0';
            return;
        }
        const std::string bytes = payloadOf(raw, t);
        out += '\x10';
        out.append(16, '\x01');  // text pointer: opaque to the client
        out.append(8, '\0');     // timestamp
        appendLe32(out, static_cast<std::uint32_t>(bytes.size()));
        out += bytes;
        return;
    }
    if (t.takesLength()) {
        if (isNull) {
            appendLe16(out, 0xFFFF);
            return;
        }
        std::string bytes = payloadOf(raw, t);
        // Fixed-length types are blank-padded (char) or zero-padded (binary) to their length.
        if (t.base == BaseType::Char)
            bytes.resize(std::max<std::size_t>(bytes.size(), t.length), ' ');
        if (t.base == BaseType::NChar)
            while (bytes.size() < 2 * std::size_t(t.length)) bytes += std::string(" \0", 2);
        if (t.base == BaseType::Binary)
            bytes.resize(std::max<std::size_t>(bytes.size(), t.length), '\0');
        appendLe16(out, static_cast<std::uint16_t>(bytes.size()));
        out += bytes;
        return;
    }
    if (isNull) {
        out += '\0';
        return;
    }
    // Numbers and dates: the value as the column's type holds it.
    sim::Value v = raw;
    try {
        TypeSpec target = t;
        if (t.base == BaseType::Money || t.base == BaseType::SmallMoney)
            target = TypeSpec{BaseType::Decimal, 0, 38, 4};
        v = sim::convert(raw, target);
    } catch (const sim::SqlError&) {
        // Kept as it is: a column whose type its values do not share is a simulator fault.
    }
    switch (t.base) {
        case BaseType::Bit:
        case BaseType::TinyInt:
            out += '\x01';
            out += static_cast<char>(static_cast<std::uint8_t>(v.i));
            break;
        case BaseType::SmallInt:
            out += '\x02';
            appendLe16(out, static_cast<std::uint16_t>(static_cast<std::int64_t>(v.i)));
            break;
        case BaseType::Int:
            out += '\x04';
            appendLe32(out, static_cast<std::uint32_t>(static_cast<std::int64_t>(v.i)));
            break;
        case BaseType::BigInt:
            out += '\x08';
            appendLe64(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(v.i)));
            break;
        case BaseType::Money: {  // eight bytes, the high half first
            const auto units = static_cast<std::uint64_t>(static_cast<std::int64_t>(v.i));
            out += '\x08';
            appendLe32(out, static_cast<std::uint32_t>(units >> 32));
            appendLe32(out, static_cast<std::uint32_t>(units));
            break;
        }
        case BaseType::SmallMoney:
            out += '\x04';
            appendLe32(out, static_cast<std::uint32_t>(static_cast<std::int64_t>(v.i)));
            break;
        case BaseType::Float: {
            std::uint64_t bits;
            std::memcpy(&bits, &v.f, sizeof bits);
            out += '\x08';
            appendLe64(out, bits);
            break;
        }
        case BaseType::Real: {
            const float f = static_cast<float>(v.f);
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            out += '\x04';
            appendLe32(out, bits);
            break;
        }
        case BaseType::Decimal:
        case BaseType::Numeric: {
            const int bytes = decimalBytes(t.precision);
            sim::Wide x = v.i;
            out += static_cast<char>(1 + bytes);
            out += x < 0 ? '\0' : '\x01';
            sim::Wide magnitude = x < 0 ? -x : x;  // at most 38 digits: never the type's minimum
            for (int b = 0; b < bytes; ++b, magnitude >>= 8)
                out += static_cast<char>(static_cast<unsigned>(magnitude & 0xFF));
            break;
        }
        case BaseType::DateTime:
        case BaseType::SmallDateTime:
        case BaseType::Date: {
            constexpr std::int64_t kDay = 86400000;
            const auto ms = static_cast<std::int64_t>(v.i);
            std::int64_t days = ms / kDay, inDay = ms % kDay;
            if (inDay < 0) inDay += kDay, --days;
            if (t.base == BaseType::Date) {  // days since 0001-01-01, three bytes
                const auto d = static_cast<std::uint32_t>(days + 693595);
                out += '\x03';
                out += static_cast<char>(d & 0xFF);
                out += static_cast<char>((d >> 8) & 0xFF);
                out += static_cast<char>((d >> 16) & 0xFF);
            } else if (t.base == BaseType::SmallDateTime) {
                out += '\x04';
                appendLe16(out, static_cast<std::uint16_t>(days));
                appendLe16(out, static_cast<std::uint16_t>(inDay / 60000));
            } else {  // days, then the time in 1/300 s
                out += '\x08';
                appendLe32(out, static_cast<std::uint32_t>(days));
                appendLe32(out, static_cast<std::uint32_t>((inDay * 3 + 5) / 10));
            }
            break;
        }
        default:
            out += '\0';
            break;
    }
}

}  // namespace

void appendDone(std::string& out, std::uint16_t status, std::uint16_t command, std::uint64_t rows,
                std::uint8_t token) {
    out += static_cast<char>(token);
    appendLe16(out, status);
    appendLe16(out, command);
    appendLe64(out, rows);
}

int severityOf(long number) {
    switch (number) {
        case 3621:  // "The statement has been terminated."
        case 5701:  // changed database context
        case 5703:  // changed language
            return 0;
        case 4060:
            return 11;
        case 18456:
        case 2627:
        case 2601:
            return 14;
        case 102:
        case 156:
        case 170:
            return 15;
        default:
            return 16;
    }
}

void appendMessage(std::string& out, long number, int state, int severity, std::string_view text,
                   int line) {
    out += severity > 10 ? '\xAA' : '\xAB';
    const std::size_t lengthAt = out.size();
    appendLe16(out, 0);
    appendLe32(out, static_cast<std::uint32_t>(number));
    out += static_cast<char>(state);
    out += static_cast<char>(severity);
    appendUsVarchar(out, text);
    appendBVarchar(out, "NORVANSIM");  // server name
    appendBVarchar(out, "");           // procedure name
    appendLe32(out, static_cast<std::uint32_t>(line));
    patchLength(out, lengthAt);
}

void appendEnvChange(std::string& out, std::uint8_t type, std::string_view value,
                     std::string_view old) {
    out += '\xE3';
    const std::size_t lengthAt = out.size();
    appendLe16(out, 0);
    out += static_cast<char>(type);
    appendBVarchar(out, value);
    appendBVarchar(out, old);
    patchLength(out, lengthAt);
}

void appendTransactionChange(std::string& out, std::uint8_t type, std::uint64_t descriptor,
                             std::uint64_t old) {
    out += '\xE3';
    const std::size_t lengthAt = out.size();
    appendLe16(out, 0);
    out += static_cast<char>(type);
    for (const std::uint64_t d : {descriptor, old}) {
        out += static_cast<char>(d ? 8 : 0);
        if (d) appendLe64(out, d);
    }
    patchLength(out, lengthAt);
}

void appendCollationChange(std::string& out) {
    out += '\xE3';
    const std::size_t lengthAt = out.size();
    appendLe16(out, 0);
    out += '\x07';
    out += static_cast<char>(kCollation.size());
    out += kCollation;
    out += '\0';
    patchLength(out, lengthAt);
}

void appendLoginAck(std::string& out) {
    out += '\xAD';
    const std::size_t lengthAt = out.size();
    appendLe16(out, 0);
    out += '\x01';                              // interface: SQL
    out += std::string("\x74\x00\x00\x04", 4);  // TDS 7.4
    // Clients take this name as the server's product (FreeTDS reports it as the DBMS name).
    appendBVarchar(out, "Microsoft SQL Server");
    out += std::string("\x10\x00\x00\x00", 4);  // version 16.0.0
    patchLength(out, lengthAt);
}

void appendReturnStatus(std::string& out, std::int32_t status) {
    out += '\x79';
    appendLe32(out, static_cast<std::uint32_t>(status));
}

void appendReturnInt(std::string& out, std::uint16_t ordinal, std::string_view name,
                     std::int32_t value) {
    out += '\xAC';
    appendLe16(out, ordinal);
    appendBVarchar(out, name);
    out += '\x01';  // an output parameter
    appendLe32(out, 0);
    appendLe16(out, 0x0001);
    out += std::string("\x26\x04\x04", 3);
    appendLe32(out, static_cast<std::uint32_t>(value));
}

void appendResultSet(std::string& out, const sim::ResultSet& rs) {
    std::vector<TypeSpec> types;
    types.reserve(rs.names.size());
    for (std::size_t k = 0; k < rs.names.size(); ++k) types.push_back(wireType(rs, k));
    out += '\x81';
    appendLe16(out, static_cast<std::uint16_t>(rs.names.size()));
    for (std::size_t k = 0; k < rs.names.size(); ++k) {
        appendLe32(out, 0);  // user type
        // fNullable, unless the simulator knows the column holds no NULL; read-only (what a
        // result of a SELECT is to the client).
        const bool notNull = k < rs.notNull.size() && rs.notNull[k];
        appendLe16(out, notNull ? 0x0000 : 0x0001);
        appendTypeInfo(out, types[k]);
        appendBVarchar(out, rs.names[k]);
    }
    for (const auto& row : rs.rows) {
        out += '\xD1';
        for (std::size_t k = 0; k < types.size(); ++k) appendValue(out, row[k], types[k]);
    }
}

}  // namespace norvan::tds
