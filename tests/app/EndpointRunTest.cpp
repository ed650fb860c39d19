// The program as users run it, over ODBC, FreeTDS and TDS, against the endpoint in front of
// the simulated server loaded with the demo databases: the whole catalogue must send what it
// sends in process and leave the same state; batches with failing statements, a refused
// login and connections dropped in the middle of a run must come out as a real server's do.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../TempDir.h"
#include "../db/FreeTdsInstalled.h"
#include "State.h"  // the fault sweep's state comparison
#include "app/DemoScripts.h"
#include "app/Program.h"
#include "config/Connect.h"
#include "config/Password.h"
#include "db/odbc/OdbcConnection.h"
#include "run/RunLock.h"
#include "run/Transcript.h"
#include "run/UpdateRun.h"
#include "sim/Demo.h"
#include "sim/Server.h"
#include "tds/Endpoint.h"
#include "ui/console/ConsoleUi.h"

namespace norvan::app {
namespace {

namespace fs = std::filesystem;
using sweep::compareStates;
using sweep::Difference;
using sweep::readState;
using sweep::todayLiteral;

const char* const kUser = "norvan";
const char* const kPassword = "Ge;heim-ä}1";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The demo databases from the scripts the program carries, as --demo sets them up.
void loadDemo(sim::Server& server) {
    auto script = [](const char* name) { return std::string(demoScript(name).value()); };
    sim::loadDemo(server,
                  sim::DemoScripts{script("demo_databases.sql"), script("base_schema.sql"),
                                   script("base_schema_tmp.sql"), script("demo_rows.sql")},
                  {});
}

/// The statements of a transcript, each as its database, kind, text, parameters and
/// outcome: what must not differ between two runs (times, the wire form and the session
/// batch of a driver may).
std::vector<std::string> statements(const std::string& transcript) {
    std::vector<std::string> out;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json r = nlohmann::json::parse(line);
        if (r["record"] != "statement") continue;
        out.push_back(r["db"].get<std::string>() + " | " + r.value("kind", "") + " | " +
                      r["sql"].get<std::string>() + " | " +
                      r.value("params", nlohmann::json{}).dump() + " | " +
                      (r["ok"].get<bool>() ? "ok" : "failed: " + r.value("error", "")));
    }
    return out;
}

/// What differs between two dumps, as the fault sweep compares them (identity values and
/// today's dates masked); empty when equal.
std::string stateDifferences(const std::string& reference, const std::string& actual) {
    const std::vector<std::string> today{todayLiteral()};
    std::string out;
    for (const Difference& d : compareStates(readState(reference, today), readState(actual, today)))
        out += d.where + ": " + d.what + "\n";
    return out;
}

/// A run of the whole catalogue in process, on the simulated server as a run against a
/// real server goes (reference sets that are incomplete left out): what a run over the
/// endpoint must match.
struct Pass {
    int status = -1;
    std::string transcript;
    std::string dump;
};

/// Two passes in process over the demo databases.
const std::vector<Pass>& reference() {
    static const std::vector<Pass> passes = [] {
        std::vector<Pass> out;
        sim::Server server;
        loadDemo(server);
        testing::TempDir dir;
        const fs::path ini = dir.path() / "SysDBAdo.INI";
        std::ofstream(ini, std::ios::binary) << demoIniText();
        run::RunOptions options;
        options.iniFile = ini;
        options.allowPartialReferenceData = false;
        for (int i = 0; i < 2; ++i) {
            std::ostringstream transcript, log;
            run::Transcript t(transcript);
            ui::console::ConsoleUi ui(log, ui::console::ConsoleUi::Style::Lines,
                                      [] { return false; });
            Pass p;
            p.status = exitStatusFor(run::updateRun(ui, server.factory(t.observer()), options));
            p.transcript = transcript.str();
            p.dump = server.dump();
            out.push_back(std::move(p));
        }
        return out;
    }();
    return passes;
}

class EndpointRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!db::testing::freeTdsInstalled()) GTEST_SKIP() << "FreeTDS is not registered";
        loadDemo(server_);
        endpoint_ =
            std::make_unique<tds::Endpoint>(server_, tds::EndpointOptions{0, kUser, kPassword});
        writeIni(kPassword);
    }

    /// SysDBAdo.INI naming the endpoint, a SQL login and `password` scrambled.
    void writeIni(const std::string& password) {
        // A byte order mark: the scrambled password holds characters beyond ASCII.
        std::ofstream(ini_, std::ios::binary)
            << "\xEF\xBB\xBF[Datenbank]\r\nProvider=SQLOLEDB.1\r\nPersist Security Info=False\r\n"
            << "User ID=" << kUser
            << "\r\nCODE=J\r\nPassword=" << config::fPasswortDekodieren(password)
            << "\r\nData Source=127.0.0.1," << endpoint_->port() << "\r\nOdbcDriver=FreeTDS\r\n";
    }

    /// Runs `norvan-update --headless --ini FILE --transcript FILE`; its exit status. The
    /// console's lines go to log_, the summary to err_, the transcript to transcript_.
    int runProgram(const std::vector<std::string>& more = {}) {
        log_.str("");
        err_.str("");
        const fs::path transcriptFile = dir_.path() / "t.jsonl";
        std::vector<std::string> args{"--headless", "--ini", ini_.string(), "--transcript",
                                      transcriptFile.string()};
        args.insert(args.end(), more.begin(), more.end());
        const ParseResult parsed = parseCommandLine(args);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        std::ostringstream out;
        const UiRunner runner = [&](const RunOnUi& onUi) {
            ui::console::ConsoleUi ui(log_, ui::console::ConsoleUi::Style::Lines,
                                      [] { return false; });
            return onUi(ui);
        };
        const int status =
            app::runProgram(parsed.options, ProgramContext{dir_.path(), out, err_, {}}, runner);
        transcript_ = readFile(transcriptFile);
        return status;
    }

    testing::TempDir dir_;
    const fs::path ini_ = dir_.path() / "SysDBAdo.INI";
    sim::Server server_;
    std::unique_ptr<tds::Endpoint> endpoint_;
    std::ostringstream log_, err_;
    std::string transcript_;
};

