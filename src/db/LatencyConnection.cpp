#include "db/LatencyConnection.h"

#include <thread>

namespace norvan::db {

LatencyConnection::LatencyConnection(std::unique_ptr<Connection> inner,
                                     std::chrono::microseconds perCall)
    : inner_(std::move(inner)), perCall_(perCall) {}

void LatencyConnection::open(const std::string& connectionString) {
    inner_->open(connectionString);
}

void LatencyConnection::close() noexcept {
    inner_->close();
}

bool LatencyConnection::isOpen() const noexcept {
    return inner_->isOpen();
}

std::string LatencyConnection::database() const {
    return inner_->database();
}

void LatencyConnection::execute(const std::string& sql, const std::vector<Param>& params) {
    wait();
    inner_->execute(sql, params);
}

Rows LatencyConnection::query(const std::string& sql, const std::vector<Param>& params) {
    wait();
    return inner_->query(sql, params);
}

void LatencyConnection::wait() const {
    if (perCall_ > std::chrono::microseconds::zero()) std::this_thread::sleep_for(perCall_);
}

ConnectionFactory withLatency(ConnectionFactory inner, std::chrono::microseconds perCall) {
    return [inner = std::move(inner), perCall]() -> std::unique_ptr<Connection> {
        return std::make_unique<LatencyConnection>(inner(), perCall);
    };
}

}  // namespace norvan::db
