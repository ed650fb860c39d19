#pragma once
// A slow line over any Connection: every statement waits a fixed time before
// it is passed on, so that benchmarks and manual runs can show how the update
// behaves when each round trip to the server costs something.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "db/ConnectionDecorator.h"

namespace norvan::db {

/// Decorates `inner`: execute() and query() wait `perCall` first; everything
/// else, results and errors included, is passed on unchanged. The delay is fixed
/// when the connection is made, so the connections of one factory share no state.
class LatencyConnection : public ConnectionDecorator {
  public:
    LatencyConnection(std::unique_ptr<Connection> inner, std::chrono::microseconds perCall);

    void execute(const std::string& sql, const std::vector<Param>& params = {}) override;
    Rows query(const std::string& sql, const std::vector<Param>& params = {}) override;

  private:
    void wait() const;

    std::chrono::microseconds perCall_;
};

/// A factory whose connections wait `perCall` before every statement.
ConnectionFactory withLatency(ConnectionFactory inner, std::chrono::microseconds perCall);

}  // namespace norvan::db
