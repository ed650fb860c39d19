// What the client itself costs and what the simulated server costs, per pass of the whole
// catalogue over the demo databases.
//
// Client: the two passes are recorded once against the simulated server, then replayed
// against connections that answer from the recording at once: the time left is the
// catalogue's, the toolkit's, the run's and (with transcript:1) the audit log's, which the
// program writes by default. "per_statement" is that time divided by the statements sent.
//
// Simulated server: a first pass with every reference-data load of the built-in sets, and
// a second pass over the databases the first left up to date.

#include <benchmark/benchmark.h>

#include <memory>

#include "Passes.h"
#include "Replay.h"
#include "run/Transcript.h"

namespace {

using namespace norvan;

/// The first and the second pass over the demo, recorded.
struct Recording {
    bench::Workspace workspace;
    bench::Tape passes[2];
};

const Recording& recording() {
    static const std::unique_ptr<Recording> recorded = [] {
        auto r = std::make_unique<Recording>();
        sim::Server server;
        bench::loadDemo(server);
        for (bench::Tape& tape : r->passes)
            bench::runPass(
                [&](const db::WireObserver&) { return bench::recording(server.factory(), tape); },
                r->workspace.iniFile());
        return r;
    }();
    return *recorded;
}

// Arguments: the pass (1 or 2); whether the transcript is written (0 or 1).
void BM_ClientPass(benchmark::State& state) {
    const Recording& r = recording();
    const bench::Tape& tape = r.passes[state.range(0) - 1];
    const bool transcribed = state.range(1) != 0;
    const auto file = r.workspace.dir() / "transcript.jsonl";
    for (auto _ : state) {
        bench::runPass(
            [&](const db::WireObserver& observer) { return bench::replaying(tape, observer); },
            r.workspace.iniFile(), transcribed ? &file : nullptr);
    }
    const double statements = static_cast<double>(tape.statements());
    state.counters["statements"] = statements;
    state.counters["per_statement"] = benchmark::Counter(
        statements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClientPass)
    ->ArgNames({"pass", "transcript"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

// Argument: the pass (1 or 2). The demo is loaded, and for the second pass the first run,
// outside the time measured.
void BM_SimulatedPass(benchmark::State& state) {
    bench::Workspace workspace;
    std::size_t statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sim::Server server;
        bench::loadDemo(server);
        const bench::Connections direct = [&](const db::WireObserver&) { return server.factory(); };
        if (state.range(0) == 2) bench::runPass(direct, workspace.iniFile());
        server.clearTranscript();
        state.ResumeTiming();
        bench::runPass(direct, workspace.iniFile());
        statements = server.transcript().size();
    }
    state.counters["statements"] = static_cast<double>(statements);
    state.counters["per_statement"] = benchmark::Counter(
        static_cast<double>(statements),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimulatedPass)->ArgName("pass")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
