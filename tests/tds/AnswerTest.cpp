// How a batch's statements become tokens: DONE only where SQL Server sends one, counts where
// the statement has them, and a last DONE that does not say "more"; the login's own parsing.

#include <gtest/gtest.h>

#include "tds/Endpoint.h"
#include "tds/Login.h"
#include "tds/Tokens.h"

namespace {

using namespace norvan;
using namespace norvan::tds;

std::string done(std::uint16_t status, std::uint16_t command = 0, std::uint64_t rows = 0) {
    std::string out;
    appendDone(out, status, command, rows);
    return out;
}

sim::StatementOutcome statement(long long rowCount, std::vector<db::Diagnostic> errors = {}) {
    sim::StatementOutcome s;
    s.rowCount = rowCount;
    s.errors = std::move(errors);
    s.database = "Club";
    return s;
}

TEST(Answer, DoneTokensFollowSqlServersRules) {
    const db::Diagnostic dup{"23000", 2627, "Violation of PRIMARY KEY constraint 'PK'."};
    std::string error;
    appendMessage(error, 2627, 1, 14, dup.message);
    sim::StatementOutcome printed = statement(-1);
    printed.messages = {"weiter"};
    std::string info;
    appendMessage(info, 0, 1, 0, "weiter");
    struct Case {
        const char* name;
        std::vector<sim::StatementOutcome> statements;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"DDL and SET alone: only the batch's final DONE",
         {statement(-1), statement(-1)},
         done(kDoneFinal)},
        {"a count last: its DONE is the final one",
         {statement(-1), statement(2)},
         done(kDoneCount, kCommandChange, 2)},
        {"counts in order, DDL between them silent",
         {statement(1), statement(-1), statement(0)},
         done(kDoneMore | kDoneCount, kCommandChange, 1) + done(kDoneCount, kCommandChange, 0)},
        {"a failing statement: its error and DONE(ERROR), the batch goes on",
         {statement(-1, {dup}), statement(3)},
         error + done(kDoneMore | kDoneError) + done(kDoneCount, kCommandChange, 3)},
        {"a failure after the last count: its DONE ends the batch",
         {statement(3), statement(-1, {dup}), statement(-1)},
         done(kDoneMore | kDoneCount, kCommandChange, 3) + error + done(kDoneError)},
        {"a PRINT after the last DONE: a final DONE of the batch's own",
         {statement(3), printed},
         done(kDoneMore | kDoneCount, kCommandChange, 3) + info + done(kDoneFinal)},
    };
    for (const auto& c : cases) {
        sim::BatchOutcome outcome;
        outcome.statements = c.statements;
        EXPECT_EQ(answerBatch(outcome, "Club"), c.expected) << c.name;
    }
}

TEST(Answer, ABatchThatDoesNotCompileAnswersItsErrorsAndAFailedDone) {
    sim::BatchOutcome outcome;
    outcome.errors = {{"42000", 102, "Incorrect syntax near 'SELEC'."}};
    std::string expected;
    appendMessage(expected, 102, 1, 15, "Incorrect syntax near 'SELEC'.");
    EXPECT_EQ(answerBatch(outcome, "Club"), expected + done(kDoneError));
}

TEST(Answer, AUseAnswersWithTheDatabaseChange) {
    sim::BatchOutcome outcome;
    outcome.statements = {statement(-1)};
    outcome.statements[0].database = "master";
    const std::string out = answerBatch(outcome, "Club");
    EXPECT_EQ(out[0], '\xE3');
    EXPECT_NE(out.find(utf16le("Changed database context to 'master'.")), std::string::npos);
}

TEST(Answer, TransactionsBegunAndEndedAreAnnouncedWithTheirDescriptors) {
    sim::BatchOutcome outcome;
    const auto at = [](int count, bool rolledBack = false) {
        sim::StatementOutcome s = statement(-1);
        s.tranCount = count;
        s.rolledBack = rolledBack;
        return s;
    };
    // BEGIN, a nested BEGIN, COMMIT, COMMIT, BEGIN, ROLLBACK, BEGIN, an error that dooms it.
    outcome.statements = {at(1), at(2), at(1), at(0), at(1), at(0, true), at(1)};
    outcome.tranCount = 0;
    outcome.rolledBack = true;
    TransactionState t;
    std::string expected;
    appendTransactionChange(expected, 8, 1, 0);
    appendTransactionChange(expected, 9, 0, 1);
    appendTransactionChange(expected, 8, 2, 0);
    appendTransactionChange(expected, 10, 0, 2);
    appendTransactionChange(expected, 8, 3, 0);
    appendTransactionChange(expected, 10, 0, 3);
    EXPECT_EQ(answerBatch(outcome, "Club", false, &t), expected + done(kDoneFinal));
    EXPECT_EQ(t.descriptor, 0u);
    // Bytes as a client reads them: type, then new and old value, each a length and 8 bytes.
    EXPECT_EQ(expected.substr(0, 14),
              std::string("\xE3\x0B\x00\x08\x08\x01\0\0\0\0\0\0\0\x00", 14));
}

TEST(Login, MalformedMessagesAreRefusedNotRead) {
    EXPECT_FALSE(parseLogin(""));
    std::string m(94, '\0');
    m[0] = 94;
    m[40] = 90, m[42] = 10;  // the user name: ten characters from offset 90, past the end
    EXPECT_FALSE(parseLogin(m));
    m[42] = 2;  // two characters, exactly up to the end
    EXPECT_TRUE(parseLogin(m));
    EXPECT_FALSE(batchText(std::string("\xFF\x00\x00\x00", 4)));  // headers longer than the batch
}

TEST(Login, ACallOfSpPrepexecAsFreeTdsSendsIt) {
    // What FreeTDS 1.3 sent for isql's "SELECT id FROM Person", after the packet header.
    std::string m(
        "\x16\x00\x00\x00\x12\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x01\x00\x00\x00"  // ALL_HEADERS: the transaction descriptor
        "\xff\xff\x0d\x00\x00\x00"  // procedure 13, no options
        "\x00\x01\x26\x04\x00"      // @handle int OUTPUT, NULL
        "\x00\x00\x63\x00\x00\x00\x00\x09\x04\xd0\x00\x34\xff\xff\xff\xff"
        "\x00\x00\x63\x2a\x00\x00\x00\x09\x04\xd0\x00\x34\x2a\x00\x00\x00",
        65);
    m += utf16le("SELECT id FROM Person");
    const auto call = parseRpc(m);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->procId, 13);
    ASSERT_EQ(call->params.size(), 3u);
    EXPECT_TRUE(call->params[0].output);
    EXPECT_TRUE(call->params[0].isNull);
    EXPECT_TRUE(call->params[1].isNull);
    EXPECT_EQ(call->params[2].text, "SELECT id FROM Person");
    // Cut anywhere inside, it is refused rather than read past its end.
    for (std::size_t n = 22; n < m.size(); n += 7) {
        const auto cut = parseRpc(m.substr(0, n));
        EXPECT_TRUE(!cut || cut->params.size() < 3 || !cut->params[2].text) << n;
    }
}

}  // namespace
