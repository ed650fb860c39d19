// The fault and latency decorators over a connection that records what reaches it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/FaultConnection.h"
#include "db/LatencyConnection.h"

namespace norvan::db {
namespace {

/// Opens anything; records every call that reaches it as "open <string>",
/// "execute <sql>" or "query <sql>"; a query answers one row, n = 1.
class Recorder : public Connection {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}

    void open(const std::string& connectionString) override {
        log_.push_back("open " + connectionString);
        open_ = true;
    }
    void close() noexcept override { open_ = false; }
    bool isOpen() const noexcept override { return open_; }
    std::string database() const override { return open_ ? "Norvan001" : ""; }
    void execute(const std::string& sql, const std::vector<Param>& params) override {
        requireOpen();
        log_.push_back("execute " + sql + (params.empty() ? "" : " +params"));
    }
    Rows query(const std::string& sql, const std::vector<Param>&) override {
        requireOpen();
        log_.push_back("query " + sql);
        return Rows{{{"n", ColumnType::Integer}}, {{Value{"1"}}}};
    }

  private:
    void requireOpen() const {
        if (!open_) throw Error("Operation is not allowed when the object is closed.");
    }
    std::vector<std::string>& log_;
    bool open_ = false;
};

struct Faulty {
    std::vector<std::string> log;
    std::shared_ptr<FaultRules> rules = std::make_shared<FaultRules>();
    ConnectionFactory factory =
        withFaults([this] { return std::make_unique<Recorder>(log); }, rules);

    /// Runs "execute <sql>" or "query <sql>" on `c`: "ok", or the error's text.
    static std::string call(Connection& c, const std::string& line) {
        const auto blank = line.find(' ');
        const std::string kind = line.substr(0, blank), sql = line.substr(blank + 1);
        try {
            if (kind == "query")
                c.query(sql);
            else
                c.execute(sql);
            return "ok";
        } catch (const Error& e) {
            return e.what();
        }
    }
};

TEST(FaultConnection, RulesChooseTheFailingStatements) {
    struct Case {
        const char* name;
        std::function<void(FaultRules&)> rules;
        std::vector<std::string> calls;     // "execute <sql>" or "query <sql>"
        std::vector<std::string> outcomes;  // "ok" or the error's text, per call
    };
    const Case cases[] = {
        {"pattern without regard to case",
         [](FaultRules& r) { r.add("update adresse", 0, "m"); },
         {"execute UPDATE Adresse SET Ort='a'", "execute UPDATE Mandstam SET x=1"},
         {"m", "ok"}},
        {"the n-th matching statement only",
         [](FaultRules& r) { r.add("UPDATE", 2, "m"); },
         {"execute UPDATE a", "execute DELETE b", "execute UPDATE c", "execute UPDATE d"},
         {"ok", "ok", "m", "ok"}},
        {"every matching statement",
         [](FaultRules& r) { r.add("DELETE", 0, "m"); },
         {"execute DELETE FROM a", "execute delete b", "execute INSERT c", "execute DELETE d"},
         {"m", "m", "ok", "m"}},
        {"the first n, then they run",
         [](FaultRules& r) { r.addFirst("INSERT", 2, "m"); },
         {"execute INSERT a", "execute INSERT b", "execute INSERT c"},
         {"m", "m", "ok"}},
        {"a count of 0 fails nothing",
         [](FaultRules& r) { r.addFirst("INSERT", 0, "m"); },
         {"execute INSERT a"},
         {"ok"}},
        {"queries and statements count alike",
         [](FaultRules& r) { r.add("Adresse", 2, "m"); },
         {"query SELECT * FROM Adresse", "execute UPDATE Adresse", "query SELECT 1 FROM Adresse"},
         {"ok", "m", "ok"}},
        {"a query fails too",
         [](FaultRules& r) { r.add("sysobjects", 0, "m"); },
         {"query SELECT * FROM sysobjects"},
         {"m"}},
        {"an empty pattern matches everything",
         [](FaultRules& r) { r.add("", 0, "m"); },
         {"query SELECT 1", "execute UPDATE a"},
         {"m", "m"}},
        {"every matching rule counts, the first that hits fails",
         [](FaultRules& r) {
             r.add("Adresse", 1, "b");
             r.add("UPDATE", 2, "a");
         },
         {"execute UPDATE Adresse", "execute UPDATE Ort"},
         {"b", "a"}},
        {"cleared rules and counts",
         [](FaultRules& r) {
             r.add("UPDATE", 1, "m");
             r.clear();
             r.add("DELETE", 1, "n");
         },
         {"execute UPDATE a", "execute DELETE b"},
         {"ok", "n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Faulty f;
        c.rules(*f.rules);
        auto connection = f.factory();
        connection->open("Initial Catalog=Norvan001;");
        std::vector<std::string> outcomes, reached;
        for (const std::string& call : c.calls) {
            outcomes.push_back(Faulty::call(*connection, call));
            if (outcomes.back() == "ok") reached.push_back(call);
        }
        EXPECT_EQ(outcomes, c.outcomes);
        // Only what passed reached the connection underneath.
        f.log.erase(f.log.begin());  // the open
        EXPECT_EQ(f.log, reached);
        EXPECT_EQ(f.rules->fired(), static_cast<int>(c.outcomes.size() - reached.size()));
    }
}

TEST(FaultConnection, FailsAsARaiserrorFromTheServer) {
    Faulty f;
    f.rules->add("UPDATE", 0, "Lock request time out period exceeded.");
    auto c = f.factory();
    c->open("Initial Catalog=Norvan001;");
    try {
        c->execute("UPDATE Adresse SET Ort='a'");
        FAIL() << "the fault did not fire";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Lock request time out period exceeded.");
        ASSERT_EQ(e.diagnostics().size(), 1u);
        EXPECT_EQ(e.diagnostics()[0].sqlState, "42000");
        EXPECT_EQ(e.diagnostics()[0].nativeError, 50000);
        EXPECT_EQ(e.diagnostics()[0].message, "Lock request time out period exceeded.");
    }
    EXPECT_TRUE(c->isOpen()) << "a failed statement leaves the connection open";
    EXPECT_EQ(c->database(), "Norvan001");
}

TEST(FaultConnection, OccurrencesCountAcrossTheConnectionsOfAFactory) {
    Faulty f;
    f.rules->add("UPDATE Mandstam", 2, "m");
    auto system = f.factory(), tenant = f.factory();
    system->open("Initial Catalog=Norvan;");
    tenant->open("Initial Catalog=Norvan001;");
    EXPECT_EQ(Faulty::call(*system, "execute UPDATE Mandstam SET a=1"), "ok");
    EXPECT_EQ(Faulty::call(*tenant, "execute UPDATE Mandstam SET a=1"), "m");
    EXPECT_EQ(Faulty::call(*system, "execute UPDATE Mandstam SET a=1"), "ok");
}

// A lost link fails its connection for good, until it is opened again; the other
// connections of the factory go on.
TEST(FaultConnection, ALostLinkFailsEveryLaterCallOfItsConnectionOnly) {
    Faulty f;
    f.rules->addLost("UPDATE", 1);
    auto lost = f.factory(), other = f.factory();
    lost->open("Initial Catalog=Norvan001;");
    other->open("Initial Catalog=Norvan;");
    EXPECT_THROW(lost->execute("UPDATE a"), ConnectionLost);
    EXPECT_THROW(lost->query("SELECT 1"), ConnectionLost);
    EXPECT_THROW(lost->execute("DELETE b"), ConnectionLost);
    EXPECT_EQ(Faulty::call(*other, "execute UPDATE c"), "ok");
    lost->open("Initial Catalog=Norvan001;");
    EXPECT_EQ(Faulty::call(*lost, "execute DELETE d"), "ok");
    // Nothing of the lost connection's calls reached it.
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"open Initial Catalog=Norvan001;",
                                        "open Initial Catalog=Norvan;", "execute UPDATE c",
                                        "open Initial Catalog=Norvan001;", "execute DELETE d"}));
    try {
        f.rules->clear();
        f.rules->addLost("", 1);
        lost->execute("x");
        ADD_FAILURE() << "the link was not lost";
    } catch (const ConnectionLost& e) {
        ASSERT_EQ(e.diagnostics().size(), 1u);
        EXPECT_EQ(e.diagnostics()[0].sqlState, "08S01");
    }
}

