#pragma once
// Test doubles shared by the toolkit, stage and run tests: a scripted
// connection that records what it is sent, and a Ui that records what it shows.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "db/Connection.h"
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
/// rows), fails statements that match a fault, and records everything it is sent.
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
    /// Statements containing `needle` fail with `message`, `times` times (-1: always).
    void fail(std::string needle, std::string message, int times = -1) {
        faults_.push_back({std::move(needle), std::move(message), times});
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
        check(sql);
    }
    db::Rows query(const std::string& sql, const std::vector<db::Param>& params = {}) override {
        sent.push_back({"query", sql, params});
        check(sql);
        for (const auto& [needle, result] : answers_)
            if (sql.find(needle) != std::string::npos) return result;
        return {};
    }

    std::vector<Sent> sent;
    std::vector<std::string> opened;
    bool open_ = true;
    std::string database_;

  private:
    struct Fault {
        std::string needle, message;
        int times;
    };
    void check(const std::string& sql) {
        for (auto& f : faults_) {
            if (f.times != 0 && sql.find(f.needle) != std::string::npos) {
                if (f.times > 0) --f.times;
                throw db::Error(f.message);
            }
        }
    }
    std::vector<std::pair<std::string, db::Rows>> answers_;
    std::vector<Fault> faults_;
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
