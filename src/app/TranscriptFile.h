#pragma once
// Where the transcript of a run goes: by default one file per run in the
// user's state directory, named by the run's start time, the newest kept.
// Transcripts name the server, the databases and every statement, so the
// files and their folder are the owner's alone.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace norvan::app {

/// The environment the state directory is chosen from (given, not read, so
/// that callers and tests decide).
struct StateEnvironment {
    std::string xdgStateHome;  ///< $XDG_STATE_HOME, "" when unset
    std::string home;          ///< $HOME, "" when unset
};

/// How many transcript files the default folder keeps.
inline constexpr std::size_t kTranscriptsKept = 50;

/// The folder of the default transcripts: $XDG_STATE_HOME/norvan-update when
/// that is an absolute path (the XDG rule: relative ones are ignored), else
/// $HOME/.local/state/norvan-update, else a folder norvan-update beside
/// `configFile`.
std::filesystem::path transcriptDirectory(const StateEnvironment& env,
                                          const std::filesystem::path& configFile);

/// Creates `dir` (and missing parents) with mode 0700 and in it a new, empty
/// file readable and writable by its owner only, named by `start` in UTC
/// ("2026-12-14T08-30-05.jsonl"; "...05-2.jsonl" and on when that name is
/// taken). Returns its path. Throws std::runtime_error when it cannot.
std::filesystem::path createTranscriptFile(const std::filesystem::path& dir,
                                           std::chrono::system_clock::time_point start);

/// Removes the oldest transcripts in `dir` so that `keep` remain. Only files
/// named as createTranscriptFile names them are counted or removed; failures
/// to remove are ignored (the next run tries again).
void pruneTranscripts(const std::filesystem::path& dir, std::size_t keep);

/// Creates or truncates `file` for a transcript: created with mode 0600, and an
/// existing regular file is set to 0600 too. Throws std::runtime_error.
void prepareTranscriptFile(const std::filesystem::path& file);

}  // namespace norvan::app
