/*
 * Tests for Transcript, which writes one JSON line per record to a stream. Wire events, run start
 * and summary, notes, dialogs and gate reports each become a record. The tests check the members
 * and their order, masking of Sensitive values wherever their text reappears, escaping that
 * matches nlohmann's own, the TranscribedUi decorator, and failOnWriteError. The helpers records
 * and statement are shared by the tests, and Observed reports each statement to a transcript's
 * observer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../schema/Fakes.h"
#include "db/ConnectionDecorator.h"
#include "db/FaultConnection.h"
#include "run/Transcript.h"

namespace norvan::run {
namespace {

using nlohmann::json;

// Splits the captured output at newlines and parses each line on its own, so a test sees the
// records in the order they were written; a line that is not valid JSON makes json::parse throw
// and fails the test.
std::vector<json> records(const std::string& text) {
    std::vector<json> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out.push_back(json::parse(line));
    return out;
}

// Builds an execute event on Norvan001 whose ms of 1.23456 the first test expects back as 1.235,
// so every event made here carries a timing to check.
db::WireEvent statement(std::string sql, std::vector<db::Param> params = {}) {
    db::WireEvent e;
    e.database = "Norvan001";
    e.sql = std::move(sql);
    e.params = std::move(params);
    e.ms = 1.23456;
    return e;
}

TEST(Transcript, EachEventBecomesOneRecordOfItsKind) {
    db::WireEvent sent =
        statement("UPDATE \"A\"\r\nSET b=?", {std::int64_t{7}, 2.5, std::string("O'Hara"),
                                              std::monostate{}, db::Timestamp{2026, 12, 4}});
    // Setting wire apart from sql makes both members appear; the failed event below leaves wire
    // unset, and its expected record has no "wire" member.
    sent.wire = "SELECT 1;" + sent.sql;
    db::WireEvent failed = statement("SELECT * FROM Bogus");
    failed.query = true;
    failed.ok = false;
    failed.error = "Invalid object name 'Bogus'.";
    db::WireEvent session = statement("SET DATEFORMAT dmy;");
    session.kind = db::WireEventKind::Session;
    session.wire = "SELECT 1;SET DATEFORMAT dmy;";
    db::WireEvent login;
    login.kind = db::WireEventKind::Connect;
    login.database = "Norvan";
    login.driver = "FreeTDS";
    login.ms = 1.23456;
    db::WireEvent message;
    message.kind = db::WireEventKind::Message;
    message.database = "Norvan";
    message.message = {"01000", 5701, "Changed database context to 'Norvan'."};
    db::WireEvent disconnect;
    disconnect.kind = db::WireEventKind::Disconnect;
    disconnect.database = "Norvan";

    struct Case {
        db::WireEvent event;
        json expected;  // every field but "ms"
    };
    // Message and Disconnect records carry neither ok, error nor ms, and the Timestamp parameter
    // is expected as ISO text at midnight.
    const std::vector<Case> cases = {
        {sent,
         {{"record", "statement"},
          {"db", "Norvan001"},
          {"kind", "execute"},
          {"sql", "UPDATE \"A\"\r\nSET b=?"},
          {"wire", "SELECT 1;UPDATE \"A\"\r\nSET b=?"},
          {"params", {7, 2.5, "O'Hara", nullptr, "2026-12-04T00:00:00"}},
          {"ok", true},
          {"error", nullptr}}},
        {failed,
         {{"record", "statement"},
          {"db", "Norvan001"},
          {"kind", "query"},
          {"sql", "SELECT * FROM Bogus"},
          {"params", json::array()},
          {"ok", false},
          {"error", "Invalid object name 'Bogus'."}}},
        {session,
         {{"record", "session"},
          {"db", "Norvan001"},
          {"sql", "SET DATEFORMAT dmy;"},
          {"wire", "SELECT 1;SET DATEFORMAT dmy;"},
          {"ok", true},
          {"error", nullptr}}},
        {login,
         {{"record", "connect"},
          {"db", "Norvan"},
          {"driver", "FreeTDS"},
          {"ok", true},
          {"error", nullptr}}},
        {message,
         {{"record", "message"},
          {"db", "Norvan"},
          {"state", "01000"},
          {"native", 5701},
          {"text", "Changed database context to 'Norvan'."}}},
        {disconnect, {{"record", "disconnect"}, {"db", "Norvan"}}},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        Transcript transcript(out);
        transcript.observer()(c.event);
        const std::string line = out.str();
        // The first newline must be the last character, so the record is a single line even though
        // the SQL holds a raw \r\n, which must therefore be escaped.
        ASSERT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
        json record = json::parse(line);
        // Only the kinds with a timing are checked for ms: 1.23456 rounded to three decimals of a
        // millisecond gives 1.235, hence the microsecond.
        if (c.event.kind != db::WireEventKind::Message &&
            c.event.kind != db::WireEventKind::Disconnect) {
            EXPECT_DOUBLE_EQ(record["ms"].get<double>(), 1.235) << "to the microsecond";
            record.erase("ms");
        }
        EXPECT_EQ(record, c.expected) << line;
        // rfind from position 0 checks only the prefix, so "record" must be written before every
        // other member.
        EXPECT_EQ(line.rfind("{\"record\":", 0), 0u) << "the kind of record comes first: " << line;
    }
}

// Both Sensitive parameters become kMask while the plain 3 stays. The same raw values are then
// expected masked in the error text, in a later message event, in a dialog retelling the error,
// and in a second error that quotes only part of the IBAN.
TEST(Transcript, SensitiveValuesAreMaskedInParametersAndWhereverTheFailureIsRetold) {
    std::ostringstream out;
    Transcript transcript(out);
    const std::string iban = "DE02120300000000202051";
    db::WireEvent e =
        statement("UPDATE Mandstam SET IBAN=?, Inhaber=? WHERE Nr=?",
                  {db::Sensitive{iban}, db::Sensitive{"Jürgen Müller"}, std::int64_t{3}});
    e.ok = false;
    e.error =
        "Conversion failed when converting the varchar value '" + iban + "' to data type int.";
    transcript.wire(e);
    db::WireEvent message;
    message.kind = db::WireEventKind::Message;
    message.message = {"01000", 0, "Inhaber Jürgen Müller"};
    transcript.wire(message);
    // The dialog repeats the unmasked error text; r[2] is expected to equal the already masked
    // error of r[0].
    transcript.dialog(ui::DialogKind::Error, e.error);
    // Only the first twelve characters of the IBAN appear here, and the expectation is that this
    // fragment is masked too.
    e.error =
        "String or binary data would be truncated in table 'Norvan001.dbo.Mandstam', column "
        "'IBAN'. Truncated value: 'DE0212030000'.";
    transcript.wire(e);

    const std::vector<json> r = records(out.str());
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0]["params"], json({kMask, kMask, 3}));
    EXPECT_EQ(r[0]["error"],
              "Conversion failed when converting the varchar value '***' to data type int.");
    EXPECT_EQ(r[1]["text"], "Inhaber ***");
    EXPECT_EQ(r[2]["text"], r[0]["error"]);
    EXPECT_EQ(r[3]["error"],
              "String or binary data would be truncated in table 'Norvan001.dbo.Mandstam', "
              "column 'IBAN'. Truncated value: '***'.");
    // Searching the raw output, not single members, catches a leak in any record or member the
    // assertions above do not name.
    EXPECT_EQ(out.str().find("DE0212"), std::string::npos);
    EXPECT_EQ(out.str().find("Müller"), std::string::npos);
}

// Events from connections 2 and 3 are interleaved: each record carries its connection's number,
// and connection 2's secret stays masked after connection 3 has run a statement.
TEST(Transcript, ConnectionsAtWorkTogetherAreToldApartAndKeepTheirMasks) {
    std::ostringstream out;
    Transcript transcript(out);
    const std::string iban = "DE02120300000000202051";
    db::WireEvent failed =
        statement("UPDATE Mandstam SET IBAN=? WHERE Nr=1", {db::Sensitive{iban}});
    failed.connection = 2;
    failed.ok = false;
    failed.error = "Truncated value: '" + iban + "'.";
    db::WireEvent other = statement("SELECT 1");
    other.connection = 3;
    db::WireEvent message;
    message.kind = db::WireEventKind::Message;
    message.connection = 2;
    message.message = {"01000", 0, "IBAN " + iban};
    db::WireEvent login;
    login.kind = db::WireEventKind::Connect;
    login.connection = 3;
    login.database = "Norvan002";

    transcript.wire(failed);
    transcript.wire(other);  // another connection's statement does not end the first's mask
    transcript.wire(message);
    transcript.dialog(ui::DialogKind::Error, failed.error);
    transcript.wire(login);

    const std::string log = out.str();
    // A twelve-character prefix is the same length as the truncated value in the previous test, so
    // no partial copy of the IBAN may appear anywhere.
    EXPECT_EQ(log.find(iban.substr(0, 12)), std::string::npos) << log;
    const std::vector<json> r = records(log);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0]["conn"], 2);
    EXPECT_EQ(r[1]["conn"], 3);
    EXPECT_EQ(r[2]["text"], "IBAN ***");
    EXPECT_EQ(r[3]["text"], "Truncated value: '***'.");
    EXPECT_EQ(r[4]["conn"], 3);
    // size - 2 skips the final newline, so rfind finds the end of the second-to-last line and +1
    // is where the last line starts; the connect record must be last and written as record, db,
    // conn.
    EXPECT_EQ(log.find("{\"record\":\"connect\",\"db\":\"Norvan002\",\"conn\":3,"),
              log.rfind('\n', log.size() - 2) + 1)
        << "the connection's number follows the database: " << log;
}

TEST(Transcript, TheRunOpensTheLogAndItsSummaryClosesIt) {
    std::ostringstream out;
    Transcript transcript(out);
    // With the simulated and integrated flags false, the record reports mode "real", login "sql"
    // and the given user.
    transcript.start({"20.1.0", false, "srv\\SQLEXPRESS", "FreeTDS", false, "sa"});
    transcript.databases({"Norvan", "Norvan001"});
    transcript.note("Referenzdaten ausgelassen");
    // The caller's own "record" member is replaced by "summary", and a null json yields a summary
    // with nothing else.
    transcript.finish({{"exit", 4}, {"record", "not this"}});
    transcript.finish(json());

    const std::vector<json> r = records(out.str());
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0]["record"], "run");
    EXPECT_EQ(r[0]["version"], "20.1.0");
    EXPECT_EQ(r[0]["mode"], "real");
    EXPECT_EQ(r[0]["server"], "srv\\SQLEXPRESS");
    EXPECT_EQ(r[0]["driver"], "FreeTDS");
    EXPECT_EQ(r[0]["login"], "sql");
    EXPECT_EQ(r[0]["user"], "sa");
    // Only the length of the start time is checked, 20 characters, since its value depends on the
    // clock.
    EXPECT_EQ(r[0]["started"].get<std::string>().size(), 20u) << r[0]["started"];
    EXPECT_EQ(r[1], json({{"record", "databases"}, {"names", {"Norvan", "Norvan001"}}}));
    EXPECT_EQ(r[2], json({{"record", "note"}, {"text", "Referenzdaten ausgelassen"}}));
    EXPECT_EQ(r[3], json({{"record", "summary"}, {"exit", 4}}));
    EXPECT_EQ(r[4], json({{"record", "summary"}}));

    std::ostringstream integrated;
    // With both flags true, mode is "simulated", login is "integrated", the user is dropped as
    // null, and the empty driver is written as null.
    Transcript(integrated).start({"20.1.0", true, "(simulated)", "", true, "ignored"});
    const json run = json::parse(integrated.str());
    EXPECT_EQ(run["mode"], "simulated");
    EXPECT_EQ(run["login"], "integrated");
    EXPECT_EQ(run["user"], nullptr);
    EXPECT_EQ(run["driver"], nullptr);
}

TEST(Transcript, TextsThatAreNotUtf8AreReplacedInsteadOfEndingTheRun) {
    std::ostringstream out;
    Transcript transcript(out);
    // 0xFC alone is not valid UTF-8; instead of throwing, the note is written with U+FFFD, the
    // bytes EF BF BD, in its place.
    EXPECT_NO_THROW(transcript.note("M\xFCller"));
    EXPECT_EQ(json::parse(out.str())["text"], "M\xEF\xBF\xBDller");
}

// Keeps every text it is shown, in order, so the decorator test can check what was forwarded;
// stopRequested answers true so forwarding of the answer is visible.
struct RecordingUi : ui::Ui {
    std::vector<std::string> shown;
    void showDialog(ui::DialogKind, const std::string& message) override {
        shown.push_back(message);
    }
    void setCaption(const std::string& caption) override { shown.push_back(caption); }
    void setGauge(int) override {}
    void setBusy(bool) override {}
    void processEvents() override {}
    bool stopRequested() const override { return true; }
    void note(const std::string& message) override { shown.push_back(message); }
};

// Statement texts are escaped without the JSON library (they may be megabytes long): the
// line must be exactly what the library writes.
TEST(Transcript, StatementTextsAreEscapedAsTheJsonLibraryEscapesThem) {
    // Besides plain and escaped characters, the cases cover each kind of malformed UTF-8 that the
    // replacing error handler must turn into U+FFFD.
    std::vector<std::string> cases = {
        "",
        "SELECT 1",
        "a \"quoted\" C:\\path\r\nGO\tx\b\f",
        std::string("nul \0 and \x01\x1f\x7f", 13),
        "Müller – € 𝄞",
        "\xC3",              // cut short
        "\xC0\xAF",          // overlong
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "ok \xFF then ä",
        "\xE0\x9F\xBF",                                // overlong three bytes
        "\xF0\x8F\xBF\xBF",                            // overlong four bytes
        "\xEF\xBF\xBF \xF4\x8F\xBF\xBF \xED\x9F\xBF",  // the largest of each kind
        "\xE2\x82",                                    // cut short inside
    };
    // Each kind of character that needs a look at every place within and across eight-byte
    // words of plain text, as long scripts have them.
    for (const std::string& special :
         std::vector<std::string>{"\"", "\\", "\n", "\x01", "\x1f", "\x7f", "\x20", "ü", "€",
                                  "\xFF", std::string(1, '\0')})
        for (std::size_t at = 0; at <= 17; ++at)
            cases.push_back(std::string(at, 'a') + special + std::string(24 - at, 'z'));
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Compact output with no indent, ensure_ascii false so valid non-ASCII stays as raw bytes,
        // and replace for invalid bytes: this is the reference each escaped line must equal.
        const std::string escaped = nlohmann::ordered_json(text).dump(
            -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        EXPECT_EQ(jsonString(text), escaped);
        // A statement's text is written to the stream in pieces, not through jsonString.
        std::ostringstream line;
        Transcript t(line);
        db::WireEvent e;
        e.sql = text;
        e.wire = text;
        t.wire(e);
        // Both texts must appear escaped, side by side and followed by params, which checks the
        // piecewise path as well as jsonString.
        EXPECT_NE(line.str().find("\"sql\":" + escaped + ",\"wire\":" + escaped + ",\"params\":"),
                  std::string::npos)
            << line.str();
    }
    // A whole record still reads back with its members in their order.
    std::ostringstream out;
    Transcript t(out);
    db::WireEvent e;
    e.database = "Norvan";
    e.sql = "INSERT INTO T VALUES ('a\"b')\r\n";
    e.wire = "SELECT 1\n" + e.sql;
    e.params = {std::int64_t{1}};
    t.wire(e);
    // ordered_json keeps members in the order parsed, so the keys vector shows the order the
    // transcript wrote them in.
    const nlohmann::ordered_json r = nlohmann::ordered_json::parse(out.str());
    std::vector<std::string> keys;
    for (const auto& item : r.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"record", "db", "kind", "sql", "wire", "params", "ok",
                                              "error", "ms"}));
    EXPECT_EQ(r["sql"], e.sql);
    EXPECT_EQ(r["wire"], *e.wire);
}

// The inner Ui must receive every call, the gate report as one formatted text. Only the dialog,
// the note and the gate become records; the caption is forwarded but not recorded, so three
// records result.
TEST(Transcript, TheUiDecoratorRecordsNotesAndDialogsAndForwardsEverything) {
    std::ostringstream out;
    Transcript transcript(out);
    RecordingUi inner;
    TranscribedUi ui(inner, transcript);
    ui.showDialog(ui::DialogKind::Warning, "Spalte fehlt");
    ui.note("3 Zeilen nicht umgesetzt");
    ui.unfinishedGate("Norvan001", "tblLSB", "Deadlock");
    ui.setCaption("Norvan001/x");
    EXPECT_TRUE(ui.stopRequested());
    EXPECT_EQ(inner.shown,
              (std::vector<std::string>{"Spalte fehlt", "3 Zeilen nicht umgesetzt",
                                        "Unfinished in Norvan001: tblLSB (last error: Deadlock)",
                                        "Norvan001/x"}));
    const std::vector<json> r = records(out.str());
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(
        r[2],
        json({{"record", "gate"}, {"db", "Norvan001"}, {"gate", "tblLSB"}, {"error", "Deadlock"}}));
    // A Warning dialog is recorded with the caption "Warnung", and the records follow the order of
    // the calls.
    EXPECT_EQ(r[0], json({{"record", "dialog"}, {"caption", "Warnung"}, {"text", "Spalte fehlt"}}));
    EXPECT_EQ(r[1], json({{"record", "note"}, {"text", "3 Zeilen nicht umgesetzt"}}));
}

/// Tells `observer` of every statement, as the ODBC and simulated connections do.
class Observed : public db::ConnectionDecorator {
  public:
    Observed(std::unique_ptr<db::Connection> inner, db::WireObserver observer)
        : ConnectionDecorator(std::move(inner)), observer_(std::move(observer)) {}
    void execute(const std::string& sql, const std::vector<db::Param>& params) override {
        tellAfter(sql, false, [&] { inner().execute(sql, params); });
    }
    db::Rows query(const std::string& sql, const std::vector<db::Param>& params) override {
        db::Rows rows;
        tellAfter(sql, true, [&] { rows = inner().query(sql, params); });
        return rows;
    }

  private:
    // Runs the call, then tells the observer. On db::Error it records ok false and the message and
    // tells first, then rethrows, so the failed statement is recorded before the caller sees it;
    // any other exception passes through untold.
    void tellAfter(const std::string& sql, bool query, const std::function<void()>& call) {
        db::WireEvent event;
        event.sql = sql;
        event.query = query;
        try {
            call();
        } catch (const db::Error& e) {
            event.ok = false;
            event.error = e.what();
            db::tell(observer_, event);
            throw;
        }
        db::tell(observer_, event);
    }
    db::WireObserver observer_;
};

TEST(Transcript, AWriteFailureEndsTheWorkRightAfterTheStatementItCouldNotRecord) {
    // /dev/full takes the open and refuses every write, as a full disk does.
    std::ofstream out("/dev/full");
    ASSERT_TRUE(out);
    Transcript transcript(out);
    auto owned = std::make_unique<testing::FakeConnection>("Norvan001");
    testing::FakeConnection* fake = owned.get();
    auto faults = std::make_shared<db::FaultRules>();
    faults->add("Bogus", 0, "Invalid object name 'Bogus'.");
    // Moves owned out on its first call, so this factory yields the fake only once and a second
    // call would return null.
    const db::ConnectionFactory one = [&] {
        return std::unique_ptr<db::Connection>(std::move(owned));
    };
    // Chains the fake, the fault rules and Observed, so each statement is told to the transcript
    // after it runs.
    const db::ConnectionFactory recorded = [&] {
        return std::unique_ptr<db::Connection>(
            std::make_unique<Observed>(db::withFaults(one, faults)(), transcript.observer()));
    };
    // Wrapping the chain with failOnWriteError turns a lost record into an exception; before any
    // statement runs no write has failed.
    auto c = failOnWriteError(recorded, transcript)();
    EXPECT_FALSE(transcript.writeFailure());
    // Not a db::Error, so that no failure policy of a step takes it for the statement's.
    try {
        c->execute("UPDATE A SET b=1");
        FAIL() << "the lost record went unnoticed";
    } catch (const db::Error&) {
        FAIL() << "taken for a statement's failure";
    } catch (const TranscriptWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("Writing the transcript failed"), std::string::npos);
    }
    // Exactly one statement reached the fake, so the throw came after the statement ran, not
    // instead of it.
    EXPECT_EQ(fake->sent.size(), 1u) << "the statement itself ran";
    // A failing statement too: the lost record weighs more than the statement's failure.
    EXPECT_THROW(c->query("SELECT * FROM Bogus"), TranscriptWriteError);
}

}  // namespace
}  // namespace norvan::run
