// The password never leaves the configuration file: the program itself runs
// (simulated, over the TDS endpoint, with connection and statement failures),
// and neither the password nor its scrambled form is found in its standard
// output, standard error, transcript, saved state, audit log or any other file
// it writes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../TempDir.h"
#include "../db/FreeTdsInstalled.h"
#include "config/Password.h"
#include "sim/Demo.h"
#include "sim/Server.h"
#include "tds/Endpoint.h"

extern char** environ;

namespace norvan {
namespace {

namespace fs = std::filesystem;

// Distinctive enough that any piece of it found in an output is a leak.
const std::string kPassword = "Kx9!Pfauenfeder#73";
const std::string kCore = "Pfauenfeder";
const std::string kWrongPassword = "Kx9!Pfauenfeder#74";

/// The scrambled form as the configuration file stores it: Windows-1252 bytes.
std::string scrambledBytes(const std::string& ascii) {
    std::string out;
    for (char c : ascii) out += static_cast<char>(~static_cast<unsigned char>(c));
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Every form of the secrets a leak could take.
std::vector<std::string> secretForms() {
    return {kPassword,
            kCore,
            kWrongPassword,
            scrambledBytes(kPassword),
            config::fPasswortDekodieren(kPassword),
            scrambledBytes(kWrongPassword),
            config::fPasswortDekodieren(kWrongPassword)};
}

struct Outcome {
    int status = -1;
    std::string out, err;
};

class Secrets : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(work_);
        fs::create_directories(streams_);
    }

    /// An INI in a folder of its own (kept out of the scan: it holds the password by design).
    fs::path ini(const std::string& name, const std::string& dataSource,
                 const std::string& password, bool scrambled) {
        const fs::path file = inis_.path() / name;
        std::ofstream(file, std::ios::binary)
            << "[Datenbank]\r\nProvider=SQLOLEDB.1\r\nPassword="
            << (scrambled ? scrambledBytes(password) : password)
            << "\r\nPersist Security Info=True\r\nUser ID=sa\r\nInitial Catalog=Norvan\r\n"
               "Data Source="
            << dataSource << "\r\n"
            << (scrambled ? "CODE=J\r\n" : "") << "OdbcDriver=FreeTDS\r\n";
        return file;
    }

    /// Runs norvan-update with `args` in the work folder, HOME, TMPDIR and
    /// XDG_STATE_HOME pointing into it; `whileRunning` is called every 100 ms
    /// with the child's pid until it ends.
    Outcome run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
                const std::function<void(pid_t)>& whileRunning = {}) {
        static int count = 0;
        const std::string tag = std::to_string(++count);
        const fs::path out = streams_ / ("out" + tag), err = streams_ / ("err" + tag);
        std::vector<std::string> argv{NORVAN_UPDATE_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.starts_with("HOME=") || v.starts_with("TMPDIR=") ||
                v.starts_with("XDG_STATE_HOME=") || v.starts_with("QT_QPA_PLATFORM=") ||
                v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY="))
                continue;
            env.push_back(v);
        }
        env.push_back("HOME=" + (work_ / "home").string());
        env.push_back("TMPDIR=" + (work_ / "tmp").string());
        env.push_back("XDG_STATE_HOME=" + (work_ / "state").string());
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        fs::create_directories(work_ / "home");
        fs::create_directories(work_ / "tmp");

        std::vector<char*> cargv, cenv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        for (auto& e : env) cenv.push_back(e.data());
        cenv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = 0;
        const int spawned =
            ::posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
        posix_spawn_file_actions_destroy(&actions);
        Outcome o;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << NORVAN_UPDATE_EXE;
            return o;
        }
        int wstatus = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (::waitpid(pid, &wstatus, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &wstatus, 0);
                ADD_FAILURE() << "the program did not end";
                break;
            }
            if (whileRunning) whileRunning(pid);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        o.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        o.out = readFile(out);
        o.err = readFile(err);
        return o;
    }

    /// Neither secret in the run's streams nor in any file under the work folder.
    void expectNoSecret(const Outcome& o, const std::string& what) {
        for (const std::string& secret : secretForms()) {
            EXPECT_EQ(o.out.find(secret), std::string::npos) << what << ": standard output";
            EXPECT_EQ(o.err.find(secret), std::string::npos) << what << ": standard error\n"
                                                             << o.err;
        }
        int files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(work_)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            const std::string text = readFile(entry.path());
            for (const std::string& secret : secretForms())
                EXPECT_EQ(text.find(secret), std::string::npos) << what << ": " << entry.path();
        }
        EXPECT_GT(files, 0) << what << ": the run wrote no file to look into";
    }

    testing::TempDir inis_;
    testing::TempDir temp_;
    const fs::path work_ = temp_.path() / "work";
    const fs::path streams_ = temp_.path() / "streams";
};

