#include "db/LatencyConnection.h"

#include <thread>

namespace norvan::db {

LatencyConnection::LatencyConnection(std::unique_ptr<Connection> inner,
                                     std::chrono::microseconds perCall)
    : ConnectionDecorator(std::move(inner)), perCall_(perCall) {}

void LatencyConnection::execute(const std::string& sql, const std::vector<Param>& params) {
    wait();
    ConnectionDecorator::execute(sql, params);
}

Rows LatencyConnection::query(const std::string& sql, const std::vector<Param>& params) {
    wait();
    return ConnectionDecorator::query(sql, params);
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
