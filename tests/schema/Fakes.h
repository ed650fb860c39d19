#pragma once
// Test doubles shared by the toolkit, stage and run tests: a scripted
// connection that records what it is sent (failures come from the fault
// decorator over it), and a Ui that records what it shows.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/Connection.h"
#include "db/FaultConnection.h"
#include "ui/Ui.h"

namespace norvan::testing {

/// Rows of text columns, built inline: rows({"name"}, {{"Norvan"}, {"Norvan001"}}).
inline db::Rows rows(std::vector<std::string> columns,
                     std::vector<std::vector<db::Value>> values = {}) {
    db::Rows r;
    for (auto& c : columns) r.columns.push_back({std::move(c), db::ColumnType::Text});
    r.rows = std::move(values);
    return r;
}

/// Answers queries by the first rule whose text occurs in the statement (else no
/// rows) and records everything it is sent.
class FakeConnection : public db::Connection {
  public:
    struct Sent {
        std::string kind;  // "query" or "execute"
        std::string sql;
        std::vector<db::Param> params;
    };

    explicit FakeConnection(std::string database = "Norvan001") : database_(std::move(database)) {}

    void answer(std::string needle, db::Rows result) {
        answers_.emplace_back(std::move(needle), std::move(result));
    }
    std::vector<std::string> executed() const {
        std::vector<std::string> out;
        for (const auto& s : sent)
            if (s.kind == "execute") out.push_back(s.sql);
        return out;
    }
    std::vector<std::string> all() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.sql);
        return out;
    }

    void open(const std::string& connectionString) override {
        opened.push_back(connectionString);
        open_ = true;
    }
    void close() noexcept override { open_ = false; }
    bool isOpen() const noexcept override { return open_; }
    std::string database() const override { return open_ ? database_ : std::string(); }
    void execute(const std::string& sql, const std::vector<db::Param>& params = {}) override {
        sent.push_back({"execute", sql, params});
    }
    db::Rows query(const std::string& sql, const std::vector<db::Param>& params = {}) override {
        sent.push_back({"query", sql, params});
        for (const auto& [needle, result] : answers_)
            if (sql.find(needle) != std::string::npos) return result;
        return {};
    }

    std::vector<Sent> sent;
    std::vector<std::string> opened;
    bool open_ = true;
    std::string database_;

  private:
    std::vector<std::pair<std::string, db::Rows>> answers_;
};

/// A FakeConnection behind the fault decorator: the code under test gets
/// `connection`, the test scripts and reads `fake` and makes calls fail through
/// `faults`. A call that a fault refuses never reaches the fake, so it is not in
/// `fake.sent`; `faults->fired()` counts those.
struct FaultyFake {
    explicit FaultyFake(std::string database = "Norvan001")
        : FaultyFake(std::make_unique<FakeConnection>(std::move(database))) {}

    std::shared_ptr<db::FaultRules> faults = std::make_shared<db::FaultRules>();
    FakeConnection& fake;
    db::FaultConnection connection;

  private:
    explicit FaultyFake(std::unique_ptr<FakeConnection> owned)
        : fake(*owned), connection(std::move(owned), faults) {}
};

/// Records every call as one line of text, in order.
class RecordingUi : public ui::Ui {
  public:
    struct Dialog {
        ui::DialogKind kind;
        std::string caption, message;
    };

    void showDialog(ui::DialogKind kind, const std::string& message) override {
        const std::string caption = ui::dialogCaption(kind);
        dialogs.push_back({kind, caption, message});
        events.push_back("dialog " + caption + ": " + message);
        if (onDialog) onDialog();
    }
    void setCaption(const std::string& caption) override {
        captions.push_back(caption);
        events.push_back("caption " + caption);
    }
    void setGauge(int percent) override {
        gauge.push_back(percent);
        events.push_back("gauge " + std::to_string(percent));
    }
    void setBusy(bool busy) override {
        busyDepth += busy ? 1 : -1;
        events.push_back(busy ? "busy" : "idle");
    }
    void processEvents() override {
        ++processed;
        if (onProcessEvents) onProcessEvents();
    }
    bool stopRequested() const override { return stop; }
    void note(const std::string& message) override {
        notes.push_back(message);
        events.push_back("note " + message);
    }

    std::vector<Dialog> dialogs;
    std::vector<std::string> captions, notes, events;
    std::vector<int> gauge;
    int busyDepth = 0;
    int processed = 0;
    bool stop = false;
    std::function<void()> onDialog, onProcessEvents;
};

}  // namespace norvan::testing
