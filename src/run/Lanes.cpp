#include "run/Lanes.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "schema/Databases.h"

namespace norvan::run {
namespace {

/// How long the run's thread waits for the passes before it lets the Ui handle its
/// events (painting, a close request) again.
constexpr std::chrono::milliseconds kEventInterval{50};

/// Carries the passes' calls over to the run's thread and carries them out there,
/// one at a time, in the order they came.
class Desk {
  public:
    /// From a pass's thread: `call` is carried out on the run's thread; returns when it
    /// is done and throws what it threw.
    void carryOut(const std::function<void()>& call) {
        Request request{&call, false, {}};
        std::unique_lock lock(mutex_);
        queue_.push_back(&request);
        wake_.notify_all();
        done_.wait(lock, [&] { return request.done; });
        if (request.error) std::rethrow_exception(request.error);
    }

    /// From the run's thread, before a pass's thread starts.
    void laneStarting() {
        std::lock_guard lock(mutex_);
        ++lanes_;
    }
    /// From a pass's thread, as the last thing it does.
    void laneEnded() {
        std::lock_guard lock(mutex_);
        --lanes_;
        wake_.notify_all();
    }

    /// On the run's thread: carries out the calls until every pass's thread has ended,
    /// letting `ui` handle its events in between.
    void serve(ui::Ui& ui) {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait_for(lock, kEventInterval, [&] { return !queue_.empty() || lanes_ == 0; });
            while (!queue_.empty()) {
                Request* request = queue_.front();
                queue_.pop_front();
                lock.unlock();
                try {
                    (*request->call)();
                } catch (...) {
                    request->error = std::current_exception();
                }
                lock.lock();
                request->done = true;
                done_.notify_all();
            }
            if (lanes_ == 0) return;
            lock.unlock();
            ui.processEvents();
            lock.lock();
        }
    }

  private:
    struct Request {
        const std::function<void()>* call;
        bool done = false;
        std::exception_ptr error;
    };

    std::mutex mutex_;
    std::condition_variable wake_;  ///< a call came, or a pass's thread ended
    std::condition_variable done_;  ///< a call was carried out
    std::deque<Request*> queue_;
    int lanes_ = 0;
};

/// What the run's thread keeps while the passes work: which database comes next, the
/// gauge of the whole run, the caption, and the failure that ends the run. Used on
/// the run's thread only, through the Desk.
class Board {
  public:
    Board(ui::Ui& ui, RunReport& report)
        : ui_(ui), report_(report), progress_(report.databases.size(), 0) {}

    /// The passes to give out next, in this order.
    void deal(std::vector<std::size_t> order) {
        order_ = std::move(order);
        next_ = 0;
    }

    /// The next database for a pass, or none: all given out, a stop was requested or a
    /// failure ends the run.
    std::optional<std::size_t> take() {
        if (closed_ || next_ == order_.size()) return std::nullopt;
        // Checked only between passes: a marker column and the one-time conversion
        // behind it must come from the same pass.
        if (ui_.stopRequested()) {
            stopped_ = true;
            closed_ = true;
            return std::nullopt;
        }
        const std::size_t index = order_[next_++];
        captionFor(index);
        return index;
    }

    /// The pass over `index` has ended, whatever became of it.
    void finished(std::size_t index) { progress(index, 100); }

    /// `error` ended the pass over `index` and ends the run: no pass starts after it.
    /// The first failure is the run's (a login given up on a stop request gives way to
    /// a real failure); a later one is its database's.
    void fail(std::size_t index, std::exception_ptr error) {
        closed_ = true;
        const bool stop = isStopRequest(error);
        if (!failure_ || (failure_->stop && !stop)) {
            if (failure_) laterFailure(*failure_);
            failure_ = Failure{index, std::move(error), stop};
        } else {
            laterFailure(Failure{index, std::move(error), stop});
        }
        progress(index, 100);
    }

    /// The pass over `index` shows something: the caption names its database.
    void captionFor(std::size_t index) {
        const std::string caption = report_.databases[index].name + "/" + ui::kApplicationTitle;
        if (caption == caption_) return;
        caption_ = caption;
        ui_.setCaption(caption);
    }

    /// The gauge of the pass over `index` stands at `percent`: the run's gauge shows the
    /// mean over every listed database. A pass's gauge going back to 0 at its end changes
    /// nothing.
    void progress(std::size_t index, int percent) {
        if (percent <= progress_[index]) return;
        progress_[index] = std::min(percent, 100);
        int sum = 0;
        for (int p : progress_) sum += p;
        const int whole = sum / static_cast<int>(progress_.size());
        if (whole == shownGauge_) return;
        shownGauge_ = whole;
        ui_.setGauge(whole);
    }

    bool closed() const { return closed_; }
    bool stopped() const { return stopped_; }
    /// The failure that ends the run, if any: its database and what was thrown.
    std::optional<std::pair<std::size_t, std::exception_ptr>> failure() const {
        if (!failure_) return std::nullopt;
        return std::make_pair(failure_->index, failure_->error);
    }

  private:
    struct Failure {
        std::size_t index;
        std::exception_ptr error;
        bool stop;
    };

