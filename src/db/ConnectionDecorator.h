#pragma once
// The common base of the connection decorators (faults, latency, ...): it
// passes every call on to the connection it wraps, so a decorator overrides
// only the calls it changes.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/Connection.h"

namespace norvan::db {

/// Owns `inner` and passes every call on to it unchanged, errors included.
class ConnectionDecorator : public Connection {
  public:
    explicit ConnectionDecorator(std::unique_ptr<Connection> inner) : inner_(std::move(inner)) {}

    void open(const std::string& connectionString) override { inner_->open(connectionString); }
    void close() noexcept override { inner_->close(); }
    bool isOpen() const noexcept override { return inner_->isOpen(); }
    std::string database() const override { return inner_->database(); }
    void execute(const std::string& sql, const std::vector<Param>& params = {}) override {
        inner_->execute(sql, params);
    }
    Rows query(const std::string& sql, const std::vector<Param>& params = {}) override {
        return inner_->query(sql, params);
    }

  protected:
    Connection& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<Connection> inner_;
};

}  // namespace norvan::db
