#include "tds/Login.h"

#include "tds/Tokens.h"
#include "util/Encoding.h"

namespace norvan::tds {

namespace {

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
        if (type == 0x26) {  // INTN: maximum length, then length and value
            if (!need(2)) return std::nullopt;
            const std::size_t length = static_cast<unsigned char>(m[pos + 1]);
            pos += 2;
            if (!need(length) || length > 8) return std::nullopt;
            if (length == 0) {
                p.isNull = true;
            } else {
                std::uint64_t v = 0;
                for (std::size_t b = length; b-- > 0;)
                    v = (v << 8) | static_cast<unsigned char>(m[pos + b]);
                if (length < 8 && (v >> (8 * length - 1)) & 1)
                    v |= ~std::uint64_t{0} << (8 * length);
                p.integer = static_cast<std::int64_t>(v);
            }
            pos += length;
        } else if (type == 0x63 || type == 0x23) {  // ntext, text: collation, then a 4-byte length
            if (!need(4 + 5 + 4)) return std::nullopt;
            const std::uint32_t length = le(m, pos + 9, 4);
            pos += 13;
            if (length == 0xFFFFFFFF) {
                p.isNull = true;
            } else {
                if (!need(length)) return std::nullopt;
                const std::string_view bytes = m.substr(pos, length);
                p.text = type == 0x63 ? utf16ToUtf8(bytes) : util::cp1252ToUtf8(bytes);
                pos += length;
            }
        } else if (type == 0xE7 || type == 0xA7) {  // nvarchar, varchar; (max) as PLP chunks
            if (!need(2 + 5)) return std::nullopt;
            const std::size_t maxLength = le(m, pos, 2);
            pos += 7;
            std::string bytes;
            if (maxLength == 0xFFFF) {
                if (!need(8)) return std::nullopt;
                const bool null = le(m, pos, 4) == 0xFFFFFFFF && le(m, pos + 4, 4) == 0xFFFFFFFF;
                pos += 8;
                p.isNull = null;
                for (std::size_t chunk = 1; !null && chunk != 0;) {
                    if (!need(4)) return std::nullopt;
                    chunk = le(m, pos, 4);
                    pos += 4;
                    if (!need(chunk)) return std::nullopt;
                    bytes.append(m.substr(pos, chunk));
                    pos += chunk;
                }
            } else {
                if (!need(2)) return std::nullopt;
                const std::size_t length = le(m, pos, 2);
                pos += 2;
                if (length == 0xFFFF) {
                    p.isNull = true;
                } else {
                    if (!need(length)) return std::nullopt;
                    bytes = m.substr(pos, length);
                    pos += length;
                }
            }
            if (!p.isNull) p.text = type == 0xE7 ? utf16ToUtf8(bytes) : util::cp1252ToUtf8(bytes);
        } else {
            p.other = true;
            call.params.push_back(std::move(p));
            break;
        }
        call.params.push_back(std::move(p));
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