TEST(FaultConnection, AClosedConnectionGivesItsOwnErrorAndCountsNothing) {
    Faulty f;
    f.rules->add("UPDATE", 1, "m");
    auto c = f.factory();
    EXPECT_EQ(Faulty::call(*c, "execute UPDATE a"),
              "Operation is not allowed when the object is closed.");
    c->open("Initial Catalog=Norvan001;");
    EXPECT_EQ(Faulty::call(*c, "execute UPDATE a"), "m");
}

TEST(FaultConnection, OpenFaultsMatchTheDatabaseAndLeaveTheConnectionClosed) {
    Faulty f;
    f.rules->addOpen("norvan002", "Cannot open database \"Norvan002\" requested by the login.");
    f.rules->add("Norvan002", 0, "statements are another matter");
    auto c = f.factory();
    c->open("Provider=SQLOLEDB.1;Password=Norvan002;Initial Catalog=Norvan001;Data Source=x;");
    EXPECT_TRUE(c->isOpen()) << "the password is not the database";
    for (const char* refused : {"Provider=SQLOLEDB.1;Initial Catalog=Norvan002;Data Source=x;",
                                "Driver=SQLite3;Database=/tmp/Norvan002.db;"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(c->open(refused), Error);
        EXPECT_FALSE(c->isOpen()) << "closed, as after any failed open";
    }
    EXPECT_EQ(f.log.size(), 1u) << "the refused opens never reached the connection";
    EXPECT_EQ(f.rules->fired(), 2);
}

TEST(LatencyConnection, PassesEverythingOnUnchanged) {
    std::vector<std::string> log;
    // A fault underneath stands for any error the connection raises.
    auto rules = std::make_shared<FaultRules>();
    rules->add("Fehlt", 0, "Invalid object name 'Fehlt'.");
    ConnectionFactory factory =
        withLatency(withFaults([&log] { return std::make_unique<Recorder>(log); }, rules),
                    std::chrono::microseconds(100));
    auto c = factory();
    EXPECT_FALSE(c->isOpen());
    c->open("Initial Catalog=Norvan001;");
    EXPECT_TRUE(c->isOpen());
    EXPECT_EQ(c->database(), "Norvan001");
    EXPECT_EQ(c->query("SELECT 1 AS n").text(0, "n"), "1");
    c->execute("UPDATE a SET b=?", {std::int64_t{1}});
    EXPECT_EQ(Faulty::call(*c, "query SELECT * FROM Fehlt"), "Invalid object name 'Fehlt'.");
    c->close();
    EXPECT_FALSE(c->isOpen());
    EXPECT_EQ(log,
              (std::vector<std::string>{"open Initial Catalog=Norvan001;", "query SELECT 1 AS n",
                                        "execute UPDATE a SET b=? +params"}));
}

}  // namespace
}  // namespace norvan::db
