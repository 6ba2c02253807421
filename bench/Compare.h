#pragma once
// Ours beside a baseline in one program: each iteration runs one of each, in turns, and the
// benchmark prints both medians (µs) and their ratio, with the goal next to them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <cstddef>
#include <vector>

namespace bench {

inline double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

/// Microseconds of this thread's CPU time that `fn` takes: on a machine shared with other work,
/// time the thread spends waiting for a core does not count.
template <class F>
double Micros(F&& fn) {
    const double start = ThreadMicros();
    fn();
    return ThreadMicros() - start;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

/// What the goal bounds: our time in µs, or our time over the baseline's.
enum class Goal { MICROS, RATIO };

/// `ours()` and `baseline()` each return the µs of their timed part (their set-up untimed). The
/// benchmark's own time column is one iteration of both, set-up included; read the counters.
template <class Ours, class Baseline>
void Compare(benchmark::State& state, Ours&& ours, Baseline&& baseline, Goal goal, double bound) {
    // BENCH_OURS_ONLY=1 leaves the baseline out, for profiling ours alone.
    const bool oursOnly = std::getenv("BENCH_OURS_ONLY") != nullptr;
    std::vector<double> a;
    std::vector<double> b;
    for (auto _ : state) {
        const double o = ours();
        const double base = oursOnly ? 0.0 : baseline();
        a.push_back(o);
        b.push_back(base);
    }
    const double mo = Median(a);
    const double mb = Median(b);
    state.counters["ours_us"] = mo;
    state.counters["baseline_us"] = mb;
    state.counters["ratio"] = mb > 0.0 ? mo / mb : 0.0;
    if (goal == Goal::MICROS) state.counters["goal_us"] = bound;
    else state.counters["goal_ratio"] = bound;
    const bool met = goal == Goal::MICROS ? mo <= bound : (mb > 0.0 && mo / mb <= bound);
    state.counters["met"] = met ? 1 : 0;
}

} // namespace bench
