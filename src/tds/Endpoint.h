#pragma once
// A TDS 7.4 endpoint in front of the simulated server: SQL Server's clients (FreeTDS, through
// unixODBC or its own tools) log in to it over TCP on the loopback address and run batches
// against the simulator, statement for statement, as against a server. Clear text only (the
// PRELOGIN answer says encryption is not supported), SQL logins only, one user and password.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/Server.h"

namespace norvan::tds {

struct EndpointOptions {
    int port = 0;  ///< 0: any free port (Endpoint::port() tells which)
    std::string user = "sa";
    std::string password;
    /// Waited on the endpoint's side before each answer (PRELOGIN, LOGIN7 and every request):
    /// a network's round-trip time, for benchmarks. 0: none.
    std::chrono::microseconds latency{0};
};

/// A connection's transaction as its client was told of it: open (with the descriptor its
/// begin announced, which the client sends back in the headers of its requests) or not.
struct TransactionState {
    std::uint64_t descriptor = 0;  ///< 0: none open
    std::uint64_t last = 0;        ///< the last descriptor handed out
};

/// The answer to one SQL batch: its statements' results, messages, errors and DONE tokens as
/// SQL Server sends them; the last DONE does not say "more". `database` is the session's
/// database before the batch (a USE is answered with its environment change). Inside a
/// procedure call (`inProcedure`, sp_executesql and its kin) the statements end with
/// DONEINPROC, all saying "more": the call's DONEPROC, the caller's, ends the answer. With
/// `transaction`, a transaction begun, committed or rolled back is announced (ENVCHANGE 8, 9,
/// 10) after the statement that did it, and `transaction` follows.
std::string answerBatch(const sim::BatchOutcome& outcome, const std::string& database,
                        bool inProcedure = false, TransactionState* transaction = nullptr);

/// Listens on 127.0.0.1 from construction to destruction and serves each connection on a
/// thread of its own. The server must outlive it; the simulator's own lock keeps the
/// connections' batches apart.
class Endpoint {
  public:
    /// Throws std::runtime_error when the port cannot be had.
    Endpoint(sim::Server& server, EndpointOptions options);
    ~Endpoint();
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    int port() const { return port_; }
    /// Drops every open connection at once, as a server that goes away does (the state stays);
    /// new connections are still taken.
    void dropConnections();
    /// The requests answered so far after a login (batches, procedure calls, transaction
    /// requests, cancels), across all connections: what a client's round trips are, the
    /// login's own exchanges (PRELOGIN, LOGIN7) apart.
    int requests() const;
    /// The time spent so far making the answers to those requests (the simulator's work and
    /// the encoding), the latency not included: what a benchmark takes for the server's time.
    std::chrono::nanoseconds answering() const;
    /// The logins accepted so far.
    int logins() const;
    /// Calls `hook` on a connection's thread with each request after a login (a batch, a
    /// procedure call, ...), numbered from 1 across all connections, before it is answered.
    /// Tests use it to drop every connection at a chosen point of a client's work.
    void onRequest(std::function<void(int request)> hook);

  private:
    void acceptLoop();
    void serve(int fd);
    void waitLatency() const;

    sim::Server& server_;
    EndpointOptions options_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    int requests_ = 0;
    int logins_ = 0;
    std::chrono::nanoseconds answering_{0};
    std::function<void(int)> onRequest_;
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<int> open_;  // sockets of the connections being served
    std::vector<std::thread> connections_;
};

}  // namespace norvan::tds
