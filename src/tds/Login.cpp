#include "tds/Login.h"

#include <cstdio>
#include <cstring>

#include "tds/Tokens.h"
#include "util/Encoding.h"

namespace norvan::tds {

namespace {

__extension__ typedef unsigned __int128 U128;

/// Far above any value the product binds (its longest texts are a few hundred kilobytes).
constexpr std::size_t kMaxParamBytes = 64u << 20;

std::uint32_t le(std::string_view s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int b = bytes - 1; b >= 0; --b)
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(b)]);
    return v;
}

std::string utf16ToUtf8(std::string_view bytes) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return util::utf16ToUtf8(units, true);
}

/// The field whose offset and length in characters stand at `field`; nullopt when it
/// points outside the message.
std::optional<std::string> field(std::string_view m, std::size_t field, bool scrambled = false) {
    const std::size_t at = le(m, field, 2), count = le(m, field + 2, 2);
    if (at > m.size() || 2 * count > m.size() - at) return std::nullopt;
    std::string bytes(m.substr(at, 2 * count));
    if (scrambled)
        for (char& c : bytes) {
            auto b = static_cast<unsigned char>(c ^ 0xA5);
            c = static_cast<char>(static_cast<unsigned char>((b << 4) | (b >> 4)));
        }
    return utf16ToUtf8(bytes);
}

std::int64_t signedLe(std::string_view bytes) {
    std::uint64_t v = 0;
    for (std::size_t b = bytes.size(); b-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(bytes[b]);
    if (!bytes.empty() && bytes.size() < 8 && (v >> (8 * bytes.size() - 1)) & 1)
        v |= ~std::uint64_t{0} << (8 * bytes.size());
    return static_cast<std::int64_t>(v);
}

/// `units` of 10^-`scale` as a decimal number's text, C locale ("-12.50").
std::string decimalText(U128 units, bool negative, int scale) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(units % 10)));
        units /= 10;
    } while (units != 0);
    if (scale > 0) {
        if (digits.size() <= static_cast<std::size_t>(scale))
            digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    }
    return negative && digits.find_first_not_of("0.") != std::string::npos ? "-" + digits : digits;
}

/// A date and time from days since 1900-01-01 and milliseconds into the day: a Timestamp when
/// it has whole seconds (what the program binds), else its ISO 8601 text to the millisecond.
db::Param dateTimeValue(std::int64_t days, std::int64_t ms) {
    // Days to a civil date (the proleptic Gregorian calendar), from 1970-01-01 as day 0.
    std::int64_t z = days - 25567 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    db::Timestamp t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    if (ms % 1000 == 0) return t;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, static_cast<int>(ms % 1000));
    return std::string(text);
}

