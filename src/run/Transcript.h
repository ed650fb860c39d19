#pragma once
// A connection decorator that writes one JSON object per line for every
// statement it passes on: what was sent, to which database, and how it ended.

#include <iosfwd>
#include <memory>
#include <stdexcept>

#include "db/Connection.h"

namespace norvan::run {

/// Writing the transcript failed. Not a db::Error on purpose: no step's failure
/// policy takes it for a statement's failure, so it ends the update run.
class TranscriptWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Decorates `inner`; every query() and execute() appends one line to `out`:
/// {"db":..., "kind":"query"|"execute", "sql":..., "params":[...], "ok":bool,
///  "error":message|null, "ms":duration}. The connection string given to open()
/// is never written (it carries the password). Errors are passed on unchanged.
/// A line that cannot be written (the stream fails on its flush) throws
/// TranscriptWriteError after the statement has run.
class TranscriptConnection : public db::Connection {
  public:
    TranscriptConnection(std::unique_ptr<db::Connection> inner, std::shared_ptr<std::ostream> out);

    void open(const std::string& connectionString) override;
    void close() noexcept override;
    bool isOpen() const noexcept override;
    std::string database() const override;
    void execute(const std::string& sql, const std::vector<db::Param>& params = {}) override;
    db::Rows query(const std::string& sql, const std::vector<db::Param>& params = {}) override;

  private:
    void record(const char* kind, const std::string& sql, const std::vector<db::Param>& params,
                const std::string* error, double ms);

    std::unique_ptr<db::Connection> inner_;
    std::shared_ptr<std::ostream> out_;
};

/// A factory whose connections are transcribed to `out` (shared by all of them).
db::ConnectionFactory transcribed(db::ConnectionFactory inner, std::shared_ptr<std::ostream> out);

}  // namespace norvan::run
