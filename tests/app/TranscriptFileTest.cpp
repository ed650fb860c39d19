/*
 * Covers where transcripts go, how they are created and named, how old ones are pruned and how a
 * named file is prepared, each test working under its own temporary directory. The helpers here
 * turn stat results and directory listings into values the tests can compare. The pruning test
 * makes its inputs with createTranscriptFile, so a change to the naming scheme affects both that
 * test and the naming test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "../TempDir.h"
#include "app/TranscriptFile.h"

namespace norvan::app {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

/// 2026-12-14 08:30:05 UTC plus `seconds`.
system_clock::time_point at(int seconds = 0) {
    return system_clock::from_time_t(1797237005 + seconds);
}

// Keeps only the permission bits, so 0600 compares equal whatever file-type bits stat reports. A
// failed stat is recorded as a failure and yields 0 from the value-initialised struct.
unsigned mode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// Sorted because directory_iterator gives no order, so the result can be compared to a fixed list.
std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class TranscriptFileTest : public ::testing::Test {
  protected:
    testing::TempDir temp_;
    const fs::path dir_ = temp_.path();
};

// Each case drops one more source: an absolute state directory is used, a relative or empty one
// falls back to .local/state under the home directory, and with neither the folder sits beside the
// configuration file.
TEST_F(TranscriptFileTest, TheFolderFollowsTheXdgRulesThenTheConfigurationFile) {
    const fs::path ini = "/opt/norvan/SysDBAdo.INI";
    const struct {
        StateEnvironment env;
        fs::path expected;
    } cases[] = {
        {{"/var/state", "/home/kasse"}, "/var/state/norvan-update"},
        // A relative XDG_STATE_HOME is invalid and ignored.
        {{"state", "/home/kasse"}, "/home/kasse/.local/state/norvan-update"},
        {{"", "/home/kasse"}, "/home/kasse/.local/state/norvan-update"},
        {{"", ""}, "/opt/norvan/norvan-update"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(transcriptDirectory(c.env, ini), c.expected) << c.env.xdgStateHome;
    }
}

// All three calls share one second. The first gets the bare timestamp name and later ones get -2
// and -3 suffixes instead of overwriting it.
TEST_F(TranscriptFileTest, FilesAreNamedByStartTimeUniqueAndPrivate) {
    const fs::path dir = dir_ / "state" / "norvan-update";
    const fs::path first = createTranscriptFile(dir, at());
    const fs::path second = createTranscriptFile(dir, at());
    const fs::path third = createTranscriptFile(dir, at());
    EXPECT_EQ(first, dir / "2026-12-14T08-30-05.jsonl");
    EXPECT_EQ(second, dir / "2026-12-14T08-30-05-2.jsonl");
    EXPECT_EQ(third, dir / "2026-12-14T08-30-05-3.jsonl");
    EXPECT_EQ(mode(first), 0600u);
    EXPECT_EQ(mode(dir), 0700u);
    EXPECT_EQ(mode(dir_ / "state"), 0700u) << "missing parents are created private too";

    // A regular file where a parent directory must go makes directory creation fail, which must
    // come out as runtime_error.
    std::ofstream(dir_ / "blocker") << "a file";
    EXPECT_THROW(createTranscriptFile(dir_ / "blocker" / "norvan-update", at()),
                 std::runtime_error);
}

// Twelve hourly runs plus a second run in hour 11 give thirteen transcripts. Keeping 3 leaves the
// hour-10 file and both hour-11 files. The non-jsonl file, the non-timestamp jsonl and the
// directory with a timestamp name all survive.
TEST_F(TranscriptFileTest, PruningKeepsTheNewestOfOurFilesAndNothingElseIsTouched) {
    // Thirteen runs, two of them in the same second; the numbered one is newer.
    for (int i = 0; i < 12; ++i) createTranscriptFile(dir_, at(i * 3600));
    createTranscriptFile(dir_, at(11 * 3600));
    for (const char* other : {"notes.txt", "2026-12-14T08-30-05.json", "keep.jsonl"}) {
        std::ofstream(dir_ / other) << "x";
    }
    fs::create_directory(dir_ / "2026-01-01T00-00-00.jsonl");

    pruneTranscripts(dir_, 3);
    EXPECT_EQ(names(dir_),
              (std::vector<std::string>{"2026-01-01T00-00-00.jsonl", "2026-12-14T08-30-05.json",
                                        "2026-12-14T18-30-05.jsonl", "2026-12-14T19-30-05-2.jsonl",
                                        "2026-12-14T19-30-05.jsonl", "keep.jsonl", "notes.txt"}));
}

// Starts from a 0644 file with content, so both the tightening and the truncation are checked. A
// missing file is created, but a missing parent throws.
TEST_F(TranscriptFileTest, ANamedFileIsMadePrivateAndEmptied) {
    const fs::path file = dir_ / "t.jsonl";
    std::ofstream(file) << "old";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    prepareTranscriptFile(file);
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(fs::file_size(file), 0u);

    prepareTranscriptFile(dir_ / "new.jsonl");
    EXPECT_EQ(mode(dir_ / "new.jsonl"), 0600u);
    EXPECT_THROW(prepareTranscriptFile(dir_ / "no" / "such" / "t.jsonl"), std::runtime_error);
}

}  // namespace
}  // namespace norvan::app
