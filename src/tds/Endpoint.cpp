#include "tds/Endpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

#include "tds/Login.h"
#include "tds/Parameters.h"
#include "tds/Tokens.h"
#include "util/Text.h"

namespace norvan::tds {

namespace {

constexpr std::size_t kDefaultPacketSize = 4096;
/// Far above any batch the product sends; a larger message is taken as a broken client.
constexpr std::size_t kMaxMessage = 64u << 20;

struct Message {
    std::uint8_t type = 0;
    std::string payload;
};

bool readAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::recv(fd, data, size, 0);
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

/// One message: its packets up to the one marked last. nullopt when the connection ends or
/// the client breaks the framing.
std::optional<Message> readMessage(int fd) {
    Message m;
    for (;;) {
        unsigned char header[8];
        if (!readAll(fd, reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
        const std::size_t length = (std::size_t(header[2]) << 8) | header[3];
        if (length < 8 || m.payload.size() + length > kMaxMessage) return std::nullopt;
        if (!m.payload.empty() && header[0] != m.type) return std::nullopt;
        m.type = header[0];
        const std::size_t at = m.payload.size();
        m.payload.resize(at + length - 8);
        if (!readAll(fd, m.payload.data() + at, length - 8)) return std::nullopt;
        if (header[1] & 0x01) return m;
    }
}

/// Whether the client has sent an ATTENTION (cancel) while a request runs: looked at without
/// waiting, and taken from the socket when it is there. Anything else stays for later.
bool attentionArrived(int fd) {
    unsigned char header[8];
    const ssize_t got = ::recv(fd, header, sizeof header, MSG_PEEK | MSG_DONTWAIT);
    if (got != static_cast<ssize_t>(sizeof header) ||
        header[0] != static_cast<unsigned char>(PacketType::Attention))
        return false;
    std::optional<Message> m = readMessage(fd);
    return m.has_value();
}

/// Sends a reply (packet type 4) in packets of the size the login settled.
bool sendMessage(int fd, const std::string& payload, std::size_t packetSize) {
    const std::size_t chunk = packetSize - 8;
    std::size_t pos = 0;
    unsigned char id = 1;
    do {
        const std::size_t n = std::min(chunk, payload.size() - pos);
        const bool last = pos + n == payload.size();
        std::string packet = {'\x04',
                              static_cast<char>(last ? 1 : 0),
                              static_cast<char>((n + 8) >> 8),
                              static_cast<char>((n + 8) & 0xFF),
                              0,
                              0,
                              static_cast<char>(id++),
                              0};
        packet.append(payload, pos, n);
        for (std::size_t sent = 0; sent < packet.size();) {
            const ssize_t k = ::send(fd, packet.data() + sent, packet.size() - sent, MSG_NOSIGNAL);
            if (k <= 0) return false;
            sent += static_cast<std::size_t>(k);
        }
        pos += n;
    } while (pos < payload.size());
    return true;
}

void appendError(std::string& out, const db::Diagnostic& d, int line = 1) {
    appendMessage(out, d.nativeError, 1, severityOf(d.nativeError), d.message, line);
}

/// Tells the client of a transaction begun or ended, when @@TRANCOUNT went from 0 or to 0 (or a
/// rollback ended one and another began).
void announceTransaction(std::string& out, TransactionState& t, int count, bool rolledBack) {
    if (t.descriptor && (count == 0 || rolledBack)) {
        appendTransactionChange(out, rolledBack ? 10 : 9, 0, t.descriptor);
        t.descriptor = 0;
    }
    if (!t.descriptor && count > 0) {
        t.descriptor = ++t.last;
        appendTransactionChange(out, 8, t.descriptor, 0);
    }
}

void appendDatabaseChange(std::string& out, const std::string& to, const std::string& from) {
    appendEnvChange(out, 1, to, from);
    appendMessage(out, 5701, 2, 0, "Changed database context to '" + to + "'.");
}

/// A request this endpoint does not take: a clear error instead of silence.
std::string refusal(const std::string& what, std::uint8_t doneToken = 0xFD) {
    std::string out;
    appendMessage(out, 50000, 1, 16,
                  "The simulated server's TDS endpoint does not take " + what + " yet.");
    appendDone(out, kDoneError, 0, 0, doneToken);
    return out;
}

/// The statements a connection has prepared (sp_prepare, sp_prepexec), by handle: each with
/// its parameters' declaration.
struct Prepared {
    std::map<std::int32_t, std::pair<std::string, std::string>> statements;
    std::int32_t lastHandle = 0;
};

/// The end of a procedure call's answer: its output handle, return status and DONEPROC.
void appendCallEnd(std::string& out,
                   const std::optional<std::pair<std::string, std::int32_t>>& handle) {
    appendReturnStatus(out, 0);
    if (handle) appendReturnInt(out, 0, handle->first, handle->second);
    appendDone(out, kDoneFinal, 0, 0, 0xFE);
}

}  // namespace

/// A remote procedure call as FreeTDS sends a statement it prepares or executes through
/// SQLPrepare/SQLExecute: sp_executesql, sp_prepare, sp_execute, sp_prepexec, sp_unprepare,
/// with the values of the statement's parameters (@P1, ...).
static std::string answerCall(std::string_view payload, sim::ClientSession& session,
                              Prepared& prepared, TransactionState& transaction,
                              const std::function<bool()>& cancelled) {
    const std::optional<RpcCall> call = parseRpc(payload);
    if (!call) return refusal("this malformed remote procedure call", 0xFE);
    enum : int { ExecuteSql = 10, Prepare = 11, Execute = 12, PrepExec = 13, Unprepare = 15 };
    const auto& p = call->params;
    const auto textAt = [&](std::size_t k) -> const std::string* {
        return k < p.size() && p[k].text ? &*p[k].text : nullptr;
    };
    std::optional<std::pair<std::string, std::int32_t>> handle;
    const std::string* statement = nullptr;
    std::string declaration;
    std::size_t values = 0;  // where the statement's parameter values begin
    switch (call->procId) {
        case ExecuteSql:
            statement = textAt(0), values = p.size() > 1 ? 2 : 1;
            if (textAt(1)) declaration = *textAt(1);
            break;
        case Prepare:
        case PrepExec:
            statement = textAt(2), values = 3;
            if (!statement || p.empty()) return refusal("this form of sp_prepare", 0xFE);
            if (textAt(1)) declaration = *textAt(1);
            handle.emplace(p[0].name, ++prepared.lastHandle);
            prepared.statements[handle->second] = {*statement, declaration};
            if (call->procId == Prepare) {
                std::string out;
                appendCallEnd(out, handle);
                return out;
            }
            break;
        case Execute: {
            const auto it =
                p.empty() || !p[0].integer
                    ? prepared.statements.end()
                    : prepared.statements.find(static_cast<std::int32_t>(*p[0].integer));
            if (it == prepared.statements.end()) {
                std::string out;
                appendMessage(out, 8179, 1, 16,
                              "Could not find prepared statement with handle " +
                                  (p.empty() || !p[0].integer ? std::string("NULL")
                                                              : std::to_string(*p[0].integer)) +
                                  ".");
                appendDone(out, kDoneError, 0, 0, 0xFE);
                return out;
            }
            statement = &it->second.first, values = 1;
            declaration = it->second.second;
            break;
        }
        case Unprepare: {
            if (!p.empty() && p[0].integer)
                prepared.statements.erase(static_cast<std::int32_t>(*p[0].integer));
            std::string out;
            appendCallEnd(out, std::nullopt);
            return out;
        }
        default:
            return refusal("calls of procedure " +
                               (call->name.empty() ? std::to_string(call->procId) : call->name),
                           0xFE);
    }
    if (!statement) return refusal("this form of " + std::to_string(call->procId), 0xFE);
    const std::vector<RpcParam> given(
        p.begin() + static_cast<std::ptrdiff_t>(std::min(values, p.size())), p.end());
    for (const RpcParam& v : given)
        if (v.other) return refusal("parameter values of this type", 0xFE);
    const auto bound = bindParameters(*statement, declaration, given);
    if (const auto* e = std::get_if<BindError>(&bound)) {
        std::string out;
        appendMessage(out, e->number, 1, severityOf(e->number), e->message);
        appendDone(out, kDoneError, 0, 0, 0xFE);
        return out;
    }
    const auto& b = std::get<BoundStatement>(bound);
    const std::string before = session.database();
    const sim::BatchOutcome outcome = session.run(b.sql, b.params, cancelled);
    std::string out = answerBatch(outcome, before, true, &transaction);
    if (outcome.cancelled)
        appendDone(out, kDoneAttention);  // acknowledges the cancel and ends the answer
    else
        appendCallEnd(out, call->procId == PrepExec ? handle : std::nullopt);
    return out;
}

/// A transaction manager request, as a driver sends one when autocommit is switched off
/// (begin), for a commit or rollback through the driver, and when autocommit is switched back on
/// (a rollback): the request runs as the statements that do the same, and is answered with the
/// transaction's changes. The isolation level is the simulator's only one; names are not kept.
static std::string answerTransactionRequest(std::string_view payload, sim::ClientSession& session,
                                            TransactionState& transaction) {
    enum : unsigned { Begin = 5, Commit = 7, Rollback = 8 };
    if (payload.size() < 4) return refusal("this malformed transaction manager request");
    const std::size_t headers =
        static_cast<unsigned char>(payload[0]) | static_cast<unsigned char>(payload[1]) << 8 |
        static_cast<unsigned char>(payload[2]) << 16 |
        static_cast<std::size_t>(static_cast<unsigned char>(payload[3])) << 24;
    if (headers < 4 || headers > payload.size() - 2)
        return refusal("this malformed transaction manager request");
    std::size_t pos = headers;
    const unsigned type = static_cast<unsigned char>(payload[pos]) |
                          static_cast<unsigned char>(payload[pos + 1]) << 8;
    pos += 2;
    std::string sql;
    if (type == Begin) {
        sql = "BEGIN TRANSACTION";
    } else if (type == Commit || type == Rollback) {
        // The name (B_VARBYTE: a length in bytes), then whether a new transaction begins at once.
        if (pos >= payload.size()) return refusal("this malformed transaction manager request");
        pos += 1 + static_cast<std::size_t>(static_cast<unsigned char>(payload[pos]));
        const bool beginNext = pos < payload.size() && (payload[pos] & 0x01);
        sql = type == Commit ? "COMMIT TRANSACTION" : "ROLLBACK TRANSACTION";
        if (beginNext) sql += "\nBEGIN TRANSACTION";
    } else {
        return refusal("transaction manager requests of type " + std::to_string(type));
    }
    const std::string before = session.database();
    return answerBatch(session.run(sql), before, false, &transaction);
}

std::string answerBatch(const sim::BatchOutcome& outcome, const std::string& database,
                        bool inProcedure, TransactionState* transaction) {
    const std::uint8_t token = inProcedure ? 0xFF : 0xFD;
    std::string out;
    std::optional<std::size_t> lastDone;  // where the latest DONE's status lies, if it ends `out`
    std::string current = database;
    for (const auto& s : outcome.statements) {
        for (std::size_t r = 0; r < s.resultCount; ++r)
            appendResultSet(out, outcome.results[s.firstResult + r]);
        for (const auto& m : s.messages) appendMessage(out, 0, 1, 0, m);
        for (const auto& e : s.errors) appendError(out, e, s.line);
        if (!s.database.empty() && s.database != current) {
            appendDatabaseChange(out, s.database, current);
            current = s.database;
        }
        if (transaction) announceTransaction(out, *transaction, s.tranCount, s.rolledBack);
        // A statement without a row count gives the client nothing to read, unless it failed.
        if (!s.errors.empty() || s.rowCount >= 0) {
            std::uint16_t status = kDoneMore;
            if (!s.errors.empty()) status |= kDoneError;
            if (transaction && s.tranCount > 0) status |= kDoneInTransaction;
            if (s.rowCount >= 0) status |= kDoneCount;
            lastDone = out.size() + 1;
            if (s.rowCount >= 0)
                appendDone(out, status, s.resultCount ? kCommandSelect : kCommandChange,
                           static_cast<std::uint64_t>(s.rowCount), token);
            else
                appendDone(out, status, 0, 0, token);
        }
    }
    if (outcome.statements.empty() && !outcome.errors.empty()) {
        // The batch did not compile: its errors, and nothing of it ran.
        for (const auto& e : outcome.errors) appendError(out, e);
        appendDone(out, inProcedure ? kDoneError | kDoneMore : kDoneError, 0, 0, token);
        return out;
    }
    // An error that doomed the transaction rolled it back as the batch ended.
    if (transaction) announceTransaction(out, *transaction, outcome.tranCount, outcome.rolledBack);
    if (inProcedure) return out;
    if (outcome.cancelled) {
        // The statements run so far, then the acknowledgement of the cancel ends the answer.
        appendDone(out, kDoneAttention);
        return out;
    }
    if (lastDone && *lastDone + 12 == out.size())  // the DONE token ends the answer
        out[*lastDone] = static_cast<char>(out[*lastDone] & ~kDoneMore);
    else
        appendDone(out, transaction && outcome.tranCount > 0 ? kDoneInTransaction : kDoneFinal);
    return out;
}

Endpoint::Endpoint(sim::Server& server, EndpointOptions options)
    : server_(server), options_(std::move(options)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("Cannot open a socket for the TDS endpoint.");
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from elsewhere
    addr.sin_port = htons(static_cast<std::uint16_t>(options_.port));
    if (options_.port < 0 || options_.port > 65535 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("Cannot listen on 127.0.0.1 port " +
                                 std::to_string(options_.port) + ".");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

Endpoint::~Endpoint() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    ::close(listener_);
    dropConnections();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(connections_);
    }
    for (auto& t : threads) t.join();
}

void Endpoint::dropConnections() {
    std::lock_guard lock(mutex_);
    // Shut down, not closed: the connection's thread closes its socket when it sees the end.
    for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
}

int Endpoint::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::chrono::nanoseconds Endpoint::answering() const {
    std::lock_guard lock(mutex_);
    return answering_;
}

int Endpoint::logins() const {
    std::lock_guard lock(mutex_);
    return logins_;
}

void Endpoint::onRequest(std::function<void(int)> hook) {
    std::lock_guard lock(mutex_);
    onRequest_ = std::move(hook);
}

void Endpoint::acceptLoop() {
    while (!stopping_) {
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) {
            if (stopping_) return;
            continue;
        }
        std::lock_guard lock(mutex_);
        open_.push_back(fd);
        connections_.emplace_back([this, fd] {
            serve(fd);
            {
                std::lock_guard inner(mutex_);
                open_.erase(std::find(open_.begin(), open_.end(), fd));
            }
            ::close(fd);
        });
    }
}

void Endpoint::waitLatency() const {
    if (options_.latency.count() > 0) std::this_thread::sleep_for(options_.latency);
}

void Endpoint::serve(int fd) {
    // The kernel may let a sleep run over by its timer slack (50 µs by default), which would
    // add 5 % to a latency of 1 ms; this thread's sleeps are the simulated network's.
    if (options_.latency.count() > 0) ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::size_t packetSize = kDefaultPacketSize;
    // Until the login: PRELOGIN (any number of times) and then LOGIN7.
    std::optional<Login> login;
    while (!login) {
        std::optional<Message> m = readMessage(fd);
        if (!m) return;
        waitLatency();
        const auto type = static_cast<PacketType>(m->type);
        if (type == PacketType::PreLogin) {
            if (!sendMessage(fd, preLoginResponse(), packetSize)) return;
            continue;
        }
        if (type != PacketType::Login7) {
            sendMessage(fd, refusal("this request before a login"), packetSize);
            return;
        }
        login = parseLogin(m->payload);
        if (!login) return;  // not a login message a client sends
    }
    if (login->packetSize >= 512 && login->packetSize <= 32767) packetSize = login->packetSize;

    std::string reply;
    const auto refuse = [&](const std::string& extra) {
        reply += extra;
        appendMessage(reply, 18456, 1, 14, "Login failed for user '" + login->user + "'.");
        appendDone(reply, kDoneError);
        sendMessage(fd, reply, packetSize);
    };
    // SQL Server compares login names by the server's collation (case-insensitive) and
    // passwords exactly. The password is never logged.
    if (login->integrated || !util::iequals(login->user, options_.user) ||
        login->password != options_.password)
        return refuse({});
    const std::string wanted = login->database.empty() ? "master" : login->database;
    std::unique_ptr<sim::ClientSession> session;
    try {
        session = server_.openClientSession(wanted);
    } catch (const db::Error&) {
        std::string e;
        appendMessage(
            e, 4060, 1, 11,
            "Cannot open database \"" + wanted + "\" requested by the login. The login failed.");
        return refuse(e);
    }
    appendDatabaseChange(reply, session->database(), "master");
    appendCollationChange(reply);
    appendEnvChange(reply, 2, "us_english", "");
    appendMessage(reply, 5703, 1, 0, "Changed language setting to us_english.");
    appendLoginAck(reply);
    appendEnvChange(reply, 4, std::to_string(packetSize), std::to_string(packetSize));
    appendDone(reply, kDoneFinal);
    {
        std::lock_guard lock(mutex_);
        ++logins_;
    }
    if (!sendMessage(fd, reply, packetSize)) return;

    Prepared prepared;
    TransactionState transaction;
    const std::function<bool()> cancelled = [fd] { return attentionArrived(fd); };
    for (;;) {
        std::optional<Message> m = readMessage(fd);
        if (!m) return;
        waitLatency();
        std::function<void(int)> hook;
        int request = 0;
        {
            std::lock_guard lock(mutex_);
            hook = onRequest_;
            request = ++requests_;
        }
        if (hook) hook(request);  // outside the lock: it may drop the connections
        const auto started = std::chrono::steady_clock::now();
        std::string answer;
        switch (static_cast<PacketType>(m->type)) {
            case PacketType::SqlBatch: {
                const std::optional<std::string> text = batchText(m->payload);
                if (!text) return;
                const std::string before = session->database();
                answer =
                    answerBatch(session->run(*text, {}, cancelled), before, false, &transaction);
                break;
            }
            case PacketType::Attention:
                // A cancel that came after its request's answer: nothing is under way any more,
                // and it is acknowledged.
                appendDone(answer, kDoneAttention);
                break;
            case PacketType::Rpc:
                answer = answerCall(m->payload, *session, prepared, transaction, cancelled);
                break;
            case PacketType::TransactionManager:
                answer = answerTransactionRequest(m->payload, *session, transaction);
                break;
            default:
                answer = refusal("requests of packet type " + std::to_string(m->type));
                break;
        }
        {
            std::lock_guard lock(mutex_);
            answering_ += std::chrono::steady_clock::now() - started;
        }
        if (!sendMessage(fd, answer, packetSize)) return;
    }
}

}  // namespace norvan::tds
