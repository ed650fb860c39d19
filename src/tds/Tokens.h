#pragma once
// The response tokens of the tabular data stream (TDS 7.4) a SQL Server client reads: login
// acknowledgement, environment changes, messages, result sets and DONE. Each function appends
// one token (or one result set) to `out`.

#include <cstdint>
#include <string>
#include <string_view>

#include "sim/Engine.h"

namespace norvan::tds {

/// DONE status bits.
inline constexpr std::uint16_t kDoneFinal = 0x00, kDoneMore = 0x01, kDoneError = 0x02,
                               kDoneInTransaction = 0x04, kDoneCount = 0x10, kDoneAttention = 0x20;
/// DONE's current-command field: what the counted statement was.
inline constexpr std::uint16_t kCommandSelect = 0xC1, kCommandChange = 0xC3;

/// The collation every text column and the login report: Latin1, case-insensitive, accent-
/// sensitive, code page 1252 (SQL_Latin1_General_CP1_CI_AS).
inline constexpr std::string_view kCollation{"\x09\x04\xD0\x00\x34", 5};

void appendLe16(std::string& out, std::uint16_t v);
void appendLe32(std::string& out, std::uint32_t v);
void appendLe64(std::string& out, std::uint64_t v);
/// UTF-8 as UTF-16LE bytes.
std::string utf16le(std::string_view utf8);

void appendDone(std::string& out, std::uint16_t status, std::uint16_t command = 0,
                std::uint64_t rows = 0, std::uint8_t token = 0xFD);
/// An ERROR (class above 10) or INFO token with SQL Server's number, state, class and line.
void appendMessage(std::string& out, long number, int state, int severity, std::string_view text,
                   int line = 1);
/// The class SQL Server gives its message `number` (16, the usual, for most).
int severityOf(long number);
/// ENVCHANGE of a B_VARCHAR value (1 database, 2 language, 4 packet size).
void appendEnvChange(std::string& out, std::uint8_t type, std::string_view value,
                     std::string_view old);
/// ENVCHANGE 8 (begin, the new transaction's descriptor), 9 (commit) or 10 (rollback, both with
/// the ended transaction's descriptor as the old value): eight bytes, or none where 0.
void appendTransactionChange(std::string& out, std::uint8_t type, std::uint64_t descriptor,
                             std::uint64_t old);
/// ENVCHANGE 7, the SQL collation.
void appendCollationChange(std::string& out);
/// LOGINACK for TDS 7.4.
void appendLoginAck(std::string& out);

/// RETURNSTATUS: a procedure call's return value.
void appendReturnStatus(std::string& out, std::int32_t status);
/// RETURNVALUE of an int output parameter (the handle sp_prepare and sp_prepexec hand out).
void appendReturnInt(std::string& out, std::uint16_t ordinal, std::string_view name,
                     std::int32_t value);

/// A result set: COLMETADATA and a ROW per row. Values go out as the column's SQL type: its
/// declared one where the statement knows it, else the one the values need.
void appendResultSet(std::string& out, const sim::ResultSet& rs);

}  // namespace norvan::tds
