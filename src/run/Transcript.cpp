#include "run/Transcript.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <ostream>

namespace norvan::run {

namespace {

using Json = nlohmann::ordered_json;

Json param(const db::Param& p) {
    if (const auto* integer = std::get_if<std::int64_t>(&p)) return *integer;
    if (const auto* floating = std::get_if<double>(&p)) {
        if (!std::isfinite(*floating)) return nullptr;
        return *floating;
    }
    if (const auto* text = std::get_if<std::string>(&p)) return *text;
    if (std::holds_alternative<db::Sensitive>(p)) return kMask;
    return nullptr;
}

// A server's message may quote the value it refused (a conversion failure
// names the text); a sensitive one must not reach the log that way either.
std::string masked(std::string text, const std::vector<db::Param>& params) {
    for (const db::Param& p : params) {
        const auto* sensitive = std::get_if<db::Sensitive>(&p);
        if (!sensitive || sensitive->text.empty()) continue;
        for (std::size_t at = text.find(sensitive->text); at != std::string::npos;
             at = text.find(sensitive->text, at + std::string_view(kMask).size()))
            text.replace(at, sensitive->text.size(), kMask);
    }
    return text;
}

Json errorOf(const db::WireEvent& e) {
    if (e.ok) return nullptr;
    return masked(e.error, e.params);
}

// Microseconds are plenty; more digits would only be noise.
double rounded(double ms) {
    return std::round(ms * 1000.0) / 1000.0;
}

Json orNull(const std::string& text) {
    if (text.empty()) return nullptr;
    return text;
}

std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

}  // namespace

Transcript::Transcript(std::ostream& out) : out_(out) {}

void Transcript::start(const RunInfo& info) {
    Json record{{"record", "run"},
                {"version", info.version},
                {"mode", info.simulated ? "simulated" : "real"},
                {"server", info.server},
                {"driver", orNull(info.driver)},
                {"login", info.integratedLogin ? "integrated" : "sql"},
                {"user", info.integratedLogin ? Json(nullptr) : Json(info.user)},
                {"started", utcNow()}};
    write(record);
}

db::WireObserver Transcript::observer() {
    return [this](const db::WireEvent& event) { wire(event); };
}

void Transcript::wire(const db::WireEvent& e) {
    Json record;
    switch (e.kind) {
        case db::WireEventKind::Statement:
        case db::WireEventKind::Session: {
            const bool statement = e.kind == db::WireEventKind::Statement;
            record = {{"record", statement ? "statement" : "session"}, {"db", e.database}};
            if (statement) record["kind"] = e.query ? "query" : "execute";
            record["sql"] = e.sql;
            if (e.wire) record["wire"] = *e.wire;
            if (statement) {
                Json params = Json::array();
                for (const db::Param& p : e.params) params.push_back(param(p));
                record["params"] = std::move(params);
            }
            record["ok"] = e.ok;
            record["error"] = errorOf(e);
            record["ms"] = rounded(e.ms);
            break;
        }
        case db::WireEventKind::Connect:
            record = {{"record", "connect"}, {"db", e.database},    {"driver", orNull(e.driver)},
                      {"ok", e.ok},          {"error", errorOf(e)}, {"ms", rounded(e.ms)}};
            break;
        case db::WireEventKind::Disconnect:
            record = {{"record", "disconnect"}, {"db", e.database}};
            break;
        case db::WireEventKind::Message:
            record = {{"record", "message"},
                      {"db", e.database},
                      {"state", e.message.sqlState},
                      {"native", e.message.nativeError},
                      {"text", e.message.message}};
            break;
    }
    write(record);
}

void Transcript::databases(const std::vector<std::string>& names) {
    write(Json{{"record", "databases"}, {"names", names}});
}

void Transcript::note(const std::string& text) {
    write(Json{{"record", "note"}, {"text", text}});
}

void Transcript::dialog(ui::DialogKind kind, const std::string& text) {
    write(Json{{"record", "dialog"}, {"caption", ui::dialogCaption(kind)}, {"text", text}});
}

void Transcript::finish(const nlohmann::json& summary) {
    Json record{{"record", "summary"}};
    if (summary.is_object()) {
        for (const auto& [key, value] : summary.items())
            if (key != "record") record[key] = Json(value);
    } else if (!summary.is_null()) {
        record["value"] = Json(summary);
    }
    write(record);
}

void Transcript::write(const Json& record) {
    // Invalid UTF-8 (a driver's message in another code page) is replaced, not
    // thrown: the log must not end a run.
    const std::string line = record.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
    std::lock_guard lock(mutex_);
    out_ << line;
    out_.flush();
}

void TranscribedUi::showDialog(ui::DialogKind kind, const std::string& message) {
    transcript_.dialog(kind, message);
    inner_.showDialog(kind, message);
}

void TranscribedUi::note(const std::string& message) {
    transcript_.note(message);
    inner_.note(message);
}

}  // namespace norvan::run
