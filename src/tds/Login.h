#pragma once
// The messages a client sends before its first batch: PRELOGIN and LOGIN7, and the batch's
// own framing. Every reader checks the client's offsets and lengths against the message: a
// malformed message is refused (nullopt), never read past its end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvan::tds {

/// TDS packet types this endpoint reads.
enum class PacketType : std::uint8_t {
    SqlBatch = 0x01,
    Rpc = 0x03,
    Attention = 0x06,
    TransactionManager = 0x0E,
    Login7 = 0x10,
    PreLogin = 0x12,
};

/// What a LOGIN7 message carries that this endpoint uses (texts in UTF-8).
struct Login {
    std::uint32_t tdsVersion = 0;
    std::uint32_t packetSize = 0;  // 0: the server's default
    std::string user, password, database, language, application;
    bool integrated = false;  // asks for the platform's own login (SSPI)
};

/// Reads a LOGIN7 message; the password is unscrambled (each byte XOR 0xA5, then its nibbles
/// swapped back).
std::optional<Login> parseLogin(std::string_view message);

/// The answer to PRELOGIN: version, encryption not supported (the client stays in clear text),
/// no instance, no MARS.
std::string preLoginResponse();

/// The text of a SQL batch message: after its ALL_HEADERS block, UTF-16LE. Unpaired surrogates
/// become U+FFFD.
std::optional<std::string> batchText(std::string_view message);

}  // namespace norvan::tds