// Each pass sends, statement for statement, what the same pass sends in process, and leaves
// the same state; the second adds no column and creates only the tables every pass
// creates again (the templates, the help).
TEST_F(EndpointRunTest, TwoPassesOfTheWholeCatalogueGoAsInProcess) {
    for (const Pass& expected : reference()) {
        SCOPED_TRACE(&expected == &reference().front() ? "first pass" : "second pass");
        EXPECT_EQ(runProgram(), expected.status) << log_.str() << err_.str();
        const std::vector<std::string> want = statements(expected.transcript);
        const std::vector<std::string> got = statements(transcript_);
        ASSERT_FALSE(want.empty());
        for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
            ASSERT_EQ(i < got.size() ? got[i] : "(none)", i < want.size() ? want[i] : "(none)")
                << "statement " << i;
        }
        EXPECT_EQ(stateDifferences(expected.dump, server_.dump()), "");
    }
    EXPECT_EQ(log_.str().find("[Warnung]"), std::string::npos) << log_.str();
    const std::regex columnAdded(R"(ALTER\s+TABLE\s+\S+\s+ADD\s+(?!CONSTRAINT))",
                                 std::regex::icase);
    const std::regex tableCreated(R"(CREATE\s+TABLE\s+(\S+))", std::regex::icase);
    const std::regex everyPass(
        R"(^(?:\[dbo\]\.)?\[?(?:F5Kont\w+|F5Dat\w+|tblHelp|tblHelpGruppe|tblLSB|MgArtDat)\]?$)",
        std::regex::icase);
    for (const std::string& s : statements(transcript_)) {
        std::smatch m;
        EXPECT_FALSE(std::regex_search(s, columnAdded)) << s;
        if (std::regex_search(s, m, tableCreated)) {
            EXPECT_TRUE(std::regex_match(m[1].str(), everyPass)) << s;
        }
    }
}

/// The statements of a transcript by database, each database's in the order sent.
std::map<std::string, std::vector<std::string>> statementsByDatabase(
    const std::string& transcript) {
    std::map<std::string, std::vector<std::string>> out;
    for (const std::string& s : statements(transcript))
        out[s.substr(0, s.find(" | "))].push_back(s);
    return out;
}

