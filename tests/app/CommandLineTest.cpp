/*
 * Tests the command-line parser and the usage text. It covers the argument lists that are accepted
 * and the Options they fill, the precedence among the help, version and reference-data actions,
 * the exact error message for each rejected list, and that the help names every option and lists
 * exit statuses 0 to 6. Each good case asserts ok() first and prints the parser's error when that
 * fails.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace norvan::app {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, GoodCommandLines) {
    {
        // No arguments give the Run action, with every optional setting left unset and no
        // simulation.
        const auto r = parseCommandLine({});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.options.action, Options::Action::Run);
        EXPECT_FALSE(r.options.iniFile);
        EXPECT_FALSE(r.options.headless);
        EXPECT_FALSE(r.options.simulated());
        EXPECT_FALSE(r.options.keepGoing);
        EXPECT_FALSE(r.options.jobs);
    }
    {
        // Options take a value either as the next argument or after an equals sign.
        const auto r =
            parseCommandLine({"--ini", "/etc/a.ini", "--headless", "--transcript=t.jsonl"});
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.iniFile, std::filesystem::path("/etc/a.ini"));
        EXPECT_TRUE(r.options.headless);
        EXPECT_EQ(r.options.transcript, std::filesystem::path("t.jsonl"));
        EXPECT_FALSE(r.options.noTranscript);
        EXPECT_FALSE(r.options.simulated());
    }
    {
        const auto r = parseCommandLine({"--no-transcript", "--keep-going", "--jobs", "8"});
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.options.noTranscript);
        EXPECT_TRUE(r.options.keepGoing);
        EXPECT_EQ(r.options.jobs, 8);
    }
    {
        // --simulate and --fail may repeat and collect their values in order. In --fail=x=y only
        // the first equals sign separates, so the pattern is x=y. A --simulate script makes
        // simulated() true, which --save-state and --fail require.
        const auto r =
            parseCommandLine({"--simulate", "a.sql", "--fail", "ALTER TABLE", "--simulate=b.sql",
                              "--fail=x=y", "--save-state", "out.sql"});
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.options.simulated());
        EXPECT_EQ(r.options.simulateScripts,
                  (std::vector<std::filesystem::path>{"a.sql", "b.sql"}));
        EXPECT_EQ(r.options.failPatterns, (Args{"ALTER TABLE", "x=y"}));
        EXPECT_EQ(r.options.saveState, std::filesystem::path("out.sql"));
    }
    {
        // --demo alone makes simulated() true, so --fail is accepted without any script.
        const auto r = parseCommandLine({"--demo", "--fail", "tblLSB", "--bank-codes", "blz.txt",
                                         "--reference-dir", "dir", "--screenshot", "w.png"});
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.options.demo);
        EXPECT_TRUE(r.options.simulated());
        EXPECT_EQ(r.options.bankCodes, std::filesystem::path("blz.txt"));
        EXPECT_EQ(r.options.referenceDir, std::filesystem::path("dir"));
        EXPECT_EQ(r.options.screenshot, std::filesystem::path("w.png"));
    }
}

TEST(CommandLineTest, ActionsTakePrecedenceInTheOrderHelpVersionReferenceData) {
    // Each list yields its expected action even when a lower-ranked action flag is also given; for
    // example, -h with --version still gives Help.
    const std::pair<Args, Options::Action> cases[] = {
        {{"--help"}, Options::Action::Help},
        {{"-h", "--version"}, Options::Action::Help},
        {{"--version", "--reference-data"}, Options::Action::Version},
        {{"--reference-data", "--bank-codes", "blz.txt"}, Options::Action::ReferenceData},
        // --reference-data does not run anything, so simulation-only options are no error.
        {{"--reference-data", "--fail", "x"}, Options::Action::ReferenceData},
    };
    for (const auto& [args, action] : cases) {
        const auto r = parseCommandLine(args);
        ASSERT_TRUE(r.ok()) << args.front() << ": " << r.error;
        EXPECT_EQ(r.options.action, action) << args.front();
    }
}

TEST(CommandLineTest, BadCommandLinesSayWhy) {
    // Messages quote the argument as written. A flag given with =value is an unknown option, and a
    // value-taking option at the end or with an empty =value is rejected. Repeats of single-valued
    // options fail. --jobs rejects zero, 65, negatives, trailing characters and an eleven-digit
    // number, all with the same message.
    const std::pair<Args, std::string> cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--headless=yes"}, "unknown option '--headless=yes'"},
        {{"extra.ini"}, "unexpected argument 'extra.ini'"},
        {{"--ini"}, "option '--ini' needs a value"},
        {{"--demo", "--simulate"}, "option '--simulate' needs a value"},
        {{"--ini="}, "option '--ini' needs a non-empty value"},
        {{"--ini", "a", "--ini", "b"}, "option '--ini' may be given only once"},
        {{"--transcript", "a", "--transcript=b"}, "option '--transcript' may be given only once"},
        {{"--save-state", "s.sql"}, "option '--save-state' needs --simulate or --demo"},
        {{"--fail", "ALTER"}, "option '--fail' needs --simulate or --demo"},
        {{"--jobs", "0"}, "option '--jobs' needs a whole number from 1 to 64, not '0'"},
        {{"--jobs=65"}, "option '--jobs' needs a whole number from 1 to 64, not '65'"},
        {{"--jobs", "-2"}, "option '--jobs' needs a whole number from 1 to 64, not '-2'"},
        {{"--jobs", "4x"}, "option '--jobs' needs a whole number from 1 to 64, not '4x'"},
        {{"--jobs", "99999999999"},
         "option '--jobs' needs a whole number from 1 to 64, not '99999999999'"},
        {{"--jobs=2", "--jobs=3"}, "option '--jobs' may be given only once"},
        {{"--no-transcript", "--transcript", "t"},
         "options '--transcript' and '--no-transcript' exclude each other"},
    };
    for (const auto& [args, message] : cases) {
        const auto r = parseCommandLine(args);
        // EXPECT rather than ASSERT, so one wrong case does not hide the ones after it.
        EXPECT_FALSE(r.ok()) << args.front();
        EXPECT_EQ(r.error, message);
    }
}

TEST(CommandLineTest, HelpNamesEveryOptionAndTheExitStatuses) {
    const std::string help = usageText();
    for (const char* option :
         {"--ini FILE", "--headless", "--simulate SCRIPT", "--demo", "--transcript FILE",
          "--save-state FILE", "--fail PATTERN", "--reference-data", "--bank-codes FILE",
          "--reference-dir DIR", "--version", "--help", "--no-transcript", "--keep-going",
          "--jobs N"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // Each status appears at the start of a line, two blanks in and two blanks after, as in "\n  3
    // ".
    for (int status = 0; status <= 6; ++status) {
        EXPECT_NE(help.find("\n  " + std::to_string(status) + "  "), std::string::npos) << status;
    }
    // The help names the state directory under the user's home.
    EXPECT_NE(help.find("~/.local/state/norvan-update/"), std::string::npos);
}

}  // namespace
}  // namespace norvan::app
