#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "../TempDir.h"
#include "../db/FakeTdsServer.h"
#include "../db/FreeTdsInstalled.h"
#include "app/Program.h"
#include "ui/console/ConsoleUi.h"

namespace norvan::app {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProgramTest : public ::testing::Test {
  protected:
    /// Runs the program with the console UI writing into log_.
    int run(const std::vector<std::string>& args, bool stop = false) {
        const ParseResult parsed = parseCommandLine(args);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return runWith(parsed.options, stop);
    }
    int runWith(const Options& options, bool stop = false) {
        const UiRunner runner = [&](const RunOnUi& onUi) {
            ++runnerCalls_;
            ui::console::ConsoleUi ui(log_, ui::console::ConsoleUi::Style::Lines,
                                      [stop] { return stop; });
            return onUi(ui);
        };
        return runProgram(options, ProgramContext{dir_, out_, err_, state_}, runner);
    }

    testing::TempDir temp_;
    const fs::path dir_ = temp_.path();
    StateEnvironment state_;  ///< none: default transcripts go beside the configuration
    std::ostringstream log_, out_, err_;
    int runnerCalls_ = 0;
};

TEST_F(ProgramTest, DemoRunsToTheEndAndTheTranscriptHoldsWhatTheUpdaterSent) {
    const fs::path transcript = dir_ / "t.jsonl";
    const fs::path state = dir_ / "state.sql";
    ASSERT_EQ(run({"--demo", "--transcript", transcript.string(), "--save-state", state.string()}),
              kExitCompleted)
        << log_.str() << err_.str();
    const std::string log = log_.str();
    for (const char* db : {"Norvan/", "Norvan001/", "Norvan002/"}) {
        EXPECT_NE(log.find(std::string(db) + ui::kApplicationTitle), std::string::npos) << db;
    }
    EXPECT_EQ(log.find("NorvanTMP1/"), std::string::npos);
    EXPECT_EQ(log.find("Lagerwelt/"), std::string::npos);

    std::vector<nlohmann::json> records;
    std::istringstream lines(readFile(transcript));
    for (std::string line; std::getline(lines, line);)
        records.push_back(nlohmann::json::parse(line));
    ASSERT_GT(records.size(), 3u);
    EXPECT_EQ(records.front()["record"], "run");
    EXPECT_EQ(records.front()["mode"], "simulated");
    EXPECT_EQ(records.front()["server"], "(simulated)");
    EXPECT_EQ(records.front()["login"], "integrated");
    EXPECT_EQ(records.back()["record"], "summary");
    EXPECT_EQ(records.back()["exit"], kExitCompleted);

    int statements = 0;
    bool listed = false;
    for (const auto& r : records) {
        if (r["record"] == "databases") {
            EXPECT_EQ(statements, 2) << "listed right after the lock and the listing's query";
            EXPECT_EQ(r["names"], nlohmann::json({"Norvan", "Norvan001", "Norvan002"}));
            listed = true;
        }
        if (r["record"] != "statement") continue;
        for (const char* key : {"db", "kind", "sql", "params", "ok", "error", "ms"})
            EXPECT_TRUE(r.contains(key)) << key << " in " << r;
        EXPECT_FALSE(r.contains("wire")) << "the simulated server gets the text as it is";
        // The set-up scripts of the simulated server are not the updater's.
        EXPECT_EQ(r["sql"].get<std::string>().find("CREATE DATABASE"), std::string::npos) << r;
        if (++statements == 2) {
            EXPECT_NE(r["sql"].get<std::string>().find("master.dbo.sysdatabases"),
                      std::string::npos)
                << r;
        }
    }
    EXPECT_TRUE(listed);
    EXPECT_GT(statements, 3);
    EXPECT_NE(readFile(state).find("Norvan001"), std::string::npos);
}

TEST_F(ProgramTest, KeepGoingUpdatesTheTenantsAfterAFailedOneAndEndsWithFive) {
    // The demo's Norvan001 alone has a member 3 paying by direct debit: its mandate's
    // numbering fails, unguarded, and with it Norvan001's pass.
    EXPECT_EQ(run({"--demo", "--keep-going", "--fail", "MaxBr FROM AdrSepa WHERE AdrNr=3"}),
              kExitIncomplete)
        << err_.str();
    const std::string summary = err_.str();
    EXPECT_NE(summary.find("Norvan001: ended by a failure: Simulated failure (--fail)"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Norvan002: done"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Dialogs: none"), std::string::npos) << summary;
}

/// The records of a transcript file, one JSON object a line.
std::vector<nlohmann::json> transcriptRecords(const fs::path& file) {
    std::vector<nlohmann::json> records;
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);)
        records.push_back(nlohmann::json::parse(line));
    return records;
}