    static bool isStopRequest(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const db::StopRequested&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    /// A failure after the run's own: its database failed (a login given up on a stop
    /// request leaves it not started).
    void laterFailure(const Failure& failure) {
        if (failure.stop) return;
        DatabaseResult& database = report_.databases[failure.index];
        database.status = DatabaseStatus::Failed;
        try {
            std::rethrow_exception(failure.error);
        } catch (const std::exception& e) {
            database.message = e.what();
        } catch (...) {
            database.message = "unknown failure";
        }
    }

    ui::Ui& ui_;
    RunReport& report_;
    std::vector<int> progress_;
    int shownGauge_ = -1;
    std::string caption_;
    std::vector<std::size_t> order_;
    std::size_t next_ = 0;
    bool closed_ = false;
    bool stopped_ = false;
    std::optional<Failure> failure_;
};

/// The Ui of one pass's thread: what it shows goes through the Desk to the run's Ui;
/// its gauge becomes its share of the run's gauge. Caption, busy cursor and event
/// handling stay with the run's thread.
class LaneUi : public ui::Ui {
  public:
    LaneUi(Desk& desk, Board& board, ui::Ui& runUi) : desk_(desk), board_(board), runUi_(runUi) {}

    /// The database of the pass under way.
    void setDatabase(std::size_t index) { database_ = index; }

    void showDialog(ui::DialogKind kind, const std::string& message) override {
        shown([&] { runUi_.showDialog(kind, message); });
    }
    void note(const std::string& message) override {
        shown([&] { runUi_.note(message); });
    }
    void workLeft(const std::string& message) override {
        shown([&] { runUi_.workLeft(message); });
    }
    void unfinishedGate(const std::string& database, const std::string& gate,
                        const std::string& lastError) override {
        shown([&] { runUi_.unfinishedGate(database, gate, lastError); });
    }
    void setGauge(int percent) override {
        desk_.carryOut([&] { board_.progress(database_, percent); });
    }
    void setCaption(const std::string&) override {}
    void setBusy(bool) override {}
    void processEvents() override {}
    bool stopRequested() const override { return false; }

  private:
    void shown(const std::function<void()>& call) {
        desk_.carryOut([&] {
            board_.captionFor(database_);
            call();
        });
    }

    Desk& desk_;
    Board& board_;
    ui::Ui& runUi_;
    std::size_t database_ = 0;
};

/// A thread's share of the passes: takes the next database until none is left.
void work(Lane& lane, LaneUi& laneUi, Desk& desk, Board& board, RunReport& report,
          const PassSetting& setting) {
    try {
        for (;;) {
            std::optional<std::size_t> index;
            desk.carryOut([&] { index = board.take(); });
            if (!index) break;
            laneUi.setDatabase(*index);
            try {
                passOver(report.databases[*index], lane, setting);
            } catch (...) {
                std::exception_ptr error = std::current_exception();
                desk.carryOut([&] { board.fail(*index, error); });
                break;
            }
            desk.carryOut([&] { board.finished(*index); });
        }
    } catch (...) {
        // The Desk's own calls throw nothing; nothing may leave the thread.
    }
    desk.laneEnded();
}

}  // namespace

void passesAtOnce(ui::Ui& ui, std::unique_ptr<db::Connection> first,
                  const db::ConnectionFactory& connect, const config::Settings& fields,
                  const PassSetting& setting, RunReport& report, int jobs, std::size_t& current) {
    std::vector<std::size_t> system;
    std::vector<std::size_t> tenants;
    for (std::size_t i = 0; i < report.databases.size(); ++i)
        (schema::isSystemDatabase(report.databases[i].name) ? system : tenants).push_back(i);

    Desk desk;
    Board board(ui, report);
    struct Worker {
        std::unique_ptr<LaneUi> ui;
        std::unique_ptr<Lane> lane;
    };
    std::vector<Worker> workers;
    const auto phase = [&](std::vector<std::size_t> order, std::size_t lanes) {
        lanes = std::min(lanes, order.size());
        board.deal(std::move(order));
        while (workers.size() < lanes) {
            auto laneUi = std::make_unique<LaneUi>(desk, board, ui);
            auto lane =
                std::make_unique<Lane>(first ? std::move(first) : connect(), *laneUi, fields);
            workers.push_back({std::move(laneUi), std::move(lane)});
        }
        std::vector<std::thread> threads;
        for (std::size_t k = 0; k < lanes; ++k) {
            desk.laneStarting();
            threads.emplace_back(work, std::ref(*workers[k].lane), std::ref(*workers[k].ui),
                                 std::ref(desk), std::ref(board), std::ref(report),
                                 std::cref(setting));
        }
        desk.serve(ui);
        for (std::thread& t : threads) t.join();
    };

    ui.setBusy(true);
    phase(std::move(system), 1);
    if (!board.closed()) phase(std::move(tenants), static_cast<std::size_t>(std::max(jobs, 1)));
    ui.setBusy(false);

    if (const auto failure = board.failure()) {
        current = failure->first;
        std::rethrow_exception(failure->second);
    }
    endRun(ui, report, board.stopped() ? RunOutcome::Stopped : RunOutcome::Completed);
}

}  // namespace norvan::run
