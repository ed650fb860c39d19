// The values of a procedure call's parameters, read from their wire form, and how a statement's
// uses of its parameters are bound: only whole parameter names outside strings, comments and
// quoted names, each use bound to its value.

#include <gtest/gtest.h>

#include "tds/Login.h"
#include "tds/Parameters.h"
#include "tds/Tokens.h"

namespace {

using namespace norvan;
using namespace norvan::tds;

/// An RPC message calling sp_executesql with one parameter @v of wire type and value `typed`.
std::string callWith(const std::string& typed) {
    std::string m("\x04\x00\x00\x00\xff\xff\x0a\x00\x00\x00", 10);
    m += '\x02';
    m += utf16le("@v");
    m += '\x00';
    return m + typed;
}

RpcParam param(const char* name, db::Param value) {
    RpcParam p;
    p.name = name;
    p.value = std::move(value);
    return p;
}

TEST(Parameters, ValuesOfEveryWireTypeAreRead) {
    using std::string;
    struct Case {
        const char* name;
        string typed;
        db::Param expected;
    };
    const std::vector<Case> cases = {
        {"INTN 8", string("\x26\x08\x08\xff\xfe\xff\xff\xff\xff\xff\xff", 11), std::int64_t{-257}},
        {"INTN 2 negative", string("\x26\x02\x02\x00\x80", 5), std::int64_t{-32768}},
        {"INTN 1 is unsigned", string("\x26\x01\x01\xff", 4), std::int64_t{255}},
        {"INTN NULL", string("\x26\x04\x00", 3), db::Param{}},
        {"int, fixed", string("\x38\x2a\x00\x00\x00", 5), std::int64_t{42}},
        {"BITN", string("\x68\x01\x01\x01", 4), std::int64_t{1}},
        {"FLTN 8", string("\x6d\x08\x08\x9a\x99\x99\x99\x99\x99\xb9\x3f", 11), 0.1},
        {"FLTN 4", string("\x6d\x04\x04\x00\x00\xc0\x3f", 7), 1.5},
        {"DECIMALN -12.50", string("\x6a\x05\x09\x02\x05\x00\xe2\x04\x00\x00", 10),
         string("-12.50")},
        {"NUMERICN 0.05", string("\x6c\x05\x09\x02\x05\x01\x05\x00\x00\x00", 10), string("0.05")},
        {"MONEYN -1.5", string("\x6e\x08\x08\xff\xff\xff\xff\x68\xc5\xff\xff", 11),
         string("-1.5000")},
        {"DATETIMN 2024-02-29 23:59:58", string("\x6f\x08\x08\x25\xb1\x00\x00\xa8\x7f\x8b\x01", 11),
         db::Timestamp{2024, 2, 29, 23, 59, 58}},
        {"DATETIMN with milliseconds: its text",
         string("\x6f\x08\x08\x00\x00\x00\x00\x96\x00\x00\x00", 11),
         string("1900-01-01T00:00:00.500")},
        {"smalldatetime 1900-01-02 00:01", string("\x6f\x04\x04\x01\x00\x01\x00", 7),
         db::Timestamp{1900, 1, 2, 0, 1, 0}},
        {"DATEN 0001-01-01", string("\x28\x03\x00\x00\x00", 5), db::Timestamp{1, 1, 1}},
        {"DATETIME2N(3) 1970-01-01 00:00:01", string("\x2a\x03\x06\xe8\x03\x00\x3a\xf9\x0a", 9),
         db::Timestamp{1970, 1, 1, 0, 0, 1}},
        {"NVARCHAR", string("\xe7\x08\x00\x09\x04\xd0\x00\x34\x04\x00\xac\x20\x13\x20", 14),
         string("€–")},
        {"NVARCHAR NULL", string("\xe7\x08\x00\x09\x04\xd0\x00\x34\xff\xff", 10), db::Param{}},
        {"VARCHAR in code page 1252",
         string("\xa7\x08\x00\x09\x04\xd0\x00\x34\x02\x00\xe4\x80", 12), string("ä€")},
        {"NVARCHAR(max) in two chunks",
         string("\xe7\xff\xff\x09\x04\xd0\x00\x34\x04\x00\x00\x00\x00\x00\x00\x00"
                "\x02\x00\x00\x00\x41\x00\x02\x00\x00\x00\x42\x00\x00\x00\x00\x00",
                32),
         string("AB")},
        {"NVARCHAR(max) NULL",
         string("\xe7\xff\xff\x09\x04\xd0\x00\x34\xff\xff\xff\xff\xff\xff\xff\xff", 16),
         db::Param{}},
    };
    for (const auto& c : cases) {
        const auto call = parseRpc(callWith(c.typed));
        ASSERT_TRUE(call) << c.name;
        ASSERT_EQ(call->params.size(), 1u) << c.name;
        EXPECT_FALSE(call->params[0].other) << c.name;
        EXPECT_EQ(call->params[0].value, c.expected) << c.name;
        // Cut short, the value is refused rather than read past the message.
        for (std::size_t n = 1; n < c.typed.size(); ++n) {
            const auto cut = parseRpc(callWith(c.typed.substr(0, n)));
            EXPECT_TRUE(!cut || cut->params.empty()) << c.name << " cut at " << n;
        }
    }
    // A type not read here (varbinary) is marked, and what follows it is not guessed at.
    const auto binary = parseRpc(callWith(std::string("\xa5\x08\x00\x01\x00\x00", 6)));
    ASSERT_TRUE(binary);
    ASSERT_EQ(binary->params.size(), 1u);
    EXPECT_TRUE(binary->params[0].other);
}

TEST(Parameters, UsesOfTheParametersAreBoundAndNothingElse) {
    const std::vector<RpcParam> two = {param("@P1", std::string("eins")),
                                       param("@P2", std::int64_t{2})};
    struct Case {
        const char* statement;
        const char* declaration;
        std::vector<RpcParam> values;
        std::string sql;
        std::vector<db::Param> params;
    };
    const std::vector<Case> cases = {
        {"SELECT @P1, @P2, @p1",
         "@P1 nvarchar(4000),@P2 bigint",
         two,
         "SELECT ?, ?, ?",
         {std::string("eins"), std::int64_t{2}, std::string("eins")}},
        {"SELECT '@P1', N'x''@P1', [@P1], \"@P1\" -- @P1\n/* @P1 /* @P2 */ @P1 */ FROM T",
         "@P1 nvarchar(4000),@P2 bigint",
         two,
         "SELECT '@P1', N'x''@P1', [@P1], \"@P1\" -- @P1\n/* @P1 /* @P2 */ @P1 */ FROM T",
         {}},
        {"SELECT @P10, @P1, @P1x, @@ROWCOUNT",
         "@P1 nvarchar(4000), @P10 decimal(9,2)",
         {param("@P1", std::string("a")), param("@P10", std::string("1.5"))},
         "SELECT ?, ?, @P1x, @@ROWCOUNT",
         {std::string("1.5"), std::string("a")}},
        {"SELECT @P2+@P1",
         "@P1 nvarchar(10),@P2 bigint",
         {param("", std::string("pos")), param("", std::int64_t{7})},
         "SELECT ?+?",
         {std::int64_t{7}, std::string("pos")}},
        {"DECLARE @x int SET @x = @P1",
         "@P1 int",
         {param("@P1", std::int64_t{3})},
         "DECLARE @x int SET @x = ?",
         {std::int64_t{3}}},
    };
    for (const auto& c : cases) {
        const auto bound = bindParameters(c.statement, c.declaration, c.values);
        const auto* b = std::get_if<BoundStatement>(&bound);
        ASSERT_TRUE(b) << c.statement;
        EXPECT_EQ(b->sql, c.sql);
        EXPECT_EQ(b->params, c.params) << c.statement;
    }
}

TEST(Parameters, CallsThatDoNotFitTheirDeclarationFailAsTheServerFails) {
    struct Case {
        const char* statement;
        const char* declaration;
        std::vector<RpcParam> values;
        long number;
    };
    const std::vector<Case> cases = {
        {"SELECT @P1, @P2", "@P1 int,@P2 int", {param("@P1", std::int64_t{1})}, 8178},
        {"SELECT @P1", "@P1 int", {param("@P1", std::int64_t{1}), param("@P3", {})}, 8145},
        {"SELECT ? FROM T", "", {}, 102},
    };
    for (const auto& c : cases) {
        const auto bound = bindParameters(c.statement, c.declaration, c.values);
        const auto* e = std::get_if<BindError>(&bound);
        ASSERT_TRUE(e) << c.statement;
        EXPECT_EQ(e->number, c.number) << e->message;
    }
}

}  // namespace
