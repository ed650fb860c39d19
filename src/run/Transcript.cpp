#include "run/Transcript.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <ostream>

#include "db/ConnectionDecorator.h"

namespace norvan::run {

namespace {

using Json = nlohmann::ordered_json;

// Invalid UTF-8 (a driver's message in another code page) is replaced, not
// thrown: the log must not end a run.
std::string dumped(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json param(const db::Param& p) {
    if (const auto* integer = std::get_if<std::int64_t>(&p)) return *integer;
    if (const auto* floating = std::get_if<double>(&p)) {
        if (!std::isfinite(*floating)) return nullptr;
        return *floating;
    }
    if (const auto* text = std::get_if<std::string>(&p)) return *text;
    if (std::holds_alternative<db::Sensitive>(p)) return kMask;
    if (const auto* stamp = std::get_if<db::Timestamp>(&p)) return db::isoText(*stamp);
    return nullptr;
}

// The texts to look for in messages. Like passwords in login messages, a
// text under four characters would be found inside ordinary words; the
// parameter itself is masked whatever its length.
std::vector<std::string> sensitiveTexts(const std::vector<db::Param>& params) {
    std::vector<std::string> texts;
    for (const db::Param& p : params) {
        const auto* sensitive = std::get_if<db::Sensitive>(&p);
        if (sensitive && sensitive->text.size() >= 4) texts.push_back(sensitive->text);
    }
    return texts;
}

// A server's message may quote the value it refused (a conversion failure
// names the text), and the failure goes on into a dialog; a sensitive value
// must not reach the log that way either.
std::string masked(std::string text, const std::vector<std::string>& secrets) {
    if (secrets.empty()) return text;
    for (const std::string& secret : secrets) {
        for (std::size_t at = text.find(secret); at != std::string::npos;
             at = text.find(secret, at + std::string_view(kMask).size()))
            text.replace(at, secret.size(), kMask);
    }
    // Message 2628 quotes only the start of a value too long for its column.
    constexpr std::string_view kTruncated = "Truncated value: '";
    if (const std::size_t at = text.find(kTruncated); at != std::string::npos) {
        const std::size_t start = at + kTruncated.size();
        const std::size_t end = text.rfind('\'');
        if (end != std::string::npos && end >= start) text.replace(start, end - start, kMask);
    }
    return text;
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

namespace {

/// The length of the valid UTF-8 sequence that starts with the byte at `i` (not ASCII), or
/// 0 when it is not one: no overlong form, no surrogate, nothing beyond U+10FFFF.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    const unsigned char b0 = at(0);
    const auto follows = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF) return follows(at(1)) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const unsigned char b1 = at(1);
        const bool ok = b0 == 0xE0   ? b1 >= 0xA0 && b1 <= 0xBF
                        : b0 == 0xED ? b1 >= 0x80 && b1 <= 0x9F
                                     : follows(b1);
        return ok && follows(at(2)) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const unsigned char b1 = at(1);
        const bool ok = b0 == 0xF0   ? b1 >= 0x90 && b1 <= 0xBF
                        : b0 == 0xF4 ? b1 >= 0x80 && b1 <= 0x8F
                                     : follows(b1);
        return ok && follows(at(2)) && follows(at(3)) ? 4 : 0;
    }
    return 0;
}

}  // namespace

namespace {

// Gathers the pieces of a line in blocks on their way to the stream: a stream's own
// buffer holds a few kilobytes, and a megabyte batch escaped at every line end would
// go out in thousands of system calls. The block lives on the stack: a record is
// written for every statement, and a heap block each time would cost more than it saves.
class Blocks {
  public:
    explicit Blocks(std::ostream& out) : out_(out) {}
    void append(std::string_view piece) {
        if (used_ + piece.size() > sizeof block_) flush();
        if (piece.size() >= sizeof block_) {
            out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return;
        }
        std::memcpy(block_ + used_, piece.data(), piece.size());
        used_ += piece.size();
    }
    void flush() {
        out_.write(block_, static_cast<std::streamsize>(used_));
        used_ = 0;
    }