/// Of a transcript, the statements sent (database and text, in order) and the dialogs shown.
struct Sent {
    std::vector<std::string> statements;
    std::vector<std::string> dialogs;
};

Sent sentIn(const fs::path& transcript) {
    Sent out;
    for (const auto& r : transcriptRecords(transcript)) {
        if (r["record"] == "statement")
            out.statements.push_back(r["db"].get<std::string>() + ": " +
                                     r["sql"].get<std::string>());
        if (r["record"] == "dialog") out.dialogs.push_back(r["text"].get<std::string>());
    }
    return out;
}

// The rehearsal: the product's pre-update schema as Management Studio's "Generate Scripts" writes
// it (database options, users, the generator's SET switches, rows as INSERTs, and the customer's
// own function, view, table and trigger) runs as the demo's plainly loaded databases do, and a
// second run over the state the first one saved is quiet.
TEST_F(ProgramTest, ARehearsalOverAGeneratedScriptRunsAsOverThePlainSchemaAndThenQuietly) {
    const fs::path script =
        fs::path(NORVAN_SOURCE_DIR) / "tests" / "data" / "rehearsal" / "norvan_generated.sql";
    const fs::path first = dir_ / "first.jsonl", after = dir_ / "after.sql";
    ASSERT_EQ(run({"--simulate", script.string(), "--transcript", first.string(), "--save-state",
                   after.string()}),
              kExitCompleted)
        << log_.str() << err_.str();
    const Sent rehearsed = sentIn(first);
    EXPECT_TRUE(rehearsed.dialogs.empty()) << rehearsed.dialogs.front();

    const fs::path demo = dir_ / "demo.jsonl";
    ASSERT_EQ(run({"--demo", "--transcript", demo.string()}), kExitCompleted) << err_.str();
    const std::vector<std::string> plain = sentIn(demo).statements;
    const auto [at, plainAt] = std::mismatch(
        rehearsed.statements.begin(), rehearsed.statements.end(), plain.begin(), plain.end());
    EXPECT_TRUE(at == rehearsed.statements.end() && plainAt == plain.end())
        << "statement " << (at - rehearsed.statements.begin()) << " differs:\n"
        << (at == rehearsed.statements.end() ? "(none)" : *at) << "\nover the demo:\n"
        << (plainAt == plain.end() ? "(none)" : *plainAt);

    // The customer's own objects are still there, their rows with them.
    const std::string state = readFile(after);
    for (const char* object : {"fKundeJahr", "vKundeNotiz", "trKundeNotiz", "FK_KundeNotiz_Adresse",
                               "Übungsleiterlizenz bis 31.12.2026"})
        EXPECT_NE(state.find(object), std::string::npos) << object;

    const fs::path second = dir_ / "second.jsonl";
    ASSERT_EQ(run({"--simulate", after.string(), "--transcript", second.string()}), kExitCompleted)
        << err_.str();
    const Sent again = sentIn(second);
    EXPECT_TRUE(again.dialogs.empty()) << again.dialogs.front();
    EXPECT_GT(again.statements.size(), 100u);
    const std::regex columnAdded(R"(ALTER\s+TABLE\s+\S+\s+ADD\s+(?!CONSTRAINT))",
                                 std::regex::icase);
    const std::regex tableCreated(R"(CREATE\s+TABLE\s+(\S+))", std::regex::icase);
    const std::regex template_(R"(^(?:\[dbo\]\.)?\[?(?:F5Kont\w+|F5Dat\w+)\]?$)",
                               std::regex::icase);
    for (const std::string& sql : again.statements) {
        std::smatch m;
        EXPECT_FALSE(std::regex_search(sql, columnAdded)) << sql;
        if (std::regex_search(sql, m, tableCreated)) {
            EXPECT_TRUE(std::regex_match(m[1].str(), template_)) << sql;
        }
    }
}

