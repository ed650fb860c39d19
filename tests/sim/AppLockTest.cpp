// Application locks owned by sessions: sp_getapplock's return codes, SQL Server's lock
// compatibility, and the locks going with the session that holds them.

#include <gtest/gtest.h>

#include <memory>

#include "SimFixture.h"

namespace {

using namespace simtest;
using norvan::db::Connection;

class AppLock : public Sim {
  protected:
    std::unique_ptr<Connection> open(const std::string& database = "Norvan") {
        auto c = server.connect();
        c->open("Initial Catalog=" + database);
        return c;
    }
    /// The return code of `EXEC @r = <procedure> <arguments>` on `c`.
    static int call(Connection& c, const std::string& procedure, const std::string& arguments) {
        const Rows r = c.query("DECLARE @r int; EXEC @r = " + procedure + " " + arguments +
                               "; SELECT @r AS r");
        return std::stoi(r.text(0, "r"));
    }
    static int get(Connection& c, const std::string& resource,
                   const std::string& mode = "Exclusive") {
        return call(c, "sp_getapplock",
                    "@Resource = N'" + resource + "', @LockMode = '" + mode +
                        "', @LockOwner = 'Session', @LockTimeout = 0");
    }
    static int release(Connection& c, const std::string& resource) {
        return call(c, "sp_releaseapplock",
                    "@Resource = N'" + resource + "', @LockOwner = 'Session'");
    }
};

TEST_F(AppLock, ModesAreGrantedByTheServersLockCompatibility) {
    struct Case {
        const char* held;
        const char* requested;
        int code;
    };
    // Requested against held, as SQL Server's lock compatibility table has them.
    const Case cases[] = {
        {"Exclusive", "Exclusive", -1},
        {"Exclusive", "IntentShared", -1},
        {"Shared", "Shared", 0},
        {"Shared", "Update", 0},
        {"Shared", "IntentExclusive", -1},
        {"Shared", "Exclusive", -1},
        {"Update", "Shared", 0},
        {"Update", "Update", -1},
        {"IntentShared", "IntentExclusive", 0},
        {"IntentExclusive", "IntentExclusive", 0},
        {"IntentExclusive", "Shared", -1},
        {"IntentShared", "Exclusive", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " held, " + c.requested + " requested");
        auto holder = open();
        auto other = open();
        ASSERT_EQ(get(*holder, "run", c.held), 0);
        EXPECT_EQ(get(*other, "run", c.requested), c.code);
    }
}

TEST_F(AppLock, ALockIsItsDatabasesPrincipalsAndCaseSensitiveNames) {
    auto holder = open();
    ASSERT_EQ(get(*holder, "Norvan SQL Update"), 0);
    auto other = open();
    EXPECT_EQ(get(*other, "Norvan SQL Update"), -1);
    EXPECT_EQ(get(*other, "norvan sql update"), 0);  // binary compared
    EXPECT_EQ(get(*open("Norvan001"), "Norvan SQL Update"), 0);
    EXPECT_EQ(
        call(*other, "sp_getapplock", "N'Norvan SQL Update', 'Exclusive', 'Session', 0, 'dbo'"),
        0);  // positional arguments; another principal's resource
    // Names longer than 255 characters are cut to 255: they meet at their first 255.
    const std::string longName(255, 'x');
    ASSERT_EQ(get(*holder, longName + "a"), 0);
    EXPECT_EQ(get(*other, longName + "b"), -1);
}

TEST_F(AppLock, TheLockGoesWhenReleasedAsOftenAsTakenOrWithTheSession) {
    auto holder = open();
    auto other = open();
    ASSERT_EQ(get(*holder, "run"), 0);
    ASSERT_EQ(get(*holder, "run"), 0);  // the same session again: counted
    EXPECT_EQ(release(*holder, "run"), 0);
    EXPECT_EQ(get(*other, "run"), -1);
    EXPECT_EQ(release(*holder, "run"), 0);
    EXPECT_EQ(get(*other, "run"), 0);

    other->close();  // closing the connection ends its session
    EXPECT_EQ(get(*holder, "run"), 0);
    holder->open("Initial Catalog=Norvan");  // opening again is a new session
    EXPECT_EQ(get(*open(), "run"), 0);
    {
        auto session = server.openClientSession("Norvan");
        const auto out = session->run(
            "EXEC sp_getapplock @Resource = N'held', @LockMode = 'Exclusive', @LockOwner = "
            "'Session', @LockTimeout = 0");
        ASSERT_TRUE(out.errors.empty());
        EXPECT_EQ(get(*holder, "held"), -1);
    }
    EXPECT_EQ(get(*holder, "held"), 0);
}

TEST_F(AppLock, ParameterErrorsAndReleasesOfLocksNotHeldReturnMinus999) {
    auto c = open();
    const char* const refused[] = {
        "@Resource = N'run', @LockMode = 'Exclusiv', @LockOwner = 'Session'",
        "@LockMode = 'Exclusive', @LockOwner = 'Session'",
        "@Resource = NULL, @LockMode = 'Exclusive', @LockOwner = 'Session'",
        "@Resource = N'run', @LockMode = 'Exclusive', @LockOwner = 'Sessions'",
        "@Resource = N'run', @LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 'x'",
    };
    for (const char* arguments : refused) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(call(*c, "sp_getapplock", arguments), -999);
    }
    EXPECT_EQ(get(*c, "run"), 0);  // none of them took it

    // Releasing what the session does not hold: -999 with the server's error 1223.
    const auto out = server.openClientSession("Norvan")->run(
        "DECLARE @r int; EXEC @r = sp_releaseapplock @Resource = N'run', @LockOwner = 'Session'; "
        "SELECT @r AS r");
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0].nativeError, 1223);
    EXPECT_EQ(out.errors[0].message,
              "Cannot release the application lock (Database Principal: 'public', Resource: "
              "'run') because it is not currently held.");
    ASSERT_EQ(out.results.size(), 1u);
    EXPECT_EQ(out.results[0].rows[0][0].i, -999);
}

TEST_F(AppLock, WhatIsNotModelledFailsLoudly) {
    auto holder = open();
    ASSERT_EQ(get(*holder, "run"), 0);
    auto other = open();
    const char* const refused[] = {
        // Owned by the transaction (the default owner).
        "EXEC sp_getapplock @Resource = N'x', @LockMode = 'Exclusive'",
        // Waiting for another session's lock.
        "EXEC sp_getapplock @Resource = N'run', @LockMode = 'Exclusive', @LockOwner = 'Session'",
        "EXEC sp_getapplock N'run', 'Shared', 'Session', 5000",
        // A return code of another procedure, an argument in a variable.
        "DECLARE @r int; EXEC @r = sp_addrolemember 'a', 'b'",
        "DECLARE @n nvarchar(9) = N'run'; EXEC sp_getapplock @Resource = @n, @LockMode = "
        "'Exclusive', @LockOwner = 'Session'",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        try {
            other->execute(sql);
            ADD_FAILURE() << "taken";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("Simulated server: unsupported"),
                      std::string::npos)
                << e.what();
        }
    }
    // A mode other than the one held, by the session holding it.
    EXPECT_THROW(get(*holder, "run", "Shared"), Error);
    // The return code needs its variable declared; the lock is not taken without it.
    EXPECT_THROW(other->execute("EXEC @r = sp_getapplock N'free', 'Exclusive', 'Session', 0"),
                 Error);
    EXPECT_EQ(get(*holder, "free"), 0);
}

}  // namespace
