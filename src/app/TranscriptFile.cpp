#include "app/TranscriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <regex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace norvan::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "norvan-update";
constexpr const char* kExtension = ".jsonl";
/// More runs than this in one second means something else is wrong.
constexpr int kMaxSameSecond = 1000;

std::runtime_error failure(const std::string& what, const fs::path& path) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

/// mkdir -p with mode 0700 for every folder it creates; folders already there
/// are left as they are.
void createPrivateDirectories(const fs::path& dir) {
    fs::path partial;
    for (const fs::path& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            throw failure("cannot create the transcript folder", partial);
        }
    }
    if (!fs::is_directory(dir)) {
        errno = ENOTDIR;
        throw failure("cannot create the transcript folder", dir);
    }
}

std::string startStamp(std::chrono::system_clock::time_point start) {
    const std::time_t t = std::chrono::system_clock::to_time_t(start);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &utc);
    return text;
}

/// A transcript of ours: its start time and its number within that second
/// (1 for the first, which carries no number in its name).
struct Ours {
    fs::path path;
    std::string stamp;
    long number = 1;
};

bool parseName(const fs::path& path, Ours& out) {
    static const std::regex pattern(
        R"(^(\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2})(?:-([1-9]\d{0,8}))?\.jsonl$)");
    std::smatch m;
    const std::string name = path.filename().string();
    if (!std::regex_match(name, m, pattern)) return false;
    out.path = path;
    out.stamp = m[1];
    out.number = m[2].matched ? std::stol(m[2]) : 1;
    return true;
}

}  // namespace

fs::path transcriptDirectory(const StateEnvironment& env, const fs::path& configFile) {
    if (!env.xdgStateHome.empty() && fs::path(env.xdgStateHome).is_absolute()) {
        return fs::path(env.xdgStateHome) / kFolder;
    }
    if (!env.home.empty()) return fs::path(env.home) / ".local" / "state" / kFolder;
    std::error_code ec;
    const fs::path absolute = fs::absolute(configFile, ec);
    return (ec ? configFile : absolute).parent_path() / kFolder;
}

fs::path createTranscriptFile(const fs::path& dir, std::chrono::system_clock::time_point start) {
    createPrivateDirectories(dir);
    const std::string stamp = startStamp(start);
    for (int n = 1; n <= kMaxSameSecond; ++n) {
        const fs::path file =
            dir / (stamp + (n == 1 ? std::string() : "-" + std::to_string(n)) + kExtension);
        // O_EXCL: two runs starting in the same second never share a file.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return file;
        }
        if (errno != EEXIST) throw failure("cannot create the transcript file", file);
    }
    errno = EEXIST;
    throw failure("cannot create the transcript file", dir / (stamp + kExtension));
}

void pruneTranscripts(const fs::path& dir, std::size_t keep) {
    std::vector<Ours> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        Ours ours;
        if (it->is_regular_file(ec) && !it->is_symlink(ec) && parseName(it->path(), ours)) {
            found.push_back(std::move(ours));
        }
    }
    if (found.size() <= keep) return;
    std::sort(found.begin(), found.end(), [](const Ours& a, const Ours& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
    });
    for (std::size_t i = 0; i + keep < found.size(); ++i) fs::remove(found[i].path, ec);
}

void prepareTranscriptFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw failure("cannot write the transcript file", file);
    struct stat st {};
    // An existing file keeps its mode on open; one that others may read is made
    // private before anything is written to it. Devices (/dev/stdout) are left alone.
    const bool tighten = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0;
    if (tighten && ::fchmod(fd, 0600) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        throw failure("cannot make the transcript file private", file);
    }
    ::close(fd);
}

}  // namespace norvan::app