// What the simulated server does not model ends the rehearsal before it starts, naming the
// statement, rather than rehearsing on a server that behaves otherwise.
TEST_F(ProgramTest, ARehearsalScriptTheSimulatorCannotTakeEndsWithStatusTwo) {
    const fs::path script = dir_ / "customer.sql";
    std::ofstream(script) << "USE [master]\nGO\nCREATE DATABASE [Norvan]\nGO\n"
                             "ALTER DATABASE [Norvan] SET  READ_ONLY \nGO\n";
    EXPECT_EQ(run({"--simulate", script.string()}), kExitUsage);
    EXPECT_NE(err_.str().find("setting up the simulated server failed: Simulated server: "
                              "unsupported statement: ALTER DATABASE [Norvan] SET  READ_ONLY"),
              std::string::npos)
        << err_.str();
    EXPECT_EQ(runnerCalls_, 0);
}

TEST_F(ProgramTest, AnUnguardedFailureEndsTheRunWithStatusOne) {
    const fs::path transcript = dir_ / "t.jsonl";
    EXPECT_EQ(
        run({"--demo", "--fail", "master.dbo.sysdatabases", "--transcript", transcript.string()}),
        kExitFailed)
        << err_.str();
    const std::string log = log_.str();
    EXPECT_NE(log.find(std::string("[") + ui::kApplicationTitle + "] "), std::string::npos) << log;
    EXPECT_EQ(log.find("Norvan001/"), std::string::npos) << log;

    // The error box is in the log, before the summary that ends it.
    std::vector<nlohmann::json> records;
    std::istringstream lines(readFile(transcript));
    for (std::string line; std::getline(lines, line);)
        records.push_back(nlohmann::json::parse(line));
    ASSERT_GE(records.size(), 3u);
    const auto& dialog = records[records.size() - 2];
    EXPECT_EQ(dialog["record"], "dialog");
    EXPECT_EQ(dialog["caption"], ui::kApplicationTitle);
    EXPECT_NE(dialog["text"].get<std::string>().find("Simulated failure"), std::string::npos);
    EXPECT_EQ(records.back()["record"], "summary");
    EXPECT_EQ(records.back()["exit"], kExitFailed);
}

TEST_F(ProgramTest, AStopRequestSkipsTheRemainingDatabasesWithStatusThree) {
    EXPECT_EQ(run({"--demo"}, /*stop=*/true), kExitStopped) << err_.str();
    EXPECT_EQ(log_.str().find("Norvan001/"), std::string::npos) << log_.str();
}

TEST_F(ProgramTest, WithoutTheSystemDatabaseTheRunFailsAfterTheConnectionDialog) {
    const fs::path script = dir_ / "other.sql";
    std::ofstream(script) << "CREATE DATABASE Lagerwelt\nGO\n";
    EXPECT_EQ(run({"--simulate", script.string()}), kExitFailed) << err_.str();
    const std::string log = log_.str();
    const auto dialog = log.find("[Fehler] False parameters for database connection.");
    const auto errorBox = log.find(std::string("[") + ui::kApplicationTitle + "] ");
    EXPECT_NE(dialog, std::string::npos) << log;
    EXPECT_NE(errorBox, std::string::npos) << log;
    EXPECT_LT(dialog, errorBox) << log;
}

