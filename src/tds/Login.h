#pragma once
// The messages a client sends before its first batch: PRELOGIN and LOGIN7, and the batch's
// own framing. Every reader checks the client's offsets and lengths against the message: a
// malformed message is refused (nullopt), never read past its end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"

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

/// One parameter of a remote procedure call. Its value as the simulator binds it: NULL,
/// integer (int, bigint, bit and their kin), floating (float, real), text (char, varchar,
/// nchar, nvarchar including max, text, ntext), a date and time (datetime, smalldatetime,
/// date, datetime2 in whole seconds) or the text of a number (decimal, numeric, money) or of a
/// date and time with a fraction of a second, which the server converts where the statement
/// needs it. Binary and the other types are kept as `other`.
struct RpcParam {
    std::string name;
    bool output = false;
    bool isNull = false;
    bool other = false;  // a type not read here
    std::optional<std::int64_t> integer;
    std::optional<std::string> text;  // UTF-8
    db::Param value;                  // monostate for NULL (and for `other`)
};
/// A remote procedure call: a system procedure by number (10 sp_executesql, 11 sp_prepare,
/// 12 sp_execute, 13 sp_prepexec, 15 sp_unprepare) or a procedure by name (`procId` 0).
struct RpcCall {
    int procId = 0;
    std::string name;
    std::vector<RpcParam> params;
};

/// Reads the first call of an RPC message (after its ALL_HEADERS block). Parameters after the
/// first one of a type not read here are not read either (`other` marks where reading stopped).
std::optional<RpcCall> parseRpc(std::string_view message);

}  // namespace norvan::tds