/// Reads one parameter's TYPE_INFO and value at `pos` (just past its type byte) into `p`.
/// false when the message ends before them.
bool readValue(std::string_view m, std::size_t& pos, unsigned char type, RpcParam& p) {
    const auto need = [&](std::size_t n) { return n <= m.size() - pos; };
    const auto byteAt = [&](std::size_t k) { return static_cast<unsigned char>(m[pos + k]); };
    // Fixed-length types carry no TYPE_INFO; the nullable ones a maximum length, then a length.
    std::size_t length = 0;
    int precision = 0, scale = 0;
    switch (type) {
        case 0x1F:  // NULLTYPE
            length = 0;
            break;
        case 0x30:  // tinyint
        case 0x32:  // bit
            length = 1;
            break;
        case 0x34:  // smallint
            length = 2;
            break;
        case 0x38:  // int
        case 0x3B:  // real
        case 0x3A:  // smalldatetime
        case 0x7A:  // smallmoney
            length = 4;
            break;
        case 0x7F:  // bigint
        case 0x3E:  // float
        case 0x3D:  // datetime
        case 0x3C:  // money
            length = 8;
            break;
        case 0x26:  // INTN
        case 0x68:  // BITN
        case 0x6D:  // FLTN
        case 0x6E:  // MONEYN
        case 0x6F:  // DATETIMN
            if (!need(2)) return false;
            length = byteAt(1);
            pos += 2;
            break;
        case 0x6A:  // DECIMALN
        case 0x6C:  // NUMERICN
            if (!need(4)) return false;
            precision = byteAt(1), scale = byteAt(2);
            length = byteAt(3);
            pos += 4;
            if (scale > 38 || precision > 38) return false;
            break;
        case 0x28:  // DATEN
            if (!need(1)) return false;
            length = byteAt(0);
            pos += 1;
            break;
        case 0x2A:  // DATETIME2N: its scale, then the time in 10^-scale s and the date
            if (!need(2)) return false;
            scale = byteAt(0), length = byteAt(1);
            pos += 2;
            if (scale > 7) return false;
            break;
        case 0x63:  // ntext
        case 0x23:  // text: maximum length and collation, then a four-byte length
        {
            if (!need(4 + 5 + 4)) return false;
            const std::uint32_t n = le(m, pos + 9, 4);
            pos += 13;
            if (n == 0xFFFFFFFF) {
                p.isNull = true;
                return true;
            }
            if (!need(n)) return false;
            const std::string_view bytes = m.substr(pos, n);
            p.text = type == 0x63 ? utf16ToUtf8(bytes) : util::cp1252ToUtf8(bytes);
            p.value = *p.text;
            pos += n;
            return true;
        }
        case 0xE7:  // nvarchar, nchar, varchar, char; (max) as PLP chunks
        case 0xEF:
        case 0xA7:
        case 0xAF: {
            if (!need(2 + 5)) return false;
            const std::size_t maxLength = le(m, pos, 2);
            pos += 7;
            std::string bytes;
            if (maxLength == 0xFFFF) {
                if (!need(8)) return false;
                const bool null = le(m, pos, 4) == 0xFFFFFFFF && le(m, pos + 4, 4) == 0xFFFFFFFF;
                pos += 8;
                p.isNull = null;
                for (std::size_t chunk = 1; !null && chunk != 0;) {
                    if (!need(4)) return false;
                    chunk = le(m, pos, 4);
                    pos += 4;
                    if (!need(chunk) || bytes.size() + chunk > kMaxParamBytes) return false;
                    bytes.append(m.substr(pos, chunk));
                    pos += chunk;
                }
            } else {
                if (!need(2)) return false;
                const std::size_t n = le(m, pos, 2);
                pos += 2;
                if (n == 0xFFFF) {
                    p.isNull = true;
                } else {
                    if (!need(n)) return false;
                    bytes = m.substr(pos, n);
                    pos += n;
                }
            }
            if (!p.isNull) {
                const bool unicode = type == 0xE7 || type == 0xEF;
                p.text = unicode ? utf16ToUtf8(bytes) : util::cp1252ToUtf8(bytes);
                p.value = *p.text;
            }
            return true;
        }
        default:
            p.other = true;
            return true;
    }
    if (!need(length)) return false;
    const std::string_view bytes = m.substr(pos, length);
    pos += length;
    if (length == 0) {
        p.isNull = true;
        return true;
    }
    switch (type) {
        case 0x30:
        case 0x32:
        case 0x34:
        case 0x38:
        case 0x7F:
        case 0x26:
        case 0x68:
            if (length > 8 || (length & (length - 1)) != 0) return false;
            // tinyint and bit are unsigned, the others two's complement
            p.integer =
                length == 1 ? std::int64_t{static_cast<unsigned char>(bytes[0])} : signedLe(bytes);
            if (type == 0x68 || type == 0x32) p.integer = *p.integer != 0;
            p.value = *p.integer;
            return true;
        case 0x3B:
        case 0x3E:
        case 0x6D:
            if (length == 4) {
                float f;
                const std::uint32_t bits = le(bytes, 0, 4);
                std::memcpy(&f, &bits, sizeof f);
                p.value = double{f};
            } else if (length == 8) {
                const std::uint64_t bits = (std::uint64_t{le(bytes, 4, 4)} << 32) | le(bytes, 0, 4);
                double d;
                std::memcpy(&d, &bits, sizeof d);
                p.value = d;
            } else {
                return false;
            }
            return true;
        case 0x7A:
        case 0x3C:
        case 0x6E: {  // money: eight bytes, the high half first; smallmoney: four
            std::int64_t units;
            if (length == 4)
                units = static_cast<std::int32_t>(le(bytes, 0, 4));
            else if (length == 8)
                units = static_cast<std::int64_t>((std::uint64_t{le(bytes, 0, 4)} << 32) |
                                                  le(bytes, 4, 4));
            else
                return false;
            const bool negative = units < 0;
            const U128 magnitude =
                negative ? U128{0} - static_cast<U128>(units) : static_cast<U128>(units);
            p.value = decimalText(magnitude, negative, 4);
            return true;
        }
        case 0x6A:
        case 0x6C: {  // a sign byte (1 positive), then the magnitude
            if (length < 2 || length > 17) return false;
            U128 magnitude = 0;
            for (std::size_t b = length; b-- > 1;)
                magnitude = (magnitude << 8) | static_cast<unsigned char>(bytes[b]);
            p.value = decimalText(magnitude, bytes[0] == 0, scale);
            return true;
        }
        case 0x3A:
        case 0x3D:
        case 0x6F:
            if (length == 4)  // smalldatetime: days, minutes
                p.value = dateTimeValue(le(bytes, 0, 2), std::int64_t{le(bytes, 2, 2)} * 60000);
            else if (length == 8)  // datetime: days, then 1/300 s
                p.value = dateTimeValue(static_cast<std::int32_t>(le(bytes, 0, 4)),
                                        (std::int64_t{le(bytes, 4, 4)} * 10 + 1) / 3);
            else
                return false;
            return true;
        case 0x28:
            if (length != 3) return false;
            p.value = dateTimeValue(std::int64_t{le(bytes, 0, 3)} - 693595, 0);
            return true;
        case 0x2A: {
            if (length < 4) return false;
            const std::size_t timeBytes = length - 3;
            std::uint64_t ticks = 0;
            for (std::size_t b = timeBytes; b-- > 0;)
                ticks = (ticks << 8) | static_cast<unsigned char>(bytes[b]);
            for (int k = scale; k > 3; --k) ticks /= 10;  // to milliseconds
            for (int k = scale; k < 3; ++k) ticks *= 10;
            p.value = dateTimeValue(std::int64_t{le(bytes, timeBytes, 3)} - 693595,
                                    static_cast<std::int64_t>(ticks));
            return true;
        }
        default:
            return false;
    }
}
}  // namespace