TEST_F(ProgramTest, WithoutOptionsTheSettingsBesideTheExecutableReachTheRealServerLayer) {
    // No file: every key takes its default and the provider "ERROR" cannot open.
    EXPECT_EQ(run({}), kExitFailed);
    EXPECT_NE(log_.str().find("Provider=ERROR"), std::string::npos) << log_.str();

    // With the file beside the executable its server is tried (port 1: refused at once).
    log_.str("");
    std::ofstream(dir_ / "SysDBAdo.INI") << "[Datenbank]\nProvider=SQLOLEDB.1\nUser ID=u\n"
                                            "Password=p\nData Source=127.0.0.1,1\n";
    EXPECT_EQ(run({}), kExitFailed);
    const std::string log = log_.str();
    EXPECT_NE(log.find("[Fehler] False parameters for database connection."), std::string::npos)
        << log;
    EXPECT_EQ(log.find("Provider=ERROR"), std::string::npos) << log;

    // A file copied from Windows may carry another case; it is found all the same.
    log_.str("");
    fs::rename(dir_ / "SysDBAdo.INI", dir_ / "SYSDBADO.INI");
    EXPECT_EQ(run({}), kExitFailed);
    EXPECT_NE(log_.str().find("[Fehler] False parameters for database connection."),
              std::string::npos)
        << log_.str();
    EXPECT_EQ(log_.str().find("Provider=ERROR"), std::string::npos) << log_.str();

    // Two spellings and none exact: which one Windows would read cannot be told.
    std::ofstream(dir_ / "sysdbado.ini") << "[Datenbank]\nProvider=SQLOLEDB.1\n";
    const int calls = runnerCalls_;
    EXPECT_EQ(run({}), kExitUsage);
    EXPECT_NE(err_.str().find("differ only in case"), std::string::npos) << err_.str();
    EXPECT_EQ(runnerCalls_, calls);
}

TEST_F(ProgramTest, AConfigurationFileThatCannotBeUsedEndsWithStatusTwoBeforeTheRun) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
        {"UTF-16 without mark", std::string("[\0D\0a\0t\0e\0n\0b\0a\0n\0k\0]\0", 22)},
        {"odd length", "\xFF\xFE[\0D\0]"},
        {"lone surrogate", std::string("\xFF\xFE[\0\x00\xD8]\0", 8)},
        {"bad UTF-8 after a mark", "\xEF\xBB\xBF[Datenbank]\nUser ID=M\xC3(ller\n"},
        {"no section", "Provider=SQLOLEDB.1\nData Source=srv\n"},
        {"another section only", "[Verzeichnis]\nHauptVerz=C:\\Norvan\n"},
        // \xFF complemented is a NUL byte, which would cut the connection string short.
        {"scrambled password holding NUL",
         "[Datenbank]\nProvider=SQLOLEDB.1\nCODE=J\n"
         "Password=\x9A\xFF\x9A\n"},
    };
    const fs::path ini = dir_ / "settings.ini";
    for (const Case& c : cases) {
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << c.bytes;
        std::ofstream(dir_ / "SysDBAdo.INI", std::ios::binary | std::ios::trunc) << c.bytes;
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--ini", ini.string()}, std::vector<std::string>{},
              std::vector<std::string>{"--demo", "--ini", ini.string()}}) {
            err_.str("");
            EXPECT_EQ(run(args), kExitUsage) << c.what << " " << args.size();
            EXPECT_NE(err_.str().find("norvan-update: "), std::string::npos) << c.what;
        }
    }
    EXPECT_EQ(runnerCalls_, 0);
}