TEST_F(Secrets, SimulatedRunsWithFailuresShowNoPassword) {
    const fs::path clear = ini("clear.ini", "srv", kPassword, false);
    const fs::path scrambled = ini("scrambled.ini", "srv", kPassword, true);
    const fs::path lager = inis_.write("lager.sql", "CREATE DATABASE Lagerwelt\nGO\n");
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const std::string t = (work_ / "t").string();
    const Case cases[] = {
        {"a clean run",
         {"--demo", "--ini", clear.string(), "--transcript", t + "1.jsonl", "--save-state",
          (work_ / "state.sql").string()}},
        {"statement failures",
         {"--demo", "--ini", scrambled.string(), "--fail", "ALTER TABLE", "--fail", "INSERT",
          "--transcript", t + "2.jsonl", "--save-state", (work_ / "state2.sql").string()}},
        {"an unguarded failure",
         {"--demo", "--ini", clear.string(), "--fail", "master.dbo.sysdatabases", "--transcript",
          t + "3.jsonl"}},
        {"a connection failure",
         {"--simulate", lager.string(), "--ini", scrambled.string(), "--transcript",
          t + "4.jsonl"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = run(args);
        EXPECT_NE(o.status, 2) << c.what << "\n" << o.err;  // the run did run
        expectNoSecret(o, c.what);
    }
    // The failures were there to be shown.
    EXPECT_NE(readFile(t + "2.jsonl").find("Simulated failure"), std::string::npos);
    EXPECT_NE(readFile(t + "4.jsonl").find("False parameters"), std::string::npos);
}

/// The product's demo databases behind the TDS endpoint, the password its login's.
class SecretsOverTds : public Secrets {
  protected:
    void SetUp() override {
        Secrets::SetUp();
        if (!db::testing::freeTdsInstalled()) GTEST_SKIP() << "FreeTDS is not registered";
        const fs::path data = fs::path(NORVAN_SOURCE_DIR) / "data/sim";
        sim::loadDemo(server_,
                      {readFile(data / "demo_databases.sql"), readFile(data / "base_schema.sql"),
                       readFile(data / "base_schema_tmp.sql"), readFile(data / "demo_rows.sql")});
        endpoint_ =
            std::make_unique<tds::Endpoint>(server_, tds::EndpointOptions{0, "sa", kPassword});
    }
    std::string dataSource() const { return "127.0.0.1," + std::to_string(endpoint_->port()); }

    sim::Server server_;
    std::unique_ptr<tds::Endpoint> endpoint_;
};

TEST_F(SecretsOverTds, RealRunsLoginFailuresAndRefusedConnectionsShowNoPassword) {
    // The audit log goes to the state folder, as for every real run. The run
    // goes as far as the endpoint takes it: until it takes parameter values,
    // each database ends at its first statement with parameters.
    const Outcome good =
        run({"--headless", "--ini", ini("scrambled.ini", dataSource(), kPassword, true).string()});
    expectNoSecret(good, "a run over the endpoint");
    bool loggedIn = false;
    for (const auto& entry : fs::recursive_directory_iterator(work_ / "state"))
        if (entry.is_regular_file() &&
            readFile(entry.path()).find("\"record\":\"statement\"") != std::string::npos)
            loggedIn = true;
    EXPECT_TRUE(loggedIn) << "the run sent no statement\n" << good.err;

    const Outcome wrong = run(
        {"--headless", "--ini", ini("wrong.ini", dataSource(), kWrongPassword, false).string()});
    EXPECT_EQ(wrong.status, 1) << wrong.err;
    EXPECT_NE(wrong.err.find("Login failed"), std::string::npos) << wrong.err;
    expectNoSecret(wrong, "a wrong password");

    const Outcome refused =
        run({"--headless", "--ini", ini("refused.ini", "127.0.0.1,1", kPassword, true).string(),
             "--transcript", (work_ / "refused.jsonl").string()});
    EXPECT_EQ(refused.status, 1) << refused.err;
    expectNoSecret(refused, "a refused connection");
}

#ifdef NORVAN_UPDATE_HAS_WINDOW
/// A virtual X server for the window, on a display number it picks itself.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const fs::path& dir) {
        const fs::path number = dir / "display";
        std::vector<std::string> argv{"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten",
                                      "tcp",           "-screen",    "0", "1024x768x24"};
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, number.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; pid_ != 0 && i < 100 && display_.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::string text = readFile(number);
            if (text.ends_with("\n")) display_ = ":" + text.substr(0, text.size() - 1);
        }
    }
    ~VirtualDisplay() {
        if (pid_ == 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    /// ":N", or empty when the server did not start.
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = 0;
    std::string display_;
};

TEST_F(Secrets, TheWindowShowsNoPasswordAndPrintsNone) {
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay x(inis_.path());
    if (x.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    const std::vector<std::string> env{"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb"};
    const fs::path t1 = work_ / "t1.jsonl", t2 = work_ / "t2.jsonl";

    // A clean run closes its window by itself.
    const Outcome clean =
        run({"--demo", "--ini", ini("clear.ini", "srv", kPassword, false).string(), "--transcript",
             t1.string()},
            env);
    EXPECT_EQ(clean.status, 0) << clean.err;
    // The window shows the captions the console would print.
    EXPECT_EQ(clean.err.find("Norvan001/"), std::string::npos) << "not the window:\n" << clean.err;

    // After a failure the window stays open with the error box: the test closes
    // it with a stop request once the box is up (its record is written first).
    const Outcome failed =
        run({"--demo", "--ini", ini("scrambled.ini", "srv", kPassword, true).string(), "--fail",
             "master.dbo.sysdatabases", "--transcript", t2.string()},
            env, [&, sent = false](pid_t pid) mutable {
                if (!sent && readFile(t2).find("\"record\":\"dialog\"") != std::string::npos) {
                    std::this_thread::sleep_for(std::chrono::seconds(1));
                    ::kill(pid, SIGTERM);
                    sent = true;
                }
            });
    EXPECT_NE(failed.status, 0) << failed.err;
    EXPECT_NE(readFile(t2).find("Simulated failure"), std::string::npos);
    expectNoSecret(clean, "the window's clean run");
    expectNoSecret(failed, "the window after a failure");
}
#endif

TEST_F(Secrets, OutputFilesAreCreatedReadableByTheirOwnerOnly) {
    ::umask(022);
    const fs::path transcript = work_ / "t.jsonl", state = work_ / "state.sql";
    const Outcome o = run({"--headless", "--demo", "--transcript", transcript.string(),
                           "--save-state", state.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    for (const fs::path& file : {transcript, state}) {
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }
}

}  // namespace
}  // namespace norvan
