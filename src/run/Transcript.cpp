#include "run/Transcript.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "util/Text.h"

namespace norvan::run {

namespace {

std::string jsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

std::string jsonParam(const db::Param& p) {
    if (std::holds_alternative<std::int64_t>(p)) return std::to_string(std::get<std::int64_t>(p));
    if (std::holds_alternative<double>(p)) return jsonNumber(std::get<double>(p));
    if (std::holds_alternative<std::string>(p)) return util::jsonString(std::get<std::string>(p));
    return "null";
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

TranscriptConnection::TranscriptConnection(std::unique_ptr<db::Connection> inner,
                                           std::shared_ptr<std::ostream> out)
    : inner_(std::move(inner)), out_(std::move(out)) {}

void TranscriptConnection::open(const std::string& connectionString) {
    inner_->open(connectionString);
}

void TranscriptConnection::close() noexcept {
    inner_->close();
}

bool TranscriptConnection::isOpen() const noexcept {
    return inner_->isOpen();
}

std::string TranscriptConnection::database() const {
    return inner_->database();
}

void TranscriptConnection::execute(const std::string& sql, const std::vector<db::Param>& params) {
    const auto start = std::chrono::steady_clock::now();
    try {
        inner_->execute(sql, params);
    } catch (const db::Error& e) {
        const std::string message = e.what();
        record("execute", sql, params, &message, millisecondsSince(start));
        throw;
    }
    record("execute", sql, params, nullptr, millisecondsSince(start));
}

db::Rows TranscriptConnection::query(const std::string& sql, const std::vector<db::Param>& params) {
    const auto start = std::chrono::steady_clock::now();
    try {
        db::Rows rows = inner_->query(sql, params);
        record("query", sql, params, nullptr, millisecondsSince(start));
        return rows;
    } catch (const db::Error& e) {
        const std::string message = e.what();
        record("query", sql, params, &message, millisecondsSince(start));
        throw;
    }
}

void TranscriptConnection::record(const char* kind, const std::string& sql,
                                  const std::vector<db::Param>& params, const std::string* error,
                                  double ms) {
    if (!out_) return;
    std::string line = "{\"db\":" + util::jsonString(inner_->database()) + ",\"kind\":\"" + kind +
                       "\",\"sql\":" + util::jsonString(sql) + ",\"params\":[";
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i) line += ',';
        line += jsonParam(params[i]);
    }
    line += "],\"ok\":";
    line += error ? "false" : "true";
    line += ",\"error\":";
    line += error ? util::jsonString(*error) : "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", ms);
    line += ",\"ms\":";
    line += buf;
    line += "}\n";
    *out_ << line;
    out_->flush();
    // The transcript is the audit log: a run whose log misses statements must not go on.
    if (!*out_) {
        throw TranscriptWriteError(std::string("Writing the transcript failed (") +
                                   std::strerror(errno) +
                                   "); the update run ends so that no statement goes unrecorded");
    }
}

db::ConnectionFactory transcribed(db::ConnectionFactory inner, std::shared_ptr<std::ostream> out) {
    return [inner = std::move(inner), out = std::move(out)]() -> std::unique_ptr<db::Connection> {
        return std::make_unique<TranscriptConnection>(inner(), out);
    };
}

}  // namespace norvan::run