TEST_F(ProgramTest, AnOutputThatIsAnInputOrTheOtherOutputIsRefusedAndNothingIsTouched) {
    const fs::path script = dir_ / "s.sql";
    const std::string scriptText = "CREATE DATABASE Norvan\nGO\n";
    std::ofstream(script) << scriptText;
    const fs::path ini = dir_ / "my.ini";
    std::ofstream(ini) << demoIniText();
    const fs::path bank = dir_ / "blz.txt";
    fs::copy_file(fs::path(NORVAN_SOURCE_DIR) / "tests/refdata/fixtures/blz_sample.txt", bank);
    fs::create_hard_link(bank, dir_ / "blz-link.txt");
    fs::create_directory(dir_ / "ref");
    std::ofstream(dir_ / "ref" / "readme.txt") << "the product's scripts\n";
    fs::create_directory(dir_ / "sub");
    const std::string roundabout = (dir_ / "sub" / ".." / "my.ini").string();

    const std::vector<std::string> cases[] = {
        {"--simulate", script.string(), "--save-state", script.string()},
        {"--demo", "--ini", ini.string(), "--transcript", roundabout},
        {"--demo", "--bank-codes", bank.string(), "--save-state", (dir_ / "blz-link.txt").string()},
        {"--demo", "--reference-dir", (dir_ / "ref").string(), "--transcript",
         (dir_ / "ref" / "readme.txt").string()},
        {"--demo", "--transcript", (dir_ / "out").string(), "--save-state",
         (dir_ / "sub" / ".." / "out").string()},
        // A real run reads the file beside the executable, there or not.
        {"--transcript", (dir_ / "SysDBAdo.INI").string()},
    };
    for (const auto& args : cases) {
        err_.str("");
        EXPECT_EQ(run(args), kExitUsage) << args.back();
        const std::string err = err_.str();
        EXPECT_TRUE(err.find("would destroy what the run reads") != std::string::npos ||
                    err.find("name the same file") != std::string::npos)
            << err;
    }
    EXPECT_EQ(runnerCalls_, 0);
    EXPECT_EQ(readFile(script), scriptText);
    EXPECT_EQ(readFile(ini), demoIniText());
    EXPECT_EQ(readFile(dir_ / "ref" / "readme.txt"), "the product's scripts\n");
    EXPECT_FALSE(fs::exists(dir_ / "out"));
    EXPECT_FALSE(fs::exists(dir_ / "SysDBAdo.INI"));
    EXPECT_EQ(fs::file_size(bank),
              fs::file_size(fs::path(NORVAN_SOURCE_DIR) / "tests/refdata/fixtures/blz_sample.txt"));

    // A device takes any number of outputs.
    EXPECT_EQ(run({"--demo", "--transcript", "/dev/null", "--save-state", "/dev/null"}),
              kExitCompleted)
        << err_.str();
}