// Several tenants at once, each on a driver connection of its own: every database gets,
// statement for statement, what it gets one after another, and the same state; each
// database's statements come from one connection.
TEST_F(EndpointRunTest, SeveralDatabasesAtOnceOverTheDriverGoAsOneAfterAnother) {
    const Pass& expected = reference().front();
    EXPECT_EQ(runProgram({"--jobs", "2"}), expected.status) << log_.str() << err_.str();
    EXPECT_EQ(statementsByDatabase(transcript_), statementsByDatabase(expected.transcript));
    EXPECT_EQ(stateDifferences(expected.dump, server_.dump()), "");

    // The system connection (the lock, the listing) sends first; the passes come after.
    std::map<std::string, std::set<int>> connections;
    int system = 0;
    std::istringstream lines(transcript_);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json r = nlohmann::json::parse(line);
        if (r["record"] != "statement") continue;
        const int conn = r["conn"].get<int>();
        if (system == 0) system = conn;
        if (conn != system) connections[r["db"].get<std::string>()].insert(conn);
    }
    ASSERT_EQ(connections.size(), 3u);
    std::set<int> tenants;
    for (const auto& [database, used] : connections) {
        EXPECT_EQ(used.size(), 1u) << database;
        if (database != "Norvan") tenants.insert(used.begin(), used.end());
    }
    EXPECT_EQ(tenants.size(), 2u) << "the two tenants side by side";
}

// Norvan001's bank-code table made before the run with room for BICs of eight characters
// only: in each of the three batches of the bank codes' load (thousands of INSERTs, warning
// policy) the first statement fails on truncation (its BIC has eleven), later ones go in
// (no BIC, or eight characters) or fail alike. Every error must come back and every
// statement run, none cancelled by an earlier failure; each warning shows the first
// messages and counts the rest.
TEST_F(EndpointRunTest, EveryErrorOfAFailingBatchIsReportedAndEveryStatementRuns) {
    server_.runScript(
        "USE Norvan001\nDROP TABLE dbo.d_blz\nCREATE TABLE dbo.d_blz (BLZ varchar(8) NOT NULL, "
        "LfdNr int NULL, BANK varchar(27) NULL, ORT varchar(35) NULL, BIC varchar(8) NULL)\n");
    runProgram();
    const std::string truncated = "String or binary data would be truncated.";
    auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++n;
        return n;
    };
    std::size_t loads = 0, sent = 0, failed = 0;
    std::istringstream lines(transcript_);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json r = nlohmann::json::parse(line);
        if (r["record"] != "statement" || r["db"] != "Norvan001") continue;
        const std::string sql = r["sql"];
        if (!sql.starts_with("insert into D_blz")) continue;
        ++loads;
        ASSERT_FALSE(r["ok"].get<bool>());
        const std::string error = r["error"];
        EXPECT_TRUE(error.starts_with(truncated)) << error.substr(0, 200);
        EXPECT_EQ(count(error, "The statement has been terminated."), count(error, truncated));
        sent += count(sql, "insert into D_blz");
        failed += count(error, truncated);
    }
    EXPECT_EQ(loads, 3u);
    const std::size_t kept =
        std::stoul(server_.query("Norvan001", "SELECT COUNT(*) AS n FROM d_blz").text(0, "n"));
    EXPECT_GT(kept, 0u);
    EXPECT_GT(failed, 0u);
    EXPECT_EQ(kept + failed, sent) << "every statement of the batches ran";
    // One warning a batch, each its first five messages and the count of the rest.
    const std::string warning = "[Warnung] " + truncated + "\n  " + truncated;
    EXPECT_EQ(count(log_.str(), warning), 3u) << log_.str().substr(0, 3000);
}

