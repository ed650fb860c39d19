#pragma once
// Fault injection over any Connection: chosen statements (and, if asked,
// chosen opens) fail with a server-style error instead of reaching the
// connection underneath. Tests and simulated runs use it to walk the failure
// paths; it works the same over the simulator, ODBC or a test fake.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "db/ConnectionDecorator.h"

namespace norvan::db {

/// The faults that the connections of one factory share. Each rule counts the
/// calls it matches across all of them, so "the second UPDATE" means the second
/// one of the run, whichever connection sends it. Thread-safe.
class FaultRules {
  public:
    /// The `occurrence`-th statement (1-based; 0: every one) whose text contains
    /// `pattern` (case of a to z ignored; "" matches every statement) fails with `message`.
    void add(std::string pattern, int occurrence, std::string message);
    /// The first `count` statements whose text contains `pattern` fail with `message`;
    /// later ones run.
    void addFirst(std::string pattern, int count, std::string message);
    /// The `occurrence`-th statement (1-based) whose text contains `pattern` finds the link to
    /// the server gone: it fails with ConnectionLost (SQLSTATE 08S01, as a driver reports it)
    /// without reaching the server, and so does every later call of its connection until
    /// that connection is opened again.
    void addLost(std::string pattern, int occurrence);
    /// Every open() whose database (the connection string's "Initial Catalog", or
    /// "Database" in an ODBC string) contains `pattern` fails with `message`; the
    /// connection stays closed.
    void addOpen(std::string pattern, std::string message);
    /// Forgets every rule and every count.
    void clear();
    /// How many calls the rules have failed so far.
    int fired() const;

    /// Throws Error when the statement `sql` hits a rule: one diagnostic, state
    /// "42000", native error 50000 (what RAISERROR gives), text `message`.
    /// Every rule that matches counts the statement, whichever one fires. A lost-link rule
    /// throws ConnectionLost instead.
    void checkStatement(std::string_view sql);
    /// As checkStatement(), for an open() with this connection string.
    void checkOpen(std::string_view connectionString);

  private:
    struct Rule {
        bool onOpen = false;
        std::string pattern;  // upper-cased
        int first = 1;        // the matching calls first..last (1-based) fail
        int last = 0;         // 0: no end
        std::string message;
        int seen = 0;
        bool lost = false;  // the link goes, not the statement
    };
    void addRule(Rule rule);
    void check(bool onOpen, std::string_view text);

    mutable std::mutex mutex_;
    std::vector<Rule> rules_;
    int fired_ = 0;
};

/// Decorates `inner`: statements and opens that hit `rules` fail before they
/// reach it; everything else is passed on unchanged, errors included. A
/// statement on a closed connection is passed on untested, so the error
/// stays the connection's own. After a lost link every call fails with
/// ConnectionLost, as a driver's connection does.
class FaultConnection : public ConnectionDecorator {
  public:
    FaultConnection(std::unique_ptr<Connection> inner, std::shared_ptr<FaultRules> rules);

    void open(const std::string& connectionString) override;
    void execute(const std::string& sql, const std::vector<Param>& params = {}) override;
    Rows query(const std::string& sql, const std::vector<Param>& params = {}) override;

  private:
    void checkStatement(std::string_view sql);

    std::shared_ptr<FaultRules> rules_;
    bool lost_ = false;  // a lost-link rule fired here: nothing reaches the connection until open()
};

/// A factory whose connections all go through `rules`.
ConnectionFactory withFaults(ConnectionFactory inner, std::shared_ptr<FaultRules> rules);

}  // namespace norvan::db