TEST_F(ProgramTest, AnOutputThatFailsDuringTheRunEndsItWithStatusOne) {
    // /dev/full opens like any file and refuses every write, as a full disk does.
    ASSERT_TRUE(fs::exists("/dev/full"));
    EXPECT_EQ(run({"--demo", "--transcript", "/dev/full"}), kExitFailed);
    std::string err = err_.str();
    EXPECT_NE(err.find("Update run ended by a failure: Writing the transcript failed"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("writing the transcript file /dev/full failed"), std::string::npos) << err;
    // It ended at the listing, before any database was changed.
    EXPECT_EQ(log_.str().find("Norvan001/"), std::string::npos) << log_.str();

    err_.str("");
    EXPECT_EQ(run({"--demo", "--save-state", "/dev/full"}), kExitFailed);
    EXPECT_NE(err_.str().find("writing the state file /dev/full failed"), std::string::npos)
        << err_.str();
}

TEST_F(ProgramTest, ASimulatedRunTakesTheProvidersARealRunTakes) {
    struct Case {
        const char* provider;
        int status;  ///< of the simulated run
        const char* message;
    };
    const Case cases[] = {
        {"SQLNCLI11", kExitCompleted, nullptr},
        {"ERROR", kExitFailed, "Provider cannot be found."},
        {"Microsoft.ACE.OLEDB.12.0", kExitFailed,
         "The database provider 'Microsoft.ACE.OLEDB.12.0' is not supported"},
    };
    const fs::path ini = dir_ / "my.ini";
    for (const Case& c : cases) {
        std::ofstream(ini, std::ios::trunc)
            << "[Datenbank]\nProvider=" << c.provider << "\nWinAuth=J\nData Source=srv\n";
        log_.str("");
        EXPECT_EQ(run({"--demo", "--ini", ini.string()}), c.status) << c.provider;
        if (c.message) {
            EXPECT_NE(log_.str().find(c.message), std::string::npos) << log_.str();
        }
    }
    // The real run refuses the foreign provider with the same message.
    log_.str("");
    EXPECT_EQ(run({"--ini", ini.string(), "--no-transcript"}), kExitFailed);
    EXPECT_NE(log_.str().find(cases[2].message), std::string::npos) << log_.str();
}

TEST_F(ProgramTest, TheAuditLogOfARealRunHoldsWhatWentOverTheWire) {
    if (!db::testing::freeTdsInstalled()) GTEST_SKIP() << "FreeTDS is not registered";
    namespace tds = db::testing::tds;
    // A server that holds no product database: the run logs in, lists, and is done.
    db::testing::FakeTdsServer server([](const std::string& batch) {
        std::string out;
        if (batch.starts_with("SELECT 1;")) out = tds::intResult(1);
        if (batch.find("sysdatabases") != std::string::npos)
            return out + tds::textResult("name", {}, false);
        if (batch.find("sp_getapplock") != std::string::npos)
            return out + tds::intResult(0, false);  // granted
        return out + tds::done(0);
    });
    const fs::path ini = dir_ / "SysDBAdo.INI";
    std::ofstream(ini) << "[Datenbank]\nProvider=SQLOLEDB.1\nUser ID=sa\nPassword=geheim\n"
                          "Data Source=127.0.0.1,"
                       << server.port() << "\nOdbcDriver=FreeTDS\n";
    const fs::path transcript = dir_ / "t.jsonl";
    ASSERT_EQ(run({"--ini", ini.string(), "--transcript", transcript.string()}), kExitCompleted)
        << log_.str() << err_.str();

    const std::string text = readFile(transcript);
    EXPECT_EQ(text.find("geheim"), std::string::npos);
    std::vector<nlohmann::json> records;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        records.push_back(nlohmann::json::parse(line));
    ASSERT_GE(records.size(), 5u) << text;
    EXPECT_EQ(records.front()["record"], "run");
    EXPECT_EQ(records.front()["mode"], "real");
    EXPECT_EQ(records.front()["server"], "127.0.0.1," + std::to_string(server.port()));
    EXPECT_EQ(records.front()["driver"], "FreeTDS");
    EXPECT_EQ(records.front()["login"], "sql");
    EXPECT_EQ(records.front()["user"], "sa");
    EXPECT_EQ(records.back()["record"], "summary");

    // Each batch the server received is in the log exactly as it arrived.
    std::vector<std::string> wire;
    for (const auto& r : records) {
        if (r["record"] == "session" || r["record"] == "statement")
            wire.push_back(r.value("wire", r["sql"].get<std::string>()));
    }
    EXPECT_EQ(wire, server.batches());
    const auto session = std::find_if(records.begin(), records.end(),
                                      [](const auto& r) { return r["record"] == "session"; });
    ASSERT_NE(session, records.end());
    EXPECT_NE((*session)["sql"].get<std::string>().find("SET DATEFORMAT dmy"), std::string::npos);
    EXPECT_EQ((*session)["wire"], "SELECT 1;" + (*session)["sql"].get<std::string>());
}

TEST_F(ProgramTest, AStopRequestEndsALoginToAServerThatNeverAnswersWithStatusThree) {
    if (!db::testing::freeTdsInstalled()) GTEST_SKIP() << "FreeTDS is not registered";
    db::testing::SilentServer server;
    const fs::path ini = dir_ / "SysDBAdo.INI";
    std::ofstream(ini) << "[Datenbank]\nProvider=SQLOLEDB.1\nUser ID=sa\nPassword=geheim\n"
                          "Data Source=127.0.0.1,"
                       << server.port() << "\nOdbcDriver=FreeTDS\n";
    EXPECT_EQ(run({"--ini", ini.string(), "--no-transcript"}, true), kExitStopped)
        << log_.str() << err_.str();
    EXPECT_EQ(log_.str().find("[Fehler]"), std::string::npos) << log_.str();
}

TEST_F(ProgramTest, ConfigurationErrorsEndWithStatusTwoBeforeAnythingRuns) {
    const std::string missing = (dir_ / "missing").string();
    const std::vector<std::string> cases[] = {
        {"--ini", missing},
        {"--demo", "--ini", missing},
        {"--simulate", missing},
        {"--demo", "--transcript", (dir_ / "no" / "such" / "t.jsonl").string()},
        {"--demo", "--save-state", (dir_ / "no" / "such" / "s.sql").string()},
        {"--demo", "--reference-dir", missing},
        {"--demo", "--bank-codes", missing},
    };
    for (const auto& args : cases) {
        err_.str("");
        EXPECT_EQ(run(args), kExitUsage) << args.back();
        EXPECT_NE(err_.str().find("norvan-update: "), std::string::npos) << args.back();
    }
    EXPECT_EQ(runnerCalls_, 0);
}

TEST_F(ProgramTest, ARealRunKeepsItsTranscriptInTheStateFolderAndTheSummaryNamesIt) {
    state_.home = (dir_ / "home").string();
    const fs::path folder = dir_ / "home" / ".local" / "state" / "norvan-update";
    EXPECT_EQ(run({}), kExitFailed);  // no SysDBAdo.INI: provider "ERROR"
    ASSERT_TRUE(fs::is_directory(folder));
    const std::vector<fs::directory_entry> files{fs::directory_iterator(folder), {}};
    ASSERT_EQ(files.size(), 1u);
    const fs::path file = files[0].path();
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The run opens and closes its log; the listing's open failed as well, so no
    // statement was sent.
    const std::string log = readFile(file);
    EXPECT_EQ(log.rfind("{\"record\":\"run\"", 0), 0u) << log;
    EXPECT_NE(log.find("\n{\"record\":\"summary\""), std::string::npos) << log;
    EXPECT_EQ(log.find("\"record\":\"statement\""), std::string::npos) << log;
    const std::string err = err_.str();
    EXPECT_NE(err.find("Update run ended by a failure: "), std::string::npos) << err;
    EXPECT_NE(err.find("Dialogs: 1 \"Fehler\", 1 \"" + std::string(ui::kApplicationTitle)),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("Transcript: " + file.string() + "\n"), std::string::npos) << err;

    // --no-transcript writes none; --transcript FILE takes the place of the default.
    err_.str("");
    EXPECT_EQ(run({"--no-transcript"}), kExitFailed);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
    EXPECT_EQ(err_.str().find("Transcript:"), std::string::npos) << err_.str();
    EXPECT_EQ(run({"--transcript", (dir_ / "t.jsonl").string()}), kExitFailed);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
    EXPECT_TRUE(fs::is_regular_file(dir_ / "t.jsonl"));

    // A folder that cannot be created stops the program before it runs.
    std::ofstream(dir_ / "file") << "x";
    state_.xdgStateHome = (dir_ / "file").string();
    const int calls = runnerCalls_;
    EXPECT_EQ(run({}), kExitUsage);
    EXPECT_NE(err_.str().find("cannot create the transcript folder"), std::string::npos)
        << err_.str();
    EXPECT_EQ(runnerCalls_, calls);
}

TEST_F(ProgramTest, SimulationOnlyOptionsNeverReachARealServer) {
    // Options built without the command-line parser, which refuses these first.
    Options options;
    options.saveState = dir_ / "state.sql";
    EXPECT_EQ(runWith(options), kExitUsage);
    options.saveState.reset();
    options.failPatterns = {"ALTER"};
    EXPECT_EQ(runWith(options), kExitUsage);
    EXPECT_EQ(runnerCalls_, 0);
    EXPECT_NE(err_.str().find("needs --simulate or --demo"), std::string::npos) << err_.str();
}

TEST_F(ProgramTest, InformationActionsPrintAndEndWithStatusZero) {
    EXPECT_EQ(run({"--version"}), kExitCompleted);
    EXPECT_EQ(out_.str(), "norvan-update 20.1.0\n");
    out_.str("");
    EXPECT_EQ(run({"--reference-data"}), kExitCompleted) << err_.str();
    EXPECT_NE(out_.str().find("Memo1"), std::string::npos);
    EXPECT_EQ(runnerCalls_, 0);
}

}  // namespace
}  // namespace norvan::app