std::optional<Login> parseLogin(std::string_view m) {
    constexpr std::size_t kFixed = 94;  // the fixed part up to the offset table's end (7.2+)
    if (m.size() < kFixed || le(m, 0, 4) != m.size()) return std::nullopt;
    Login login;
    login.tdsVersion = le(m, 4, 4);
    login.packetSize = le(m, 8, 4);
    login.integrated = (static_cast<unsigned char>(m[25]) & 0x80) != 0;
    auto user = field(m, 40), password = field(m, 44, true), app = field(m, 48),
         language = field(m, 64), database = field(m, 68);
    if (!user || !password || !app || !language || !database) return std::nullopt;
    login.user = *user;
    login.password = *password;
    login.application = *app;
    login.language = *language;
    login.database = *database;
    return login;
}

std::string preLoginResponse() {
    // Options: token, offset (from the message start, big-endian), length; then 0xFF and data.
    std::string out;
    const std::string data[] = {
        std::string("\x10\x00\x00\x00\x00\x00", 6),  // VERSION: 16.0.0, sub-build 0
        std::string(1, '\x02'),                      // ENCRYPTION: ENCRYPT_NOT_SUP
        std::string(1, '\0'),                        // INSTOPT: the default instance
        std::string(1, '\0'),                        // MARS: off
    };
    const char tokens[] = {'\x00', '\x01', '\x02', '\x04'};
    std::size_t offset = 4 * 5 + 1;
    for (std::size_t k = 0; k < 4; ++k) {
        out += tokens[k];
        out += static_cast<char>(offset >> 8);
        out += static_cast<char>(offset & 0xFF);
        out += static_cast<char>(data[k].size() >> 8);
        out += static_cast<char>(data[k].size() & 0xFF);
        offset += data[k].size();
    }
    out += '\xFF';
    for (const auto& d : data) out += d;
    return out;
}

std::optional<RpcCall> parseRpc(std::string_view m) {
    if (m.size() < 4) return std::nullopt;
    std::size_t pos = le(m, 0, 4);
    if (pos < 4 || pos > m.size()) return std::nullopt;
    const auto need = [&](std::size_t n) { return n <= m.size() - pos; };
    RpcCall call;
    if (!need(2)) return std::nullopt;
    const std::size_t nameLength = le(m, pos, 2);
    pos += 2;
    if (nameLength == 0xFFFF) {
        if (!need(2)) return std::nullopt;
        call.procId = static_cast<int>(le(m, pos, 2));
        pos += 2;
    } else {
        if (!need(2 * nameLength)) return std::nullopt;
        call.name = utf16ToUtf8(m.substr(pos, 2 * nameLength));
        pos += 2 * nameLength;
    }
    if (!need(2)) return std::nullopt;
    pos += 2;  // option flags
    while (pos < m.size()) {
        const auto byte = static_cast<unsigned char>(m[pos]);
        if (byte == 0x80 || byte == 0xFF || byte == 0xFE) break;  // the next call of a batch
        RpcParam p;
        const std::size_t n = byte;
        if (!need(1 + 2 * n + 2)) return std::nullopt;
        p.name = utf16ToUtf8(m.substr(pos + 1, 2 * n));
        pos += 1 + 2 * n;
        p.output = (static_cast<unsigned char>(m[pos]) & 0x01) != 0;
        const auto type = static_cast<unsigned char>(m[pos + 1]);
        pos += 2;
        if (!readValue(m, pos, type, p)) return std::nullopt;
        const bool stop = p.other;
        call.params.push_back(std::move(p));
        if (stop) break;  // its length is not known here: nothing after it can be read
    }
    return call;
}

std::optional<std::string> batchText(std::string_view m) {
    if (m.size() < 4) return std::nullopt;
    const std::size_t headers = le(m, 0, 4);
    // TDS 7.2 and later always send ALL_HEADERS; its length counts itself.
    if (headers < 4 || headers > m.size()) return std::nullopt;
    return utf16ToUtf8(m.substr(headers));
}

}  // namespace norvan::tds
