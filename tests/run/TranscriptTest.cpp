#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "../schema/Fakes.h"
#include "run/Transcript.h"

namespace norvan::run {
namespace {

TEST(TranscriptTest, OneJsonLinePerStatementWithItsOutcome) {
    auto out = std::make_shared<std::ostringstream>();
    auto inner = std::make_unique<testing::FakeConnection>("Norvan001");
    auto* fake = inner.get();
    auto faults = std::make_shared<db::FaultRules>();
    faults->add("Bogus", 0, "Invalid object name 'Bogus'.");
    TranscriptConnection c(std::make_unique<db::FaultConnection>(std::move(inner), faults), out);

    c.open(
        "Provider=SQLOLEDB.1;Password=geheim;User ID=sa;Initial Catalog=Norvan001;Data "
        "Source=sim;");
    c.execute("UPDATE \"A\"\r\nSET b=1",
              {std::int64_t{7}, 2.5, std::string("O'Hara \"x\""), std::monostate{}});
    EXPECT_THROW(c.query("SELECT * FROM Bogus"), db::Error);
    EXPECT_EQ(fake->sent.size(), 1u) << "the failing query stops at the fault";

    std::istringstream lines(out->str());
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    EXPECT_FALSE(std::getline(lines, extra)) << "opening writes nothing";
    EXPECT_TRUE(std::regex_match(
        first,
        std::regex(
            R"(\{"db":"Norvan001","kind":"execute","sql":"UPDATE \\"A\\"\\r\\nSET b=1",)"
            R"("params":\[7,2.5,"O'Hara \\"x\\"",null\],"ok":true,"error":null,"ms":[0-9.]+\})")))
        << first;
    EXPECT_TRUE(std::regex_match(
        second,
        std::regex(
            R"(\{"db":"Norvan001","kind":"query","sql":"SELECT \* FROM Bogus","params":\[\],)"
            R"("ok":false,"error":"Invalid object name 'Bogus'.","ms":[0-9.]+\})")))
        << second;
    EXPECT_EQ(out->str().find("geheim"), std::string::npos);
}

TEST(TranscriptTest, FactoryConnectionsShareOneTranscript) {
    auto out = std::make_shared<std::ostringstream>();
    db::ConnectionFactory factory =
        transcribed([] { return std::make_unique<testing::FakeConnection>("Norvan"); }, out);
    auto a = factory();
    auto b = factory();
    a->execute("A");
    b->query("B");
    EXPECT_NE(out->str().find("\"sql\":\"A\""), std::string::npos);
    EXPECT_NE(out->str().find("\"sql\":\"B\""), std::string::npos);
}

TEST(TranscriptTest, AWriteFailureEndsTheWorkAfterTheStatementWithItsOwnError) {
    // /dev/full takes the open and refuses every write, as a full disk does.
    auto out = std::make_shared<std::ofstream>("/dev/full");
    ASSERT_TRUE(*out);
    auto inner = std::make_unique<testing::FakeConnection>("Norvan001");
    auto* fake = inner.get();
    auto faults = std::make_shared<db::FaultRules>();
    faults->add("Bogus", 0, "Invalid object name 'Bogus'.");
    TranscriptConnection c(std::make_unique<db::FaultConnection>(std::move(inner), faults), out);
    // Not a db::Error, so that no failure policy of a step takes it for the statement's.
    try {
        c.execute("UPDATE A SET b=1");
        FAIL() << "the lost transcript line went unnoticed";
    } catch (const db::Error&) {
        FAIL() << "taken for a statement's failure";
    } catch (const TranscriptWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("Writing the transcript failed"), std::string::npos);
    }
    EXPECT_EQ(fake->sent.size(), 1u);
    // A failing statement too: the write failure wins over the statement's own.
    EXPECT_THROW(c.query("SELECT * FROM Bogus"), TranscriptWriteError);
}

}  // namespace
}  // namespace norvan::run