// Every connection dropped in the middle of a run, as a server that goes away: the run
// ends at once with one message and status 1, and sends nothing more; clean runs against
// the same endpoint then bring the server where two undisturbed passes bring it.
TEST_F(EndpointRunTest, ConnectionsDroppedInTheMiddleEndTheRunAndARerunConverges) {
    // Half-way through the statements of a first pass, in a tenant database.
    const int dropAt = static_cast<int>(statements(reference().front().transcript).size() / 2);
    endpoint_->onRequest([this, dropAt](int request) {
        if (request == dropAt) endpoint_->dropConnections();
    });
    EXPECT_EQ(runProgram(), kExitFailed);
    endpoint_->onRequest({});

    // The run lock's release on the system connection is the one statement a run sends
    // however it ends (and it finds that link gone too).
    std::vector<std::string> sent = statements(transcript_);
    std::erase_if(sent, [](const std::string& s) {
        return s.find(run::kReleaseRunLock) != std::string::npos;
    });
    ASSERT_FALSE(sent.empty());
    const std::string last = sent.back();
    EXPECT_NE(last.find("failed: "), std::string::npos) << "nothing after the lost link: " << last;
    const std::string database = last.substr(0, last.find(' '));
    EXPECT_TRUE(database.starts_with("Norvan00")) << last;
    const std::string lost =
        "The connection to the server was lost while updating the database " + database;
    const std::string log = log_.str();
    std::size_t dialogs = 0;
    for (std::size_t at = log.find("\n["); at != std::string::npos; at = log.find("\n[", at + 1))
        ++dialogs;
    if (log.starts_with("[")) ++dialogs;
    EXPECT_EQ(dialogs, 1u) << log;
    EXPECT_NE(log.find("[" + std::string(ui::kApplicationTitle) + "] " + lost), std::string::npos)
        << log;
    const std::string summary = err_.str();
    EXPECT_NE(summary.find(lost), std::string::npos) << summary;
    EXPECT_EQ(summary.find(lost), summary.rfind(lost)) << summary;

    // Clean runs until one changes nothing (as the fault sweep tells it: the help's
    // identities, given anew on every pass, do not count).
    bool quiet = false;
    for (int run = 0; run < 3 && !quiet; ++run) {
        const std::string before = server_.dump();
        EXPECT_NE(runProgram(), kExitFailed) << log_.str() << err_.str();
        quiet = stateDifferences(before, server_.dump()).empty();
    }
    EXPECT_TRUE(quiet) << "no run was quiet";
    EXPECT_EQ(stateDifferences(reference().back().dump, server_.dump()), "");
}

// What FreeTDS 1.3 reports for a link its peer closed: while idle HY000 "Unknown error" alone
// (the driver knows the socket is dead), in the middle of a batch 01000 with native 20017.
// Either is a lost connection, and so is every later call; an ordinary failure is not.
TEST_F(EndpointRunTest, TheOdbcLayerTellsALostConnectionIdleOrMidBatch) {
    auto connect = [this] {
        db::odbc::OdbcOptions options;
        options.driver = "FreeTDS";
        options.loginTimeoutSeconds = 5;
        auto c = std::make_unique<db::odbc::OdbcConnection>(options);
        config::Settings fields;
        config::readSettings(ini_, fields);  // the string the program builds
        c->open(config::connectionString(config::ConnectionKind::Tenant, fields, "Norvan001"));
        return c;
    };
    std::atomic<bool> dropNext{false};
    endpoint_->onRequest([&](int) {
        if (dropNext.exchange(false)) endpoint_->dropConnections();
    });
    for (const bool idle : {true, false}) {
        SCOPED_TRACE(idle ? "idle" : "mid-batch");
        auto c = connect();
        try {
            c->execute("SELECT * FROM Missing");
            ADD_FAILURE() << "no error";
        } catch (const db::ConnectionLost&) {
            ADD_FAILURE() << "an ordinary failure taken for a lost link";
        } catch (const db::Error&) {
        }
        if (idle)
            endpoint_->dropConnections();
        else
            dropNext = true;
        EXPECT_THROW(c->query("SELECT 1 AS one; SELECT * FROM Mandstam"), db::ConnectionLost);
        EXPECT_THROW(c->execute("SELECT 1"), db::ConnectionLost);
        // A new login works again.
        EXPECT_EQ(connect()->query("SELECT 1 AS one").text(0, "one"), "1");
    }
}

TEST_F(EndpointRunTest, AWrongPasswordGivesTheConnectionFailureDialog) {
    writeIni("falsch");
    EXPECT_EQ(runProgram(), kExitFailed);
    // The dialog's text as a refused login to a real server gives it; the console puts
    // each further line of a dialog two blanks in.
    std::string dialog =
        "[Fehler] " + config::connectionFailureText("Norvan", "Login failed for user 'norvan'.");
    dialog = std::regex_replace(dialog, std::regex("\n"), "\n  ");
    const std::string log = log_.str();
    EXPECT_NE(log.find(dialog), std::string::npos) << log;
    EXPECT_EQ(log.find("falsch"), std::string::npos) << "the password is never shown";
}

}  // namespace
}  // namespace norvan::app
