#pragma once
// A minimal server speaking the tabular data stream that SQL Server speaks,
// so that FreeTDS, through unixODBC, can be driven exactly as in production:
// it accepts any login, records what arrives (login fields, batch texts,
// cancel requests) and answers each batch with the tokens a test scripts.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "util/Encoding.h"

namespace norvan::db::testing {

/// Builders of response tokens (TDS 7.4).
namespace tds {

inline std::string le16(std::uint16_t v) {
    return {char(v & 0xFF), char(v >> 8)};
}
inline std::string le32(std::uint32_t v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}
inline std::string le64(std::uint64_t v) {
    return le32(std::uint32_t(v)) + le32(std::uint32_t(v >> 32));
}

inline std::string ucs2(const std::string& utf8) {
    std::string out;
    for (char16_t u : util::utf8ToUtf16(utf8)) out += le16(u);
    return out;
}
inline std::string bVarchar(const std::string& utf8) {
    return std::string(1, char(util::utf8ToUtf16(utf8).size())) + ucs2(utf8);
}
inline std::string usVarchar(const std::string& utf8) {
    return le16(std::uint16_t(util::utf8ToUtf16(utf8).size())) + ucs2(utf8);
}

constexpr std::uint16_t kMore = 0x01, kError = 0x02, kCount = 0x10, kAttention = 0x20;

/// DONE ends a statement of a batch, DONEINPROC one inside a procedure call
/// (sp_executesql, which carries statements with parameters), DONEPROC the call.
constexpr char kDone = '\xFD', kDoneInProc = '\xFF', kDoneProc = '\xFE';

inline std::string done(std::uint16_t status, std::uint64_t rows = 0, std::uint16_t command = 0,
                        char token = kDone) {
    return token + le16(status) + le16(command) + le64(rows);
}
/// A message token: ERROR (0xAA) or INFO (0xAB) with its severity.
inline std::string message(char token, std::uint32_t number, std::uint8_t severity,
                           const std::string& text) {
    std::string body = le32(number) + "\x01" + char(severity) + usVarchar(text) + bVarchar("fake") +
                       bVarchar("") + le32(1);
    return token + le16(std::uint16_t(body.size())) + body;
}
/// A statement's error message followed by the DONE of that statement.
inline std::string error(std::uint32_t number, const std::string& text, bool more = true,
                         char token = kDone) {
    return message('\xAA', number, 16, text) + done(kError | (more ? kMore : 0), 0, 0, token);
}
/// A failed INSERT, UPDATE or DELETE as SQL Server ends it: its error, the
/// informational 3621 "The statement has been terminated." and its DONE.
inline std::string failedChange(std::uint32_t number, const std::string& text, bool more = true) {
    return message('\xAA', number, 16, text) +
           message('\xAB', 3621, 0, "The statement has been terminated.") +
           done(kError | (more ? kMore : 0));
}
/// An informational message (PRINT): severity 0, no DONE of its own.
inline std::string info(std::uint32_t number, const std::string& message) {
    std::string body = le32(number) + "\x01" + std::string(1, '\0') + usVarchar(message) +
                       bVarchar("fake") + bVarchar("") + le32(1);
    return "\xAB" + le16(std::uint16_t(body.size())) + body;
}
/// A statement that changed `rows` rows.
inline std::string rowCount(std::uint64_t rows, bool more = true) {
    return done(kCount | (more ? kMore : 0), rows, 0xC3);
}
/// A one-column int result with one row.
inline std::string intResult(std::int32_t value, bool more = true, char token = kDone) {
    std::string meta = "\x81" + le16(1) + le32(0) + le16(1) + "\x26\x04" + bVarchar("");
    std::string row = std::string("\xD1\x04", 2) + le32(std::uint32_t(value));
    return meta + row + done(kCount | (more ? kMore : 0), 1, 0xC1, token);
}
/// The end of a procedure call: its return status and DONEPROC.
inline std::string procEnd(std::int32_t status = 0) {
    return "\x79" + le32(std::uint32_t(status)) + done(0, 0, 0, kDoneProc);
}
/// A one-column nvarchar result; nullopt is NULL.
inline std::string textResult(const std::string& column,
                              const std::vector<std::optional<std::string>>& values,
                              bool more = true) {
    std::string out = "\x81" + le16(1) + le32(0) + le16(1) + "\xE7" + le16(400) +
                      std::string("\x09\x04\xD0\x00\x34", 5) + bVarchar(column);
    for (const auto& v : values) {
        out += '\xD1';
        out += v ? le16(std::uint16_t(util::utf8ToUtf16(*v).size() * 2)) + ucs2(*v) : le16(0xFFFF);
    }
    return out + done(kCount | (more ? kMore : 0), values.size(), 0xC1);
}

}  // namespace tds

/// A socket listening on a free port of the loopback address; `port` gets the port.
inline int listenOnLoopback(int backlog, int& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener, backlog) != 0) {
        ::close(listener);
        throw std::runtime_error("bind/listen");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return listener;
}

