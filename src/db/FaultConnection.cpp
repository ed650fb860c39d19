#include "db/FaultConnection.h"

#include <optional>

#include "db/ConnectionString.h"
#include "util/Text.h"

namespace norvan::db {

namespace {

/// The database a connection string names; "" when it names none or does not parse
/// (then the real open reports the problem).
std::string databaseOf(std::string_view connectionString) {
    try {
        const auto items = parseConnectionString(connectionString);
        if (auto catalog = findItem(items, "Initial Catalog")) return *catalog;
        return findItem(items, "Database").value_or("");
    } catch (const Error&) {
        return {};
    }
}

}  // namespace

void FaultRules::add(std::string pattern, int occurrence, std::string message) {
    addRule({false, std::move(pattern), occurrence == 0 ? 1 : occurrence, occurrence,
             std::move(message)});
}

void FaultRules::addFirst(std::string pattern, int count, std::string message) {
    // No matching call fails when count is 0: last < first.
    addRule({false, std::move(pattern), 1, count > 0 ? count : -1, std::move(message)});
}

void FaultRules::addLost(std::string pattern, int occurrence) {
    Rule rule{false, std::move(pattern), occurrence, occurrence, "Communication link failure"};
    rule.lost = true;
    addRule(std::move(rule));
}

void FaultRules::addOpen(std::string pattern, std::string message) {
    addRule({true, std::move(pattern), 1, 0, std::move(message)});
}

void FaultRules::addRule(Rule rule) {
    rule.pattern = util::upperAscii(rule.pattern);
    std::lock_guard lock(mutex_);
    rules_.push_back(std::move(rule));
}

void FaultRules::clear() {
    std::lock_guard lock(mutex_);
    rules_.clear();
    fired_ = 0;
}

int FaultRules::fired() const {
    std::lock_guard lock(mutex_);
    return fired_;
}

void FaultRules::checkStatement(std::string_view sql) {
    check(false, sql);
}

void FaultRules::checkOpen(std::string_view connectionString) {
    check(true, databaseOf(connectionString));
}

void FaultRules::check(bool onOpen, std::string_view text) {
    const std::string folded = util::upperAscii(text);
    const Rule* failure = nullptr;
    std::string message;
    bool lost = false;
    {
        std::lock_guard lock(mutex_);
        for (Rule& rule : rules_) {
            if (rule.onOpen != onOpen || folded.find(rule.pattern) == std::string::npos) continue;
            ++rule.seen;
            const bool hit = rule.seen >= rule.first && (rule.last == 0 || rule.seen <= rule.last);
            if (hit && !failure) failure = &rule;
        }
        if (!failure) return;
        ++fired_;
        message = failure->message;
        lost = failure->lost;
    }
    // What a driver reports for a link gone (FreeTDS: 08S01 after its native error).
    if (lost) throw ConnectionLost({Diagnostic{"08S01", 0, message}});
    // The form in which SQL Server reports a RAISERROR of severity 16.
    throw Error({Diagnostic{"42000", 50000, message}});
}

FaultConnection::FaultConnection(std::unique_ptr<Connection> inner,
                                 std::shared_ptr<FaultRules> rules)
    : ConnectionDecorator(std::move(inner)), rules_(std::move(rules)) {}

void FaultConnection::open(const std::string& connectionString) {
    try {
        rules_->checkOpen(connectionString);
    } catch (const Error&) {
        inner().close();  // a failed open leaves the connection closed
        throw;
    }
    lost_ = false;
    ConnectionDecorator::open(connectionString);
}

void FaultConnection::checkStatement(std::string_view sql) {
    if (lost_)
        throw ConnectionLost("The connection to the server was lost; the statement was not sent.");
    if (!inner().isOpen()) return;
    try {
        rules_->checkStatement(sql);
    } catch (const ConnectionLost&) {
        lost_ = true;
        throw;
    }
}

void FaultConnection::execute(const std::string& sql, const std::vector<Param>& params) {
    checkStatement(sql);
    ConnectionDecorator::execute(sql, params);
}

Rows FaultConnection::query(const std::string& sql, const std::vector<Param>& params) {
    checkStatement(sql);
    return ConnectionDecorator::query(sql, params);
}

ConnectionFactory withFaults(ConnectionFactory inner, std::shared_ptr<FaultRules> rules) {
    return [inner = std::move(inner), rules = std::move(rules)]() -> std::unique_ptr<Connection> {
        return std::make_unique<FaultConnection>(inner(), rules);
    };
}

}  // namespace norvan::db