  private:
    std::ostream& out_;
    char block_[64 * 1024];
    std::size_t used_ = 0;
};

// Appends `text` as a JSON string to `out` (a std::string or Blocks), in pieces: valid
// UTF-8 goes as it is but for the quote, the backslash and the control characters,
// escaped as the JSON library escapes them. From the first byte that is not valid UTF-8
// on, the library writes the rest and replaces what is invalid; what comes before is
// the same either way, as the library starts afresh after each character. A
// reference-data batch is megabytes long, so it goes out in pieces rather than escaped
// into a copy first.
/// True when none of the eight bytes at `p` needs a second look: each is ASCII, not a
/// control character, a quote or a backslash. Most of a reference script is such text.
inline bool plainAscii(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    // A byte below n (n up to 0x80) or equal to zero shows as its high bit, when no
    // byte has its high bit set already.
    const auto below = [](std::uint64_t x, std::uint64_t n) {
        return (x - kOnes * n) & ~x & kHighs;
    };
    const auto zero = [&](std::uint64_t x) { return below(x, 1); };
    return ((w & kHighs) | below(w, 0x20) | zero(w ^ (kOnes * '"')) | zero(w ^ (kOnes * '\\'))) ==
           0;
}

template <typename Out>
void putJsonString(Out& out, std::string_view text) {
    const auto put = [&out](std::string_view piece) { out.append(piece); };
    put("\"");
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        while (i + 8 <= text.size() && plainAscii(text.data() + i)) i += 8;
        if (i == text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = sequenceLength(text, i);
            if (length == 0) {
                put(text.substr(plain, i - plain));
                const std::string rest = dumped(Json(std::string(text.substr(i))));
                put(std::string_view(rest).substr(1));  // its own opening quote left out
                return;
            }
            i += length - 1;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        put(text.substr(plain, i - plain));
        plain = i + 1;
        switch (c) {
            case '"':
                put("\\\"");
                break;
            case '\\':
                put("\\\\");
                break;
            case '\b':
                put("\\b");
                break;
            case '\f':
                put("\\f");
                break;
            case '\n':
                put("\\n");
                break;
            case '\r':
                put("\\r");
                break;
            case '\t':
                put("\\t");
                break;
            default: {
                static const char kHex[] = "0123456789abcdef";
                const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                put(std::string_view(escaped, sizeof escaped));
            }
        }
    }
    put(text.substr(plain));
    put("\"");
}

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    putJsonString(out, text);
    return out;
}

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
    std::lock_guard lock(mutex_);
    write(record);
}

db::WireObserver Transcript::observer() {
    return [this](const db::WireEvent& event) { wire(event); };
}

void Transcript::wire(const db::WireEvent& e) {
    std::lock_guard lock(mutex_);
    // A statement's sensitive values stay in mind until the next statement: its
    // messages and the dialog that reports its failure come after it.
    // Kept per connection: with several at work, one's statement must not take the
    // mask of another's failure away.
    std::vector<std::string>& secrets = recentSecrets_[e.connection];
    if (e.kind == db::WireEventKind::Statement) secrets = sensitiveTexts(e.params);
    const Json error = e.ok ? Json(nullptr) : Json(masked(e.error, secrets));
    Json record;
    switch (e.kind) {
        case db::WireEventKind::Statement:
        case db::WireEventKind::Session: {
            // The texts go to the stream escaped in place, without a copy in a JSON object
            // or in a line: a reference-data batch is megabytes long, and escaping it through
            // the object took most of a first pass's time in the client.
            const bool statement = e.kind == db::WireEventKind::Statement;
            Json head = {{"record", statement ? "statement" : "session"}, {"db", e.database}};
            if (e.connection != 0) head["conn"] = e.connection;
            if (statement) head["kind"] = e.query ? "query" : "execute";
            Json tail;
            if (statement) {
                Json params = Json::array();
                for (const db::Param& p : e.params) params.push_back(param(p));
                tail["params"] = std::move(params);
            }
            tail["ok"] = e.ok;
            tail["error"] = error;
            tail["ms"] = rounded(e.ms);
            std::string start = dumped(head);
            start.back() = ',';
            start += "\"sql\":";
            const std::string rest = dumped(tail);
            Blocks line(out_);
            line.append(start);
            putJsonString(line, e.sql);
            if (e.wire) {
                line.append(",\"wire\":");
                putJsonString(line, *e.wire);
            }
            line.append(",");
            line.append(std::string_view(rest).substr(1));
            line.flush();
            endLine();
            return;
        }
        case db::WireEventKind::Connect:
            record = {{"record", "connect"}, {"db", e.database}};
            break;
        case db::WireEventKind::Disconnect:
            record = {{"record", "disconnect"}, {"db", e.database}};
            break;
        case db::WireEventKind::Message:
            record = {{"record", "message"}, {"db", e.database}};
            break;
    }
    if (e.connection != 0) record["conn"] = e.connection;
    if (e.kind == db::WireEventKind::Connect) {
        record["driver"] = orNull(e.driver);
        record["ok"] = e.ok;
        record["error"] = error;
        record["ms"] = rounded(e.ms);
    } else if (e.kind == db::WireEventKind::Message) {
        record["state"] = e.message.sqlState;
        record["native"] = e.message.nativeError;
        record["text"] = masked(e.message.message, secrets);
    }
    write(record);
}

