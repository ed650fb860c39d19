// The replaying connection the client benchmark runs on: it must give back exactly what the
// recorded run got, and refuse a run that asks for anything else, or the benchmark's figures
// would be of some other run.

#include <gtest/gtest.h>

#include <vector>

#include "Replay.h"
#include "sim/Server.h"

namespace norvan::bench {
namespace {

const char* const kConnect = "Provider=SQLOLEDB.1;Initial Catalog=Club;Data Source=sim;";

/// Two connections, as a run has (system and tenant), interleaved; a failure and a USE.
void session(const db::ConnectionFactory& connect) {
    auto a = connect();
    auto b = connect();
    a->open(kConnect);
    b->open(kConnect);
    a->execute("INSERT INTO T (id, name) VALUES (?, 'x')", {std::int64_t{2}});
    EXPECT_THROW(b->execute("INSERT INTO T (id) VALUES (1)"), db::Error);
    b->execute("USE master");
    EXPECT_EQ(b->database(), "master");
    const db::Rows rows = a->query("SELECT id, name FROM T ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.text(1, "name"), "x");
    EXPECT_FALSE(rows.value(0, "name"));
}

class Replay : public ::testing::Test {
  protected:
    void SetUp() override {
        server.runScript(
            "CREATE DATABASE Club\nGO\nUSE Club\nCREATE TABLE T (id int NOT NULL PRIMARY KEY, "
            "name varchar(10) NULL)\nINSERT INTO T (id) VALUES (1)\n");
        session(recording(server.factory(), tape));
    }
    sim::Server server;
    Tape tape;
};

TEST_F(Replay, GivesTheRecordedRowsErrorsAndDatabasesAndTellsTheObserver) {
    EXPECT_EQ(tape.statements(), 4u);
    std::vector<db::WireEvent> events;
    session(replaying(tape, [&](const db::WireEvent& e) { events.push_back(e); }));
    std::vector<bool> statementsOk;
    int connects = 0;
    for (const db::WireEvent& e : events) {
        connects += e.kind == db::WireEventKind::Connect;
        if (e.kind == db::WireEventKind::Statement) statementsOk.push_back(e.ok);
    }
    EXPECT_EQ(connects, 2);
    EXPECT_EQ(statementsOk, (std::vector<bool>{true, false, true, true}));
    // The failure comes back with the server's own record.
    auto again = replaying(tape);
    auto a = again(), b = again();
    a->open(kConnect);
    b->open(kConnect);
    a->execute("INSERT INTO T (id, name) VALUES (?, 'x')", {std::int64_t{2}});
    try {
        b->execute("INSERT INTO T (id) VALUES (1)");
        FAIL() << "no error";
    } catch (const db::Error& e) {
        ASSERT_FALSE(e.diagnostics().empty());
        EXPECT_EQ(e.diagnostics()[0].nativeError, 2627);
    }
}

TEST_F(Replay, RefusesACallTheRecordingDoesNotHoldThere) {
    struct Case {
        const char* what;
        void (*call)(db::Connection&);
    };
    const Case cases[] = {
        {"another text", [](db::Connection& c) { c.execute("INSERT INTO T (id) VALUES (3)"); }},
        {"another kind",
         [](db::Connection& c) {
             c.query("INSERT INTO T (id, name) VALUES (?, 'x')", {std::int64_t{2}});
         }},
        {"other values",
         [](db::Connection& c) { c.execute("INSERT INTO T (id, name) VALUES (?, 'x')"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = replaying(tape)();
        c->open(kConnect);
        EXPECT_THROW(k.call(*c), ReplayDiverged);
    }
    // Past the end of the recording.
    auto connect = replaying(tape);
    session(connect);
    EXPECT_THROW(connect()->open(kConnect), ReplayDiverged);
}

}  // namespace
}  // namespace norvan::bench
