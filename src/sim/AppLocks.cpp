#include "sim/AppLocks.h"

#include <array>
#include <cstdlib>

#include "sim/Engine.h"
#include "util/Text.h"

namespace norvan::sim {
namespace {

using Mode = AppLocks::Mode;

constexpr std::array<const char*, 5> kModeNames = {"IntentShared", "Shared", "Update",
                                                   "IntentExclusive", "Exclusive"};

std::optional<Mode> modeNamed(const std::string& name) {
    for (std::size_t i = 0; i < kModeNames.size(); ++i)
        if (util::iequals(name, kModeNames[i])) return static_cast<Mode>(i);
    return std::nullopt;
}

/// The server's lock compatibility for these modes: may `requested` be granted while another
/// session holds `held`?
bool compatible(Mode requested, Mode held) {
    switch (requested) {
        case Mode::IntentShared:
            return held != Mode::Exclusive;
        case Mode::Shared:
            return held == Mode::IntentShared || held == Mode::Shared || held == Mode::Update;
        case Mode::Update:
            return held == Mode::IntentShared || held == Mode::Shared;
        case Mode::IntentExclusive:
            return held == Mode::IntentShared || held == Mode::IntentExclusive;
        case Mode::Exclusive:
            return false;
    }
    return false;
}

/// The resource name as the server keeps it: nvarchar(255), longer names cut to 255 characters.
std::string resourceName(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte of a UTF-8 sequence
        if (characters == 255) return text.substr(0, i);
        ++characters;
    }
    return text;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

SqlError unsupported(const std::string& what) {
    return SqlError(50000, "Simulated server: unsupported " + what, true);
}

}  // namespace

AppLocks::Result AppLocks::call(Engine& engine, const Session& session, const AppLockStmt& s) {
    const std::string procedure = s.release ? "sp_releaseapplock" : "sp_getapplock";
    DatabaseInfo* db = engine.findDatabase(s.database.empty() ? session.database : s.database);
    if (!db)
        throw SqlError(911, "Database '" + s.database +
                                "' does not exist. Make sure that the name is entered correctly.");
    // Owned by the transaction (the default) the lock would go with its commit or rollback.
    if (!s.owner || util::iequals(*s.owner, "Transaction"))
        throw unsupported(procedure +
                          " with @LockOwner = 'Transaction' (only 'Session' is modelled)");
    if (!util::iequals(*s.owner, "Session") || !s.resource) return {-999, std::nullopt};
    const std::string principal = s.principal.value_or("public");
    const std::string resource = resourceName(*s.resource);
    // The resource is compared binary (case-sensitively); the principal is a name in the
    // database, compared as names are.
    const std::string key = std::to_string(db->id) + '\0' + upper(principal) + '\0' + resource;

    if (s.release) {
        auto lock = locks_.find(key);
        auto hold =
            lock == locks_.end() ? std::map<int, Hold>::iterator() : lock->second.find(session.id);
        if (lock == locks_.end() || hold == lock->second.end())
            return {-999,
                    SqlError(1223, "Cannot release the application lock (Database Principal: '" +
                                       principal + "', Resource: '" + resource +
                                       "') because it is not currently held.")};
        if (--hold->second.count == 0) lock->second.erase(hold);
        if (lock->second.empty()) locks_.erase(lock);
        return {0, std::nullopt};
    }

    const std::optional<Mode> mode = s.mode ? modeNamed(*s.mode) : std::nullopt;
    if (!mode) return {-999, std::nullopt};
    long long timeout = -1;  // @@LOCK_TIMEOUT's default: wait as long as it takes
    if (s.timeout) {
        char* end = nullptr;
        timeout = std::strtoll(s.timeout->c_str(), &end, 10);
        if (s.timeout->empty() || *end != '\0' || timeout < -1) return {-999, std::nullopt};
    }
    std::map<int, Hold>& holders = locks_[key];
    for (const auto& [holder, hold] : holders) {
        if (holder == session.id || compatible(*mode, hold.mode)) continue;
        if (timeout == 0) return {-1, std::nullopt};
        // The server would make this session wait for the other to let go.
        throw unsupported("wait for an application lock another session holds (" + procedure +
                          " with @LockTimeout other than 0)");
    }
    Hold& own = holders[session.id];
    if (own.count > 0 && own.mode != *mode)
        // The server would hold the union of both modes, which is not modelled.
        throw unsupported(procedure + " in a mode other than the one the session holds");
    own.mode = *mode;
    ++own.count;
    return {0, std::nullopt};
}

void AppLocks::endSession(int session) {
    for (auto lock = locks_.begin(); lock != locks_.end();) {
        lock->second.erase(session);
        lock = lock->second.empty() ? locks_.erase(lock) : std::next(lock);
    }
}

}  // namespace norvan::sim
