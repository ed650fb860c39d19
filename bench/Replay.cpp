#include "Replay.h"

#include <chrono>
#include <utility>

#include "db/ConnectionDecorator.h"

namespace norvan::bench {

std::size_t Tape::statements() const {
    std::size_t n = 0;
    for (const TapeCall& call : calls) n += call.kind != TapeCall::Kind::Open;
    return n;
}

namespace {

class RecordingConnection : public db::ConnectionDecorator {
  public:
    RecordingConnection(std::unique_ptr<db::Connection> inner, Tape& tape)
        : ConnectionDecorator(std::move(inner)), tape_(tape) {}

    void open(const std::string& connectionString) override {
        TapeCall call = started(TapeCall::Kind::Open, connectionString, 0);
        run(call, [&] { inner().open(connectionString); });
    }
    void execute(const std::string& sql, const std::vector<db::Param>& params) override {
        TapeCall call = started(TapeCall::Kind::Execute, sql, params.size());
        run(call, [&] { inner().execute(sql, params); });
    }
    db::Rows query(const std::string& sql, const std::vector<db::Param>& params) override {
        TapeCall call = started(TapeCall::Kind::Query, sql, params.size());
        run(call, [&] { call.rows = inner().query(sql, params); });
        return tape_.calls.back().rows;
    }

  private:
    static TapeCall started(TapeCall::Kind kind, const std::string& text, std::size_t params) {
        TapeCall call;
        call.kind = kind;
        call.text = text;
        call.params = params;
        return call;
    }

    template <typename F>
    void run(TapeCall& call, F&& f) {
        try {
            f();
        } catch (const db::Error& e) {
            call.failed = true;
            call.lost = dynamic_cast<const db::ConnectionLost*>(&e) != nullptr;
            call.message = e.what();
            call.diagnostics = e.diagnostics();
            call.databaseAfter = inner().database();
            tape_.calls.push_back(std::move(call));
            throw;
        }
        call.databaseAfter = inner().database();
        tape_.calls.push_back(std::move(call));
    }

    Tape& tape_;
};

const char* kindName(TapeCall::Kind kind) {
    switch (kind) {
        case TapeCall::Kind::Open:
            return "open";
        case TapeCall::Kind::Execute:
            return "execute";
        case TapeCall::Kind::Query:
            return "query";
    }
    return "?";
}

class ReplayConnection : public db::Connection {
  public:
    ReplayConnection(const Tape& tape, std::shared_ptr<std::size_t> position,
                     db::WireObserver observer)
        : tape_(tape), position_(std::move(position)), observer_(std::move(observer)) {}
    ~ReplayConnection() override { close(); }

    void open(const std::string& connectionString) override {
        close();
        const auto start = std::chrono::steady_clock::now();
        const TapeCall& call = next(TapeCall::Kind::Open, connectionString, 0);
        db::WireEvent login;
        login.kind = db::WireEventKind::Connect;
        login.database = call.databaseAfter;
        if (call.failed) {
            login.ok = false;
            login.error = call.message;
        } else {
            open_ = true;
            database_ = call.databaseAfter;
        }
        login.ms = db::millisecondsSince(start);
        db::tell(observer_, login);
        if (call.failed) raise(call);
    }
    void close() noexcept override {
        if (!open_) return;
        open_ = false;
        db::WireEvent event;
        event.kind = db::WireEventKind::Disconnect;
        event.database = database_;
        database_.clear();
        db::tell(observer_, event);
    }
    bool isOpen() const noexcept override { return open_; }
    std::string database() const override { return database_; }

    void execute(const std::string& sql, const std::vector<db::Param>& params) override {
        statement(TapeCall::Kind::Execute, sql, params);
    }
    db::Rows query(const std::string& sql, const std::vector<db::Param>& params) override {
        return statement(TapeCall::Kind::Query, sql, params).rows;
    }

  private:
    const TapeCall& statement(TapeCall::Kind kind, const std::string& sql,
                              const std::vector<db::Param>& params) {
        const auto start = std::chrono::steady_clock::now();
        const TapeCall& call = next(kind, sql, params.size());
        if (observer_) {
            db::WireEvent event;
            event.database = database_;
            event.sql = sql;
            event.params = params;
            event.query = kind == TapeCall::Kind::Query;
            event.ok = !call.failed;
            if (call.failed) event.error = call.message;
            event.ms = db::millisecondsSince(start);
            db::tell(observer_, event);
        }
        database_ = call.databaseAfter;
        if (call.failed) raise(call);
        return call;
    }

    const TapeCall& next(TapeCall::Kind kind, const std::string& text, std::size_t params) {
        const std::size_t at = (*position_)++;
        if (at >= tape_.calls.size())
            throw ReplayDiverged("call " + std::to_string(at) + " (" + kindName(kind) + " " +
                                 text.substr(0, 200) + ") is past the tape's end");
        const TapeCall& call = tape_.calls[at];
        if (call.kind != kind || call.text != text || call.params != params)
            throw ReplayDiverged("call " + std::to_string(at) + " is " + kindName(kind) + " " +
                                 text.substr(0, 200) + "; the tape holds " + kindName(call.kind) +
                                 " " + call.text.substr(0, 200));
        return call;
    }

    [[noreturn]] static void raise(const TapeCall& call) {
        if (call.lost) throw db::ConnectionLost(call.message, call.diagnostics);
        throw db::Error(call.message, call.diagnostics);
    }

    const Tape& tape_;
    std::shared_ptr<std::size_t> position_;
    db::WireObserver observer_;
    bool open_ = false;
    std::string database_;
};

}  // namespace

db::ConnectionFactory recording(db::ConnectionFactory inner, Tape& tape) {
    return [inner = std::move(inner), &tape]() -> std::unique_ptr<db::Connection> {
        return std::make_unique<RecordingConnection>(inner(), tape);
    };
}

db::ConnectionFactory replaying(const Tape& tape, db::WireObserver observer) {
    auto position = std::make_shared<std::size_t>(0);
    return [&tape, position, observer]() -> std::unique_ptr<db::Connection> {
        return std::make_unique<ReplayConnection>(tape, position, observer);
    };
}

}  // namespace norvan::bench