std::vector<std::string> Transcript::allRecentSecrets() const {
    std::vector<std::string> all;
    for (const auto& [connection, secrets] : recentSecrets_)
        all.insert(all.end(), secrets.begin(), secrets.end());
    return all;
}

void Transcript::databases(const std::vector<std::string>& names) {
    std::lock_guard lock(mutex_);
    write(Json{{"record", "databases"}, {"names", names}});
}

void Transcript::note(const std::string& text) {
    std::lock_guard lock(mutex_);
    write(Json{{"record", "note"}, {"text", masked(text, allRecentSecrets())}});
}

void Transcript::dialog(ui::DialogKind kind, const std::string& text) {
    std::lock_guard lock(mutex_);
    write(Json{{"record", "dialog"},
               {"caption", ui::dialogCaption(kind)},
               {"text", masked(text, allRecentSecrets())}});
}

void Transcript::gate(const std::string& database, const std::string& gate,
                      const std::string& lastError) {
    std::lock_guard lock(mutex_);
    write(
        Json{{"record", "gate"},
             {"db", database},
             {"gate", gate},
             {"error", lastError.empty() ? Json() : Json(masked(lastError, allRecentSecrets()))}});
}

void Transcript::finish(const nlohmann::json& summary) {
    std::lock_guard lock(mutex_);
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
    writeLine(dumped(record));
}

void Transcript::writeLine(const std::string& line) {
    out_ << line;
    endLine();
}

void Transcript::endLine() {
    out_ << '\n';
    out_.flush();
    if (!out_ && !writeFailure_) {
        writeFailure_ = std::string("Writing the transcript failed (") + std::strerror(errno) +
                        "); the update run ends so that no statement goes unrecorded";
    }
}

std::optional<std::string> Transcript::writeFailure() const {
    std::lock_guard lock(mutex_);
    return writeFailure_;
}

namespace {

/// Ends the work after a statement whose record the transcript could not write.
class WriteChecked : public db::ConnectionDecorator {
  public:
    WriteChecked(std::unique_ptr<db::Connection> inner, const Transcript& transcript)
        : ConnectionDecorator(std::move(inner)), transcript_(transcript) {}

    void execute(const std::string& sql, const std::vector<db::Param>& params) override {
        try {
            ConnectionDecorator::execute(sql, params);
        } catch (const db::Error&) {
            check();  // the lost record weighs more than the statement's failure
            throw;
        }
        check();
    }
    db::Rows query(const std::string& sql, const std::vector<db::Param>& params) override {
        try {
            db::Rows rows = ConnectionDecorator::query(sql, params);
            check();
            return rows;
        } catch (const db::Error&) {
            check();
            throw;
        }
    }

  private:
    void check() const {
        if (auto failure = transcript_.writeFailure()) throw TranscriptWriteError(*failure);
    }
    const Transcript& transcript_;
};

}  // namespace

db::ConnectionFactory failOnWriteError(db::ConnectionFactory inner, const Transcript& transcript) {
    return [inner = std::move(inner), &transcript]() -> std::unique_ptr<db::Connection> {
        return std::make_unique<WriteChecked>(inner(), transcript);
    };
}

void TranscribedUi::showDialog(ui::DialogKind kind, const std::string& message) {
    transcript_.dialog(kind, message);
    UiDecorator::showDialog(kind, message);
}

void TranscribedUi::note(const std::string& message) {
    transcript_.note(message);
    UiDecorator::note(message);
}

void TranscribedUi::workLeft(const std::string& message) {
    transcript_.note(message);
    UiDecorator::workLeft(message);
}

void TranscribedUi::unfinishedGate(const std::string& database, const std::string& gate,
                                   const std::string& lastError) {
    transcript_.gate(database, gate, lastError);
    UiDecorator::unfinishedGate(database, gate, lastError);
}

}  // namespace norvan::run