class FakeTdsServer {
  public:
    /// Answers a batch (its text, UTF-8) with the tokens to send; the last DONE must not say
    /// "more".
    using Responder = std::function<std::string(const std::string& batch)>;

    struct Login {
        std::string user, password, database;
        bool integrated = false;  ///< the login asks for the platform's login (SSPI)
        std::string sspi;         ///< the security token that came with it
    };

    /// `respond` answers SQL batches, `respondCall` procedure calls (statements
    /// with parameters arrive as sp_executesql; the text is its statement).
    explicit FakeTdsServer(Responder respond, Responder respondCall = {})
        : respond_(std::move(respond)), respondCall_(std::move(respondCall)) {
        listener_ = listenOnLoopback(4, port_);
        thread_ = std::thread([this] { serve(); });
    }

    ~FakeTdsServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }

    int port() const { return port_; }

    std::vector<Login> logins() const {
        std::lock_guard lock(mutex_);
        return logins_;
    }
    std::vector<std::string> batches() const {
        std::lock_guard lock(mutex_);
        return batches_;
    }
    int attentions() const {
        std::lock_guard lock(mutex_);
        return attentions_;
    }
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

  private:
    static bool readAll(int fd, char* data, std::size_t size) {
        while (size > 0) {
            ssize_t got = ::recv(fd, data, size, 0);
            if (got <= 0) return false;
            data += got;
            size -= std::size_t(got);
        }
        return true;
    }

    // One message (every packet up to the one marked last).
    static bool readMessage(int fd, unsigned char& type, std::string& payload) {
        payload.clear();
        for (;;) {
            char header[8];
            if (!readAll(fd, header, 8)) return false;
            type = static_cast<unsigned char>(header[0]);
            std::size_t length = (std::size_t(static_cast<unsigned char>(header[2])) << 8) |
                                 static_cast<unsigned char>(header[3]);
            std::string part(length - 8, '\0');
            if (!readAll(fd, part.data(), part.size())) return false;
            payload += part;
            if (header[1] & 0x01) return true;
        }
    }

    static void sendMessage(int fd, const std::string& payload) {
        const std::size_t chunk = 4096 - 8;
        std::size_t pos = 0;
        unsigned char id = 1;
        do {
            std::size_t n = std::min(chunk, payload.size() - pos);
            bool last = pos + n == payload.size();
            std::string packet = {'\x04',
                                  char(last ? 1 : 0),
                                  char((n + 8) >> 8),
                                  char((n + 8) & 0xFF),
                                  0,
                                  0,
                                  char(id++),
                                  0};
            packet += payload.substr(pos, n);
            ::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL);
            pos += n;
        } while (pos < payload.size());
    }

    static std::string utf16At(const std::string& p, std::size_t offsetField,
                               bool password = false) {
        std::size_t at = static_cast<unsigned char>(p[offsetField]) |
                         (static_cast<unsigned char>(p[offsetField + 1]) << 8);
        std::size_t count = static_cast<unsigned char>(p[offsetField + 2]) |
                            (static_cast<unsigned char>(p[offsetField + 3]) << 8);
        std::u16string units;
        for (std::size_t i = 0; i < count; ++i) {
            unsigned char lo = p[at + 2 * i], hi = p[at + 2 * i + 1];
            if (password) {  // each byte: nibbles swapped, then XOR 0xA5
                lo ^= 0xA5, hi ^= 0xA5;
                lo = static_cast<unsigned char>((lo << 4) | (lo >> 4));
                hi = static_cast<unsigned char>((hi << 4) | (hi >> 4));
            }
            units += char16_t(lo | (hi << 8));
        }
        return util::utf16ToUtf8(units, true);
    }

    // The first parameter of a call (the statement of sp_executesql) when it is
    // an nvarchar or ntext; "" otherwise.
    static std::string callStatement(const std::string& p) {
        auto u8 = [&](std::size_t i) { return static_cast<unsigned char>(p.at(i)); };
        auto u16 = [&](std::size_t i) { return std::size_t(u8(i) | (u8(i + 1) << 8)); };
        std::size_t pos = u8(0) | (u8(1) << 8) | (u8(2) << 16) | (std::size_t(u8(3)) << 24);
        pos += u16(pos) == 0xFFFF ? 4 : 2 + 2 * u16(pos);  // procedure id or name
        pos += 2;                                          // option flags
        pos += 1 + 2 * u8(pos);                            // parameter name
        pos += 1;                                          // status
        auto u32 = [&](std::size_t i) { return u16(i) | (u16(i + 2) << 16); };
        std::string bytes;
        if (u8(pos) == 0x63) {  // ntext: maximum length, collation, then length and text
            pos += 1 + 4 + 5;
            bytes = p.substr(pos + 4, u32(pos));
        } else if (u8(pos) == 0xE7) {
            std::size_t maxLength = u16(pos + 1);
            pos += 1 + 2 + 5;
            if (maxLength == 0xFFFF) {  // nvarchar(max): total length, then chunks up to a zero one
                pos += 8;
                for (std::size_t n = u32(pos); n != 0; n = u32(pos)) {
                    bytes += p.substr(pos + 4, n);
                    pos += 4 + n;
                }
            } else {
                bytes = p.substr(pos + 2, u16(pos));
            }
        } else {
            return {};
        }
        std::u16string units;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            units += char16_t(static_cast<unsigned char>(bytes[i]) |
                              (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return util::utf16ToUtf8(units, true);
    }

    void handle(int fd) {
        unsigned char type;
        std::string p;
        while (readMessage(fd, type, p)) {
            if (type == 0x12) {  // pre-login: version, no encryption, no MARS
                std::string r = std::string("\x00\x00\x15\x00\x06", 5) +
                                std::string("\x01\x00\x1B\x00\x01", 5) +
                                std::string("\x02\x00\x1C\x00\x01", 5) +
                                std::string("\x04\x00\x1D\x00\x01", 5) + "\xFF";
                r += std::string("\x10\x00\x07\xD0\x00\x00", 6) + std::string("\x02\x00\x00", 3);
                sendMessage(fd, r);
            } else if (type == 0x10) {  // login
                Login login{utf16At(p, 40), utf16At(p, 44, true), utf16At(p, 68), false, {}};
                login.integrated = (static_cast<unsigned char>(p[25]) & 0x80) != 0;
                std::size_t at =
                    static_cast<unsigned char>(p[78]) | (static_cast<unsigned char>(p[79]) << 8);
                std::size_t size =
                    static_cast<unsigned char>(p[80]) | (static_cast<unsigned char>(p[81]) << 8);
                if (size > 0 && at + size <= p.size()) login.sspi = p.substr(at, size);
                {
                    std::lock_guard lock(mutex_);
                    logins_.push_back(login);
                }
                std::string db = "\x01" +
                                 tds::bVarchar(login.database.empty() ? "master" : login.database) +
                                 tds::bVarchar("");
                std::string ack = std::string("\x01\x74\x00\x00\x04", 5) +
                                  tds::bVarchar("Microsoft SQL Server") +
                                  std::string("\x10\x00\x00\x00", 4);
                sendMessage(fd, "\xE3" + tds::le16(std::uint16_t(db.size())) + db + "\xAD" +
                                    tds::le16(std::uint16_t(ack.size())) + ack + tds::done(0));
            } else if (type == 0x01) {  // SQL batch: ALL_HEADERS, then the text
                std::size_t headers =
                    static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8);
                std::u16string units;
                for (std::size_t i = headers; i + 1 < p.size(); i += 2)
                    units += char16_t(static_cast<unsigned char>(p[i]) |
                                      (static_cast<unsigned char>(p[i + 1]) << 8));
                std::string text = util::utf16ToUtf8(units, true);
                {
                    std::lock_guard lock(mutex_);
                    batches_.push_back(text);
                }
                sendMessage(fd, respond_(text));
            } else if (type == 0x03) {  // procedure call
                std::string text = callStatement(p);
                {
                    std::lock_guard lock(mutex_);
                    calls_.push_back(text);
                }
                sendMessage(fd, respondCall_ ? respondCall_(text) : tds::procEnd());
            } else if (type == 0x06) {  // attention: the client cancels
                {
                    std::lock_guard lock(mutex_);
                    ++attentions_;
                }
                sendMessage(fd, tds::done(tds::kAttention));
            } else {
                sendMessage(fd, tds::done(0));
            }
        }
    }

    void serve() {
        while (!stopping_) {
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            handle(fd);
            ::close(fd);
        }
    }

    Responder respond_;
    Responder respondCall_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Login> logins_;
    std::vector<std::string> batches_;
    std::vector<std::string> calls_;
    int attentions_ = 0;
};

/// A server that takes connections (the system completes them) and never says
/// a word: the login waits for an answer that does not come.
class SilentServer {
  public:
    SilentServer() { listener_ = listenOnLoopback(8, port_); }
    ~SilentServer() { ::close(listener_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }

  private:
    int listener_ = -1;
    int port_ = 0;
};

}  // namespace norvan::db::testing
